// std::declval without <utility>.
#ifndef ORVEX_TEST_DETAIL_DECLARED_VALUE_HPP
#define ORVEX_TEST_DETAIL_DECLARED_VALUE_HPP

namespace orvex {
namespace test_tools {
namespace tt_detail {

// A value of type T, for unevaluated expressions only.
template<typename T>
T&& declared_value() noexcept;

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#endif

// std::declval without <utility>.
#ifndef ORVEX_TEST_DETAIL_DECLARED_VALUE_HPP
#define ORVEX_TEST_DETAIL_DECLARED_VALUE_HPP

#include <type_traits>

namespace orvex {
namespace test_tools {
namespace tt_detail {

// A value of type T, for unevaluated expressions only.
template<typename T>
typename std::add_rvalue_reference<T>::type declared_value() noexcept;

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#endif

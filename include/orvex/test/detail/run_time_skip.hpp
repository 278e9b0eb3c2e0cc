// ORVEX_SKIP(reason): ends the running test case as skipped. The reason may
// be a << chain, as in ORVEX_MESSAGE; it goes to the log, the report and the
// observers. A case that failed a check before it skips stays failed.
#ifndef ORVEX_TEST_DETAIL_RUN_TIME_SKIP_HPP
#define ORVEX_TEST_DETAIL_RUN_TIME_SKIP_HPP

#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/message_builder.hpp>

#include <cstddef>

namespace orvex {
namespace test_tools {
namespace tt_detail {

[[noreturn]] ORVEX_TEST_API void skip_test_case(message_builder& reason, char const* file_name, std::size_t line_num);

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#define ORVEX_SKIP(reason)                                                                                            \
    ::orvex::test_tools::tt_detail::skip_test_case(                                                                   \
        (::orvex::test_tools::tt_detail::message_builder().ref() << reason), __FILE__, __LINE__)

#endif

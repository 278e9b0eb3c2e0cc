// The parts of the exception checks that run inside a handler: a check that
// met an exception of another type than it expects, and the check that a
// statement throws anything.
#ifndef ORVEX_TEST_DETAIL_EXCEPTION_CHECKS_HPP
#define ORVEX_TEST_DETAIL_EXCEPTION_CHECKS_HPP

#include <orvex/test/detail/check_routine.hpp>
#include <orvex/test/detail/check_site.hpp>
#include <orvex/test/detail/export.hpp>

#include <cstddef>

namespace orvex {
namespace test_tools {
namespace tt_detail {

// Fails a THROW or EXCEPTION check whose statement threw something else:
// "expected exception E, but S threw T: what()". Call it from a handler;
// it names the exception being handled.
ORVEX_TEST_API void check_other_exception(char const* expected_type, char const* statement, char const* file_name,
                                          std::size_t line_num, tool_level tl);

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

// Runs statement S and sets `threw` when it throws anything but the end of
// the test case a failed REQUIRE inside S brings, which goes on.
#define ORVEX_TT_RUN_NOTING_THROW(S, threw)                                                                           \
    try {                                                                                                             \
        S;                                                                                                            \
    } catch(::orvex::execution_aborted const&) {                                                                      \
        throw;                                                                                                        \
    } catch(...) {                                                                                                    \
        threw = true;                                                                                                 \
    }

// ORVEX_L_ANY_THROW(S): S throws an exception of any type.
#define ORVEX_TT_ANY_THROW(TL, S, SD)                                                                                 \
    do {                                                                                                              \
        bool orvex_tt_threw = false;                                                                                  \
        ORVEX_TT_RUN_NOTING_THROW(S, orvex_tt_threw)                                                                  \
        ::orvex::test_tools::tt_detail::check_text(                                                                   \
            orvex_tt_threw, orvex_tt_threw ? "an exception was thrown by " SD : "no exception was thrown by " SD,     \
            ORVEX_TT_FILE, __LINE__, ::orvex::test_tools::tt_detail::TL, ::orvex::test_tools::tt_detail::CHECK_MSG);  \
    } while(false)
#define ORVEX_WARN_ANY_THROW(S) ORVEX_TT_ANY_THROW(WARN, S, #S)
#define ORVEX_CHECK_ANY_THROW(S) ORVEX_TT_ANY_THROW(CHECK, S, #S)
#define ORVEX_REQUIRE_ANY_THROW(S) ORVEX_TT_ANY_THROW(REQUIRE, S, #S)

#endif

// The parts of the exception checks that run inside a handler: a check that
// met an exception of another type than it expects, and the check that a
// statement throws anything.
#ifndef ORVEX_TEST_DETAIL_EXCEPTION_CHECKS_HPP
#define ORVEX_TEST_DETAIL_EXCEPTION_CHECKS_HPP

#include <orvex/test/detail/check_front_end.hpp>
#include <orvex/test/detail/check_routine.hpp>
#include <orvex/test/detail/check_site.hpp>
#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/type_traits.hpp>

#include <cstddef>

namespace orvex {
namespace test_tools {
namespace tt_detail {

// Fails a THROW or EXCEPTION check whose statement threw something else:
// "expected exception E, but S threw T: what()". Call it from a handler;
// it names the exception being handled.
ORVEX_TEST_API void check_other_exception(char const* expected_type, char const* statement, char const* file_name,
                                          std::size_t line_num, tool_level tl);

// The type a handler catches for an exception type written in a check,
// which may be a reference (E&, E const&).
template<typename E>
using caught_type = typename traits::remove_cv<typename traits::remove_reference<E>::type>::type;

// ORVEX_CHECK_THROW_WITH: "exception E was thrown but what() "..." does not
// satisfy: DESCRIPTION", then ". " and the explanation when there is one.
ORVEX_TEST_API void check_thrown_what(bool passed, char const* expected_type, char const* what, char const* description,
                       char const* explanation, char const* file_name, std::size_t line_num, tool_level tl);
// The same with a text that what() must equal.
ORVEX_TEST_API void check_what_text(char const* what, char const* expected, std::size_t expected_size, char const* expected_type,
                     char const* file_name, std::size_t line_num, tool_level tl);

template<typename T, typename = void>
struct is_char_string : traits::false_type {};
template<typename T>
struct is_char_string<T, typename make_void<decltype(declared_value<T const&>().data()),
                                            decltype(declared_value<T const&>().size())>::type>
    : traits::is_same<typename traits::remove_cv<
                          typename traits::remove_pointer<decltype(declared_value<T const&>().data())>::type>::type,
                      char> {};

// A text (a C string, std::string, std::string_view) or a matcher of
// <orvex/test/matchers.hpp>, which argument-dependent lookup finds.
template<typename Expected>
inline void check_what(char const* what, Expected const& expected, char const* expected_type, char const* file_name,
                       std::size_t line_num, tool_level tl)
{
    if constexpr(c_string_kind<Expected>::value == 1) {
        char const* const text = expected;
        std::size_t size = 0;
        while(text && text[size])
            ++size;
        check_what_text(what, text, size, expected_type, file_name, line_num, tl);
    } else if constexpr(is_char_string<Expected>::value) {
        check_what_text(what, expected.data(), expected.size(), expected_type, file_name, line_num, tl);
    } else {
        check_what_with(what, expected, expected_type, file_name, line_num, tl);
    }
}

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

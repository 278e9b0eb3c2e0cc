// What the library was built with, fixed from the compiler's own macros.
#ifndef ORVEX_TEST_SRC_BUILD_INFO_HPP
#define ORVEX_TEST_SRC_BUILD_INFO_HPP

#include <cstddef> // brings in the standard library's version macros

#define ORVEX_BI_STRINGIZE_I(x) #x
#define ORVEX_BI_STRINGIZE(x) ORVEX_BI_STRINGIZE_I(x)

namespace orvex {
namespace unit_test {
namespace build_info {

#if defined(__linux__)
constexpr char const* platform = "Linux";
#elif defined(__APPLE__)
constexpr char const* platform = "Mac OS";
#elif defined(__FreeBSD__)
constexpr char const* platform = "FreeBSD";
#else
constexpr char const* platform = "Unix";
#endif

#if defined(__clang__)
// Built from the version numbers: __clang_version__ may carry vendor text and
// a trailing space.
constexpr char const* compiler = "Clang version " ORVEX_BI_STRINGIZE(__clang_major__) "." ORVEX_BI_STRINGIZE(
    __clang_minor__) "." ORVEX_BI_STRINGIZE(__clang_patchlevel__);
#elif defined(__GNUC__)
constexpr char const* compiler = "GNU C++ version " __VERSION__;
#else
constexpr char const* compiler = "Unknown ISO C++ compiler";
#endif

#if defined(_LIBCPP_VERSION)
constexpr char const* standard_library = "libc++ version " ORVEX_BI_STRINGIZE(_LIBCPP_VERSION);
#elif defined(__GLIBCXX__)
constexpr char const* standard_library = "GNU libstdc++ version " ORVEX_BI_STRINGIZE(__GLIBCXX__);
#else
constexpr char const* standard_library = "unknown standard library";
#endif

#if !defined(ORVEX_VERSION_MAJOR) || !defined(ORVEX_VERSION_MINOR) || !defined(ORVEX_VERSION_PATCH)
#error "ORVEX_VERSION_MAJOR, ORVEX_VERSION_MINOR and ORVEX_VERSION_PATCH must be defined by the build"
#endif

constexpr char const* library_version = ORVEX_BI_STRINGIZE(ORVEX_VERSION_MAJOR) "." ORVEX_BI_STRINGIZE(
    ORVEX_VERSION_MINOR) "." ORVEX_BI_STRINGIZE(ORVEX_VERSION_PATCH);

} // namespace build_info
} // namespace unit_test
} // namespace orvex

#endif

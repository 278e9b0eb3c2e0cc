// The standard names the value printers recognise (std::optional,
// std::nullopt_t, std::tuple_size), declared without the headers that define
// them: <optional> and <utility> would be most of the compile time of a test
// file. They are declared in the standard library's own namespace, as its
// own headers declare them, with the library's own macros for it (libstdc++
// and libc++; <cstddef> has defined them by now). With another standard
// library, or with ORVEX_TEST_USE_STD_HEADERS defined, the headers are
// included instead.
#ifndef ORVEX_TEST_DETAIL_STD_DECLARATIONS_HPP
#define ORVEX_TEST_DETAIL_STD_DECLARATIONS_HPP

#include <cstddef>

#if !defined(ORVEX_TEST_USE_STD_HEADERS) && defined(_LIBCPP_BEGIN_NAMESPACE_STD) && defined(_LIBCPP_END_NAMESPACE_STD)
_LIBCPP_BEGIN_NAMESPACE_STD
template<class T>
class optional;
struct nullopt_t;
template<class T>
struct tuple_size;
_LIBCPP_END_NAMESPACE_STD
#elif !defined(ORVEX_TEST_USE_STD_HEADERS) && defined(__GLIBCXX__) && defined(_GLIBCXX_BEGIN_NAMESPACE_VERSION)
namespace std {
_GLIBCXX_BEGIN_NAMESPACE_VERSION
template<typename T>
class optional;
struct nullopt_t;
template<typename T>
struct tuple_size;
_GLIBCXX_END_NAMESPACE_VERSION
} // namespace std
#else
#include <optional>
#include <utility>
#endif

#endif

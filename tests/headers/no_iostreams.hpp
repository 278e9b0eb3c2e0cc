// Fails the compile when iostreams or <string> were included before it: the
// include guards of libstdc++ and libc++ tell. Included right after a header
// that must not pull them in.
#if defined(_GLIBCXX_IOSTREAM) || defined(_GLIBCXX_OSTREAM) || defined(_GLIBCXX_ISTREAM) || defined(_GLIBCXX_SSTREAM) \
    || defined(_GLIBCXX_IOS) || defined(_GLIBCXX_STRING) || defined(_BASIC_STRING_H)
#error "iostreams or <string> included (libstdc++)"
#endif
#if defined(_LIBCPP_IOSTREAM) || defined(_LIBCPP_OSTREAM) || defined(_LIBCPP_ISTREAM) || defined(_LIBCPP_SSTREAM)    \
    || defined(_LIBCPP_IOS) || defined(_LIBCPP_STRING)
#error "iostreams or <string> included (libc++)"
#endif
// Only these two standard libraries are known here: with another one the
// check would pass unseen.
#if !defined(__GLIBCXX__) && !defined(_LIBCPP_VERSION)
#error "unknown standard library: the include guards above do not apply"
#endif

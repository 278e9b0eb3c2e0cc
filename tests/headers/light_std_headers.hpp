// Fails the compile when a standard header that the light header does
// without was included before it: most of a test file's compile time went
// to them. The include guards of libstdc++ and libc++ tell; <cassert> has
// none, its assert macro does.
#if defined(_GLIBCXX_OPTIONAL) || defined(_GLIBCXX_UTILITY) || defined(_GLIBCXX_TUPLE) || defined(__EXCEPTION__)   \
    || defined(_NEW) || defined(_GLIBCXX_CSTRING) || defined(_GLIBCXX_TYPE_TRAITS) || defined(assert)
#error "a standard header the light header does without was included (libstdc++)"
#endif
#if defined(_LIBCPP_OPTIONAL) || defined(_LIBCPP_UTILITY) || defined(_LIBCPP_TUPLE) || defined(_LIBCPP_EXCEPTION)   \
    || defined(_LIBCPP_NEW) || defined(_LIBCPP_CSTRING) || defined(_LIBCPP_TYPE_TRAITS)
#error "a standard header the light header does without was included (libc++)"
#endif

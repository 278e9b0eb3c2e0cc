// ORVEX_TEST_API marks what liborvex_test.so exports. The library is built
// with hidden visibility: a declaration of the public headers is exported
// when it carries the mark, and only then. Marked are the public classes and
// functions, the classes a test program derives from or catches (their type
// information), the one instance of each singleton, the data the inline
// path of a check reads, and of the detail namespaces exactly what the
// headers' inline code and macros call. tests/symbols keeps the list.
#ifndef ORVEX_TEST_DETAIL_EXPORT_HPP
#define ORVEX_TEST_DETAIL_EXPORT_HPP

#if defined(__GNUC__)
#define ORVEX_TEST_API __attribute__((visibility("default")))
#else
#define ORVEX_TEST_API
#endif

#endif

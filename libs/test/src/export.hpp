// What the library exports beyond its public headers. The library is built
// with hidden visibility, every public header under default visibility (see
// libs/test/CMakeLists.txt), so this marks only what no header declares.
#ifndef ORVEX_TEST_SRC_EXPORT_HPP
#define ORVEX_TEST_SRC_EXPORT_HPP

#define ORVEX_TEST_EXPORT __attribute__((visibility("default")))

#endif

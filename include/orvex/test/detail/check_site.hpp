// The site of a check: its file and line in one string literal.
#ifndef ORVEX_TEST_DETAIL_CHECK_SITE_HPP
#define ORVEX_TEST_DETAIL_CHECK_SITE_HPP

// The file name every check macro hands on: __FILE__, and after its
// terminating NUL the line in decimal digits. Read as a C string it is the
// file name; the inline path keeps just the pointer, which names the line
// as well (site_line reads it back when the log needs it). A literal with a
// NUL inside is kept whole: compilers leave it out of the sections whose
// strings the linker merges one by one. ORVEX_TT_SITE makes the same literal
// for a file name given as a literal (the library's own checks name theirs).
#define ORVEX_TT_LINE_TEXT_I(x) #x
#define ORVEX_TT_LINE_TEXT(x) ORVEX_TT_LINE_TEXT_I(x)
#define ORVEX_TT_SITE(file) file "\0" ORVEX_TT_LINE_TEXT(__LINE__)
#define ORVEX_TT_FILE ORVEX_TT_SITE(__FILE__)

#endif

// Names that macros make for what they declare, unique in a translation
// unit.
#ifndef ORVEX_TEST_DETAIL_UNIQUE_NAME_HPP
#define ORVEX_TEST_DETAIL_UNIQUE_NAME_HPP

#define ORVEX_TT_CAT_I(a, b) a##b
#define ORVEX_TT_CAT(a, b) ORVEX_TT_CAT_I(a, b)
#define ORVEX_TT_UNIQUE(prefix) ORVEX_TT_CAT(prefix, __COUNTER__)

#endif

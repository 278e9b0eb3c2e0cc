// Warnings a strict user warning set raises for what this library is made
// of by design: tests registered by static objects, singletons alive until
// exit, classes with virtual functions defined in their headers, padding.
// The headers and the macros silence exactly these, and only under clang's
// -Weverything, where they are not on by default.
#ifndef ORVEX_TEST_DETAIL_HEADER_WARNINGS_HPP
#define ORVEX_TEST_DETAIL_HEADER_WARNINGS_HPP

#if defined(__clang__)
#define ORVEX_TT_DESIGN_WARNINGS_OFF                                                                                 \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Wpadded\"")                                 \
        _Pragma("clang diagnostic ignored \"-Wweak-vtables\"")                                                        \
            _Pragma("clang diagnostic ignored \"-Wglobal-constructors\"")                                             \
                _Pragma("clang diagnostic ignored \"-Wexit-time-destructors\"")
#define ORVEX_TT_DESIGN_WARNINGS_ON _Pragma("clang diagnostic pop")
#else
#define ORVEX_TT_DESIGN_WARNINGS_OFF
#define ORVEX_TT_DESIGN_WARNINGS_ON
#endif

#endif

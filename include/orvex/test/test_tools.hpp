// The checks: the one assertion routine, value printers and the ORVEX_ macros
// by which test code states its checks. Needs no iostreams: messages and
// printed values are written by the library (see detail/message_builder.hpp).
#ifndef ORVEX_TEST_TEST_TOOLS_HPP
#define ORVEX_TEST_TEST_TOOLS_HPP

#include <orvex/test/detail/captures.hpp>
#include <orvex/test/detail/check_front_end.hpp>
#include <orvex/test/detail/check_ordering.hpp>
#include <orvex/test/detail/check_routine.hpp>
#include <orvex/test/detail/check_site.hpp>
#include <orvex/test/detail/exception_checks.hpp>
#include <orvex/test/detail/execution_aborted.hpp>
#include <orvex/test/detail/expression_decomposition.hpp>
#include <orvex/test/detail/message_builder.hpp>
#include <orvex/test/detail/run_time_skip.hpp>
#include <orvex/test/detail/sections.hpp>
#include <orvex/test/detail/test_context.hpp>
#include <orvex/test/detail/value_printers.hpp>

// ---------------------------------------------------------------------------
// Check macros, each at the three levels WARN, CHECK and REQUIRE.
//
// Each user-facing macro turns its operands into text itself: an operand
// handed on to a helper macro is macro-expanded first, and its description
// would show the expansion instead of the source.

#define ORVEX_TT_STRINGIZE_I(x) #x
// The extra step is what expands x: a macro argument that meets # directly is taken as written.
// With FOO defined as 1, ORVEX_TT_STRINGIZE(FOO) gives "1" while ORVEX_TT_STRINGIZE_I(FOO) gives
// "FOO". ORVEX_IS_DEFINED needs both forms, the name from its own # and the expansion from here.
#define ORVEX_TT_STRINGIZE(x) ORVEX_TT_STRINGIZE_I(x)
// The leading :: makes the path start at the global namespace, so the checks resolve the same way
// inside a namespace that has an orvex of its own. Levels and check kinds are looked up through it
// too, so test code needs no using-directive.
#define ORVEX_TT_NS ::orvex::test_tools::tt_detail

// A comparison at the top of the expression prints both values when the
// check fails (see detail/expression_decomposition.hpp).
#define ORVEX_TT_EXPRESSION(TL, D, ...)                                                                               \
    ORVEX_TT_NS::check_expression(ORVEX_TT_DECOMPOSE(__VA_ARGS__), D, ORVEX_TT_FILE, __LINE__, ORVEX_TT_NS::TL)
// Being variadic, the macro accepts a condition with bare commas: f<1, 2>() counts as two macro
// arguments, and both # and the expansion join them again, giving the text "f<1, 2>()" and the
// same expression.
#define ORVEX_WARN(...) ORVEX_TT_EXPRESSION(WARN, #__VA_ARGS__, __VA_ARGS__)
// The level is handed down as a bare word and put behind ORVEX_TT_NS:: at the end. It is subject
// to macro expansion on the way, so WARN, CHECK and REQUIRE must not be defined as macros where
// these checks are used.
#define ORVEX_CHECK(...) ORVEX_TT_EXPRESSION(CHECK, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_REQUIRE(...) ORVEX_TT_EXPRESSION(REQUIRE, #__VA_ARGS__, __VA_ARGS__)

// M stands unparenthesised after << so that it can be a chain: "x = " << x streams first the text,
// then the value. An operator that binds more loosely, such as ?:, needs parentheses of its own
// within M. The message is built on every use, even when P holds, and the order in which P and M
// are evaluated is not fixed, so M must not rely on a side effect of P. The temporary builder
// lives until check_message has returned.
#define ORVEX_TT_MESSAGE(P, M, TL, CT)                                                                                \
    ORVEX_TT_NS::check_message(ORVEX_TT_NS::to_predicate(P), (ORVEX_TT_NS::message_builder().ref() << M),             \
                               ORVEX_TT_FILE, __LINE__, ORVEX_TT_NS::TL, ORVEX_TT_NS::CT)
// The source text of P is not passed on, unlike in ORVEX_WARN, so M has to say what was tested. P
// is a single macro parameter: a condition with a bare comma must be written in parentheses.
#define ORVEX_WARN_MESSAGE(P, M) ORVEX_TT_MESSAGE((P), M, WARN, CHECK_MSG)
#define ORVEX_CHECK_MESSAGE(P, M) ORVEX_TT_MESSAGE((P), M, CHECK, CHECK_MSG)
#define ORVEX_REQUIRE_MESSAGE(P, M) ORVEX_TT_MESSAGE((P), M, REQUIRE, CHECK_MSG)

// The predicate is the constant false, so reaching the line is itself the failure. The level alone
// separates this macro, after which the test case goes on, from ORVEX_FAIL, which ends it.
#define ORVEX_ERROR(M) ORVEX_TT_MESSAGE(false, M, CHECK, CHECK_MSG)
#define ORVEX_FAIL(M) ORVEX_TT_MESSAGE(false, M, REQUIRE, CHECK_MSG)
// These arguments differ from those of a failing ORVEX_WARN_MESSAGE(false, M) only in the last
// one, as in ORVEX_CHECKPOINT below. Code that receives them must therefore look at the check kind
// before it treats the false predicate as a failed check.
#define ORVEX_MESSAGE(M) ORVEX_TT_MESSAGE(false, M, WARN, MSG_ONLY)
#define ORVEX_CHECKPOINT(M) ORVEX_TT_MESSAGE(false, M, WARN, SET_CHECKPOINT)

// The operands may hold unparenthesised commas (see check_ordering.hpp).
#define ORVEX_WARN_EQUAL(...) ORVEX_TT_COMPARED(WARN, CHECK_EQUAL, #__VA_ARGS__, __VA_ARGS__)
// The preprocessor cannot tell where the left operand ends: ORVEX_CHECK_EQUAL(f<1, 2>(), 3) has
// three macro arguments for two operands. The list is therefore passed on whole, with one joined
// text "f<1, 2>(), 3", rather than a text for each operand.
#define ORVEX_CHECK_EQUAL(...) ORVEX_TT_COMPARED(CHECK, CHECK_EQUAL, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_REQUIRE_EQUAL(...) ORVEX_TT_COMPARED(REQUIRE, CHECK_EQUAL, #__VA_ARGS__, __VA_ARGS__)

// Values come first and their texts after them in the same order; a swap would still compile but
// label the wrong operand. Each operand is evaluated once, since its text is only a string.
#define ORVEX_TT_CLOSE(TL, L, R, T, LD, RD, TD)                                                                       \
    ORVEX_TT_NS::check_close(L, R, T, LD, RD, TD, ORVEX_TT_FILE, __LINE__, ORVEX_TT_NS::TL)
// The parameters are fixed here, so an operand with a bare comma needs parentheses from the
// caller. The parentheses added around each value cover the other case, a macro that expands to
// something like f<1, 2>(): without them it would count as two arguments of ORVEX_TT_CLOSE.
#define ORVEX_WARN_CLOSE(L, R, T) ORVEX_TT_CLOSE(WARN, (L), (R), (T), #L, #R, #T)
#define ORVEX_CHECK_CLOSE(L, R, T) ORVEX_TT_CLOSE(CHECK, (L), (R), (T), #L, #R, #T)
#define ORVEX_REQUIRE_CLOSE(L, R, T) ORVEX_TT_CLOSE(REQUIRE, (L), (R), (T), #L, #R, #T)

#define ORVEX_TT_SMALL(TL, V, T, VD, TD)                                                                              \
    ORVEX_TT_NS::check_small(V, T, VD, TD, ORVEX_TT_FILE, __LINE__, ORVEX_TT_NS::TL)
#define ORVEX_WARN_SMALL(V, T) ORVEX_TT_SMALL(WARN, (V), (T), #V, #T)
#define ORVEX_CHECK_SMALL(V, T) ORVEX_TT_SMALL(CHECK, (V), (T), #V, #T)
#define ORVEX_REQUIRE_SMALL(V, T) ORVEX_TT_SMALL(REQUIRE, (V), (T), #V, #T)

#define ORVEX_TT_BITWISE_EQUAL(TL, L, R, LD, RD)                                                                      \
    ORVEX_TT_NS::check_bitwise_equal(L, R, LD, RD, ORVEX_TT_FILE, __LINE__, ORVEX_TT_NS::TL)
#define ORVEX_WARN_BITWISE_EQUAL(L, R) ORVEX_TT_BITWISE_EQUAL(WARN, (L), (R), #L, #R)
#define ORVEX_CHECK_BITWISE_EQUAL(L, R) ORVEX_TT_BITWISE_EQUAL(CHECK, (L), (R), #L, #R)
#define ORVEX_REQUIRE_BITWISE_EQUAL(L, R) ORVEX_TT_BITWISE_EQUAL(REQUIRE, (L), (R), #L, #R)

// The predicate's arguments go last because their number varies, which leaves the texts, file,
// line and level at fixed positions. At least one argument is required, as an empty list would
// leave a trailing comma in the call.
#define ORVEX_TT_PREDICATE(TL, F, FD, AD, ...)                                                                        \
    ORVEX_TT_NS::check_pred_with_args(F, FD, AD, ORVEX_TT_FILE, __LINE__, ORVEX_TT_NS::TL, __VA_ARGS__)
#define ORVEX_WARN_PREDICATE(F, ...) ORVEX_TT_PREDICATE(WARN, (F), #F, #__VA_ARGS__, __VA_ARGS__)
// F ends at the first bare comma, so a predicate such as pred<1, 2> or a lambda with two captures
// must be parenthesised. The arguments share one text: for (is_less, a, b + 1) the descriptions
// are "is_less" and "a, b + 1".
#define ORVEX_CHECK_PREDICATE(F, ...) ORVEX_TT_PREDICATE(CHECK, (F), #F, #__VA_ARGS__, __VA_ARGS__)
#define ORVEX_REQUIRE_PREDICATE(F, ...) ORVEX_TT_PREDICATE(REQUIRE, (F), #F, #__VA_ARGS__, __VA_ARGS__)

// The braces make the four texts one function argument, in the order left begin, left end, right
// begin, right end, the same as the iterators before them.
#define ORVEX_TT_EQUAL_COLLECTIONS(TL, LB, LE, RB, RE, LBD, LED, RBD, RED)                                            \
    ORVEX_TT_NS::check_equal_collections(LB, LE, RB, RE, {LBD, LED, RBD, RED}, ORVEX_TT_FILE, __LINE__,               \
                                         ORVEX_TT_NS::TL)
#define ORVEX_WARN_EQUAL_COLLECTIONS(LB, LE, RB, RE)                                                                  \
    ORVEX_TT_EQUAL_COLLECTIONS(WARN, (LB), (LE), (RB), (RE), #LB, #LE, #RB, #RE)
// Both ends of a range must come from the same object. A call written in each, as in
// make().begin() and make().end(), runs twice and yields iterators into two different containers.
#define ORVEX_CHECK_EQUAL_COLLECTIONS(LB, LE, RB, RE)                                                                 \
    ORVEX_TT_EQUAL_COLLECTIONS(CHECK, (LB), (LE), (RB), (RE), #LB, #LE, #RB, #RE)
#define ORVEX_REQUIRE_EQUAL_COLLECTIONS(LB, LE, RB, RE)                                                               \
    ORVEX_TT_EQUAL_COLLECTIONS(REQUIRE, (LB), (LE), (RB), (RE), #LB, #LE, #RB, #RE)

// The handlers after an exception check's own catch(E): a failed REQUIRE
// inside S (execution_aborted) still ends the test case, an exception of
// another type than E fails the check where it stands and leaves the
// check's do-while.
#define ORVEX_TT_CATCH_OTHER(TL, ED, SD)                                                                              \
    catch(::orvex::execution_aborted const&)                                                                          \
    {                                                                                                                 \
        throw;                                                                                                        \
    }                                                                                                                 \
    catch(...)                                                                                                        \
    {                                                                                                                 \
        ORVEX_TT_NS::check_other_exception(ED, SD, ORVEX_TT_FILE, __LINE__, ORVEX_TT_NS::TL);                         \
        break;                                                                                                        \
    }

// S throws an E.
#define ORVEX_TT_THROW(TL, S, E, ED, SD)                                                                              \
    do {                                                                                                              \
        bool orvex_tt_thrown = false;                                                                                 \
        try {                                                                                                         \
            S;                                                                                                        \
        } catch(ORVEX_TT_NS::caught_type<E> const&) {                                                                 \
            orvex_tt_thrown = true;                                                                                   \
        }                                                                                                             \
        ORVEX_TT_CATCH_OTHER(TL, ED, SD)                                                                              \
        ORVEX_TT_NS::check_text(orvex_tt_thrown,                                                                      \
                                orvex_tt_thrown ? "exception " ED " was thrown"                                       \
                                                : "expected exception " ED " was not thrown",                         \
                                ORVEX_TT_FILE, __LINE__, ORVEX_TT_NS::TL, ORVEX_TT_NS::CHECK_MSG);                    \
    } while(false)
// S is pasted as statements into a try block inside a do-while, so names it declares end there,
// and it must not leave by break, continue or return, which would skip the check. A type E with a
// bare comma needs an alias, because parentheses are not allowed around a template's type
// argument.
#define ORVEX_WARN_THROW(S, E) ORVEX_TT_THROW(WARN, S, E, #E, #S)
// The result is checked after the try block, so what a failed REQUIRE throws there does not meet
// the macro's own handlers. When another type was thrown, the break skips this last check;
// otherwise the same failure would be reported a second time as "was not thrown".
#define ORVEX_CHECK_THROW(S, E) ORVEX_TT_THROW(CHECK, S, E, #E, #S)
#define ORVEX_REQUIRE_THROW(S, E) ORVEX_TT_THROW(REQUIRE, S, E, #E, #S)

// A failed REQUIRE inside S still ends the test case.
#define ORVEX_TT_NO_THROW(TL, S, SD)                                                                                  \
    do {                                                                                                              \
        bool orvex_tt_threw = false;                                                                                  \
        ORVEX_TT_RUN_NOTING_THROW(S, orvex_tt_threw)                                                                  \
        ORVEX_TT_NS::check_text(!orvex_tt_threw,                                                                      \
                                orvex_tt_threw ? "unexpected exception thrown by " SD : "no exception thrown by " SD, \
                                ORVEX_TT_FILE, __LINE__, ORVEX_TT_NS::TL, ORVEX_TT_NS::CHECK_MSG);                    \
    } while(false)
// Without an expected type there is no early exit: both outcomes reach the one check_text call,
// with the flag inverted. The texts are joined by literal concatenation, so SD has to be a string
// literal, which #S provides, escaping any quotes in S.
#define ORVEX_WARN_NO_THROW(S) ORVEX_TT_NO_THROW(WARN, S, #S)
#define ORVEX_CHECK_NO_THROW(S) ORVEX_TT_NO_THROW(CHECK, S, #S)
#define ORVEX_REQUIRE_NO_THROW(S) ORVEX_TT_NO_THROW(REQUIRE, S, #S)

// The message of a predicate_result the predicate returns follows the text.
#define ORVEX_TT_EXCEPTION(TL, S, E, P, ED, PD, SD)                                                                   \
    do {                                                                                                              \
        int orvex_tt_state = 0; /* 0: nothing thrown, 1: P holds, 2: P does not hold */                               \
        ::orvex::test_tools::predicate_result orvex_tt_result(false);                                                 \
        try {                                                                                                         \
            S;                                                                                                        \
        } catch(ORVEX_TT_NS::caught_type<E> & orvex_tt_ex) {                                                          \
            orvex_tt_result = ORVEX_TT_NS::to_predicate((P)(orvex_tt_ex));                                            \
            orvex_tt_state = orvex_tt_result ? 1 : 2;                                                                 \
        }                                                                                                             \
        ORVEX_TT_CATCH_OTHER(TL, ED, SD)                                                                              \
        ORVEX_TT_NS::check_text(orvex_tt_result,                                                                      \
                                orvex_tt_state == 0   ? "expected exception " ED " was not thrown"                    \
                                : orvex_tt_state == 1 ? "exception " ED " was thrown and satisfies " PD               \
                                                      : "exception " ED " was thrown but does not satisfy " PD,       \
                                ORVEX_TT_FILE, __LINE__, ORVEX_TT_NS::TL, ORVEX_TT_NS::CHECK_MSG);                    \
    } while(false)
// P runs inside the handler on a reference to the caught exception, so a derived object is not
// sliced. If P itself throws, that exception leaves the macro, since handlers of the same try do
// not cover each other. With nothing thrown the result keeps its initial false and the check
// fails.
#define ORVEX_WARN_EXCEPTION(S, E, P) ORVEX_TT_EXCEPTION(WARN, S, E, P, #E, #P, #S)
// For example, if S throws an E with code 3 and P tests for code 2, the result is false and the
// state becomes 2, which selects "was thrown but does not satisfy". The state is needed because a
// false result alone could also mean that nothing was thrown.
#define ORVEX_CHECK_EXCEPTION(S, E, P) ORVEX_TT_EXCEPTION(CHECK, S, E, P, #E, #P, #S)
#define ORVEX_REQUIRE_EXCEPTION(S, E, P) ORVEX_TT_EXCEPTION(REQUIRE, S, E, P, #E, #P, #S)

// X is a text what() must equal, or a matcher (<orvex/test/matchers.hpp>)
// what() must match; the failure shows what() as it is.
#define ORVEX_TT_THROW_WITH(TL, S, E, X, ED, SD)                                                                      \
    do {                                                                                                              \
        bool orvex_tt_thrown = false;                                                                                 \
        try {                                                                                                         \
            S;                                                                                                        \
        } catch(ORVEX_TT_NS::caught_type<E> const& orvex_tt_ex) {                                                     \
            orvex_tt_thrown = true;                                                                                   \
            ORVEX_TT_NS::check_what(orvex_tt_ex.what(), X, ED, ORVEX_TT_FILE, __LINE__, ORVEX_TT_NS::TL);             \
        } catch(::orvex::execution_aborted const&) {                                                                  \
            throw;                                                                                                    \
        } catch(...) {                                                                                                \
            ORVEX_TT_NS::check_other_exception(ED, SD, ORVEX_TT_FILE, __LINE__, ORVEX_TT_NS::TL);                     \
            break;                                                                                                    \
        }                                                                                                             \
        if(!orvex_tt_thrown)                                                                                          \
            ORVEX_TT_NS::check_text(false, "expected exception " ED " was not thrown", ORVEX_TT_FILE, __LINE__,       \
                                    ORVEX_TT_NS::TL, ORVEX_TT_NS::CHECK_MSG);                                         \
    } while(false)
// The text is compared inside the handler, while the exception that owns what() is still alive. X
// is evaluated there too, so only after an E was caught, and it cannot use names declared in S.
#define ORVEX_WARN_THROW_WITH(S, E, X) ORVEX_TT_THROW_WITH(WARN, S, E, (X), #E, #S)
// The flag is set before check_what, so a mismatch that lets the test go on is reported once and
// the "was not thrown" branch is skipped. E must have a what() member.
#define ORVEX_CHECK_THROW_WITH(S, E, X) ORVEX_TT_THROW_WITH(CHECK, S, E, (X), #E, #S)
#define ORVEX_REQUIRE_THROW_WITH(S, E, X) ORVEX_TT_THROW_WITH(REQUIRE, S, E, (X), #E, #S)

// The name, and the expansion behind a two-character lead: an undefined
// symbol expands to its own name.
#define ORVEX_IS_DEFINED(symb) ORVEX_TT_NS::is_defined_impl(#symb, ORVEX_TT_STRINGIZE(= symb))

#endif

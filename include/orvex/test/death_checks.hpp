// The exit and death checks: a statement, run in a child process, must end
// it, in a way a predicate accepts (ORVEX_*_EXIT) or by a signal or a
// non-zero exit with a standard error that matches a pattern
// (ORVEX_*_DEATH). The processes, the pattern and the texts are the
// library's; this header needs no system or standard header.
#ifndef ORVEX_TEST_DEATH_CHECKS_HPP
#define ORVEX_TEST_DEATH_CHECKS_HPP

#include <orvex/test/detail/check_routine.hpp>
#include <orvex/test/detail/check_site.hpp>
#include <orvex/test/detail/execution_aborted.hpp>
#include <orvex/test/detail/export.hpp>

// The coverage runtimes' writers (gcc's --coverage, clang's profile
// runtime), when the program has one. They are the program's own, out of the
// shared library's reach, so the check hands the child its program's.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunknown-warning-option"
#pragma clang diagnostic ignored "-Wreserved-identifier"
#endif
extern "C" void __gcov_dump(void) __attribute__((weak));
extern "C" int __llvm_profile_write_file(void) __attribute__((weak));
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

namespace orvex {
namespace test_tools {

// Predicates on the wait status of the child (as waitpid(2) gives it).
namespace exit_predicates {

// The child called exit or _exit (or returned from main) with this code.
class ORVEX_TEST_API exited_with {
public:
    explicit exited_with(int code) : m_code(code) {}
    bool operator()(int wait_status) const;

private:
    int m_code;
};

// The child was ended by this signal.
class ORVEX_TEST_API killed_by {
public:
    explicit killed_by(int signal_number) : m_signal(signal_number) {}
    bool operator()(int wait_status) const;

private:
    int m_signal;
};

} // namespace exit_predicates

using exit_predicates::exited_with;
using exit_predicates::killed_by;

namespace tt_detail {

inline void write_coverage_data()
{
    if(__gcov_dump)
        __gcov_dump();
    if(__llvm_profile_write_file)
        __llvm_profile_write_file();
}

// One exit or death check. The constructor runs the statement's child: in
// the process that makes the check it returns once the child has ended (or
// was killed at the time limit); in the child it returns with in_child(),
// and the macro runs the statement there, which must not come back.
class ORVEX_TEST_API death_check {
public:
    death_check(char const* statement, char const* file_name, unsigned line, tool_level tl,
                void (*write_coverage)() = &write_coverage_data);
    ~death_check();
    death_check(death_check const&) = delete;
    death_check& operator=(death_check const&) = delete;

    bool in_child() const { return m_in_child; }
    // The check settles nothing here: a check in a re-run of a case that a
    // child makes up to another check.
    bool skipped() const { return m_skipped; }
    // The child ended by itself (an exit or a signal), and the wait status.
    bool ended() const;
    int status() const { return m_status; }

    // In the child: the statement returned, or threw (inside the handler).
    [[noreturn]] void statement_returned();
    [[noreturn]] void statement_threw();

    // In the checking process: the outcome, counted and logged at the
    // check's line.
    void settle_exit(bool predicate_holds, char const* predicate);
    void settle_death(char const* pattern);
    void settle_death(char const* pattern, std::size_t size);
    // A pattern held in a string of the test's (std::string, string_view).
    template<typename Text>
    void settle_death(Text const& pattern)
    {
        settle_death(pattern.data(), pattern.size());
    }

private:
    struct child_run;
    child_run* m_run;
    char const* m_statement;
    char const* m_file_name;
    unsigned m_line;
    tool_level m_level;
    int m_status;
    bool m_in_child;
    bool m_skipped;
};

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

// Runs S in the child: a failed REQUIRE inside S returns from it, any other
// exception ends the child as an uncaught one would.
#define ORVEX_TT_DEATH_CHILD(check, S)                                                                                \
    if(check.in_child()) {                                                                                            \
        try {                                                                                                         \
            S;                                                                                                        \
        } catch(::orvex::execution_aborted const&) {                                                                  \
            check.statement_returned();                                                                               \
        } catch(...) {                                                                                                \
            check.statement_threw();                                                                                  \
        }                                                                                                             \
        check.statement_returned();                                                                                   \
    }

// The predicate is named as written: exited_with and killed_by need no
// namespace inside the check.
#define ORVEX_TT_EXIT(TL, S, P, SD, PD)                                                                               \
    do {                                                                                                              \
        ::orvex::test_tools::tt_detail::death_check orvex_tt_death(SD, ORVEX_TT_FILE, __LINE__,                       \
                                                                   ::orvex::test_tools::tt_detail::TL);               \
        ORVEX_TT_DEATH_CHILD(orvex_tt_death, S)                                                                       \
        if(!orvex_tt_death.skipped()) {                                                                               \
            using namespace ::orvex::test_tools::exit_predicates;                                                     \
            orvex_tt_death.settle_exit(orvex_tt_death.ended() && (P)(orvex_tt_death.status()), PD);                   \
        }                                                                                                             \
    } while(false)
#define ORVEX_WARN_EXIT(S, P) ORVEX_TT_EXIT(WARN, S, P, #S, #P)
#define ORVEX_CHECK_EXIT(S, P) ORVEX_TT_EXIT(CHECK, S, P, #S, #P)
#define ORVEX_REQUIRE_EXIT(S, P) ORVEX_TT_EXIT(REQUIRE, S, P, #S, #P)

#define ORVEX_TT_DEATH(TL, S, R, SD)                                                                                  \
    do {                                                                                                              \
        ::orvex::test_tools::tt_detail::death_check orvex_tt_death(SD, ORVEX_TT_FILE, __LINE__,                       \
                                                                   ::orvex::test_tools::tt_detail::TL);               \
        ORVEX_TT_DEATH_CHILD(orvex_tt_death, S)                                                                       \
        if(!orvex_tt_death.skipped())                                                                                 \
            orvex_tt_death.settle_death(R);                                                                           \
    } while(false)
#define ORVEX_WARN_DEATH(S, R) ORVEX_TT_DEATH(WARN, S, R, #S)
#define ORVEX_CHECK_DEATH(S, R) ORVEX_TT_DEATH(CHECK, S, R, #S)
#define ORVEX_REQUIRE_DEATH(S, R) ORVEX_TT_DEATH(REQUIRE, S, R, #S)

#endif

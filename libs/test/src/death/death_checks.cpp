// The exit and death checks: where the check is, the outcome of its child
// judged, and the texts of the entries.
#include <orvex/test/death_checks.hpp>

#include <orvex/test/detail/check_front_end.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "death/child_process.hpp"

#include <sys/wait.h>

#include <csignal>
#include <cstring>
#include <exception>
#include <regex>
#include <string>

namespace orvex {
namespace test_tools {

namespace exit_predicates {

// Judges how the child process of an exit or death check ended and words the log entry. The
// constructor of death_check takes the check's rank within its test case and hands it to
// start_child, which settles whether this process is the child, the checker or a bystander. In the
// checker, settle_exit or settle_death then reads the outcome kept in m_run, builds a text from
// the helpers above them and passes verdict and text to check_with_texts. The destructor calls
// check_settled last, so it has to run after the settling.
bool exited_with::operator()(int wait_status) const
{
    // WEXITSTATUS has a meaning only after WIFEXITED. It yields the low 8 bits of the exit code,
    // so a child calling exit(256) matches code 0, and an m_code outside 0 to 255 never matches.
    return WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == m_code;
}

bool killed_by::operator()(int wait_status) const
{
    // A child that catches the signal and then calls exit does not match: it ended by an exit.
    return WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == m_signal;
}

} // namespace exit_predicates

namespace tt_detail {

namespace death = unit_test::death;

struct death_check::child_run {
    death::child_outcome m_outcome;
};

namespace {

// The death checks of the running test case so far: a re-run of the case
// finds a check again by its rank.
struct case_ordinals {
    unit_test::test_unit_id m_case = unit_test::INV_TEST_UNIT_ID;
    unsigned long m_count = 0;
};

// Ranks start at 1 and start again when the current case changes: the third check of a case gets
// 3, the first one of the next case 1. Each call counts, so call it exactly once per check.
death::check_place next_place()
{
    static case_ordinals s_ordinals;
    unit_test::test_case const& tc = unit_test::framework::current_test_case();
    if(s_ordinals.m_case != tc.p_id) {
        s_ordinals.m_case = tc.p_id;
        s_ordinals.m_count = 0;
    }
    return death::check_place{tc.p_id, ++s_ordinals.m_count, tc.p_timeout};
}

// Returns null for a signal not listed; ending_text then prints the number instead.
char const* signal_name(int sig)
{
    switch(sig) {
    case SIGABRT:
        return "SIGABRT";
    case SIGALRM:
        return "SIGALRM";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGHUP:
        return "SIGHUP";
    case SIGILL:
        return "SIGILL";
    case SIGINT:
        return "SIGINT";
    case SIGKILL:
        return "SIGKILL";
    case SIGPIPE:
        return "SIGPIPE";
    case SIGQUIT:
        return "SIGQUIT";
    case SIGSEGV:
        return "SIGSEGV";
    case SIGSYS:
        return "SIGSYS";
    case SIGTERM:
        return "SIGTERM";
    case SIGTRAP:
        return "SIGTRAP";
    case SIGUSR1:
        return "SIGUSR1";
    case SIGUSR2:
        return "SIGUSR2";
    case SIGXCPU:
        return "SIGXCPU";
    case SIGXFSZ:
        return "SIGXFSZ";
    default:
        return nullptr;
    }
}

// "exited with code 3", "killed by SIGABRT", "killed by signal 40".
std::string ending_text(int status)
{
    if(WIFEXITED(status))
        return "exited with code " + std::to_string(WEXITSTATUS(status));
    if(WIFSIGNALED(status)) {
        char const* const name = signal_name(WTERMSIG(status));
        return name ? std::string("killed by ") + name : "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "ended with wait status " + std::to_string(status);
}

// Shown of the child's standard error: all of it up to this size, else its
// first and its last half of it around a note of what was cut.
std::size_t const shown_stderr = 2048;

std::string stderr_text(death::child_outcome const& out)
{
    // Tests the count of all bytes written, not the part kept.
    if(out.m_stderr_size == 0)
        return "; nothing on stderr";
    std::string text = "; stderr:\n";
    // Shown whole only if nothing was dropped while capturing; a short but incomplete text must
    // not pass for the full output.
    if(out.m_stderr_size <= shown_stderr && out.m_stderr.size() == out.m_stderr_size)
        text += out.m_stderr;
    else {
        std::size_t const half = shown_stderr / 2;
        std::size_t const tail = out.m_stderr.size() < half ? out.m_stderr.size() : half;
        text.append(out.m_stderr, 0, half);
        if(text.back() != '\n')
            text += '\n';
        // With 5000 bytes written and all kept, the first 1024 and the last 1024 are shown and the
        // note says 2952 bytes were cut.
        text += "[... " + std::to_string(out.m_stderr_size - half - tail) + " bytes cut ...]\n";
        text.append(out.m_stderr, out.m_stderr.size() - tail, tail);
    }
    if(text.back() == '\n')
        text.pop_back();
    return text;
}

// Why the child did not end the way every exit check needs; empty when it
// did end.
std::string unended_text(char const* statement, char const* verb, death::child_outcome const& out)
{
    // An empty result is the signal to both settle functions that m_status can be judged as the
    // child's ending.
    switch(out.m_ending) {
    case death::child_outcome::ended:
        return std::string();
    case death::child_outcome::returned:
        return std::string(statement) + " did not " + verb + ": it returned";
    case death::child_outcome::timed_out:
        return std::string(statement) + " did not " + verb + " within " + std::to_string(out.m_limit)
               + " s: the child was killed at the time limit";
    case death::child_outcome::not_reached:
        // The status here is that of the re-run as a whole, not of the statement.
        return std::string(statement)
               + " could not run in a child process: the run of the test case in a new process did not come to "
                 "this check (it "
               + ending_text(out.m_status) + ")";
    case death::child_outcome::not_started:
        break;
    }
    return std::string(statement) + " could not run in a child process: " + out.m_error;
}

} // namespace

death_check::death_check(char const* statement, char const* file_name, unsigned line, tool_level tl,
                         void (*write_coverage)())
    : m_run(new child_run), m_statement(statement), m_file_name(file_name), m_line(line), m_level(tl), m_status(0),
      m_in_child(false), m_skipped(false)
{
    // The rank is taken before the role is known, so a re-run also counts the checks it skips and
    // reaches the same numbers as the checking process. After a fork, start_child returns in both
    // processes, each with its own role.
    death::role const role = death::start_child(next_place(), write_coverage, m_run->m_outcome);
    m_in_child = role == death::role::child;
    m_skipped = role == death::role::skip;
    m_status = m_run->m_outcome.m_status;
}

// The check's memory goes first: a time limit of the case let through by
// check_settled leaves this scope by a jump.
death_check::~death_check()
{
    death::child_outcome outcome;
    // Only the saved signal mask is carried over, because check_settled still needs it once m_run
    // is gone.
    outcome.m_mask_saved = m_run->m_outcome.m_mask_saved;
    outcome.m_mask = m_run->m_outcome.m_mask;
    delete m_run;
    death::check_settled(outcome);
}

// True for a child killed by a signal as well as for one that exited; false when it returned,
// timed out or never started.
bool death_check::ended() const
{
    return m_run->m_outcome.m_ending == death::child_outcome::ended;
}

void death_check::statement_returned()
{
    death::child_statement_returned();
}

// Called in the handler: the terminate handler names the exception.
void death_check::statement_threw()
{
    std::terminate();
}

void death_check::settle_exit(bool predicate_holds, char const* predicate)
{
    if(settled_out_of_line(predicate_holds, m_file_name, m_line, m_level))
        return;
    death::child_outcome const& out = m_run->m_outcome;
    std::string descr = unended_text(m_statement, "end the process", out);
    if(descr.empty())
        descr = std::string(predicate) + (predicate_holds ? " holds for " : " does not hold for ") + m_statement + ": "
                + ending_text(out.m_status);
    if(!predicate_holds)
        descr += stderr_text(out);
    check_with_texts(predicate_result(predicate_holds), descr.c_str(), m_file_name, m_line, m_level, CHECK_MSG, 0,
                     nullptr);
}

// The length is taken up to the first null character; a pattern containing one needs the overload
// with a size.
void death_check::settle_death(char const* pattern)
{
    settle_death(pattern, pattern ? std::strlen(pattern) : 0);
}

void death_check::settle_death(char const* pattern, std::size_t size)
{
    death::child_outcome const& out = m_run->m_outcome;
    // A null pattern becomes an empty one, since building a std::string from null is undefined.
    std::string const pattern_text(pattern ? pattern : "", pattern ? size : 0);
    std::string descr = unended_text(m_statement, "die", out);
    bool passed = false;
    if(descr.empty()) {
        // Any signal or nonzero exit code counts as dying: abort() and exit(1) do, exit(0) does
        // not.
        bool const died = !WIFEXITED(out.m_status) || WEXITSTATUS(out.m_status) != 0;
        if(!died)
            descr = std::string(m_statement) + " did not die: " + ending_text(out.m_status);
        else {
            try {
                // An empty pattern accepts any death. Otherwise a match anywhere suffices, but
                // only the kept part of stderr is searched.
                passed = pattern_text.empty()
                         || std::regex_search(out.m_stderr, std::regex(pattern_text, std::regex::ECMAScript));
                descr = std::string(m_statement) + " died, " + ending_text(out.m_status)
                        + (passed ? ", and its stderr matches \"" : ", but its stderr does not match \"")
                        + pattern_text + "\"";
            } catch(std::regex_error const& error) {
                // The exception comes before passed is assigned, so a malformed pattern fails the
                // check instead of escaping from it.
                descr = "the pattern \"" + pattern_text + "\" of the death check of " + m_statement
                        + " is not a regular expression: " + error.what();
            }
        }
    }
    // Comes after the matching, unlike in settle_exit, because the verdict is only known here.
    if(settled_out_of_line(passed, m_file_name, m_line, m_level))
        return;
    if(!passed)
        descr += stderr_text(out);
    check_with_texts(predicate_result(passed), descr.c_str(), m_file_name, m_line, m_level, CHECK_MSG, 0, nullptr);
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

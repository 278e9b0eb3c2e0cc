// The JUnit writer.
#include "junit/junit_writer.hpp"

#include "ci/last_chance.hpp"
#include "framework/framework_detail.hpp"
#include "junit/fd_writer.hpp"
#include "junit/wall_clock.hpp"

#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>

#include <unistd.h>

namespace orvex {
namespace unit_test {
namespace junit {

namespace {

// The writer that the last chance saves; one run at a time has one.
junit_writer const* volatile s_armed_writer = nullptr;

void save_at_last_chance(int signal_number)
{
    // The pointer is read once, so the test and the calls below use the same value.
    junit_writer const* const writer = s_armed_writer;
    if(!writer)
        return;
    // Zero stands for an exit and any other number for the signal that arrived; the two differ in
    // how the file may be written.
    if(signal_number == 0)
        writer->write_at_exit();
    else
        writer->write_after_signal(signal_number);
}

// The properties of each testsuite: the seed of a shuffled run, so that a
// failed run on a CI server can be replayed with --random=SEED, and in a
// repeated run the repetition the testsuite belongs to.
std::string properties(unsigned repetition)
{
    unsigned const seed = ut_detail::repetition_seed(ut_detail::shuffle_seed(), repetition);
    bool const repeating = ut_detail::repeating();
    // A seed of 0 means there is none to report. In the second repetition of a run without a seed
    // only the repetition property is written.
    if(seed == 0 && !repeating)
        return "    <properties/>\n";
    std::string text = "    <properties>\n";
    if(seed != 0)
        text += "      <property name=\"random_seed\" value=\"" + std::to_string(seed) + "\"/>\n";
    if(repeating)
        text += "      <property name=\"repetition\" value=\"" + std::to_string(repetition) + "\"/>\n";
    return text + "    </properties>\n";
}

// The attributes every testsuite has after its counts: when the run started
// (UTC, to the second) and on which host.
std::string suite_attributes()
{
    std::time_t const now = std::time(nullptr);
    std::tm utc;
    // The preset stamp stays when the time cannot be converted, so the attribute always holds a
    // well-formed date.
    char stamp[32] = "1970-01-01T00:00:00";
    if(gmtime_r(&now, &utc))
        std::strftime(stamp, sizeof(stamp), "%Y-%m-%dT%H:%M:%S", &utc);

    char host[256];
    if(gethostname(host, sizeof(host)) != 0 || host[0] == '\0')
        std::strcpy(host, "localhost");
    // gethostname may leave a name that it had to cut without a terminator, so the last byte is
    // set before the array is read as a string.
    host[sizeof(host) - 1] = '\0';

    std::ostringstream out;
    out << " timestamp=\"" << stamp << "\" hostname=\"";
    write_attribute_text(out, host);
    out << '"';
    return out.str();
}

// The first dependency of tu that did not pass.
std::string failed_dependency(test_unit const& tu)
{
    // Empty when every dependency passed; the caller then falls back on a general reason. The name
    // is returned unescaped, as case_element escapes the whole message.
    for(test_unit_id dep : tu.dependencies()) {
        if(!results_collector.results(dep).passed())
            return framework::get(dep, tut_any).p_name.get();
    }
    return std::string();
}

// Every test case under a suite, in the order of the tree, without the
// tree walk (which would shuffle in a random order run).
void collect_cases(test_suite const& suite, std::vector<test_case const*>& cases)
{
    for(test_unit_id id : suite.members()) {
        test_unit const& tu = framework::get(id, tut_any);
        if(tu.p_type == tut_case)
            cases.push_back(static_cast<test_case const*>(&tu));
        else
            collect_cases(static_cast<test_suite const&>(tu), cases);
    }
}

// The results are string literals because case_problem keeps only the pointer, which must stay
// valid until the case's element is made.
char const* exception_type(execution_exception const& ex)
{
    switch(ex.code()) {
    case execution_exception::system_error:
    case execution_exception::system_fatal_error:
        return "signal";
    case execution_exception::timeout_error:
        return "timeout";
    default:
        return "exception";
    }
}

// What write_document needs, passed through the file writer's untyped context pointer. It points
// to the document without owning it, and lives on the stack of write for the length of the call.
struct emission {
    junit_document const* document;
    run_ending ending;
};

void write_document(fd_writer& out, void const* context)
{
    emission const& e = *static_cast<emission const*>(context);
    e.document->emit(out, e.ending);
}

} // namespace

junit_writer::junit_writer(std::string const& path, std::string const& program)
    : m_program(program), m_aborted(false), m_ok(true), m_running_slot(junit_document::no_slot), m_running_start(0),
      m_entry_open(false)
{
    m_file.prepare(path, "JUnit file");
}

void junit_writer::test_start(counter_t)
{
    m_aborted = false;
    // The document is laid out before the last chance is armed, and the pointer is set before it
    // too: from then on a handler may run at any moment and needs a whole document to read.
    m_document.build(framework::master_test_suite(), m_program, suite_attributes(), properties(1));
    if(ut_detail::repeating())
        ut_detail::add_repetition_listener(*this);
    s_armed_writer = this;
    last_chance::arm(&save_at_last_chance);
}

void junit_writer::repetition_starts(unsigned number)
{
    // The first repetition was already laid out by test_start; laying it out again would list its
    // cases twice.
    if(number > 1)
        m_document.add_repetition(framework::master_test_suite(), m_program, properties(number), number);
}

void junit_writer::test_finish()
{
    ut_detail::remove_repetition_listener(*this);
    // Disarmed before the final write, so that a signal or exit from here on does not start a
    // second save of the same file through this writer.
    last_chance::disarm();
    s_armed_writer = nullptr;
    write(run_ending{m_aborted ? run_ending::critical_error : run_ending::normal, 0}, false);
}

void junit_writer::test_aborted()
{
    m_aborted = true;
}

void junit_writer::test_unit_start(test_unit const& tu)
{
    if(tu.p_type != tut_case)
        return;
    // A case without a pending slot leaves no_slot here, and the handlers below then ignore what
    // it reports. Otherwise the slot stays until test_unit_finish, and the document gets the same
    // start time that the elapsed time is later counted from.
    m_running_slot = m_document.next_slot_of(tu.p_id);
    m_record.clear();
    m_entry_open = false;
    m_checkpoint_line.clear();
    m_running_start = monotonic_microseconds();
    if(m_running_slot != junit_document::no_slot)
        m_document.start(m_running_slot, m_running_start);
}

void junit_writer::test_unit_finish(test_unit const& tu, unsigned long)
{
    if(tu.p_type != tut_case || m_running_slot == junit_document::no_slot)
        return;
    // An entry that is still open becomes a problem first, or the element would lack it. The
    // element is then built in full before finish is called, so until that change a handler still
    // finds the case running, with the problem lines it had reported.
    error_entry_finish();
    m_record.elapsed_microseconds = monotonic_microseconds() - m_running_start;
    m_record.passed = results_collector.results(tu.p_id).passed();
    case_outcome outcome;
    std::string const element = case_element(m_document.ids(m_running_slot), m_record, outcome);
    m_document.finish(m_running_slot, element, outcome, m_record.elapsed_microseconds);
    m_running_slot = junit_document::no_slot;
}

void junit_writer::test_unit_skipped(test_unit const& tu)
{
    // The units an abandoned run does not start stay pending: the document
    // says why they did not run.
    if(ut_detail::run_abandoned())
        return;
    // After --abort_after stopped the run, every unit it skips was not run
    // for that reason alone.
    std::string const not_run = ut_detail::run_stopped() ? "not run: " + ut_detail::run_stop_reason() : "";
    std::string because;
    if(not_run.empty()) {
        std::string const dependency = failed_dependency(tu);
        because
            = dependency.empty() ? std::string("a dependency did not pass") : "\"" + dependency + "\" did not pass";
    }
    if(tu.p_type == tut_case) {
        skip(tu, not_run.empty() ? "skipped: " + because : not_run);
        return;
    }
    // A suite has no element of its own to mark as skipped, so each case at any depth below it
    // gets one, with the suite named in the reason: skipped with its suite "db": "setup" did not
    // pass.
    std::vector<test_case const*> cases;
    collect_cases(static_cast<test_suite const&>(tu), cases);
    for(test_case const* tc : cases)
        skip(*tc, not_run.empty() ? "skipped with its suite \"" + tu.p_name.get() + "\": " + because : not_run);
}

// A case that skipped itself; a failure before the skip still wins.
void junit_writer::test_case_skipped(test_unit const&, const_string const& reason)
{
    if(m_running_slot == junit_document::no_slot)
        return;
    // The reason is only noted here; the element is made when the case finishes. An empty reason
    // is replaced, because case_element takes an empty skip_reason to mean that the case was not
    // skipped.
    m_record.skip_reason = reason.is_empty() ? std::string("skipped") : std::string(reason.begin(), reason.size());
}

void junit_writer::skip(test_unit const& tc, std::string const& reason)
{
    std::size_t const slot = m_document.next_slot_of(tc.p_id);
    if(slot == junit_document::no_slot)
        return;
    // A record of its own keeps m_record, which belongs to the running case, untouched. The slot
    // goes straight from pending to finished with a time of zero. The reason must not be empty:
    // passed is true by default, so the case would count as passed.
    case_record record;
    record.skip_reason = reason;
    case_outcome outcome;
    std::string const element = case_element(m_document.ids(slot), record, outcome);
    m_document.finish(slot, element, outcome, 0);
}

void junit_writer::error_entry_start(log_entry_data const& entry_data, bool fatal)
{
    if(m_running_slot == junit_document::no_slot)
        return;
    // Starting an entry closes one left open, so none is lost. The line begins with the place,
    // such as a.cpp(12): error: and the text is collected apart from it, since the message
    // attribute shows the text alone. A fatal check is still a failure, not an error.
    error_entry_finish();
    m_entry_open = true;
    m_entry.is_error = false;
    m_entry.type = "check";
    m_entry.text.clear();
    m_entry.line
        = entry_data.m_file + '(' + std::to_string(entry_data.m_line) + (fatal ? "): fatal error: " : "): error: ");
}

void junit_writer::error_entry_value(const_string value)
{
    // The text may come in several pieces, which are joined in the order they arrive.
    if(m_entry_open)
        m_entry.text.append(value.begin(), value.size());
}

void junit_writer::error_entry_finish()
{
    // Several callers close the entry as a precaution, so a call with none open does nothing. The
    // flag is cleared before the problem is added, so an entry is added once.
    if(!m_entry_open)
        return;
    m_entry_open = false;
    m_entry.line += m_entry.text;
    add_problem(m_entry);
}

void junit_writer::checkpoint_set(log_checkpoint_data const& checkpoint)
{
    if(m_running_slot == junit_document::no_slot)
        return;
    // The line is kept here unescaped, for exception_logged to append, while the document gets the
    // escaped text that a handler can write directly. A checkpoint without a message clears both.
    m_checkpoint_line.clear();
    if(!checkpoint.m_message.empty())
        m_checkpoint_line = checkpoint.m_file + '(' + std::to_string(checkpoint.m_line)
                            + "): last checkpoint: " + checkpoint.m_message;
    m_document.set_running_checkpoint(body_text(m_checkpoint_line));
}

void junit_writer::exception_logged(execution_exception const& ex, const_string notes)
{
    if(m_running_slot == junit_document::no_slot)
        return;
    // A check entry still open happened before the exception, so it is added first to keep the
    // problems in order.
    error_entry_finish();
    case_problem problem;
    problem.is_error = true;
    problem.type = exception_type(ex);
    problem.text = ex.what().is_empty() ? std::string("uncaught exception, system error or abort requested")
                                        : std::string(ex.what().begin(), ex.what().size());
    problem.text.append(notes.begin(), notes.size());
    problem.line = "unknown location(0): fatal error: " + problem.text;
    // The checkpoint goes into the line only: it appears in the body below the exception, while
    // the message attribute keeps to the text.
    if(!m_checkpoint_line.empty())
        problem.line += '\n' + m_checkpoint_line;
    add_problem(problem);
}

void junit_writer::add_problem(case_problem const& problem)
{
    m_record.problems.push_back(problem);
    // Escaped now, as the element at the case's end escapes it: a handler
    // writes it as it is.
    m_document.add_running_problem_line(body_text(problem.line + '\n'));
}

bool junit_writer::write(run_ending const& ending, bool emergency) const
{
    emission const e = {&m_document, ending};
    bool const written
        = emergency ? m_file.replace_in_emergency(&write_document, &e) : m_file.replace(&write_document, &e);
    // In an emergency a failure is only returned: the stream and the error text used here are not
    // async-signal-safe. On the ordinary path it is also kept in m_ok.
    if(!written && !emergency) {
        m_ok = false;
        std::cerr << "Orvex.Test error: cannot write the JUnit file \"" << m_file.path()
                  << "\": " << std::strerror(errno) << std::endl;
    }
    return written;
}

void junit_writer::write_after_signal(int signal_number) const
{
    // The freeze comes before the write, so that a change on another thread is complete and no new
    // one begins while emit reads. This runs in the signal handler, hence the emergency way of
    // replacing the file.
    m_document.freeze();
    write(run_ending{run_ending::signal, signal_number}, true);
}

void junit_writer::write_at_exit() const
{
    // exit may be called on any thread while another still runs a case, so the document is frozen
    // here too. This is not a signal handler, so the file is replaced the ordinary way and a
    // failure is reported.
    m_document.freeze();
    write(run_ending{run_ending::exit_call, 0}, false);
}

} // namespace junit
} // namespace unit_test
} // namespace orvex

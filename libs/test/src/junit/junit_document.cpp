// Layout and emission of the JUnit file.
#include "junit/junit_document.hpp"

#include "junit/fd_writer.hpp"
#include "junit/junit_names.hpp"
#include "junit/wall_clock.hpp"

#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <atomic>
#include <csignal>
#include <ctime>
#include <map>
#include <sstream>

#include <pthread.h>

namespace orvex {
namespace unit_test {
namespace junit {

namespace {

std::string escaped_attribute(std::string const& text)
{
    std::ostringstream out;
    write_attribute_text(out, text);
    return out.str();
}

char const suite_end[] = "    <system-out/>\n    <system-err/>\n  </testsuite>\n";

void put_signal(fd_writer& out, int sig)
{
    out.put_unsigned(static_cast<std::uint64_t>(sig));
}

// How the run ended for the case that was running.
void put_running_ending(fd_writer& out, run_ending const& ending)
{
    if(ending.kind == run_ending::signal) {
        out.put("killed by signal ");
        put_signal(out, ending.signal_number);
    } else {
        out.put("the program exited while the case ran");
    }
}

void nap()
{
    // One million nanoseconds, a millisecond. nanosleep is async-signal-safe, which freeze needs
    // as it may wait inside a signal handler.
    struct timespec const millisecond = {0, 1000000};
    ::nanosleep(&millisecond, nullptr);
}

} // namespace

// Marks a change of what emit reads. Once frozen, a change never starts:
// the thread waits for the end of the process.
class junit_document::change_scope {
public:
    explicit change_scope(junit_document const& document) : m_document(document)
    {
        // The thread is stored before the flag, so that freeze, once it sees the flag, compares
        // with the right thread. The flag is set before m_frozen is read, while freeze sets
        // m_frozen before it reads the flag. As these atomics are sequentially consistent, at
        // least one side sees the other: either freeze waits for this change, or this change sees
        // the freeze and does not begin.
        for(;;) {
            m_document.m_changer.store(pthread_self());
            m_document.m_changing.store(true);
            if(!m_document.m_frozen.load())
                return;
            // The flag is taken back before the wait. freeze loops while it is set, and would
            // otherwise wait for a thread that is itself waiting.
            m_document.m_changing.store(false);
            nap();
        }
    }
    ~change_scope() { m_document.m_changing.store(false); }
    change_scope(change_scope const&) = delete;
    change_scope& operator=(change_scope const&) = delete;

private:
    junit_document const& m_document;
};

void junit_document::freeze() const
{
    m_frozen.store(true);
    // A change on this thread is the one the handler interrupted: what emit
    // reads is complete, the change writes elsewhere.
    while(m_changing.load() && !pthread_equal(m_changer.load(), pthread_self()))
        nap();
}

void junit_document::build(test_suite const& master, std::string const& program, std::string const& suite_attributes,
                           std::string const& properties)
{
    // No change_scope is taken here: the writer builds the document before it arms the last
    // chance, so no emission can be reading yet. Build must keep that place in the order, as it
    // empties the vectors that emit walks through.
    m_suites.clear();
    m_cases.clear();
    m_properties.clear();
    m_suite_attributes = suite_attributes;
    add_layout(master, program, properties, std::string());
}

void junit_document::add_repetition(test_suite const& master, std::string const& program,
                                    std::string const& properties, unsigned number)
{
    // The vectors that emit reads may move: a handler on this thread must
    // not run in between (it runs once they are whole), and one on another
    // thread waits for the change to end.
    sigset_t all, before;
    // The change_scope alone is not enough on this thread: freeze does not wait for a change made
    // by its own thread, so a handler that interrupted a growing vector would read it half moved.
    // Signals are therefore blocked first and let through again only after the scope has ended.
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    {
        change_scope const changing(*this);
        add_layout(master, program, properties, " (repetition " + std::to_string(number) + ")");
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void junit_document::add_layout(test_suite const& master, std::string const& program, std::string const& properties,
                                std::string const& case_suffix)
{
    // The start is taken before any case is added, so next_slot_of searches the new layout alone.
    // The properties go in before the suites, since add_suite takes the last index of m_properties
    // as the layout of each suite it adds.
    m_layout_begin = m_cases.size();
    m_properties.push_back(properties);
    add_suite(master, program, case_suffix);
}

void junit_document::add_suite(test_suite const& suite, std::string const& path, std::string const& case_suffix)
{
    // The suite is held by its index, not by a reference: the recursion below pushes to m_suites,
    // which may move its elements. A suite is pushed before those under it, so the list is flat,
    // parents come first and the master suite is at the front.
    std::size_t const own = m_suites.size();
    m_suites.push_back(suite_slot());
    // The path is escaped only for the stored name; the recursion passes it on unescaped, so that
    // no part is escaped twice.
    m_suites[own].name = escaped_attribute(path);
    m_suites[own].layout = m_properties.size() - 1;
    std::string const classname = " classname=\"" + m_suites[own].name + "\" name=\"";

    // Cases and suites are counted apart, each from 1, since the increment comes before the use.
    // Two cases named "a" ask unit_name for occurrences 1 and 2, while a suite "a" beside them is
    // again occurrence 1.
    std::map<std::string, unsigned> case_names;
    std::map<std::string, unsigned> suite_names;
    for(test_unit_id id : suite.members()) {
        test_unit const& tu = framework::get(id, tut_any);
        if(tu.p_type == tut_case) {
            case_slot c;
            c.id = id;
            c.ids = classname
                    + escaped_attribute(unit_name(tu.p_name.get(), ++case_names[tu.p_name.get()]) + case_suffix) + '"';
            m_suites[own].cases.push_back(m_cases.size());
            m_cases.push_back(c);
        } else {
            add_suite(static_cast<test_suite const&>(tu),
                      path + '/' + unit_name(tu.p_name.get(), ++suite_names[tu.p_name.get()]), case_suffix);
        }
    }
}

std::size_t junit_document::next_slot_of(test_unit_id id) const
{
    // Only pending slots match, so a case that occurs twice in a layout takes its slots in turn,
    // and one that has started or was finished as skipped is not found again. The caller has to
    // check for no_slot before it uses the result as an index.
    for(std::size_t i = m_layout_begin; i < m_cases.size(); ++i) {
        if(m_cases[i].id == id && m_cases[i].state == pending_state)
            return i;
    }
    return no_slot;
}

void junit_document::start(std::size_t slot, std::uint64_t now_microseconds)
{
    change_scope const changing(*this);
    // Both copies are emptied while the case is still pending, a state in which emit_case does not
    // read them. The state turns to running last, behind the fence, so a handler that sees a
    // running case also sees its start time and cleared texts, not those of the case before.
    m_running_problems_index = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    m_running_problems[0].clear();
    m_running_problems[1].clear();
    m_last_problem_line.clear();
    m_running_checkpoint[0].clear();
    m_running_checkpoint[1].clear();
    m_cases[slot].start_microseconds = now_microseconds;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    m_cases[slot].state = running_state;
    m_running_slot = static_cast<std::sig_atomic_t>(slot);
}

void junit_document::finish(std::size_t slot, std::string const& element, case_outcome outcome, std::uint64_t elapsed)
{
    change_scope const changing(*this);
    case_slot& c = m_cases[slot];
    // The element, time and outcome are complete before the state says finished. A handler that
    // interrupts this thread in between still takes the case for what it was, running or pending,
    // and leaves the element alone.
    c.element = element;
    c.elapsed_microseconds = elapsed;
    c.outcome = outcome;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    c.state = finished_state;
    if(m_running_slot == static_cast<std::sig_atomic_t>(slot))
        m_running_slot = -1;
}

void junit_document::add_running_problem_line(std::string const& line)
{
    change_scope const changing(*this);
    // The copy not being read lacks just the line added last. With lines A, B and C from an empty
    // start: A goes to copy 1; copy 0 takes A and B; copy 1, holding A, takes B and C. After each
    // turn of the index the copy it points to has every line in order.
    std::sig_atomic_t const next = 1 - m_running_problems_index;
    m_running_problems[next] += m_last_problem_line;
    m_running_problems[next] += line;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    m_running_problems_index = next;
    m_last_problem_line = line;
}

void junit_document::set_running_checkpoint(std::string const& line)
{
    change_scope const changing(*this);
    // A checkpoint replaces the one before, so unlike the problem lines the other copy needs no
    // catching up. The index turns only once the new text is whole.
    std::sig_atomic_t const next = 1 - m_running_checkpoint_index;
    m_running_checkpoint[next] = line;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    m_running_checkpoint_index = next;
}

// A case that never started is left out of a run that ended normally, and
// of the repetitions before the last: it was not selected.
bool junit_document::shown(case_slot const& c, run_ending const& ending) const
{
    // The address within m_cases gives the case's index, so c must be an element of that vector
    // and not a copy. If the last layout begins at 10 and a signal ends the run, a pending case at
    // index 4 is left out and one at 12 is reported as skipped.
    return c.state != pending_state
           || (ending.kind != run_ending::normal && static_cast<std::size_t>(&c - m_cases.data()) >= m_layout_begin);
}

void junit_document::emit_case(fd_writer& out, case_slot const& c, run_ending const& ending, std::uint64_t now) const
{
    if(c.state == finished_state) {
        out.put(c.element);
        return;
    }

    out.put("    <testcase");
    out.put(c.ids);
    out.put(" time=\"");
    // A running case has no elapsed time yet, so it is measured up to the moment of the emission;
    // a pending one shows zero.
    out.put_seconds(c.state == running_state ? now - c.start_microseconds : 0);
    out.put("\">");

    if(c.state == pending_state) {
        out.put("<skipped message=\"");
        switch(ending.kind) {
        case run_ending::critical_error:
            out.put("not run: a critical error ended the run");
            break;
        case run_ending::exit_call:
            out.put("not run: the program exited before this case");
            break;
        // Only a signal gets here: a pending case is not shown when the run ended normally, and
        // the two other endings are handled above.
        default:
            out.put("not run: the run was killed by signal ");
            put_signal(out, ending.signal_number);
            break;
        }
        out.put("\"/></testcase>\n");
        return;
    }

    // The running case: what it had reported, then how it ended.
    char const* const type = ending.kind == run_ending::signal ? "signal" : "exit";
    out.put("<error message=\"");
    put_running_ending(out, ending);
    out.put("\" type=\"");
    out.put(type);
    out.put("\">");
    // The problem lines and the checkpoint were escaped before they were stored, so they are
    // written as they are; escaping here would need to build strings, which a handler must not do.
    out.put(m_running_problems[m_running_problems_index]);
    std::string const& checkpoint = m_running_checkpoint[m_running_checkpoint_index];
    if(!checkpoint.empty()) {
        out.put(checkpoint);
        out.put("\n");
    }
    put_running_ending(out, ending);
    // The text for an exit already says that the case was running; the one for a signal does not,
    // as the message attribute leaves it out.
    if(ending.kind == run_ending::signal)
        out.put(" while the case ran");
    out.put("\n</error></testcase>\n");
}

void junit_document::emit_suite_start(fd_writer& out, suite_slot const& s, suite_counts const& counts,
                                      std::uint64_t id) const
{
    out.put("  <testsuite name=\"");
    out.put(s.name);
    out.put("\" tests=\"");
    out.put_unsigned(counts.tests);
    out.put("\" failures=\"");
    out.put_unsigned(counts.failures);
    out.put("\" errors=\"");
    out.put_unsigned(counts.errors);
    out.put("\" skipped=\"");
    out.put_unsigned(counts.skipped);
    out.put("\" time=\"");
    out.put_seconds(counts.microseconds);
    out.put("\"");
    // These attributes were made in advance and begin with their own space, so none is written
    // before them.
    out.put(m_suite_attributes);
    out.put(" package=\"");
    out.put(s.name);
    out.put("\" id=\"");
    out.put_unsigned(id);
    out.put("\">\n");
    out.put(m_properties[s.layout]);
}

void junit_document::emit(fd_writer& out, run_ending const& ending) const
{
    out.put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites>\n");

    std::uint64_t id = 0;
    // The time is read once and used for both the totals and the elements, so a running case adds
    // to its suite exactly what its own element shows.
    std::uint64_t const now = monotonic_microseconds();
    for(suite_slot const& s : m_suites) {
        // The counts come before the cases in the output, so each suite is walked twice, with the
        // same test for what is shown. A suite with one case finished after 1.5 s and one running
        // for 0.5 s at a signal gives tests 2, errors 1 and time 2.000.
        std::uint64_t tests = 0, failures = 0, errors = 0, skipped = 0, microseconds = 0;
        for(std::size_t index : s.cases) {
            case_slot const& c = m_cases[index];
            if(!shown(c, ending))
                continue;
            ++tests;
            if(c.state == finished_state) {
                microseconds += c.elapsed_microseconds;
                failures += c.outcome == outcome_failure;
                errors += c.outcome == outcome_error;
                skipped += c.outcome == outcome_skipped;
            } else if(c.state == running_state) {
                microseconds += now - c.start_microseconds;
                ++errors;
            } else {
                ++skipped;
            }
        }
        // A suite with nothing to show uses up no id, so the ids written run from 0 without gaps.
        // Suites that hold only other suites are left out this way too.
        if(tests == 0)
            continue;

        suite_counts const counts = {tests, failures, errors, skipped, microseconds};
        emit_suite_start(out, s, counts, id++);
        for(std::size_t index : s.cases) {
            if(shown(m_cases[index], ending))
                emit_case(out, m_cases[index], ending, now);
        }
        out.put(suite_end);
    }
    // A run with no case still holds one testsuite, the program's: a file
    // with none breaks readers.
    if(id == 0 && !m_suites.empty()) {
        emit_suite_start(out, m_suites.front(), suite_counts(), 0);
        out.put(suite_end);
    }
    out.put("</testsuites>\n");
}

} // namespace junit
} // namespace unit_test
} // namespace orvex

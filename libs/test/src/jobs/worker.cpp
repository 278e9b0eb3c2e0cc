// A worker process: the program started again by its own process, with the
// same arguments and environment and ORVEX_TEST_WORKER. It builds the same
// tree, says so, and runs the test cases it is sent under the usual
// monitor, recording every notice and log entry of each case as frames on
// its socket. What a case writes to its standard output and error goes to
// files the program's own process reads; the frames say how far each had
// got at every notice, so that the output is put back where it was written.
#include "jobs/worker.hpp"
#include "jobs/jobs.hpp"
#include "jobs/protocol.hpp"

#include <orvex/cstdlib.hpp>
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/output/compiler_log_formatter.hpp>
#include <orvex/test/output/empty_log_formatter.hpp>
#include <orvex/test/output/xml_log_formatter.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/test_observer.hpp>
#include <orvex/test/unit_test_log.hpp>
#include <orvex/test/unit_test_log_formatter.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "context/test_context_text.hpp"
#include "framework/framework_detail.hpp"
#include "log/log_listener.hpp"
#include "results/case_end_check.hpp"
#include "sections/section_tracker.hpp"
#include "streams/own_streams.hpp"
#include "threads/thread_checks.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include <pthread.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvex {
namespace unit_test {
namespace jobs {

namespace {

// The worker's side of the socket, the frames not yet sent, and the test
// cases it was sent and has not yet run.
struct worker_state {
    int m_socket = -1;
    int m_threshold = 0;
    pid_t m_pid = 0;
    std::string m_out;
    std::string m_in;
    std::vector<test_unit_id> m_queue;
    std::size_t m_next = 0;

    bool m_in_case = false;
    // How deep the units of a run the case started nest.
    unsigned m_depth = 0;
    // The ids past the tree the worker built at its start: units a case
    // made, which the program's process knows only as this case declares
    // them; those declared so far in the case.
    test_unit_id m_first_new_suite = 1;
    test_unit_id m_first_new_case = MIN_TEST_CASE_ID;
    std::vector<test_unit_id> m_declared;

    void note_built_tree()
    {
        while(ut_detail::is_registered(m_first_new_suite))
            ++m_first_new_suite;
        while(ut_detail::is_registered(m_first_new_case))
            ++m_first_new_case;
    }

    bool is_new(test_unit const& tu) const
    {
        return tu.p_id >= MIN_TEST_CASE_ID ? tu.p_id >= m_first_new_case : tu.p_id >= m_first_new_suite;
    }

    // A unit a case made is declared, with its members, before the first
    // notice that names it.
    void declare(test_unit const& tu, test_unit_id parent = 0)
    {
        if(!is_new(tu) || std::find(m_declared.begin(), m_declared.end(), tu.p_id) != m_declared.end())
            return;
        m_declared.push_back(tu.p_id);
        frame(message::unit_declared)
            .u32(static_cast<std::uint32_t>(tu.p_id))
            .u32(static_cast<std::uint32_t>(parent))
            .u8(tu.p_type == tut_case ? 1 : 0)
            .u32(static_cast<std::uint32_t>(tu.p_type == tut_case ? tu.p_expected_failures.get() : 0))
            .str(tu.p_name.get())
            .end();
        if(tu.p_type == tut_suite) {
            for(test_unit_id member : static_cast<test_suite const&>(tu).members())
                declare(framework::get(member, tut_any), tu.p_id);
        }
    }
    bool m_entry_open = false;
    bool m_retire = false;
    std::uint32_t m_passes = 0;
    std::uint64_t m_stdout_at = 0;
    std::uint64_t m_stderr_at = 0;

    frame_writer frame(message kind)
    {
        frame_writer writer(m_out);
        writer.begin(kind);
        return writer;
    }

    // Every frame so far reaches the socket. A program's process that is
    // gone ends the worker: nobody would read what it does.
    void send()
    {
        // A child a case forked has the socket too, and nothing to say on it.
        if(getpid() != m_pid) {
            m_out.clear();
            return;
        }
        std::size_t sent = 0;
        while(sent < m_out.size()) {
            ssize_t const n = ::send(m_socket, m_out.data() + sent, m_out.size() - sent, MSG_NOSIGNAL);
            if(n < 0 && errno == EINTR)
                continue;
            if(n <= 0)
                _exit(0);
            sent += static_cast<std::size_t>(n);
        }
        m_out.clear();
    }

    // A check from another thread after its case ended makes the run's
    // exit code a failure: the program's process must hear of it.
    bool m_late_told = false;
    void note_late_checks()
    {
        if(m_late_told || !ut_detail::late_checks_seen())
            return;
        m_late_told = true;
        frame(message::late_checks).end();
    }

    void flush_passes()
    {
        if(m_passes == 0)
            return;
        frame(message::passes).u32(m_passes).end();
        m_passes = 0;
    }

    static std::uint64_t written_to(int fd)
    {
        off_t const at = lseek(fd, 0, SEEK_CUR);
        return at < 0 ? 0 : static_cast<std::uint64_t>(at);
    }

    // How far the case's standard output and error have got, when that
    // changed: before each notice, so that the output is put back before
    // what the log writes of it.
    void note_output()
    {
        flush_passes();
        ut_detail::flush_standard_streams();
        std::uint64_t const out = written_to(1);
        std::uint64_t const err = written_to(2);
        if(out == m_stdout_at && err == m_stderr_at)
            return;
        m_stdout_at = out;
        m_stderr_at = err;
        frame(message::output).u64(out).u64(err).end();
    }

    bool m_finish_pending = false;
    unsigned long m_elapsed = 0;

    // The finish of the case that ran last, after all its notices.
    void finish_case()
    {
        if(!m_finish_pending)
            return;
        m_finish_pending = false;
        note_output();
        note_late_checks();
        frame(message::case_finish).u64(m_elapsed).end();
        if(m_retire)
            frame(message::retiring).end();
        m_in_case = false;
        m_entry_open = false;
        // Sent with the next case's start or when the queue is empty, so
        // that a batch of short cases costs one write for each.
        if(m_retire)
            send();
    }

    // The next test case to run, waiting for the program's process to send
    // more; null when it closed the socket.
    test_case const* next()
    {
        finish_case();
        if(m_retire)
            return nullptr;
        while(m_next == m_queue.size()) {
            send();
            m_queue.clear();
            m_next = 0;
            if(!receive_run())
                return nullptr;
        }
        return &framework::get<test_case>(m_queue[m_next++]);
    }

    bool receive_run()
    {
        for(;;) {
            std::size_t at = 0;
            jobs::frame f;
            if(next_frame(m_in, at, f)) {
                frame_reader fields(f.fields, f.size);
                if(f.kind == message::run) {
                    std::uint32_t const count = fields.u32();
                    for(std::uint32_t i = 0; i < count && !fields.is_bad(); ++i)
                        m_queue.push_back(fields.u32());
                }
                m_in.erase(0, at);
                if(!m_queue.empty())
                    return true;
                continue;
            }
            char buffer[4096];
            ssize_t const n = recv(m_socket, buffer, sizeof buffer, 0);
            if(n < 0 && errno == EINTR)
                continue;
            if(n <= 0)
                return false;
            m_in.append(buffer, static_cast<std::size_t>(n));
        }
    }
};

worker_state& s_worker()
{
    static worker_state the_inst;
    return the_inst;
}

// Hears every notice of the worker's run, ahead of the results collector,
// and records those of a test case from its start to its finish. The
// collector's own check at the end of a case is left to the program's
// process, which makes it when it replays the finish.
class notice_recorder : public test_observer {
public:
    // A run the case starts itself (framework::run in its body) is told
    // as it goes; its units nest in the case.
    void test_start(counter_t count) override
    {
        worker_state& w = s_worker();
        if(!w.m_in_case)
            return;
        w.note_output();
        w.frame(message::run_start).u32(static_cast<std::uint32_t>(count)).end();
    }

    void test_finish() override
    {
        worker_state& w = s_worker();
        if(!w.m_in_case)
            return;
        w.note_output();
        w.frame(message::run_finish).end();
    }

    // A critical error in the case itself ends the worker after it (the
    // program's process goes on: the notice is not told); one in a run the
    // case started is that run's.
    void test_aborted() override
    {
        worker_state& w = s_worker();
        if(!w.m_in_case || w.m_depth == 0) {
            w.m_retire = true;
            return;
        }
        w.note_output();
        w.frame(message::run_aborted).end();
    }

    void test_unit_start(test_unit const& tu) override
    {
        worker_state& w = s_worker();
        if(w.m_in_case) {
            ++w.m_depth;
            w.note_output();
            w.declare(tu);
            w.frame(message::unit_start).u32(static_cast<std::uint32_t>(tu.p_id)).end();
            return;
        }
        if(tu.p_type != tut_case)
            return;
        w.note_late_checks();
        ut_detail::flush_standard_streams();
        w.m_stdout_at = worker_state::written_to(1);
        w.m_stderr_at = worker_state::written_to(2);
        w.frame(message::case_start)
            .u32(static_cast<std::uint32_t>(tu.p_id))
            .u64(w.m_stdout_at)
            .u64(w.m_stderr_at)
            .end();
        w.send();
        w.m_in_case = true;
        w.m_depth = 0;
        w.m_declared.clear();
    }

    void test_unit_finish(test_unit const& tu, unsigned long elapsed) override
    {
        worker_state& w = s_worker();
        if(!w.m_in_case)
            return;
        w.note_output();
        if(w.m_depth != 0) {
            --w.m_depth;
            w.frame(message::unit_finish).u32(static_cast<std::uint32_t>(tu.p_id)).u64(elapsed).end();
            return;
        }
        // The finish is recorded once every observer heard it: what the
        // others print of it belongs to the case.
        w.m_finish_pending = true;
        w.m_elapsed = elapsed;
    }

    void test_unit_skipped(test_unit const& tu) override
    {
        worker_state& w = s_worker();
        if(!w.m_in_case)
            return;
        w.note_output();
        w.declare(tu);
        w.frame(message::unit_skipped).u32(static_cast<std::uint32_t>(tu.p_id)).end();
    }

    void test_unit_aborted(test_unit const&) override
    {
        worker_state& w = s_worker();
        if(!w.m_in_case)
            return;
        w.note_output();
        w.frame(message::unit_aborted).end();
    }

    void assertion_result(bool passed) override
    {
        worker_state& w = s_worker();
        if(!w.m_in_case || ut_detail::checking_case_end())
            return;
        if(passed) {
            ++w.m_passes;
            return;
        }
        w.note_output();
        w.frame(message::failure).end();
    }

    void exception_caught(execution_exception const& ex) override
    {
        worker_state& w = s_worker();
        if(!w.m_in_case)
            return;
        // The notes the log would add, taken as the log would take them.
        std::string const notes
            = test_tools::tt_detail::unwound_section_note() + test_tools::tt_detail::exception_context();
        w.note_output();
        w.frame(message::exception)
            .u32(static_cast<std::uint32_t>(ex.code()))
            .str(ex.what().begin(), ex.what().size())
            .str(notes)
            .end();
        w.send();
        // After a signal the process may hold a lock or a broken heap: the
        // next case gets a fresh worker.
        if(ex.code() == execution_exception::system_error || ex.code() == execution_exception::timeout_error
           || ex.code() == execution_exception::system_fatal_error)
            w.m_retire = true;
    }

    void test_case_skipped(test_unit const&, const_string const& reason) override
    {
        worker_state& w = s_worker();
        if(!w.m_in_case)
            return;
        w.note_output();
        w.frame(message::case_skipped).str(reason.begin(), reason.size()).end();
    }

    void test_section_start(test_unit const&, const_string const& name) override
    {
        worker_state& w = s_worker();
        if(!w.m_in_case)
            return;
        w.note_output();
        w.frame(message::section_start).str(name.begin(), name.size()).end();
    }

    void test_section_finish(test_unit const&, const_string const& name, bool aborted) override
    {
        worker_state& w = s_worker();
        if(!w.m_in_case)
            return;
        w.note_output();
        w.frame(message::section_finish).str(name.begin(), name.size()).u8(aborted ? 1 : 0).end();
    }
};

// The log's format in a worker: records each entry (the log hears no
// notices here, so the other calls do not come).
class entry_recorder : public output::empty_log_formatter {
public:
    void log_entry_start(std::ostream&, log_entry_data const& entry, log_entry_types) override
    {
        worker_state& w = s_worker();
        if(!w.m_in_case || ut_detail::checking_case_end())
            return;
        w.note_output();
        w.frame(message::entry_start)
            .str(entry.m_file)
            .u64(entry.m_line)
            .u8(static_cast<unsigned>(entry.m_level))
            .end();
        w.m_entry_open = true;
    }

    void log_entry_value(std::ostream&, const_string value) override
    {
        worker_state& w = s_worker();
        if(w.m_entry_open)
            w.frame(message::entry_value).str(value.begin(), value.size()).end();
    }

    void log_entry_finish(std::ostream&) override
    {
        worker_state& w = s_worker();
        if(!w.m_entry_open)
            return;
        w.m_entry_open = false;
        w.frame(message::entry_end).end();
        // An entry is kept whatever happens to the worker next.
        w.send();
    }
};

// Hears the checkpoints, which reach no format.
class checkpoint_recorder : public ut_detail::log_entry_listener {
public:
    virtual ~checkpoint_recorder() = default;
    void error_entry_start(log_entry_data const&, bool) override {}
    void error_entry_value(const_string) override {}
    void error_entry_finish() override {}
    void exception_logged(execution_exception const&, const_string) override {}

    void checkpoint_set(log_checkpoint_data const& checkpoint) override
    {
        worker_state& w = s_worker();
        if(!w.m_in_case)
            return;
        w.flush_passes();
        w.frame(message::checkpoint).str(checkpoint.m_file).u64(checkpoint.m_line).str(checkpoint.m_message).end();
    }
};

notice_recorder s_notices;
checkpoint_recorder s_checkpoints;

struct worker_setting {
    int m_socket = -1;
    long m_parent = 0;
    int m_threshold = 0;
};

bool read_setting(worker_setting& setting)
{
    char const* text = std::getenv(worker_variable);
    if(!text)
        return false;
    char* end = nullptr;
    setting.m_socket = static_cast<int>(std::strtol(text, &end, 10));
    if(*end == ':')
        setting.m_parent = std::strtol(end + 1, &end, 10);
    if(*end == ':')
        setting.m_threshold = static_cast<int>(std::strtol(end + 1, &end, 10));
    return true;
}

// An exception that leaves the run (an observer of the program that
// throws, say) ends it, here and in the program's process.
[[noreturn]] void internal_error(bool standard, char const* text)
{
    worker_state& w = s_worker();
    w.note_output();
    w.frame(message::internal_error).u8(standard ? 1 : 0).str(text, std::strlen(text)).end();
    w.send();
    ut_detail::flush_standard_streams();
    _exit(orvex::exit_exception_failure);
}

// A child a case forks and that goes on running the case writes its log
// entries itself, in the program's format, to its standard output (the
// case's): it has no socket of its own to record them on.
void in_forked_child()
{
    if(!s_worker().m_in_case)
        return;
    ut_detail::set_log_entry_listener(nullptr);
    if(runtime_config::log_format() == XML)
        unit_test_log.set_formatter(new output::xml_log_formatter);
    else
        unit_test_log.set_formatter(new output::compiler_log_formatter);
    unit_test_log.set_threshold_level(runtime_config::log_level());
}

test_case const* next_case(void*)
{
    return s_worker().next();
}

} // namespace

bool prepare_worker()
{
    worker_setting setting;
    if(!read_setting(setting))
        return false;
    // A worker ends with the program's process, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if(static_cast<long>(getppid()) != setting.m_parent)
        _exit(0);
    s_worker().m_socket = setting.m_socket;
    s_worker().m_threshold = setting.m_threshold;
    s_worker().m_pid = getpid();
    ut_detail::set_outputs_for_ci(false);
    // A process a case starts (the program again, say) is no worker, and
    // no pool of its own unless its arguments ask for one.
    unsetenv(worker_variable);
    unsetenv("ORVEX_TEST_JOBS");
    return true;
}

void serve()
{
    worker_state& w = s_worker();

    // The recorder hears first; the collector keeps the records a case
    // may read (a child it forks ends with its result).
    framework::reset_observers();
    framework::register_observer(s_notices);
    framework::register_observer(results_collector);
    unit_test_log.set_formatter(new entry_recorder);
    unit_test_log.set_threshold_level(static_cast<log_level>(w.m_threshold));
    ut_detail::set_log_entry_listener(&s_checkpoints);

    pthread_atfork(nullptr, nullptr, &in_forked_child);
    w.note_built_tree();
    w.frame(message::hello).u64(tree_hash()).end();
    w.send();
    try {
        ut_detail::run_cases_here(&next_case, nullptr);
    } catch(std::exception const& ex) {
        internal_error(true, ex.what());
    } catch(...) {
        internal_error(false, "");
    }
    w.finish_case();
    w.note_late_checks();
    w.send();
    ut_detail::flush_standard_streams();
    // No destructors, no exit hooks: the program's process ends the run.
    _exit(0);
}

} // namespace jobs
} // namespace unit_test
} // namespace orvex

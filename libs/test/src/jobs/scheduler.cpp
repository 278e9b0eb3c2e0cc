// The program's own process under --jobs: it walks the tree as a serial run
// does, hands the test cases ahead of the walk to whichever worker process
// is free, keeps what comes back, and replays each case's record when the
// walk reaches it, so that every output comes out in the serial order.
#include "jobs/jobs.hpp"

#include "jobs/protocol.hpp"
#include "jobs/replay.hpp"
#include "jobs/worker.hpp"
#include "jobs/worker_process.hpp"

#include <orvex/cstdlib.hpp>
#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/unit_test_log.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "framework/framework_detail.hpp"
#include "parameters/jobs_parameter.hpp"
#include "streams/own_streams.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {
namespace unit_test {
namespace jobs {

namespace {

typedef std::chrono::steady_clock clock_type;

std::size_t const none = std::numeric_limits<std::size_t>::max();

// The number of workers --jobs asks for; 0 without it.
unsigned requested_jobs()
{
    runtime_config::parameter_text const text = runtime_config::jobs();
    if(text.value.is_empty())
        return 0;
    if(text.value == "auto") {
        cpu_set_t set;
        if(sched_getaffinity(0, sizeof set, &set) == 0)
            return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
        long const online = sysconf(_SC_NPROCESSORS_ONLN);
        return online > 0 ? static_cast<unsigned>(online) : 1;
    }
    char const* const expected = "a number of worker processes from 1 to 4096, or auto";
    unsigned long count = 0;
    for(char c : text.value) {
        if(c < '0' || c > '9' || count > 100000)
            runtime_config::reject(text, expected);
        count = count * 10 + static_cast<unsigned long>(c - '0');
    }
    if(count == 0 || count > 4096)
        runtime_config::reject(text, expected);
    return static_cast<unsigned>(count);
}

// The signal that interrupted the run, written by the handler, and the
// pipe that wakes the scheduler's poll.
volatile sig_atomic_t s_interrupting_signal = 0;
int s_wake_pipe[2] = {-1, -1};

extern "C" void on_interrupt(int sig)
{
    int const saved = errno;
    s_interrupting_signal = sig;
    char const byte = 0;
    ssize_t const written = write(s_wake_pipe[1], &byte, 1);
    (void)written;
    errno = saved;
}

int const interrupting_signals[] = {SIGTERM, SIGINT};

// What a worker's run ended with when that was no standard exception.
struct unknown_internal_error {};

} // namespace

class scheduler : public ut_detail::case_runner {
public:
    explicit scheduler(unsigned jobs) : m_jobs(jobs)
    {
        // The worker records the entries this process's log would write
        // or hand to its listener (error entries, whatever the threshold).
        log_level const threshold = runtime_config::log_level();
        m_threshold = unit_test_log.is_shown(log_all_errors) ? std::min(threshold, log_all_errors) : threshold;
        m_window = std::max<std::size_t>(256, 64 * static_cast<std::size_t>(jobs));

        if(pipe2(s_wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
            throw std::runtime_error("no pipe for the worker pool");
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = &on_interrupt;
        sigemptyset(&action.sa_mask);
        for(std::size_t i = 0; i < 2; ++i)
            ::sigaction(interrupting_signals[i], &action, &m_old_actions[i]);
        ut_detail::set_case_runner(this);
    }

    virtual ~scheduler()
    {
        stop();
        ut_detail::set_case_runner(nullptr);
        for(std::size_t i = 0; i < 2; ++i)
            ::sigaction(interrupting_signals[i], &m_old_actions[i], nullptr);
        close(s_wake_pipe[0]);
        close(s_wake_pipe[1]);
        s_wake_pipe[0] = s_wake_pipe[1] = -1;
    }

    void stop()
    {
        for(worker& w : m_workers) {
            if(w.m_process.m_pid <= 0)
                continue;
            // A closed socket tells the worker to end.
            shutdown(w.m_process.m_socket, SHUT_WR);
        }
        // What they still say (a late check) is heard until they end.
        clock_type::time_point const give_up = clock_type::now() + std::chrono::seconds(2);
        for(worker& w : m_workers) {
            try {
                while(w.m_process.m_pid > 0 && clock_type::now() < give_up) {
                    struct pollfd p = {w.m_process.m_socket, POLLIN, 0};
                    if(poll(&p, 1, 100) > 0)
                        receive(w);
                }
            } catch(std::exception const&) {
                // The run is over: a worker that only now fails to start
                // changes nothing.
            }
            if(w.m_process.m_pid > 0)
                end_worker(w.m_process);
        }
        m_workers.clear();
    }

    int interrupting_signal() const { return m_interrupted; }
    bool late_checks() const { return m_late_checks; }
    std::size_t not_run() const { return m_not_run; }

    // The walk's order of the test cases, their dependencies, and when
    // each may be sent.
    void walk_starts(test_unit_id root) override
    {
        m_slots.clear();
        m_positions.clear();
        m_dependencies.clear();
        order_walk walk(*this);
        traverse_test_tree(root, walk);
        m_cursor = 0;
        m_scan_from = 0;
    }

    void run_case(test_case const& tc) override
    {
        std::size_t const pos = position_of(tc);
        if(pos == none)
            throw std::logic_error("Test case \"" + tc.p_name.get() + "\" is not in the walk of the worker pool");
        // Whatever the walk passed without running is not sent any more.
        for(std::size_t i = m_cursor; i < pos; ++i) {
            if(m_slots[i].m_state == slot::waiting)
                m_slots[i].m_state = slot::passed_by;
        }
        slot& s = m_slots[pos];
        // A walk that comes back to a case it seemed to pass: under --random
        // a suite skipped for a dependency leaves the shuffle of the suites
        // after it different from the walk in advance. The order of the
        // outputs is the walk's all the same.
        if(s.m_state == slot::passed_by)
            s.m_state = slot::waiting;
        m_cursor = pos;
        m_scan_from = std::min(m_scan_from, pos);

        while(s.m_state != slot::done && !m_interrupted)
            pump();

        if(s.m_state != slot::done) {
            ++m_not_run;
            ut_detail::replay_notice(ut_detail::replayed::unit_skipped, &tc);
        } else {
            replay_case(tc, s.m_record, s.m_ending);
        }
        s.m_state = slot::passed_by;
        std::string().swap(s.m_record);
        m_cursor = pos + 1;
    }

private:
    struct slot {
        enum state_t : unsigned char { waiting, sent, done, passed_by };
        test_case const* m_case = nullptr;
        state_t m_state = waiting;
        // Sent only once the replay passed this position: the units it
        // depends on that come before it in the walk have finished.
        std::size_t m_wait_until = none;
        std::string m_record;
        case_ending m_ending;
    };

    struct worker {
        worker_process m_process;
        std::string m_input;
        std::deque<std::size_t> m_queue; // sent; the front one runs first
        std::size_t m_running = none;
        bool m_retiring = false;
        bool m_greeted = false;
        bool m_started_a_case = false;
        bool m_out_of_time = false;
        std::uint64_t m_stdout_seen = 0;
        std::uint64_t m_stderr_seen = 0;
        clock_type::time_point m_started;
        clock_type::time_point m_deadline = clock_type::time_point::max();
    };

    // The walk of walk_starts: the same traverse as the run's, so the same
    // members in the same (seeded) order.
    struct order_walk : test_tree_visitor {
        explicit order_walk(scheduler& owner) : m_owner(owner) {}

        void visit(test_case const& tc) override
        {
            std::size_t const pos = m_owner.m_slots.size();
            m_owner.m_slots.emplace_back();
            slot& s = m_owner.m_slots.back();
            s.m_case = &tc;
            test_unit_id const index = tc.p_id - MIN_TEST_CASE_ID;
            if(m_owner.m_positions.size() <= index)
                m_owner.m_positions.resize(index + 1, none);
            m_owner.m_positions[index] = pos;

            std::vector<test_unit_id> dependencies = tc.dependencies();
            for(test_suite const* suite : m_suites)
                dependencies.insert(dependencies.end(), suite->dependencies().begin(), suite->dependencies().end());
            if(dependencies.empty())
                return;
            for(test_unit_id dependency : dependencies) {
                std::size_t const finished_by = m_owner.finish_position(dependency, m_finished_suites);
                if(finished_by != none && (s.m_wait_until == none || finished_by > s.m_wait_until))
                    s.m_wait_until = finished_by;
            }
            m_owner.m_dependencies[pos] = std::move(dependencies);
        }

        bool test_suite_start(test_suite const& ts) override
        {
            m_suites.push_back(&ts);
            return true;
        }

        void test_suite_finish(test_suite const& ts) override
        {
            m_suites.pop_back();
            m_finished_suites[ts.p_id] = m_owner.m_slots.size();
        }

        scheduler& m_owner;
        std::vector<test_suite const*> m_suites;
        std::unordered_map<test_unit_id, std::size_t> m_finished_suites;
    };

    std::size_t position_of(test_unit const& tu) const
    {
        test_unit_id const index = tu.p_id - MIN_TEST_CASE_ID;
        return tu.p_type == tut_case && index < m_positions.size() ? m_positions[index] : none;
    }

    // The last position the replay must pass before a unit that finished
    // earlier in the walk counts as finished; none for one that has not
    // (it is run after, or contains, the case that asks).
    std::size_t finish_position(test_unit_id id, std::unordered_map<test_unit_id, std::size_t> const& suites) const
    {
        if(id >= MIN_TEST_CASE_ID) {
            test_unit_id const index = id - MIN_TEST_CASE_ID;
            return index < m_positions.size() ? m_positions[index] : none;
        }
        auto const found = suites.find(id);
        if(found == suites.end() || found->second == 0)
            return none;
        return found->second - 1;
    }

    // Whether the case at pos may be sent now. The one the walk waits for
    // always may: the walk checked its dependencies.
    bool may_send(std::size_t pos) const
    {
        slot const& s = m_slots[pos];
        if(s.m_state != slot::waiting)
            return false;
        if(pos == m_cursor)
            return true;
        if(s.m_wait_until != none && s.m_wait_until >= m_cursor)
            return false;
        auto const found = m_dependencies.find(pos);
        if(found == m_dependencies.end())
            return true;
        for(test_unit_id dependency : found->second) {
            if(!results_collector.results(dependency).passed())
                return false;
        }
        return true;
    }

    // How many cases a worker holds at once: many short ones per write,
    // one long one at a time so that the others balance.
    std::size_t queue_depth() const
    {
        if(m_finished == 0)
            return 2;
        double const mean = m_busy_seconds / static_cast<double>(m_finished);
        return mean < 0.0005 ? 64 : mean < 0.005 ? 8 : 1;
    }

    void send_work()
    {
        std::size_t const depth = queue_depth();
        std::size_t const end = std::min(m_slots.size(), m_cursor + m_window);
        while(m_scan_from < end && m_slots[m_scan_from].m_state != slot::waiting)
            ++m_scan_from;
        std::size_t scan = std::max(m_scan_from, m_cursor);
        for(;;) {
            // The free place with the fewest cases queued.
            worker* target = nullptr;
            for(worker& w : m_workers) {
                if(w.m_process.m_pid > 0 && !w.m_retiring && w.m_queue.size() < depth
                   && (!target || w.m_queue.size() < target->m_queue.size()))
                    target = &w;
            }
            if(!target)
                return;
            std::vector<std::uint32_t> batch;
            std::size_t const room = depth - target->m_queue.size();
            if(may_send(m_cursor))
                batch.push_back(static_cast<std::uint32_t>(m_cursor));
            for(; scan < end && batch.size() < room; ++scan) {
                if(scan != m_cursor && may_send(scan))
                    batch.push_back(static_cast<std::uint32_t>(scan));
            }
            if(batch.empty())
                return;
            std::string bytes;
            frame_writer writer(bytes);
            writer.begin(message::run).u32(static_cast<std::uint32_t>(batch.size()));
            for(std::uint32_t pos : batch) {
                writer.u32(static_cast<std::uint32_t>(m_slots[pos].m_case->p_id));
                m_slots[pos].m_state = slot::sent;
                target->m_queue.push_back(pos);
            }
            writer.end();
            write_all(target->m_process.m_socket, bytes);
        }
    }

    static void write_all(int fd, std::string const& bytes)
    {
        std::size_t sent = 0;
        while(sent < bytes.size()) {
            ssize_t const n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if(n < 0 && errno == EINTR)
                continue;
            if(n < 0 && errno == EAGAIN) {
                struct pollfd p = {fd, POLLOUT, 0};
                poll(&p, 1, 100);
                continue;
            }
            // A worker that is gone: its end shows on the next read.
            if(n <= 0)
                return;
            sent += static_cast<std::size_t>(n);
        }
    }

    bool work_left() const
    {
        for(std::size_t pos = m_cursor; pos < std::min(m_slots.size(), m_cursor + m_window); ++pos) {
            if(m_slots[pos].m_state == slot::waiting)
                return true;
        }
        return false;
    }

    void start_workers()
    {
        std::size_t live = 0;
        for(worker const& w : m_workers)
            live += w.m_process.m_pid > 0 && !w.m_retiring ? 1 : 0;
        std::size_t const wanted = std::min<std::size_t>(m_jobs, m_slots.size() - std::min(m_slots.size(), m_cursor));
        if(live >= wanted || !work_left())
            return;
        m_workers.erase(
            std::remove_if(m_workers.begin(), m_workers.end(), [](worker const& w) { return w.m_process.m_pid <= 0; }),
            m_workers.end());
        while(live < wanted) {
            worker w;
            if(!start_worker(w.m_process, static_cast<int>(m_threshold)))
                throw std::runtime_error(std::string("a worker process could not be started: ")
                                         + std::strerror(errno));
            m_workers.push_back(std::move(w));
            ++live;
        }
    }

    // One round: start workers, send work, wait for something to read,
    // a worker's end, a passed time limit or an interrupting signal.
    void pump()
    {
        start_workers();
        send_work();

        std::vector<pollfd> fds;
        fds.push_back(pollfd{s_wake_pipe[0], POLLIN, 0});
        clock_type::time_point deadline = clock_type::time_point::max();
        for(worker const& w : m_workers) {
            fds.push_back(pollfd{w.m_process.m_socket, POLLIN, 0});
            deadline = std::min(deadline, w.m_deadline);
        }
        int timeout = -1;
        if(deadline != clock_type::time_point::max()) {
            auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now());
            timeout = static_cast<int>(std::max<long long>(0, std::min<long long>(left.count() + 1, 60000)));
        }
        int const ready = poll(fds.data(), fds.size(), timeout);
        if(ready < 0 && errno != EINTR)
            throw std::runtime_error(std::string("the worker pool cannot wait: ") + std::strerror(errno));

        if(s_interrupting_signal != 0) {
            interrupt();
            return;
        }
        clock_type::time_point const now = clock_type::now();
        for(std::size_t i = 0; i < m_workers.size(); ++i) {
            worker& w = m_workers[i];
            if(w.m_process.m_pid <= 0)
                continue;
            if(fds[i + 1].revents != 0)
                receive(w);
            if(w.m_process.m_pid > 0 && w.m_deadline <= now && !w.m_out_of_time) {
                w.m_out_of_time = true;
                kill_worker(w.m_process);
            }
        }
    }

    // The run stops: the workers are killed, what finished is replayed,
    // the rest is skipped.
    void interrupt()
    {
        m_interrupted = s_interrupting_signal;
        // What the workers sent before the signal counts: a case that
        // finished is written.
        for(worker& w : m_workers) {
            if(w.m_process.m_pid > 0)
                receive(w);
        }
        for(worker& w : m_workers)
            kill_worker(w.m_process);
        for(worker& w : m_workers) {
            if(w.m_process.m_pid > 0)
                end_worker(w.m_process);
        }
        m_workers.clear();
    }

    void receive(worker& w)
    {
        char buffer[65536];
        bool closed = false;
        for(;;) {
            ssize_t const n = recv(w.m_process.m_socket, buffer, sizeof buffer, 0);
            if(n > 0) {
                w.m_input.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if(n < 0 && errno == EINTR)
                continue;
            closed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
        std::size_t at = 0;
        frame f;
        while(next_frame(w.m_input, at, f))
            handle(w, f);
        w.m_input.erase(0, at);
        if(closed)
            worker_ended(w);
    }

    // Appends what the worker's case wrote since the last look.
    void take_output(worker& w, std::uint64_t out, std::uint64_t err)
    {
        slot* s = w.m_running != none ? &m_slots[w.m_running] : nullptr;
        take_bytes(w.m_process.m_stdout, w.m_stdout_seen, out, message::stdout_bytes, s);
        take_bytes(w.m_process.m_stderr, w.m_stderr_seen, err, message::stderr_bytes, s);
    }

    // Bytes of no case go out at once.
    static void take_bytes(int fd, std::uint64_t& seen, std::uint64_t upto, message kind, slot* s)
    {
        if(upto <= seen)
            return;
        std::string bytes(static_cast<std::size_t>(upto - seen), '\0');
        ssize_t const n = pread(fd, &bytes[0], bytes.size(), static_cast<off_t>(seen));
        seen = upto;
        if(n <= 0)
            return;
        bytes.resize(static_cast<std::size_t>(n));
        if(!s) {
            std::ostream& stream = kind == message::stdout_bytes ? ut_detail::own_stdout() : ut_detail::own_stderr();
            stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            stream.flush();
            return;
        }
        if(s->m_state == slot::sent)
            frame_writer(s->m_record).begin(kind).str(bytes).end();
    }

    static std::uint64_t file_size(int fd)
    {
        struct stat st;
        return fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    }

    void handle(worker& w, frame const& f)
    {
        frame_reader fields(f.fields, f.size);
        switch(f.kind) {
        case message::hello:
            if(m_tree_hash == 0)
                m_tree_hash = tree_hash();
            if(fields.u64() != m_tree_hash)
                throw std::runtime_error("a worker process built another test tree than the program's process "
                                         "(the tree must not depend on anything that changes between two starts)");
            w.m_greeted = true;
            return;
        case message::case_start: {
            test_unit_id const id = fields.u32();
            std::uint64_t const out = fields.u64();
            std::uint64_t const err = fields.u64();
            // What the worker wrote between two cases (a thread of a case
            // that went on) is kept, written as it comes; what it wrote
            // while it started (a static initialiser's output, which this
            // process wrote itself) is not.
            if(w.m_started_a_case) {
                w.m_running = none;
                take_output(w, out, err);
            }
            w.m_started_a_case = true;
            w.m_stdout_seen = out;
            w.m_stderr_seen = err;
            if(w.m_queue.empty() || m_slots[w.m_queue.front()].m_case->p_id != id)
                throw std::runtime_error("a worker process ran a test case it was not sent");
            w.m_running = w.m_queue.front();
            w.m_started = clock_type::now();
            unsigned const limit = m_slots[w.m_running].m_case->p_timeout;
            // The worker's own monitor ends the case at its limit as a
            // serial run does; the kill is for a worker that cannot.
            w.m_deadline = limit == 0
                               ? clock_type::time_point::max()
                               : w.m_started + std::chrono::milliseconds(1000 + 1100 * static_cast<long long>(limit));
            return;
        }
        case message::output: {
            std::uint64_t const out = fields.u64();
            take_output(w, out, fields.u64());
            return;
        }
        case message::retiring:
            w.m_retiring = true;
            return;
        case message::late_checks:
            m_late_checks = true;
            return;
        case message::internal_error: {
            // The run ends as it would have in this process.
            bool const standard = fields.u8() == 1;
            std::string const text = fields.str();
            take_output(w, file_size(w.m_process.m_stdout), file_size(w.m_process.m_stderr));
            if(standard)
                throw std::runtime_error(text);
            throw unknown_internal_error();
        }
        default:
            break;
        }
        if(w.m_running == none)
            return;
        slot& s = m_slots[w.m_running];
        if(s.m_state == slot::sent) {
            frame_writer writer(s.m_record);
            writer.begin(f.kind);
            s.m_record.append(f.fields, f.size);
            writer.end();
        }
        if(f.kind == message::case_finish) {
            if(s.m_state == slot::sent)
                s.m_state = slot::done;
            w.m_queue.pop_front();
            w.m_running = none;
            w.m_deadline = clock_type::time_point::max();
            m_busy_seconds += std::chrono::duration<double>(clock_type::now() - w.m_started).count();
            ++m_finished;
        }
    }

    // The worker's socket closed: the case it ran fails with how the worker
    // ended, the ones it had not started go back to be sent again.
    void worker_ended(worker& w)
    {
        std::size_t const running = w.m_running;
        if(running != none)
            take_output(w, file_size(w.m_process.m_stdout), file_size(w.m_process.m_stderr));
        bool const out_of_time = w.m_out_of_time;
        std::string const how = end_worker(w.m_process);
        if(running != none) {
            slot& s = m_slots[running];
            if(s.m_state == slot::sent) {
                s.m_state = slot::done;
                if(out_of_time) {
                    s.m_ending.m_code = execution_exception::timeout_error;
                    s.m_ending.m_text = "the test case passed its time limit of "
                                        + std::to_string(static_cast<unsigned>(s.m_case->p_timeout))
                                        + "s and its worker process was killed";
                } else {
                    s.m_ending.m_code = execution_exception::system_fatal_error;
                    s.m_ending.m_text = "the worker process " + how + " while the test case ran";
                }
            }
            w.m_queue.pop_front();
        }
        for(std::size_t pos : w.m_queue) {
            if(m_slots[pos].m_state == slot::sent)
                m_slots[pos].m_state = slot::waiting;
            m_scan_from = std::min(m_scan_from, pos);
        }
        w.m_queue.clear();
        w.m_running = none;
        // A worker that never got as far as its greeting cannot start.
        if(!w.m_greeted && running == none) {
            if(++m_failed_starts >= 3)
                throw std::runtime_error("worker processes end before they start: the last one " + how);
        } else {
            m_failed_starts = 0;
        }
    }

    unsigned const m_jobs;
    log_level m_threshold;
    std::size_t m_window;
    std::vector<slot> m_slots;
    std::vector<std::size_t> m_positions; // by test case id
    std::unordered_map<std::size_t, std::vector<test_unit_id>> m_dependencies;
    std::vector<worker> m_workers;
    std::size_t m_cursor = 0;
    std::size_t m_scan_from = 0;
    std::size_t m_finished = 0;
    double m_busy_seconds = 0;
    unsigned m_failed_starts = 0;
    std::uint64_t m_tree_hash = 0;
    int m_interrupted = 0;
    bool m_late_checks = false;
    std::size_t m_not_run = 0;
    struct sigaction m_old_actions[2];
};

bool prepare(int argc, char* argv[])
{
    keep_arguments(argc, argv);
    return prepare_worker();
}

pool::pool()
{
    unsigned const jobs = requested_jobs();
    if(jobs != 0)
        m_scheduler.reset(new scheduler(jobs));
}

pool::~pool() = default;

void pool::stop()
{
    if(m_scheduler)
        m_scheduler->stop();
}

int pool::exit_code(int result_code) const
{
    if(!m_scheduler)
        return result_code;
    // A check that came late from another thread in a worker was counted
    // nowhere, as in the program's own process.
    if(m_scheduler->late_checks() && result_code == orvex::exit_success && !runtime_config::no_result_code())
        result_code = orvex::exit_exception_failure;
    if(m_scheduler->interrupting_signal() == 0)
        return result_code;
    char const* name = sigabbrev_np(m_scheduler->interrupting_signal());
    ut_detail::own_stderr() << "Orvex.Test error: the run was interrupted by signal SIG" << (name ? name : "?") << "; "
                            << m_scheduler->not_run() << " test case"
                            << (m_scheduler->not_run() == 1 ? " was" : "s were") << " not run" << std::endl;
    return orvex::exit_exception_failure;
}

} // namespace jobs
} // namespace unit_test
} // namespace orvex

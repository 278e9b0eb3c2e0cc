// The child process of an exit or death check. With one thread the process
// forks, and the child runs the statement at once. With more, a fork could
// leave the child a lock that another thread held (malloc's, stdio's, the
// test's own), so the program is started again (/proc/self/exe, with the
// arguments it was given) to run the same test case up to the same check,
// which then runs the statement in that fresh process. Either way the child
// ends with _exit or by its statement, never by reaching the end of a run,
// and nothing it does reaches the checking process's outputs.
#include "death/child_process.hpp"

#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_log.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "spawn/spawn_attributes.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

extern char** environ;

namespace orvex {
namespace unit_test {
namespace death {

namespace {

// The environment variable that makes a process the re-run for one check:
// "<case id> <ordinal>"; the re-run writes its status on status_fd and
// takes the statement's standard error from stderr_fd.
char const* const rerun_variable = "ORVEX_INTERNAL_DEATH_CHECK";
int const status_fd = 3;
int const stderr_fd = 4;

// What the child tells the checking process on the status pipe.
char const statement_started = 'S';
char const statement_came_back = 'R';

// What is kept of the child's standard error for the pattern; the rest is
// counted.
std::size_t const kept_stderr = std::size_t(64) << 20;

// Seconds the child of a check has when its test case has no time limit.
unsigned const default_limit = 60;

struct rerun_target {
    bool m_active = false;
    unsigned long m_case_id = 0;
    unsigned long m_ordinal = 0;
};

rerun_target const& target()
{
    static rerun_target const t = [] {
        rerun_target r;
        if(char const* text = std::getenv(rerun_variable))
            r.m_active = std::sscanf(text, "%lu %lu", &r.m_case_id, &r.m_ordinal) == 2;
        return r;
    }();
    return t;
}

// The number of threads of this process: procfs counts them in the links
// of /proc/self/task (two more than the threads), one stat where the
// Threads: line of /proc/self/status costs twenty times as much; that line
// where the links say nothing; 0 when neither can be read.
unsigned thread_count()
{
    struct stat task;
    if(stat("/proc/self/task", &task) == 0 && task.st_nlink > 2)
        return static_cast<unsigned>(task.st_nlink - 2);
    int const fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if(fd < 0)
        return 0;
    char text[4096];
    ssize_t const got = read(fd, text, sizeof(text) - 1);
    close(fd);
    if(got <= 0)
        return 0;
    text[got] = '\0';
    char const* const line = std::strstr(text, "\nThreads:");
    return line ? static_cast<unsigned>(std::strtoul(line + 9, nullptr, 10)) : 0;
}

// The kernel's own calls, past any definition of sigaction or
// sigprocmask a library or sanitizer puts in front: the child's signals
// are exactly the default ones.
struct kernel_sigaction {
    void (*handler)(int);
    unsigned long flags;
    void (*restorer)();
    unsigned long mask;
};

void reset_signals()
{
    kernel_sigaction action{};
    action.handler = SIG_DFL;
    for(int sig = 1; sig < 65; ++sig)
        if(sig != SIGKILL && sig != SIGSTOP)
            syscall(SYS_rt_sigaction, sig, &action, nullptr, sizeof(action.mask));
    unsigned long const none = 0;
    syscall(SYS_rt_sigprocmask, SIG_SETMASK, &none, nullptr, sizeof(none));
    // The program's time limit: the monitor's timer, in a re-run.
    itimerval const off{};
    setitimer(ITIMER_REAL, &off, nullptr);
}

void write_byte(int fd, char c)
{
    while(write(fd, &c, 1) < 0 && errno == EINTR) {
    }
}

int s_child_status_fd = -1;
bool s_is_child = false;

void (*s_write_coverage)() = nullptr;

void write_coverage()
{
    if(s_write_coverage)
        s_write_coverage();
}

// exit() in the statement ends the child with its code here, before the
// handlers the program registered: those of the checking process's run
// (its outputs, the guard against a premature exit) must not run in the
// child.
void exit_at_once(int code, void*)
{
    write_coverage();
    std::fflush(nullptr);
    _exit(code);
}

// What every child does before its statement: signals as a fresh process
// has them, a log that writes nothing, its own bound in case the checking
// process is gone, and, in a re-run, the word that the statement starts.
void become_child(unsigned limit, int status_out, bool announce)
{
    s_is_child = true;
    reset_signals();
    alarm(limit + 5);
    unit_test_log.set_threshold_level(log_nothing);
    on_exit(&exit_at_once, nullptr);
    if(announce)
        write_byte(status_out, statement_started);
}

// The word of a forked child that its statement came back: a page shared
// with every fork, which saves the fork a pipe; null when it cannot be had.
// A check inside a child's statement does not use it (its own child would
// share the page): that child says it on a pipe.
char volatile* fork_word()
{
    static char volatile* const word = [] {
        void* const page = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        return page == MAP_FAILED ? nullptr : static_cast<char volatile*>(page);
    }();
    return word;
}

// The descriptor, at min or above and closed on exec, of a new pipe end.
int moved_fd(int fd, int min)
{
    int const moved = fcntl(fd, F_DUPFD_CLOEXEC, min);
    close(fd);
    return moved;
}

struct pipe_pair {
    int m_read = -1;
    int m_write = -1;
    // Above the descriptors a re-run is given, when it is for one.
    bool open(bool for_rerun)
    {
        int fds[2];
        if(pipe2(fds, O_CLOEXEC) != 0)
            return false;
        m_read = for_rerun ? moved_fd(fds[0], 10) : fds[0];
        m_write = for_rerun ? moved_fd(fds[1], 10) : fds[1];
        return m_read >= 0 && m_write >= 0;
    }
    void close_read()
    {
        if(m_read >= 0)
            close(m_read);
        m_read = -1;
    }
    void close_write()
    {
        if(m_write >= 0)
            close(m_write);
        m_write = -1;
    }
    ~pipe_pair()
    {
        close_read();
        close_write();
    }
};

// Everything written so far reaches its file before the process is
// copied, so that nothing is written twice.
void flush_outputs()
{
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    std::fflush(nullptr);
}

std::string error_text(char const* call, int error)
{
    return std::string(call) + ": " + std::strerror(error);
}

// The case's path as the filter reads it.
bool find_path(test_suite const& suite, test_unit_id id, std::string& path)
{
    for(test_unit_id member : suite.members()) {
        test_unit const& unit = framework::get(member, tut_any);
        std::string escaped;
        for(char c : unit.p_name.get()) {
            if(c == '/' || c == ',' || c == '*' || c == '!' || c == '@' || c == '\\' || c == ':')
                escaped += '\\';
            escaped += c;
        }
        if(member == id) {
            path = escaped;
            return true;
        }
        if(unit.p_type == tut_suite && find_path(static_cast<test_suite const&>(unit), id, path)) {
            path = escaped + "/" + path;
            return true;
        }
    }
    return false;
}

// The program's own arguments, as it was started.
std::vector<std::string> original_arguments()
{
    std::vector<std::string> args;
    std::FILE* const file = std::fopen("/proc/self/cmdline", "rb");
    if(!file)
        return args;
    std::string arg;
    for(int c; (c = std::fgetc(file)) != EOF;) {
        if(c == '\0') {
            args.push_back(arg);
            arg.clear();
        } else
            arg += static_cast<char>(c);
    }
    std::fclose(file);
    return args;
}

// The parameters the re-run sets itself: its outputs are none, and it runs
// the one test case. Given by the program, they are left out.
char const* const rerun_parameters[]
    = {"--run_test",    "--log_level",  "--report_level", "--show_progress", "--log_sink",
       "--report_sink", "--junit_file", "--save_pattern", "--list_content",  "--shard",
       "--result_code", "--build_info", "--help",         "--jobs"};

bool is_rerun_parameter(std::string const& arg)
{
    for(char const* name : rerun_parameters) {
        std::size_t const size = std::strlen(name);
        if(arg.compare(0, size, name) == 0 && (arg.size() == size || arg[size] == '='))
            return true;
    }
    return false;
}

// Variables that would give the re-run outputs, another selection or
// workers (the parameters given on its command line win over the rest).
bool is_rerun_variable(char const* entry)
{
    static char const* const prefixes[]
        = {"ORVEX_TEST_LOG_SINK=", "ORVEX_TEST_REPORT_SINK=",  "ORVEX_TEST_JUNIT_FILE=", "ORVEX_TEST_LIST_CONTENT=",
           "ORVEX_TEST_SHARD=",    "ORVEX_TEST_BUILD_INFO=",   "ORVEX_TEST_JOBS=",       "ORVEX_INTERNAL_DEATH_CHECK=",
           "XML_OUTPUT_FILE=",     "TEST_PREMATURE_EXIT_FILE="};
    for(char const* prefix : prefixes)
        if(std::strncmp(entry, prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}

// Starts the re-run of the running case for the check at place.
pid_t spawn_rerun(check_place const& place, pipe_pair const& status, pipe_pair const& err, std::string& error)
{
    std::string path;
    if(!find_path(framework::master_test_suite(), place.m_case_id, path)) {
        error = "the test case is not in the test tree";
        return -1;
    }
    std::vector<std::string> const given = original_arguments();
    if(given.empty()) {
        error = "/proc/self/cmdline cannot be read";
        return -1;
    }
    std::vector<std::string> args{given[0],
                                  "--run_test=" + path,
                                  "--log_level=nothing",
                                  "--report_level=no",
                                  "--show_progress=no",
                                  "--save_pattern=no",
                                  "--result_code=no"};
    bool programs_own = false;
    for(std::size_t i = 1; i < given.size(); ++i) {
        programs_own = programs_own || given[i] == "--";
        if(programs_own || !is_rerun_parameter(given[i]))
            args.push_back(given[i]);
    }
    std::vector<std::string> variables;
    for(char** entry = environ; entry && *entry; ++entry)
        if(!is_rerun_variable(*entry))
            variables.emplace_back(*entry);
    variables.push_back(std::string(rerun_variable) + "=" + std::to_string(place.m_case_id) + " "
                        + std::to_string(place.m_ordinal));

    std::vector<char*> argv;
    for(std::string& arg : args)
        argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for(std::string& variable : variables)
        envp.push_back(&variable[0]);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, status.m_write, status_fd);
    posix_spawn_file_actions_adddup2(&actions, err.m_write, stderr_fd);
    ut_detail::clean_spawn_attributes const attributes;
    pid_t pid = -1;
    int const failed = posix_spawn(&pid, "/proc/self/exe", &actions, attributes.get(), argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if(failed) {
        error = error_text("posix_spawn", failed);
        return -1;
    }
    return pid;
}

// The test case's time limit has passed: its alarm waits, blocked.
bool case_time_is_up()
{
    sigset_t pending;
    return sigpending(&pending) == 0 && sigismember(&pending, SIGALRM) == 1;
}

long long now_ms()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void keep_stderr(child_outcome& out, char const* data, std::size_t size)
{
    out.m_stderr_size += size;
    std::size_t const room = kept_stderr > out.m_stderr.size() ? kept_stderr - out.m_stderr.size() : 0;
    out.m_stderr.append(data, size < room ? size : room);
}

// Reads what is in a pipe now, without waiting.
void drain(int fd, char* buffer, std::size_t size, child_outcome* out, bool& started, bool& came_back)
{
    if(fd < 0)
        return;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    ssize_t got;
    while((got = read(fd, buffer, size)) > 0 || (got < 0 && errno == EINTR)) {
        if(got <= 0)
            continue;
        if(out)
            keep_stderr(*out, buffer, static_cast<std::size_t>(got));
        for(ssize_t i = 0; !out && i < got; ++i) {
            started = started || buffer[i] == statement_started;
            came_back = came_back || buffer[i] == statement_came_back;
        }
    }
}

// Reads the child's two pipes until it ends or the limit passes; a child
// that hangs is killed with its process group. The child's end is seen on
// a pidfd where the kernel has them, else as the end of its pipes followed
// by waits that grow from 20 us.
// case_limit: the limit is the test case's own. The case started before the
// check, so its time-out is due first and ends the wait; the check's own
// deadline, measured later and to the millisecond, gets a margin so that it
// does not pass first, and ends the wait only where the case's time-out never
// comes.
void wait_for_child(pid_t pid, pipe_pair& status, pipe_pair& err, bool forked, bool case_limit, child_outcome& out)
{
    long long const margin = case_limit ? 2000 : 0;
    long long const deadline = now_ms() + static_cast<long long>(out.m_limit) * 1000 + margin;
#ifdef SYS_pidfd_open
    int const pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    int const pidfd = -1;
#endif
    bool started = forked; // a fork runs the statement at once
    bool came_back = false;
    bool reaped = false;
    int wait_status = 0;
    char buffer[65536];
    while(!reaped) {
        long long const left = deadline - now_ms();
        if(left <= 0 || case_time_is_up())
            break;
        if(pidfd < 0 && status.m_read < 0 && err.m_read < 0)
            break;
        pollfd fds[3] = {{status.m_read, POLLIN, 0}, {err.m_read, POLLIN, 0}, {pidfd, POLLIN, 0}};
        // Short enough to see the test case's time limit pass.
        int const slice = static_cast<int>(left < 100 ? left : 100);
        int const ready = poll(fds, 3, slice);
        if(ready < 0 && errno != EINTR)
            break;
        if(ready <= 0) {
            reaped = waitpid(pid, &wait_status, WNOHANG) == pid;
            continue;
        }
        if(fds[0].revents) {
            ssize_t const got = read(status.m_read, buffer, sizeof(buffer));
            if(got <= 0 && !(got < 0 && errno == EINTR))
                status.close_read();
            for(ssize_t i = 0; i < got; ++i) {
                started = started || buffer[i] == statement_started;
                came_back = came_back || buffer[i] == statement_came_back;
            }
        }
        if(fds[1].revents) {
            ssize_t const got = read(err.m_read, buffer, sizeof(buffer));
            if(got > 0)
                keep_stderr(out, buffer, static_cast<std::size_t>(got));
            else if(!(got < 0 && errno == EINTR))
                err.close_read();
        }
        if(fds[2].revents)
            reaped = waitpid(pid, &wait_status, WNOHANG) == pid;
    }
    if(pidfd >= 0)
        close(pidfd);
    long pause_ns = 20000;
    while(!reaped && now_ms() < deadline && !case_time_is_up()) {
        pid_t const r = waitpid(pid, &wait_status, WNOHANG);
        if(r == pid || (r < 0 && errno != EINTR)) {
            reaped = r == pid;
            break;
        }
        timespec const pause{0, pause_ns};
        nanosleep(&pause, nullptr);
        pause_ns = pause_ns < 10000000 ? pause_ns * 2 : pause_ns;
    }
    if(!reaped) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        while(waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
        }
        out.m_ending = child_outcome::timed_out;
        return;
    }
    // What the child wrote before it ended; a descendant that still holds
    // the pipes is not waited for.
    drain(status.m_read, buffer, sizeof(buffer), nullptr, started, came_back);
    drain(err.m_read, buffer, sizeof(buffer), &out, started, came_back);
    if(!started)
        out.m_ending = child_outcome::not_reached;
    else if(came_back)
        out.m_ending = child_outcome::returned;
    else
        out.m_ending = child_outcome::ended;
    out.m_status = wait_status;
}

} // namespace

role start_child(check_place const& place, void (*write_coverage)(), child_outcome& out)
{
    s_write_coverage = write_coverage;
    rerun_target const& rerun = target();
    if(rerun.m_active) {
        if(rerun.m_case_id != place.m_case_id || rerun.m_ordinal != place.m_ordinal)
            return role::skip;
        dup2(stderr_fd, 2);
        close(stderr_fd);
        s_child_status_fd = status_fd;
        become_child(place.m_limit, status_fd, true);
        return role::child;
    }

    out.m_limit = place.m_limit ? place.m_limit : default_limit;
    unsigned const threads = thread_count();
    bool const forked = threads == 1 || (threads == 0 && access("/proc/self/exe", X_OK) != 0);
    char volatile* const word = forked && !s_is_child ? fork_word() : nullptr;
    pipe_pair status;
    pipe_pair err;
    if((!word && !status.open(!forked)) || !err.open(!forked)) {
        out.m_error = error_text("pipe", errno);
        return role::checker;
    }
    flush_outputs();
    pid_t pid = -1;
    if(forked) {
        if(word)
            *word = 0;
        pid = fork();
        if(pid == 0) {
            setpgid(0, 0);
            int const null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(err.m_write, 2);
            if(null > 2)
                close(null);
            status.close_read();
            err.close_read();
            err.close_write();
            s_child_status_fd = status.m_write;
            status.m_write = -1;
            become_child(out.m_limit, s_child_status_fd, false);
            return role::child;
        }
        if(pid < 0) {
            out.m_error = error_text("fork", errno);
            return role::checker;
        }
        setpgid(pid, pid);
    } else {
        pid = spawn_rerun(place, status, err, out.m_error);
        if(pid < 0)
            return role::checker;
    }
    status.close_write();
    err.close_write();
    // The test case's own time limit, should it pass during the wait, ends
    // the wait (the child is killed) and then the case, once the signal is
    // let through.
    sigset_t alarm_only;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm_only, &out.m_mask);
    out.m_mask_saved = true;
    wait_for_child(pid, status, err, forked, place.m_limit != 0, out);
    if(word && *word == statement_came_back && out.m_ending == child_outcome::ended)
        out.m_ending = child_outcome::returned;
    return role::checker;
}

void check_settled(child_outcome& out)
{
    if(out.m_mask_saved)
        pthread_sigmask(SIG_SETMASK, &out.m_mask, nullptr);
    out.m_mask_saved = false;
}

void child_statement_returned()
{
    if(s_child_status_fd >= 0)
        write_byte(s_child_status_fd, statement_came_back);
    else if(char volatile* const word = fork_word())
        *word = statement_came_back;
    write_coverage();
    _exit(0);
}

} // namespace death
} // namespace unit_test
} // namespace orvex

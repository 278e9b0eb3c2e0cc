// Worker processes: started with posix_spawn, which is safe in a process
// with threads and under the sanitizers, ended and reaped.
#include "jobs/worker_process.hpp"

#include "jobs/protocol.hpp"
#include "spawn/spawn_attributes.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace orvex {
namespace unit_test {
namespace jobs {

namespace {

std::vector<std::string>& kept_arguments()
{
    static std::vector<std::string> the_inst;
    return the_inst;
}

// The fd the worker finds its socket on.
int const worker_socket_fd = 3;

// A descriptor moved above the standard ones and the worker's socket, so
// that the worker's dup2 calls cannot overwrite one with another.
int high_fd(int fd)
{
    if(fd < 0 || fd > worker_socket_fd)
        return fd;
    int const moved = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    close(fd);
    return moved;
}

void close_fd(int& fd)
{
    if(fd >= 0)
        close(fd);
    fd = -1;
}

} // namespace

// The program's file. The path /proc/self/exe names, rather than the link
// itself: under valgrind the link is valgrind's own tool, while reading it
// gives the program.
std::string& program_path()
{
    static std::string the_inst;
    return the_inst;
}

void keep_arguments(int argc, char* argv[])
{
    kept_arguments().assign(argv, argv + argc);
    char path[4096];
    ssize_t const size = readlink("/proc/self/exe", path, sizeof path - 1);
    program_path() = size > 0 ? std::string(path, static_cast<std::size_t>(size)) : "/proc/self/exe";
}

bool start_worker(worker_process& worker, int threshold)
{
    int sockets[2];
    if(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return false;
    int const ours = high_fd(sockets[0]);
    int const theirs = high_fd(sockets[1]);
    int const out = high_fd(memfd_create("orvex-worker-stdout", MFD_CLOEXEC));
    int const err = high_fd(memfd_create("orvex-worker-stderr", MFD_CLOEXEC));

    std::vector<std::string> const& arguments = kept_arguments();
    std::vector<char*> argv;
    for(std::string const& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    std::string const setting = std::string(worker_variable) + "=" + std::to_string(worker_socket_fd) + ":"
                                + std::to_string(static_cast<long>(getpid())) + ":" + std::to_string(threshold);
    std::size_t const name_size = std::strlen(worker_variable);
    std::vector<char*> envp;
    for(char** variable = environ; variable && *variable; ++variable) {
        if(std::strncmp(*variable, worker_variable, name_size) != 0 || (*variable)[name_size] != '=')
            envp.push_back(*variable);
    }
    envp.push_back(const_cast<char*>(setting.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    posix_spawn_file_actions_adddup2(&actions, theirs, worker_socket_fd);
    // Nothing else the program had open (log files, sockets of other
    // workers) reaches the worker.
    posix_spawn_file_actions_addclosefrom_np(&actions, worker_socket_fd + 1);

    // The worker starts with the default signal actions, none blocked, in a
    // group of its own: the program's process stops the workers itself.
    ut_detail::clean_spawn_attributes const attributes;

    pid_t pid = -1;
    int const failed
        = ours < 0 || theirs < 0 || out < 0 || err < 0
              ? errno
              : posix_spawn(&pid, program_path().c_str(), &actions, attributes.get(), argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if(theirs >= 0)
        close(theirs);
    if(failed != 0) {
        for(int fd : {ours, out, err}) {
            if(fd >= 0)
                close(fd);
        }
        errno = failed;
        return false;
    }
    fcntl(ours, F_SETFL, fcntl(ours, F_GETFL) | O_NONBLOCK);
    worker.m_pid = pid;
    worker.m_socket = ours;
    worker.m_stdout = out;
    worker.m_stderr = err;
    return true;
}

std::string end_worker(worker_process& worker)
{
    int status = 0;
    pid_t ended = 0;
    // A second for a worker whose socket closed to end by itself.
    for(int tries = 0; tries < 100; ++tries) {
        ended = waitpid(worker.m_pid, &status, WNOHANG);
        if(ended != 0)
            break;
        struct timespec const pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    if(ended == 0) {
        kill(worker.m_pid, SIGKILL);
        while((ended = waitpid(worker.m_pid, &status, 0)) < 0 && errno == EINTR) {
        }
    }
    close_fd(worker.m_socket);
    close_fd(worker.m_stdout);
    close_fd(worker.m_stderr);
    worker.m_pid = -1;

    if(ended < 0)
        return "ended unseen";
    if(WIFSIGNALED(status)) {
        char const* name = sigabbrev_np(WTERMSIG(status));
        return name ? std::string("was killed by signal SIG") + name
                    : "was killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "exited with status " + std::to_string(WEXITSTATUS(status));
}

void kill_worker(worker_process const& worker)
{
    if(worker.m_pid > 0)
        kill(worker.m_pid, SIGKILL);
}

} // namespace jobs
} // namespace unit_test
} // namespace orvex

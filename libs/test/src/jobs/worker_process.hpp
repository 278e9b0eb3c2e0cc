// Starting a worker process and learning how it ended (worker_process.cpp).
#ifndef ORVEX_TEST_SRC_JOBS_WORKER_PROCESS_HPP
#define ORVEX_TEST_SRC_JOBS_WORKER_PROCESS_HPP

#include <string>
#include <vector>

#include <sys/types.h>

namespace orvex {
namespace unit_test {
namespace jobs {

// The program's own end of a worker: its process, its socket (non-blocking)
// and the files its standard output and error go to.
struct worker_process {
    pid_t m_pid = -1;
    int m_socket = -1;
    int m_stdout = -1;
    int m_stderr = -1;
};

// Keeps the arguments the program was started with, before init takes
// its own out of them.
void keep_arguments(int argc, char* argv[]);

// Starts the program again as a worker (posix_spawn of the program's file: a
// new process image, whatever threads or files this one has), with the
// same arguments and environment. `threshold` is the log level the worker
// records entries from. False, with errno, when it cannot be started.
bool start_worker(worker_process& worker, int threshold);

// Waits for a worker whose socket closed, killing it when it does not end
// within a second (it closed the socket and went on), and closes the
// program's ends. The text says how it ended: "exited with status 7",
// "was killed by signal SIGKILL".
std::string end_worker(worker_process& worker);

// Kills a worker at once (a time limit passed, the run was interrupted).
void kill_worker(worker_process const& worker);

} // namespace jobs
} // namespace unit_test
} // namespace orvex

#endif

// --jobs: the test cases of a run in worker processes of the same program,
// the outputs written by the program's own process as a serial run would.
// The driver calls these three; see docs/guide/jobs.md.
#ifndef ORVEX_TEST_SRC_JOBS_HPP
#define ORVEX_TEST_SRC_JOBS_HPP

#include <memory>

namespace orvex {
namespace unit_test {
namespace jobs {

// Before framework::init: keeps the arguments the worker processes start
// with; in a worker process, keeps init from opening the outputs. True in
// a worker process.
bool prepare(int argc, char* argv[]);

// A worker process, after init: runs the test cases it is sent until the
// program's own process closes its socket, then ends the process.
[[noreturn]] void serve();

class scheduler;

// With --jobs (or ORVEX_TEST_JOBS), from its construction until stop(),
// the test cases framework::run reaches run in worker processes; without
// it, nothing changes.
class pool {
public:
    pool();
    ~pool();
    pool(pool const&) = delete;
    pool& operator=(pool const&) = delete;

    // Ends the worker processes, after the run.
    void stop();
    // The exit code of the run given the one its results make: not a
    // success when a signal interrupted it (said on stderr).
    int exit_code(int result_code) const;

private:
    std::unique_ptr<scheduler> m_scheduler;
};

} // namespace jobs
} // namespace unit_test
} // namespace orvex

#endif

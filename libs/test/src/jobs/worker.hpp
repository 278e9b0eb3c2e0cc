// The worker's side of --jobs (worker.cpp).
#ifndef ORVEX_TEST_SRC_JOBS_WORKER_HPP
#define ORVEX_TEST_SRC_JOBS_WORKER_HPP

namespace orvex {
namespace unit_test {
namespace jobs {

// In a worker process (ORVEX_TEST_WORKER is set): ties the worker's life
// to the program's process and keeps init from opening the outputs. False
// in any other process.
bool prepare_worker();

} // namespace jobs
} // namespace unit_test
} // namespace orvex

#endif

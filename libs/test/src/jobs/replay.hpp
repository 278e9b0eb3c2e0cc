// A test case that ran in a worker process, told to this process's
// observers and log as if it had run here (replay.cpp).
#ifndef ORVEX_TEST_SRC_JOBS_REPLAY_HPP
#define ORVEX_TEST_SRC_JOBS_REPLAY_HPP

#include <orvex/test/execution_monitor.hpp>

#include <string>

namespace orvex {
namespace unit_test {

class test_case;

namespace jobs {

// How a case that did not finish ended: the error its record ends with.
struct case_ending {
    execution_exception::error_code m_code = execution_exception::system_fatal_error;
    std::string m_text;
};

// Replays the frames of one case's record, in order: its notices, its log
// entries and what it wrote to standard output and error. A record without
// the finish ends with `ending` as a fatal error of the case.
void replay_case(test_case const& tc, std::string const& record, case_ending const& ending);

} // namespace jobs
} // namespace unit_test
} // namespace orvex

#endif

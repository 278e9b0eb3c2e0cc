// The file a test runner (Bazel) names in TEST_PREMATURE_EXIT_FILE: it
// exists from the start of the run to its end, so a runner that still finds
// it knows the program left early.
#ifndef ORVEX_TEST_SRC_CI_PREMATURE_EXIT_FILE_HPP
#define ORVEX_TEST_SRC_CI_PREMATURE_EXIT_FILE_HPP

#include <orvex/test/empty_test_observer.hpp>

#include <string>

namespace orvex {
namespace unit_test {
namespace ci {

class premature_exit_file : public empty_test_observer {
public:
    explicit premature_exit_file(std::string const& path) : m_path(path) {}

    void test_start(counter_t) override;
    void test_finish() override;

private:
    std::string m_path;
};

} // namespace ci
} // namespace unit_test
} // namespace orvex

#endif

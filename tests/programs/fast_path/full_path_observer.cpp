// Linked into the full-path twin of a test program: an observer that does
// nothing, registered while the test tree is built (after the library's own
// observers), so that no check takes the inline path. The twin's output
// must be the program's, byte for byte.
#include <orvex/test/framework.hpp>
#include <orvex/test/test_observer.hpp>
#include <orvex/test/test_registration.hpp>

namespace {

using namespace orvex::unit_test;

struct silent_observer : test_observer {
    void test_start(counter_t) override {}
    void test_finish() override {}
    void test_aborted() override {}
    void test_unit_start(test_unit const&) override {}
    void test_unit_finish(test_unit const&, unsigned long) override {}
    void test_unit_skipped(test_unit const&) override {}
    void test_unit_aborted(test_unit const&) override {}
    void assertion_result(bool) override {}
    void exception_caught(orvex::execution_exception const&) override {}
};

silent_observer s_observer;

void register_silent_observer(test_suite&)
{
    framework::register_observer(s_observer);
}

bool const s_registered = (register_tree_builder(&register_silent_observer), true);

} // namespace

// Linked into the full-path twin of a test program: an observer that does
// nothing, registered before the library's own, so that no check takes the
// inline path. The twin's output must be the program's, byte for byte.
#include <orvex/test/framework.hpp>
#include <orvex/test/test_observer.hpp>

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

struct registration {
    registration() { framework::register_observer(s_observer); }
} s_registration;

} // namespace

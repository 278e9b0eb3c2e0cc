// Linked into the full-path twin of a test program: an observer that does
// nothing, registered while the test tree is built (after the library's own
// observers), so that no check takes the inline path. The twin's output
// must be the program's, byte for byte.
#include <orvex/test/empty_test_observer.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/test_registration.hpp>

namespace {

using namespace orvex::unit_test;

// Hears every notice and does nothing with any.
struct silent_observer : empty_test_observer {};

silent_observer s_observer;

void register_silent_observer(test_suite&)
{
    framework::register_observer(s_observer);
}

bool const s_registered = (register_tree_builder(&register_silent_observer), true);

} // namespace

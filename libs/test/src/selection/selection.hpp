// Choosing what runs: the two places where the framework's initialisation
// hands over to the selection, and what the driver asks afterwards.
#ifndef ORVEX_TEST_SRC_SELECTION_SELECTION_HPP
#define ORVEX_TEST_SRC_SELECTION_SELECTION_HPP

#include <orvex/test/detail/global_typedef.hpp>

#include <vector>

namespace orvex {
namespace unit_test {

class test_suite;

namespace ut_detail {

// Before the tree is made, with the arguments the library left: prints the
// help when asked and returns true.
bool answer_arguments(int argc, char* argv[]);

// Called by the library's own init_unit_test_suite: the program has not
// defined one that reads the arguments itself.
void note_library_tree_maker();

// Once the tree is made: refuses an argument that is no parameter when
// nobody else reads the arguments (no test_main, the library's
// init_unit_test_suite); applies the filter and the shard to the walks of
// the tree, or lists the selected tree when asked. Throws usage_error for
// an unknown argument, a malformed filter or shard and for a filter that
// selects no test case.
void select_units(test_suite const& master, int argc, char* argv[]);

// Whether the program has answered without a run (help or listing).
bool answered_without_run();

// With --skipped_exit_code: the test cases the filter named (every running
// case without a filter), not those it pulled in as dependencies; empty
// without the parameter.
std::vector<test_unit_id> const& named_cases();

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif

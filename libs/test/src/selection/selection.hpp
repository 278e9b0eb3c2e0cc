// Choosing what runs: the two places where the framework's initialisation
// hands over to the selection, and what the driver asks afterwards.
#ifndef ORVEX_TEST_SRC_SELECTION_SELECTION_HPP
#define ORVEX_TEST_SRC_SELECTION_SELECTION_HPP

namespace orvex {
namespace unit_test {

class test_suite;

namespace ut_detail {

// Before the tree is made, with the arguments the library left: prints the
// help when asked and returns true; in a program without test_main, refuses
// an argument that is no parameter (usage_error).
bool answer_arguments(int argc, char* argv[]);

// Once the tree is made: applies the filter and the shard to the walks of
// the tree, or lists the selected tree when asked. Throws usage_error for a
// malformed filter or shard and for a filter that selects no test case.
void select_units(test_suite const& master);

// Whether the program has answered without a run (help or listing).
bool answered_without_run();

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif

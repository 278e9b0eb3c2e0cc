// The selection's steps in order: help and arguments, filter, shard,
// listing, and the restriction of the walks to what was selected.
#include "selection/selection.hpp"

#include "parameters/unknown_arguments.hpp"
#include "parameters/usage_error.hpp"
#include "selection/filter.hpp"
#include "selection/help.hpp"
#include "selection/listing.hpp"
#include "selection/section_selection.hpp"
#include "selection/sharding.hpp"
#include "selection/suggestions.hpp"
#include "selection/tree_index.hpp"
#include "selection/unit_selection.hpp"
#include "streams/own_streams.hpp"
#include "text/byte_escape.hpp"
#include "tree/walk_filter.hpp"

#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

// Weak: defined by a program of the single-function form only.
int test_main(int argc, char* argv[]) __attribute__((weak));

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

// Set once help or a listing has been written; it is never reset.
bool s_answered = false;
// Has to be set while the tree is made, before select_units reads it to decide whether the
// arguments are checked.
bool s_library_tree_maker = false;
// Kept at namespace scope because restrict_walks receives its address, which must stay valid after
// select_units returns.
unit_set s_running_units;
std::vector<test_unit_id> s_named_cases;

bool asks_for_help(int argc, char* argv[])
{
    if(runtime_config::show_help())
        return true;
    // The weak symbol has a null address unless the program defines test_main, in which case -h is
    // left to that function.
    if(test_main)
        return false;
    // Skips the program name and stops at "--", so a -h among the program's own arguments does not
    // count. A null entry is passed over and does not end the search.
    for(int i = 1; i < argc && !(argv[i] && std::strcmp(argv[i], "--") == 0); ++i) {
        if(argv[i] && std::strcmp(argv[i], "-h") == 0)
            return true;
    }
    return false;
}

// Whether the unit or anything below it is disabled.
bool holds_disabled(test_unit const& tu)
{
    if(tu.p_disabled)
        return true;
    if(tu.p_type != tut_suite)
        return false;
    // The cast is valid because anything but a suite has returned above.
    for(test_unit_id id : static_cast<test_suite const&>(tu).members()) {
        if(holds_disabled(framework::get(id, tut_any)))
            return true;
    }
    return false;
}

} // namespace

bool answer_arguments(int argc, char* argv[])
{
    if(asks_for_help(argc, argv)) {
        print_help(std::cout);
        std::cout.flush();
        s_answered = true;
        return true;
    }
    return false;
}

void note_library_tree_maker()
{
    s_library_tree_maker = true;
}

void select_units(test_suite const& master, int argc, char* argv[])
{
    if(!test_main && s_library_tree_maker)
        check_arguments(argc, argv);

    const_string const run_test = runtime_config::test_to_run();
    std::string text(run_test.begin(), run_test.size());
    // bazel test --test_filter=...
    char const* const test_bridge = std::getenv("TESTBRIDGE_TEST_ONLY");
    // The parameter wins over the environment, and an empty variable counts as unset.
    bool const from_bridge = text.empty() && test_bridge && *test_bridge;
    if(from_bridge)
        text = test_bridge;

    filter const f = parse_filter(text);
    const_string const shard_text = runtime_config::shard();
    // Shard 0 of 1 is the whole tree; it stays so when find_shard returns false.
    shard this_shard{0, 1};
    bool const sharded = find_shard(std::string(shard_text.begin(), shard_text.size()), this_shard);

    // Comes before the early return below, since Bazel takes the touched file as the sign that the
    // program supports sharding, whatever is selected.
    touch_shard_status_file();
    // The usual run: every unit runs, nothing to index.
    bool const names_cases = runtime_config::skipped_exit_code() >= 0;
    // Each condition that needs the index blocks this shortcut: a listing, a disabled unit to
    // leave out, or the named cases to collect. Returning here leaves the walks unrestricted.
    if(f.m_terms.empty() && !sharded && runtime_config::list_content() == runtime_config::NO_LISTING
       && !holds_disabled(master) && !names_cases)
        return;

    tree_index const tree(master);
    unit_selection selection(tree, f);
    // Checked before the shard is applied: with one selected case and three shards, two shards
    // stay empty, and that is no error.
    if(!f.m_terms.empty() && selection.selected_cases() == 0) {
        std::string message = "the filter \"" + without_controls(text) + "\""
                              + (from_bridge ? " (TESTBRIDGE_TEST_ONLY)" : "") + " selects no test case";
        if(std::size_t const disabled = selection.left_disabled_cases())
            message += "; it reaches " + std::to_string(disabled)
                       + (disabled == 1 ? " disabled test case, which runs only when a term names it"
                                        : " disabled test cases, which run only when a term names them")
                       + " without '*'";
        else
            message += suggest_units(tree, f);
        throw usage_error(message);
    }
    for(std::string const& term : selection.idle_exclusions())
        own_stderr() << "Orvex.Test warning: the term \"" << without_controls(term)
                     << "\" of the filter excludes nothing" << std::endl;
    if(sharded)
        selection.keep_shard(this_shard);
    // Read after keep_shard, so it is asked of the selection already cut down to this shard.
    if(names_cases)
        s_named_cases = selection.named_cases();

    switch(runtime_config::list_content()) {
    case runtime_config::LIST_HRF:
        list_hrf(std::cout, tree, selection);
        break;
    case runtime_config::LIST_XML:
        list_xml(std::cout, tree, selection);
        break;
    case runtime_config::NO_LISTING:
        // Needed even when every unit is selected, because a term may still choose among the
        // sections of a case.
        select_sections(tree, selection);
        if(!selection.selects_everything()) {
            selection.discount_expected_failures();
            s_running_units = selection.running_units();
            restrict_walks(&s_running_units);
        }
        // Leaves without setting s_answered, so the run goes ahead; the two listings break out of
        // the switch to the lines that flush and set it.
        return;
    }
    std::cout.flush();
    s_answered = true;
}

bool answered_without_run()
{
    return s_answered;
}

std::vector<test_unit_id> const& named_cases()
{
    return s_named_cases;
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

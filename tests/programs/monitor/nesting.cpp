// Runs inside a test case, named by the first argument of test_main:
//   rerun_master   the case runs the master suite, which holds it
//   rerun_self     the case runs itself
//   rerun_holder   a case run on its own runs a suite that holds it
//   outer_holds    a case with a limit of 2 s runs a tree whose case has a
//                  limit of 10 s and never ends: the nearer limit holds
//   outer_cuts_unlimited  the same with an inner case without a limit of its
//                  own: the outer limit ends it, and its report is whole
//   outer_restored a case with a limit of 3 s runs a tree whose case times
//                  out after 1 s, then never ends itself: its own limit
//                  still holds
//   messages       a case with a limit of 1 s writes log entries without
//                  end; with an XML log the time-out cuts none of them
// A last case checks that no alarm is left and says when the limited case
// ended, in seconds after it started, rounded.
#include <orvex/test/unit_test.hpp>

#include <ctime>
#include <string>

#include <unistd.h>

using namespace orvex::unit_test;

namespace {

volatile unsigned long spin_counter = 0;
timespec s_started;

double seconds_since_start()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec - s_started.tv_sec) + static_cast<double>(now.tv_nsec - s_started.tv_nsec) / 1e9;
}

void spins()
{
    for(;;)
        ++spin_counter;
}

void passes() { ORVEX_CHECK(true); }

void runs_master() { framework::run(framework::master_test_suite().p_id); }
void runs_itself() { framework::run(framework::current_test_case().p_id); }

test_suite* inner_tree(unsigned inner_limit)
{
    test_suite* ts = new test_suite("inner");
    ts->add(make_test_case(callback0<ut_detail::unused>(&spins), "inner_spins"), 0, inner_limit);
    ts->add(make_test_case(callback0<ut_detail::unused>(&passes), "inner_after"));
    return ts;
}

test_suite* s_inner = nullptr;
test_suite* s_holder = nullptr;

void runs_its_suite() { framework::run(s_holder); }

void runs_the_inner_tree()
{
    clock_gettime(CLOCK_MONOTONIC, &s_started);
    framework::run(s_inner);
    ORVEX_MESSAGE("back in the outer case");
    spins();
}

void writes_messages()
{
    clock_gettime(CLOCK_MONOTONIC, &s_started);
    // Short entries: most of the time goes to their markup.
    for(;;)
        ORVEX_MESSAGE("&<" << spin_counter++);
}

void ended_in_time()
{
    ORVEX_CHECK_EQUAL(alarm(0), 0u);
    ORVEX_MESSAGE("the limited case ended after " << static_cast<int>(seconds_since_start() + 0.5) << " s");
}

test_case* make_case(void (*body)(), const_string name)
{
    return make_test_case(callback0<ut_detail::unused>(body), name);
}

} // namespace

int test_main(int argc, char* argv[])
{
    std::string const what = argc > 1 ? argv[1] : "";

    test_suite* tree = new test_suite("outer");
    if(what == "rerun_master") {
        runs_master();
        return 0;
    } else if(what == "rerun_self") {
        runs_itself();
        return 0;
    } else if(what == "rerun_holder") {
        s_holder = new test_suite("holder");
        test_case* tc = make_case(&runs_its_suite, "runs_its_suite");
        s_holder->add(tc);
        framework::run(tc);
        return 0;
    } else if(what == "outer_holds") {
        s_inner = inner_tree(10);
        tree->add(make_case(&runs_the_inner_tree, "outer_case"), 0, 2);
    } else if(what == "outer_cuts_unlimited") {
        s_inner = inner_tree(0);
        tree->add(make_case(&runs_the_inner_tree, "outer_case"), 0, 2);
    } else if(what == "outer_restored") {
        s_inner = inner_tree(1);
        tree->add(make_case(&runs_the_inner_tree, "outer_case"), 0, 3);
    } else if(what == "messages") {
        tree->add(make_case(&writes_messages, "writes_messages"), 0, 1);
    } else {
        return 3;
    }
    tree->add(make_case(&ended_in_time, "ended_in_time"));
    framework::run(tree);
    return 0;
}

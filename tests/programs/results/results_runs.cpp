// Test runs whose results, reports and exit codes are pinned by the expected
// files. The first argument names the run. Runs that need several test cases
// build a tree here, run it inside the current run, and report that tree with
// the configured level and format before the library reports its own master
// suite; such a run prints the result code of its tree on standard output.
#include <orvex/test/unit_test.hpp>

#include <csignal>
#include <iostream>
#include <stdexcept>
#include <string>

using namespace orvex::unit_test;

namespace {

void pass_two()
{
    ORVEX_CHECK(true);
    ORVEX_CHECK(1 + 1 == 2);
}

void pass_one_fail_one()
{
    ORVEX_CHECK(true);
    ORVEX_CHECK(1 + 1 == 3);
}

void fail_one()
{
    ORVEX_CHECK(2 < 1);
}

void fail_two()
{
    ORVEX_CHECK(2 < 1);
    ORVEX_CHECK(3 < 1);
}

void fail_three()
{
    ORVEX_CHECK(2 < 1);
    ORVEX_CHECK(3 < 1);
    ORVEX_CHECK(4 < 1);
}

void empty_body()
{
}

void pass_then_throw()
{
    ORVEX_CHECK(true);
    throw std::runtime_error("thrown on purpose");
}

void fatal_check()
{
    ORVEX_REQUIRE(2 < 1);
    ORVEX_CHECK(true); // not reached
}

void memory_fault()
{
    std::raise(SIGSEGV);
}

// Reports the tree at the configured level and format, then its result code.
int report(test_suite const* root)
{
    results_reporter::make_report(INV_REPORT_LEVEL, root->p_id);
    std::cout << "result code of \"" << root->p_name.get() << "\": " << results_collector.results(root->p_id).result_code()
              << std::endl;
    return 0;
}

// The suite "all" of the plain report example: t1 passes its checks, t2
// fails one, and the suite s waits for t2 and so is skipped with its three
// test cases.
int run_example()
{
    test_suite* all = ORVEX_TEST_SUITE("all");
    test_case* t1 = make_test_case(callback0<ut_detail::unused>(&pass_two), "t1");
    test_case* t2 = make_test_case(callback0<ut_detail::unused>(&pass_one_fail_one), "t2");
    test_suite* s = ORVEX_TEST_SUITE("s");
    for(char const* name : {"s1", "s2", "s3"})
        s->add(make_test_case(callback0<ut_detail::unused>(&empty_body), name));
    s->depends_on(t2);

    all->add(t1);
    all->add(t2);
    all->add(s);

    framework::run(all);
    return report(all);
}

// The suite "all" of the XML report example: t1 passes, and the suite s with
// two test cases waits for a test case that never runs.
int run_xml_example()
{
    test_case* never = make_test_case(callback0<ut_detail::unused>(&empty_body), "never");

    test_suite* all = ORVEX_TEST_SUITE("all");
    test_suite* s = ORVEX_TEST_SUITE("s");
    s->add(make_test_case(callback0<ut_detail::unused>(&empty_body), "s1"));
    s->add(make_test_case(callback0<ut_detail::unused>(&empty_body), "s2"));
    s->depends_on(never);

    all->add(make_test_case(callback0<ut_detail::unused>(&pass_two), "t1"));
    all->add(s);

    framework::run(all);
    return report(all);
}

// Three test cases that each expect two failures and fail one, two and
// three checks.
int run_expected()
{
    test_suite* suite = ORVEX_TEST_SUITE("expected");
    suite->add(make_test_case(callback0<ut_detail::unused>(&fail_one), "fewer"), 2);
    suite->add(make_test_case(callback0<ut_detail::unused>(&fail_two), "exact"), 2);
    suite->add(make_test_case(callback0<ut_detail::unused>(&fail_three), "more"), 2);

    framework::run(suite);
    return report(suite);
}

// A thrown exception, a failed fatal check, a passing case and a case that
// waits for the failed fatal check.
int run_aborted()
{
    test_suite* suite = ORVEX_TEST_SUITE("aborted");
    test_case* fatal = make_test_case(callback0<ut_detail::unused>(&fatal_check), "fatal");
    test_case* waits = make_test_case(callback0<ut_detail::unused>(&empty_body), "waits");
    waits->depends_on(fatal);

    suite->add(make_test_case(callback0<ut_detail::unused>(&pass_then_throw), "throws"));
    suite->add(fatal);
    suite->add(make_test_case(callback0<ut_detail::unused>(&empty_body), "fine"));
    suite->add(waits);

    framework::run(suite);
    return report(suite);
}

// A suite whose only failure is a thrown exception: no failed assertion.
int run_thrown()
{
    test_suite* suite = ORVEX_TEST_SUITE("thrown");
    suite->add(make_test_case(callback0<ut_detail::unused>(&pass_then_throw), "throws"));

    framework::run(suite);
    return report(suite);
}

// A memory fault abandons the rest of the tree: "after" never runs, and the
// suite "later" never starts.
int run_critical()
{
    test_suite* suite = ORVEX_TEST_SUITE("critical");
    test_suite* later = ORVEX_TEST_SUITE("later");
    later->add(make_test_case(callback0<ut_detail::unused>(&pass_two), "inside_later"));

    suite->add(make_test_case(callback0<ut_detail::unused>(&pass_two), "before"));
    suite->add(make_test_case(callback0<ut_detail::unused>(&memory_fault), "fault"));
    suite->add(make_test_case(callback0<ut_detail::unused>(&pass_two), "after"));
    suite->add(later);

    framework::run(suite);
    return report(suite);
}

} // namespace

int test_main(int argc, char* argv[])
{
    std::string const run = argc > 1 ? argv[1] : "";

    if(run == "pass")
        return 0;
    if(run == "fail") {
        ORVEX_CHECK(2 < 1);
        ORVEX_CHECK(3 < 1);
        return 0;
    }
    if(run == "return_one")
        return 1;
    if(run == "throw")
        throw std::runtime_error("thrown on purpose");
    if(run == "require") {
        ORVEX_REQUIRE(2 < 1);
        return 0;
    }
    if(run == "memory_fault") {
        memory_fault();
        return 0;
    }

    if(run == "example")
        return run_example();
    if(run == "xml_example")
        return run_xml_example();
    if(run == "expected")
        return run_expected();
    if(run == "aborted")
        return run_aborted();
    if(run == "thrown")
        return run_thrown();
    if(run == "critical")
        return run_critical();

    std::cout << "unknown run \"" << run << "\"" << std::endl;
    return 2;
}

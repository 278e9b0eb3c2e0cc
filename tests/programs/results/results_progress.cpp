// A program with its own entry point, so that the progress bar sees a run of
// a whole tree of test cases: it does what the library's driver does, but
// runs a suite of N empty test cases (N the first argument that the library
// leaves over) in place of the master suite.
#include <orvex/test/unit_test.hpp>

#include <cstdlib>

using namespace orvex::unit_test;

namespace {

void empty_body()
{
}

} // namespace

// The library's single-function adapter refers to it; this program's tree
// does not use it.
int test_main(int, char*[])
{
    return 0;
}

int main(int argc, char* argv[])
{
    framework::init(argc, argv);

    // The library removed its own arguments; the rest ends with a null entry.
    unsigned long const amount = argv[1] ? std::strtoul(argv[1], nullptr, 10) : 0;

    test_suite* suite = ORVEX_TEST_SUITE("progress");
    for(unsigned long i = 0; i < amount; ++i)
        suite->add(make_test_case(callback0<ut_detail::unused>(&empty_body), "empty"));

    framework::run(suite);
    results_reporter::make_report(INV_REPORT_LEVEL, suite->p_id);
    return results_collector.results(suite->p_id).result_code();
}

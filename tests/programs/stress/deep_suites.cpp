// Suites nested 1,000 deep, each holding one case before the next suite;
// the innermost suite holds one failing case as well. A last case of the
// master suite checks the peak memory of the run.
#include <orvex/test/unit_test.hpp>

#include "memory_use.hpp"

#include <string>

namespace {

using namespace orvex::unit_test;

int const depth = 1000;
long const peak_bound_kb = 32 * 1024;

struct level_case {
    int level;
    void operator()() const { ORVEX_CHECK(level >= 1 && level <= depth); }
};

void innermost()
{
    int const found = 1;
    ORVEX_CHECK_EQUAL(found, 0);
}

void peak_memory()
{
    stress::check_peak_rss(peak_bound_kb);
}

void build(test_suite& master)
{
    test_suite* parent = &master;
    for(int level = 1; level <= depth; ++level) {
        std::string const n = std::to_string(level);
        test_suite* suite = ORVEX_TEST_SUITE("level_" + n);
        suite->add(make_test_case(callback0<ut_detail::unused>(level_case{level}), "case_" + n));
        parent->add(suite);
        parent = suite;
    }
    parent->add(ORVEX_TEST_CASE(&innermost));
    master.add(ORVEX_TEST_CASE(&peak_memory));
}

struct registration {
    registration() { register_tree_builder(&build); }
} const registered;

} // namespace

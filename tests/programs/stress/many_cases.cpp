// 100,000 test cases built by a tree builder, one of which fails, then one
// case that checks the peak memory of the whole run so far.
#include <orvex/test/unit_test.hpp>

#include "memory_use.hpp"

#include <string>

namespace {

using namespace orvex::unit_test;

int const case_count = 100000;
int const failing_case = 54321;
// Each case costs its unit, its name, its body and its results record.
long const peak_bound_kb = 100 * 1024;

struct numbered_case {
    int index;
    void operator()() const { ORVEX_CHECK(index != failing_case); }
};

void peak_memory()
{
    stress::check_peak_rss(peak_bound_kb);
}

void build(test_suite& master)
{
    for(int i = 0; i < case_count; ++i)
        master.add(make_test_case(callback0<ut_detail::unused>(numbered_case{i}), "case_" + std::to_string(i)));
    master.add(ORVEX_TEST_CASE(&peak_memory));
}

struct registration {
    registration() { register_tree_builder(&build); }
} const registered;

} // namespace

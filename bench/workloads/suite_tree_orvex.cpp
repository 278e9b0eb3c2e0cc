// BENCH_N test cases with one passing check each, in ten levels of suites:
// ten cases to a suite of the lowest level, and every suite above holding
// two of the level below (the first level holds what is left over).
#include <orvex/test/unit_test.hpp>

#include <cstdlib>
#include <string>

using namespace orvex::unit_test;

namespace {

int const levels = 10;
long const cases_per_suite = 10;

void one_check()
{
    ORVEX_CHECK(true);
}

void build(test_suite& master)
{
    char const* text = std::getenv("BENCH_N");
    long const n = text ? std::atol(text) : 0;

    // The open suite of each level, and which suite of its level it is.
    test_suite* open[levels] = {};
    long open_index[levels];
    for(long i = 0; i < n; ++i) {
        long const leaf = i / cases_per_suite;
        for(int level = 0; level < levels; ++level) {
            long const index = leaf >> (levels - 1 - level);
            if(open[level] && open_index[level] == index)
                continue;
            open[level] = new test_suite("s" + std::to_string(level) + "_" + std::to_string(index));
            open_index[level] = index;
            if(level == 0)
                master.add(open[level]);
            else
                open[level - 1]->add(open[level]);
        }
        open[levels - 1]->add(
            make_test_case(callback0<ut_detail::unused>(&one_check), "c" + std::to_string(i)));
    }
}

struct registration {
    registration() { register_tree_builder(&build); }
} const registered;

} // namespace

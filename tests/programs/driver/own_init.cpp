// Supplies its own init_unit_test_suite in place of the library's adapter:
// "null" returns no suite, "check" makes a check before any test case runs,
// "tree" returns a tree whose run ends with a critical error.
#include <orvex/test/unit_test.hpp>

#include <csignal>
#include <cstring>

using namespace orvex::unit_test;

namespace {

void passes() {}
void fails() { ORVEX_CHECK(1 > 2); }
void crashes() { std::raise(SIGSEGV); }
void never() { ORVEX_ERROR("never runs"); }

test_case* tc(void (*f)(), char const* name)
{
    return make_test_case(callback0<ut_detail::unused>(f), name);
}

} // namespace

// The library refers to it; this program never calls it.
int test_main(int, char*[])
{
    return 0;
}

test_suite* init_unit_test_suite(int argc, char* argv[])
{
    char const* const mode = argc > 1 ? argv[1] : "";
    if(std::strcmp(mode, "null") == 0)
        return nullptr;

    test_suite* master = ORVEX_TEST_SUITE("master");
    if(std::strcmp(mode, "check") == 0) {
        ORVEX_CHECK(true);
        return master;
    }

    test_suite* s = ORVEX_TEST_SUITE("S");
    s->add(tc(&fails, "fails"));
    s->add(tc(&crashes, "crash"));
    s->add(tc(&never, "never1"));
    master->add(tc(&passes, "a"));
    master->add(s);
    master->add(tc(&never, "never2"));
    return master;
}

// Builds a tree inside test_main and runs it as part of the running test:
// "deps" shows dependency skips, "abort" a critical error in a nested suite.
#include <orvex/test/unit_test.hpp>

#include <csignal>
#include <cstring>
#include <iostream>

using namespace orvex::unit_test;

namespace {

void passes() {}
void fails() { ORVEX_CHECK(2 + 2 == 5); }
void crashes() { std::raise(SIGSEGV); }
void never() { std::cout << "never runs\n"; }

// Wraps a plain function under a name given by the caller, so one body such as never can serve
// several cases that the output still tells apart.
test_case* tc(void (*f)(), char const* name)
{
    return make_test_case(callback0<ut_detail::unused>(f), name);
}

test_suite* dependencies_tree()
{
    test_case* ok = tc(&passes, "ok");
    test_case* failing = tc(&fails, "failing");
    test_case* after_failing = tc(&never, "after_failing");
    // Takes a pointer, so failing must exist first. Its check 2 + 2 == 5 fails, so this case is
    // skipped and never prints nothing.
    after_failing->depends_on(failing);
    test_case* after_ok = tc(&passes, "after_ok");
    after_ok->depends_on(ok);

    test_suite* skipped = ORVEX_TEST_SUITE("skipped_suite");
    skipped->add(tc(&never, "inner"));
    // The suite carries the dependency; "inner" has none of its own and is left out with its
    // suite.
    skipped->depends_on(failing);

    test_suite* running = ORVEX_TEST_SUITE("running_suite");
    running->add(tc(&passes, "inner2"));
    // A chain of two: ok passes, so after_ok runs and passes, so inner2 runs.
    running->depends_on(after_ok);

    test_suite* m = ORVEX_TEST_SUITE("tree");
    m->add(ok);
    m->add(failing);
    m->add(after_failing);
    m->add(after_ok);
    m->add(skipped);
    m->add(running);
    return m;
}

// Order of the walk: a, b, crash. One never case follows at each level, so a run that ended only T
// would still print from never2.
test_suite* abort_tree()
{
    test_suite* t = ORVEX_TEST_SUITE("T");
    t->add(tc(&crashes, "crash"));
    t->add(tc(&never, "never1"));

    test_suite* s = ORVEX_TEST_SUITE("S");
    s->add(tc(&passes, "b"));
    s->add(t);
    s->add(tc(&never, "never2"));

    test_suite* m = ORVEX_TEST_SUITE("tree");
    m->add(tc(&passes, "a"));
    m->add(s);
    m->add(tc(&never, "never3"));
    return m;
}

} // namespace

int test_main(int argc, char* argv[])
{
    bool const abort = argc > 1 && std::strcmp(argv[1], "abort") == 0;
    framework::run(abort ? abort_tree() : dependencies_tree());
    std::cout << "back in test_main\n";
    return 0;
}

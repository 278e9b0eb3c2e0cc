// One entry or failure of every kind, for runs at each log threshold: a
// passed check, a message, a warning, an error, a fatal check, a skipped
// case, and uncaught failures of each severity, with checkpoints set in one
// case and reported in later ones.
#include <orvex/test/unit_test.hpp>

#include <csignal>
#include <stdexcept>

ORVEX_SUITE_BEGIN(entries)

ORVEX_TEST(passes)
{
    ORVEX_CHECK(1 + 1 == 2);
    ORVEX_MESSAGE("note " << 42);
    ORVEX_WARN(2 < 1);
}

ORVEX_TEST(fails)
{
    ORVEX_CHECK_EQUAL(1, 2);
    ORVEX_REQUIRE(false);
    ORVEX_ERROR("not reached");
}

ORVEX_TEST_WITH(skipped_one, orvex::unit_test::depends_on("entries/fails"))
{
}

ORVEX_SUITE_END()

ORVEX_SUITE_BEGIN(failures)

ORVEX_TEST(sets_checkpoint)
{
    ORVEX_CHECKPOINT("first checkpoint");
}

// Sets none: at the default threshold the previous case's checkpoint is
// still in force.
ORVEX_TEST(throws)
{
    throw std::runtime_error("boom");
}

ORVEX_TEST(raises_fpe)
{
    ORVEX_CHECKPOINT("before raise");
    std::raise(SIGFPE);
}

// A memory access violation is critical: the run ends after this case.
ORVEX_TEST(segfault)
{
    std::raise(SIGSEGV);
}

ORVEX_TEST(never_runs)
{
    ORVEX_ERROR("never written");
}

ORVEX_SUITE_END()

// A case with sections over repetitions: the body runs once per section in
// each repetition; "shrinks" fails in the second repetition only, and
// "grows" is entered on its first pass only.
#include <orvex/test/unit_test.hpp>

ORVEX_TEST(sized)
{
    static int passes = 0;
    ++passes;
    ORVEX_CHECK(true);
    ORVEX_SECTION("grows") {
        ORVEX_CHECK(true);
    }
    ORVEX_SECTION("shrinks") {
        ORVEX_CHECK_MESSAGE(passes != 4, "fails in pass " << passes);
        ORVEX_CHECK(true);
    }
}

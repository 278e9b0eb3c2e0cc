// Exit and death checks over a table of statements, each with a pattern or
// predicate that holds and one that does not, at the three levels.
#include <orvex/test.hpp>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

int* volatile s_null_pointer = nullptr;

namespace {

void null_write()
{
    *s_null_pointer = 1;
}

void throw_uncaught()
{
    throw std::runtime_error("left uncaught");
}

void hang()
{
    for(;;)
        pause();
}

// 65536 lines of 16 bytes: 1 MB, then a non-zero exit.
void write_megabyte()
{
    char line[32];
    for(int i = 0; i < 65536; ++i) {
        std::snprintf(line, sizeof(line), "line %010d\n", i);
        std::fputs(line, stderr);
    }
    std::exit(1);
}

int returns() { return 7; }

} // namespace

ORVEX_TEST(statements)
{
    ORVEX_CHECK_DEATH(std::abort(), "");
    ORVEX_CHECK_DEATH(std::abort(), "never written");
    ORVEX_CHECK_DEATH(std::terminate(), "terminate");
    ORVEX_CHECK_DEATH(std::terminate(), "^$");
    ORVEX_CHECK_DEATH(null_write(), "");
    ORVEX_CHECK_EXIT(null_write(), killed_by(SIGABRT));
    ORVEX_CHECK_EXIT(std::raise(SIGTERM), killed_by(SIGTERM));
    ORVEX_CHECK_EXIT(std::raise(SIGTERM), exited_with(0));
    ORVEX_CHECK_EXIT(std::exit(3), exited_with(3));
    ORVEX_CHECK_EXIT(std::exit(3), exited_with(4));
    ORVEX_CHECK_EXIT(_exit(0), exited_with(0));
    ORVEX_CHECK_DEATH(_exit(0), "");
    ORVEX_CHECK_DEATH(throw_uncaught(), "left uncaught");
    ORVEX_CHECK_DEATH(throw_uncaught(), "std::logic_error");
    ORVEX_CHECK_DEATH(returns(), "");
    ORVEX_CHECK_EXIT(returns(), [](int) { return true; });
    ORVEX_CHECK_DEATH(write_megabyte(), "line 0000065535\n$");
    ORVEX_CHECK_DEATH(write_megabyte(), "line 0000065536");
    ORVEX_CHECK_DEATH(std::abort(), "(");
    ORVEX_CHECK_EXIT(std::exit(3), [](int status) { return status == 3 << 8; });
}

ORVEX_TEST(levels)
{
    ORVEX_WARN_DEATH(std::abort(), "");
    ORVEX_WARN_DEATH(returns(), "");
    ORVEX_WARN_EXIT(std::exit(2), exited_with(2));
    ORVEX_WARN_EXIT(std::exit(2), exited_with(1));
    ORVEX_REQUIRE_EXIT(std::exit(2), exited_with(2));
    ORVEX_REQUIRE_DEATH(std::abort(), "");
    ORVEX_REQUIRE_DEATH(std::exit(0), "");
    ORVEX_CHECK(false); // not reached
}

ORVEX_TEST_WITH(hangs, orvex::unit_test::timeout(2))
{
    ORVEX_CHECK_DEATH(hang(), "");
    ORVEX_CHECK(false); // not reached: the case's time is up
}

namespace {
struct counted_fixture {
    int value = 5;
};
} // namespace

ORVEX_FIXTURE_TEST(in_fixture, counted_fixture)
{
    ORVEX_CHECK_EXIT(std::exit(value), exited_with(5));
    ORVEX_CHECK_EXIT(std::exit(value), exited_with(6));
}

ORVEX_TEST(in_sections)
{
    ORVEX_SECTION("first") {
        ORVEX_CHECK_EXIT(std::exit(1), exited_with(1));
    }
    ORVEX_SECTION("second") {
        ORVEX_CHECK_EXIT(std::exit(2), exited_with(3));
    }
}

// A check inside the statement of another: the inner child's word does not
// reach the outer check.
ORVEX_TEST(nested)
{
    ORVEX_CHECK_EXIT(
        {
            ORVEX_CHECK_DEATH(std::abort(), "");
            std::exit(7);
        },
        exited_with(7));
}

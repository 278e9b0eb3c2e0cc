// Exceptions whose text cannot be read: a what() that throws and one that
// faults are reported against their test case, and the run goes on.
#include <orvex/test/unit_test.hpp>

#include <csignal>
#include <stdexcept>

namespace {

// Out of line, so that the compiler cannot see a throw from a noexcept
// function coming.
[[noreturn]] __attribute__((noinline)) void throw_from_what()
{
    throw std::logic_error("from what()");
}

struct what_throws : std::runtime_error {
    what_throws() : std::runtime_error("never read") {}
    char const* what() const noexcept override
    {
        throw_from_what();
    }
};

struct what_faults : std::exception {
    char const* what() const noexcept override
    {
        std::raise(SIGSEGV);
        return "never read";
    }
};

} // namespace

ORVEX_TEST(what_throws_case)
{
    ORVEX_CHECK(true);
    throw what_throws();
}

ORVEX_TEST(what_faults_case)
{
    throw what_faults();
}

// The exception machinery is intact after both.
ORVEX_TEST(after_them)
{
    ORVEX_CHECK_THROW(throw std::runtime_error("fine"), std::runtime_error);
    throw std::out_of_range("readable");
}

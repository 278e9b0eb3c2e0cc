// A check whose entry the log will not show builds no stream and allocates
// nothing, yet counts exactly as a shown one. Every global operator new of
// this executable is counted while a window is open.
#include <orvex/test/unit_test.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool s_counting = false;
unsigned long s_allocations = 0;

void* counted_allocation(std::size_t size)
{
    if(s_counting)
        ++s_allocations;
    if(void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return counted_allocation(size);
}
void* operator new[](std::size_t size)
{
    return counted_allocation(size);
}
void* operator new(std::size_t size, std::nothrow_t const&) noexcept
{
    try {
        return counted_allocation(size);
    } catch(...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::nothrow_t const&) noexcept
{
    try {
        return counted_allocation(size);
    } catch(...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

namespace ut = orvex::unit_test;

// Counts the assertion notices the checks send.
struct assertion_counter : ut::test_observer {
    void test_start(ut::counter_t) override {}
    void test_finish() override {}
    void test_aborted() override {}
    void test_unit_start(ut::test_unit const&) override {}
    void test_unit_finish(ut::test_unit const&, unsigned long) override {}
    void test_unit_skipped(ut::test_unit const&) override {}
    void test_unit_aborted(ut::test_unit const&) override {}
    void assertion_result(bool passed) override { ++(passed ? m_passed : m_failed); }
    void exception_caught(orvex::execution_exception const&) override {}

    unsigned long m_passed = 0;
    unsigned long m_failed = 0;
};

assertion_counter& counter()
{
    static assertion_counter c;
    static bool const registered = (ut::framework::register_observer(c), true);
    (void)registered;
    return c;
}

bool positive(int v)
{
    return v > 0;
}
bool either(int const& e)
{
    return e == 1;
}

// Every check form, each passing; the C strings and vectors exist before.
void passing_checks(std::vector<int> const& v1, std::vector<int> const& v2, std::string const& s)
{
    char const* const text = "text";
    char buffer[] = "text";
    ORVEX_CHECK(v1.size() == 3);
    ORVEX_WARN(true);
    ORVEX_REQUIRE(!v1.empty());
    ORVEX_CHECK_EQUAL(v1.size(), 3);
    ORVEX_CHECK_EQUAL(text, buffer);
    ORVEX_CHECK_EQUAL(s, "text");
    ORVEX_WARN_EQUAL(1.5, 1.5);
    ORVEX_REQUIRE_EQUAL('a', 'a');
    ORVEX_CHECK_CLOSE(1.0, 1.0001, 0.1);
    ORVEX_REQUIRE_CLOSE(100, 101, 1);
    ORVEX_CHECK_SMALL(1e-9, 1e-6);
    ORVEX_CHECK_BITWISE_EQUAL(0x0F, 15);
    ORVEX_CHECK_PREDICATE(positive, 3);
    ORVEX_REQUIRE_PREDICATE(positive, 4);
    ORVEX_CHECK_EQUAL_COLLECTIONS(v1.begin(), v1.end(), v2.begin(), v2.end());
    ORVEX_CHECK_THROW(throw 1, int);
    ORVEX_CHECK_NO_THROW((void)0);
    ORVEX_CHECK_EXCEPTION(throw 1, int, either);
}

// Failures the default threshold does not show, and the checks that count
// nothing either.
void hidden_failures(std::vector<int> const& v1, std::vector<int> const& v3)
{
    ORVEX_WARN(v1.empty());
    ORVEX_WARN_EQUAL(1, 2);
    ORVEX_WARN_CLOSE(1.0, 2.0, 1.0);
    ORVEX_WARN_SMALL(1.0, 0.5);
    ORVEX_WARN_BITWISE_EQUAL(1, 2);
    ORVEX_WARN_PREDICATE(positive, -1);
    ORVEX_WARN_EQUAL_COLLECTIONS(v1.begin(), v1.end(), v3.begin(), v3.end());
    ORVEX_WARN_THROW((void)0, int);
    ORVEX_WARN_NO_THROW(throw 1);
}

struct ChecksAllocation : ::testing::Test {
    void SetUp() override
    {
        counter();
        ut::unit_test_log.set_threshold_level(ut::log_all_errors);
    }
    void TearDown() override
    {
        ut::unit_test_log.set_threshold_level(ut::log_all_errors);
        ut::unit_test_log.set_stream(std::cout);
    }

    std::vector<int> const v1{1, 2, 3};
    std::vector<int> const v2{1, 2, 3};
    std::vector<int> const v3{1, 2, 4};
    std::string const s = "text";
};

TEST_F(ChecksAllocation, PassingChecksAllocateNothing)
{
    // The log keeps the file name of an entry; a first run gives it room.
    passing_checks(v1, v2, s);

    unsigned long const passed_before = counter().m_passed;
    s_allocations = 0;
    s_counting = true;
    passing_checks(v1, v2, s);
    s_counting = false;

    EXPECT_EQ(s_allocations, 0u);
    EXPECT_EQ(counter().m_passed - passed_before, 18u);
}

TEST_F(ChecksAllocation, HiddenFailuresAllocateNothingAndCountNothing)
{
    hidden_failures(v1, v3);

    unsigned long const passed_before = counter().m_passed;
    unsigned long const failed_before = counter().m_failed;
    s_allocations = 0;
    s_counting = true;
    hidden_failures(v1, v3);
    s_counting = false;

    EXPECT_EQ(s_allocations, 0u);
    EXPECT_EQ(counter().m_passed, passed_before);
    EXPECT_EQ(counter().m_failed, failed_before);
}

TEST_F(ChecksAllocation, FailuresAboveTheThresholdAllocateNothingAndStillCount)
{
    ut::unit_test_log.set_threshold_level(ut::log_nothing);
    ORVEX_CHECK_EQUAL(1, 2);

    unsigned long const failed_before = counter().m_failed;
    s_allocations = 0;
    s_counting = true;
    ORVEX_CHECK_EQUAL(v1.size(), 4);
    ORVEX_CHECK(v1.empty());
    ORVEX_CHECK_CLOSE(1.0, 2.0, 1.0);
    ORVEX_CHECK_PREDICATE(positive, -1);
    ORVEX_CHECK_EQUAL_COLLECTIONS(v1.begin(), v1.end(), v3.begin(), v3.end());
    s_counting = false;

    EXPECT_EQ(s_allocations, 0u);
    EXPECT_EQ(counter().m_failed - failed_before, 5u);
}

// The window does see allocations: a check the log shows makes some, and
// writes its entry.
TEST_F(ChecksAllocation, ShownChecksAreWritten)
{
    std::ostringstream log;
    ut::unit_test_log.set_stream(log);
    ut::unit_test_log.set_threshold_level(ut::log_successful_tests);

    s_allocations = 0;
    s_counting = true;
    ORVEX_CHECK_PREDICATE(positive, 3);
    s_counting = false;

    // The log lets go of the stream before it goes out of scope: replacing
    // a stream restores its saved state onto it.
    ut::unit_test_log.set_stream(std::cout);

    EXPECT_GT(s_allocations, 0u);
    EXPECT_NE(log.str().find("info: check positive( 3 ) passed\n"), std::string::npos) << log.str();
}

} // namespace

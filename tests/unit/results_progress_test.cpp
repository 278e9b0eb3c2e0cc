// The progress bar: the scale, the tic arithmetic of progress_display, and
// how the progress monitor advances it on run notices.
#include <orvex/test/unit_test.hpp>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <sstream>
#include <string>

using namespace orvex::unit_test;

namespace {

std::string const scale = "\n0%   10   20   30   40   50   60   70   80   90   100%\n"
                          "|----|----|----|----|----|----|----|----|----|----|\n";

void empty_body()
{
}

test_case* make_case(char const* name)
{
    return make_test_case(callback0<ut_detail::unused>(&empty_body), name);
}

TEST(ProgressDisplay, ZeroExpectedDrawsOnlyTheScale)
{
    std::ostringstream out;
    orvex::progress_display display(0, out, "\n", "", "");

    EXPECT_EQ(scale, out.str());
    EXPECT_EQ(1u, display.expected_count());
    EXPECT_EQ(0u, display.count());
}

TEST(ProgressDisplay, StringsFrameTheScaleAndTheBar)
{
    std::ostringstream out;
    orvex::progress_display display(5, out, "[1]", "[2]", "[3]");

    EXPECT_EQ("[1]0%   10   20   30   40   50   60   70   80   90   100%\n"
              "[2]|----|----|----|----|----|----|----|----|----|----|\n[3]",
              out.str());
}

// For each advance by one: the asterisks it draws and whether it ends the line.
TEST(ProgressDisplay, TicsOfOneTwoAndAThousand)
{
    struct {
        unsigned long expected;
        std::map<unsigned long, std::size_t> stars_at; // count -> asterisks drawn by that advance
    } cases[] = {
        {1, {{1, 51}}},
        {2, {{1, 25}, {2, 26}}},
        {1000, {{1, 1}, {1000, 1}}},
    };
    for(unsigned long c = 20; c <= 980; c += 20)
        cases[2].stars_at[c] = 1;

    for(auto const& c : cases) {
        SCOPED_TRACE(c.expected);
        std::ostringstream out;
        orvex::progress_display display(c.expected, out, "\n", "", "");

        for(unsigned long i = 1; i <= c.expected; ++i) {
            std::string::size_type const before = out.str().size();
            EXPECT_EQ(i, ++display);

            std::string const drawn = out.str().substr(before);
            auto const it = c.stars_at.find(i);
            std::size_t const expected_stars = it == c.stars_at.end() ? 0 : it->second;
            ASSERT_EQ(std::string(expected_stars, '*') + (i == c.expected ? "\n" : ""), drawn) << "at count " << i;
        }
        EXPECT_EQ(scale + std::string(51, '*') + "\n", out.str());
    }
}

TEST(ProgressDisplay, EveryCompleteRunDrawsFiftyOneAsterisksAndOneNewline)
{
    for(unsigned long expected : {3ul, 7ul, 49ul, 50ul, 51ul, 99ul, 101ul, 333ul, 4999ul}) {
        SCOPED_TRACE(expected);
        std::ostringstream out;
        orvex::progress_display display(expected, out, "", "", "");
        std::string::size_type const bar_end = out.str().size();

        for(unsigned long i = 1; i <= expected; ++i)
            display += 1;

        EXPECT_EQ(std::string(51, '*') + "\n", out.str().substr(bar_end));
    }
}

TEST(ProgressDisplay, LargeStepsAndOverrun)
{
    std::ostringstream out;
    orvex::progress_display display(4, out, "", "", "");
    std::string::size_type const bar_end = out.str().size();

    // One step to the end fills the bar at once.
    EXPECT_EQ(4u, display += 4);
    EXPECT_EQ(std::string(51, '*') + "\n", out.str().substr(bar_end));

    // Past the expected count without meeting it: asterisks go on, no newline.
    display.restart(4);
    std::string::size_type const bar_end2 = out.str().size();
    display += 3; // 37 asterisks
    display += 3; // count 6: 75
    EXPECT_EQ(std::string(75, '*'), out.str().substr(bar_end2));

    display += 1; // count 7: 87
    EXPECT_EQ(std::string(87, '*'), out.str().substr(bar_end2));

    // A due call draws one asterisk even when the bar is already ahead.
    display.restart(3);
    std::string::size_type const bar_end3 = out.str().size();
    display += 1; // 16 of 50 needed
    display += 0; // still 16 needed, and due
    EXPECT_EQ(std::string(17, '*'), out.str().substr(bar_end3));
}

// The monitor draws on its own stream; the stream is put back afterwards.
class ProgressMonitor : public ::testing::Test {
protected:
    void SetUp() override { progress_monitor.set_stream(m_out); }
    void TearDown() override { progress_monitor.set_stream(std::cout); }

    std::string after_bar() const { return m_out.str().substr(m_out.str().rfind('|') + 2); }

    std::ostringstream m_out;
};

// An abandoned run's bar is completed by the skips of the test cases that
// did not start; the abort itself does not move it.
TEST_F(ProgressMonitor, AbortLeavesTheCountToTheSkips)
{
    test_case* tc = make_case("tc");
    progress_monitor.test_start(10);
    for(int i = 0; i < 3; ++i)
        progress_monitor.test_unit_finish(*tc, 0);
    EXPECT_EQ(std::string(15, '*'), after_bar());

    progress_monitor.test_aborted();
    EXPECT_EQ(std::string(15, '*'), after_bar());

    for(int i = 0; i < 7; ++i)
        progress_monitor.test_unit_skipped(*tc);
    EXPECT_EQ(std::string(51, '*') + "\n", after_bar());
}

TEST_F(ProgressMonitor, SkipsAdvanceByTheirTestCasesAndSuitesDoNot)
{
    test_suite* nested = new test_suite("nested");
    nested->add(make_case("b"));
    nested->add(make_case("c"));
    test_suite* skipped = new test_suite("skipped");
    skipped->add(make_case("a"));
    skipped->add(nested);
    test_case* alone = make_case("alone");

    progress_monitor.test_start(10);
    m_out.str("");
    progress_monitor.test_unit_start(*skipped);
    progress_monitor.test_unit_finish(*skipped, 0);
    progress_monitor.test_unit_aborted(*alone);
    progress_monitor.assertion_result(true);
    progress_monitor.test_finish();
    EXPECT_EQ("", m_out.str());

    progress_monitor.test_unit_skipped(*skipped); // 3 of 10
    EXPECT_EQ(std::string(15, '*'), m_out.str());
    progress_monitor.test_unit_skipped(*alone); // 4 of 10
    EXPECT_EQ(std::string(20, '*'), m_out.str());
}

TEST_F(ProgressMonitor, NewStreamServesTheNextRun)
{
    test_case* tc = make_case("tc");
    progress_monitor.test_start(2);
    std::ostringstream other;
    progress_monitor.set_stream(other);

    progress_monitor.test_unit_finish(*tc, 0);
    EXPECT_EQ(scale + std::string(25, '*'), m_out.str());
    EXPECT_EQ("", other.str());

    // A new run draws a new scale there and counts from 0 again.
    progress_monitor.test_start(2);
    progress_monitor.test_unit_finish(*tc, 0);
    EXPECT_EQ(scale + std::string(25, '*'), other.str());
    EXPECT_EQ(scale + std::string(25, '*'), m_out.str());
}

TEST_F(ProgressMonitor, RunOfNoTestCases)
{
    progress_monitor.test_start(0);
    progress_monitor.test_finish();
    EXPECT_EQ(scale, m_out.str());
}

} // namespace

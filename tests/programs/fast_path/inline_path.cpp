// What a passing check does besides counting, whichever path it takes: the
// log stream's format state comes back, an entry written to the log
// directly takes the check's location, and a record held across checks
// sees every pass.
#include <orvex/test/results_collector.hpp>
#include <orvex/test/unit_test.hpp>
#include <orvex/test/unit_test_log.hpp>

#include <iomanip>
#include <iostream>
#include <stdexcept>

using namespace orvex::unit_test;

ORVEX_TEST(format_state_comes_back)
{
    std::cout << std::hex << std::showbase << 255 << '\n';
    ORVEX_CHECK(true);
    std::cout << 255 << '\n';

    std::cout << std::setprecision(3) << std::scientific << 3.14159 << '\n';
    ORVEX_CHECK_EQUAL(1, 1);
    std::cout << 3.14159 << '\n';

    std::cout << std::setw(8);
    ORVEX_CHECK_CLOSE(1.0, 1.0, 0.1);
    std::cout << 42 << '\n';

    // The fill is not part of the state: it stays.
    std::cout << std::setfill('*') << std::left << std::setw(6);
    ORVEX_CHECK_SMALL(0.0, 1e-9);
    std::cout << 7 << '|' << std::setw(4) << 8 << '\n';
    std::cout << std::setfill(' ');

    for(int i = 0; i < 3; ++i) {
        std::cout << std::oct << std::setw(5);
        ORVEX_CHECK_EQUAL(i, i);
        std::cout << 8 << '\n';
    }
}

ORVEX_TEST(direct_entries_take_the_check_location)
{
    ORVEX_CHECK(true);
    unit_test_log(log_warnings) << "a warning written to the log";
    ORVEX_CHECK_EQUAL(2, 2);
    unit_test_log(log_all_errors) << "an error written to the log";
    ORVEX_CHECK_BITWISE_EQUAL(5, 5);
    unit_test_log << log::checkpoint("a checkpoint set on the log");
    throw std::runtime_error("thrown after the checkpoint");
}

ORVEX_TEST(held_record_sees_every_pass)
{
    test_results const& tr = results_collector.results(framework::current_test_case().p_id);
    std::cout << "before: " << tr.p_assertions_passed << '\n';
    ORVEX_CHECK(true);
    ORVEX_CHECK_EQUAL(1, 1);
    ORVEX_CHECK_SMALL(0.0, 1.0);
    std::cout << "after three: " << tr.p_assertions_passed << '\n';
    ORVEX_WARN(false);
    ORVEX_CHECK_MESSAGE(true, "a passing check with a message");
    std::cout << "after a failed warning and one more pass: " << tr.p_assertions_passed << '\n';
}

// A thread's checks of every kind, one thread at a time so that the log
// reads in a fixed order; a failed REQUIRE throws in the thread.
#include "thread_helpers.hpp"

#include <orvex/test/unit_test.hpp>

#include <iostream>
#include <thread>

using namespace orvex::unit_test;

// One thread at a time, so the log reads in a fixed order.
ORVEX_TEST(in_order)
{
    ORVEX_CHECK_EQUAL(1, 1);
    std::thread([] {
        ORVEX_CHECK_EQUAL(2, 2);
        ORVEX_CHECK_EQUAL(2, 3);
        ORVEX_WARN_MESSAGE(false, "a warning from the thread");
        ORVEX_MESSAGE("a message from the thread");
        try {
            ORVEX_REQUIRE_MESSAGE(false, "a failed requirement ends the thread's work");
            ORVEX_ERROR("never reached");
        } catch(orvex::execution_aborted const&) {
            std::cout << "the thread caught execution_aborted\n";
        }
    }).join();
    ORVEX_CHECK_EQUAL(4, 5);
}

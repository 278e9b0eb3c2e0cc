// An observer that prints, on the log's stream, the notices by which a check
// counts an assertion or aborts the test case, so the output shows what each
// check did besides its log entry.
#ifndef CHECKS_NOTICES_HPP
#define CHECKS_NOTICES_HPP

#include <orvex/test/unit_test.hpp>

#include <iostream>

struct notice_printer : orvex::unit_test::test_observer {
    void test_start(orvex::unit_test::counter_t) override {}
    void test_finish() override {}
    void test_aborted() override {}
    void test_unit_start(orvex::unit_test::test_unit const&) override {}
    void test_unit_finish(orvex::unit_test::test_unit const&, unsigned long) override {}
    void test_unit_skipped(orvex::unit_test::test_unit const&) override {}
    void test_unit_aborted(orvex::unit_test::test_unit const&) override { std::cout << "[test unit aborted]\n"; }
    void assertion_result(bool passed) override
    {
        std::cout << (passed ? "[assertion passed]\n" : "[assertion failed]\n");
    }
    void exception_caught(orvex::execution_exception const&) override {}
};

// Registers the printer, once, behind the library's own observers.
inline void print_notices()
{
    static notice_printer printer;
    static bool registered = false;
    if(!registered)
        orvex::unit_test::framework::register_observer(printer);
    registered = true;
}

// Runs a statement that may end in a failed fatal check and goes on.
#define CHECKS_GUARD(statement)                                                                                      \
    do {                                                                                                              \
        try {                                                                                                         \
            statement;                                                                                                \
        } catch(orvex::execution_aborted const&) {                                                                    \
            std::cout << "[execution_aborted caught]\n";                                                              \
        }                                                                                                             \
    } while(false)

#endif

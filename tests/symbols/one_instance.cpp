// Across the library's boundary: the singletons a test program reaches
// through the headers are the library's own, and the exceptions the library
// throws are caught by their type.
#include <orvex/test/unit_test.hpp>

#include <iostream>

namespace {

int throw_error()
{
    throw orvex::execution_exception(orvex::execution_exception::user_error, "from the test");
}

} // namespace

ORVEX_TEST(one_instance)
{
    ORVEX_CHECK(true);
    ORVEX_CHECK(true);
    // The library counted the checks in the collector this file sees.
    orvex::unit_test::test_unit_id const id = orvex::unit_test::framework::current_test_case().p_id;
    ORVEX_CHECK_EQUAL(orvex::unit_test::results_collector.results(id).p_assertions_passed, 2u);

    // The monitor's translation happens in the library; the type is caught here.
    orvex::execution_monitor monitor;
    bool caught = false;
    try {
        monitor.execute(orvex::unit_test::callback0<int>(&throw_error));
    } catch(orvex::execution_exception const& e) {
        caught = e.code() == orvex::execution_exception::user_error;
    }
    ORVEX_CHECK(caught);
    std::cout << "checked\n";
}

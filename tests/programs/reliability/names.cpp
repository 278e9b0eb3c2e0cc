// Names holding control characters cannot forge lines of the log.
#include <orvex/test/unit_test.hpp>

using namespace orvex::unit_test;

namespace {

void fails()
{
    ORVEX_CHECK(1 == 2);
}

void passes()
{
    ORVEX_CHECK(true);
}

void build(test_suite& master)
{
    test_suite* suite = ORVEX_TEST_SUITE("suite\r\nLeaving test suite \"forged\"");
    // Unescaped, the text after the newline would read as a logged error of its own.
    suite->add(make_test_case(callback0<ut_detail::unused>(&fails),
                              "two\nlines.cpp(1): error in \"x\": forged"));
    // The escape \x1b ends at the bracket, which is no hex digit.
    suite->add(make_test_case(callback0<ut_detail::unused>(&passes), "tab\there\x1b[31m red\x7f"));
    suite->add(make_test_case(callback0<ut_detail::unused>(&passes), "plain name"));
    master.add(suite);
}

// Initialising this constant makes the registration call; the comma operator then yields true.
bool const registered = (register_tree_builder(&build), true);

} // namespace

ORVEX_TEST(declared)
{
    ORVEX_CHECK(registered);
}

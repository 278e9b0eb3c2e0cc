// A failed REQUIRE of each form ends the test case: nothing after it runs.
// The first argument names the form; an exception of another type than a
// THROW or EXCEPTION check expects fails the check like any other failure
// of it.
#include <orvex/test/unit_test.hpp>

#include <iostream>
#include <stdexcept>
#include <string>

namespace {

bool positive(int v)
{
    return v > 0;
}
void quiet() {}
void thrower()
{
    throw std::runtime_error("boom");
}
bool never(std::exception const&)
{
    return false;
}

} // namespace

int test_main(int argc, char* argv[])
{
    std::string const form = argc > 1 ? argv[1] : "";
    int const values[] = {1, 2};
    int const others[] = {1, 3};
    ORVEX_CHECKPOINT("before " << form);

    if(form == "plain")
        ORVEX_REQUIRE(values[0] > values[1]);
    else if(form == "message")
        ORVEX_REQUIRE_MESSAGE(values[0] > values[1], "values[0] is " << values[0]);
    else if(form == "fail")
        ORVEX_FAIL("given up");
    else if(form == "equal")
        ORVEX_REQUIRE_EQUAL(values[0], values[1]);
    else if(form == "close")
        ORVEX_REQUIRE_CLOSE(1.0, 1.5, 10.0);
    else if(form == "small")
        ORVEX_REQUIRE_SMALL(0.5, 0.25);
    else if(form == "bitwise")
        ORVEX_REQUIRE_BITWISE_EQUAL(values[0], values[1]);
    else if(form == "predicate")
        ORVEX_REQUIRE_PREDICATE(positive, -values[0]);
    else if(form == "collections")
        ORVEX_REQUIRE_EQUAL_COLLECTIONS(values, values + 2, others, others + 2);
    else if(form == "throw")
        ORVEX_REQUIRE_THROW(quiet(), std::runtime_error);
    else if(form == "no_throw")
        ORVEX_REQUIRE_NO_THROW(thrower());
    else if(form == "exception")
        ORVEX_REQUIRE_EXCEPTION(thrower(), std::runtime_error, never);
    else if(form == "require_in_no_throw")
        ORVEX_CHECK_NO_THROW(ORVEX_REQUIRE(form.empty()));
    else if(form == "other_type_throw")
        ORVEX_REQUIRE_THROW(thrower(), std::logic_error);
    else if(form == "other_type_exception")
        ORVEX_REQUIRE_EXCEPTION(thrower(), std::logic_error, never);

    std::cout << "not reached\n";
    return 0;
}

// ORVEX_CHECK_THROW_WITH with a text and with a matcher, at the three
// levels; ORVEX_CHECK_EXCEPTION with the message of its predicate's
// result; exception types written as references.
#include <orvex/test/matchers.hpp>
#include <orvex/test/predicate_result.hpp>
#include <orvex/test.hpp>

#include <ios>
#include <stdexcept>
#include <string>

namespace {

void fail_with(char const* text)
{
    throw std::runtime_error(text);
}

void quiet() {}

orvex::test_tools::predicate_result is_range_error(std::exception const& ex)
{
    orvex::test_tools::predicate_result result(std::string(ex.what()).find("range") != std::string::npos);
    if(!result)
        result.message() << "what() is \"" << ex.what() << "\"";
    return result;
}

} // namespace

using namespace orvex::matchers;

ORVEX_TEST(throw_with)
{
    ORVEX_CHECK_THROW_WITH(fail_with("disk full"), std::runtime_error, "disk full");
    ORVEX_CHECK_THROW_WITH(fail_with("disk full"), std::runtime_error, "disk empty");
    ORVEX_WARN_THROW_WITH(fail_with("disk full"), std::runtime_error&, std::string("disk"));
    ORVEX_CHECK_THROW_WITH(fail_with("disk full"), std::exception const&, starts_with("disk") && ends_with("full"));
    ORVEX_CHECK_THROW_WITH(fail_with("disk full"), std::runtime_error, contains_substring("file"));
    ORVEX_CHECK_THROW_WITH(fail_with("disk full"), std::runtime_error, starts_with("disc"));
    ORVEX_CHECK_THROW_WITH(quiet(), std::runtime_error, "anything");
    ORVEX_CHECK_THROW_WITH(fail_with("disk full"), std::logic_error, "disk full");
    ORVEX_REQUIRE_THROW_WITH(fail_with("disk full"), std::runtime_error, matches("disk [a-z]+y"));
    ORVEX_CHECK(false); // not reached
}

ORVEX_TEST(reference_types)
{
    ORVEX_CHECK_THROW(fail_with("x"), std::runtime_error&);
    ORVEX_CHECK_THROW(fail_with("x"), std::exception const&);
    ORVEX_CHECK_EXCEPTION(fail_with("out of range"), std::runtime_error&, is_range_error);
    ORVEX_CHECK_EXCEPTION(fail_with("bad value"), std::exception const&, is_range_error);
}

// A thrown type reads as the source writes it, as an uncaught exception's
// does: libstdc++ gives std::ios_base::failure an ABI tag.
ORVEX_TEST(named_as_written)
{
    ORVEX_CHECK_THROW(throw std::ios_base::failure("no stream"), std::logic_error);
}

// Uncaught exceptions of declared cases: named by the type thrown, located
// at the case until it sets a checkpoint.
#include <orvex/test/unit_test.hpp>

#include <stdexcept>
#include <string>

namespace parsing {

struct parse_error : std::runtime_error {
    explicit parse_error(std::string const& what) : std::runtime_error(what) {}
};

template<typename T>
struct tagged_error : std::logic_error {
    tagged_error() : std::logic_error("tagged") {}
};

struct not_an_exception {};

} // namespace parsing

ORVEX_TEST(own_type)
{
    throw parsing::parse_error("unexpected end");
}

ORVEX_TEST(template_type)
{
    throw parsing::tagged_error<int>();
}

ORVEX_TEST(no_std_base)
{
    throw parsing::not_an_exception();
}

namespace {
struct throwing_fixture {
    throwing_fixture() { throw std::invalid_argument("no set-up"); }
};
} // namespace

ORVEX_FIXTURE_TEST(in_fixture, throwing_fixture) {}

ORVEX_DATA_TEST(in_row, row, {1, 2})
{
    if(row == 2)
        throw parsing::parse_error("row two");
}

ORVEX_TEST(after_checkpoint)
{
    ORVEX_CHECKPOINT("reading the header");
    throw std::out_of_range("index 3");
}

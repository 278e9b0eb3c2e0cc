// Tree builders that end the process or throw: neither leaves a success
// code or hides why. The mode comes from the environment, read before the
// parameters.
#include <orvex/test/unit_test.hpp>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

void builder(orvex::unit_test::test_suite&)
{
    char const* const mode = std::getenv("BUILDER_MODE");
    if(!mode)
        return;
    if(std::strcmp(mode, "exit") == 0)
        std::exit(0);
    if(std::strcmp(mode, "throw") == 0)
        throw std::runtime_error("the configuration file is missing");
}

bool const registered = (orvex::unit_test::register_tree_builder(&builder), true);

} // namespace

ORVEX_TEST(declared)
{
    ORVEX_CHECK(registered);
}

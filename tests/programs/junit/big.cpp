// A failure whose message is 1 MB long, and a case after it.
#include <orvex/test/unit_test.hpp>

#include <string>

ORVEX_TEST(one_megabyte)
{
    ORVEX_ERROR(std::string(1024 * 1024, 'm') + " <end> &");
}

ORVEX_TEST(after)
{
    ORVEX_CHECK(true);
}

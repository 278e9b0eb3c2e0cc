// A shuffled run whose cases call std::rand (when CALL_RAND is set): the
// order the seed gives stays the same, and the library neither seeds nor
// draws from std::rand, which the first case to run checks.
#include <orvex/test/unit_test.hpp>

#include <cstdlib>
#include <iostream>

namespace {

void case_body()
{
    static bool first = true;
    if(first) {
        first = false;
        int const drawn = std::rand();
        std::srand(1);
        ORVEX_CHECK_EQUAL(drawn, std::rand());
    }
    std::cout << "ran " << orvex::unit_test::framework::current_test_case().p_name.get() << '\n';
    char const* const call_rand = std::getenv("CALL_RAND");
    if(call_rand && *call_rand) {
        std::srand(12345);
        for(int i = 0; i < 10; ++i)
            std::rand();
    }
}

} // namespace

ORVEX_SUITE_BEGIN(s1)
ORVEX_TEST(a) { case_body(); }
ORVEX_TEST(b) { case_body(); }
ORVEX_TEST(c) { case_body(); }
ORVEX_SUITE_END()

ORVEX_SUITE_BEGIN(s2)
ORVEX_TEST(d) { case_body(); }
ORVEX_TEST(e) { case_body(); }
ORVEX_TEST(f) { case_body(); }
ORVEX_TEST(g) { case_body(); }
ORVEX_SUITE_END()

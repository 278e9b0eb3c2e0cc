// Runs one tree twice from inside test_main; every test body prints its
// name, so the output shows the order of each walk.
#include <orvex/test/unit_test.hpp>

#include <iostream>

using namespace orvex::unit_test;

namespace {

void c1() { std::cout << "c1\n"; }
void c2() { std::cout << "c2\n"; }
void c3() { std::cout << "c3\n"; }
void c4() { std::cout << "c4\n"; }
void c5() { std::cout << "c5\n"; }
void s1() { std::cout << "s1\n"; }
void s2() { std::cout << "s2\n"; }
void s3() { std::cout << "s3\n"; }

} // namespace

int test_main(int, char*[])
{
    test_suite* inner = ORVEX_TEST_SUITE("inner");
    inner->add(ORVEX_TEST_CASE(&s1));
    inner->add(ORVEX_TEST_CASE(&s2));
    inner->add(ORVEX_TEST_CASE(&s3));

    test_suite* tree = ORVEX_TEST_SUITE("tree");
    tree->add(ORVEX_TEST_CASE(&c1));
    tree->add(ORVEX_TEST_CASE(&c2));
    tree->add(inner);
    tree->add(ORVEX_TEST_CASE(&c3));
    tree->add(ORVEX_TEST_CASE(&c4));
    tree->add(ORVEX_TEST_CASE(&c5));

    for(int walk = 1; walk <= 2; ++walk) {
        std::cout << "walk " << walk << '\n';
        framework::run(tree);
    }
    return 0;
}

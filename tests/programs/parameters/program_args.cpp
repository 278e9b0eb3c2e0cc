// A program without test_main finds the arguments after "--" in the master
// suite, unread by the library.
#include <orvex/test/unit_test.hpp>

#include <iostream>

using namespace orvex::unit_test;

ORVEX_TEST(own_arguments)
{
    int const argc = framework::master_test_suite().argc;
    char** const argv = framework::master_test_suite().argv;
    std::cout << "argc=" << argc << (argc > 0 && argv[0] ? " argv[0] set" : " argv[0] missing") << '\n';
    for(int i = 1; i < argc; ++i)
        std::cout << "argv[" << i << "]=[" << argv[i] << "]\n";
    std::cout << "argv[argc] " << (argv[argc] ? "not null" : "null") << '\n';
    std::cout << "log_level=" << runtime_config::log_level() << '\n';
}

// Prints what test_main receives and every run-time parameter the library
// read, so that a run shows which arguments were taken and which were left.
#include <orvex/test/unit_test.hpp>

#include <iostream>

using namespace orvex::unit_test;

int test_main(int argc, char* argv[])
{
    // argv[0] is the program's path, which varies; only its presence shows.
    std::cout << "argc=" << argc << (argc > 0 && argv[0] ? " argv[0] set" : " argv[0] missing") << '\n';
    for(int i = 1; i < argc; ++i)
        std::cout << "argv[" << i << "]=[" << (argv[i] ? argv[i] : "(null)") << "]\n";
    std::cout << "argv[argc] " << (argv[argc] ? "not null" : "null") << '\n';

    std::cout << "log_level=" << runtime_config::log_level() << '\n'
              << "no_result_code=" << runtime_config::no_result_code() << '\n'
              << "report_level=" << runtime_config::report_level() << '\n'
              << "test_to_run=[" << runtime_config::test_to_run() << "]\n"
              << "save_pattern=" << runtime_config::save_pattern() << '\n'
              << "show_build_info=" << runtime_config::show_build_info() << '\n'
              << "show_progress=" << runtime_config::show_progress() << '\n'
              << "catch_sys_errors=" << runtime_config::catch_sys_errors() << '\n'
              << "report_format=" << runtime_config::report_format() << '\n'
              << "log_format=" << runtime_config::log_format() << '\n'
              << "detect_memory_leak=" << runtime_config::detect_memory_leak() << '\n'
              << "random_seed=" << runtime_config::random_seed() << '\n';
    return 0;
}

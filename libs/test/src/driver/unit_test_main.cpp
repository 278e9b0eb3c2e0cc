// The library's own main: initialise, run, report, and turn the master
// suite's result into the exit code.
#include <orvex/cstdlib.hpp>
#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/results_reporter.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "ci/ci_outputs.hpp"
#include "export.hpp"
#include "parameters/usage_error.hpp"
#include "selection/selection.hpp"
#include "threads/thread_checks.hpp"

#include <iostream>
#include <stdexcept>

ORVEX_TEST_EXPORT int main(int argc, char* argv[])
{
    using namespace orvex::unit_test;

    try {
        framework::init(argc, argv);
        if(ut_detail::answered_without_run())
            return orvex::exit_success;
        framework::run();
        results_reporter::make_report();

        // An output that could not be written fails the run.
        if(!ci::outputs_complete())
            return orvex::exit_exception_failure;
        if(runtime_config::no_result_code())
            return orvex::exit_success;
        int const code = results_collector.results(framework::master_test_suite().p_id).result_code();
        // A check that came late from another thread was counted nowhere.
        return code == orvex::exit_success && ut_detail::late_checks_seen() ? orvex::exit_exception_failure : code;
    } catch(ut_detail::usage_error const& ex) {
        std::cerr << "Orvex.Test error: " << ex.what() << std::endl;
        return orvex::exit_exception_failure;
    } catch(std::logic_error const& ex) {
        std::cerr << "Orvex.Test internal framework error: " << ex.what() << std::endl;
        return orvex::exit_exception_failure;
    } catch(...) {
        std::cerr << "Orvex.Test internal framework error: unknown reason" << std::endl;
        return orvex::exit_exception_failure;
    }
}

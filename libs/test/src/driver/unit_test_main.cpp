// The library's own main: initialise, run, report, and turn the master
// suite's result into the exit code.
#include <orvex/cstdlib.hpp>
#include <orvex/test/detail/invalid_parameter.hpp>
#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/results_reporter.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "ci/ci_outputs.hpp"
#include "export.hpp"
#include "jobs/jobs.hpp"
#include "parameters/usage_error.hpp"
#include "selection/selection.hpp"
#include "streams/own_streams.hpp"
#include "threads/thread_checks.hpp"

#include <exception>
#include <ostream>

namespace {

using namespace orvex::unit_test;

// A log or report that lost output is said on the other stream, if that
// one still works, and a run that passed no longer ends in success.
int checked_output(int result_code)
{
    bool const log_failed = ut_detail::log_output_failed();
    bool const report_failed = ut_detail::report_output_failed();
    if(!log_failed && !report_failed)
        return result_code;

    std::ostream& notice = report_failed ? ut_detail::own_stdout() : ut_detail::own_stderr();
    notice << "Orvex.Test error: the " << (log_failed ? report_failed ? "log and the report" : "log" : "report")
           << " could not be written completely" << std::endl;
    return result_code == orvex::exit_success ? orvex::exit_exception_failure : result_code;
}

// A mistake in how the program was started: said before anything runs.
int usage_failure(std::exception const& ex)
{
    ut_detail::own_stderr() << "Orvex.Test error: " << ex.what() << std::endl;
    return orvex::exit_exception_failure;
}

} // namespace

ORVEX_TEST_EXPORT int main(int argc, char* argv[])
{
    try {
        // A worker process of --jobs runs the cases it is sent and ends there.
        bool const worker = jobs::prepare(argc, argv);
        framework::init(argc, argv);
        if(ut_detail::answered_without_run())
            return orvex::exit_success;
        if(worker)
            jobs::serve();
        jobs::pool pool;
        framework::run();
        pool.stop();
        ut_detail::restore_standard_buffers();
        results_reporter::make_report();

        int outcome = runtime_config::no_result_code()
                          ? orvex::exit_success
                          : results_collector.results(framework::master_test_suite().p_id).result_code();
        // A check that came late from another thread was counted nowhere.
        if(outcome == orvex::exit_success && !runtime_config::no_result_code() && ut_detail::late_checks_seen())
            outcome = orvex::exit_exception_failure;
        int const result = checked_output(outcome);
        // A JUnit file that could not be written fails the run; it was reported.
        return pool.exit_code(ci::outputs_complete() ? result : orvex::exit_exception_failure);
    } catch(ut_detail::usage_error const& ex) {
        return usage_failure(ex);
    } catch(runtime_config::invalid_parameter const& ex) {
        return usage_failure(ex);
    } catch(std::exception const& ex) {
        // A tree builder's exception, say, or a logic error of the framework.
        ut_detail::own_stderr() << "Orvex.Test internal framework error: " << ex.what() << std::endl;
        return orvex::exit_exception_failure;
    } catch(...) {
        ut_detail::own_stderr() << "Orvex.Test internal framework error: unknown reason" << std::endl;
        return orvex::exit_exception_failure;
    }
}

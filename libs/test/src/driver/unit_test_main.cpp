// The library's own main: initialise, run, report, and turn the master
// suite's result into the exit code.
#include <orvex/cstdlib.hpp>
#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/invalid_parameter.hpp>
#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/results_reporter.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "driver/ci_outputs.hpp"
#include "driver/run_assembly.hpp"
#include "framework/framework_detail.hpp"
#include "jobs/jobs.hpp"
#include "parameters/usage_error.hpp"
#include "repetition/repetition.hpp"
#include "selection/selection.hpp"
#include "streams/own_streams.hpp"
#include "threads/thread_checks.hpp"

#include <algorithm>
#include <exception>
#include <ostream>
#include <vector>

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

// --skipped_exit_code: a run whose named cases were all skipped (their
// dependency failed, or they skipped themselves) ends with that code, so
// that CTest reports the test skipped; a dependency pulled in and failed is
// its own CTest test's failure.
bool named_cases_skipped()
{
    std::vector<test_unit_id> const& named = ut_detail::named_cases();
    return !named.empty() && std::all_of(named.begin(), named.end(), [](test_unit_id id) {
        return results_collector.results(id).p_skipped.get();
    });
}

// A failed run in a shuffled order names its seed, whatever the log and
// the report show, so that the same order can be run again. A repeated run
// names the seed of its first failed repetition.
void tell_replay_seed()
{
    unsigned const seed = ut_detail::shuffle_seed();
    if(seed == 0 || results_collector.results(framework::master_test_suite().p_id).passed())
        return;
    unsigned const repetition = ut_detail::first_failed_repetition();
    std::ostream& err = ut_detail::own_stderr();
    if(repetition == 0) {
        err << "Orvex.Test: the test cases ran in an order shuffled with the seed " << seed
            << "; rerun with --random=" << seed << " for the same order" << std::endl;
        return;
    }
    unsigned const its_seed = ut_detail::repetition_seed(seed, repetition);
    err << "Orvex.Test: repetition " << repetition << " failed first; its test cases ran in an order shuffled with "
        << "the seed " << its_seed << "; rerun with --random=" << its_seed << " for the same order" << std::endl;
}

// A mistake in how the program was started: said before anything runs.
int usage_failure(std::exception const& ex)
{
    ut_detail::own_stderr() << "Orvex.Test error: " << ex.what() << std::endl;
    return orvex::exit_exception_failure;
}

} // namespace

ORVEX_TEST_API int main(int argc, char* argv[])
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
        ut_detail::run_selected_tree();
        pool.stop();
        ut_detail::restore_standard_buffers();
        results_reporter::make_report();
        tell_replay_seed();

        int outcome = runtime_config::no_result_code()
                          ? orvex::exit_success
                          : results_collector.results(framework::master_test_suite().p_id).result_code();
        if(runtime_config::skipped_exit_code() >= 0 && named_cases_skipped())
            outcome = runtime_config::skipped_exit_code();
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

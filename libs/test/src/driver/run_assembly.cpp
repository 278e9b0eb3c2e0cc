// Assembling a run: the one place that turns the parameters into a run. It
// reads them, chooses and orders the observers, opens the outputs (the log,
// the report, the files for CI), has the tree built and applies the
// selection; then it runs the selected tree. The framework only runs a tree
// and sends its notices; nothing below the driver knows which outputs a run
// has.
#include "driver/run_assembly.hpp"

#include <orvex/cstdlib.hpp>
#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/progress_monitor.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/results_reporter.hpp>
#include <orvex/test/unit_test_log.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "driver/ci_outputs.hpp"
#include "durations/case_durations.hpp"
#include "failures/failure_summary.hpp"
#include "framework/framework_detail.hpp"
#include "parameters/jobs_parameter.hpp"
#include "parameters/repeat_parameter.hpp"
#include "parameters/usage_error.hpp"
#include "results/report_tail.hpp"
#include "selection/selection.hpp"
#include "threads/thread_checks.hpp"

namespace orvex {
namespace unit_test {

namespace {

// The observers the library registers itself, in their order: the
// collector first, so that its records are complete before the log and the
// progress bar hear of the same event. What each does with a passed
// assertion lets passing checks take the inline path.
void register_library_observers()
{
    ut_detail::note_observer_use(results_collector, ut_detail::observer_use::counts_passes);
    ut_detail::note_observer_use(unit_test_log, ut_detail::observer_use::ignores_passes);
    ut_detail::note_observer_use(progress_monitor, ut_detail::observer_use::ignores_passes);

    framework::register_observer(results_collector);
    framework::register_observer(unit_test_log);
    if(runtime_config::show_progress())
        framework::register_observer(progress_monitor);
    if(runtime_config::report_level() == FAILURES_REPORT) {
        ut_detail::note_observer_use(ut_detail::failure_recorder(), ut_detail::observer_use::ignores_passes);
        framework::register_observer(ut_detail::failure_recorder());
    }
    if(runtime_config::durations() > 0) {
        ut_detail::note_observer_use(ut_detail::case_timer(), ut_detail::observer_use::ignores_passes);
        framework::register_observer(ut_detail::case_timer());
    }
}

// The end of the report of the whole run: the failed test cases
// (--report_level=failures), then the slowest ones (--durations).
void write_report_tail(std::ostream& output, output_format format, report_level level)
{
    if(level == FAILURES_REPORT)
        ut_detail::report_failures(output, format);
    ut_detail::report_durations(output, format);
}

// A forked child's exit status: its case's result.
int case_status(test_unit_id case_id)
{
    test_results const& tr = results_collector.results(case_id);
    return tr.passed() ? orvex::exit_success : tr.result_code();
}

void write_report()
{
    results_reporter::make_report();
}

} // namespace

// framework::init is the assembly of a run; its declaration stays in
// framework.hpp, where programs with a main of their own find it.
void framework::init(int argc, char* argv[])
{
    ut_detail::set_runner_thread();
    runtime_config::init(&argc, argv);
    // What the library left of the command line is the program's, as
    // framework::master_test_suite().argc and .argv.
    test_suite::argc = argc;
    test_suite::argv = argv;
    // --help.
    if(ut_detail::answer_arguments(argc, argv))
        return;

    // The worker pool runs cases ahead of the walk: it cannot stop after the
    // N-th failure as a run in one process does.
    if(!runtime_config::jobs().value.is_empty() && runtime_config::abort_after() > 0)
        throw ut_detail::usage_error("--abort_after cannot be combined with --jobs: the workers run the cases ahead "
                                     "of the order in which their failures are counted");

    unit_test_log.set_threshold_level(runtime_config::log_level());
    unit_test_log.set_format(runtime_config::log_format());

    results_reporter::set_level(runtime_config::report_level());
    results_reporter::set_format(runtime_config::report_format());

    ut_detail::set_run_results({&case_status, &write_report});
    ut_detail::set_report_tail(&write_report_tail);
    register_library_observers();
    // The sinks of the log and the report, colour, flushing, the JUnit file
    // and Bazel's premature exit file; where their paths are checked.
    // A worker process of --jobs leaves them to the program's own process.
    if(ut_detail::outputs_for_ci())
        ci::set_up_outputs(argc > 0 ? argv[0] : nullptr);

    if(runtime_config::detect_memory_leak() > 0)
        orvex::detect_memory_leak(runtime_config::detect_memory_leak());

    test_suite const& master = ut_detail::build_test_tree(argc, argv);
    // Unknown arguments, --run_test, the shard and --list_content.
    ut_detail::select_units(master, argc, argv);
}

namespace ut_detail {

void run_selected_tree()
{
    // The run happens in this process. This is where the choice between this
    // process and worker processes belongs (--jobs): a worker pool runs the
    // selected units in workers and hands their notices to the observers
    // registered above, so that the log, the report, the JUnit file and the
    // exit code come out as from a run in this process.
    framework::run();
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

// The framework: the registry of test units, the observers, and the run.
#include <orvex/test/framework.hpp>

#include <orvex/cstdlib.hpp>

#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/progress_monitor.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/results_reporter.hpp>
#include <orvex/test/test_observer.hpp>
#include <orvex/test/test_tools.hpp>
#include <orvex/test/unit_test_log.hpp>
#include <orvex/test/unit_test_monitor.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "ci/ci_outputs.hpp"
#include "context/test_context_text.hpp"
#include "framework/framework_detail.hpp"
#include "quiet_pass/quiet_pass.hpp"
#include "sections/section_tracker.hpp"
#include "selection/selection.hpp"
#include "streams/own_streams.hpp"
#include "text/byte_escape.hpp"
#include "threads/thread_checks.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <pthread.h>
#include <unistd.h>

namespace orvex {
namespace unit_test {

// The framework's state, and the visitor that performs a run.
class framework_impl : public test_tree_visitor {
public:
    framework_impl()
        : m_master_test_suite(INV_TEST_UNIT_ID), m_curr_test_case(INV_TEST_UNIT_ID),
          m_next_test_case_id(MIN_TEST_CASE_ID), m_next_test_suite_id(1), m_test_in_progress(false),
          m_observers_count_quietly(false), m_observers_ignore_time(true), m_run_depth(0), m_run_pid(0),
          m_exit_guard_installed(false), m_building_tree(false), m_abandoned(false)
    {}

    // The framework owns every registered unit; they go in ascending id order.
    ~framework_impl() override
    {
        for(test_unit const* tu : m_test_suites)
            delete static_cast<test_suite const*>(tu);
        for(test_unit const* tu : m_test_cases)
            delete static_cast<test_case const*>(tu);
    }

    // The registered unit with this id, or null.
    test_unit const* find(test_unit_id id) const
    {
        if(id >= MIN_TEST_CASE_ID) {
            test_unit_id const index = id - MIN_TEST_CASE_ID;
            return index < m_test_cases.size() ? m_test_cases[index] : nullptr;
        }
        return id >= 1 && id - 1 < m_test_suites.size() ? m_test_suites[id - 1] : nullptr;
    }

    void set_tu_id(test_unit& tu, test_unit_id id) { tu.p_id.set(id); }

    // Under the library lock.
    void set_current_test_case(test_unit_id id)
    {
        m_curr_test_case = id;
        ut_detail::note_test_case_change();
        ut_detail::refresh_quiet_pass();
    }

    // Calls one notice on every observer, in registration order, under the
    // library lock. An index loop keeps working if an observer registers
    // another one meanwhile.
    template<typename Notice>
    void notify(Notice const& notice)
    {
        ut_detail::library_lock const lock;
        for(std::size_t i = 0; i < m_observers.size(); ++i)
            notice(*m_observers[i]);
    }

    void visit(test_case const& tc) override
    {
        if(m_abandoned || !tc.check_dependencies()) {
            notify([&](test_observer& to) { to.test_unit_skipped(tc); });
            return;
        }

        // The processor time is read only for an observer that shows it.
        bool const timed = !m_observers_ignore_time || unit_test_log.shows_test_units();
        std::clock_t start;
        test_unit_id bkup;
        {
            ut_detail::library_lock const lock;
            notify([&](test_observer& to) { to.test_unit_start(tc); });
            start = timed ? std::clock() : 0;
            bkup = m_curr_test_case;
            set_current_test_case(tc.p_id);
            m_running.push_back(&tc);

            // Nothing buffered before the body, so that a child the body
            // forks writes only its own output. Under the lock: another
            // thread's entries may be going to the log.
            ut_detail::flush_log();
            ut_detail::flush_standard_streams();
        }

        // The body runs again while a section it reached is still to run;
        // a fault or a time-out ends the case (its sections did not unwind).
        test_tools::tt_detail::start_section_run();
        unit_test_monitor_t::error_level run_result = unit_test_monitor_t::test_ok;
        do {
            test_tools::tt_detail::start_section_pass();
            run_result = unit_test_monitor.execute_and_translate(tc);
            if(s_in_forked_child)
                end_forked_child(tc);
            test_tools::tt_detail::reset_context();
        } while((run_result == unit_test_monitor_t::test_ok || run_result == unit_test_monitor_t::unexpected_exception)
                && test_tools::tt_detail::sections_left());

        // Processor time in microseconds.
        unsigned long const elapsed
            = timed ? static_cast<unsigned long>(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC * 1e6) : 0;

        bool const critical = unit_test_monitor_t::is_critical_error(run_result);
        {
            ut_detail::library_lock const lock;
            if(critical)
                notify([](test_observer& to) { to.test_aborted(); });

            notify([&](test_observer& to) { to.test_unit_finish(tc, elapsed); });

            m_running.pop_back();
            set_current_test_case(bkup);
        }

        // The units after a critical error do not run, and are skipped.
        if(critical)
            m_abandoned = true;
    }

    bool test_suite_start(test_suite const& ts) override
    {
        if(m_abandoned || !ts.check_dependencies()) {
            notify([&](test_observer& to) { to.test_unit_skipped(ts); });
            return false;
        }
        notify([&](test_observer& to) { to.test_unit_start(ts); });
        m_running.push_back(&ts);
        return true;
    }

    void test_suite_finish(test_suite const& ts) override
    {
        m_running.pop_back();
        notify([&](test_observer& to) { to.test_unit_finish(ts, 0); });
    }

    // The units started and not yet finished, outermost first.
    std::vector<test_unit const*> m_running;

    // Whether the unit is being run: a suite whose members are being walked,
    // or the test case whose body runs.
    bool is_running(test_unit_id id) const
    {
        for(test_unit const* running : m_running) {
            if(running->p_id == id)
                return true;
        }
        return false;
    }

    // A child the body made with fork() and that returned from it: it ends
    // here, quietly, with the result of the body as it ran in the child.
    [[noreturn]] static void end_forked_child(test_case const& tc)
    {
        test_results const& tr = results_collector.results(tc.p_id);
        int const status = tr.passed() ? orvex::exit_success : tr.result_code();
        ut_detail::flush_log();
        ut_detail::flush_standard_streams();
        _exit(status);
    }

    static void mark_forked_child() { s_in_forked_child = true; }

    static bool s_in_forked_child;

    test_unit_id m_master_test_suite;
    test_unit_id m_curr_test_case;
    // The registry. Ids are given in sequence, suites from 1 and test cases
    // from MIN_TEST_CASE_ID, so a unit's id is its place here and a lookup
    // is an index.
    std::vector<test_unit const*> m_test_suites;
    std::vector<test_unit const*> m_test_cases;

    test_unit_id m_next_test_case_id;
    test_unit_id m_next_test_suite_id;

    bool m_test_in_progress;

    std::vector<test_observer*> m_observers;
    std::vector<test_observer const*> m_observers_blind_to_passes;

    bool is_blind_to_passes(test_observer const* to) const
    {
        for(test_observer const* blind : m_observers_blind_to_passes) {
            if(blind == to)
                return true;
        }
        return false;
    }
    // Whether the observers leave a passed assertion to the inline path: the
    // collector counts it once, the log and the progress bar do nothing with
    // it; any other observer needs the full way.
    bool m_observers_count_quietly;

    // Whether no observer but the log may use a test case's elapsed time.
    bool m_observers_ignore_time;

    void classify_observers()
    {
        std::size_t collectors = 0;
        bool others_silent = true;
        for(test_observer* to : m_observers) {
            if(to == &results_collector)
                ++collectors;
            else if(to != &unit_test_log && to != &progress_monitor && !is_blind_to_passes(to))
                others_silent = false;
        }
        m_observers_count_quietly = collectors == 1 && others_silent;
        m_observers_ignore_time = others_silent;
    }

    // How many calls of run are executing, whichever way they end (an
    // exception leaves m_test_in_progress set); the process that runs the
    // tests; whether the guard against a premature exit is in place.
    unsigned m_run_depth;
    pid_t m_run_pid;
    bool m_exit_guard_installed;
    // Whether the tree builders are running.
    bool m_building_tree;

    // Whether the run was abandoned after a critical error.
    bool m_abandoned;
};

bool framework_impl::s_in_forked_child = false;

namespace {

framework_impl& s_frk_impl()
{
    static framework_impl the_inst;
    return the_inst;
}

// Registers a unit of either kind; the id is taken and set only once the
// unit is in the registry.
template<typename Unit>
void register_unit(Unit* tu, std::vector<test_unit const*>& units, test_unit_id& next_id, test_unit_id limit,
                   char const* already_registered, char const* too_many)
{
    if(tu->p_id != INV_TEST_UNIT_ID)
        throw std::logic_error(already_registered);

    test_unit_id const new_id = next_id;
    if(new_id == limit)
        throw std::logic_error(too_many);

    units.push_back(tu);
    ++next_id;
    s_frk_impl().set_tu_id(*tu, new_id);
}

// Runs at process exit. A run still in progress means the process is
// leaving through exit() from a test (or anything but the end of the
// driver): say so, and make sure the exit code is not a success. A child
// made by fork() keeps its own exit status.
void report_premature_exit()
{
    framework_impl& impl = s_frk_impl();
    if((impl.m_run_depth == 0 && !impl.m_building_tree) || getpid() != impl.m_run_pid)
        return;

    ut_detail::flush_log();
    ut_detail::restore_standard_buffers();
    std::ostream& err = ut_detail::own_stderr();
    err << "Orvex.Test error: the test run ended prematurely ";
    if(impl.m_curr_test_case != INV_TEST_UNIT_ID) {
        err << "in test case \"";
        print_without_controls(err, impl.find(impl.m_curr_test_case)->p_name.get());
        err << '"';
    } else if(impl.m_building_tree) {
        err << "while the test tree was built";
    } else {
        err << "outside any test case";
    }
    err << std::endl;
    std::fflush(nullptr);
    _exit(orvex::exit_exception_failure);
}

// Marks the building of the test tree for as long as it lasts.
struct tree_building_guard {
    explicit tree_building_guard(framework_impl& impl) : m_impl(impl) { m_impl.m_building_tree = true; }
    ~tree_building_guard() { m_impl.m_building_tree = false; }
    framework_impl& m_impl;
};

// Counts a call of run for as long as it executes.
struct run_depth_guard {
    explicit run_depth_guard(framework_impl& impl) : m_impl(impl) { ++m_impl.m_run_depth; }
    ~run_depth_guard() { --m_impl.m_run_depth; }
    framework_impl& m_impl;
};

// Counts the test cases of a subtree and finds a unit in it that is running.
struct running_unit_finder : test_case_counter {
    explicit running_unit_finder(std::vector<test_unit const*> const& running)
        : m_in_progress(running), m_running(nullptr)
    {}

    void visit(test_case const& tc) override
    {
        test_case_counter::visit(tc);
        note(tc);
    }

    bool test_suite_start(test_suite const& ts) override
    {
        note(ts);
        return true;
    }

    void note(test_unit const& tu)
    {
        if(m_running)
            return;
        for(test_unit const* running : m_in_progress) {
            if(running == &tu)
                m_running = &tu;
        }
    }

    std::vector<test_unit const*> const& m_in_progress;
    test_unit const* m_running;
};

// The recovery watchdog found the run stuck after a recovered signal:
// whatever the interrupted code left held, write the results so far, as a
// critical error would, and let the process end.
void report_stuck_run(execution_exception const* unreported, char const* reason)
{
    framework_impl& impl = s_frk_impl();
    char const* name
        = impl.m_curr_test_case != INV_TEST_UNIT_ID ? impl.find(impl.m_curr_test_case)->p_name.get().c_str() : "";
    char const head[] = "Orvex.Test error: ";
    char const middle[] = " in test case \"";
    char const tail[] = "\" and ends here with the results so far\n";
    ssize_t written = write(2, head, sizeof(head) - 1);
    written = write(2, reason, std::strlen(reason));
    written = write(2, middle, sizeof(middle) - 1);
    written = write(2, name, std::strlen(name));
    written = write(2, tail, sizeof(tail) - 1);
    (void)written;

    if(unreported && impl.m_curr_test_case != INV_TEST_UNIT_ID) {
        framework::exception_caught(*unreported);
        framework::test_unit_aborted();
    }
    // No "aborted" notice: the log's entry for it allocates, and the message
    // above says as much.
    while(!impl.m_running.empty()) {
        test_unit const& tu = *impl.m_running.back();
        impl.m_running.pop_back();
        impl.notify([&](test_observer& to) { to.test_unit_finish(tu, 0); });
    }
    impl.notify([](test_observer& to) { to.test_finish(); });
    results_reporter::make_report();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

void install_exit_guard(framework_impl& impl)
{
    impl.m_run_pid = getpid();
    if(impl.m_exit_guard_installed)
        return;
    impl.m_exit_guard_installed = true;
    orvex::detail::set_stuck_run_reporter(&report_stuck_run);
    std::atexit(&report_premature_exit);
    std::at_quick_exit(&report_premature_exit);
    pthread_atfork(nullptr, nullptr, &framework_impl::mark_forked_child);
}

} // namespace

namespace framework {

void init(int argc, char* argv[])
{
    ut_detail::set_runner_thread();
    runtime_config::init(&argc, argv);
    // --help.
    if(ut_detail::answer_arguments(argc, argv))
        return;

    unit_test_log.set_threshold_level(runtime_config::log_level());
    unit_test_log.set_format(runtime_config::log_format());

    results_reporter::set_level(runtime_config::report_level());
    results_reporter::set_format(runtime_config::report_format());

    // The collector comes first so that its records are complete before the
    // log and the progress bar hear of the same event.
    register_observer(results_collector);
    register_observer(unit_test_log);
    if(runtime_config::show_progress())
        register_observer(progress_monitor);
    ci::set_up_outputs(argc > 0 ? argv[0] : nullptr);

    if(runtime_config::detect_memory_leak() > 0)
        orvex::detect_memory_leak(runtime_config::detect_memory_leak());

    // A builder that ends the process leaves no success code behind.
    test_suite* master;
    {
        install_exit_guard(s_frk_impl());
        tree_building_guard const building(s_frk_impl());
        master = init_unit_test_suite(argc, argv);
    }
    if(!master)
        throw std::logic_error("Fail to initialize test suite");

    s_frk_impl().m_master_test_suite = master->p_id;
    // Unknown arguments, --run_test, the shard and --list_content.
    ut_detail::select_units(*master, argc, argv);
}

void register_test_unit(test_case* tc)
{
    register_unit(tc, s_frk_impl().m_test_cases, s_frk_impl().m_next_test_case_id, MAX_TEST_CASE_ID,
                  "Test case already registered", "Too many test cases");
}

void register_test_unit(test_suite* ts)
{
    register_unit(ts, s_frk_impl().m_test_suites, s_frk_impl().m_next_test_suite_id, MAX_TEST_SUITE_ID,
                  "Test suite already registered", "Too many test suites");
}

void register_observer(test_observer& to)
{
    ut_detail::library_lock const lock;
    s_frk_impl().m_observers.push_back(&to);
    s_frk_impl().classify_observers();
    ut_detail::refresh_quiet_pass();
}

void reset_observers()
{
    ut_detail::library_lock const lock;
    s_frk_impl().m_observers.clear();
    s_frk_impl().classify_observers();
    ut_detail::refresh_quiet_pass();
}

test_suite const& master_test_suite()
{
    if(s_frk_impl().m_master_test_suite == INV_TEST_UNIT_ID)
        throw std::logic_error("No master test suite");
    return get<test_suite>(s_frk_impl().m_master_test_suite);
}

test_case const& current_test_case()
{
    if(s_frk_impl().m_curr_test_case == INV_TEST_UNIT_ID)
        throw std::logic_error("No test case is running");
    return get<test_case>(s_frk_impl().m_curr_test_case);
}

test_unit const& get(test_unit_id id, test_unit_type t)
{
    // A lookup never adds an entry: an unknown id is an error.
    test_unit const* tu = s_frk_impl().find(id);
    if(!tu)
        throw std::logic_error("Invalid test unit id " + std::to_string(id));

    if((tu->p_type.get() & t) == 0)
        throw std::logic_error("Invalid test unit type");

    return *tu;
}

void run(test_unit_id id, bool continue_test)
{
    framework_impl& impl = s_frk_impl();

    if(id == INV_TEST_UNIT_ID)
        id = impl.m_master_test_suite;
    if(id == INV_TEST_UNIT_ID)
        throw std::logic_error("Test unit is initialized");

    running_unit_finder tcc(impl.m_running);
    traverse_test_tree(id, tcc);
    if(tcc.m_running)
        throw std::logic_error("Test unit \"" + tcc.m_running->p_name.get()
                               + "\" is already running and cannot be run again");

    // The signal set-up stays from one test case to the next; a time-out
    // of an enclosing test case waits until the run is back in its body.
    orvex::detail::monitor_session const monitor_session;
    orvex::detail::time_out_deferral const bookkeeping;

    // A call made while a run is in progress continues it, unless told not to.
    bool const call_start_finish = !continue_test || !impl.m_test_in_progress;
    bool const was_in_progress = impl.m_test_in_progress;

    if(impl.m_run_depth == 0) {
        ut_detail::set_runner_thread();
        install_exit_guard(impl);
        impl.m_running.clear();
    }
    run_depth_guard const depth(impl);
    impl.m_test_in_progress = true;

    if(call_start_finish)
        impl.notify([&](test_observer& to) { to.test_start(tcc.m_count); });

    switch(runtime_config::random_seed()) {
    case 0:
        break;
    case 1: {
        unsigned const seed = static_cast<unsigned>(std::time(nullptr));
        ORVEX_MESSAGE("Test cases order is shuffled using seed: " << seed);
        std::srand(seed);
        break;
    }
    default:
        ORVEX_MESSAGE("Test cases order is shuffled using seed: " << runtime_config::random_seed());
        std::srand(static_cast<unsigned>(runtime_config::random_seed()));
    }

    // A critical error abandons this run only; the run that called this
    // one, if any, goes on.
    bool const was_abandoned = impl.m_abandoned;
    impl.m_abandoned = false;
    try {
        traverse_test_tree(id, impl);
    } catch(unit_test::test_aborted const&) {
        // The critical error was reported; the run ends here.
    }
    impl.m_abandoned = was_abandoned;

    if(call_start_finish)
        impl.notify([](test_observer& to) { to.test_finish(); });

    impl.m_test_in_progress = was_in_progress;
}

void run(test_unit const* tu, bool continue_test)
{
    if(!tu)
        throw std::logic_error("No test unit to run");
    run(tu->p_id, continue_test);
}

void assertion_result(bool passed)
{
    s_frk_impl().notify([=](test_observer& to) { to.assertion_result(passed); });
}

void exception_caught(execution_exception const& ex)
{
    s_frk_impl().notify([&](test_observer& to) { to.exception_caught(ex); });
}

void test_unit_aborted()
{
    test_case const& tc = current_test_case();
    s_frk_impl().notify([&](test_observer& to) { to.test_unit_aborted(tc); });
}

void test_case_skipped(const_string reason)
{
    ut_detail::library_lock const lock;
    test_case const& tc = current_test_case();
    s_frk_impl().notify([&](test_observer& to) { to.test_case_skipped(tc, reason); });
}

void section_started(const_string name)
{
    ut_detail::library_lock const lock;
    test_case const& tc = current_test_case();
    s_frk_impl().notify([&](test_observer& to) { to.test_section_start(tc, name); });
}

void section_finished(const_string name, bool aborted)
{
    ut_detail::library_lock const lock;
    test_case const& tc = current_test_case();
    s_frk_impl().notify([&](test_observer& to) { to.test_section_finish(tc, name, aborted); });
}

} // namespace framework

namespace ut_detail {

void register_observer_blind_to_passes(test_observer& to)
{
    s_frk_impl().m_observers_blind_to_passes.push_back(&to);
    framework::register_observer(to);
}

bool is_registered(test_unit_id id)
{
    return s_frk_impl().find(id) != nullptr;
}

bool is_running(test_unit_id id)
{
    return s_frk_impl().is_running(id);
}

bool run_abandoned()
{
    return s_frk_impl().m_abandoned;
}

bool observers_count_quietly()
{
    return s_frk_impl().m_observers_count_quietly;
}

test_unit_id running_test_case()
{
    return s_frk_impl().m_curr_test_case;
}

bool test_case_running()
{
    return running_test_case() != INV_TEST_UNIT_ID;
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

// The framework: the observers, and the run of the registered test units.
#include <orvex/test/framework.hpp>

#include <orvex/cstdlib.hpp>

#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/test_observer.hpp>
#include <orvex/test/unit_test_log.hpp>
#include <orvex/test/unit_test_monitor.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "context/test_context_text.hpp"
#include "framework/framework_detail.hpp"
#include "log/log_listener.hpp"
#include "log/running_case.hpp"
#include "monitor/caught_exception_notices.hpp"
#include "quiet_pass/quiet_pass.hpp"
#include "repetition/repetition.hpp"
#include "sections/section_tracker.hpp"
#include "streams/own_streams.hpp"
#include "text/byte_escape.hpp"
#include "threads/thread_checks.hpp"
#include "tree/unit_registry.hpp"
#include "tree/walk_order.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <pthread.h>
#include <unistd.h>

namespace orvex {
namespace unit_test {

namespace {

ut_detail::run_results s_run_results = {nullptr, nullptr};

} // namespace

// The framework's state, and the visitor that performs a run.
class framework_state : public test_tree_visitor {
public:
    framework_state()
        : m_master_test_suite(INV_TEST_UNIT_ID), m_curr_test_case(nullptr), m_test_in_progress(false),
          m_observers_count_quietly(false), m_observers_ignore_time(true), m_run_depth(0), m_run_pid(0),
          m_exit_guard_installed(false), m_building_tree(false), m_abandoned(false)
    {
        hand_over_notices();
    }

    // What the modules below the framework ask of it: the test tree whether
    // a unit runs, the unit test monitor and the section tracker where their
    // notices go and which case runs.
    static void hand_over_notices();

    // Under the library lock.
    void set_current_test_case(test_case const* tc)
    {
        m_curr_test_case = tc;
        ut_detail::note_test_case_change(tc);
        ut_detail::set_logged_test_case(tc);
        tell_quiet_pass();
    }

    // The inline path depends on the observers and on whether a case runs.
    void tell_quiet_pass() const { ut_detail::note_run_for_quiet_pass(m_observers_count_quietly && m_curr_test_case); }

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
        if(m_abandoned || m_stopped || !tc.check_dependencies()) {
            notify([&](test_observer& to) { to.test_unit_skipped(tc); });
            return;
        }
        if(m_case_runner) {
            m_case_runner->run_case(tc);
            return;
        }
        run_here(tc);
    }

    // Runs one test case in this process: its notices, its body under the
    // monitor (again for each section left), its processor time.
    void run_here(test_case const& tc)
    {
        // The processor time is read only for an observer that shows it.
        bool const timed = !m_observers_ignore_time || unit_test_log.shows_test_units();
        std::clock_t start;
        test_case const* bkup;
        {
            ut_detail::library_lock const lock;
            notify([&](test_observer& to) { to.test_unit_start(tc); });
            start = timed ? std::clock() : 0;
            bkup = m_curr_test_case;
            set_current_test_case(&tc);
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
        count_failed_case(tc);
    }

    // --abort_after=N: the N-th failed test case stops the run; the units
    // after it are skipped as not run.
    void count_failed_case(test_case const& tc)
    {
        unsigned const limit = runtime_config::abort_after();
        if(limit == 0 || m_stopped || !s_run_results.case_status
           || s_run_results.case_status(tc.p_id) == orvex::exit_success)
            return;
        if(++m_failed_cases < limit)
            return;
        m_stopped = true;
        std::string const text = "The run stops here: " + std::to_string(limit)
                                 + (limit == 1 ? " test case failed" : " test cases failed")
                                 + " (--abort_after=" + std::to_string(limit) + "); the rest is not run";
        unit_test_log << log::begin() << log::file("libs/test/src/framework.cpp") << log::line(__LINE__)
                      << log_messages << const_string(text) << log::end();
    }

    bool test_suite_start(test_suite const& ts) override
    {
        if(m_abandoned || m_stopped || !ts.check_dependencies()) {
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
        int const status = s_run_results.case_status ? s_run_results.case_status(tc.p_id) : orvex::exit_success;
        ut_detail::flush_log();
        ut_detail::flush_standard_streams();
        _exit(status);
    }

    static void mark_forked_child() { s_in_forked_child = true; }

    static bool s_in_forked_child;

    test_unit_id m_master_test_suite;
    // The running test case, or null.
    test_case const* m_curr_test_case;

    bool m_test_in_progress;

    std::vector<test_observer*> m_observers;
    // The observers whose use of the notices is known (see observer_use);
    // any other uses every notice.
    std::vector<std::pair<test_observer const*, ut_detail::observer_use>> m_observer_uses;

    ut_detail::observer_use use_of(test_observer const* to) const
    {
        for(auto const& known : m_observer_uses) {
            if(known.first == to)
                return known.second;
        }
        return ut_detail::observer_use::every_notice;
    }
    // Whether the observers leave a passed assertion to the inline path: one
    // counts it (the collector), which the inline path does for it, and the
    // others do nothing with it; any other observer needs the full way.
    bool m_observers_count_quietly;

    // Whether no observer but the log may use a test case's elapsed time.
    bool m_observers_ignore_time;

    void classify_observers()
    {
        std::size_t counters = 0;
        bool others_silent = true;
        for(test_observer* to : m_observers) {
            ut_detail::observer_use const use = use_of(to);
            if(use == ut_detail::observer_use::counts_passes)
                ++counters;
            else if(use != ut_detail::observer_use::ignores_passes)
                others_silent = false;
        }
        m_observers_count_quietly = counters == 1 && others_silent;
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
    // The failed test cases of the run so far, and whether --abort_after
    // stopped it.
    unsigned m_failed_cases = 0;
    bool m_stopped = false;
    // The seed the last run was shuffled with; 0 when it was not.
    unsigned m_seed = 0;

    // What runs the test cases the walk reaches instead of this process, if
    // anything (the worker pool of --jobs).
    ut_detail::case_runner* m_case_runner = nullptr;
};

bool framework_state::s_in_forked_child = false;

void framework_state::hand_over_notices()
{
    ut_detail::set_unit_running_query(&ut_detail::is_running);
    ut_detail::set_caught_exception_notices({&framework::exception_caught, &framework::test_unit_aborted});
    test_tools::tt_detail::set_section_notices(
        {&framework::current_test_case, &framework::section_started, &framework::section_finished});
}

namespace {

// Whether init opens the outputs for CI; a worker process of the pool
// leaves them to the program's own process.
bool s_outputs_for_ci = true;

framework_state& s_framework_impl()
{
    static framework_state the_inst;
    return the_inst;
}

// Made as the library loads: the tree, the monitor and the tracker have what
// the framework hands them before a unit is built or a body runs.
struct set_up_at_load {
    set_up_at_load() { s_framework_impl(); }
} const s_set_up_at_load;

// Runs at process exit. A run still in progress means the process is
// leaving through exit() from a test (or anything but the end of the
// driver): say so, and make sure the exit code is not a success. A child
// made by fork() keeps its own exit status.
void report_premature_exit()
{
    framework_state& impl = s_framework_impl();
    if((impl.m_run_depth == 0 && !impl.m_building_tree) || getpid() != impl.m_run_pid)
        return;

    ut_detail::flush_log();
    ut_detail::restore_standard_buffers();
    std::ostream& err = ut_detail::own_stderr();
    err << "Orvex.Test error: the test run ended prematurely ";
    if(impl.m_curr_test_case) {
        err << "in test case \"";
        print_without_controls(err, impl.m_curr_test_case->p_name.get());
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
    explicit tree_building_guard(framework_state& impl) : m_impl(impl) { m_impl.m_building_tree = true; }
    ~tree_building_guard() { m_impl.m_building_tree = false; }
    framework_state& m_impl;
};

// Counts a call of run for as long as it executes.
struct run_depth_guard {
    explicit run_depth_guard(framework_state& impl) : m_impl(impl) { ++m_impl.m_run_depth; }
    ~run_depth_guard() { --m_impl.m_run_depth; }
    framework_state& m_impl;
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
    framework_state& impl = s_framework_impl();
    char const* name = impl.m_curr_test_case ? impl.m_curr_test_case->p_name.get().c_str() : "";
    char const head[] = "Orvex.Test error: ";
    char const middle[] = " in test case \"";
    char const tail[] = "\" and ends here with the results so far\n";
    ssize_t written = write(2, head, sizeof(head) - 1);
    written = write(2, reason, std::strlen(reason));
    written = write(2, middle, sizeof(middle) - 1);
    written = write(2, name, std::strlen(name));
    written = write(2, tail, sizeof(tail) - 1);
    (void)written;

    if(unreported && impl.m_curr_test_case) {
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
    if(s_run_results.write_report)
        s_run_results.write_report();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

// The seed of a shuffled run, as a message entry of the log. Its location
// names this file as users' logs know it.
void log_seed(unsigned seed)
{
    std::string const text = "Test cases order is shuffled using seed: " + std::to_string(seed);
    unit_test_log << log::begin() << log::file("libs/test/src/framework.cpp") << log::line(__LINE__) << log_messages
                  << const_string(text) << log::end();
}

void install_exit_guard(framework_state& impl)
{
    impl.m_run_pid = getpid();
    if(impl.m_exit_guard_installed)
        return;
    impl.m_exit_guard_installed = true;
    orvex::detail::set_stuck_run_reporter(&report_stuck_run);
    std::atexit(&report_premature_exit);
    std::at_quick_exit(&report_premature_exit);
    pthread_atfork(nullptr, nullptr, &framework_state::mark_forked_child);
}

} // namespace

namespace framework {

void register_test_unit(test_case* tc)
{
    ut_detail::register_unit(*tc);
}

void register_test_unit(test_suite* ts)
{
    ut_detail::register_unit(*ts);
}

void register_observer(test_observer& to)
{
    ut_detail::library_lock const lock;
    s_framework_impl().m_observers.push_back(&to);
    s_framework_impl().classify_observers();
    s_framework_impl().tell_quiet_pass();
}

void reset_observers()
{
    ut_detail::library_lock const lock;
    s_framework_impl().m_observers.clear();
    s_framework_impl().classify_observers();
    s_framework_impl().tell_quiet_pass();
}

test_suite const& master_test_suite()
{
    if(s_framework_impl().m_master_test_suite == INV_TEST_UNIT_ID)
        throw std::logic_error("No master test suite");
    return get<test_suite>(s_framework_impl().m_master_test_suite);
}

test_case const& current_test_case()
{
    test_case const* const tc = s_framework_impl().m_curr_test_case;
    if(!tc)
        throw std::logic_error("No test case is running");
    return *tc;
}

test_unit const& get(test_unit_id id, test_unit_type t)
{
    return ut_detail::registered_unit(id, t);
}

void run(test_unit_id id, bool continue_test)
{
    framework_state& impl = s_framework_impl();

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
        impl.m_failed_cases = 0;
        impl.m_stopped = false;
    }
    run_depth_guard const depth(impl);
    impl.m_test_in_progress = true;

    // The seed of a shuffled run, known before test_start so that the
    // observers can keep it (the JUnit file's properties, the replay hint).
    unsigned const seed = runtime_config::random_seed() == 1 ? static_cast<unsigned>(std::time(nullptr))
                                                             : runtime_config::random_seed();
    impl.m_seed = seed;

    // --repeat: a run of its own walks the tree once per repetition; a run
    // started within one walks it once.
    bool const repeats = call_start_finish && impl.m_run_depth == 1 && ut_detail::repeating();

    if(call_start_finish)
        impl.notify([&](test_observer& to) {
            to.test_start(repeats ? ut_detail::planned_case_runs(tcc.m_count) : tcc.m_count);
        });

    // A critical error abandons this run only; the run that called this
    // one, if any, goes on.
    bool const was_abandoned = impl.m_abandoned;
    for(unsigned repetition = 1;; ++repetition) {
        if(repeats) {
            std::string const started = ut_detail::start_repetition(repetition);
            ut_detail::log_run_message("libs/test/src/framework.cpp", __LINE__, started);
        }
        unsigned const walk_seed = ut_detail::repetition_seed(seed, repetition);
        if(walk_seed != 0) {
            log_seed(walk_seed);
            ut_detail::draw_walk_order(id, walk_seed);
        }
        // A runner that looks at the walk in advance walks the order drawn above.
        if(impl.m_case_runner) {
            impl.m_case_runner->walk_starts(id);
        }

        impl.m_abandoned = false;
        try {
            traverse_test_tree(id, impl);
        } catch(unit_test::test_aborted const&) {
            // The critical error was reported; the run ends here.
        }
        // A tree without a test case has nothing to repeat: until a failure,
        // it would go round for ever.
        if(!repeats || tcc.m_count == 0)
            break;
        // A critical error or --abort_after ends the repetitions too.
        bool const failed
            = impl.m_abandoned || (s_run_results.case_status && s_run_results.case_status(id) != orvex::exit_success);
        if(!ut_detail::another_repetition(failed) || impl.m_abandoned || impl.m_stopped)
            break;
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
    s_framework_impl().notify([=](test_observer& to) { to.assertion_result(passed); });
}

void assertion_failed(const_string file, std::size_t line)
{
    // A check outside any test case (in a tree builder, say) has no case.
    test_case const* const tc = s_framework_impl().m_curr_test_case;
    if(!tc)
        return;
    s_framework_impl().notify([&](test_observer& to) { to.assertion_failed(*tc, file, line); });
}

void exception_caught(execution_exception const& ex)
{
    s_framework_impl().notify([&](test_observer& to) { to.exception_caught(ex); });
}

void test_unit_aborted()
{
    test_case const& tc = current_test_case();
    s_framework_impl().notify([&](test_observer& to) { to.test_unit_aborted(tc); });
}

void test_case_skipped(const_string reason)
{
    ut_detail::library_lock const lock;
    test_case const& tc = current_test_case();
    s_framework_impl().notify([&](test_observer& to) { to.test_case_skipped(tc, reason); });
}

void section_started(const_string name)
{
    ut_detail::library_lock const lock;
    test_case const& tc = current_test_case();
    s_framework_impl().notify([&](test_observer& to) { to.test_section_start(tc, name); });
}

void section_finished(const_string name, bool aborted)
{
    ut_detail::library_lock const lock;
    test_case const& tc = current_test_case();
    s_framework_impl().notify([&](test_observer& to) { to.test_section_finish(tc, name, aborted); });
}

} // namespace framework

namespace ut_detail {

test_suite& build_test_tree(int argc, char* argv[])
{
    // A builder that ends the process leaves no success code behind.
    test_suite* master;
    {
        install_exit_guard(s_framework_impl());
        tree_building_guard const building(s_framework_impl());
        master = init_unit_test_suite(argc, argv);
    }
    if(!master)
        throw std::logic_error("Fail to initialize test suite");
    s_framework_impl().m_master_test_suite = master->p_id;
    return *master;
}

void set_run_results(run_results const& results)
{
    s_run_results = results;
}

void note_observer_use(test_observer const& to, observer_use use)
{
    library_lock const lock;
    framework_state& impl = s_framework_impl();
    impl.m_observer_uses.emplace_back(&to, use);
    impl.classify_observers();
    impl.tell_quiet_pass();
}


bool is_registered(test_unit_id id)
{
    return find_unit(id) != nullptr;
}

bool is_running(test_unit_id id)
{
    return s_framework_impl().is_running(id);
}

bool run_abandoned()
{
    return s_framework_impl().m_abandoned;
}

void set_case_runner(case_runner* runner)
{
    s_framework_impl().m_case_runner = runner;
}

void set_outputs_for_ci(bool set_up)
{
    s_outputs_for_ci = set_up;
}

bool outputs_for_ci()
{
    return s_outputs_for_ci;
}

void run_cases_here(test_case const* (*next)(void*), void* context)
{
    framework_state& impl = s_framework_impl();
    orvex::detail::monitor_session const monitor_session;
    orvex::detail::time_out_deferral const bookkeeping;
    ut_detail::set_runner_thread();
    impl.m_running.clear();
    impl.m_test_in_progress = true;
    impl.m_abandoned = false;
    // A run is in progress for the cases (a run they start nests in it),
    // and no process is the one whose exit the guard reports: a worker
    // that ends is the program's process's to report.
    run_depth_guard const depth(impl);
    impl.m_run_pid = 0;
    // The suites around a case are running while it runs, as in a walk.
    std::vector<test_unit const*> const& suites = registered_suites();
    std::vector<test_unit_id> parent_of(suites.size() + registered_case_count() + 1, INV_TEST_UNIT_ID);
    auto const index
        = [&](test_unit_id id) { return id >= MIN_TEST_CASE_ID ? suites.size() + 1 + (id - MIN_TEST_CASE_ID) : id; };
    for(test_unit const* suite : suites) {
        for(test_unit_id member : static_cast<test_suite const*>(suite)->members())
            parent_of[index(member)] = suite->p_id;
    }
    while(!impl.m_abandoned) {
        test_case const* tc = next(context);
        if(!tc)
            break;
        std::size_t const outer = impl.m_running.size();
        for(test_unit_id id = parent_of[index(tc->p_id)]; id != INV_TEST_UNIT_ID; id = parent_of[index(id)])
            impl.m_running.insert(impl.m_running.begin() + static_cast<std::ptrdiff_t>(outer), find_unit(id));
        impl.run_here(*tc);
        impl.m_running.resize(outer);
    }
    impl.m_test_in_progress = false;
}

void replay_notice(replayed what, test_unit const* tu, unsigned long value)
{
    framework_state& impl = s_framework_impl();
    ut_detail::library_lock const lock;
    switch(what) {
    case replayed::unit_start:
        impl.notify([&](test_observer& to) { to.test_unit_start(*tu); });
        impl.m_running.push_back(tu);
        if(tu->p_type == tut_case)
            impl.set_current_test_case(static_cast<test_case const*>(tu));
        break;
    case replayed::unit_finish: {
        impl.notify([&](test_observer& to) { to.test_unit_finish(*tu, value); });
        impl.m_running.pop_back();
        // The case that ran around it, if any, is current again.
        test_case const* current = nullptr;
        for(test_unit const* running : impl.m_running) {
            if(running->p_type == tut_case)
                current = static_cast<test_case const*>(running);
        }
        if(tu->p_type == tut_case)
            impl.set_current_test_case(current);
        break;
    }
    case replayed::unit_skipped:
        impl.notify([&](test_observer& to) { to.test_unit_skipped(*tu); });
        break;
    case replayed::run_start:
        impl.notify([&](test_observer& to) { to.test_start(value); });
        break;
    case replayed::run_finish:
        impl.notify([](test_observer& to) { to.test_finish(); });
        break;
    case replayed::run_aborted:
        impl.notify([](test_observer& to) { to.test_aborted(); });
        break;
    }
}

unsigned shuffle_seed()
{
    return s_framework_impl().m_seed;
}

bool run_stopped()
{
    return s_framework_impl().m_stopped;
}

std::string run_stop_reason()
{
    unsigned const limit = runtime_config::abort_after();
    return "the run stopped after " + std::to_string(limit)
           + (limit == 1 ? " failed test case" : " failed test cases");
}

test_unit_id running_test_case()
{
    test_case const* const tc = s_framework_impl().m_curr_test_case;
    return tc ? tc->p_id.get() : INV_TEST_UNIT_ID;
}

bool test_case_running()
{
    return running_test_case() != INV_TEST_UNIT_ID;
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

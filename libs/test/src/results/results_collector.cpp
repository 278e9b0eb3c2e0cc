// The results collector: per-unit records, the pass rule and the exit code.
#include <orvex/test/results_collector.hpp>

#include <orvex/cstdlib.hpp>
#include <orvex/test/detail/quiet_pass.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/test_tools.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "framework/framework_detail.hpp"
#include "quiet_pass/quiet_pass.hpp"
#include "repetition/repetition.hpp"
#include "results/case_end_check.hpp"
#include "threads/thread_checks.hpp"
#include "tree/unit_outcome.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <string>

namespace orvex {
namespace unit_test {

namespace {

// The record store. Ids of registered units are dense (suites from 1, test
// cases from MIN_TEST_CASE_ID), so their records sit at their unit's place
// and a lookup is an index; a deque keeps references valid as it grows. Any
// other id gets its record in m_other_results. A lookup inserts a cleared
// record where there is none.
struct results_collector_impl {
    std::deque<test_results> m_suite_results;
    std::deque<test_results> m_case_results;
    std::map<test_unit_id, test_results> m_other_results;
    // The reasons of the cases that skipped themselves.
    std::map<test_unit_id, std::string> m_skip_reasons;
    // The sections of the cases that have any.
    std::map<test_unit_id, std::vector<results_collector_t::section_results>> m_sections;
    // The open sections of the running case: each one's place in the list
    // and the case's counts when it started.
    struct open_section {
        std::size_t m_index;
        counter_t m_passed_before;
        counter_t m_failed_before;
    };
    std::vector<std::string> m_open_names;
    std::vector<open_section> m_open_sections;

    // The record of the test case that started last: most lookups of a
    // run are for it.
    test_unit_id m_last_case_id = INV_TEST_UNIT_ID;
    test_results* m_last_case = nullptr;

    // Passes counted on other threads than the runner, and the passed count
    // of their test case: only the runner writes a passed count, which its
    // inline path changes without the lock, so they wait here until the
    // runner next looks up a record (at the latest when the case ends).
    // Whether the check at the end of a case is being made.
    bool m_checking_case_end = false;

    counter_t m_thread_passes = 0;
    counter_t* m_thread_passes_target = nullptr;

    test_results& record(test_unit_id id)
    {
        if(m_thread_passes != 0 && ut_detail::on_runner_thread()) {
            *m_thread_passes_target += m_thread_passes;
            m_thread_passes = 0;
        }
        return find(id);
    }

    void count_thread_pass(counter_t& target)
    {
        m_thread_passes_target = &target;
        ++m_thread_passes;
    }

    test_results& find(test_unit_id id)
    {
        if(id == m_last_case_id)
            return *m_last_case;
        if(!ut_detail::is_registered(id))
            return m_other_results[id];

        bool const is_case = id >= MIN_TEST_CASE_ID;
        std::deque<test_results>& store = is_case ? m_case_results : m_suite_results;
        std::size_t const index = is_case ? id - MIN_TEST_CASE_ID : id - 1;
        if(index >= store.size())
            store.resize(index + 1);
        return store[index];
    }

    test_results& start_case(test_unit_id id)
    {
        m_last_case_id = INV_TEST_UNIT_ID;
        m_last_case = &record(id);
        m_last_case_id = id;
        return *m_last_case;
    }

    // The records of the repetition in progress go; those of the earlier
    // repetitions stay, and so do the reasons of the cases that skipped
    // themselves (a case's reason goes when it starts again).
    void clear_repetition()
    {
        m_last_case_id = INV_TEST_UNIT_ID;
        m_last_case = nullptr;
        // The records go: the inline path must not keep one.
        ut_detail::set_quiet_pass_counter(nullptr);
        ut_detail::refresh_quiet_pass();
        m_thread_passes = 0;
        m_suite_results.clear();
        m_case_results.clear();
        m_other_results.clear();
        m_sections.clear();
        m_open_names.clear();
        m_open_sections.clear();
    }

    void clear()
    {
        clear_repetition();
        m_skip_reasons.clear();
        m_suite_totals.clear();
        m_case_totals.clear();
        m_section_totals.clear();
    }

    // --repeat: the records of the earlier repetitions, summed.
    std::deque<test_results> m_suite_totals;
    std::deque<test_results> m_case_totals;
    std::map<test_unit_id, std::vector<results_collector_t::section_results>> m_section_totals;

    // Adds the repetition that ended to the totals, and clears its records
    // for the next one: a dependency is judged by its own repetition.
    void fold_repetition();
    // After the last repetition: the records become the totals, each suite
    // summed again from its members.
    void publish_totals(test_suite const& master);
    // A suite's counts from its members' records, the member suites first.
    void sum_suite(test_suite const& suite);
};

// A record's counts and flags are written only by the observer's notices;
// the totals of the repetitions are whole values put in their place.
template<typename Property, typename Value>
void put(Property& property, Value value)
{
    property = Property(value);
}

// A unit's outcome over the repetitions: failed when any repetition failed,
// skipped when every one skipped it. Expected failures count as many as
// each repetition used, so that one repetition's excess is not made good by
// another's shortfall.
void fold_outcome(test_results& total, test_results const& run)
{
    put(total.p_expected_failures,
        total.p_expected_failures.get() + std::min(run.p_assertions_failed.get(), run.p_expected_failures.get()));
    put(total.p_aborted, total.p_aborted || run.p_aborted);
    put(total.p_skipped, total.p_skipped && run.p_skipped);
}

// A case's record: its assertions summed as well.
void fold_case(test_results& total, test_results const& run)
{
    put(total.p_assertions_passed, total.p_assertions_passed.get() + run.p_assertions_passed.get());
    put(total.p_assertions_failed, total.p_assertions_failed.get() + run.p_assertions_failed.get());
    fold_outcome(total, run);
}

// A suite's record: its counts are summed from its members once they are
// all folded; skipped every time, it stays as the last repetition left it.
void fold_suite(test_results& total, test_results const& run)
{
    if(total.p_skipped && run.p_skipped)
        put(total.p_test_cases_skipped, run.p_test_cases_skipped.get());
    fold_outcome(total, run);
}

// The place of the section at this path in a case's list; the list's size
// when it is not there.
std::size_t section_index(std::vector<results_collector_t::section_results> const& list, std::string const& path)
{
    std::size_t index = 0;
    while(index < list.size() && list[index].path != path)
        ++index;
    return index;
}

template<typename Fold>
void fold_store(std::deque<test_results>& totals, std::deque<test_results> const& runs, Fold fold)
{
    if(totals.size() < runs.size())
        totals.resize(runs.size());
    for(std::size_t i = 0; i < runs.size(); ++i)
        fold(totals[i], runs[i]);
}

void results_collector_impl::fold_repetition()
{
    fold_store(m_case_totals, m_case_results, &fold_case);
    fold_store(m_suite_totals, m_suite_results, &fold_suite);
    for(auto const& unit : m_sections) {
        std::vector<results_collector_t::section_results>& totals = m_section_totals[unit.first];
        for(results_collector_t::section_results const& section : unit.second) {
            std::size_t const index = section_index(totals, section.path);
            if(index == totals.size()) {
                totals.push_back(section);
                continue;
            }
            totals[index].assertions_passed += section.assertions_passed;
            totals[index].assertions_failed += section.assertions_failed;
            totals[index].aborted = totals[index].aborted || section.aborted;
        }
    }
    clear_repetition();
}

void results_collector_impl::publish_totals(test_suite const& master)
{
    fold_repetition();
    m_case_results.swap(m_case_totals);
    m_suite_results.swap(m_suite_totals);
    m_sections.swap(m_section_totals);
    m_case_totals.clear();
    m_suite_totals.clear();
    m_section_totals.clear();
    // A reason is for a case that skipped every time.
    for(auto reason = m_skip_reasons.begin(); reason != m_skip_reasons.end();) {
        if(find(reason->first).p_skipped)
            ++reason;
        else
            reason = m_skip_reasons.erase(reason);
    }
    sum_suite(master);
}

void results_collector_impl::sum_suite(test_suite const& suite)
{
    for(test_unit_id id : suite.members()) {
        test_unit const& member = framework::get(id, tut_any);
        if(member.p_type == tut_suite)
            sum_suite(static_cast<test_suite const&>(member));
    }
    test_results& tr = find(suite.p_id);
    if(tr.p_skipped)
        return;
    test_results summed;
    put(summed.p_skipped, false);
    put(summed.p_aborted, tr.p_aborted.get());
    put(summed.p_expected_failures, tr.p_expected_failures.get());
    tr = summed;
    results_collect_helper ch(tr, suite);
    traverse_test_tree(suite, ch);
}

results_collector_impl& s_rc_impl()
{
    static results_collector_impl the_inst;
    return the_inst;
}

// --repeat: each repetition after the first starts with cleared records,
// the earlier ones' kept in the totals.
struct repetition_totals final : ut_detail::repetition_listener {
    void repetition_starts(unsigned number) override
    {
        if(number == 1)
            return;
        ut_detail::library_lock const lock;
        s_rc_impl().fold_repetition();
    }
};

repetition_totals s_repetition_totals;

// A place to stop in a debugger at the first failure of a test case.
void first_failed_assertion()
{}


// The tree asks whether the units a unit depends on passed; the records
// answer, from the library's load on.
bool unit_passed(test_unit_id id)
{
    return results_collector.results(id).passed();
}

struct dependency_answer {
    dependency_answer() { ut_detail::set_unit_passed_query(&unit_passed); }
} const s_dependency_answer;
} // namespace

// ---------------------------------------------------------------------------
// test_results

test_results::test_results()
{
    clear();
}

bool test_results::passed() const
{
    return !p_skipped && p_test_cases_failed.get() == 0 && p_assertions_failed.get() <= p_expected_failures.get()
           && !p_aborted;
}

int test_results::result_code() const
{
    if(passed())
        return exit_success;
    if(p_assertions_failed.get() > p_expected_failures.get() || p_skipped)
        return exit_test_failure;
    return exit_exception_failure;
}

void test_results::operator+=(test_results const& tr)
{
    p_assertions_passed.ref() += tr.p_assertions_passed;
    p_assertions_failed.ref() += tr.p_assertions_failed;
    p_test_cases_passed.ref() += tr.p_test_cases_passed;
    p_test_cases_failed.ref() += tr.p_test_cases_failed;
    p_test_cases_skipped.ref() += tr.p_test_cases_skipped;
}

void test_results::clear()
{
    p_assertions_passed.set(0);
    p_assertions_failed.set(0);
    p_expected_failures.set(0);
    p_test_cases_passed.set(0);
    p_test_cases_failed.set(0);
    p_test_cases_skipped.set(0);
    p_aborted.set(false);
    p_skipped.set(true);
}

// ---------------------------------------------------------------------------
// Summing a finished suite from its direct members

void results_collect_helper::visit(test_case const& tc)
{
    test_results const& tr = results_collector.results(tc.p_id);
    m_tr += tr;

    if(tr.passed())
        ++m_tr.p_test_cases_passed.ref();
    else if(tr.p_skipped)
        ++m_tr.p_test_cases_skipped.ref();
    else
        ++m_tr.p_test_cases_failed.ref();
}

bool results_collect_helper::test_suite_start(test_suite const& ts)
{
    if(m_ts.p_id == ts.p_id.get())
        return true;

    // A member suite's record already holds the sums of its own members.
    m_tr += results_collector.results(ts.p_id);
    return false;
}

// ---------------------------------------------------------------------------
// Observer notices

void results_collector_t::test_start(counter_t)
{
    s_rc_impl().clear();
    if(ut_detail::repeating())
        ut_detail::add_repetition_listener(s_repetition_totals);
}

// A repeated run's records cover every repetition from here on.
void results_collector_t::test_finish()
{
    if(ut_detail::current_repetition() == 0)
        return;
    ut_detail::library_lock const lock;
    s_rc_impl().publish_totals(framework::master_test_suite());
}

void results_collector_t::test_aborted()
{}

void results_collector_t::test_unit_start(test_unit const& tu)
{
    test_results& tr = tu.p_type == tut_case ? s_rc_impl().start_case(tu.p_id) : s_rc_impl().record(tu.p_id);
    tr.clear();
    tr.p_expected_failures.set(tu.p_expected_failures);
    tr.p_skipped.set(false);
    if(tu.p_type == tut_case)
        ut_detail::set_quiet_pass_counter(&tr.p_assertions_passed.ref());
    s_rc_impl().m_skip_reasons.erase(tu.p_id);
    s_rc_impl().m_sections.erase(tu.p_id);
    s_rc_impl().m_open_names.clear();
    s_rc_impl().m_open_sections.clear();
}

void results_collector_t::test_unit_finish(test_unit const& tu, unsigned long)
{
    if(tu.p_type == tut_suite) {
        results_collect_helper ch(s_rc_impl().record(tu.p_id), tu);
        traverse_test_tree(tu, ch);
    } else {
        test_results const& tr = s_rc_impl().record(tu.p_id);
        bool const num_failures_match = tr.p_aborted || tr.p_assertions_failed.get() >= tr.p_expected_failures.get();
        // A warning with a fixed message: the text needs no stream.
        s_rc_impl().m_checking_case_end = true;
        test_tools::tt_detail::check_text(num_failures_match, "Test case has less failures then expected",
                                          ORVEX_TT_SITE("libs/test/src/results_collector.cpp"), __LINE__,
                                          test_tools::tt_detail::WARN, test_tools::tt_detail::CHECK_MSG);
        s_rc_impl().m_checking_case_end = false;
        ut_detail::set_quiet_pass_counter(nullptr);
    }
}

void results_collector_t::test_unit_skipped(test_unit const& tu)
{
    if(ut_detail::run_stopped())
        s_rc_impl().m_skip_reasons[tu.p_id] = ut_detail::run_stop_reason();
    if(tu.p_type != tut_suite)
        return;

    test_case_counter tcc;
    traverse_test_tree(tu, tcc);

    test_results& tr = s_rc_impl().record(tu.p_id);
    tr.clear();
    tr.p_skipped.set(true);
    tr.p_test_cases_skipped.set(tcc.m_count);
}

void results_collector_t::test_unit_aborted(test_unit const& tu)
{
    test_results& tr = s_rc_impl().record(tu.p_id);
    tr.p_aborted.set(true);
    // An exception after a skip (in another section): the case failed.
    if(tu.p_type == tut_case && tr.p_skipped) {
        tr.p_skipped.set(false);
        s_rc_impl().m_skip_reasons.erase(tu.p_id);
    }
}

void results_collector_t::assertion_result(bool passed)
{
    test_unit_id const id = framework::current_test_case().p_id;
    test_results& tr = s_rc_impl().record(id);
    if(passed && !ut_detail::on_runner_thread()) {
        s_rc_impl().count_thread_pass(tr.p_assertions_passed.ref());
        return;
    }

    if(passed)
        ++tr.p_assertions_passed.ref();
    else
        ++tr.p_assertions_failed.ref();

    if(tr.p_assertions_failed.get() == 1)
        first_failed_assertion();
    // A failure after a skip (in another section of the case) makes the
    // case failed, as a failure before it keeps it so.
    if(!passed && tr.p_skipped && tr.p_assertions_failed.get() > tr.p_expected_failures.get()) {
        tr.p_skipped.set(false);
        s_rc_impl().m_skip_reasons.erase(id);
    }
}

void results_collector_t::exception_caught(execution_exception const&)
{}

void results_collector_t::test_case_skipped(test_unit const& tu, const_string const& reason)
{
    test_results& tr = s_rc_impl().record(tu.p_id);
    // A failure before the skip keeps the case failed.
    if(tr.p_assertions_failed.get() > tr.p_expected_failures.get())
        return;
    tr.p_skipped.set(true);
    s_rc_impl().m_skip_reasons[tu.p_id].assign(reason.begin(), reason.size());
}

void results_collector_t::test_section_start(test_unit const& tu, const_string const& name)
{
    results_collector_impl& impl = s_rc_impl();
    impl.m_open_names.emplace_back(name.begin(), name.size());
    std::string path;
    for(std::string const& open : impl.m_open_names)
        path += (path.empty() ? "" : " / ") + open;
    std::vector<section_results>& list = impl.m_sections[tu.p_id];
    std::size_t const index = section_index(list, path);
    if(index == list.size())
        list.push_back(section_results{path, 0, 0, false});
    // A section's counts are those the case made while it was open (passes
    // counted inline included).
    test_results const& tr = impl.record(tu.p_id);
    impl.m_open_sections.push_back(
        results_collector_impl::open_section{index, tr.p_assertions_passed.get(), tr.p_assertions_failed.get()});
}

void results_collector_t::test_section_finish(test_unit const& tu, const_string const&, bool aborted)
{
    results_collector_impl& impl = s_rc_impl();
    if(impl.m_open_sections.empty())
        return;
    results_collector_impl::open_section const& open = impl.m_open_sections.back();
    test_results const& tr = impl.record(tu.p_id);
    section_results& section = impl.m_sections[tu.p_id][open.m_index];
    section.assertions_passed += tr.p_assertions_passed.get() - open.m_passed_before;
    section.assertions_failed += tr.p_assertions_failed.get() - open.m_failed_before;
    if(aborted)
        section.aborted = true;
    impl.m_open_sections.pop_back();
    impl.m_open_names.pop_back();
}

std::vector<results_collector_t::section_results> const& results_collector_t::sections(test_unit_id id) const
{
    static std::vector<section_results> const none;
    std::map<test_unit_id, std::vector<section_results>> const& all = s_rc_impl().m_sections;
    auto const found = all.find(id);
    return found == all.end() ? none : found->second;
}

namespace ut_detail {

bool checking_case_end()
{
    return s_rc_impl().m_checking_case_end;
}

} // namespace ut_detail

const_string results_collector_t::skip_reason(test_unit_id id) const
{
    std::map<test_unit_id, std::string> const& reasons = s_rc_impl().m_skip_reasons;
    auto const found = reasons.find(id);
    return found == reasons.end() ? const_string() : const_string(found->second);
}

test_results const& results_collector_t::results(test_unit_id id) const
{
    ut_detail::library_lock const lock;
    return s_rc_impl().record(id);
}

} // namespace unit_test
} // namespace orvex

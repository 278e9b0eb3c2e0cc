// The registry of test units.
#include "tree/unit_registry.hpp"

#include <orvex/test/unit_test_suite.hpp>

#include <stdexcept>
#include <string>

namespace orvex {
namespace unit_test {

// The public unit classes make a class of this name the writer of their ids
// and the one that deletes them: it is the registry. Ids are given in
// sequence, suites from 1 and test cases from MIN_TEST_CASE_ID, so a unit's
// id is its place here and a lookup is an index.
class framework_impl {
public:
    framework_impl() = default;
    framework_impl(framework_impl const&) = delete;
    framework_impl& operator=(framework_impl const&) = delete;

    // The registry owns every registered unit; they go in ascending id order.
    ~framework_impl()
    {
        for(test_unit const* tu : m_test_suites)
            delete static_cast<test_suite const*>(tu);
        for(test_unit const* tu : m_test_cases)
            delete static_cast<test_case const*>(tu);
    }

    test_unit const* find(test_unit_id id) const
    {
        if(id >= MIN_TEST_CASE_ID) {
            test_unit_id const index = id - MIN_TEST_CASE_ID;
            return index < m_test_cases.size() ? m_test_cases[index] : nullptr;
        }
        return id >= 1 && id - 1 < m_test_suites.size() ? m_test_suites[id - 1] : nullptr;
    }

    // Registers a unit of either kind; the id is taken and set only once the
    // unit is in the registry.
    template<typename Unit>
    void add(Unit& tu, std::vector<test_unit const*>& units, test_unit_id& next_id, test_unit_id limit,
             char const* already_registered, char const* too_many)
    {
        if(tu.p_id != INV_TEST_UNIT_ID)
            throw std::logic_error(already_registered);

        test_unit_id const new_id = next_id;
        if(new_id == limit)
            throw std::logic_error(too_many);

        units.push_back(&tu);
        ++next_id;
        tu.p_id.set(new_id);
    }

    std::vector<test_unit const*> m_test_suites;
    std::vector<test_unit const*> m_test_cases;
    test_unit_id m_next_test_case_id = MIN_TEST_CASE_ID;
    test_unit_id m_next_test_suite_id = 1;
};

namespace {

framework_impl& s_registry()
{
    static framework_impl the_registry;
    return the_registry;
}

// Made as the library loads, however late the first unit registers: the
// registry then outlives the exit handlers a run installs, which name the
// running case.
struct made_at_load {
    made_at_load() { s_registry(); }
} const s_made_at_load;

ut_detail::unit_running_query s_unit_running = nullptr;

} // namespace

namespace ut_detail {

void register_unit(test_case& tc)
{
    framework_impl& registry = s_registry();
    registry.add(tc, registry.m_test_cases, registry.m_next_test_case_id, MAX_TEST_CASE_ID,
                 "Test case already registered", "Too many test cases");
}

void register_unit(test_suite& ts)
{
    framework_impl& registry = s_registry();
    registry.add(ts, registry.m_test_suites, registry.m_next_test_suite_id, MAX_TEST_SUITE_ID,
                 "Test suite already registered", "Too many test suites");
}

test_unit const* find_unit(test_unit_id id)
{
    return s_registry().find(id);
}

test_unit const& registered_unit(test_unit_id id, test_unit_type t)
{
    // A lookup never adds an entry: an unknown id is an error.
    test_unit const* tu = s_registry().find(id);
    if(!tu)
        throw std::logic_error("Invalid test unit id " + std::to_string(id));

    if((tu->p_type.get() & t) == 0)
        throw std::logic_error("Invalid test unit type");

    return *tu;
}

std::vector<test_unit const*> const& registered_suites()
{
    return s_registry().m_test_suites;
}

std::size_t registered_case_count()
{
    return s_registry().m_test_cases.size();
}

void set_unit_running_query(unit_running_query query)
{
    s_unit_running = query;
}

bool unit_running(test_unit_id id)
{
    return s_unit_running && s_unit_running(id);
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

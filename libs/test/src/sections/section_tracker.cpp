// The sections of the running test case. A pass of the body enters, at each
// depth, the first section that is not done yet and skips its later
// siblings; a section is done when a pass left it with no child still to
// run, or when a failure or exception ended it. The body runs again while a
// section it reached is not done.
#include "sections/section_tracker.hpp"

#include "context/test_context_text.hpp"
#include "text/byte_escape.hpp"

#include <orvex/test/detail/sections.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <orvex/test/utils/wrap_stringstream.hpp>
#include <set>

#include <string>
#include <vector>

namespace orvex {
namespace test_tools {
namespace tt_detail {

namespace {

struct section_state {
    // The names of the open sections, outermost first.
    std::vector<std::string> m_open;
    // Per open section: whether a child of it is still to run.
    std::vector<bool> m_child_left;
    // Per depth: whether this pass entered a section there already, under
    // the current parent.
    std::vector<bool> m_entered_at;
    // The paths of the sections that are done, names separated by '\0'.
    std::set<std::string> m_done;
    bool m_left = false;
    bool m_stopped = false;
    // The path an exception left, for its entry.
    std::string m_unwound;
};

unit_test::section_filter s_filter = nullptr;
unit_test::section_filter s_selected = nullptr;

section_state& s_sections()
{
    static section_state the_state;
    return the_state;
}

std::string key_of(std::vector<std::string> const& path)
{
    std::string key;
    for(std::string const& name : path)
        key.append(name).push_back('\0');
    return key;
}

// Names escaped as unit names are: a name never starts a line of its own.
std::string note_of(std::vector<std::string> const& path)
{
    std::vector<std::string> names;
    names.reserve(path.size());
    for(std::string const& name : path)
        names.push_back(unit_test::without_controls(name));
    return failure_note("section", names, " / ");
}

} // namespace

// In place, so that a case without sections allocates nothing.
void start_section_run()
{
    section_state& state = s_sections();
    state.m_done.clear();
    state.m_stopped = false;
}

void start_section_pass()
{
    section_state& state = s_sections();
    state.m_open.clear();
    state.m_child_left.clear();
    state.m_entered_at.assign(1, false);
    state.m_left = false;
    state.m_unwound.clear();
}

bool sections_left()
{
    return s_sections().m_left && !s_sections().m_stopped;
}

void stop_section_run()
{
    s_sections().m_stopped = true;
}

std::string section_note()
{
    return note_of(s_sections().m_open);
}

std::string unwound_section_note()
{
    section_state& state = s_sections();
    std::string note = state.m_unwound;
    state.m_unwound.clear();
    return note;
}

void set_selected_sections(unit_test::section_filter filter)
{
    s_selected = filter;
}

bool enter_section(message_builder& name)
{
    section_state& state = s_sections();
    std::size_t const depth = state.m_open.size();
    state.m_open.push_back(name.wrapped().str());
    bool done = state.m_done.count(key_of(state.m_open)) != 0;
    if(!done && (s_filter || s_selected)) {
        unit_test::test_case const& tc = unit_test::framework::current_test_case();
        if((s_filter && !s_filter(tc)) || (s_selected && !s_selected(tc)))
            done = true; // left out, as if it had run
    }
    if(done || state.m_entered_at[depth]) {
        if(!done) {
            // A sibling ran in this pass: this one waits for the next.
            state.m_left = true;
            if(depth > 0)
                state.m_child_left[depth - 1] = true;
        }
        state.m_open.pop_back();
        return false;
    }
    state.m_entered_at[depth] = true;
    state.m_entered_at.resize(depth + 2);
    state.m_entered_at[depth + 1] = false;
    state.m_child_left.push_back(false);
    unit_test::framework::section_started(state.m_open.back());
    return true;
}

void leave_section(bool unwinding)
{
    section_state& state = s_sections();
    if(state.m_open.empty())
        return;
    // A failure or an exception ends the innermost section it left, and the
    // sections around it run again for their other children.
    // The pass ends here, before the sections after this one: run again to
    // reach them.
    bool const first_unwound = unwinding && state.m_unwound.empty();
    if(first_unwound) {
        state.m_unwound = note_of(state.m_open);
        state.m_left = true;
    }
    if(first_unwound || (!unwinding && !state.m_child_left.back())) {
        state.m_done.insert(key_of(state.m_open));
    } else {
        state.m_left = true;
        if(state.m_child_left.size() > 1)
            state.m_child_left[state.m_child_left.size() - 2] = true;
    }
    std::string const name = state.m_open.back();
    state.m_open.pop_back();
    state.m_child_left.pop_back();
    state.m_entered_at.resize(state.m_open.size() + 1);
    unit_test::framework::section_finished(name, unwinding);
}

} // namespace tt_detail
} // namespace test_tools

namespace unit_test {

std::size_t section_depth()
{
    return test_tools::tt_detail::s_sections().m_open.size();
}

void set_section_filter(section_filter filter)
{
    test_tools::tt_detail::s_filter = filter;
}

const_string section_name(std::size_t level)
{
    std::vector<std::string> const& open = test_tools::tt_detail::s_sections().m_open;
    return level < open.size() ? const_string(open[level]) : const_string();
}

} // namespace unit_test
} // namespace orvex

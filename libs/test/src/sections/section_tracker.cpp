// The sections of the running test case, as a tree of every section any
// pass met, in the order first met. A pass of the body enters, at each
// depth, the first section that is not done yet and passes over its later
// siblings; a section is done when a pass left it with none of its known
// children still to run, or when a failure or exception ended it. The body
// runs again while a section met in any pass is not done, so a section
// passed over once runs later even when a pass ends early (return, break).
//
// A pass meets the sections in the order of the earlier passes: the one it
// meets at a place already known, from the same line, is taken for the one
// that stood there, so that a pass decides for a done section, or for one
// after the section it entered, without building the name. The others are
// told apart by their names.
#include "sections/section_tracker.hpp"
#include "threads/thread_checks.hpp"

#include "context/test_context_text.hpp"
#include "text/byte_escape.hpp"

#include <orvex/test/detail/execution_aborted.hpp>
#include <orvex/test/detail/predicate_result_core.hpp>
#include <orvex/test/detail/sections.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include <orvex/test/utils/wrap_stringstream.hpp>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvex {
namespace test_tools {
namespace tt_detail {

namespace {

// Passes in a row that met a section under a new name where another had
// stood: past this, the names change from pass to pass and the case would
// run forever.
unsigned const renaming_passes_bound = 100;

struct section_node {
    std::string name;
    char const* file = nullptr;
    std::size_t line = 0;
    std::vector<std::size_t> children;
    std::unordered_map<std::string, std::size_t> by_name;
    std::size_t children_left = 0; // known children not done
    bool done = false;
};

struct open_level {
    std::size_t node;
    std::size_t met; // children met in this pass
    bool entered;    // one of them entered
};

struct section_state {
    // nodes[0] stands for the body.
    std::vector<section_node> m_nodes = std::vector<section_node>(1);
    std::vector<open_level> m_levels = std::vector<open_level>(1, open_level{0, 0, false});
    // The names of the open sections, outermost first.
    std::vector<std::string> m_open;
    bool m_stopped = false;
    // An exception ended the pass before the sections after the one it
    // left: the next pass meets them.
    bool m_unwound_in_pass = false;
    bool m_renamed_in_pass = false;
    unsigned m_renaming_passes = 0;
    // The path an exception left, for its entry.
    std::string m_unwound;
};

unit_test::section_filter s_filter = nullptr;
unit_test::section_filter s_selected = nullptr;
section_notices s_notices = {nullptr, nullptr, nullptr};

section_state& s_sections()
{
    static section_state the_state;
    return the_state;
}

bool same_site(section_node const& node, char const* file, std::size_t line)
{
    return node.line == line && (node.file == file || std::strcmp(node.file, file) == 0);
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

void mark_done(section_state& state, std::size_t node, std::size_t parent)
{
    if(state.m_nodes[node].done)
        return;
    state.m_nodes[node].done = true;
    --state.m_nodes[parent].children_left;
}

bool left_out()
{
    if((!s_filter && !s_selected) || !s_notices.running_case)
        return false;
    unit_test::test_case const& tc = s_notices.running_case();
    return (s_filter && !s_filter(tc)) || (s_selected && !s_selected(tc));
}

[[noreturn]] void renamed_on_every_pass(section_state& state, std::string const& name, std::string const& before,
                                        char const* file, std::size_t line)
{
    state.m_stopped = true;
    message_builder message;
    message.ref() << "sections are renamed on every pass: " << renaming_passes_bound
                  << " passes in a row met a section under a new name (\"" << unit_test::without_controls(name)
                  << "\" where \"" << unit_test::without_controls(before)
                  << "\" was); a section's name must stay the same from one pass to the next";
    check_message(predicate_result(false), message, file, line, REQUIRE, CHECK_MSG);
    throw ::orvex::execution_aborted(); // not reached: a failed REQUIRE throws
}

} // namespace

// In place, so that a case without sections allocates nothing.
void start_section_run()
{
    section_state& state = s_sections();
    state.m_nodes.resize(1);
    section_node& body = state.m_nodes[0];
    body.children.clear();
    body.by_name.clear();
    body.children_left = 0;
    body.done = false;
    state.m_stopped = false;
    state.m_renaming_passes = 0;
}

void start_section_pass()
{
    section_state& state = s_sections();
    state.m_levels.assign(1, open_level{0, 0, false});
    state.m_open.clear();
    state.m_unwound.clear();
    state.m_unwound_in_pass = false;
    state.m_renamed_in_pass = false;
}

bool sections_left()
{
    section_state& state = s_sections();
    state.m_renaming_passes = state.m_renamed_in_pass ? state.m_renaming_passes + 1 : 0;
    return (state.m_nodes[0].children_left > 0 || state.m_unwound_in_pass) && !state.m_stopped;
}

void stop_section_run()
{
    s_sections().m_stopped = true;
}

std::string section_note()
{
    // The runner enters and leaves sections without the library lock, so a
    // check made on another thread cannot read where it is: its failure
    // carries no section note (the thread is not in the runner's sections).
    if(!unit_test::ut_detail::on_runner_thread())
        return std::string();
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

void set_section_notices(section_notices const& notices)
{
    s_notices = notices;
}

bool section_known_skip(char const* file_name, std::size_t line_num)
{
    section_state& state = s_sections();
    open_level& level = state.m_levels.back();
    section_node const& parent = state.m_nodes[level.node];
    if(level.met >= parent.children.size())
        return false;
    section_node const& known = state.m_nodes[parent.children[level.met]];
    // A section still to run waits for the next pass when a sibling ran in
    // this one: the next pass comes, as it is not done.
    if(!same_site(known, file_name, line_num) || !(known.done || level.entered))
        return false;
    ++level.met;
    return true;
}

section_entry enter_section(message_builder& name, char const* file_name, std::size_t line_num)
{
    section_state& state = s_sections();
    std::size_t const parent = state.m_levels.back().node;
    std::size_t const place = state.m_levels.back().met++;
    std::string text = name.wrapped().str();

    std::size_t node;
    auto const found = state.m_nodes[parent].by_name.find(text);
    if(found != state.m_nodes[parent].by_name.end()) {
        node = found->second;
    } else {
        if(place < state.m_nodes[parent].children.size()) {
            section_node const& before = state.m_nodes[state.m_nodes[parent].children[place]];
            if(same_site(before, file_name, line_num)) {
                state.m_renamed_in_pass = true;
                if(state.m_renaming_passes + 1 >= renaming_passes_bound)
                    renamed_on_every_pass(state, text, before.name, file_name, line_num);
            }
        }
        node = state.m_nodes.size();
        state.m_nodes.emplace_back();
        section_node& added = state.m_nodes[node];
        added.name = text;
        added.file = file_name;
        added.line = line_num;
        section_node& owner = state.m_nodes[parent];
        owner.children.push_back(node);
        owner.by_name.emplace(std::move(text), node);
        ++owner.children_left;

        // Left out by a filter: as if it had run. The filter sees the
        // section's own name last on the path.
        state.m_open.push_back(state.m_nodes[node].name);
        bool const out = left_out();
        state.m_open.pop_back();
        if(out)
            mark_done(state, node, parent);
    }

    if(state.m_nodes[node].done || state.m_levels.back().entered)
        return section_entry{false};
    state.m_levels.back().entered = true;
    state.m_levels.push_back(open_level{node, 0, false});
    state.m_open.push_back(state.m_nodes[node].name);
    if(s_notices.started)
        s_notices.started(state.m_open.back());
    return section_entry{true};
}

void leave_section(bool unwinding)
{
    section_state& state = s_sections();
    if(state.m_levels.size() < 2)
        return;
    std::size_t const node = state.m_levels.back().node;
    std::size_t const parent = state.m_levels[state.m_levels.size() - 2].node;
    // A failure or an exception ends the innermost section it left, and the
    // sections around it run again for their other children.
    bool const first_unwound = unwinding && state.m_unwound.empty();
    if(first_unwound) {
        state.m_unwound = note_of(state.m_open);
        state.m_unwound_in_pass = true;
    }
    if(first_unwound || (!unwinding && state.m_nodes[node].children_left == 0))
        mark_done(state, node, parent);
    std::string const name = state.m_open.back();
    state.m_open.pop_back();
    state.m_levels.pop_back();
    if(s_notices.finished)
        s_notices.finished(name, unwinding);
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

// The contexts of the running code: the live frames, innermost last, and
// the messages of the frames an exception unwound, kept for its entry.
#include "context/test_context_text.hpp"

#include <orvex/test/detail/test_context.hpp>

#include <orvex/test/utils/wrap_stringstream.hpp>

#include <exception>
#include <string>
#include <vector>

namespace orvex {
namespace test_tools {
namespace tt_detail {

namespace {

struct context_state {
    std::vector<context_frame const*> m_frames;
    // Outermost first.
    std::vector<std::string> m_unwound;
};

context_state& s_context()
{
    static thread_local context_state the_state;
    return the_state;
}

// A message that throws is shown as such.
std::string message_of(context_frame const& frame)
{
    try {
        message_builder out;
        frame.write(out);
        return out.wrapped().str();
    } catch(std::exception const& ex) {
        return std::string("<the message threw: ") + ex.what() + ">";
    } catch(...) {
        return "<the message threw>";
    }
}

std::string joined(std::vector<std::string> const& messages)
{
    return failure_note("context", messages, "; ");
}

} // namespace

std::string failure_note(char const* label, std::vector<std::string> const& parts, char const* separator)
{
    if(parts.empty())
        return std::string();
    std::string text = std::string(" (") + label + ": ";
    for(std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : separator) + parts[i];
    return text + ")";
}

void push_context(context_frame const& frame)
{
    context_state& state = s_context();
    state.m_unwound.clear();
    state.m_frames.push_back(&frame);
}

void pop_context(context_frame const& frame, bool unwinding)
{
    context_state& state = s_context();
    if(unwinding)
        state.m_unwound.insert(state.m_unwound.begin(), message_of(frame));
    else
        state.m_unwound.clear();
    // Frames end in the reverse order of their start; a frame that is not
    // the last one is one a fault jumped over, and reset_context cleared it.
    if(!state.m_frames.empty() && state.m_frames.back() == &frame)
        state.m_frames.pop_back();
}

std::string failure_context()
{
    context_state& state = s_context();
    state.m_unwound.clear();
    if(state.m_frames.empty())
        return std::string();
    std::vector<std::string> messages;
    for(context_frame const* frame : state.m_frames)
        messages.push_back(message_of(*frame));
    return joined(messages);
}

std::string exception_context()
{
    context_state& state = s_context();
    std::string text = joined(state.m_unwound);
    state.m_unwound.clear();
    return text;
}

std::size_t context_depth()
{
    return s_context().m_frames.size();
}

void unwind_context_to(std::size_t depth)
{
    context_state& state = s_context();
    if(state.m_frames.size() > depth)
        state.m_frames.resize(depth);
    state.m_unwound.clear();
}

void reset_context()
{
    context_state& state = s_context();
    state.m_frames.clear();
    state.m_unwound.clear();
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

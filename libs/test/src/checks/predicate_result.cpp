// The message of a predicate_result, shared by its copies.
#include <orvex/test/predicate_result.hpp>

namespace orvex {
namespace test_tools {

// Copies of a predicate_result share one counted message block. The first non-const message() call
// creates it with a count of 1, acquire adds an owner, and release deletes it with the last.
struct predicate_result::shared_message {
    shared_message() : m_ref_count(1) {}
    wrap_stringstream m_stream;
    unsigned long m_ref_count;
};

void predicate_result::acquire(shared_message* message)
{
    ++message->m_ref_count;
}

void predicate_result::release(shared_message* message)
{
    if(--message->m_ref_count == 0)
        delete message;
}

wrap_stringstream& predicate_result::message()
{
    if(!m_message)
        m_message = new shared_message;
    return m_message->m_stream;
}

unit_test::const_string predicate_result::message() const
{
    // Reading creates no block; without one the text is empty.
    return m_message ? unit_test::const_string(m_message->m_stream.str()) : unit_test::const_string();
}

} // namespace test_tools
} // namespace orvex

// predicate_result: the outcome of a predicate with an optional explanation.
#ifndef ORVEX_TEST_PREDICATE_RESULT_HPP
#define ORVEX_TEST_PREDICATE_RESULT_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>
#include <orvex/test/utils/class_properties.hpp>
#include <orvex/test/utils/wrap_stringstream.hpp>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {
namespace test_tools {

class predicate_result {
public:
    predicate_result(bool pv_) : p_predicate_value(pv_), m_message(nullptr) {}
    predicate_result(predicate_result const& rhs) : p_predicate_value(rhs.p_predicate_value), m_message(rhs.m_message)
    {
        if(m_message)
            ++m_message->m_ref_count;
    }
    predicate_result& operator=(predicate_result const& rhs)
    {
        predicate_result copy(rhs);
        p_predicate_value.set(copy.p_predicate_value);
        shared_message* tmp = m_message;
        m_message = copy.m_message;
        copy.m_message = tmp;
        return *this;
    }
    ~predicate_result()
    {
        if(m_message)
            release(m_message);
    }

    bool operator!() const { return !p_predicate_value; }
    explicit operator bool() const { return p_predicate_value; }

    // Replaces the outcome; the message stays. It returns nothing, as it
    // always has.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Weffc++"
    void operator=(bool pv_)
    {
        p_predicate_value.set(pv_);
    }
#pragma GCC diagnostic pop

    // True while no message stream was requested, whatever it holds.
    bool has_empty_message() const
    {
        return !m_message;
    }

    wrap_stringstream& message()
    {
        if(!m_message)
            m_message = new shared_message;
        return m_message->m_stream;
    }

    // The message text; valid until the text is requested again.
    unit_test::const_string message() const
    {
        return m_message ? unit_test::const_string(m_message->m_stream.str()) : unit_test::const_string();
    }

    unit_test::readonly_property<bool, predicate_result> p_predicate_value;

private:
    // The message stream, shared by the copies of one result.
    struct shared_message {
        shared_message() : m_stream(), m_ref_count(1) {}
        wrap_stringstream m_stream;
        unsigned long m_ref_count;
    };

    // Kept out of line: where copies of one result die side by side, the
    // compiler would otherwise see the delete of one and the count of the
    // other in one function and warn of a use after free that cannot happen.
    __attribute__((noinline)) static void release(shared_message* message)
    {
        if(--message->m_ref_count == 0)
            delete message;
    }

    shared_message* m_message;
};

} // namespace test_tools
} // namespace orvex

ORVEX_TT_DESIGN_WARNINGS_ON

#endif

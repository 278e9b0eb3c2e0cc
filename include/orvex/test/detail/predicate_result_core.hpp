// predicate_result without its message stream: the class as a check takes
// it, for headers that build no message. <orvex/test/predicate_result.hpp>
// adds the stream, to write a message with <<.
#ifndef ORVEX_TEST_DETAIL_PREDICATE_RESULT_CORE_HPP
#define ORVEX_TEST_DETAIL_PREDICATE_RESULT_CORE_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/detail/export.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring_fwd.hpp>
#include <orvex/test/utils/class_properties.hpp>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {

template<typename CharT>
class basic_wrap_stringstream;
typedef basic_wrap_stringstream<char> wrap_stringstream;

namespace test_tools {

class ORVEX_TEST_API predicate_result {
public:
    predicate_result(bool pv_) : p_predicate_value(pv_), m_message(nullptr) {}
    predicate_result(predicate_result const& rhs) : p_predicate_value(rhs.p_predicate_value), m_message(rhs.m_message)
    {
        if(m_message)
            acquire(m_message);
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

    wrap_stringstream& message();

    // The message text; valid until the text is requested again.
    unit_test::const_string message() const;

    unit_test::readonly_property<bool, predicate_result> p_predicate_value;

private:
    // The message stream, shared by the copies of one result.
    struct shared_message;

    // Out of line: where copies of one result die side by side, the
    // compiler would otherwise see the delete of one and the count of the
    // other in one function and warn of a use after free that cannot happen.
    static void acquire(shared_message* message);
    static void release(shared_message* message);

    shared_message* m_message;
};

} // namespace test_tools
} // namespace orvex

ORVEX_TT_DESIGN_WARNINGS_ON

#endif

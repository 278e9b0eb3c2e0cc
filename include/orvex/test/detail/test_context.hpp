// ORVEX_TEST_CONTEXT(message): a message, which may be a << chain, shown
// with every failure and exception inside the enclosing scope. Contexts
// nest; the message is built only when a failure shows it, from the values
// its operands have then.
#ifndef ORVEX_TEST_DETAIL_TEST_CONTEXT_HPP
#define ORVEX_TEST_DETAIL_TEST_CONTEXT_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/message_builder.hpp>
#include <orvex/test/detail/unique_name.hpp>
#include <orvex/test/detail/unwinding.hpp>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {
namespace test_tools {
namespace tt_detail {

class context_frame;

ORVEX_TEST_API void push_context(context_frame const& frame);
// A frame left by an exception keeps its message for the exception's entry.
ORVEX_TEST_API void pop_context(context_frame const& frame, bool unwinding);

class context_frame {
public:
    template<typename Writer>
    explicit context_frame(Writer const& writer)
        : m_write(&write_with<Writer>), m_writer(&writer), m_exceptions(uncaught_exception_count())
    {
        push_context(*this);
    }
    ~context_frame() { pop_context(*this, uncaught_exception_count() > m_exceptions); }

    context_frame(context_frame const&) = delete;
    context_frame& operator=(context_frame const&) = delete;

    void write(message_builder& out) const { m_write(m_writer, out); }

private:
    template<typename Writer>
    static void write_with(void const* writer, message_builder& out)
    {
        (*static_cast<Writer const*>(writer))(out);
    }

    void (*m_write)(void const*, message_builder&);
    void const* m_writer;
    int m_exceptions;
};

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

#define ORVEX_TT_CONTEXT(id, message)                                                                                 \
    auto const ORVEX_TT_CAT(id, _writer)                                                                              \
        = [&](::orvex::test_tools::tt_detail::message_builder& orvex_tt_out) { orvex_tt_out.ref() << message; };      \
    ::orvex::test_tools::tt_detail::context_frame const ORVEX_TT_CAT(id, _frame)(ORVEX_TT_CAT(id, _writer))
#define ORVEX_TEST_CONTEXT(message) ORVEX_TT_CONTEXT(ORVEX_TT_UNIQUE(orvex_tt_context_), message)

ORVEX_TT_DESIGN_WARNINGS_ON

#endif

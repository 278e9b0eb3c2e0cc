// ORVEX_SECTION(name) { ... }: a named block of a test case body. Sections
// nest; the body runs once for each innermost section it reaches, and the
// code outside the sections each time, so every section starts from the
// same set-up. The name is a stream expression ("row " << i), so a loop can
// make a section per row.
#ifndef ORVEX_TEST_DETAIL_SECTIONS_HPP
#define ORVEX_TEST_DETAIL_SECTIONS_HPP

#include <orvex/test/detail/check_site.hpp>
#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/header_warnings.hpp>
#include <orvex/test/detail/message_builder.hpp>
#include <orvex/test/detail/unique_name.hpp>
#include <orvex/test/detail/unwinding.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring_fwd.hpp>

#include <cstddef>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {
namespace unit_test {

class test_unit;

// The sections the running test case is in, outermost first: how many, and
// the name of each (level 0 is the outermost). For observers such as a
// JUnit writer or a filter.
ORVEX_TEST_API std::size_t section_depth();
ORVEX_TEST_API const_string section_name(std::size_t level);

// A filter of sections, asked before a section is entered, with the
// section's own name already the last of the path above: false leaves it
// out of the run. Null (the default) runs every section.
typedef bool (*section_filter)(test_unit const& tc);
ORVEX_TEST_API void set_section_filter(section_filter filter);

} // namespace unit_test

namespace test_tools {
namespace tt_detail {

// What a pass does at a section. section_known_skip decides from where the
// section stands among its siblings alone, without its name, that this pass
// passes over it (it is done, or a sibling ran in this pass): most of the
// sections a pass meets, built without the cost of their names. Otherwise
// enter_section decides by the name; entering notifies the observers.
struct section_entry {
    bool entered;
};
ORVEX_TEST_API bool section_known_skip(char const* file_name, std::size_t line_num);
ORVEX_TEST_API section_entry enter_section(message_builder& name, char const* file_name, std::size_t line_num);
ORVEX_TEST_API void leave_section(bool unwinding);

class section_scope {
public:
    explicit section_scope(section_entry entry)
        : m_entered(entry.entered), m_exceptions(entry.entered ? uncaught_exception_count() : 0)
    {}
    ~section_scope()
    {
        if(m_entered)
            leave_section(uncaught_exception_count() > m_exceptions);
    }
    section_scope(section_scope const&) = delete;
    section_scope& operator=(section_scope const&) = delete;

    explicit operator bool() const { return m_entered; }

private:
    bool m_entered;
    int m_exceptions;
};

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

ORVEX_TT_DESIGN_WARNINGS_ON

#define ORVEX_TT_SECTION(id, name)                                                                                    \
    if(::orvex::test_tools::tt_detail::section_scope const id{                                                        \
           ::orvex::test_tools::tt_detail::section_known_skip(ORVEX_TT_FILE, __LINE__)                                \
               ? ::orvex::test_tools::tt_detail::section_entry{false}                                                 \
               : ::orvex::test_tools::tt_detail::enter_section(                                                       \
                   ::orvex::test_tools::tt_detail::message_builder().ref() << name, ORVEX_TT_FILE, __LINE__)})
#define ORVEX_SECTION(name) ORVEX_TT_SECTION(ORVEX_TT_UNIQUE(orvex_tt_section_), name)

#endif

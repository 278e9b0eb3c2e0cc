// The filter of --run_test: terms separated by ',', each a path of names
// below the master suite joined by '/', or '@' and a label; a leading '!'
// excludes. A backslash makes the next of / , * ! @ \ an ordinary character.
// A name "**" matches any number of levels.
#ifndef ORVEX_TEST_SRC_SELECTION_FILTER_HPP
#define ORVEX_TEST_SRC_SELECTION_FILTER_HPP

#include "selection/name_pattern.hpp"

#include <string>
#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

struct filter_term {
    filter_term() : m_exclude(false), m_label(false) {}

    bool m_exclude;
    bool m_label;                      // @LABEL: m_names holds the label
    std::vector<name_pattern> m_names; // the path, from below the master suite
    std::string m_text;                // as the filter wrote it, for messages
};

struct filter {
    std::vector<filter_term> m_terms;

    bool has_inclusions() const;
};

// Throws usage_error, naming the filter, for a malformed one. An empty text
// is a filter without terms.
filter parse_filter(std::string const& text);

// The name written so that a filter matches exactly it.
std::string escape_name(std::string const& name);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif

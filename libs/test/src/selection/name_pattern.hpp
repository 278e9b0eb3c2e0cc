// One name of a filter: literal text in which each wildcard '*' matches any
// run of characters, the empty one included.
#ifndef ORVEX_TEST_SRC_SELECTION_NAME_PATTERN_HPP
#define ORVEX_TEST_SRC_SELECTION_NAME_PATTERN_HPP

#include <string>
#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

class name_pattern {
public:
    name_pattern() : m_pieces(1) {}

    void append_literal(char c) { m_pieces.back() += c; }
    void append_wildcard() { m_pieces.emplace_back(); }

    bool has_wildcard() const { return m_pieces.size() > 1; }
    bool is_empty() const { return !has_wildcard() && m_pieces.front().empty(); }
    bool matches(std::string const& name) const;

private:
    // The literal pieces between the wildcards: one more than wildcards.
    std::vector<std::string> m_pieces;
};

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif

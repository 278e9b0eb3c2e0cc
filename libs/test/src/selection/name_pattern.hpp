// One name of a filter: literal text in which each wildcard '*' matches any
// run of characters, the empty one included; a name that is "**" alone
// stands for any number of levels of the path.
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
    // "**" alone as a name: any number of levels, none included.
    bool is_any_depth() const
    {
        return m_pieces.size() == 3 && m_pieces[0].empty() && m_pieces[1].empty() && m_pieces[2].empty();
    }
    bool matches(std::string const& name) const;

private:
    // The literal pieces between the wildcards: one more than wildcards.
    std::vector<std::string> m_pieces;
};

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif

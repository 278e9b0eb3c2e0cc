// Matching a name against a pattern with wildcards.
#include "selection/name_pattern.hpp"

namespace orvex {
namespace unit_test {
namespace ut_detail {

bool name_pattern::matches(std::string const& name) const
{
    std::string const& first = m_pieces.front();
    if(!has_wildcard())
        return name == first;

    std::string const& last = m_pieces.back();
    if(name.size() < first.size() + last.size() || name.compare(0, first.size(), first) != 0
       || name.compare(name.size() - last.size(), last.size(), last) != 0)
        return false;

    // The middle pieces in order, each as early as it occurs: the leftmost
    // match leaves the most room for the pieces after it.
    std::size_t from = first.size();
    std::size_t const end = name.size() - last.size();
    for(std::size_t i = 1; i + 1 < m_pieces.size(); ++i) {
        std::string const& piece = m_pieces[i];
        std::size_t const at = name.find(piece, from);
        if(at == std::string::npos || at + piece.size() > end)
            return false;
        from = at + piece.size();
    }
    return true;
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

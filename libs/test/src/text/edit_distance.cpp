// Edit distance with swaps of neighbours (optimal string alignment).
#include "text/edit_distance.hpp"

#include <algorithm>
#include <vector>

namespace orvex {
namespace unit_test {

// Fills a table where d[i][j] is the fewest edits that turn the first i characters of a into the
// first j of b. Row 0 and column 0 are pure insertions and deletions, and the last cell is the
// answer.
std::size_t edit_distance(std::string const& a, std::string const& b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for(std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for(std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for(std::size_t i = 1; i <= a.size(); ++i) {
        for(std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t const cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap costs 1 on top of the prefixes before both pairs: "ab" to "ba" gives d[0][0]
            // + 1 = 1, where two replacements would give 2.
            if(i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

bool is_near_miss(std::string const& a, std::string const& b, std::size_t* distance)
{
    std::size_t const longer = std::max(a.size(), b.size());
    // No need to fill the table when the lengths alone rule it out.
    if(longer - std::min(a.size(), b.size()) > 2)
        return false;
    std::size_t const d = edit_distance(a, b);
    // With six characters in a, two edits fail (6 >= 6); with seven they pass. Up to three
    // characters, only an equal name passes.
    if(d > 2 || d * 3 >= std::max(a.size(), static_cast<std::size_t>(3)))
        return false;
    if(distance)
        *distance = d;
    return true;
}

} // namespace unit_test
} // namespace orvex

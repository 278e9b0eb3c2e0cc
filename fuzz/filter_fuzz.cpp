// Fuzz target: the filter of --run_test.
//
// The input is a filter text and a name. Parsing either succeeds or throws
// the usage error, nothing else. Every name pattern of a parsed filter
// matches a name exactly when a plain recursive glob does. And a name
// escaped for the filter parses back into one term of one name, without a
// wildcard, that matches that name and no other.
#include "parameters/usage_error.hpp"
#include "selection/filter.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace orvex::unit_test::ut_detail;

namespace {

[[noreturn]] void fail(char const* what, std::string const& text, std::string const& name)
{
    std::fprintf(stderr, "%s\n  text: [%s]\n  name: [%s]\n", what, text.c_str(), name.c_str());
    std::abort();
}

// The glob the pattern stands for, from the pattern's own text with escapes
// resolved: an unescaped '*' matches any run of characters.
struct glob_piece {
    char c;
    bool wildcard;
};

// Dynamic programming over (pieces used, characters used): at[n] says
// whether the first g pieces can match the first n characters.
bool glob_matches(std::vector<glob_piece> const& glob, std::string const& name)
{
    std::vector<bool> at(name.size() + 1, false);
    at[0] = true;
    for(glob_piece const& piece : glob) {
        std::vector<bool> next(name.size() + 1, false);
        for(std::size_t n = 0; n <= name.size(); ++n) {
            if(piece.wildcard)
                next[n] = at[n] || (n > 0 && next[n - 1]);
            else
                next[n] = n > 0 && at[n - 1] && name[n - 1] == piece.c;
        }
        at.swap(next);
    }
    return at[name.size()];
}

// The globs of a one-term filter text without '/', ',' or a leading '!'/'@'.
bool single_glob(std::string const& text, std::vector<glob_piece>& glob)
{
    for(std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if(c == '\\') {
            if(i + 1 == text.size())
                return false;
            glob.push_back(glob_piece{text[++i], false});
        } else if(c == '*') {
            glob.push_back(glob_piece{c, true});
        } else if(c == '/' || c == ',' || (i == 0 && (c == '!' || c == '@'))) {
            return false;
        } else {
            glob.push_back(glob_piece{c, false});
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    std::string const text = provider.ConsumeRandomLengthString(64);
    std::string const name = provider.ConsumeRandomLengthString(64);

    filter parsed;
    bool ok = true;
    try {
        parsed = parse_filter(text);
    } catch(usage_error const&) {
        ok = false;
    }

    // A single name: the pattern agrees with the glob.
    std::vector<glob_piece> glob;
    if(ok && !text.empty() && single_glob(text, glob)) {
        if(parsed.m_terms.size() != 1 || parsed.m_terms[0].m_names.size() != 1)
            fail("a single name did not parse as one term of one name", text, name);
        if(parsed.m_terms[0].m_names[0].matches(name) != glob_matches(glob, name))
            fail("the pattern and the glob disagree", text, name);
    }

    // An escaped name names exactly itself.
    if(!name.empty()) {
        filter const exact = parse_filter(escape_name(name));
        if(exact.m_terms.size() != 1 || exact.m_terms[0].m_names.size() != 1 || exact.m_terms[0].m_exclude
           || exact.m_terms[0].m_label)
            fail("an escaped name did not parse as one name", escape_name(name), name);
        name_pattern const& p = exact.m_terms[0].m_names[0];
        if(p.has_wildcard() || !p.matches(name) || p.matches(name + "x") || (name.size() > 1 && p.matches(name.substr(1))))
            fail("an escaped name does not match exactly itself", escape_name(name), name);
    }
    return 0;
}

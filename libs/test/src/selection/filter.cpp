// Parsing the filter text into terms, and escaping names for it.
#include "selection/filter.hpp"

#include "parameters/usage_error.hpp"
#include "text/byte_escape.hpp"

#include <cstring>

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

// Turns a filter text into terms in one pass from left to right, and writes names so that the same
// parser reads them back literally. parse_filter and escape_name both ask is_special, so the set
// below decides at once what may follow a backslash and what gets one. Whatever is malformed ends
// in a throw, so a caller gets either all the terms or no filter.
char const s_special[] = "/,*!@\\";

// strchr also finds the terminating null of the set, so '\0' has to be ruled out first.
bool is_special(char c)
{
    return c != '\0' && std::strchr(s_special, c) != nullptr;
}

[[noreturn]] void malformed(std::string const& text, std::size_t at, char const* why)
{
    throw usage_error("the filter \"" + without_controls(text) + "\" is malformed at character "
                      + std::to_string(at + 1) + ": " + why);
}

} // namespace

bool filter::has_inclusions() const
{
    for(filter_term const& term : m_terms) {
        if(!term.m_exclude)
            return true;
    }
    return false;
}

filter parse_filter(std::string const& text)
{
    filter result;
    if(text.empty())
        return result;

    std::size_t i = 0;
    for(;;) {
        filter_term term;
        std::size_t const term_start = i;
        if(i < text.size() && text[i] == '!') {
            term.m_exclude = true;
            ++i;
        }
        if(i < text.size() && text[i] == '@') {
            term.m_label = true;
            ++i;
        }
        term.m_names.emplace_back();

        // One name after another until the end of the term.
        for(; i < text.size() && text[i] != ','; ++i) {
            char const c = text[i];
            if(c == '\\') {
                if(i + 1 == text.size())
                    malformed(text, i, "a backslash ends it");
                if(!is_special(text[i + 1]))
                    malformed(text, i, "a backslash escapes only / , * ! @ and \\");
                // Steps onto the escaped character, so that the loop's own ++i passes it: "a\,b"
                // stays one name, a,b, and the comma ends no term.
                term.m_names.back().append_literal(text[++i]);
            } else if(c == '*') {
                term.m_names.back().append_wildcard();
            } else if(c == '/' && !term.m_label) {
                if(term.m_names.back().is_empty())
                    malformed(text, i, "a name is empty");
                term.m_names.emplace_back();
            } else {
                // Also takes a '/' inside a label, and a '!' or '@' past the head of the term.
                term.m_names.back().append_literal(c);
            }
        }
        // At a term's end i is one past its last character: "a/" is reported at character 2, the
        // slash.
        if(term.m_names.back().is_empty())
            malformed(text, i == term_start ? i : i - 1, i == term_start ? "a term is empty" : "a name is empty");

        term.m_text = text.substr(term_start, i - term_start);
        result.m_terms.push_back(term);
        if(i == text.size())
            return result;
        ++i; // the ','
        // Points at the trailing comma; another round would report a position past the end.
        if(i == text.size())
            malformed(text, i - 1, "a term is empty");
    }
}

std::string escape_name(std::string const& name)
{
    std::string escaped;
    escaped.reserve(name.size());
    for(char c : name) {
        if(is_special(c))
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

// Matching names against filter patterns: where the pieces between
// wildcards may overlap, the prefix and the suffix must not share text.
#include "../../libs/test/src/selection/name_pattern.hpp"

#include <gtest/gtest.h>

#include <string>

using orvex::unit_test::ut_detail::name_pattern;

namespace {

// The pattern written with '*' as wildcards and every other character literal.
name_pattern pattern(std::string const& text)
{
    name_pattern p;
    for(char c : text) {
        if(c == '*')
            p.append_wildcard();
        else
            p.append_literal(c);
    }
    return p;
}

struct match_case {
    char const* pattern;
    char const* name;
    bool matches;
};

TEST(SelectionNamePattern, MatchesAsAGlobWithStarsOnly)
{
    match_case const cases[] = {
        {"abc", "abc", true},      {"abc", "abcd", false},    {"abc", "ab", false},
        {"*", "", true},           {"*", "anything", true},   {"a*", "a", true},
        {"*a", "a", true},         {"a*a", "a", false},       {"a*a", "aa", true},
        {"a*a", "aba", true},      {"*ab*ab", "abab", true},  {"*ab*ab", "aab", false},
        {"a*b*c", "abc", true},    {"a*b*c", "acb", false},   {"a**b", "ab", true},
        {"*x*", "abc", false},     {"ab*ba", "aba", false},   {"*.cpp", "x.cpp", true},
        {"", "", true},            {"", "a", false},
    };
    for(match_case const& c : cases)
        EXPECT_EQ(pattern(c.pattern).matches(c.name), c.matches) << c.pattern << " against " << c.name;
}

TEST(SelectionNamePattern, KnowsWhetherItHasWildcards)
{
    EXPECT_FALSE(pattern("abc").has_wildcard());
    EXPECT_TRUE(pattern("a*").has_wildcard());
    EXPECT_TRUE(pattern("").is_empty());
    EXPECT_FALSE(pattern("*").is_empty());
}

} // namespace

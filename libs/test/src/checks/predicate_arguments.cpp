// A predicate check with arguments: the source text of the arguments split
// back into one text per argument, each paired with its printed value.
#include "checks/check_steps.hpp"

#include <orvex/test/detail/check_front_end.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include <cctype>
#include <string>
#include <vector>

namespace orvex {
namespace test_tools {
namespace tt_detail {

namespace {

// The texts of a comma-separated argument list: split at the commas outside
// brackets and literals, each piece without its surrounding blanks. A quote
// inside a number (1'000) separates digits and opens no literal. With
// `angles`, a '<' right after a name opens a template argument list too.
// Returns how many commas it split at.
std::size_t split_pieces(const_string all, std::vector<std::string>& pieces, bool angles)
{
    std::size_t const count = pieces.size();
    std::size_t piece = 0, splits = 0;
    int depth = 0;
    int angle_depth = 0;
    char quote = 0;
    bool in_word = false;   // inside an identifier or a number
    bool in_number = false; // ... and it began as a number
    for(char const* p = all.begin(); p != all.end(); ++p) {
        char const ch = *p;
        bool const word_char = std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.';
        bool const after_name = in_word && !in_number;
        if(quote) {
            if(ch == '\\' && p + 1 != all.end()) {
                // the escaped character cannot end the literal
                pieces[piece] += ch;
                pieces[piece] += *++p;
                continue;
            }
            if(ch == quote)
                quote = 0;
        } else if(word_char) {
            if(!in_word)
                in_number = std::isdigit(static_cast<unsigned char>(ch)) || ch == '.';
            in_word = true;
        } else if(ch == '\'' && in_word && in_number) {
            // a digit separator
        } else {
            in_word = false;
            char const next = p + 1 != all.end() ? p[1] : '\0';
            if(ch == '"' || ch == '\'')
                quote = ch;
            else if(ch == '(' || ch == '[' || ch == '{')
                ++depth;
            else if(ch == ')' || ch == ']' || ch == '}')
                --depth;
            else if(angles && ch == '<' && after_name && next != '<' && next != '=')
                ++angle_depth;
            else if(angles && ch == '>' && angle_depth > 0)
                --angle_depth;
            else if(ch == ',' && depth == 0 && angle_depth == 0) {
                ++splits;
                if(piece + 1 < count) {
                    ++piece;
                    continue;
                }
            }
        }
        pieces[piece] += ch;
    }
    for(std::string& text : pieces) {
        std::size_t const first = text.find_first_not_of(' ');
        std::size_t const last = text.find_last_not_of(' ');
        text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    }
    return splits;
}

} // namespace

// Template argument lists are told apart from comparisons only when that
// gives the right number of pieces.
std::vector<std::string> split_arguments(const_string all, std::size_t count)
{
    std::vector<std::string> pieces(count);
    if(split_pieces(all, pieces, true) + 1 == count)
        return pieces;
    pieces.assign(count, std::string());
    split_pieces(all, pieces, false);
    return pieces;
}

void check_with_args(predicate_result const& pr, char const* pred_descr, char const* arg_descrs,
                     std::size_t num_of_args, char const* const* arg_values, char const* file_name,
                     std::size_t line_num, tool_level tl)
{
    std::vector<std::string> const descrs = split_arguments(arg_descrs, num_of_args);
    std::vector<char const*> args(2 * num_of_args);
    for(std::size_t i = 0; i < num_of_args; ++i) {
        args[2 * i] = descrs[i].c_str();
        args[2 * i + 1] = arg_values[i];
    }
    check_with_texts(pr, pred_descr, file_name, line_num, tl, CHECK_PRED_WITH_ARGS, num_of_args, args.data());
}

} // namespace tt_detail
} // namespace test_tools
} // namespace orvex

// The output test stream: printed output checked against texts and pattern
// files.
#include <orvex/test/output_test_stream.hpp>

#include <orvex/test/test_tools.hpp>

#include <algorithm>
#include <fstream>
#include <string>

namespace orvex {
namespace test_tools {

// Printed text gathers in the string stream base until a query copies it into m_synced_string, and
// the query then judges that copy. The pattern file stays open for the object's life and its
// position carries over from call to call, so successive match_pattern calls check, or save,
// successive parts of one file. A query that flushes drops the text it judged; without the flush,
// the next query sees the same text again with any new output after it.
struct output_test_stream::Impl {
    Impl() : m_match_or_save(true) {}

    std::fstream m_pattern;
    bool m_match_or_save;
    std::string m_synced_string;

    // The next character of the pattern file; carriage returns are invisible.
    char get_char()
    {
        char res = 0;
        do {
            // A failed read leaves res as it was, so the result means something only while
            // pattern_readable() holds. The state tests in the loop condition also end it when the
            // file stops right after a carriage return.
            m_pattern.get(res);
        } while(res == '\r' && !m_pattern.fail() && !m_pattern.eof());
        return res;
    }

    bool pattern_readable() const { return !m_pattern.fail() && !m_pattern.eof(); }

    void check_and_fill(predicate_result& res)
    {
        if(!res.p_predicate_value)
            res.message() << "Output content: \"" << m_synced_string << '\"';
    }
};

output_test_stream::output_test_stream(unit_test::const_string pattern_file_name, bool match_or_save)
    : std::ostringstream(std::ios_base::out), m_pimpl(new Impl)
{
    if(!pattern_file_name.is_empty()) {
        // Opening for writing empties an existing file. A failed open only warns here;
        // match_pattern then reports it as an I/O failure, as it does when no name was given.
        m_pimpl->m_pattern.open(pattern_file_name.begin(), match_or_save ? std::ios_base::in : std::ios_base::out);

        ORVEX_WARN_MESSAGE(m_pimpl->m_pattern.is_open(), "Couldn't open pattern file " << pattern_file_name.begin()
                                                             << " for " << (match_or_save ? "reading" : "writing"));
    }

    m_pimpl->m_match_or_save = match_or_save;
}

output_test_stream::~output_test_stream()
{
    delete m_pimpl;
}

predicate_result output_test_stream::is_empty(bool flush_stream)
{
    sync();

    predicate_result res(m_pimpl->m_synced_string.empty());
    // Must come before the flush, which erases the text quoted in the message.
    m_pimpl->check_and_fill(res);

    if(flush_stream)
        flush();
    return res;
}

predicate_result output_test_stream::check_length(std::size_t length_, bool flush_stream)
{
    sync();

    predicate_result res(m_pimpl->m_synced_string.length() == length_);
    m_pimpl->check_and_fill(res);

    if(flush_stream)
        flush();
    return res;
}

predicate_result output_test_stream::is_equal(unit_test::const_string arg, bool flush_stream)
{
    sync();

    predicate_result res(unit_test::const_string(m_pimpl->m_synced_string) == arg);
    m_pimpl->check_and_fill(res);

    if(flush_stream)
        flush();
    return res;
}

predicate_result output_test_stream::match_pattern(bool flush_stream)
{
    sync();

    predicate_result result(true);
    std::string const& output = m_pimpl->m_synced_string;

    if(!m_pimpl->m_pattern.is_open()) {
        result = false;
        result.message() << "I/O failure";
    } else if(m_pimpl->m_match_or_save) {
        for(std::size_t i = 0; i < output.length(); ++i) {
            char const c = m_pimpl->get_char();

            result = m_pimpl->pattern_readable() && output[i] == c;
            if(result)
                continue;

            // With output "abcdefgh" and a mismatch at i = 2, this is min(6, 5) = 5: the message
            // shows "cdefg", c and up to four more characters are read from the file, and 8 - 2 -
            // 5 = 1 is skipped.
            std::size_t const suffix_size = std::min(output.length() - i, static_cast<std::size_t>(5));

            // The output around the mismatch, then the pattern file around it.
            result.message() << "Mismatch at position " << i << '\n'
                             << "..." << output.substr(i, suffix_size) << "..." << '\n'
                             << "...";
            // An exhausted file delivered no character to show.
            if(m_pimpl->pattern_readable())
                result.message() << c;

            for(std::size_t j = 1; j < suffix_size && m_pimpl->pattern_readable(); ++j) {
                char const next = m_pimpl->get_char();
                if(!m_pimpl->pattern_readable())
                    break;
                result.message() << next;
            }
            result.message() << "...";

            // Skip what the rest of the output would have consumed.
            m_pimpl->m_pattern.ignore(static_cast<std::streamsize>(output.length() - i - suffix_size));
            break;
        }
    } else {
        m_pimpl->m_pattern.write(output.c_str(), static_cast<std::streamsize>(output.length()));
        m_pimpl->m_pattern.flush();
    }

    // Last, because output refers to the string that flush() erases.
    if(flush_stream)
        flush();

    return result;
}

// std::endl calls the base class's non-virtual flush, so it does not discard the text.
void output_test_stream::flush()
{
    m_pimpl->m_synced_string.erase();
    str(std::string());
}

std::size_t output_test_stream::length()
{
    sync();
    return m_pimpl->m_synced_string.length();
}

void output_test_stream::sync()
{
    m_pimpl->m_synced_string = str();
}

} // namespace test_tools
} // namespace orvex

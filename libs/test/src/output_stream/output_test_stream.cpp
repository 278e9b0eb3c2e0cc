// The output test stream: printed output checked against texts and pattern
// files.
#include <orvex/test/output_test_stream.hpp>

#include <orvex/test/framework.hpp>
#include <orvex/test/test_tools.hpp>

#include <algorithm>
#include <exception>
#include <fstream>
#include <string>

// The checks of this file name it as users' logs and pattern files know it.
#undef ORVEX_TT_FILE
#define ORVEX_TT_FILE ORVEX_TT_SITE("libs/test/src/output_test_stream.cpp")

namespace orvex {
namespace test_tools {

struct output_test_stream::Impl {
    Impl() : m_match_or_save(true), m_matched(false), m_mismatched(false) {}

    std::fstream m_pattern;
    bool m_match_or_save;
    // Whether match_pattern compared any output with the file, and whether
    // a comparison failed.
    bool m_matched;
    bool m_mismatched;
    std::string m_synced_string;

    // Up to five characters of the pattern file from where matching stands,
    // which it leaves there; empty at its end.
    std::string pattern_ahead()
    {
        std::string ahead;
        std::streampos const here = m_pattern.tellg();
        for(char c = get_char(); pattern_readable() && ahead.size() < 5; c = get_char())
            ahead += c;
        m_pattern.clear();
        m_pattern.seekg(here);
        return ahead;
    }

    // The next character of the pattern file; carriage returns are invisible.
    char get_char()
    {
        char res = 0;
        do {
            m_pattern.get(res);
        } while(res == '\r' && !m_pattern.fail() && !m_pattern.eof());
        return res;
    }

    bool pattern_readable() const { return !m_pattern.fail() && !m_pattern.eof(); }

    // Opens the pattern file. A file that opens but cannot be read (a
    // directory, say) is closed again, so it fails like a missing one.
    bool open(char const* file_name, bool match_or_save)
    {
        m_pattern.open(file_name, match_or_save ? std::ios_base::in : std::ios_base::out);
        if(match_or_save && m_pattern.is_open()) {
            m_pattern.peek();
            if(m_pattern.bad())
                m_pattern.close();
        }
        return m_pattern.is_open();
    }

    void check_and_fill(predicate_result& res)
    {
        if(!res.p_predicate_value)
            res.message() << "Output content: \"" << m_synced_string << '\"';
    }

    // The end of every query but match_pattern: the outcome, explained when
    // false, then the flush on request.
    predicate_result conclude(bool outcome, bool flush_stream, output_test_stream& stream)
    {
        predicate_result res(outcome);
        check_and_fill(res);
        if(flush_stream)
            stream.flush();
        return res;
    }
};

output_test_stream::output_test_stream(unit_test::const_string pattern_file_name, bool match_or_save)
    : std::ostringstream(std::ios_base::out), m_pimpl(new Impl)
{
    if(!pattern_file_name.is_empty()) {
        bool const opened = m_pimpl->open(pattern_file_name.begin(), match_or_save);

        ORVEX_WARN_MESSAGE(opened, "Couldn't open pattern file " << pattern_file_name.begin() << " for "
                                                                 << (match_or_save ? "reading" : "writing"));
    }

    m_pimpl->m_match_or_save = match_or_save;
}

output_test_stream::~output_test_stream()
{
    // Output that matched only the start of the pattern file leaves the rest
    // of the file unmatched: that is a failure too, unless one was already
    // reported for this file or the test case is ending by an exception.
    if(m_pimpl->m_matched && !m_pimpl->m_mismatched && !m_pimpl->m_pattern.bad() && std::uncaught_exceptions() == 0) {
        std::string const ahead = m_pimpl->pattern_ahead();
        if(!ahead.empty()) {
            try {
                unit_test::framework::current_test_case();
                ORVEX_ERROR("The output ended before the pattern file did; the file continues with \"" << ahead
                                                                                                       << '"');
            } catch(...) {
                // No test case is running to report it to.
            }
        }
    }
    delete m_pimpl;
}

predicate_result output_test_stream::is_empty(bool flush_stream)
{
    sync();
    return m_pimpl->conclude(m_pimpl->m_synced_string.empty(), flush_stream, *this);
}

predicate_result output_test_stream::check_length(std::size_t length_, bool flush_stream)
{
    return m_pimpl->conclude(length() == length_, flush_stream, *this);
}

predicate_result output_test_stream::is_equal(unit_test::const_string arg, bool flush_stream)
{
    sync();
    return m_pimpl->conclude(unit_test::const_string(m_pimpl->m_synced_string) == arg, flush_stream, *this);
}

predicate_result output_test_stream::match_pattern(bool flush_stream)
{
    sync();

    predicate_result result(true);
    std::string const& output = m_pimpl->m_synced_string;

    // A file that never opened, or that failed to read or write before, is
    // no pattern to match or save.
    bool io_ok = m_pimpl->m_pattern.is_open() && !m_pimpl->m_pattern.bad();

    if(io_ok && m_pimpl->m_match_or_save) {
        m_pimpl->m_matched = true;
        // Nothing printed is no match while the file goes on.
        if(output.empty()) {
            std::string const ahead = m_pimpl->pattern_ahead();
            if(!ahead.empty()) {
                result = false;
                result.message() << "Nothing was printed; the pattern file continues with \"" << ahead << "\"";
            }
        }
        for(std::size_t i = 0; i < output.length(); ++i) {
            char const c = m_pimpl->get_char();

            result = m_pimpl->pattern_readable() && output[i] == c;
            if(result)
                continue;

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
    } else if(io_ok) {
        m_pimpl->m_pattern.write(output.c_str(), static_cast<std::streamsize>(output.length()));
        m_pimpl->m_pattern.flush();
        // A pattern that did not reach the file was not saved.
        io_ok = !m_pimpl->m_pattern.fail();
    }

    if(!io_ok) {
        result = false;
        result.message() << "I/O failure";
    }
    if(!result)
        m_pimpl->m_mismatched = true;

    if(flush_stream)
        flush();

    return result;
}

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

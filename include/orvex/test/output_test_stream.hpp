// output_test_stream: a string stream handed to the code under test, then
// asked whether what was printed is empty, of a length, equal to a text, or
// matches the next stretch of a pattern file.
#ifndef ORVEX_TEST_OUTPUT_TEST_STREAM_HPP
#define ORVEX_TEST_OUTPUT_TEST_STREAM_HPP

#include <orvex/test/detail/export.hpp>
#include <orvex/test/predicate_result.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include <cstddef>
#include <sstream>

namespace orvex {
namespace test_tools {

class ORVEX_TEST_API output_test_stream : public std::ostringstream {
public:
    // With a file name, matching mode reads the pattern file and saving mode
    // (match_or_save false) writes it.
    explicit output_test_stream(unit_test::const_string pattern_file_name = unit_test::const_string(),
                                bool match_or_save = true);
    ~output_test_stream() override;

    predicate_result is_empty(bool flush_stream = true);
    predicate_result check_length(std::size_t length, bool flush_stream = true);
    predicate_result is_equal(unit_test::const_string arg_, bool flush_stream = true);
    predicate_result match_pattern(bool flush_stream = true);

    // Discards the collected output.
    void flush();

private:
    output_test_stream(output_test_stream const&) = delete;
    output_test_stream& operator=(output_test_stream const&) = delete;

    std::size_t length();
    void sync();

    struct Impl;
    Impl* m_pimpl;
};

} // namespace test_tools
} // namespace orvex

#endif

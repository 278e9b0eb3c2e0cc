// The open check of the pattern file, seen in the log: a passed check when
// the file opens, a warning when it does not, nothing without a file name;
// then what match_pattern reports for each of those streams.
#include <orvex/test/unit_test.hpp>

#include <fstream>

using orvex::test_tools::output_test_stream;

int test_main(int, char*[])
{
    std::ofstream("present.pattern") << "hello\n";
    std::ofstream("mismatch.pattern") << "abcxefgh";

    output_test_stream reading("present.pattern");
    reading << "hello\n";
    ORVEX_CHECK(reading.match_pattern());

    output_test_stream missing("missing.pattern");
    missing << "hello\n";
    ORVEX_CHECK(missing.match_pattern());
    ORVEX_CHECK(missing.match_pattern());

    output_test_stream writing("saved.pattern", false);
    writing << "saved\n";
    ORVEX_CHECK(writing.match_pattern());

    output_test_stream unwritable("no_such_dir/saved.pattern", false);
    unwritable << "saved\n";
    ORVEX_CHECK(unwritable.match_pattern());

    // A directory opens on some systems but cannot be read.
    output_test_stream directory(".");
    directory << "hello\n";
    ORVEX_CHECK(directory.match_pattern());

    output_test_stream unnamed;
    unnamed << "hello\n";
    ORVEX_CHECK(unnamed.match_pattern());

    output_test_stream mismatched("mismatch.pattern");
    mismatched << "abcdefgh";
    ORVEX_CHECK(mismatched.match_pattern());

    // The file saved above holds what was written, for a later stream to match.
    output_test_stream reread("saved.pattern");
    reread << "saved\n";
    ORVEX_CHECK(reread.match_pattern());

    return 0;
}

// Fuzz target: the output test stream against a pattern file, both made
// from the input.
//
// Matching mode: each match_pattern call of a series compares what was
// written since the last flush with the next characters of the file,
// carriage returns in the file not counting. Until the first mismatch the
// outcome is known exactly: a match, a report naming the first position
// that differs, or for nothing printed, a failure while the file goes on. After it, only memory safety is checked (AddressSanitizer).
// Saving mode: the file ends up holding what each call saw, in order.
//
// The pattern file is written in the working directory, one per process,
// and removed after each input.
#include <orvex/test/output_test_stream.hpp>
#include <orvex/test/unit_test_log.hpp>

#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

using orvex::test_tools::output_test_stream;
using orvex::test_tools::predicate_result;

namespace {

std::string const& pattern_file()
{
    static std::string const name = "pattern_match_fuzz." + std::to_string(getpid()) + ".txt";
    return name;
}

[[noreturn]] void fail(char const* what, std::string const& detail)
{
    std::fprintf(stderr, "pattern_match_fuzz: %s\n[%s]\n", what, detail.c_str());
    std::abort();
}

std::string message_of(predicate_result const& r)
{
    // The text stays valid only until the next request: take it once.
    orvex::unit_test::const_string const text = r.message();
    return std::string(text.begin(), text.size());
}

void fuzz_matching(FuzzedDataProvider& in, std::string const& file_content)
{
    std::string pattern; // the characters matching sees
    for(char c : file_content) {
        if(c != '\r')
            pattern += c;
    }

    output_test_stream out(pattern_file(), true);
    std::string written; // since the last flush
    std::size_t consumed = 0;
    bool modelled = true;
    while(in.remaining_bytes() > 0) {
        std::string const piece = in.ConsumeRandomLengthString(64);
        bool const flush = in.ConsumeBool();
        out << piece;
        written += piece;

        predicate_result const r = out.match_pattern(flush);
        if(modelled && written.empty()) {
            // Nothing printed fails while the file goes on, and reads nothing.
            std::string const ahead = pattern.substr(consumed, 5);
            if(ahead.empty() ? !r
                             : (r || message_of(r) != "Nothing was printed; the pattern file continues with \"" + ahead
                                                          + "\""))
                fail("an empty output is judged wrongly", message_of(r));
        } else if(modelled) {
            std::size_t i = 0;
            while(i < written.size() && consumed + i < pattern.size() && written[i] == pattern[consumed + i])
                ++i;
            if(i == written.size()) {
                if(!r)
                    fail("a match is reported as a mismatch", message_of(r));
                consumed += i;
            } else {
                std::string const head = "Mismatch at position " + std::to_string(i) + "\n";
                if(r || message_of(r).compare(0, head.size(), head) != 0)
                    fail("a mismatch is reported wrongly", message_of(r));
                modelled = false;
            }
        }
        if(flush)
            written.clear();
    }
}

void fuzz_saving(FuzzedDataProvider& in)
{
    std::string saved;
    {
        output_test_stream out(pattern_file(), false);
        std::string written;
        while(in.remaining_bytes() > 0) {
            std::string const piece = in.ConsumeRandomLengthString(64);
            bool const flush = in.ConsumeBool();
            out << piece;
            written += piece;
            if(!out.match_pattern(flush))
                fail("saving a pattern failed", written);
            saved += written;
            if(flush)
                written.clear();
        }
    }
    std::ifstream file(pattern_file(), std::ios_base::binary);
    std::string const content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if(content != saved)
        fail("the saved file differs from the output", content);
}

} // namespace

// The library's single-function adapter refers to this.
int test_main(int, char*[])
{
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The stream's constructor logs whether the file opened; a stream
    // without a buffer drops that.
    static std::ostream discarded(nullptr);
    orvex::unit_test::unit_test_log.set_stream(discarded);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    bool const matching = in.ConsumeBool();
    if(matching) {
        std::string const file_content = in.ConsumeRandomLengthString(512);
        {
            std::ofstream file(pattern_file(), std::ios_base::binary | std::ios_base::trunc);
            file << file_content;
        }
        fuzz_matching(in, file_content);
    } else {
        fuzz_saving(in);
    }
    std::remove(pattern_file().c_str());
    return 0;
}

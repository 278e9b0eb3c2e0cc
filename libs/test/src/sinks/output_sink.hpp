// Where the log or the report goes: the standard output, the standard
// error, or a file the run creates or truncates.
#ifndef ORVEX_TEST_SRC_SINKS_OUTPUT_SINK_HPP
#define ORVEX_TEST_SRC_SINKS_OUTPUT_SINK_HPP

#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>

#include <fstream>
#include <iosfwd>
#include <string>

namespace orvex {
namespace unit_test {
namespace sinks {

class output_sink {
public:
    // name is "stdout", "stderr" or a path; empty means the default stream.
    // A file that cannot be opened throws std::logic_error naming what (the
    // parameter) and the path. A sink shares the file of another one opened
    // on the same file, however its name is spelled.
    void open(const_string name, std::ostream& default_stream, char const* what, output_sink const* same_file_as);

    std::ostream& stream() const { return *m_stream; }
    // Whether the sink is a terminal.
    bool is_terminal() const { return m_terminal; }
    // Whether the sink keeps what is written in a buffer until a flush: a
    // file or a pipe (a terminal gets every line anyway).
    bool is_buffered() const { return !is_terminal(); }

private:
    std::ostream* m_stream = nullptr;
    bool m_terminal = false;
    std::string m_path;
    std::ofstream m_file;
};

} // namespace sinks
} // namespace unit_test
} // namespace orvex

#endif

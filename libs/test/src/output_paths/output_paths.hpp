// The files the outputs of a run name, told apart by what they are rather
// than how they are spelled: two names are the same file when they reach
// the same file (through links, "./", "..") or, for a file not there yet,
// the same name in the same folder.
#ifndef ORVEX_TEST_SRC_OUTPUT_PATHS_OUTPUT_PATHS_HPP
#define ORVEX_TEST_SRC_OUTPUT_PATHS_OUTPUT_PATHS_HPP

#include <string>

namespace orvex {
namespace unit_test {
namespace output_paths {

bool same_file(std::string const& a, std::string const& b);

// Refuses, with std::logic_error naming both, outputs that would lose one
// another: the JUnit file, which replaces its file as a whole, on the file
// of the log or of the report. A sink named "stdout" or "stderr", or none
// (empty), is no file. The log and the report may share a file: it then
// holds the log followed by the report.
void refuse_shared_files(std::string const& log_sink, std::string const& report_sink, std::string const& junit_file);

} // namespace output_paths
} // namespace unit_test
} // namespace orvex

#endif

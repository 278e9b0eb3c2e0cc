// GitHub Actions annotations: each failure of the run also as a workflow
// command, "::error file=F,line=L::text", which GitHub shows on the lines of
// the change and in the run's summary (--annotations=github, and by itself
// when GITHUB_ACTIONS=true and the human-readable log is on the standard
// output, where the runner reads the commands).
#ifndef ORVEX_TEST_SRC_ANNOTATIONS_GITHUB_ANNOTATIONS_HPP
#define ORVEX_TEST_SRC_ANNOTATIONS_GITHUB_ANNOTATIONS_HPP

#include <cstddef>
#include <iosfwd>
#include <string>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// Whether the run annotates: --annotations=github, or none, or, when not
// given, GITHUB_ACTIONS=true with a human-readable log on the standard
// output.
bool annotations_wanted(bool human_log_on_stdout);

// One line: "::error" and, when file is not empty, " file=F,line=L", then
// "::" and the message, each escaped as workflow commands take them (% \r \n
// in the message; also : and , in the properties).
void write_github_annotation(std::ostream& output, std::string const& file, std::size_t line,
                             std::string const& message);

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif

// How test units are named in the JUnit file. A name is written with '\'
// as "\\" and '/' as "\/"; the n-th unit (n > 1) of the same name and kind
// among its siblings gets "\#n" after its name. A suite's path is the
// program's name followed by "/" and the names of the suites below the
// master suite, so every case of every program has its own classname and
// name pair.
#ifndef ORVEX_TEST_SRC_JUNIT_NAMES_HPP
#define ORVEX_TEST_SRC_JUNIT_NAMES_HPP

#include <string>

namespace orvex {
namespace unit_test {
namespace junit {

// The base name of the program's path, argv[0]; "test" when there is none.
std::string program_name(char const* argv0);

// One unit's name; occurrence counts its namesakes of the same kind among
// its siblings, from 1.
std::string unit_name(std::string const& name, unsigned occurrence);

} // namespace junit
} // namespace unit_test
} // namespace orvex

#endif

// The element name of a test unit in both XML formats.
#ifndef ORVEX_TEST_SRC_XML_NAMES_HPP
#define ORVEX_TEST_SRC_XML_NAMES_HPP

#include <orvex/test/unit_test_suite.hpp>

namespace orvex {
namespace unit_test {

inline char const* tu_type_name(test_unit const& tu)
{
    return tu.p_type == tut_case ? "TestCase" : "TestSuite";
}

} // namespace unit_test
} // namespace orvex

#endif

// Ids, counters and unit kinds shared by the whole library.
#ifndef ORVEX_TEST_DETAIL_GLOBAL_TYPEDEF_HPP
#define ORVEX_TEST_DETAIL_GLOBAL_TYPEDEF_HPP

#include <orvex/test/utils/basic_cstring/basic_cstring_fwd.hpp>

namespace orvex {
namespace unit_test {

typedef unsigned long counter_t;

// Ids fit in 32 bits: suites count from 1, test cases from MIN_TEST_CASE_ID.
typedef unsigned long test_unit_id;

// Inline: one object for the whole program, which -Wunused-const-variable=2
// does not report in a file that uses none of them.
inline constexpr test_unit_id INV_TEST_UNIT_ID = 0xFFFFFFFF;
inline constexpr test_unit_id MAX_TEST_CASE_ID = 0xFFFFFFFE;
inline constexpr test_unit_id MIN_TEST_CASE_ID = 0x00010000;
inline constexpr test_unit_id MAX_TEST_SUITE_ID = 0x0000FF00;

enum test_unit_type { tut_case = 0x01, tut_suite = 0x10, tut_any = 0x11 };

// A test case id has a bit set in its upper 16 bits.
inline test_unit_type test_id_2_unit_type(test_unit_id id)
{
    return (id & 0xFFFF0000) != 0 ? tut_case : tut_suite;
}

} // namespace unit_test
} // namespace orvex

#endif

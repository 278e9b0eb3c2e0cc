// The suites of suite_cases.hpp, instantiated again in a second file, in a
// suite of its own.
#include "suite_cases.hpp"

ORVEX_SUITE_BEGIN(more)

ORVEX_INSTANTIATE_TEMPLATE_SUITE(wide, stack_cases, double);

std::vector<parse_row> octal_rows()
{
    return {parse_row{"eight", "010", 10}};
}

ORVEX_INSTANTIATE_DATA_SUITE(leading_zero, parse_cases, octal_rows());

ORVEX_SUITE_END()

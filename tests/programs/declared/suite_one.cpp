// The suites of suite_cases.hpp, instantiated in a first file.
#include "suite_cases.hpp"

ORVEX_INSTANTIATE_TEMPLATE_SUITE(small, stack_cases, char, int);

ORVEX_INSTANTIATE_DATA_SUITE(decimal, parse_cases, {parse_row{"seven", "7", 7}, parse_row{"twelve", "12", 21}});

// Two instances of one name in one suite: refused before anything runs.
#include "suite_cases.hpp"

ORVEX_INSTANTIATE_TEMPLATE_SUITE(twice, stack_cases, int);
ORVEX_INSTANTIATE_TEMPLATE_SUITE(twice, stack_cases, long);

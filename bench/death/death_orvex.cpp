// The cost of one death check of a statement that aborts (see
// death_cost.hpp).
#include "death_cost.hpp"

#include <orvex/test.hpp>

ORVEX_TEST(death_check_cost)
{
    measure_death_check("orvex", [] { ORVEX_CHECK_DEATH(std::abort(), ""); });
}

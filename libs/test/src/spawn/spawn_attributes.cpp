// The attributes of a child that starts clean.
#include "spawn/spawn_attributes.hpp"

#include <csignal>

namespace orvex {
namespace unit_test {
namespace ut_detail {

clean_spawn_attributes::clean_spawn_attributes()
{
    posix_spawnattr_init(&m_attributes);
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&m_attributes, &all);
    posix_spawnattr_setsigmask(&m_attributes, &none);
    posix_spawnattr_setpgroup(&m_attributes, 0);
    posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
}

clean_spawn_attributes::~clean_spawn_attributes()
{
    posix_spawnattr_destroy(&m_attributes);
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

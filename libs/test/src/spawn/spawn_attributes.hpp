// What a child process the library starts with posix_spawn is given,
// whatever this process set for itself: every signal at its default action,
// none blocked, and a process group of its own (a Ctrl-C at the terminal
// reaches the program, which deals with its children; a child that hangs is
// killed with whatever it started).
#ifndef ORVEX_TEST_SRC_SPAWN_ATTRIBUTES_HPP
#define ORVEX_TEST_SRC_SPAWN_ATTRIBUTES_HPP

#include <spawn.h>

namespace orvex {
namespace unit_test {
namespace ut_detail {

class clean_spawn_attributes {
public:
    clean_spawn_attributes();
    ~clean_spawn_attributes();
    clean_spawn_attributes(clean_spawn_attributes const&) = delete;
    clean_spawn_attributes& operator=(clean_spawn_attributes const&) = delete;

    posix_spawnattr_t const* get() const { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes;
};

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif

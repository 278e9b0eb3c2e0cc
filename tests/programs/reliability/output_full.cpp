// The log or the report cannot be written (the disk is full): the run does
// not end in success, and the other stream says why. The mode, from the
// environment, picks the stream that a builder points at /dev/full, as the
// shell's >/dev/full would, or closes standard output.
#include <orvex/test/unit_test.hpp>

#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

void point_at_full_device(orvex::unit_test::test_suite&)
{
    char const* const mode = std::getenv("FULL_STREAM");
    int const fd = open("/dev/full", O_WRONLY);
    if(!mode || fd < 0)
        return;
    if(std::strcmp(mode, "stdout") == 0 || std::strcmp(mode, "both") == 0)
        dup2(fd, 1);
    if(std::strcmp(mode, "closed_stdout") == 0)
        close(1);
    if(std::strcmp(mode, "stderr") == 0 || std::strcmp(mode, "both") == 0)
        dup2(fd, 2);
    close(fd);
}

bool const registered = (orvex::unit_test::register_tree_builder(&point_at_full_device), true);

} // namespace

ORVEX_TEST(passes)
{
    ORVEX_CHECK(registered);
}

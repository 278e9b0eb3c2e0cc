// A sanitizer's report in the child: its exit is a death and its report is
// the child's standard error (built only with AddressSanitizer).
#include <orvex/test.hpp>

#include <cstdlib>

namespace {

int use_after_free()
{
    int* const block = new int[4]();
    delete[] block;
    int volatile const* const stale = block;
    return stale[1];
}

} // namespace

ORVEX_TEST(sanitizer_report)
{
    ORVEX_CHECK_DEATH(use_after_free(), "AddressSanitizer: heap-use-after-free");
    ORVEX_CHECK_DEATH(use_after_free(), "AddressSanitizer: stack-use-after-return");
}

// Pointers to bytes print as addresses, not as C strings: the buffers here
// have no terminating zero, so reading them as strings would read past
// their end. A pointer compares with an array as a pointer.
#include <orvex/test/unit_test.hpp>

#include <cstdint>

ORVEX_TEST(byte_pointers)
{
    unsigned char bytes[3] = {'a', 'b', 'c'};
    signed char signed_bytes[3] = {'a', 'b', 'c'};
    std::uint8_t octets[3] = {1, 2, 3};
    static unsigned char const constant[2] = {1, 2};
    unsigned char* const first = bytes;
    ORVEX_CHECK_EQUAL(first, bytes + 1);
    ORVEX_CHECK_EQUAL(signed_bytes + 0, signed_bytes + 2);
    ORVEX_CHECK_EQUAL(octets + 0, octets + 1);
    ORVEX_CHECK_EQUAL(first, constant);
    unsigned char const* const none = nullptr;
    ORVEX_CHECK_EQUAL(none, first);
}

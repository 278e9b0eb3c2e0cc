// Fuzz target: both orders of const_string are strict weak orders.
//
// Three strings come from the input, the second and third often made from
// the first by changing letter case or single characters, so that equal
// and equivalent strings turn up. For operator< and case_ins_less: no
// string is less than itself; a < b excludes b < a; a < b and b < c give
// a < c; and being equivalent (neither is less) is transitive. Both orders
// put shorter strings first, and their equivalence is equality (operator<)
// or equality after toupper (case_ins_less).
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>
#include <orvex/test/utils/basic_cstring/compare.hpp>

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using orvex::unit_test::const_string;

namespace {

[[noreturn]] void fail(char const* order, char const* rule)
{
    std::fprintf(stderr, "const_string_order_fuzz: %s breaks: %s\n", order, rule);
    std::abort();
}

std::string upper(std::string s)
{
    for(char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

template<typename Less>
void check_order(char const* name, Less less, const_string const (&s)[3], bool (*same)(std::string const&, std::string const&))
{
    auto equiv = [&](const_string x, const_string y) { return !less(x, y) && !less(y, x); };

    for(int i = 0; i < 3; ++i) {
        if(less(s[i], s[i]))
            fail(name, "irreflexive");
        for(int j = 0; j < 3; ++j) {
            if(less(s[i], s[j]) && less(s[j], s[i]))
                fail(name, "asymmetric");
            if(s[i].size() != s[j].size() && less(s[i], s[j]) != (s[i].size() < s[j].size()))
                fail(name, "shorter strings first");
            std::string const x(s[i].begin(), s[i].size());
            std::string const y(s[j].begin(), s[j].size());
            if(equiv(s[i], s[j]) != same(x, y))
                fail(name, "equivalence is the expected equality");
            for(int k = 0; k < 3; ++k) {
                if(less(s[i], s[j]) && less(s[j], s[k]) && !less(s[i], s[k]))
                    fail(name, "transitive");
                if(equiv(s[i], s[j]) && equiv(s[j], s[k]) && !equiv(s[i], s[k]))
                    fail(name, "equivalence transitive");
            }
        }
    }
}

bool same_bytes(std::string const& x, std::string const& y)
{
    return x == y;
}

bool same_upper(std::string const& x, std::string const& y)
{
    return upper(x) == upper(y);
}

} // namespace

// The library's single-function adapter refers to this.
int test_main(int, char*[])
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    std::string text[3];
    text[0] = in.ConsumeRandomLengthString(32);
    for(int n = 1; n < 3; ++n) {
        switch(in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0: // independent
            text[n] = in.ConsumeRandomLengthString(32);
            break;
        case 1: // the same letters, case changed where the input says
            text[n] = text[n - 1];
            for(char& c : text[n]) {
                if(in.ConsumeBool())
                    c = static_cast<char>(std::isupper(static_cast<unsigned char>(c))
                                              ? std::tolower(static_cast<unsigned char>(c))
                                              : std::toupper(static_cast<unsigned char>(c)));
            }
            break;
        default: // one character replaced
            text[n] = text[n - 1];
            if(!text[n].empty())
                text[n][in.ConsumeIntegralInRange<std::size_t>(0, text[n].size() - 1)] = in.ConsumeIntegral<char>();
        }
    }

    // Ranges that are not terminated where they end, as the order must not
    // read past their size.
    std::string const joined = text[0] + text[1] + text[2];
    const_string const s[3] = {const_string(joined.data(), text[0].size()),
                               const_string(joined.data() + text[0].size(), text[1].size()),
                               const_string(joined.data() + text[0].size() + text[1].size(), text[2].size())};

    check_order("operator<", [](const_string x, const_string y) { return x < y; }, s, &same_bytes);
    check_order("case_ins_less", orvex::unit_test::case_ins_less<char const>(), s, &same_upper);
    return 0;
}

// custom_manip: `os << custom_manip<Tag>() << value` prints the value in the
// tag's own way and continues with the plain stream.
#ifndef ORVEX_TEST_UTILS_CUSTOM_MANIP_HPP
#define ORVEX_TEST_UTILS_CUSTOM_MANIP_HPP

#include <iosfwd>

namespace orvex {
namespace unit_test {

template<typename Uniq>
struct custom_printer {
    explicit custom_printer(std::ostream& ostr) : m_ostr(&ostr) {}

    std::ostream& operator*() const { return *m_ostr; }

private:
    std::ostream* m_ostr;
};

template<typename Uniq>
struct custom_manip {};

template<typename Uniq>
inline custom_printer<custom_manip<Uniq>> operator<<(std::ostream& ostr, custom_manip<Uniq> const&)
{
    return custom_printer<custom_manip<Uniq>>(ostr);
}

} // namespace unit_test
} // namespace orvex

#endif

// singleton: base of the process-wide observers and monitors.
#ifndef ORVEX_TEST_UTILS_TRIVIAL_SINGLETON_HPP
#define ORVEX_TEST_UTILS_TRIVIAL_SINGLETON_HPP

#include <orvex/test/detail/header_warnings.hpp>

#include <orvex/test/detail/export.hpp>

ORVEX_TT_DESIGN_WARNINGS_OFF

namespace orvex {
namespace unit_test {

template<typename Derived>
class ORVEX_TEST_API singleton {
public:
    // Built on first use, destroyed at process exit.
    static Derived& instance()
    {
        static Derived the_inst;
        return the_inst;
    }

protected:
    singleton() {}
    ~singleton() {}

private:
    singleton(singleton const&) = delete;
    singleton& operator=(singleton const&) = delete;
};

} // namespace unit_test
} // namespace orvex

ORVEX_TT_DESIGN_WARNINGS_ON

#endif

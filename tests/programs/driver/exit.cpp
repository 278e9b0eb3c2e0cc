// Ends in the way its first argument names, to show the exit code and the
// standard error output of each ending.
#include <orvex/test/unit_test.hpp>

#include <csignal>
#include <cstring>
#include <stdexcept>

using namespace orvex::unit_test;

namespace {

// Throws from the run's last notice, outside any monitored call.
class throwing_observer : public test_observer {
public:
    explicit throwing_observer(bool logic) : m_logic(logic) {}

    void test_start(counter_t) override {}
    void test_finish() override
    {
        if(m_logic)
            throw std::logic_error("observer refused");
        throw 42;
    }
    void test_aborted() override {}
    void test_unit_start(test_unit const&) override {}
    void test_unit_finish(test_unit const&, unsigned long) override {}
    void test_unit_skipped(test_unit const&) override {}
    void test_unit_aborted(test_unit const&) override {}
    void assertion_result(bool) override {}
    void exception_caught(orvex::execution_exception const&) override {}

private:
    bool m_logic;
};

throwing_observer s_logic_thrower(true);
throwing_observer s_other_thrower(false);

} // namespace

int test_main(int argc, char* argv[])
{
    char const* const mode = argc > 1 ? argv[1] : "pass";

    if(std::strcmp(mode, "fail") == 0)
        ORVEX_CHECK(1 == 2);
    else if(std::strcmp(mode, "returns_one") == 0)
        return 1;
    else if(std::strcmp(mode, "logic") == 0)
        framework::register_observer(s_logic_thrower);
    else if(std::strcmp(mode, "other") == 0)
        framework::register_observer(s_other_thrower);
    else if(std::strcmp(mode, "segv") == 0)
        std::raise(SIGSEGV);

    return 0;
}

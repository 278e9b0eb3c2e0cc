// An observer and a log format of one's own, installed by a tree builder.
#include <orvex/test/empty_test_observer.hpp>
#include <orvex/test/output/empty_log_formatter.hpp>
#include <orvex/test/unit_test.hpp>

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace orvex::unit_test;

namespace {

// Lists the test cases that did not pass, once the run is over.
class failure_list : public empty_test_observer {
public:
    void test_unit_finish(test_unit const& tu, unsigned long) override
    {
        if(tu.p_type == tut_case && !results_collector.results(tu.p_id).passed())
            m_failed.push_back(tu.p_name.get());
    }

    void test_finish() override
    {
        std::cout << "not passed:";
        for(std::string const& name : m_failed)
            std::cout << ' ' << name;
        std::cout << '\n';
    }

private:
    std::vector<std::string> m_failed;
};

// A line per test case, "ok" or "not ok" with its number and name, and each
// entry of the log as a comment line before it.
class tap_format : public output::empty_log_formatter {
public:
    void log_start(std::ostream& out, counter_t test_cases) override { out << "1.." << test_cases << '\n'; }

    void test_unit_finish(std::ostream& out, test_unit const& tu, unsigned long) override
    {
        if(tu.p_type != tut_case)
            return;
        bool const passed = results_collector.results(tu.p_id).passed();
        out << (passed ? "ok " : "not ok ") << ++m_number << " - " << tu.p_name.get() << '\n';
    }

    void log_entry_start(std::ostream& out, log_entry_data const& entry, log_entry_types) override
    {
        out << "# " << entry.m_file << '(' << entry.m_line << "): ";
    }
    void log_entry_value(std::ostream& out, const_string text) override { out << text; }
    void log_entry_finish(std::ostream& out) override { out << '\n'; }

    void log_exception(std::ostream& out, log_checkpoint_data const&, const_string text) override
    {
        out << "# " << text << '\n';
    }

private:
    counter_t m_number = 0;
};

failure_list failures;

// Runs while the tree is built: after the library's own observers are
// registered and the format of --log_format is set.
void install(test_suite&)
{
    framework::register_observer(failures);
    unit_test_log.set_formatter(new tap_format);
}

struct installer {
    installer() { register_tree_builder(&install); }
} const install_at_start;

} // namespace

ORVEX_TEST(adding)
{
    ORVEX_CHECK(2 + 2 == 4);
}

ORVEX_TEST(subtracting)
{
    ORVEX_CHECK_EQUAL(3 - 1, 1);
}

ORVEX_TEST(throwing)
{
    throw std::runtime_error("no luck");
}

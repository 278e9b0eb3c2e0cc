// A tree built by hand: suites and cases made with the tree interface and
// added to the master suite by a tree builder.
#include <orvex/test/unit_test.hpp>

#include <string>

using namespace orvex::unit_test;

void open_file()
{
    ORVEX_CHECK(true);
}

void read_file()
{
    ORVEX_CHECK_EQUAL(1 + 1, 3); // a known failure
}

void write_file()
{
    ORVEX_CHECK(true);
}

// One case per row of a table: a function object as the body.
struct parses {
    std::string text;
    int value;

    void operator()() const { ORVEX_CHECK_EQUAL(std::stoi(text), value); }
};

void build_tree(test_suite& master)
{
    test_suite* files = ORVEX_TEST_SUITE("files");
    test_case* open = ORVEX_TEST_CASE(&open_file);
    files->add(open);
    files->add(ORVEX_TEST_CASE(&read_file), 1); // one expected failure
    test_case* write = ORVEX_TEST_CASE(&write_file);
    write->depends_on(open);
    files->add(write, 0, 10); // at most 10 seconds
    master.add(files);

    test_suite* numbers = ORVEX_TEST_SUITE("numbers");
    parses const rows[] = {{"7", 7}, {"-3", -3}, {"12", 21}};
    for(parses const& row : rows)
        numbers->add(make_test_case(callback0<>(row), "parses " + row.text));
    master.add(numbers);
}

// Registered during static initialisation, before main runs.
struct tree_registrar {
    tree_registrar() { register_tree_builder(&build_tree); }
} const s_tree_registrar;

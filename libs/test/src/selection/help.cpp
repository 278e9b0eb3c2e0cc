// The text of --help, from the catalogue of parameters.
#include "selection/help.hpp"

#include "parameters/parameter_catalogue.hpp"

#include <string>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// Writes a fixed introduction and then one block for each entry of the parameter catalogue, in the
// catalogue's order, so a parameter added there shows up without a change here.
void print_help(std::ostream& out)
{
    out << "Usage: test-program [--parameter=value]... [argument]... [-- program argument...]\n"
           "\n"
           "Parameters of the test library. Each can also be set by its environment\n"
           "variable; the command line wins. Without test_main, an argument --name\n"
           "that is no parameter is an error; with test_main it is left to test_main.\n"
           "Arguments after -- are the program's own: the library reads none of them.\n"
           "The program finds them, after the --, in master_test_suite().argc and\n"
           "argv (and test_main in its arguments).\n";
    for(parameter_info const* p = parameters_begin(); p != parameters_end(); ++p) {
        std::string const name = p->m_name;
        out << "\n--" << name;
        // An empty m_value stands for a parameter shown without a value; it then gets no "values"
        // line either. An optional value is bracketed together with its equals sign, as in
        // --name[=X] against --name=X. The text is dereferenced unchecked, so the catalogue must
        // hold an empty string here, not null.
        if(*p->m_value)
            out << (p->m_value_optional ? "[=" : "=") << p->m_value << (p->m_value_optional ? "]" : "");
        if(name == "help")
            out << ", -h (-h only in a program without test_main)";
        out << "\n    " << p->m_effect << '\n';
        if(*p->m_value)
            out << "    values: " << p->m_values << '\n';
        out << "    default: " << p->m_default << '\n'
            << "    environment: " << (*p->m_environment ? p->m_environment : "none") << '\n';
    }
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

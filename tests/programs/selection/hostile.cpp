// Names that XML cannot hold as they are: markup characters, white space
// that attribute values would lose, control characters and a byte that is
// not UTF-8. Built through the tree API, which takes any bytes.
#include <orvex/test/unit_test.hpp>

using namespace orvex::unit_test;

namespace {

void nothing() {}

void build(test_suite& master)
{
    test_suite* suite = new test_suite("suite <&> \"'");
    master.add(suite);
    char const* const names[] = {"tab\there", "new\nline", "carriage\rreturn", "control\x01" "char",
                                 "bad\xff" "byte", "]]> & <!-- -->", "quote \" and ' apostrophe"};
    for(char const* name : names)
        suite->add(new test_case(name, callback0<ut_detail::unused>(&nothing)));
    suite->add_label("label <&> \"\t\"");
}

struct registration {
    registration() { register_tree_builder(&build); }
} const s_registration;

} // namespace

// Test units, messages, checkpoints and file names full of text that XML
// cannot carry as it is: markup characters, quotes, control characters and
// bytes that are not UTF-8. The tree is built here and run nested, so the
// names are not limited to identifiers.
#include <orvex/test/unit_test.hpp>

#include <stdexcept>

namespace {

using namespace orvex::unit_test;

void markup_in_messages()
{
    ORVEX_ERROR("error <b>bold</b> & \"quoted\" 'single' ]]> end");
    ORVEX_MESSAGE("message\twith tab\nand newline");
}

void control_characters()
{
    ORVEX_ERROR("bell\x07 escape\x1b[0m nul-free \x01\x02\x1f del\x7f");
    ORVEX_CHECKPOINT("checkpoint \x02 <here>");
    throw std::runtime_error("thrown \x03 & </Exception>");
}

void invalid_utf8()
{
    // One line per check: compilers disagree on the line of a macro call
    // that spans several.
    char const* const text = "lone \x80, cut \xC3, overlong \xC0\xAF, surrogate \xED\xA0\x80,"
                             " nonchar \xEF\xBF\xBE\xEF\xBF\xBF, high \xF5\x80\x80\x80 \xFF";
    ORVEX_ERROR(text);
    ORVEX_MESSAGE("valid caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
}

void hostile_file_names()
{
    unit_test_log << log::begin() << log::file("dir\\we<ird>&\"'\x04\xFE.cpp") << log::line(3) << log_all_errors
                  << "entry from a strange file" << log::end();
    unit_test_log << log::file("cp\x05&<.cpp") << log::line(9) << log::checkpoint("cp 'quoted'");
    throw std::runtime_error("after the strange checkpoint");
}

} // namespace

int test_main(int, char*[])
{
    test_suite* suite = new test_suite("suite <&> \"quoted\" 'apos'");

    test_case* first = make_test_case(callback0<ut_detail::unused>(&markup_in_messages), "markup <&>\"'");
    suite->add(first);
    suite->add(make_test_case(callback0<ut_detail::unused>(&control_characters), "ctrl\x01\x02\x1b[0m\x7f"));
    suite->add(make_test_case(callback0<ut_detail::unused>(&invalid_utf8), "bytes \xC3\x28 \xFF \xED\xA0\x80 \xEF\xBF\xBE"));
    suite->add(make_test_case(callback0<ut_detail::unused>(&hostile_file_names), "tab\tnl\ncr\r"));

    test_case* skipped = make_test_case(callback0<ut_detail::unused>(&markup_in_messages), "skipped \x06<\xC3");
    skipped->depends_on(first);
    suite->add(skipped);

    framework::run(suite);
    return 0;
}

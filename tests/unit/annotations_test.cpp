// GitHub workflow commands: the escaping GitHub's runner undoes, in the
// message and, stricter, in the file property.
#include "annotations/github_annotations.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using orvex::unit_test::ut_detail::write_github_annotation;

namespace {

std::string annotation(std::string const& file, std::size_t line, std::string const& message)
{
    std::ostringstream out;
    write_github_annotation(out, file, line, message);
    return out.str();
}

TEST(GithubAnnotation, FileLineAndMessage)
{
    EXPECT_EQ(annotation("t.cpp", 12, "in \"a\": check 1 == 2 failed [1 != 2]"),
              "::error file=t.cpp,line=12::in \"a\": check 1 == 2 failed [1 != 2]\n");
}

TEST(GithubAnnotation, NoFileNoProperties)
{
    EXPECT_EQ(annotation("", 0, "signal: SIGFPE"), "::error::signal: SIGFPE\n");
}

// A line break in a message would end the command and forge another one.
TEST(GithubAnnotation, MessageEscapes)
{
    EXPECT_EQ(annotation("", 0, "100% a\r\n::error::forged, b:c"), "::error::100%25 a%0D%0A::error::forged, b:c\n");
}

TEST(GithubAnnotation, PropertyEscapes)
{
    EXPECT_EQ(annotation("C:/dir,x/%\n.cpp", 3, "m"), "::error file=C%3A/dir%2Cx/%25%0A.cpp,line=3::m\n");
}

} // namespace

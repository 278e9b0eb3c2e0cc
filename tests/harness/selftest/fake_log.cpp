// Writes output shaped like the library's logs, with real, varying times,
// for the harness self-test. Mode "text", "xml" or "bytes".
#include <chrono>
#include <cstring>
#include <iostream>

namespace {

long long elapsed_mks()
{
    auto const start = std::chrono::steady_clock::now();
    volatile unsigned sink = 0;
    for (unsigned i = 0; i < 100000; ++i)
        sink = sink + i;
    auto const d = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count() + 1;
}

void text_log()
{
    long long const t = elapsed_mks();
    std::cout << "Running 2 test cases...\n"
              << "libs/test/src/framework.cpp(" << 100 + t % 900
              << "): error in \"first\": check failed\n"
              << "Leaving test case \"first\"; testing time: " << t * 1000 + 1 << "mks\n"
              << "Leaving test case \"second\"; testing time: " << t + 1 << "ms\n"
              // Not to be normalised: the program's own location, a path that
              // only ends in "libs/", a time without a unit, a bare time.
              << __FILE__ << "(" << __LINE__ << "): error in \"second\": own file\n"
              << "mylibs/test/x.cpp(12): unchanged\n"
              << "libs/test/x.txt:12: unchanged\n"
              << "mylibs/test/x.cpp:12: unchanged\n"
              // The GNU form of a library location, normalised.
              << "libs/test/src/framework.cpp:" << 100 + t % 900 << ": error: in \"first\": check failed\n"
              << "Leaving test case \"third\"; testing time: 12\n"
              << "testing time: 5ms\n";
}

void xml_log()
{
    long long const t = elapsed_mks();
    std::cout << "<TestLog><TestSuite name=\"all\"><TestCase name=\"first\">"
              << "<Error file=\"libs/test/src/test_tools.cpp\" line=\"" << 10 + t % 90
              << "\">check failed</Error>"
              << "<Info file=\"" << __FILE__ << "\" line=\"" << __LINE__ << "\">own file</Info>"
              << "<TestingTime>" << t << "</TestingTime></TestCase>"
              << "<TestCase name=\"zero\"><TestingTime>0</TestingTime></TestCase>"
              << "</TestSuite></TestLog>";
}

void bytes()
{
    std::cout << "crlf\r\nlone cr\rtab\there\n\x01\x7f\xc3\xa9\xff end";
}

} // namespace

int main(int argc, char* argv[])
{
    char const* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "text") == 0)
        text_log();
    else if (std::strcmp(mode, "xml") == 0)
        xml_log();
    else if (std::strcmp(mode, "bytes") == 0)
        bytes();
    else
        return 2;
    return 0;
}

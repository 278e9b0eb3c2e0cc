// Cost of flushing the log at the end of every entry when it goes to a file
// or a pipe. Run with no arguments: the program runs itself once per
// workload in a child process whose standard output is a file or a pipe,
// takes the best of several rounds, and prints the time per check.
//
//   quiet   passing checks the log does not show (must not pay any flush)
//   shown   failed WARN checks shown at --log_level=warning: one entry,
//           and so one flush, each
//
// Build it against two libraries (this tree and an install of an earlier
// one, see CMakeLists.txt) to compare.
#include <orvex/test/unit_test.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

unsigned long const quiet_checks = 2000000;
unsigned long const shown_checks = 50000;
int const rounds = 5;

void quiet(unsigned long n)
{
    for(unsigned long i = 0; i < n; ++i)
        ORVEX_CHECK(i != n);
}

void shown(unsigned long n)
{
    for(unsigned long i = 0; i < n; ++i)
        ORVEX_WARN(i == n);
}

// Runs this program on one workload; its standard output goes to a file or
// into a pipe that is read and dropped. Returns seconds of wall time.
double run_child(char const* self, char const* workload, unsigned long n, bool to_pipe, char const* format)
{
    std::string const count = std::to_string(n);
    int fds[2] = {-1, -1};
    if(to_pipe && pipe(fds) != 0)
        std::exit(1);
    auto const start = std::chrono::steady_clock::now();
    pid_t const child = fork();
    if(child == 0) {
        int const out = to_pipe ? fds[1] : open("log_flush.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        if(to_pipe) {
            close(fds[0]);
            close(fds[1]);
        }
        execl(self, self, "--log_level=warning", "--report_level=no", format, workload, count.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    if(to_pipe) {
        close(fds[1]);
        char buffer[65536];
        while(read(fds[0], buffer, sizeof(buffer)) > 0) {
        }
        close(fds[0]);
    }
    int status = 0;
    waitpid(child, &status, 0);
    auto const end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

void measure(char const* self, char const* workload, unsigned long n, bool to_pipe, bool xml)
{
    char const* const format = xml ? "--log_format=XML" : "--log_format=HRF";
    double best = 1e9;
    for(int r = 0; r < rounds; ++r) {
        double const t = run_child(self, workload, n, to_pipe, format);
        best = t < best ? t : best;
    }
    std::printf("%-6s %-4s %-5s %8lu checks  %8.1f ns per check\n", workload, xml ? "XML" : "HRF",
                to_pipe ? "pipe" : "file", n, best / static_cast<double>(n) * 1e9);
}

} // namespace

int test_main(int argc, char* argv[])
{
    if(argc == 3) {
        unsigned long const n = std::strtoul(argv[2], nullptr, 10);
        if(std::strcmp(argv[1], "quiet") == 0)
            quiet(n);
        else
            shown(n);
        return 0;
    }
    for(bool xml : {false, true}) {
        measure(argv[0], "quiet", quiet_checks, false, xml);
        measure(argv[0], "shown", shown_checks, false, xml);
        measure(argv[0], "shown", shown_checks, true, xml);
    }
    return 0;
}

// How a whole run and its detailed report grow with the number of test
// cases. Without arguments the program runs itself once per size, each run
// in its own process so that its peak memory is its own, and prints the
// times, the peak resident sizes and their growth from one size to the next.
// With a size as its argument it is one such run: it builds a tree of that
// many test cases (suites of 100, every 10th case failing one check, every
// 50th depending on a failed case and so skipped), runs it inside the
// current run, writes the detailed report, and prints the time it took.
#include <orvex/test/unit_test.hpp>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

using namespace orvex::unit_test;

namespace {

void passing_case()
{
    ORVEX_CHECK(true);
}

void failing_case()
{
    ORVEX_CHECK(true);
    ORVEX_CHECK(false);
}

// One run of `amount` test cases; prints "elapsed_us=<n>".
int measure(unsigned long amount)
{
    std::ofstream sink("/dev/null");
    unit_test_log.set_stream(sink);

    std::chrono::steady_clock::time_point const start = std::chrono::steady_clock::now();

    test_suite* root = new test_suite("scale");
    test_suite* suite = nullptr;
    test_case* last_failing = nullptr;
    for(unsigned long i = 0; i < amount; ++i) {
        if(i % 100 == 0) {
            suite = new test_suite("suite_" + std::to_string(i / 100));
            root->add(suite);
        }
        bool const fails = i % 10 == 9;
        test_case* tc = make_test_case(callback0<ut_detail::unused>(fails ? &failing_case : &passing_case),
                                       "case_" + std::to_string(i));
        if(i % 50 == 49 && last_failing)
            tc->depends_on(last_failing);
        if(fails)
            last_failing = tc;
        suite->add(tc);
    }

    framework::run(root);

    results_reporter::set_stream(sink);
    results_reporter::make_report(DETAILED_REPORT, root->p_id);
    results_reporter::set_stream(std::cerr);

    std::chrono::steady_clock::time_point const finish = std::chrono::steady_clock::now();
    unit_test_log.set_stream(std::cout);

    std::cout << "elapsed_us="
              << std::chrono::duration_cast<std::chrono::microseconds>(finish - start).count() << std::endl;
    return 0;
}

struct sample {
    unsigned long amount;
    double seconds;         // building, running and reporting the tree
    double process_seconds; // the whole child process, start-up and exit included
    long peak_kib;
};

// Runs this program with the size as its only argument.
bool run_child(unsigned long amount, sample& result)
{
    int pipe_fds[2];
    if(pipe(pipe_fds) != 0)
        return false;

    std::string const amount_text = std::to_string(amount);
    std::chrono::steady_clock::time_point const start = std::chrono::steady_clock::now();
    pid_t const pid = fork();
    if(pid < 0)
        return false;
    if(pid == 0) {
        dup2(pipe_fds[1], STDOUT_FILENO);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        char report_level[] = "--report_level=no";
        char* const args[] = {const_cast<char*>("report_scale"), const_cast<char*>(amount_text.c_str()), report_level,
                              nullptr};
        execv("/proc/self/exe", args);
        _exit(127);
    }
    close(pipe_fds[1]);

    std::string output;
    char buffer[4096];
    for(ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(pipe_fds[0]);

    int status = 0;
    struct rusage usage {};
    if(wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    std::chrono::steady_clock::time_point const finish = std::chrono::steady_clock::now();

    std::string::size_type const at = output.find("elapsed_us=");
    if(at == std::string::npos)
        return false;

    result.amount = amount;
    result.seconds = std::strtod(output.c_str() + at + 11, nullptr) / 1e6;
    result.process_seconds = std::chrono::duration<double>(finish - start).count();
    result.peak_kib = usage.ru_maxrss; // KiB on Linux
    return true;
}

int compare_sizes()
{
    std::vector<unsigned long> const amounts = {0, 10000, 100000};
    std::vector<sample> samples;
    for(unsigned long amount : amounts) {
        sample s{};
        if(!run_child(amount, s)) {
            std::cout << "run of " << amount << " test cases failed" << std::endl;
            return 1;
        }
        samples.push_back(s);
    }

    std::cout << std::fixed << std::setprecision(3);
    std::cout << "test cases  run+report (s)  whole process (s)  peak RSS (KiB)  RSS above empty run (KiB)\n";
    for(sample const& s : samples)
        std::cout << std::setw(10) << s.amount << std::setw(16) << s.seconds << std::setw(19) << s.process_seconds
                  << std::setw(16) << s.peak_kib << std::setw(27) << s.peak_kib - samples[0].peak_kib << '\n';

    sample const& small = samples[1];
    sample const& large = samples[2];
    double const n_ratio = static_cast<double>(large.amount) / static_cast<double>(small.amount);
    double const n_log_n_ratio = n_ratio * std::log(static_cast<double>(large.amount))
                                 / std::log(static_cast<double>(small.amount));
    double const time_ratio = large.seconds / small.seconds;
    double const process_ratio = (large.process_seconds - samples[0].process_seconds)
                                 / (small.process_seconds - samples[0].process_seconds);
    double const memory_ratio = static_cast<double>(large.peak_kib - samples[0].peak_kib)
                                / static_cast<double>(small.peak_kib - samples[0].peak_kib);

    std::cout << std::setprecision(2) << "\nfrom " << small.amount << " to " << large.amount << " test cases (x"
              << n_ratio << "; n log n grows x" << n_log_n_ratio << "):\n"
              << "  run+report time grows x" << time_ratio << "\n"
              << "  whole-process time above the empty run grows x" << process_ratio << "\n"
              << "  memory above the empty run grows x" << memory_ratio << std::endl;
    return 0;
}

} // namespace

int test_main(int argc, char* argv[])
{
    if(argc > 1)
        return measure(std::strtoul(argv[1], nullptr, 10));
    return compare_sizes();
}

// Times whole processes. Reads a plan from standard input, one program a
// line:
//
//   NAME EXPECTED_EXIT [VAR=VALUE ...] PROGRAM [ARGUMENT ...]
//
// EXPECTED_EXIT is a number, or "nonzero" for any exit code but 0. PROGRAM
// is looked up in PATH.
// and runs every line once per round, in plan order on even rounds and in
// reverse order on odd ones, so that programs next to each other in the plan
// are measured side by side and a drift of the machine's load hits both
// alike. Standard input, output and error go to /dev/null. One untimed round
// comes first. Prints one line per run: "ROUND NAME SECONDS PEAK_RSS_KIB".
// A run that ends with another exit code than expected stops the timing
// with exit code 1.
//
//   proc_timer ROUNDS < plan
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <spawn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct program {
    std::string name;
    int expected_exit; // -1: any exit code but 0
    std::vector<std::string> env;  // the parent's environment plus the plan's assignments
    std::vector<std::string> argv;
};

bool read_plan(std::istream& in, std::vector<program>& plan)
{
    std::string line;
    while(std::getline(in, line)) {
        std::istringstream words(line);
        program p;
        if(!(words >> p.name))
            continue;
        std::string expected;
        words >> expected;
        char* end = nullptr;
        p.expected_exit = expected == "nonzero" ? -1 : static_cast<int>(std::strtol(expected.c_str(), &end, 10));
        if(expected.empty() || (p.expected_exit != -1 && *end != '\0')) {
            std::cerr << "proc_timer: no exit code in: " << line << '\n';
            return false;
        }
        for(char** e = environ; *e; ++e)
            p.env.emplace_back(*e);
        std::string word;
        while(words >> word) {
            if(p.argv.empty() && word.find('=') != std::string::npos)
                p.env.push_back(word);
            else
                p.argv.push_back(word);
        }
        if(p.argv.empty()) {
            std::cerr << "proc_timer: no program in: " << line << '\n';
            return false;
        }
        plan.push_back(p);
    }
    return !plan.empty();
}

std::vector<char*> pointers(std::vector<std::string>& words)
{
    std::vector<char*> result;
    for(std::string& w : words)
        result.push_back(&w[0]);
    result.push_back(nullptr);
    return result;
}

double now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Runs the program once; false when it could not start or ended otherwise
// than expected.
bool run(program& p, double& seconds, long& peak_kib)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = pointers(p.argv);
    std::vector<char*> env = pointers(p.env);

    double const start = now();
    pid_t pid;
    int const spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if(spawned != 0) {
        std::cerr << "proc_timer: cannot start " << p.argv[0] << ": " << std::strerror(spawned) << '\n';
        return false;
    }
    int status = 0;
    rusage usage;
    std::memset(&usage, 0, sizeof usage);
    if(wait4(pid, &status, 0, &usage) != pid) {
        std::cerr << "proc_timer: lost " << p.name << '\n';
        return false;
    }
    seconds = now() - start;
    peak_kib = usage.ru_maxrss;

    bool const expected = WIFEXITED(status)
                          && (p.expected_exit == -1 ? WEXITSTATUS(status) != 0 : WEXITSTATUS(status) == p.expected_exit);
    if(!expected) {
        std::cerr << "proc_timer: " << p.name << " ended with ";
        if(WIFEXITED(status))
            std::cerr << "exit code " << WEXITSTATUS(status);
        else
            std::cerr << "signal " << WTERMSIG(status);
        if(p.expected_exit == -1)
            std::cerr << ", expected a non-zero exit code\n";
        else
            std::cerr << ", expected exit code " << p.expected_exit << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    int const rounds = argc == 2 ? std::atoi(argv[1]) : 0;
    std::vector<program> plan;
    if(rounds <= 0 || !read_plan(std::cin, plan)) {
        std::cerr << "usage: proc_timer ROUNDS < plan\n";
        return 2;
    }

    for(int round = -1; round < rounds; ++round) {
        for(std::size_t i = 0; i < plan.size(); ++i) {
            program& p = plan[round % 2 == 0 ? i : plan.size() - 1 - i];
            double seconds = 0;
            long peak_kib = 0;
            if(!run(p, seconds, peak_kib))
                return 1;
            if(round >= 0)
                std::printf("%d %s %.9f %ld\n", round, p.name.c_str(), seconds, peak_kib);
        }
    }
    return 0;
}

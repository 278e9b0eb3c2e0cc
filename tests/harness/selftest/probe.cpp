// Probe program for the harness self-test: each argument is an action.
//   --args        print every argument in brackets
//   --out=TEXT    write TEXT and a newline to stdout
//   --err=TEXT    write TEXT and a newline to stderr
//   --env=NAME    print NAME=value, or "NAME unset"
//   --orvex-env   print every ORVEX_* variable, sorted
//   --stdin       read stdin to its end and print the byte count
//   --exit=N      exit with N
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

bool take(std::string const& arg, char const* key, std::string& value)
{
    std::size_t const n = std::strlen(key);
    if (arg.compare(0, n, key) != 0)
        return false;
    value = arg.substr(n);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    int code = 0;
    for (int i = 1; i < argc; ++i) {
        std::string const arg = argv[i];
        std::string value;
        if (arg == "--args") {
            std::cout << "argc=" << argc << '\n';
            for (int j = 1; j < argc; ++j)
                std::cout << "argv[" << j << "]=[" << argv[j] << "]\n";
        } else if (take(arg, "--out=", value)) {
            std::cout << value << '\n';
        } else if (take(arg, "--err=", value)) {
            std::cerr << value << '\n';
        } else if (take(arg, "--env=", value)) {
            char const* v = std::getenv(value.c_str());
            if (v)
                std::cout << value << '=' << v << '\n';
            else
                std::cout << value << " unset\n";
        } else if (arg == "--orvex-env") {
            std::vector<std::string> names;
            for (char** e = environ; *e; ++e)
                if (std::strncmp(*e, "ORVEX_", 6) == 0)
                    names.push_back(*e);
            std::sort(names.begin(), names.end());
            for (auto const& n : names)
                std::cout << "env " << n << '\n';
        } else if (arg == "--stdin") {
            std::size_t count = 0;
            while (std::cin.get() != std::char_traits<char>::eof())
                ++count;
            std::cout << "stdin: " << count << " bytes\n";
        } else if (take(arg, "--exit=", value)) {
            code = std::atoi(value.c_str());
        }
    }
    return code;
}

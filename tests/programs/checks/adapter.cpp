// A program made of test_main alone. The first argument chooses what
// test_main does: "one" returns 1, "throw" throws, "args" prints the
// arguments it was given; anything else returns 0.
#include <orvex/test/unit_test.hpp>

#include <iostream>
#include <stdexcept>
#include <string>

int test_main(int argc, char* argv[])
{
    std::string const what = argc > 1 ? argv[1] : "";
    if(what == "one")
        return 1;
    if(what == "throw")
        throw std::runtime_error("thrown by test_main");
    if(what == "args") {
        std::cout << "argc " << argc << ":";
        for(int i = 1; i < argc; ++i)
            std::cout << " " << argv[i];
        std::cout << "\n";
    }
    return 0;
}

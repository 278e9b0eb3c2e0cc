// A program with no test case at all: the run header is left out.
#include <orvex/test/unit_test.hpp>

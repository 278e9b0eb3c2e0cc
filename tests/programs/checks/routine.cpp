// Drives the assertion routine directly: every check kind at every tool
// level, passing and failing, then the message part, argument lists, null
// texts and values outside the enumerations. Entries carry the made-up
// location site.cpp with a running line number, and a heading line before
// each check names what it is.
#include "notices.hpp"

#include <orvex/test/unit_test.hpp>

#include <array>
#include <cstddef>
#include <iostream>
#include <string>

using namespace orvex::test_tools;
using namespace orvex::test_tools::tt_detail;

namespace {

typedef std::array<char const*, 10> texts;

std::size_t s_line = 0;

void check(char const* heading, predicate_result const& pr, char const* descr, tool_level tl, check_type ct,
           std::size_t num_of_args, texts const& t)
{
    std::cout << "# " << heading << "\n";
    orvex::wrap_stringstream d;
    d << descr;
    CHECKS_GUARD(check_impl(pr, d, "site.cpp", ++s_line, tl, ct, num_of_args, t[0], t[1], t[2], t[3], t[4], t[5],
                            t[6], t[7], t[8], t[9]));
}

predicate_result with_message(bool value, char const* message)
{
    predicate_result pr(value);
    pr.message() << message;
    return pr;
}

struct kind {
    char const* name;
    check_type ct;
    char const* descr;
    std::size_t num_of_args;
    texts t;
};

// D is given to every kind; only some of them print it.
kind const kinds[] = {
    {"CHECK_PRED", CHECK_PRED, "a < b", 0, {}},
    {"CHECK_MSG", CHECK_MSG, "a is 1", 0, {}},
    {"CHECK_EQUAL", CHECK_EQUAL, "unused", 0, {"a", "1", "b", "2"}},
    {"CHECK_CLOSE", CHECK_CLOSE, "unused", 0, {"a", "1", "b", "2", "t", "0.5"}},
    {"CHECK_SMALL", CHECK_SMALL, "unused", 0, {"v", "3", "t", "0.5"}},
    {"CHECK_BITWISE_EQUAL", CHECK_BITWISE_EQUAL, "unused", 0, {"l", "r"}},
    {"MSG_ONLY", MSG_ONLY, "a note", 0, {}},
    {"SET_CHECKPOINT", SET_CHECKPOINT, "a place", 0, {}},
    {"CHECK_PRED_WITH_ARGS", CHECK_PRED_WITH_ARGS, "f", 2, {"a", "1", "b", "2"}},
    {"CHECK_EQUAL_COLL", CHECK_EQUAL_COLL, "unused", 0, {"lb", "le", "rb", "re"}},
};

struct level {
    char const* name;
    tool_level tl;
};

level const levels[] = {{"WARN", WARN}, {"CHECK", CHECK}, {"REQUIRE", REQUIRE}};

} // namespace

int test_main(int, char*[])
{
    print_notices();

    for(kind const& k : kinds) {
        for(level const& l : levels) {
            for(bool outcome : {true, false}) {
                std::string const heading = std::string(k.name) + " " + l.name + (outcome ? " true" : " false");
                check(heading.c_str(), outcome, k.descr, l.tl, k.ct, k.num_of_args, k.t);
            }
        }
    }

    // The message part, for every kind that has one, passing and failing.
    for(kind const& k : kinds) {
        if(k.ct == MSG_ONLY || k.ct == SET_CHECKPOINT)
            continue;
        for(bool outcome : {true, false}) {
            std::string const heading = std::string(k.name) + " CHECK " + (outcome ? "true" : "false") + " message";
            check(heading.c_str(), with_message(outcome, "why"), k.descr, CHECK, k.ct, k.num_of_args, k.t);
        }
    }
    check("CHECK_PRED CHECK false empty message", with_message(false, ""), "a < b", CHECK, CHECK_PRED, 0, {});
    check("CHECK_MSG WARN false empty message", with_message(false, ""), "a is 1", WARN, CHECK_MSG, 0, {});
    check("MSG_ONLY WARN false message", with_message(false, "why"), "a note", WARN, MSG_ONLY, 0, {});

    // Argument lists of other lengths.
    check("CHECK_PRED_WITH_ARGS CHECK false 0 args", false, "f", CHECK, CHECK_PRED_WITH_ARGS, 0, {});
    check("CHECK_PRED_WITH_ARGS CHECK true 0 args", true, "f", CHECK, CHECK_PRED_WITH_ARGS, 0, {});
    check("CHECK_PRED_WITH_ARGS CHECK false 1 arg", false, "f", CHECK, CHECK_PRED_WITH_ARGS, 1, {"x", "7"});
    check("CHECK_PRED_WITH_ARGS CHECK false 3 args", false, "g", CHECK, CHECK_PRED_WITH_ARGS, 3,
          {"x", "7", "y + 1", "8", "z", "'c'"});
    check("CHECK_PRED_WITH_ARGS REQUIRE false 5 args", false, "h", REQUIRE, CHECK_PRED_WITH_ARGS, 5,
          {"a1", "1", "a2", "2", "a3", "3", "a4", "4", "a5", "5"});

    // Null texts print as empty.
    check("CHECK_EQUAL CHECK false null values", false, "", CHECK, CHECK_EQUAL, 0, {"a", nullptr, nullptr, "2"});
    check("CHECK_CLOSE CHECK false null texts", false, "", CHECK, CHECK_CLOSE, 0, {});
    check("CHECK_PRED CHECK false empty description", false, "", CHECK, CHECK_PRED, 0, {});

    // Values outside the enumerations.
    check("CHECK_PRED level 7 false", false, "a < b", static_cast<tool_level>(7), CHECK_PRED, 0, {});
    check("CHECK_PRED level 7 true", true, "a < b", static_cast<tool_level>(7), CHECK_PRED, 0, {});
    check("kind 12 CHECK false", false, "a < b", CHECK, static_cast<check_type>(12), 0, {});
    check("kind 12 CHECK true", true, "a < b", CHECK, static_cast<check_type>(12), 0, {});
    check("kind 12 REQUIRE false", false, "a < b", REQUIRE, static_cast<check_type>(12), 0, {});

    // The last checkpoint is the one an uncaught failure reports.
    check("SET_CHECKPOINT WARN false", false, "the last place", WARN, SET_CHECKPOINT, 0, {});
    throw 42;
}

// test_main builds a small tree, named by its first argument, and runs it
// inside its own test case: every body runs monitored with its own time
// limit, and what happens to one case decides whether the next one runs.
// A detailed report of the tree follows on the standard error stream.
#include <orvex/test/unit_test.hpp>

#include <csignal>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <unistd.h>

using namespace orvex::unit_test;

namespace {

// Standard exception types with texts of our own, so that the log shows
// what() rather than whatever the standard library says by default.
template<typename Base>
struct with_text : Base {
    char const* what() const noexcept override { return "text of a derived exception"; }
};

struct plain_exception : std::exception {
    char const* what() const noexcept override { return "an exception of a type of its own"; }
};

struct not_an_exception {};

// A logic_error of no listed subtype is still a logic_error.
struct own_logic_error : std::logic_error {
    own_logic_error() : std::logic_error("own logic error") {}
};

void throw_bad_alloc() { throw with_text<std::bad_alloc>(); }
void throw_bad_cast() { throw with_text<std::bad_cast>(); }
void throw_bad_typeid() { throw with_text<std::bad_typeid>(); }
void throw_bad_exception() { throw with_text<std::bad_exception>(); }
void throw_domain_error() { throw std::domain_error("domain"); }
void throw_invalid_argument() { throw std::invalid_argument("argument"); }
void throw_length_error() { throw std::length_error("length"); }
void throw_out_of_range() { throw std::out_of_range("index 7"); }
void throw_range_error() { throw std::range_error("range"); }
void throw_overflow_error() { throw std::overflow_error("overflow"); }
void throw_underflow_error() { throw std::underflow_error("underflow"); }
void throw_logic_error() { throw std::logic_error("logic"); }
void throw_own_logic_error() { throw own_logic_error(); }
void throw_runtime_error() { throw std::runtime_error("runtime"); }
void throw_std_exception() { throw plain_exception(); }
void throw_std_string() { throw std::string("a std::string"); }
void throw_string_with_nul() { throw std::string("cut\0here", 8); }
void throw_c_string() { throw "a C string"; }
void throw_null_c_string() { throw static_cast<char const*>(nullptr); }
void throw_int() { throw 42; }
void throw_struct() { throw not_an_exception(); }
void throw_long_text() { throw std::runtime_error(std::string(600, 'x')); }
void throw_user_error() { throw orvex::execution_exception(orvex::execution_exception::user_error, "thrown as is"); }

// Ends quietly: the case passes with nothing logged.
void throw_execution_aborted() { throw orvex::execution_aborted(); }

void raise_fpe() { std::raise(SIGFPE); }
void raise_trap() { std::raise(SIGTRAP); }
void call_abort() { std::abort(); }

void passes() { ORVEX_CHECK(true); }
void sleeps_3_seconds() { sleep(3); }
void checks_no_alarm_is_pending()
{
    // An alarm left behind would end this process a second from now.
    ORVEX_CHECK_EQUAL(alarm(0), 0u);
}

int* volatile s_null_pointer = nullptr;
void writes_through_null() { *s_null_pointer = 1; }
void raises_segv() { std::raise(SIGSEGV); }
void throws_user_fatal_error()
{
    throw orvex::execution_exception(orvex::execution_exception::user_fatal_error, "given up");
}

test_case* make_case(void (*body)(), const_string name)
{
    return make_test_case(callback0<ut_detail::unused>(body), name);
}

struct case_entry {
    void (*body)();
    char const* name;
};

test_suite* suite_of(const_string name, case_entry const* first, case_entry const* last)
{
    test_suite* ts = new test_suite(name);
    for(; first != last; ++first)
        ts->add(make_case(first->body, first->name));
    return ts;
}

template<std::size_t N>
test_suite* suite_of(const_string name, case_entry const (&cases)[N])
{
    return suite_of(name, cases, cases + N);
}

// One case per kind of thrown object; each fails alone and the next one runs.
test_suite* exception_kinds()
{
    static case_entry const cases[] = {
        {&throw_bad_alloc, "bad_alloc"},
        {&throw_bad_cast, "bad_cast"},
        {&throw_bad_typeid, "bad_typeid"},
        {&throw_bad_exception, "bad_exception"},
        {&throw_domain_error, "domain_error"},
        {&throw_invalid_argument, "invalid_argument"},
        {&throw_length_error, "length_error"},
        {&throw_out_of_range, "out_of_range"},
        {&throw_range_error, "range_error"},
        {&throw_overflow_error, "overflow_error"},
        {&throw_underflow_error, "underflow_error"},
        {&throw_logic_error, "logic_error"},
        {&throw_own_logic_error, "own_logic_error"},
        {&throw_runtime_error, "runtime_error"},
        {&throw_std_exception, "std_exception"},
        {&throw_std_string, "std_string"},
        {&throw_string_with_nul, "string_with_nul"},
        {&throw_c_string, "c_string"},
        {&throw_null_c_string, "null_c_string"},
        {&throw_int, "int"},
        {&throw_struct, "struct"},
        {&throw_long_text, "long_text"},
        {&throw_user_error, "user_error"},
        {&throw_execution_aborted, "execution_aborted"},
        {&raise_fpe, "sigfpe"},
        {&raise_trap, "sigtrap"},
        {&call_abort, "abort"},
        {&passes, "last"},
    };
    return suite_of("exception kinds", cases);
}

// A body that overruns its limit is stopped, and the run goes on.
test_suite* time_limits()
{
    test_suite* ts = new test_suite("time limits");
    ts->add(make_case(&passes, "in_time"), 0, 5);
    ts->add(make_case(&sleeps_3_seconds, "sleeper"), 0, 1);
    ts->add(make_case(&checks_no_alarm_is_pending, "after"));
    return ts;
}

// Without system errors caught a time limit still works, and then a fault
// ends the process.
test_suite* uncaught_fault()
{
    test_suite* ts = time_limits();
    ts->add(make_case(&writes_through_null, "null_write"));
    ts->add(make_case(&passes, "never"));
    return ts;
}

// A fatal error abandons every case after it; the open suites still close.
test_suite* fatal_error(void (*fault)())
{
    test_suite* outer = new test_suite("outer");
    outer->add(make_case(&passes, "first"));

    test_suite* inner = new test_suite("inner");
    inner->add(make_case(fault, "fatal"));
    inner->add(make_case(&passes, "after_fatal"));
    outer->add(inner);

    outer->add(make_case(&passes, "never"));
    return outer;
}

} // namespace

int test_main(int argc, char* argv[])
{
    std::string const what = argc > 1 ? argv[1] : "";

    test_suite* tree = nullptr;
    if(what == "kinds")
        tree = exception_kinds();
    else if(what == "time_limits")
        tree = time_limits();
    else if(what == "uncaught_fault")
        tree = uncaught_fault();
    else if(what == "null_write")
        tree = fatal_error(&writes_through_null);
    else if(what == "raise_segv")
        tree = fatal_error(&raises_segv);
    else if(what == "user_fatal_error")
        tree = fatal_error(&throws_user_fatal_error);
    else
        return 3;

    framework::run(tree);
    results_reporter::make_report(DETAILED_REPORT, tree->p_id);

    // The monitor of this case is in force again: a fault here is caught
    // and reported for this case.
    if(argc > 2 && std::string(argv[2]) == "then_abort")
        std::abort();

    return 0;
}

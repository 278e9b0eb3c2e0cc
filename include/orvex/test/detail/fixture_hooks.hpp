// A declared fixture case's body (with the row of a data case) between the
// fixture's setup() and teardown() members, for a fixture that has them.
#ifndef ORVEX_TEST_DETAIL_FIXTURE_HOOKS_HPP
#define ORVEX_TEST_DETAIL_FIXTURE_HOOKS_HPP


namespace orvex {
namespace unit_test {
namespace ut_detail {

template<typename Fixture>
auto call_setup(Fixture& f, int) -> decltype(f.setup(), void())
{
    f.setup();
}
template<typename Fixture>
void call_setup(Fixture&, long)
{}

template<typename Fixture>
auto call_teardown(Fixture& f, int) -> decltype(f.teardown(), void())
{
    f.teardown();
}
template<typename Fixture>
void call_teardown(Fixture&, long)
{}

// setup(), the body, then teardown(), which also runs when setup() or the
// body ended with an exception (a failed ORVEX_REQUIRE among them); the
// exception goes on unless teardown() throws one of its own. Unlike the
// destructor, both may fail an ORVEX_REQUIRE.
template<typename Fixture, typename... Arguments>
void run_fixture_body(Fixture& f, Arguments const&... arguments)
{
    try {
        call_setup(f, 0);
        f.orvex_tt_test_body(arguments...);
    } catch(...) {
        call_teardown(f, 0);
        throw;
    }
    call_teardown(f, 0);
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#endif

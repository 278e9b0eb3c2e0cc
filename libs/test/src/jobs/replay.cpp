// Replaying a worker's record of a test case through this process's own
// framework, log and streams: every observer, format and listener hears
// what it would have heard had the case run here.
#include "jobs/replay.hpp"

#include "jobs/protocol.hpp"

#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_log.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "framework/framework_detail.hpp"
#include "log/log_listener.hpp"
#include "streams/own_streams.hpp"

#include <ostream>
#include <utility>
#include <vector>

namespace orvex {
namespace unit_test {
namespace jobs {

namespace {

void write_bytes(std::ostream& stream, std::string const& bytes)
{
    // Unformatted output: embedded zero bytes pass through, and a field width left on the stream
    // pads nothing.
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The exception of the case, with the notes it had in the worker.
void replay_exception(execution_exception::error_code code, std::string const& text, std::string const& notes)
{
    // The framework gets a pointer to the caller's string, which may be a temporary that dies with
    // the call, so it is reset on both ways out, return and throw.
    ut_detail::set_replayed_exception_notes(&notes);
    try {
        framework::exception_caught(execution_exception(code, text));
    } catch(...) {
        ut_detail::set_replayed_exception_notes(nullptr);
        throw;
    }
    ut_detail::set_replayed_exception_notes(nullptr);
}

void no_body()
{}

// The units of one record: those of the tree, and stand-ins for the units
// the case made in its worker, made here as it declares them.
struct record_units {
    std::vector<std::pair<test_unit_id, test_unit*>> m_made;

    test_unit const& get(test_unit_id id) const
    {
        for(auto const& made : m_made) {
            if(made.first == id)
                return *made.second;
        }
        return framework::get(id, tut_any);
    }

    // A parent made in the worker must be declared before its members, because it is looked up
    // here at once; a parent from the tree is found through the framework.
    void declare(frame_reader& fields)
    {
        // Each read moves the reader on, so these follow the field order of the unit_declared
        // frame.
        test_unit_id const id = fields.u32();
        test_unit_id const parent = fields.u32();
        bool const is_case = fields.u8() == 1;
        counter_t const expected_failures = fields.u32();
        std::string const name = fields.str();
        test_unit* made;
        if(is_case)
            made = make_test_case(callback0<ut_detail::unused>(&no_body), name);
        else
            made = new test_suite(name);
        m_made.emplace_back(id, made);
        // Parent 0 means the unit has none: the expected failures, otherwise handed over with add,
        // are then set on the unit directly.
        if(parent != 0)
            static_cast<test_suite&>(const_cast<test_unit&>(get(parent))).add(made, expected_failures);
        else
            made->p_expected_failures.set(expected_failures);
    }
};

} // namespace

// Tells the case's start, turns each frame into the matching notice in recorded order, then closes
// the case. The ending is used only if the record holds no case_finish.
void replay_case(test_case const& tc, std::string const& record, case_ending const& ending)
{
    ut_detail::replay_notice(ut_detail::replayed::unit_start, &tc);
    // True between entry_start and entry_end, so that a log entry cut off by the worker's end can
    // still be closed.
    bool entry_open = false;
    // The units and runs the case started and did not finish yet.
    std::vector<test_unit const*> nested;
    unsigned runs = 0;
    record_units units;
    bool finished = false;
    std::size_t at = 0;
    frame f;
    // A frame cut short ends the loop just as the end of the record does. A passes frame, for
    // example, has length 5 (kind and u32) and takes 9 bytes, moving the position from 0 to 9;
    // with only 7 of them present next_frame returns false and the case is closed as unfinished.
    while(!finished && next_frame(record, at, f)) {
        frame_reader fields(f.fields, f.size);
        switch(f.kind) {
        case message::stdout_bytes:
            write_bytes(ut_detail::own_stdout(), fields.str());
            break;
        case message::stderr_bytes:
            write_bytes(ut_detail::own_stderr(), fields.str());
            break;
        case message::passes:
            // One frame stands for a group of passes: a count of 3 gives three notices, 0 gives
            // none.
            for(std::uint32_t count = fields.u32(); count != 0; --count)
                framework::assertion_result(true);
            break;
        case message::failure:
            framework::assertion_result(false);
            break;
        case message::entry_start: {
            std::string const file = fields.str();
            std::uint64_t const line = fields.u64();
            log_level const level = static_cast<log_level>(fields.u8());
            unit_test_log << log::begin() << log::file(file) << log::line(static_cast<std::size_t>(line)) << level;
            entry_open = true;
            break;
        }
        case message::entry_value:
            unit_test_log << const_string(fields.str());
            break;
        case message::entry_end:
            unit_test_log << log::end();
            entry_open = false;
            break;
        case message::checkpoint: {
            std::string const file = fields.str();
            std::uint64_t const line = fields.u64();
            std::string const text = fields.str();
            unit_test_log << log::begin() << log::file(file) << log::line(static_cast<std::size_t>(line))
                          << log::checkpoint(text) << log::end();
            break;
        }
        case message::exception: {
            execution_exception::error_code const code = static_cast<execution_exception::error_code>(fields.u32());
            std::string const text = fields.str();
            // The text is read into a local first because the evaluation order of arguments is
            // unspecified; only one read may stay inside the call.
            replay_exception(code, text, fields.str());
            break;
        }
        case message::unit_aborted:
            framework::test_unit_aborted();
            break;
        case message::case_skipped:
            framework::test_case_skipped(const_string(fields.str()));
            break;
        case message::section_start:
            framework::section_started(const_string(fields.str()));
            break;
        case message::section_finish: {
            std::string const name = fields.str();
            framework::section_finished(const_string(name), fields.u8() != 0);
            break;
        }
        case message::unit_declared:
            units.declare(fields);
            break;
        case message::unit_start: {
            test_unit const& tu = units.get(fields.u32());
            ut_detail::replay_notice(ut_detail::replayed::unit_start, &tu);
            nested.push_back(&tu);
            break;
        }
        case message::unit_finish: {
            test_unit const& tu = units.get(fields.u32());
            ut_detail::replay_notice(ut_detail::replayed::unit_finish, &tu, static_cast<unsigned long>(fields.u64()));
            // The innermost unit is dropped without comparing ids, so starts and finishes must
            // nest.
            if(!nested.empty())
                nested.pop_back();
            break;
        }
        case message::unit_skipped:
            ut_detail::replay_notice(ut_detail::replayed::unit_skipped, &units.get(fields.u32()));
            break;
        case message::run_start:
            ut_detail::replay_notice(ut_detail::replayed::run_start, nullptr, fields.u32());
            ++runs;
            break;
        case message::run_finish:
            ut_detail::replay_notice(ut_detail::replayed::run_finish);
            // Stays at 0 for a finish without a start; the unsigned count would otherwise wrap.
            runs -= runs != 0 ? 1 : 0;
            break;
        case message::run_aborted:
            ut_detail::replay_notice(ut_detail::replayed::run_aborted);
            break;
        case message::case_finish:
            ut_detail::replay_notice(ut_detail::replayed::unit_finish, &tc, static_cast<unsigned long>(fields.u64()));
            finished = true;
            break;
        // Kinds without a notice, such as case_start, whose start was told on entry, are passed
        // over; next_frame has already stepped past their fields.
        default:
            break;
        }
    }
    if(finished)
        return;

    // The worker ended, or was ended, while the case ran: what it recorded
    // stays, and the case fails with the cause.
    if(entry_open)
        unit_test_log << log::end();
    // Told before any unit is finished, while the interrupted case is still the current one.
    replay_exception(ending.m_code, ending.m_text, std::string());
    framework::test_unit_aborted();
    // Innermost first, mirroring the starts: a suite and then a case started inside it finish as
    // case, then suite. No time is known for them, so the value stays 0.
    while(!nested.empty()) {
        ut_detail::replay_notice(ut_detail::replayed::unit_finish, nested.back());
        nested.pop_back();
    }
    for(; runs != 0; --runs)
        ut_detail::replay_notice(ut_detail::replayed::run_finish);
    ut_detail::replay_notice(ut_detail::replayed::unit_finish, &tc);
}

} // namespace jobs
} // namespace unit_test
} // namespace orvex

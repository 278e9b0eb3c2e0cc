// The log core: threshold, lazily started entries, checkpoints, and the
// observer notices, all written through the current formatter.
#include <orvex/test/unit_test_log.hpp>

#include <orvex/test/detail/quiet_pass.hpp>
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/output/compiler_log_formatter.hpp>
#include <orvex/test/output/xml_log_formatter.hpp>
#include <orvex/test/unit_test_log_formatter.hpp>
#include <orvex/test/unit_test_suite.hpp>

#include "annotations/github_annotations.hpp"
#include "context/test_context_text.hpp"
#include "log/entry_notes.hpp"
#include "log/log_listener.hpp"
#include "log/running_case.hpp"
#include "log/stream_format.hpp"
#include "log/tap_log_formatter.hpp"
#include "log/thread_entries.hpp"
#include "quiet_pass/quiet_pass.hpp"
#include "registration/declared_place.hpp"
#include "sections/section_tracker.hpp"
#include "streams/own_streams.hpp"

#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace orvex {
namespace unit_test {

namespace {

// A time-out that comes while the log writes waits until the write is
// done, so that no entry or element is left cut.
typedef orvex::detail::time_out_deferral whole_write;

// The saved format state of the log stream, restored at each entry, on a
// change of stream and at the end.
ut_detail::saved_stream_state& saved_state()
{
    // The record lives in the quiet-pass state, so the inline path and the log share one copy.
    return ut_detail::s_quiet_pass.m_log_stream;
}

using ut_detail::state_of;

// Where the exception whose entry is being written happened, when known.
struct exception_place_data {
    // Whether the running case set a checkpoint (one an earlier case set may
    // still be shown, at a threshold that shows no test units).
    bool m_checkpoint_in_case = false;
    bool m_known = false;
    char const* m_file = nullptr;
    std::size_t m_line = 0;
} s_exception_place;

// The running test case as the framework last set it.
test_unit const* s_logged_test_case = nullptr;

// Sets s_exception_place's file and line to where the running case is
// declared; false for a case built by hand, or when none runs.
bool running_case_place()
{
    return s_logged_test_case
           && ut_detail::declared_place(s_logged_test_case->p_id, s_exception_place.m_file, s_exception_place.m_line);
}

// What the log keeps of the runner's entries while another thread writes.
struct runner_entries {
    // begin_thread_entries copies these four from the log and end_thread_entries puts them back,
    // so what the other thread writes in between does not change them.
    std::ostream* m_stream;
    bool m_entry_in_progress;
    log_entry_data m_entry_data;
    log_checkpoint_data m_checkpoint_data;
};

struct unit_test_log_impl {
    unit_test_log_impl()
        : m_stream(&ut_detail::own_stdout()), m_threshold_level(log_all_errors),
          m_log_formatter(new output::compiler_log_formatter), m_entry_in_progress(false), m_listener(nullptr),
          m_listened_entry(false), m_flush_each_entry(false), m_thread_entries(false)
    {
        m_health.chosen(*m_stream);
        // The state is taken from std::cout although the library's own stream is written, because
        // std::cout is what the user may have formatted and what must be restored.
        saved_state() = state_of(std::cout);
    }

    // Uses the saved stream one last time, so the stream given to set_stream must live as long as
    // the log or until it is replaced.
    ~unit_test_log_impl() { saved_state().restore_on(*saved_state().m_stream); }

    // The stream written, and the health of its writes. For std::cout and
    // std::cerr that is the library's own stream over the same buffer; the
    // saved format state is that of the stream that was asked for, as it
    // always was.
    std::ostream* m_stream;
    ut_detail::output_health m_health;
    log_level m_threshold_level;
    std::unique_ptr<unit_test_log_formatter> m_log_formatter;
    bool m_entry_in_progress;
    log_entry_data m_entry_data;
    log_checkpoint_data m_checkpoint_data;
    ut_detail::log_entry_listener* m_listener;
    bool m_listened_entry; // the listener heard the start of the current entry
    bool m_flush_each_entry;
    // Whether the entries are another thread's, written into its buffer.
    bool m_thread_entries;
    // --annotations: every error entry also as a workflow command, after
    // the entry on the log's stream (the standard output) or else on the
    // standard output; whether the entry being written is one, and its text.
    // The format writes every unit whatever the threshold (TAP: a test
    // point for each case).
    bool m_units_always = false;
    bool m_annotations = false;
    std::ostream* m_annotations_elsewhere = nullptr; // null: on the log's stream
    bool m_annotating = false;
    std::string m_annotation_file;
    std::size_t m_annotation_line = 0;
    std::string m_annotation;
    runner_entries m_runner;
    // The notes of an exception caught in a worker process, replayed here.
    std::string const* m_replayed_notes = nullptr;

    void end_entry()
    {
        if(!m_listened_entry && !m_entry_in_progress && !m_annotating)
            return;
        whole_write const guard;
        if(m_listened_entry) {
            m_listened_entry = false;
            m_listener->error_entry_finish();
        }
        if(m_entry_in_progress) {
            m_log_formatter->log_entry_finish(*m_stream);
            set_entry_in_progress(false);
            written();
        }
        if(m_annotating) {
            m_annotating = false;
            annotate(m_annotation_file, m_annotation_line, m_annotation);
        }
    }

    // One workflow command, written whole after the entry it repeats.
    void annotate(std::string const& file, std::size_t line, std::string const& message)
    {
        std::ostringstream text;
        ut_detail::write_github_annotation(text, file, line, message);
        std::string const command = text.str();
        std::ostream& out = m_annotations_elsewhere && !m_thread_entries ? *m_annotations_elsewhere : *m_stream;
        out.write(command.data(), static_cast<std::streamsize>(command.size()));
        written();
    }

    // What an annotation says of the case it is in.
    static std::string annotation_prefix()
    {
        return s_logged_test_case ? "in \"" + s_logged_test_case->p_name.get() + "\": " : std::string();
    }

    // After each complete entry or event: a run killed later still leaves
    // everything up to here in a file or pipe.
    void written()
    {
        if(m_flush_each_entry)
            m_stream->flush();
    }

    void set_entry_in_progress(bool in_progress)
    {
        m_entry_in_progress = in_progress;
        if(!m_thread_entries)
            ut_detail::note_log_for_quiet_pass(passes_quiet());
#include "log/stream_format.hpp"
    }

    bool passes_quiet() const
    {
        return m_threshold_level > log_successful_tests && !m_entry_in_progress;
    }

    // A check that passed quietly left its location as the entry data.
    void take_quiet_location()
    {
        // Called first by the operators that change or use the entry data. The location is taken
        // over late, so that a passing check need only leave its site behind.
        ut_detail::quiet_pass_state& s = ut_detail::s_quiet_pass;
        if(m_thread_entries || !s.m_site)
            return;
        set_file(s.m_site);
        m_entry_data.m_line = ut_detail::site_line(s.m_site);
        m_entry_data.m_level = log_successful_tests;
        // Cleared so that the location is taken once; otherwise the next operator would overwrite
        // newer data with it.
        s.m_site = nullptr;
    }

    void set_file(const_string file_name)
    {
        m_entry_data.m_file.assign(file_name.begin(), file_name.size());
        // Backslashes become slashes, so "src\a.cpp" is logged as "src/a.cpp".
        for(char& c : m_entry_data.m_file)
            c = set_unix_slash(c);
    }
};

unit_test_log_impl& s_log_impl()
{
    // Created at first use, so the log can be used from static initialisers of other source files.
    static unit_test_log_impl the_inst;
    return the_inst;
}

// The entry type of an entry level; false for levels that write no entry.
bool entry_type_of(log_level l, unit_test_log_formatter::log_entry_types& let)
{
    // Three levels share the error type, and only log_fatal_errors gives the fatal one. For a
    // level without a case, let is left unset, so callers must test the result before reading it.
    switch(l) {
    case log_successful_tests:
        let = unit_test_log_formatter::ORVEX_UTL_ET_INFO;
        return true;
    case log_messages:
        let = unit_test_log_formatter::ORVEX_UTL_ET_MESSAGE;
        return true;
    case log_warnings:
        let = unit_test_log_formatter::ORVEX_UTL_ET_WARNING;
        return true;
    case log_all_errors:
    case log_cpp_exception_errors:
    case log_system_errors:
        let = unit_test_log_formatter::ORVEX_UTL_ET_ERROR;
        return true;
    case log_fatal_errors:
        let = unit_test_log_formatter::ORVEX_UTL_ET_FATAL_ERROR;
        return true;
    default:
        return false;
    }
}

bool test_unit_events_shown()
{
    return s_log_impl().m_threshold_level <= log_test_suites || s_log_impl().m_units_always;
}

// A unit's or a section's start or end, written when the threshold shows
// them: the entry in progress ends first, and the event is written whole.
// The end of a unit also ends the checkpoint in force.
template<typename Write>
void write_unit_event(Write const& write, bool unit_ends = false)
{
    if(!test_unit_events_shown())
        return;
    whole_write const guard;
    unit_test_log_impl& impl = s_log_impl();
    if(unit_ends)
        impl.m_checkpoint_data.clear();
    impl.end_entry();
    write(*impl.m_log_formatter, *impl.m_stream);
    impl.written();
}

} // namespace

char set_unix_slash(char in)
{
    return in == '\\' ? '/' : in;
}

// ---------------------------------------------------------------------------
// Observer notices

void unit_test_log_t::test_start(counter_t test_cases_amount)
{
    whole_write const guard;
    unit_test_log_impl& impl = s_log_impl();
    impl.m_log_formatter->log_start(*impl.m_stream, test_cases_amount);
    if(runtime_config::show_build_info())
        impl.m_log_formatter->log_build_info(*impl.m_stream);
    // Besides clearing the flag, this refreshes the quiet path for the run that starts.
    impl.set_entry_in_progress(false);
    impl.written();
}

void unit_test_log_t::test_finish()
{
    whole_write const guard;
    s_log_impl().m_log_formatter->log_finish(*s_log_impl().m_stream);
    s_log_impl().written();
}

void unit_test_log_t::test_aborted()
{
    (*this << log::begin() << log::file("libs/test/src/unit_test_log.cpp") << log::line(__LINE__))(log_messages)
        << "Test is aborted";
}

void unit_test_log_t::test_unit_start(test_unit const& tu)
{
    if(tu.p_type == tut_case)
        s_exception_place.m_checkpoint_in_case = false;
    write_unit_event([&](unit_test_log_formatter& f, std::ostream& out) { f.test_unit_start(out, tu); });
}

void unit_test_log_t::test_unit_finish(test_unit const& tu, unsigned long elapsed)
{
    write_unit_event([&](unit_test_log_formatter& f, std::ostream& out) { f.test_unit_finish(out, tu, elapsed); },
                     true);
}

void unit_test_log_t::test_unit_skipped(test_unit const& tu)
{
    write_unit_event([&](unit_test_log_formatter& f, std::ostream& out) { f.test_unit_skipped(out, tu); });
}

void unit_test_log_t::test_section_start(test_unit const&, const_string const& name)
{
    write_unit_event([&](unit_test_log_formatter& f, std::ostream& out) { f.section_start(out, name); });
}

void unit_test_log_t::test_section_finish(test_unit const&, const_string const& name, bool)
{
    write_unit_event([&](unit_test_log_formatter& f, std::ostream& out) { f.section_finish(out, name); });
}

void unit_test_log_t::test_unit_aborted(test_unit const&)
{}

void unit_test_log_t::assertion_result(bool)
{}

void unit_test_log_t::exception_caught(execution_exception const& ex)
{
    whole_write const guard;
    log_level const l = ex.code() <= execution_exception::cpp_exception_error ? log_cpp_exception_errors
                        : ex.code() <= execution_exception::timeout_error     ? log_system_errors
                                                                              : log_fatal_errors;
    unit_test_log_impl& impl = s_log_impl();
    std::string const context = impl.m_replayed_notes ? *impl.m_replayed_notes
                                                      : test_tools::tt_detail::unwound_section_note()
                                                            + test_tools::tt_detail::exception_context();
    if(impl.m_listener)
        impl.m_listener->exception_logged(ex, context);
    if(l < impl.m_threshold_level && !impl.m_annotations)
        return;

    impl.end_entry();
    s_exception_place.m_known = ex.code() == execution_exception::cpp_exception_error
                                && !s_exception_place.m_checkpoint_in_case && running_case_place();
    if(l < impl.m_threshold_level) {
        impl.annotate(s_exception_place.m_known ? s_exception_place.m_file : "", s_exception_place.m_line,
                      impl.annotation_prefix() + std::string(ex.what().begin(), ex.what().size()) + context);
        s_exception_place.m_known = false;
        return;
    }
    if(context.empty())
        impl.m_log_formatter->log_exception(*impl.m_stream, impl.m_checkpoint_data, ex.what());
    else
        impl.m_log_formatter->log_exception(*impl.m_stream, impl.m_checkpoint_data,
                                            std::string(ex.what().begin(), ex.what().size()) + context);
    if(impl.m_annotations)
        impl.annotate(s_exception_place.m_known ? s_exception_place.m_file : "", s_exception_place.m_line,
                      impl.annotation_prefix() + std::string(ex.what().begin(), ex.what().size()) + context);
    s_exception_place.m_known = false;
    impl.written();
}

namespace ut_detail {

bool exception_place(char const*& file, std::size_t& line)
{
    if(!s_exception_place.m_known)
        return false;
    file = s_exception_place.m_file;
    line = s_exception_place.m_line;
    return true;
}

} // namespace ut_detail

// ---------------------------------------------------------------------------
// Configuration: ignored while an entry is in progress

void unit_test_log_t::set_stream(std::ostream& str)
{
    unit_test_log_impl& impl = s_log_impl();
    if(impl.m_entry_in_progress)
        return;
    // The health check watches the stream really written, while the format state below is that of
    // the stream asked for.
    impl.m_stream = &ut_detail::own_stream_for(str);
    impl.m_health.chosen(*impl.m_stream);
    // The new stream's state is taken before the old stream gets its own back.
    ut_detail::saved_stream_state const fresh = state_of(str);
    saved_state().restore_on(*saved_state().m_stream);
    saved_state() = fresh;
}

void unit_test_log_t::set_threshold_level(log_level lev)
{
    unit_test_log_impl& impl = s_log_impl();
    if(impl.m_entry_in_progress || lev == invalid_log_level)
        return;
    impl.m_threshold_level = lev;
    ut_detail::note_log_for_quiet_pass(impl.passes_quiet());
}

void unit_test_log_t::set_format(output_format log_format)
{
    if(s_log_impl().m_entry_in_progress)
        return;
    if(log_format == CLF)
        set_formatter(new output::compiler_log_formatter);
    else if(log_format == TAP)
        set_formatter(new output::tap_log_formatter);
    else
        set_formatter(new output::xml_log_formatter);
    s_log_impl().m_units_always = log_format == TAP;
}

void unit_test_log_t::set_formatter(unit_test_log_formatter* the_formatter)
{
    // Takes ownership: the previous formatter is deleted here, and the caller must not delete the
    // new one.
    s_log_impl().m_log_formatter.reset(the_formatter);
}

// ---------------------------------------------------------------------------
// Entries

unit_test_log_t& unit_test_log_t::operator<<(log::begin const&)
{
    unit_test_log_impl& impl = s_log_impl();
    // An entry that nobody ended, for example one cut short by an exception, is finished here
    // before the new one starts.
    impl.end_entry();
    // The stream that was asked for gets its saved format state back (the
    // library writes std::cout's entries through its own stream), or else
    // another thread's buffer does.
    saved_state().restore_on(impl.m_thread_entries ? *impl.m_stream : *saved_state().m_stream);
    impl.m_entry_data.clear();
    // The location of an earlier quiet check is dropped, or the first operator after this one
    // would bring it back into the entry data just cleared.
    if(!impl.m_thread_entries)
        ut_detail::s_quiet_pass.m_site = nullptr;
    return *this;
}

unit_test_log_t& unit_test_log_t::operator<<(log::end const&)
{
    s_log_impl().end_entry();
    return *this;
}

unit_test_log_t& unit_test_log_t::operator<<(log::file const& f)
{
    unit_test_log_impl& impl = s_log_impl();
    // The quiet location comes first so that the new file replaces it; in the other order the
    // older location would win.
    impl.take_quiet_location();
    impl.set_file(f.m_file_name);
    return *this;
}

unit_test_log_t& unit_test_log_t::operator<<(log::line const& l)
{
    unit_test_log_impl& impl = s_log_impl();
    impl.take_quiet_location();
    impl.m_entry_data.m_line = l.m_line_num;
    return *this;
}

unit_test_log_t& unit_test_log_t::operator<<(log::checkpoint const& cp)
{
    unit_test_log_impl& impl = s_log_impl();
    impl.take_quiet_location();
    impl.m_checkpoint_data.m_message.assign(cp.m_message.begin(), cp.m_message.size());
    s_exception_place.m_checkpoint_in_case = true;
    impl.m_checkpoint_data.m_file = impl.m_entry_data.m_file;
    impl.m_checkpoint_data.m_line = impl.m_entry_data.m_line;
    if(impl.m_listener)
        impl.m_listener->checkpoint_set(impl.m_checkpoint_data);
    return *this;
}

unit_test_log_t& unit_test_log_t::operator<<(log_level l)
{
    unit_test_log_impl& impl = s_log_impl();
    impl.take_quiet_location();
    impl.m_entry_data.m_level = l;
    return *this;
}

unit_test_log_t& unit_test_log_t::operator<<(const_string value)
{
    unit_test_log_impl& impl = s_log_impl();
    impl.take_quiet_location();
    if(value.is_empty())
        return *this;

    unit_test_log_formatter::log_entry_types let;
    if(!entry_type_of(impl.m_entry_data.m_level, let))
        return *this;

    whole_write const guard;
    if(impl.m_listener && let >= unit_test_log_formatter::ORVEX_UTL_ET_ERROR) {
        if(!impl.m_listened_entry) {
            impl.m_listened_entry = true;
            impl.m_listener->error_entry_start(impl.m_entry_data,
                                               let == unit_test_log_formatter::ORVEX_UTL_ET_FATAL_ERROR);
        }
        impl.m_listener->error_entry_value(value);
    }

    if(impl.m_annotations && let >= unit_test_log_formatter::ORVEX_UTL_ET_ERROR) {
        if(!impl.m_annotating) {
            impl.m_annotating = true;
            impl.m_annotation_file = impl.m_entry_data.m_file;
            impl.m_annotation_line = impl.m_entry_data.m_line;
            impl.m_annotation = impl.annotation_prefix();
        }
        impl.m_annotation.append(value.begin(), value.size());
    }

    if(impl.m_entry_data.m_level < impl.m_threshold_level)
        return *this;

    // An entry starts at its first written value.
    if(!impl.m_entry_in_progress) {
        impl.set_entry_in_progress(true);
        impl.m_log_formatter->log_entry_start(*impl.m_stream, impl.m_entry_data, let);
    }
    impl.m_log_formatter->log_entry_value(*impl.m_stream, value);
    return *this;
}

// The collector returned carries the rest of the statement: its values go to the log, and the last
// collector in the chain ends the entry.
ut_detail::entry_value_collector unit_test_log_t::operator()(log_level l)
{
    *this << l;
    return ut_detail::entry_value_collector();
}

bool unit_test_log_t::passes_are_quiet() const
{
    return s_log_impl().passes_quiet();
}

bool unit_test_log_t::shows_test_units() const
{
    return test_unit_events_shown();
}

bool unit_test_log_t::is_shown(log_level l) const
{
    unit_test_log_formatter::log_entry_types let;
    if(!entry_type_of(l, let))
        return false;
    // The listener and the annotations hear error entries whatever the
    // threshold.
    return l >= s_log_impl().m_threshold_level
           || ((s_log_impl().m_listener || s_log_impl().m_annotations)
               && let >= unit_test_log_formatter::ORVEX_UTL_ET_ERROR);
}

namespace ut_detail {

void set_log_entry_listener(log_entry_listener* listener)
{
    unit_test_log_impl& impl = s_log_impl();
    // Done while the old listener is still set, so that it hears the end of its entry; after the
    // switch, end_entry would call the new listener or a null one.
    impl.end_entry();
    impl.m_listener = listener;
}


void set_logged_test_case(test_unit const* tc)
{
    s_logged_test_case = tc;
}

std::string const& logged_test_case_name()
{
    if(!s_logged_test_case)
        throw std::logic_error("No test case is running");
    return s_logged_test_case->p_name.get();
}

std::string failure_contexts()
{
    return test_tools::tt_detail::failure_context();
}

void log_failure_notes(std::string const& contexts)
{
    unit_test_log << const_string(test_tools::tt_detail::section_note());
    unit_test_log << const_string(contexts);
}

void set_replayed_exception_notes(std::string const* notes)
{
    s_log_impl().m_replayed_notes = notes;
}

void set_log_annotations(bool on, std::ostream* elsewhere)
{
    unit_test_log_impl& impl = s_log_impl();
    impl.end_entry();
    impl.m_annotations = on;
    impl.m_annotations_elsewhere = elsewhere;
}

void set_log_flush_each_entry(bool flush)
{
    s_log_impl().m_flush_each_entry = flush;
}

void log_run_message(char const* file, std::size_t line, std::string const& text)
{
    unit_test_log_impl& impl = s_log_impl();
    if(impl.m_threshold_level == log_nothing)
        return;
    whole_write const guard;
    impl.end_entry();
    log_entry_data entry;
    entry.m_file = file;
    entry.m_line = line;
    entry.m_level = log_messages;
    impl.m_log_formatter->log_entry_start(*impl.m_stream, entry, unit_test_log_formatter::ORVEX_UTL_ET_MESSAGE);
    impl.m_log_formatter->log_entry_value(*impl.m_stream, text);
    impl.m_log_formatter->log_entry_finish(*impl.m_stream);
    impl.written();
}

namespace {

std::ostringstream& thread_buffer()
{
    // One buffer for each thread, kept between uses, so end_thread_entries finds what
    // begin_thread_entries set up only when both run on the same thread.
    static thread_local std::ostringstream buffer;
    return buffer;
}

} // namespace

void begin_thread_entries()
{
    unit_test_log_impl& impl = s_log_impl();
    // Must come before the changes below, which overwrite the stream, the flag and the entry data.
    // The checkpoint is saved too, since the thread may set its own.
    impl.m_runner = {impl.m_stream, impl.m_entry_in_progress, impl.m_entry_data, impl.m_checkpoint_data};
    std::ostringstream& buffer = thread_buffer();
    // Numbers and other values are then written in the buffer as the log stream's locale would
    // write them.
    buffer.imbue(impl.m_stream->getloc());
    impl.m_thread_entries = true;
    impl.m_stream = &buffer;
    impl.m_entry_in_progress = false;
    impl.m_entry_data.clear();
}

void end_thread_entries()
{
    unit_test_log_impl& impl = s_log_impl();
    // Ends the thread's last entry while m_stream still points to the buffer, so that its closing
    // text is part of the piece written below.
    impl.end_entry();
    impl.m_stream = impl.m_runner.m_stream;
    impl.m_entry_in_progress = impl.m_runner.m_entry_in_progress;
    impl.m_entry_data = impl.m_runner.m_entry_data;
    impl.m_checkpoint_data = impl.m_runner.m_checkpoint_data;
    // Switched off only after the runner's state is back, so that nothing before this point
    // refreshes the inline path from the thread's values.
    impl.m_thread_entries = false;

    std::ostringstream& buffer = thread_buffer();
    std::string const text = buffer.str();
    // Emptied for the next use by this thread, or the same entries would be written again.
    buffer.str(std::string());
    std::streambuf* const out = impl.m_stream->rdbuf();
    if(text.empty() || !out)
        return;
    // Goes to the stream buffer directly, so the log stream's width and flags neither change the
    // text nor are changed by it.
    out->sputn(text.data(), static_cast<std::streamsize>(text.size()));
    if(impl.m_flush_each_entry)
        out->pubsync();
}

bool log_output_failed()
{
    return s_log_impl().m_health.failed();
}

void flush_log()
{
    s_log_impl().m_stream->flush();
}

entry_value_collector::~entry_value_collector()
{
    // Ends the entry only if no later value took over; with log::end the line is finished at the
    // end of the whole statement.
    if(m_last)
        unit_test_log << log::end();
}

entry_value_collector entry_value_collector::operator<<(const_string v) const
{
    unit_test_log << v;
    // The duty to end the entry passes to the collector returned. In a chain of two values the
    // first two collectors give it up, and the third ends the entry once.
    m_last = false;
    return entry_value_collector();
}

entry_value_collector entry_value_collector::operator<<(log::checkpoint const& cp) const
{
    unit_test_log << cp;
    // A checkpoint writes no value, yet it hands on the same duty, so values may follow it in the
    // chain.
    m_last = false;
    return entry_value_collector();
}

} // namespace ut_detail

} // namespace unit_test
} // namespace orvex

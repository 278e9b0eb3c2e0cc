// Setting up the outputs for CI.
#include "driver/ci_outputs.hpp"

#include "annotations/github_annotations.hpp"
#include "ci/premature_exit_file.hpp"
#include "framework/framework_detail.hpp"
#include "junit/junit_names.hpp"
#include "junit/junit_writer.hpp"
#include "log/log_listener.hpp"
#include "output_paths/output_paths.hpp"
#include "sinks/output_sink.hpp"
#include "streams/own_streams.hpp"
#include "terminal/colour.hpp"

#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/results_reporter.hpp>
#include <orvex/test/unit_test_log.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace orvex {
namespace unit_test {
namespace ci {

namespace {

struct outputs {
    // The log and the reporter outlive this object and restore their
    // stream's state when they go: they get the standard streams back
    // before the files close.
    ~outputs()
    {
        if(junit)
            ut_detail::set_log_entry_listener(nullptr);
        if(!runtime_config::log_sink().is_empty())
            unit_test_log.set_stream(std::cout);
        if(!runtime_config::report_sink().is_empty())
            results_reporter::set_stream(std::cerr);
    }

    sinks::output_sink log_sink;
    sinks::output_sink report_sink;
    std::unique_ptr<junit::junit_writer> junit;
    std::unique_ptr<premature_exit_file> exit_file;
};

outputs& s_outputs()
{
    static outputs the_inst;
    return the_inst;
}

} // namespace

void set_up_outputs(char const* program)
{
    outputs& o = s_outputs();

    // Bazel names the file in XML_OUTPUT_FILE; the parameter wins.
    std::string junit_path(runtime_config::junit_file().begin(), runtime_config::junit_file().size());
    if(junit_path.empty()) {
        if(char const* bazel = std::getenv("XML_OUTPUT_FILE"))
            junit_path = bazel;
    }
    // Before any file is opened: outputs that would replace one another.
    output_paths::refuse_shared_files(
        std::string(runtime_config::log_sink().begin(), runtime_config::log_sink().size()),
        std::string(runtime_config::report_sink().begin(), runtime_config::report_sink().size()), junit_path);

    o.log_sink.open(runtime_config::log_sink(), std::cout, "log sink", nullptr);
    o.report_sink.open(runtime_config::report_sink(), std::cerr, "report sink", &o.log_sink);
    if(!runtime_config::log_sink().is_empty())
        unit_test_log.set_stream(o.log_sink.stream());
    if(!runtime_config::report_sink().is_empty())
        results_reporter::set_stream(o.report_sink.stream());

    ut_detail::set_log_flush_each_entry(o.log_sink.is_buffered());

    bool const human_log = runtime_config::log_format() == CLF;
    bool const plain_report = runtime_config::report_format() == CLF;
    std::string const log_sink(runtime_config::log_sink().begin(), runtime_config::log_sink().size());
    bool const log_on_stdout = log_sink.empty() || log_sink == "stdout";
    // Annotations follow their entries in a human-readable log on the
    // standard output; else they go to the standard output, or to the
    // standard error when an XML log is on the standard output, which
    // stays one document.
    std::ostream* const annotations_elsewhere = human_log && log_on_stdout ? nullptr
                                                : log_on_stdout            ? &ut_detail::own_stderr()
                                                                           : &ut_detail::own_stdout();
    ut_detail::set_log_annotations(ut_detail::annotations_wanted(human_log && log_on_stdout), annotations_elsewhere);
    terminal::enable_log_colour(human_log
                                && terminal::colour_wanted(runtime_config::color_output(), o.log_sink.is_terminal()));
    terminal::enable_report_colour(
        plain_report && terminal::colour_wanted(runtime_config::color_output(), o.report_sink.is_terminal()));

    // Registered observers stay registered: a second initialisation keeps
    // the first writer.
    if(!junit_path.empty() && !o.junit) {
        o.junit.reset(new junit::junit_writer(junit_path, junit::program_name(program)));
        ut_detail::note_observer_use(*o.junit, ut_detail::observer_use::ignores_passes);
        framework::register_observer(*o.junit);
        ut_detail::set_log_entry_listener(o.junit.get());
    }

    if(char const* exit_file = std::getenv("TEST_PREMATURE_EXIT_FILE")) {
        if(*exit_file && !o.exit_file) {
            o.exit_file.reset(new premature_exit_file(exit_file));
            ut_detail::note_observer_use(*o.exit_file, ut_detail::observer_use::ignores_passes);
            framework::register_observer(*o.exit_file);
        }
    }
}

bool outputs_complete()
{
    outputs const& o = s_outputs();
    return !o.junit || o.junit->ok();
}

} // namespace ci
} // namespace unit_test
} // namespace orvex

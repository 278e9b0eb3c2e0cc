// The one header a test program needs: everything public, <orvex/test.hpp>
// (what a test file uses) among it.
#ifndef ORVEX_TEST_UNIT_TEST_HPP
#define ORVEX_TEST_UNIT_TEST_HPP

#include <orvex/test.hpp>

#include <orvex/cstdlib.hpp>
#include <orvex/progress.hpp>
#include <orvex/test/detail/global_typedef.hpp>
#include <orvex/test/detail/log_level.hpp>
#include <orvex/test/detail/print_to_string.hpp>
#include <orvex/test/detail/unit_test_parameters.hpp>
#include <orvex/test/execution_monitor.hpp>
#include <orvex/test/framework.hpp>
#include <orvex/test/output/compiler_log_formatter.hpp>
#include <orvex/test/output/plain_report_formatter.hpp>
#include <orvex/test/output/xml_log_formatter.hpp>
#include <orvex/test/output/xml_report_formatter.hpp>
#include <orvex/test/output_test_stream.hpp>
#include <orvex/test/predicate_result.hpp>
#include <orvex/test/progress_monitor.hpp>
#include <orvex/test/results_collector.hpp>
#include <orvex/test/results_reporter.hpp>
#include <orvex/test/test_observer.hpp>
#include <orvex/test/test_registration.hpp>
#include <orvex/test/test_tools.hpp>
#include <orvex/test/unit_test_log.hpp>
#include <orvex/test/unit_test_log_formatter.hpp>
#include <orvex/test/unit_test_monitor.hpp>
#include <orvex/test/unit_test_suite.hpp>

// test_main, supplied by a program of the single-function form, is declared
// there, once: a second declaration is what -Wredundant-decls reports.
#include <orvex/test.hpp>

#endif

// predicate_result: the outcome of a predicate with an optional explanation,
// written with << on message().
#ifndef ORVEX_TEST_PREDICATE_RESULT_HPP
#define ORVEX_TEST_PREDICATE_RESULT_HPP

#include <orvex/test/detail/predicate_result_core.hpp>
#include <orvex/test/utils/basic_cstring/basic_cstring.hpp>
#include <orvex/test/utils/wrap_stringstream.hpp>

#endif

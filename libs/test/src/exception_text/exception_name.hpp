// The name an uncaught exception is reported by: the type it was thrown as,
// as the source writes it.
#ifndef ORVEX_TEST_SRC_EXCEPTION_NAME_HPP
#define ORVEX_TEST_SRC_EXCEPTION_NAME_HPP

#include <string>
#include <typeinfo>

namespace orvex {
namespace detail {

// The demangled name of a type, without the standard library's inline
// namespaces and ABI tags ("std::ios_base::failure", not
// "std::ios_base::failure[abi:cxx11]"); the mangled name when it does not
// demangle; empty when the name cannot be made (no memory left).
std::string type_name(std::type_info const& type);

// The name of the type of the exception being handled; empty when there is
// none or its type is unknown (a foreign exception). To be called in a
// handler.
std::string current_exception_type_name();

// What the report of a caught exception of a type that is neither a standard
// exception nor a string says: "exception of type T", or "unknown type".
// To be called in a handler.
std::string other_exception_text();

} // namespace detail
} // namespace orvex

#endif

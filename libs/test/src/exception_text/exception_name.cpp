// Demangled type names for uncaught exceptions.
#include "exception_text/exception_name.hpp"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace orvex {
namespace detail {

namespace {

// Replaces every occurrence of `part` in `name` by `by`.
void replace_all(std::string& name, std::string const& part, std::string const& by)
{
    for(std::size_t at = name.find(part); at != std::string::npos; at = name.find(part, at + by.size()))
        name.replace(at, part.size(), by);
}

struct free_deleter {
    void operator()(char* p) const { std::free(p); }
};

std::string readable_name(std::type_info const& type)
{
    char const* const mangled = type.name();
    int status = 0;
    std::unique_ptr<char, free_deleter> const demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status));
    if(status != 0 || !demangled)
        return mangled;
    std::string name(demangled.get());
    // libstdc++'s and libc++'s inline namespaces and tags say nothing to a
    // reader of the source.
    replace_all(name, "::__cxx11::", "::");
    replace_all(name, "::__1::", "::");
    replace_all(name, "[abi:cxx11]", "");
    return name;
}

} // namespace

std::string type_name(std::type_info const& type)
{
    // Called while an exception is handled, out of memory perhaps: no name
    // then, and the caller says what it knows.
    try {
        return readable_name(type);
    } catch(...) {
        return std::string();
    }
}

std::string current_exception_type_name()
{
    std::type_info const* const type = abi::__cxa_current_exception_type();
    return type ? type_name(*type) : std::string();
}

std::string other_exception_text()
{
    try {
        std::string const name = current_exception_type_name();
        if(!name.empty())
            return "exception of type " + name;
    } catch(...) {
    }
    return "unknown type";
}

} // namespace detail
} // namespace orvex

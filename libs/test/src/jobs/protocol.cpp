// Frames between a worker process and the program's own process, and the
// hash of the tree that tells both built the same one.
#include "jobs/protocol.hpp"

#include <orvex/test/framework.hpp>
#include <orvex/test/unit_test_suite.hpp>

namespace orvex {
namespace unit_test {
namespace jobs {

bool next_frame(std::string const& bytes, std::size_t& at, frame& f)
{
    std::uint32_t length = 0;
    if(bytes.size() - at < sizeof length + 1)
        return false;
    std::memcpy(&length, bytes.data() + at, sizeof length);
    if(length == 0 || bytes.size() - at - sizeof length < length)
        return false;
    f.kind = static_cast<message>(bytes[at + sizeof length]);
    f.fields = bytes.data() + at + sizeof length + 1;
    f.size = length - 1;
    at += sizeof length + length;
    return true;
}

namespace {

// FNV-1a, 64 bits.
struct fnv {
    std::uint64_t m_value = 14695981039346656037ULL;
    void add(void const* data, std::size_t size)
    {
        unsigned char const* byte = static_cast<unsigned char const*>(data);
        for(std::size_t i = 0; i < size; ++i)
            m_value = (m_value ^ byte[i]) * 1099511628211ULL;
    }
};

void hash_unit(test_unit const& tu, fnv& hash)
{
    test_unit_id const id = tu.p_id;
    hash.add(&id, sizeof id);
    hash.add(tu.p_name.get().data(), tu.p_name.get().size() + 1);
    if(tu.p_type != tut_suite)
        return;
    for(test_unit_id member : static_cast<test_suite const&>(tu).members())
        hash_unit(framework::get(member, tut_any), hash);
    hash.add("/", 1);
}

} // namespace

std::uint64_t tree_hash()
{
    fnv hash;
    hash_unit(framework::master_test_suite(), hash);
    return hash.m_value;
}

} // namespace jobs
} // namespace unit_test
} // namespace orvex

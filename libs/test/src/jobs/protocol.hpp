// What a worker process and the program's own process say to each other
// over their socket: frames of a 32-bit length, a kind byte and the fields,
// in the byte order of the machine (both ends are the same program).
#ifndef ORVEX_TEST_SRC_JOBS_PROTOCOL_HPP
#define ORVEX_TEST_SRC_JOBS_PROTOCOL_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace orvex {
namespace unit_test {
namespace jobs {

enum class message : std::uint8_t {
    // worker -> program
    hello = 1,      // u64 hash of the tree it built
    case_start,     // u32 test case id, u64 stdout offset, u64 stderr offset
    output,         // u64 stdout offset, u64 stderr offset: written so far
    passes,         // u32 count of passed assertions
    failure,        // one failed assertion
    entry_start,    // str file, u64 line, u8 log level
    entry_value,    // str value
    entry_end,      //
    checkpoint,     // str file, u64 line, str message
    exception,      // u32 error code, str text, str notes
    unit_aborted,   //
    case_skipped,   // str reason
    section_start,  // str name
    section_finish, // str name, u8 aborted
    case_finish,    // u64 processor time in microseconds
    retiring,       // the worker ends after this case
    late_checks,    // a check came late from another thread
    // the notices of a run the case started itself (framework::run)
    unit_declared,  // u32 unit id, u32 parent's id (0: none), u8 kind, u32 expected failures, str name
    unit_start,     // u32 unit id
    unit_finish,    // u32 unit id, u64 processor time in microseconds
    unit_skipped,   // u32 unit id
    run_start,      // u32 count of test cases
    run_finish,     //
    run_aborted,    //
    internal_error, // u8 1 for a standard exception, str its text: the run ends
    // program -> worker
    run, // u32 count, then as many u32 test case ids
    // in the program's own record of a case: what the case wrote
    stdout_bytes, // str bytes
    stderr_bytes, // str bytes
};

// Appends frames to a byte string.
class frame_writer {
public:
    explicit frame_writer(std::string& out) : m_out(out) {}

    frame_writer& begin(message kind)
    {
        m_start = m_out.size();
        m_out.append(4, '\0');
        m_out.push_back(static_cast<char>(kind));
        return *this;
    }
    frame_writer& u8(unsigned value)
    {
        m_out.push_back(static_cast<char>(value));
        return *this;
    }
    frame_writer& u32(std::uint32_t value) { return raw(&value, sizeof value); }
    frame_writer& u64(std::uint64_t value) { return raw(&value, sizeof value); }
    frame_writer& str(char const* text, std::size_t size)
    {
        u32(static_cast<std::uint32_t>(size));
        m_out.append(text, size);
        return *this;
    }
    frame_writer& str(std::string const& text) { return str(text.data(), text.size()); }
    // Sets the frame's length; the frame is complete.
    void end()
    {
        std::uint32_t const length = static_cast<std::uint32_t>(m_out.size() - m_start - 4);
        std::memcpy(&m_out[m_start], &length, sizeof length);
    }

private:
    frame_writer& raw(void const* value, std::size_t size)
    {
        m_out.append(static_cast<char const*>(value), size);
        return *this;
    }

    std::string& m_out;
    std::size_t m_start = 0;
};

// Reads the fields of one frame; a frame too short reads as zeros and
// empty texts, and is_bad() tells.
class frame_reader {
public:
    frame_reader(char const* begin, std::size_t size) : m_at(begin), m_end(begin + size) {}

    unsigned u8()
    {
        unsigned char value = 0;
        raw(&value, 1);
        return value;
    }
    std::uint32_t u32()
    {
        std::uint32_t value = 0;
        raw(&value, sizeof value);
        return value;
    }
    std::uint64_t u64()
    {
        std::uint64_t value = 0;
        raw(&value, sizeof value);
        return value;
    }
    std::string str()
    {
        std::uint32_t const size = u32();
        if(static_cast<std::size_t>(m_end - m_at) < size) {
            m_bad = true;
            return std::string();
        }
        std::string text(m_at, size);
        m_at += size;
        return text;
    }
    bool is_bad() const { return m_bad; }

private:
    void raw(void* value, std::size_t size)
    {
        if(static_cast<std::size_t>(m_end - m_at) < size) {
            m_bad = true;
            return;
        }
        std::memcpy(value, m_at, size);
        m_at += size;
    }

    char const* m_at;
    char const* m_end;
    bool m_bad = false;
};

// The next whole frame of a byte string from `at` on: its kind, its fields
// and where the one after it starts. False while it is incomplete.
struct frame {
    message kind;
    char const* fields;
    std::size_t size;
};
bool next_frame(std::string const& bytes, std::size_t& at, frame& f);

// The hash of the test tree as this process selected it: every unit the
// walk visits, its id, kind and name, in walk order, without shuffle.
std::uint64_t tree_hash();

// The variable that makes the program a worker: "FD:PARENT:THRESHOLD".
char const* const worker_variable = "ORVEX_TEST_WORKER";

} // namespace jobs
} // namespace unit_test
} // namespace orvex

#endif

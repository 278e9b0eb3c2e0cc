// basic_cstring: a non-owning range of characters that never holds null.
#ifndef ORVEX_TEST_UTILS_BASIC_CSTRING_HPP
#define ORVEX_TEST_UTILS_BASIC_CSTRING_HPP

#include <orvex/test/utils/basic_cstring/basic_cstring_fwd.hpp>
#include <orvex/test/utils/basic_cstring/bcs_char_traits.hpp>

#include <cstddef>
#include <string>

namespace orvex {
namespace unit_test {

// A range is a pair of pointers into text owned elsewhere, so copying, trimming and taking a
// substring move pointers and leave the characters as they are. That text must outlive each range
// over it. Constructors turn a null start into a shared empty text, which lets searches,
// comparisons and printing go without null checks. Lengths come from the two pointers, so a range
// may hold zero characters and need not be zero-terminated. The free functions below build
// comparison, ordering and copying into an owning string on the same pair.
template<typename CharT>
class basic_cstring {
public:
    typedef bcs_char_traits<CharT> traits_type;
    typedef typename traits_type::char_type value_type;
    typedef CharT* pointer;
    typedef CharT* iterator;
    typedef value_type const* const_iterator;
    typedef std::size_t size_type;
    typedef std::basic_string<value_type> std_string;

    static const size_type npos = static_cast<size_type>(-1);

    // The one empty, zero-terminated text every empty range points at.
    static pointer null_str()
    {
        // Declared without const so that its address converts to pointer whether or not CharT is
        // const.
        static value_type null = value_type();
        return &null;
    }

    basic_cstring() : m_begin(null_str()), m_end(m_begin) {}
    // Scans for the terminator, so the text must be zero-terminated; null gives length 0.
    basic_cstring(pointer s) : m_begin(s ? s : null_str()), m_end(m_begin + traits_type::length(m_begin)) {}
    // The length is taken as given, without a search for a terminator; with a null s it is
    // ignored.
    basic_cstring(pointer s, size_type length) : m_begin(s ? s : null_str()), m_end(s ? s + length : m_begin) {}
    basic_cstring(pointer first, pointer last) : m_begin(first ? first : null_str()), m_end(first ? last : m_begin) {}
    // Borrows the string's buffer: destroying the string, or a change that reallocates it, leaves
    // the range dangling.
    basic_cstring(std_string const& s) : m_begin(s.c_str()), m_end(m_begin + s.size()) {}

    basic_cstring& operator=(pointer s) { return *this = basic_cstring(s); }

    iterator begin() const { return m_begin; }
    iterator end() const { return m_end; }

    size_type size() const { return static_cast<size_type>(m_end - m_begin); }
    bool is_empty() const { return m_end == m_begin; }
    bool empty() const { return is_empty(); }

    // Unchecked, unlike at(): the index must be below size().
    value_type operator[](size_type index) const { return m_begin[index]; }
    // Checked access: a position past the end reads as the null character.
    value_type at(size_type index) const { return index < size() ? m_begin[index] : value_type(); }

    // The emptied range stays at its old end, within the same text.
    void clear() { m_begin = m_end; }
    // Only shortens; an equal or larger length changes nothing, as the range can't claim
    // characters it was not given.
    void resize(size_type new_len)
    {
        if(new_len < size())
            m_end = m_begin + new_len;
    }

    basic_cstring& trim_left(size_type trim_size)
    {
        // Testing the size first keeps m_begin from passing m_end, which would make size() wrap to
        // a huge value.
        if(trim_size >= size())
            clear();
        else
            m_begin += trim_size;
        return *this;
    }
    basic_cstring& trim_right(size_type trim_size)
    {
        if(trim_size >= size())
            m_end = m_begin;
        else
            m_end -= trim_size;
        return *this;
    }
    // Drops blanks and tabs at both ends.
    basic_cstring& trim()
    {
        // For text of blanks alone this loop brings m_begin up to m_end, and the next one stops
        // before reading in front of the range.
        while(m_begin != m_end && is_blank(*m_begin))
            ++m_begin;
        while(m_begin != m_end && is_blank(*(m_end - 1)))
            --m_end;
        return *this;
    }

    void swap(basic_cstring& other)
    {
        pointer b = m_begin, e = m_end;
        m_begin = other.m_begin;
        m_end = other.m_end;
        other.m_begin = b;
        other.m_end = e;
    }

    basic_cstring& assign(basic_cstring const& s) { return *this = s; }
    basic_cstring& assign(pointer s) { return *this = basic_cstring(s); }
    basic_cstring& assign(pointer s, size_type len) { return *this = basic_cstring(s, len); }
    basic_cstring& assign(std_string const& s) { return *this = basic_cstring(s); }

    // Position of the first occurrence of `s`, or npos.
    size_type find(basic_cstring s) const
    {
        if(s.size() > size())
            return npos;
        // With size 5 and an s of size 2, positions 0 to 3 are tried. An empty s matches at 0.
        for(size_type pos = 0; pos + s.size() <= size(); ++pos) {
            if(traits_type::compare(m_begin + pos, s.m_begin, s.size()) == 0)
                return pos;
        }
        return npos;
    }
    // Position of the last occurrence of `s`, or npos.
    size_type rfind(basic_cstring s) const
    {
        if(s.size() > size())
            return npos;
        // The decrement sits in the condition because pos is unsigned: for sizes 5 and 2 it starts
        // at 4, tries 3 down to 0, then stops. An empty s matches at size().
        for(size_type pos = size() - s.size() + 1; pos-- > 0;) {
            if(traits_type::compare(m_begin + pos, s.m_begin, s.size()) == 0)
                return pos;
        }
        return npos;
    }
    // The characters from `beg_index`, at most `end_index - beg_index` of them.
    basic_cstring substr(size_type beg_index, size_type end_index = npos) const
    {
        // The second argument is an end position, not a count: on "hello", substr(1, 3) gives
        // "el". A start equal to size() passes this test and gives an empty range.
        if(beg_index > size())
            return basic_cstring();
        if(end_index > size())
            end_index = size();
        // An end before the start gives an empty range at beg_index instead of a negative length.
        if(end_index < beg_index)
            end_index = beg_index;
        return basic_cstring(m_begin + beg_index, m_begin + end_index);
    }

private:
    static bool is_blank(value_type c) { return c == value_type(' ') || c == value_type('\t'); }

    // Must stay declared before m_end: the constructors compute m_end from m_begin, and members
    // are initialised in declaration order.
    pointer m_begin;
    pointer m_end;
};

template<typename CharT>
inline bool operator==(basic_cstring<CharT> const& s1, basic_cstring<CharT> const& s2)
{
    // Equal sizes are required first, so compare never reads past the shorter range.
    return s1.size() == s2.size()
           && basic_cstring<CharT>::traits_type::compare(s1.begin(), s2.begin(), s1.size()) == 0;
}
template<typename CharT>
inline bool operator==(basic_cstring<CharT> const& s1, CharT* s2)
{
    // A null s2 becomes an empty range, so it equals any empty one.
    return s1 == basic_cstring<CharT>(s2);
}
template<typename CharT>
inline bool operator==(CharT* s1, basic_cstring<CharT> const& s2)
{
    return basic_cstring<CharT>(s1) == s2;
}
template<typename CharT>
inline bool operator!=(basic_cstring<CharT> const& s1, basic_cstring<CharT> const& s2)
{
    return !(s1 == s2);
}
template<typename CharT>
inline bool operator!=(basic_cstring<CharT> const& s1, CharT* s2)
{
    return !(s1 == s2);
}
template<typename CharT>
inline bool operator!=(CharT* s1, basic_cstring<CharT> const& s2)
{
    return !(s1 == s2);
}

// Length first: a shorter range is less; ranges of equal length compare
// character by character.
template<typename CharT>
inline bool operator<(basic_cstring<CharT> const& x, basic_cstring<CharT> const& y)
{
    // Not dictionary order: "b" comes before "aa" because it is shorter.
    if(x.size() != y.size())
        return x.size() < y.size();
    return basic_cstring<CharT>::traits_type::compare(x.begin(), y.begin(), x.size()) < 0;
}

template<typename CharT>
inline typename basic_cstring<CharT>::value_type first_char(basic_cstring<CharT> source)
{
    typedef typename basic_cstring<CharT>::value_type value_type;
    // An empty range yields the null character, the same result as a range that starts with one.
    return source.is_empty() ? value_type() : *source.begin();
}

// Replaces the content of `target` with the characters of `src`.
template<typename CharT1, typename CharT2>
inline void assign_op(std::basic_string<CharT1>& target, basic_cstring<CharT2> src, int)
{
    // Copies by length, so zero characters inside the range are kept and target no longer depends
    // on the source text.
    target.assign(src.begin(), src.size());
}

} // namespace unit_test
} // namespace orvex

// Every user of the range can also print it.
#include <orvex/test/utils/basic_cstring/io.hpp>

#endif

// fixed_mapping: a small constant table, sorted at construction and searched
// by key, with a value for absent keys.
#ifndef ORVEX_TEST_UTILS_FIXED_MAPPING_HPP
#define ORVEX_TEST_UTILS_FIXED_MAPPING_HPP

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace orvex {
namespace unit_test {

template<typename Key, typename Value, typename Compare = std::less<Key>>
class fixed_mapping {
    typedef std::pair<Key, Value> elem_type;
    typedef std::vector<elem_type> map_type;

public:
    // Pairs of key and value, in any order, followed by the invalid value.
    template<typename... Args>
    explicit fixed_mapping(Args const&... args)
    {
        static_assert(sizeof...(Args) % 2 == 1, "key and value pairs followed by the invalid value");
        static_assert(sizeof...(Args) <= 31, "at most 15 pairs");
        m_map.reserve(sizeof...(Args) / 2);
        add(args...);
        std::sort(m_map.begin(), m_map.end(), p2());
    }

    Value const& operator[](Key const& key) const
    {
        typename map_type::const_iterator it = std::lower_bound(m_map.begin(), m_map.end(), key, p1());
        return (it == m_map.end() || Compare()(key, it->first)) ? m_invalid_value : it->second;
    }

private:
    struct p1 {
        bool operator()(elem_type const& x, Key const& y) const { return Compare()(x.first, y); }
    };
    struct p2 {
        bool operator()(elem_type const& x, elem_type const& y) const { return Compare()(x.first, y.first); }
    };

    template<typename InvalidValue>
    void add(InvalidValue const& invalid_value)
    {
        m_invalid_value = Value(invalid_value);
    }
    template<typename K, typename V, typename... Rest>
    void add(K const& key, V const& value, Rest const&... rest)
    {
        m_map.push_back(elem_type(Key(key), Value(value)));
        add(rest...);
    }

    Value m_invalid_value;
    map_type m_map;
};

} // namespace unit_test
} // namespace orvex

#endif

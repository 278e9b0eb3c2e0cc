// Value holders through which records expose their p_ fields.
#ifndef ORVEX_TEST_UTILS_CLASS_PROPERTIES_HPP
#define ORVEX_TEST_UTILS_CLASS_PROPERTIES_HPP

#include <orvex/test/detail/type_traits.hpp>

#include <iosfwd>

namespace orvex {
namespace unit_test {

// Readable by anyone, writable by nobody through this type.
template<class PropertyType>
class class_property {
public:
    // Names the held type for generic code that sees only the property.
    typedef PropertyType value_type;

    // value() value-initialises the member, so a property of a built-in type starts at zero or
    // false instead of an indeterminate value.
    class_property() : value() {}
    explicit class_property(PropertyType const& init_value) : value(init_value) {}

    operator PropertyType const&() const { return value; }
    PropertyType const& get() const { return value; }
    bool operator!() const { return !value; }
    // Taking the address of a property yields a pointer to the held value, not to the property;
    // std::addressof gives the latter.
    PropertyType const* operator&() const { return &value; }

protected:
    PropertyType value;
};

namespace ut_detail {

template<class T>
struct is_class_property {
    // Overload resolution on a null T const* does the detection: a class derived from
    // class_property<U> converts to its base and picks this overload, and other types fall to the
    // ellipsis. decltype never calls either, so no bodies are needed.
    template<class U>
    static traits::true_type test(class_property<U> const*);
    static traits::false_type test(...);
    static constexpr bool value = decltype(test(static_cast<T const*>(nullptr)))::value;
};

} // namespace ut_detail

// Readable by anyone; written only by the classes named as its writers
// (a `void` writer names nobody).
template<class PropertyType, class Writer1 = void, class Writer2 = void, class Writer3 = void>
class readonly_property : public class_property<PropertyType> {
    typedef class_property<PropertyType> base_prop;

    // A friend declaration naming void is ignored, so the default writers open nothing; a named
    // class gains access to set() and ref().
    friend Writer1;
    friend Writer2;
    friend Writer3;

public:
    readonly_property() {}
    explicit readonly_property(PropertyType const& init_value) : base_prop(init_value) {}

    PropertyType const* operator->() const { return &this->value; }

private:
    void set(PropertyType const& v) { this->value = v; }
    // Lets a writer change the value in place, such as appending to a container, without building
    // a copy for set().
    PropertyType& ref() { return this->value; }
};

// Readable and writable by anyone.
template<class PropertyType>
class readwrite_property : public class_property<PropertyType> {
    typedef class_property<PropertyType> base_prop;

public:
    readwrite_property() {}
    explicit readwrite_property(PropertyType const& init_value) : base_prop(init_value) {}

    void set(PropertyType const& v) { this->value = v; }
    readwrite_property& operator=(PropertyType const& v)
    {
        this->value = v;
        return *this;
    }

    PropertyType const* operator->() const { return &this->value; }
    PropertyType* operator->() { return &this->value; }
};

// V may not be a property itself: with one on both sides, this overload and its mirror below would
// match equally well and the call would be ambiguous.
template<class P, class V, class = typename traits::enable_if<!ut_detail::is_class_property<V>::value>::type>
inline bool operator==(class_property<P> const& p, V const& v)
{
    return p.get() == v;
}
template<class P, class V, class = typename traits::enable_if<!ut_detail::is_class_property<V>::value>::type>
inline bool operator==(V const& v, class_property<P> const& p)
{
    return v == p.get();
}
template<class P, class V, class = typename traits::enable_if<!ut_detail::is_class_property<V>::value>::type>
inline bool operator!=(class_property<P> const& p, V const& v)
{
    // Negates ==, so the held type needs no != of its own.
    return !(p.get() == v);
}
template<class P, class V, class = typename traits::enable_if<!ut_detail::is_class_property<V>::value>::type>
inline bool operator!=(V const& v, class_property<P> const& p)
{
    return !(v == p.get());
}

template<class CharT, class Tr, class P>
inline std::basic_ostream<CharT, Tr>& operator<<(std::basic_ostream<CharT, Tr>& os, class_property<P> const& p)
{
    os << p.get();
    return os;
}

} // namespace unit_test
} // namespace orvex

#endif

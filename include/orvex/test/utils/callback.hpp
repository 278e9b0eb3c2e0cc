// callback0: a copyable, type-erased nullary callable whose copies share one
// copy of the functor.
#ifndef ORVEX_TEST_UTILS_CALLBACK_HPP
#define ORVEX_TEST_UTILS_CALLBACK_HPP

#include <orvex/test/detail/export.hpp>
#include <orvex/test/detail/type_traits.hpp>

namespace orvex {
namespace unit_test {
namespace ut_detail {

// Ends the program with a message: a callback0 that holds nothing was
// called.
[[noreturn]] ORVEX_TEST_API void empty_callback_called();

// Stands for "no result".
struct unused {};

template<typename R>
struct invoker {
    template<typename Functor>
    R invoke(Functor& f)
    {
        return f();
    }
};

// A callable of any result type can be held as a callback of unused: its
// result is discarded.
template<>
struct invoker<unused> {
    template<typename Functor>
    unused invoke(Functor& f)
    {
        f();
        return unused();
    }
};

template<typename R>
class callback0_impl {
public:
    callback0_impl() : m_ref_count(1) {}
    virtual ~callback0_impl() {}
    virtual R invoke() = 0;

    // Shared ownership among the callback0 copies, counted here so that the
    // header needs no smart-pointer machinery.
    void add_ref() { ++m_ref_count; }
    bool release() { return --m_ref_count == 0; }

private:
    callback0_impl(callback0_impl const&) = delete;
    callback0_impl& operator=(callback0_impl const&) = delete;

    unsigned long m_ref_count;
};

template<typename R, typename Functor>
class callback0_impl_t : public callback0_impl<R> {
public:
    explicit callback0_impl_t(Functor const& f) : m_f(f) {}
    R invoke() override { return invoker<R>().invoke(m_f); }

private:
    Functor m_f;
};

} // namespace ut_detail

template<typename R = ut_detail::unused>
class callback0 {
public:
    callback0() : m_impl(nullptr) {}

    template<typename Functor, typename = typename traits::enable_if<
                                   !traits::is_same<typename traits::decay<Functor>::type, callback0>::value>::type>
    callback0(Functor f) : m_impl(new ut_detail::callback0_impl_t<R, Functor>(f))
    {}

    callback0(callback0 const& rhs) : m_impl(rhs.m_impl)
    {
        if(m_impl)
            m_impl->add_ref();
    }
    callback0(callback0&& rhs) noexcept : m_impl(rhs.m_impl) { rhs.m_impl = nullptr; }

    callback0& operator=(callback0 rhs)
    {
        ut_detail::callback0_impl<R>* const held = m_impl;
        m_impl = rhs.m_impl;
        rhs.m_impl = held;
        return *this;
    }

    ~callback0()
    {
        if(m_impl)
            release(m_impl);
    }

    R operator()() const
    {
        if(!m_impl)
            ut_detail::empty_callback_called();
        return m_impl->invoke();
    }

    bool operator!() const { return !m_impl; }

private:
    // Out of line for the same reason as predicate_result's: copies dying
    // side by side would make the compiler warn of a use after free.
    __attribute__((noinline)) static void release(ut_detail::callback0_impl<R>* impl)
    {
        if(impl->release())
            delete impl;
    }

    ut_detail::callback0_impl<R>* m_impl;
};

} // namespace unit_test
} // namespace orvex

#endif

/*
 * Supplies the alignment, zip, repeat and unzip records for containers with at most one position,
 * and for functions, where every argument is a position. Optional values are handled case by case
 * and call h at once, while Identity and Tagged share one generic record that unwraps, calls h and
 * wraps again. Proxy values carry no data, so their record computes result types only. The
 * function records return a new std::function that calls h when it is applied. No record here
 * keeps state between calls.
 */
#pragma once
// Optional values, identity, tagged values, proxies and functions: at most
// one position, or one per argument.

#include <Data/Twinfold/Internal/Core.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Proxy.hpp>
#include <Data/Tagged.hpp>
#include <Data/Void.hpp>
#include <Data/Functor/WithIndex/Instances.hpp>

namespace tarnik {

namespace Data::Twinfold::Internal {

// ---------------------------------------------------------------------------
// Optional values: one position or none; index ().

namespace detail {
// Covers the four presence cases and gives an empty result only when both sides are empty. With 1
// on the left and nothing on the right the result holds This 1; with nothing and 2 it holds That
// 2; with 1 and 2 it holds both.
template <class A, class B>
std::optional<These<A, B>> alignMaybe(const std::optional<A>& ma, const std::optional<B>& mb) {
  using T = These<A, B>;
  if (!ma) return mb ? std::optional<T>(That<B>{*mb}) : std::nullopt;
  return mb ? std::optional<T>(T(*ma, *mb)) : std::optional<T>(This<A>{*ma});
}
}  // namespace detail

template <>
struct Twinfold<Data::Maybe::Maybe> {
  template <class A, class B>
  static auto align(const std::optional<A>& ma, const std::optional<B>& mb) {
    return detail::alignMaybe(ma, mb);
  }
  template <class H, class A, class B>
  static auto alignWith(H h, const std::optional<A>& ma, const std::optional<B>& mb) {
    using R = std::decay_t<std::invoke_result_t<H&, const These<A, B>&>>;
    // h needs a These value to look at, so that is built first, and h is skipped when both sides
    // are empty. The result is stored as the decayed type R, so an h that returns a reference
    // still yields an owned copy.
    auto t = detail::alignMaybe(ma, mb);
    return t ? std::optional<R>(h(*t)) : std::nullopt;
  }
};
template <>
struct Align<Data::Maybe::Maybe> {
  template <class A>
  static std::optional<A> nil() {
    return std::nullopt;
  }
};
template <>
struct Unalign<Data::Maybe::Maybe> : UnalignDefaults<Data::Maybe::Maybe> {
  template <class A, class B>
  static std::pair<std::optional<A>, std::optional<B>> unalign(const std::optional<These<A, B>>& m) {
    if (!m) return {};
    // Each half is filled only when that side exists, so This 1 gives (1, empty), and here() and
    // there() are not called for a side the value lacks.
    return {m->hasHere() ? std::optional<A>(m->here()) : std::nullopt,
            m->hasThere() ? std::optional<B>(m->there()) : std::nullopt};
  }
};
template <>
struct Zip<Data::Maybe::Maybe> {
  template <class A, class B>
  static auto zip(const std::optional<A>& ma, const std::optional<B>& mb) {
    using P = std::pair<A, B>;
    // Unlike align, one empty side empties the whole result: zipping 1 with nothing gives nothing,
    // where align gives This 1.
    return ma && mb ? std::optional<P>(P(*ma, *mb)) : std::nullopt;
  }
  template <class H, class A, class B>
  static auto zipWith(H h, const std::optional<A>& ma, const std::optional<B>& mb) {
    using R = std::decay_t<std::invoke_result_t<H&, const A&, const B&>>;
    return ma && mb ? std::optional<R>(h(*ma, *mb)) : std::nullopt;
  }
};
template <>
struct Repeat<Data::Maybe::Maybe> {
  template <class A>
  static std::optional<A> repeat(A x) {
    return std::optional<A>(std::move(x));
  }
};
template <>
struct Unzip<Data::Maybe::Maybe> : UnzipDefaults<Data::Maybe::Maybe> {
  template <class A, class B>
  static std::pair<std::optional<A>, std::optional<B>> unzip(const std::optional<std::pair<A, B>>& m) {
    if (!m) return {};
    return {m->first, m->second};
  }
};
template <>
struct TwinfoldWithIndex<Data::Maybe::Maybe> {
  template <class H, class A, class B>
  static auto ialignWith(H h, const std::optional<A>& ma, const std::optional<B>& mb) {
    // h expects the index first, so it is wrapped in a function of the These value alone. The
    // wrapper's call operator is const, so h must be callable as a const object.
    return Twinfold<Data::Maybe::Maybe>::alignWith([h = std::move(h)](const These<A, B>& t) { return h(Unit{}, t); },
                                                   ma, mb);
  }
};
template <>
struct ZipWithIndex<Data::Maybe::Maybe> {
  template <class H, class A, class B>
  static auto izipWith(H h, const std::optional<A>& ma, const std::optional<B>& mb) {
    return Zip<Data::Maybe::Maybe>::zipWith([h = std::move(h)](const A& a, const B& b) { return h(Unit{}, a, b); }, ma,
                                            mb);
  }
};
template <>
struct RepeatWithIndex<Data::Maybe::Maybe> {
  template <class H>
  static auto irepeat(H h) {
    return std::optional(h(Unit{}));
  }
};

// ---------------------------------------------------------------------------
// Identity and tagged values: exactly one position, index (); the values
// are combined as they stand.

namespace detail {
// Left undefined for other tags: a container joins OnePosition by giving wrap, which puts a value
// into the container, and get, which reads it. get returns a reference into its argument, so that
// reference must not outlive the container.
template <class F>
struct OneShape;
template <>
struct OneShape<Data::Functor::Identity::Identity<>> {
  template <class A>
  static Data::Functor::Identity::Identity<A> wrap(A a) {
    return {std::move(a)};
  }
  template <class A>
  static const A& get(const Data::Functor::Identity::Identity<A>& x) {
    return x.runIdentity;
  }
};
// S is fixed by the specialisation, so get accepts only values with that tag, and operands with
// different tags do not combine.
template <class S>
struct OneShape<Data::Tagged::Tagged<S>> {
  template <class A>
  static Data::Tagged::Tagged<S, A> wrap(A a) {
    return {std::move(a)};
  }
  template <class A>
  static const A& get(const Data::Tagged::Tagged<S, A>& x) {
    return x.unTagged;
  }
};

// Every interface of a one-position type in one record.
template <class F>
struct OnePosition {
  using Sh = OneShape<F>;
  // Both operands hold a value, so the result is always the two-sided case and never This or That:
  // 1 and 2 align to one These holding both.
  template <class X, class Y>
  static auto align(const X& x, const Y& y) {
    using T = These<std::decay_t<decltype(Sh::get(x))>, std::decay_t<decltype(Sh::get(y))>>;
    return Sh::wrap(T(Sh::get(x), Sh::get(y)));
  }
  template <class H, class X, class Y>
  static auto alignWith(H h, const X& x, const Y& y) {
    // align(x, y) is a temporary that lives until the end of this statement. h may return a
    // reference into it, because wrap takes its argument by value and so copies before the
    // temporary goes away.
    return Sh::wrap(h(Sh::get(align(x, y))));
  }
  template <class X, class Y>
  static auto zip(const X& x, const Y& y) {
    return Sh::wrap(std::pair(Sh::get(x), Sh::get(y)));
  }
  template <class H, class X, class Y>
  static auto zipWith(H h, const X& x, const Y& y) {
    return Sh::wrap(h(Sh::get(x), Sh::get(y)));
  }
  template <class A>
  static auto repeat(A a) {
    return Sh::wrap(std::move(a));
  }
  template <class H, class X>
  static auto unzipWith(H h, const X& x) {
    // h runs once and its pair is kept in p, so both halves come from the same call.
    auto p = h(Sh::get(x));
    return std::pair(Sh::wrap(p.first), Sh::wrap(p.second));
  }
  template <class X>
  static auto unzip(const X& x) {
    return std::pair(Sh::wrap(Sh::get(x).first), Sh::wrap(Sh::get(x).second));
  }
  template <class H, class X, class Y>
  static auto ialignWith(H h, const X& x, const Y& y) {
    return Sh::wrap(h(Unit{}, Sh::get(align(x, y))));
  }
  template <class H, class X, class Y>
  static auto izipWith(H h, const X& x, const Y& y) {
    return Sh::wrap(h(Unit{}, Sh::get(x), Sh::get(y)));
  }
  template <class H>
  static auto irepeat(H h) {
    return Sh::wrap(h(Unit{}));
  }
};
}  // namespace detail

// Every interface inherits the full record, so a change to OnePosition reaches all of them, for
// Identity and Tagged alike.
template <>
struct Twinfold<Data::Functor::Identity::Identity<>> : detail::OnePosition<Data::Functor::Identity::Identity<>> {};
template <>
struct Zip<Data::Functor::Identity::Identity<>> : detail::OnePosition<Data::Functor::Identity::Identity<>> {};
template <>
struct Repeat<Data::Functor::Identity::Identity<>> : detail::OnePosition<Data::Functor::Identity::Identity<>> {};
template <>
struct Unzip<Data::Functor::Identity::Identity<>> : detail::OnePosition<Data::Functor::Identity::Identity<>> {};
template <>
struct TwinfoldWithIndex<Data::Functor::Identity::Identity<>> : detail::OnePosition<Data::Functor::Identity::Identity<>> {};
template <>
struct ZipWithIndex<Data::Functor::Identity::Identity<>> : detail::OnePosition<Data::Functor::Identity::Identity<>> {};
template <>
struct RepeatWithIndex<Data::Functor::Identity::Identity<>> : detail::OnePosition<Data::Functor::Identity::Identity<>> {};
template <class S>
struct Twinfold<Data::Tagged::Tagged<S>> : detail::OnePosition<Data::Tagged::Tagged<S>> {};
template <class S>
struct Zip<Data::Tagged::Tagged<S>> : detail::OnePosition<Data::Tagged::Tagged<S>> {};
template <class S>
struct Repeat<Data::Tagged::Tagged<S>> : detail::OnePosition<Data::Tagged::Tagged<S>> {};
template <class S>
struct Unzip<Data::Tagged::Tagged<S>> : detail::OnePosition<Data::Tagged::Tagged<S>> {};
template <class S>
struct TwinfoldWithIndex<Data::Tagged::Tagged<S>> : detail::OnePosition<Data::Tagged::Tagged<S>> {};
template <class S>
struct ZipWithIndex<Data::Tagged::Tagged<S>> : detail::OnePosition<Data::Tagged::Tagged<S>> {};
template <class S>
struct RepeatWithIndex<Data::Tagged::Tagged<S>> : detail::OnePosition<Data::Tagged::Tagged<S>> {};

// ---------------------------------------------------------------------------
// Proxy: no positions; every operation gives Proxy without looking at its
// arguments.

struct ProxyRecord {
  template <class A>
  using P = Data::Proxy::Proxy<A>;
  template <class X, class Y>
  static auto align(const X&, const Y&) {
    return P<These<ArgOf<X>, ArgOf<Y>>>{};
  }
  template <class H, class X, class Y>
  static auto alignWith(const H&, const X&, const Y&) {
    // h is named only inside invoke_result_t, which is not evaluated, so h is never called. It
    // must still accept a These value by const reference, or the result type cannot be formed.
    return P<std::decay_t<std::invoke_result_t<const H&, const These<ArgOf<X>, ArgOf<Y>>&>>>{};
  }
  template <class A>
  static P<A> nil() {
    return {};
  }
  template <class X>
  static auto unalign(const X&) {
    using T = ArgOf<X>;
    // T has to be a These type: its left_type and right_type name the elements of the two proxies.
    return std::pair<P<typename T::left_type>, P<typename T::right_type>>{};
  }
  template <class H, class X>
  static auto unalignWith(const H&, const X&) {
    using T = std::decay_t<std::invoke_result_t<const H&, const ArgOf<X>&>>;
    return std::pair<P<typename T::left_type>, P<typename T::right_type>>{};
  }
  template <class X, class Y>
  static auto zip(const X&, const Y&) {
    return P<std::pair<ArgOf<X>, ArgOf<Y>>>{};
  }
  template <class H, class X, class Y>
  static auto zipWith(const H&, const X&, const Y&) {
    return P<std::decay_t<std::invoke_result_t<const H&, const ArgOf<X>&, const ArgOf<Y>&>>>{};
  }
  template <class A>
  static P<A> repeat(const A&) {
    return {};
  }
  template <class X>
  static auto unzip(const X&) {
    using T = ArgOf<X>;
    return std::pair<P<typename T::first_type>, P<typename T::second_type>>{};
  }
  template <class H, class X>
  static auto unzipWith(const H&, const X&) {
    using T = std::decay_t<std::invoke_result_t<const H&, const ArgOf<X>&>>;
    return std::pair<P<typename T::first_type>, P<typename T::second_type>>{};
  }
  template <class H, class X, class Y>
  static auto ialignWith(const H&, const X&, const Y&) {
    // The index type is Void because a container without positions has no index to pass. h must
    // still be callable with a Void first argument, as the result type is computed from that call.
    return P<std::decay_t<std::invoke_result_t<const H&, const Data::Void::Void&, const These<ArgOf<X>, ArgOf<Y>>&>>>{};
  }
  template <class H, class X, class Y>
  static auto izipWith(const H&, const X&, const Y&) {
    return P<std::decay_t<
        std::invoke_result_t<const H&, const Data::Void::Void&, const ArgOf<X>&, const ArgOf<Y>&>>>{};
  }
  template <class H>
  static auto irepeat(const H&) {
    return P<std::decay_t<std::invoke_result_t<const H&, const Data::Void::Void&>>>{};
  }
};
template <>
struct Twinfold<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct Align<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct Unalign<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct Zip<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct Repeat<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct Unzip<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct TwinfoldWithIndex<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct ZipWithIndex<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct RepeatWithIndex<Data::Proxy::Proxy<>> : ProxyRecord {};

// ---------------------------------------------------------------------------
// Functions from E: combined argument by argument; the index is the
// argument.

template <class E>
struct Twinfold<Data::Functor::FunctionOf<E>> : TwinfoldDefaults<Data::Functor::FunctionOf<E>> {
  // A and B are deduced from std::function parameters, so a bare lambda must be converted before
  // it is passed. Both functions have a result for each argument, hence the These value given to h
  // always has both sides.
  template <class H, class A, class B>
  static auto alignWith(H h, std::function<A(E)> f, std::function<B(E)> g) {
    using R = std::decay_t<std::invoke_result_t<H&, const These<A, B>&>>;
    // Nothing is computed here: f, g and h run each time the returned function is called, with no
    // caching. An empty std::function is accepted at this point and throws std::bad_function_call
    // on that later call. With f(x) = x + 1 and g(x) = 2 * x, argument 3 gives h a These of 4 and
    // 6.
    return std::function<R(E)>(
        [h = std::move(h), f = std::move(f), g = std::move(g)](E x) { return h(These<A, B>(f(x), g(x))); });
  }
};
template <class E>
struct Zip<Data::Functor::FunctionOf<E>> : ZipDefaults<Data::Functor::FunctionOf<E>> {
  template <class H, class A, class B>
  static auto zipWith(H h, std::function<A(E)> f, std::function<B(E)> g) {
    using R = std::decay_t<std::invoke_result_t<H&, const A&, const B&>>;
    // h receives the two results as separate arguments. The language leaves open whether f or g
    // runs first, so neither should depend on the other's side effects.
    return std::function<R(E)>([h = std::move(h), f = std::move(f), g = std::move(g)](E x) { return h(f(x), g(x)); });
  }
};
template <class E>
struct Repeat<Data::Functor::FunctionOf<E>> {
  template <class A>
  static std::function<A(E)> repeat(A v) {
    // The stored v is copied on every call, so the function can be applied any number of times.
    return [v = std::move(v)](const E&) { return v; };
  }
};
template <class E>
struct TwinfoldWithIndex<Data::Functor::FunctionOf<E>> {
  template <class H, class A, class B>
  static auto ialignWith(H h, std::function<A(E)> f, std::function<B(E)> g) {
    using R = std::decay_t<std::invoke_result_t<H&, const E&, const These<A, B>&>>;
    // x is never moved, as f, g and h all need it.
    return std::function<R(E)>(
        [h = std::move(h), f = std::move(f), g = std::move(g)](E x) { return h(x, These<A, B>(f(x), g(x))); });
  }
};
template <class E>
struct ZipWithIndex<Data::Functor::FunctionOf<E>> {
  template <class H, class A, class B>
  static auto izipWith(H h, std::function<A(E)> f, std::function<B(E)> g) {
    using R = std::decay_t<std::invoke_result_t<H&, const E&, const A&, const B&>>;
    return std::function<R(E)>(
        [h = std::move(h), f = std::move(f), g = std::move(g)](E x) { return h(x, f(x), g(x)); });
  }
};
template <class E>
struct RepeatWithIndex<Data::Functor::FunctionOf<E>> {
  // The index of a position is the argument: h itself.
  template <class H>
  static auto irepeat(H h) {
    using A = std::decay_t<std::invoke_result_t<H&, const E&>>;
    // h must be copyable, as std::function requires of its target.
    return std::function<A(E)>(std::move(h));
  }
};

}  // namespace Data::Twinfold::Internal

}  // namespace tarnik

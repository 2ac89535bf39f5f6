#pragma once
// The deferred array builder: a value that says how to create and fill one
// mutable array of `MutableOf<V>`, run later in a state thread. Composing
// steps onto a builder runs nothing; each step works in place on the array
// the first step created, so a chain of steps allocates no further arrays.
//
// `New<V, F>` holds its action F, a callable that creates the array when the
// builder runs (state-thread actions are direct). Running a builder twice
// creates two arrays.

#include <Control/Monad/ST.hpp>
#include <Data/Raduda/Generic/Base.hpp>
#include <Data/Raduda/Generic/Mutable.hpp>

namespace tarnik {

namespace Data::Raduda::Generic::New {

using Int = std::int64_t;
using Control::Monad::ST::ST;
namespace GM = Generic::Mutable;
template <class V>
using MutableOf = Generic::Base::MutableOf<V>;

template <class V, class F>
struct New {
  using Array = V;
  F action;
};

// The builder whose action is f.
template <class V, class F>
New<V, F> create(F f) {
  return New<V, F>{std::move(f)};
}

// The builder's action, run in the state thread: the new array.
template <class V, class F>
MutableOf<V> run(const New<V, F>& p) {
  return p.action();
}

// The same, in the caller's primitive-state monad.
template <class PM, class V, class F>
auto runPrim(const New<V, F>& p) {
  static_assert(Control::Monad::DirectMonad<PM>, "primitive-state monads are direct");
  return PM::pure(p.action());
}

// The earlier action, then f applied to its array.
template <class G, class V, class F>
auto apply(G f, const New<V, F>& p) {
  return Generic::New::create<V>([a = p.action, f = std::move(f)] { return MutableOf<V>(f(a())); });
}

// The earlier action, then f's action on the array; the same array.
template <class G, class V, class F>
auto modify(G f, const New<V, F>& p) {
  return Generic::New::create<V>([a = p.action, f = std::move(f)] {
    MutableOf<V> v = a();
    f(v);
    return v;
  });
}

// As modify, f also given the bundle, which is held from composition on.
template <class G, class V, class F, class B>
auto modifyWithBundle(G f, const New<V, F>& p, const B& b) {
  return Generic::New::create<V>([a = p.action, f = std::move(f), b] {
    MutableOf<V> v = a();
    f(v, b);
    return v;
  });
}

// A new array filled from the bundle's chunks (`Generic::Mutable::vunstream`).
template <class V, class B>
auto unstream(const B& b) {
  return Generic::New::create<V>([b] { return GM::vunstream<ST, V>(b); });
}

// A new array of the bundle's elements from the back: the first element last.
template <class V, class B>
auto unstreamR(const B& b) {
  return Generic::New::create<V>([b] { return GM::unstreamR<ST, MutableOf<V>>(b); });
}

// The array streamed through the transformer t and written back from the
// front, in place; a transformer that yields more than it has pulled raises
// the internal error. The size function is not used.
template <class T, class H, class V, class F>
auto transform(T t, H, const New<V, F>& p) {
  return Generic::New::create<V>([a = p.action, t = std::move(t)] { return GM::transform<ST>(t, a()); });
}

// The same from the back.
template <class T, class H, class V, class F>
auto transformR(T t, H, const New<V, F>& p) {
  return Generic::New::create<V>([a = p.action, t = std::move(t)] { return GM::transformR<ST>(t, a()); });
}

// Sub-arrays, taken when the builder runs; the checked ones fail as
// `Generic::Mutable::slice` (line 378, "slice").
template <class V, class F>
auto slice(Int i, Int m, const New<V, F>& p) {
  return Generic::New::apply([i, m](const MutableOf<V>& v) { return GM::slice(i, m, v); }, p);
}
template <class V, class F>
auto init(const New<V, F>& p) {
  return Generic::New::apply([](const MutableOf<V>& v) { return GM::init(v); }, p);
}
template <class V, class F>
auto tail(const New<V, F>& p) {
  return Generic::New::apply([](const MutableOf<V>& v) { return GM::tail(v); }, p);
}
template <class V, class F>
auto take(Int k, const New<V, F>& p) {
  return Generic::New::apply([k](const MutableOf<V>& v) { return GM::take(k, v); }, p);
}
template <class V, class F>
auto drop(Int k, const New<V, F>& p) {
  return Generic::New::apply([k](const MutableOf<V>& v) { return GM::drop(k, v); }, p);
}
template <class V, class F>
auto unsafeSlice(Int i, Int m, const New<V, F>& p) {
  return Generic::New::apply([i, m](const MutableOf<V>& v) { return GM::unsafeSlice(i, m, v); }, p);
}
template <class V, class F>
auto unsafeInit(const New<V, F>& p) {
  return Generic::New::apply([](const MutableOf<V>& v) { return GM::unsafeInit(v); }, p);
}
template <class V, class F>
auto unsafeTail(const New<V, F>& p) {
  return Generic::New::apply([](const MutableOf<V>& v) { return GM::unsafeTail(v); }, p);
}

}  // namespace Data::Raduda::Generic::New

}  // namespace tarnik

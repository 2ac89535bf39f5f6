#pragma once
// Elements paired with their positions, and bulk updates from arrays: a
// fresh copy of v (allocated as `Mutable::new` does) changed pair by pair in
// order and frozen whole. The checked forms fail as the list-driven `//`
// (991, "update") and `accum` (979, "accum"); the unchecked ones assert their
// indices in debug builds only.

#include <Data/Raduda/Generic/Maps.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

namespace detail {

// The index of a pair element: a tuple handle gives it without evaluating
// the value; any other pair is evaluated.
template <class H>
Int indexOfPair(const H& h) {
  if constexpr (requires { h.template arg<0>(); })
    return Fusion::Util::force(h.template arg<0>());
  else
    return std::get<0>(Fusion::Util::force(h));
}

template <class B>
void assertIndices([[maybe_unused]] const B& pairs, [[maybe_unused]] Int n) {
#ifndef NDEBUG
  const auto& s = pairs.sElems;
  auto st = s.init;
  for (;;) {
    auto r = s.step(std::move(st));
    if (r.isDone()) break;
    if (r.isYield()) {
      [[maybe_unused]] const Int i = detail::indexOfPair(r.element());
      assert(i >= 0 && i < n && "unsafe update: index out of bounds");
    }
    st = std::move(r.state());
  }
#endif
}

template <Base::RadudaInstance V, class B>
V updateFrom(const V& v, const B& pairs) {
  return Generic::new_(GN::modifyWithBundle([](const MutableOf<V>& mv, const auto& bb) { GM::update<ST>(mv, bb); }, Generic::clone(v), pairs));
}
template <Base::RadudaInstance V, class B>
V unsafeUpdateFrom(const V& v, const B& pairs) {
  detail::assertIndices(pairs, Base::basicLength(v));
  return Generic::new_(
      GN::modifyWithBundle([](const MutableOf<V>& mv, const auto& bb) { GM::unsafeUpdate<ST>(mv, bb); }, Generic::clone(v), pairs));
}
template <class F, Base::RadudaInstance V, class B>
V accumulateFrom(F f, const V& v, const B& pairs) {
  return Generic::new_(GN::modifyWithBundle([f](const MutableOf<V>& mv, const auto& bb) { GM::accum<ST>(f, mv, bb); }, Generic::clone(v), pairs));
}
template <class F, Base::RadudaInstance V, class B>
V unsafeAccumulateFrom(F f, const V& v, const B& pairs) {
  detail::assertIndices(pairs, Base::basicLength(v));
  return Generic::new_(
      GN::modifyWithBundle([f](const MutableOf<V>& mv, const auto& bb) { GM::unsafeAccum<ST>(f, mv, bb); }, Generic::clone(v), pairs));
}

}  // namespace detail

// Element i is the pair (i, element i), the element unevaluated.
template <class W, Base::RadudaInstance V>
[[gnu::always_inline]] inline W indexed(const V& v) {
  return detail::fillN<W>(Base::basicLength(v), [&](Int i) { return Fusion::Util::tup(i, detail::fetch(v, i)); });
}

// From an array of (index, value) pairs; the last pair for an index wins.
template <Base::RadudaInstance V, class P>
V update(const V& v, const P& pairs) {
  return detail::updateFrom(v, Generic::stream(pairs));
}
// From an array of indices and one of values, as many pairs as the shorter.
template <Base::RadudaInstance V, class I>
V update_(const V& v, const I& is, const V& xs) {
  return detail::updateFrom(v, FB::zip(Generic::stream(is), Generic::stream(xs)));
}
template <Base::RadudaInstance V, class P>
V unsafeUpdate(const V& v, const P& pairs) {
  return detail::unsafeUpdateFrom(v, Generic::stream(pairs));
}
template <Base::RadudaInstance V, class I>
V unsafeUpdate_(const V& v, const I& is, const V& xs) {
  return detail::unsafeUpdateFrom(v, FB::zip(Generic::stream(is), Generic::stream(xs)));
}

// Element i becomes f(element i, b) for each pair (i, b), deferred; pairs on
// one index chain in order.
template <class F, Base::RadudaInstance V, class P>
V accumulate(F f, const V& v, const P& pairs) {
  return detail::accumulateFrom(std::move(f), v, Generic::stream(pairs));
}
template <class F, Base::RadudaInstance V, class I, class B>
V accumulate_(F f, const V& v, const I& is, const B& bs) {
  return detail::accumulateFrom(std::move(f), v, FB::zip(Generic::stream(is), Generic::stream(bs)));
}
template <class F, Base::RadudaInstance V, class P>
V unsafeAccumulate(F f, const V& v, const P& pairs) {
  return detail::unsafeAccumulateFrom(std::move(f), v, Generic::stream(pairs));
}
template <class F, Base::RadudaInstance V, class I, class B>
V unsafeAccumulate_(F f, const V& v, const I& is, const B& bs) {
  return detail::unsafeAccumulateFrom(std::move(f), v, FB::zip(Generic::stream(is), Generic::stream(bs)));
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik

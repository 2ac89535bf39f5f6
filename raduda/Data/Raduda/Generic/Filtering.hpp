#pragma once
// Filtering into a new array allocated once at the input's length and kept
// as a view of the elements that pass: filter writes them in a direct loop,
// the others stream the input through a filtering stage (the bound Max n).

#include <Data/Raduda/Generic/Scans.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

namespace detail {

inline Fusion::Bundle::Size::Size toMaxHint(const Fusion::Bundle::Size::Size& h) { return Fusion::Bundle::Size::toMax(h); }

}  // namespace detail

// A direct loop, always inlined: a predicate given by name is then a constant
// at the loop and called directly. It reads from a copy of v, as map does.
template <class P, class V>
[[gnu::always_inline]] inline V filter(P p, V v) {
  using MV = MutableOf<V>;
  const Int n = Base::basicLength(v);
  MV mv = MB::basicUnsafeNew<ST, MV>(n);
  Int j = 0;
  for (Int i = 0; i < n; ++i) {
    auto x = detail::fetch(v, i);
    if (p(Fusion::Util::force(x))) MB::basicUnsafeWrite<ST>(mv, j++, std::move(x));
  }
  return Base::basicUnsafeFreeze<ST, V>(MB::basicUnsafeSlice(0, j, mv));
}

// p receives (index, element).
template <class P, class V>
V ifilter(P p, const V& v) {
  namespace St = Fusion::Stream::Monadic;
  return Generic::unstream<V>(FB::inplace(
      [p](auto s) {
        auto kept = St::filter([p](const auto& q) { return p(q.first, q.second); }, St::indexed(std::move(s)));
        return St::map([](const auto& q) { return q.second; }, std::move(kept));
      },
      detail::toMaxHint, Generic::stream(v)));
}

// The first element of every run of adjacent equal elements.
template <class V>
V uniq(const V& v) {
  return Generic::unstream<V>(
      FB::inplace([](auto s) { return Fusion::Stream::Monadic::uniq(std::move(s)); }, detail::toMaxHint, Generic::stream(v)));
}

// The values f gives for the elements, where it gives one, in an array of W.
template <class W, class F, class V>
W mapMaybe(F f, const V& v) {
  return Generic::unstream<W>(FB::inplace([f](auto s) { return Fusion::Stream::Monadic::mapMaybe(f, std::move(s)); },
                                 detail::toMaxHint, Generic::stream(v)));
}
template <class W, class F, class V>
W imapMaybe(F f, const V& v) {
  namespace St = Fusion::Stream::Monadic;
  return Generic::unstream<W>(FB::inplace(
      [f](auto s) { return St::mapMaybe([f](const auto& q) { return f(q.first, q.second); }, St::indexed(std::move(s))); },
      detail::toMaxHint, Generic::stream(v)));
}

// In the caller's monad M: every action runs, in order, before the array is
// built; the array is a deferred value.
template <class M, class P, class V>
auto filterM(P p, const V& v) {
  return Generic::unstreamM<V>(FB::filterM<M>(std::move(p), Generic::stream(v)));
}
template <class M, class W, class F, class V>
auto mapMaybeM(F f, const V& v) {
  return Generic::unstreamM<W>(FB::mapMaybeM<M>(std::move(f), Generic::stream(v)));
}
// f(index, element), indices from 0.
template <class M, class W, class F, class V>
auto imapMaybeM(F f, const V& v) {
  return Generic::unstreamM<W>(
      FB::mapMaybeM<M>([f](const auto& q) { return f(q.first, q.second); }, FB::indexed(Generic::stream(v))));
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik

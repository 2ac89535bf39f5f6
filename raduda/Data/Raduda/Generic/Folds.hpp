#pragma once
// Folds and reductions: the array streamed, then one fold of pure bundles,
// one loop over the indices. The folds without a start value fail on an
// empty array with "empty stream" at the stream fold they are made of.

#include <Data/Monoid.hpp>
#include <Data/Raduda/Generic/Compare.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

namespace detail {

[[noreturn]] inline void emptyArray(Int line, const char* location) {
  Internal::Check::error("./Data/Raduda/Fusion/Stream/Monadic", line, location,
                         Fusion::Stream::Monadic::emptyStream());
}

template <class V>
using ElemOf = Fusion::Util::ValueOf<decltype(FB::Mo::readAt(std::declval<const V&>(), 0))>;

}  // namespace detail

template <class F, class A, class V>
auto foldl(F f, A z, const V& v) {
  return FB::foldl(std::move(f), std::move(z), Generic::stream(v));
}
template <class F, class A, class V>
A foldlPrime(F f, A z, const V& v) {
  return FB::foldlPrime(std::move(f), std::move(z), Generic::stream(v));
}
template <class F, class V>
auto foldl1(F f, const V& v) {
  return FB::foldl1(std::move(f), Generic::stream(v));
}
template <class F, class V>
auto foldl1Prime(F f, const V& v) {
  return FB::foldl1Prime(std::move(f), Generic::stream(v));
}
// The lazy right fold: the rest is read only when f demands it.
template <class F, class A, class V>
auto foldr(F f, A z, const V& v) {
  return FB::foldr(std::move(f), std::move(z), Generic::stream(v));
}
template <class F, class V>
auto foldr1(F f, const V& v) {
  return FB::foldr1(std::move(f), Generic::stream(v));
}

// The indexed folds: f receives the element's position.
template <class F, class A, class V>
auto ifoldl(F f, A z, const V& v) {
  return FB::foldl([f](const A& a, const auto& p) { return f(a, p.first, p.second); }, std::move(z),
                   FB::indexed(Generic::stream(v)));
}
template <class F, class A, class V>
A ifoldlPrime(F f, A z, const V& v) {
  return FB::foldlPrime([f](A a, const auto& p) { return f(std::move(a), p.first, p.second); }, std::move(z),
                        FB::indexed(Generic::stream(v)));
}
// As foldr, with the index first: f takes the rest deferred when it can.
template <class F, class A, class V>
auto ifoldr(F f, A z, const V& v) {
  using Rest = Fusion::Util::Deferred<A>;
  return FB::foldr(
      [f](const auto& p, const Rest& r) -> A {
        if constexpr (std::is_invocable_v<const F&, decltype(p.first), decltype(p.second), const Rest&>)
          return f(p.first, p.second, r);
        else
          return f(p.first, p.second, r.force());
      },
      std::move(z), FB::indexed(Generic::stream(v)));
}

// f(x0) <> (f(x1) <> (... (f(x(n-1)) <> mempty))): always ending in mempty,
// combined from the back.
template <class F, class V, class B = std::decay_t<std::invoke_result_t<F&, const detail::ElemOf<V>&>>>
B foldMap(F f, const V& v) {
  using M = Data::Monoid::Monoid<B>;
  B acc = M::mempty();
  for (Int i = Base::basicLength(v); i-- > 0;) acc = M::mappend(f(Fusion::Util::force(FB::Mo::readAt(v, i))), acc);
  return acc;
}
// ((mempty <> f(x0)) <> f(x1)) ..., the accumulator the left operand.
template <class F, class V, class B = std::decay_t<std::invoke_result_t<F&, const detail::ElemOf<V>&>>>
B foldMapPrime(F f, const V& v) {
  using M = Data::Monoid::Monoid<B>;
  B acc = M::mempty();
  const Int n = Base::basicLength(v);
  for (Int i = 0; i < n; ++i) acc = M::mappend(acc, f(Fusion::Util::force(FB::Mo::readAt(v, i))));
  return acc;
}

// ((0 + x0) + x1) + ...: the literal start is added to element 0.
template <class V, class T = detail::ElemOf<V>>
T sum(const V& v) {
  return FB::foldlPrime([](T a, const T& x) { return T(a + x); }, T(0), Generic::stream(v));
}
template <class V, class T = detail::ElemOf<V>>
T product(const V& v) {
  return FB::foldlPrime([](T a, const T& x) { return T(a * x); }, T(1), Generic::stream(v));
}

template <class V>
bool and_(const V& v) {
  return FB::and_(Generic::stream(v));
}
template <class V>
bool or_(const V& v) {
  return FB::or_(Generic::stream(v));
}
template <class P, class V>
bool all(P p, const V& v) {
  return FB::and_(FB::map(std::move(p), Generic::stream(v)));
}
template <class P, class V>
bool any(P p, const V& v) {
  return FB::or_(FB::map(std::move(p), Generic::stream(v)));
}

namespace detail {

// The index and value of the extreme: a later element replaces the current
// one only on a strict answer, so the first among equals is kept.
template <bool Min, class C, class V>
std::pair<Int, ElemOf<V>> extremeBy(const C& cmp, const V& v) {
  const Int n = Base::basicLength(v);
  if (n <= 0) emptyArray(977, "foldl1M'");
  using T = ElemOf<V>;
  std::pair<Int, T> best{0, Fusion::Util::force(FB::Mo::readAt(v, 0))};
  for (Int i = 1; i < n; ++i) {
    auto x = FB::Mo::readAt(v, i);
    Data::Ord::Ordering o = cmp(best.second, Fusion::Util::force(x));
    if (Min ? o == Data::Ord::GT : o == Data::Ord::LT) best = {i, T(Fusion::Util::force(x))};
  }
  return best;
}

}  // namespace detail

template <class C, class V>
auto minimumBy(C cmp, const V& v) {
  return detail::extremeBy<true>(cmp, v).second;
}
template <class C, class V>
auto maximumBy(C cmp, const V& v) {
  return detail::extremeBy<false>(cmp, v).second;
}
template <class C, class V>
Int minIndexBy(C cmp, const V& v) {
  return detail::extremeBy<true>(cmp, v).first;
}
template <class C, class V>
Int maxIndexBy(C cmp, const V& v) {
  return detail::extremeBy<false>(cmp, v).first;
}
template <class V, class T = detail::ElemOf<V>>
T minimum(const V& v) {
  if (Base::basicLength(v) <= 0) detail::emptyArray(977, "foldl1M'");
  return FB::foldl1Prime([](const T& a, const T& x) { return Data::Ord::Ord<T>::min(a, x); }, Generic::stream(v));
}
template <class V, class T = detail::ElemOf<V>>
T maximum(const V& v) {
  if (Base::basicLength(v) <= 0) detail::emptyArray(977, "foldl1M'");
  return FB::foldl1Prime([](const T& a, const T& x) { return Data::Ord::Ord<T>::max(a, x); }, Generic::stream(v));
}
template <class V>
Int minIndex(const V& v) {
  return Generic::minIndexBy([](const auto& a, const auto& b) { return Data::Ord::compare(a, b); }, v);
}
template <class V>
Int maxIndex(const V& v) {
  return Generic::maxIndexBy([](const auto& a, const auto& b) { return Data::Ord::compare(a, b); }, v);
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik

/*
 * Reduces bundles to results by handing the element stream, with the caller's function, index or
 * starting value, to the stream layer; chunks and source arrays take no part. Bundles are borrowed
 * by const reference, while functions and starting values are taken by value and moved on. Results
 * come back as the stream layer gives them, so its handling of empty bundles and bad indices
 * applies unchanged. Equality may answer before any step runs, so its result depends on truthful
 * hints.
 */
#pragma once
// Consumers of bundles: the stream consumer of the same name run on the
// element stream. Only `eqBy` looks at the hints.

#include <Data/Raduda/Fusion/Bundle/Monadic/Scans.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle::Monadic {

template <ABundle B>
auto head(const B& b) {
  return St::head(b.sElems);
}
// Goes through the stream even when the bundle holds its source array.
template <ABundle B>
auto last(const B& b) {
  return St::last(b.sElems);
}
// The index is not tested against the length hint here; bounds are left to the stream.
template <ABundle B>
auto opBangBang(const B& b, Int i) {
  return St::opBangBang(b.sElems, i);
}
template <ABundle B>
auto opBangQuery(const B& b, Int i) {
  return St::opBangQuery(b.sElems, i);
}

template <class F, ABundle B>
auto mapM_(F f, const B& b) {
  return St::mapM_(std::move(f), b.sElems);
}
template <class F, ABundle A, ABundle B>
auto zipWithM_(F f, const A& a, const B& b) {
  return St::zipWithM_(std::move(f), a.sElems, b.sElems);
}

// False without pulling anything when the hints prove the lengths differ;
// otherwise the stream comparison.
template <class F, ABundle A, ABundle B>
auto eqBy(F eq, const A& a, const B& b) {
  using M = typename A::Monad;
  // Forcing a hint may run deferred work that can fail, so b's hint is left alone when a's is
  // unknown.
  const SizeHint& ha = a.sSize.force();
  if (!ha.isUnknown()) {
    const SizeHint& hb = b.sSize.force();
    // Two upper bounds prove nothing, since either sequence may be shorter than its bound; one
    // side must be exact.
    if (!hb.isUnknown() && (ha.isExact() || hb.isExact())) {
      // Forced only once the kinds can decide: for fromRadudas this sums the array lengths and may
      // raise overflow.
      Int m = ha.number().force();
      Int n = hb.number().force();
      // Exact 5 against Max 3 differs, as 5 > 3; Exact 3 against Max 5 does not, since the second
      // may still hold 3.
      bool differ = ha.isExact() && hb.isExact() ? m != n : ha.isExact() ? m > n : m < n;
      // Wrapped in a's monad because the deduced return type must match that of the stream
      // comparison below.
      if (differ) return M::pure(false);
    }
  }
  return St::eqBy(std::move(eq), a.sElems, b.sElems);
}
// No hint shortcut: unequal lengths rule out equality but do not tell which bundle orders first.
template <class F, ABundle A, ABundle B>
auto cmpBy(F cmp, const A& a, const B& b) {
  return St::cmpBy(std::move(cmp), a.sElems, b.sElems);
}

template <class A, ABundle B>
auto elem(const A& x, const B& b) {
  return St::elem(x, b.sElems);
}
template <class A, ABundle B>
auto notElem(const A& x, const B& b) {
  return St::notElem(x, b.sElems);
}
template <class F, ABundle B>
auto findM(F f, const B& b) {
  return St::findM(std::move(f), b.sElems);
}
template <class F, ABundle B>
auto find(F f, const B& b) {
  return St::find(std::move(f), b.sElems);
}
template <class F, ABundle B>
auto findIndexM(F f, const B& b) {
  return St::findIndexM(std::move(f), b.sElems);
}
template <class F, ABundle B>
auto findIndex(F f, const B& b) {
  return St::findIndex(std::move(f), b.sElems);
}

template <class F, class A, ABundle B>
auto foldlM(F f, A z, const B& b) {
  return St::foldlM(std::move(f), std::move(z), b.sElems);
}
template <class F, class A, ABundle B>
auto foldM(F f, A z, const B& b) {
  return St::foldM(std::move(f), std::move(z), b.sElems);
}
template <class F, class A, ABundle B>
auto foldl(F f, A z, const B& b) {
  return St::foldl(std::move(f), std::move(z), b.sElems);
}
template <class F, class A, ABundle B>
auto foldlMPrime(F f, A z, const B& b) {
  return St::foldlMPrime(std::move(f), std::move(z), b.sElems);
}
template <class F, class A, ABundle B>
auto foldMPrime(F f, A z, const B& b) {
  return St::foldMPrime(std::move(f), std::move(z), b.sElems);
}
template <class F, class A, ABundle B>
auto foldlPrime(F f, A z, const B& b) {
  return St::foldlPrime(std::move(f), std::move(z), b.sElems);
}
template <class F, ABundle B>
auto foldl1M(F f, const B& b) {
  return St::foldl1M(std::move(f), b.sElems);
}
template <class F, ABundle B>
auto fold1M(F f, const B& b) {
  return St::fold1M(std::move(f), b.sElems);
}
template <class F, ABundle B>
auto foldl1(F f, const B& b) {
  return St::foldl1(std::move(f), b.sElems);
}
template <class F, ABundle B>
auto foldl1MPrime(F f, const B& b) {
  return St::foldl1MPrime(std::move(f), b.sElems);
}
template <class F, ABundle B>
auto fold1MPrime(F f, const B& b) {
  return St::fold1MPrime(std::move(f), b.sElems);
}
template <class F, ABundle B>
auto foldl1Prime(F f, const B& b) {
  return St::foldl1Prime(std::move(f), b.sElems);
}
template <class F, class A, ABundle B>
auto foldrM(F f, A z, const B& b) {
  return St::foldrM(std::move(f), std::move(z), b.sElems);
}
// Pure bundles have their own foldr, which can pass f the rest still deferred.
template <class F, class A, ABundle B>
auto foldr(F f, A z, const B& b) {
  return St::foldr(std::move(f), std::move(z), b.sElems);
}
template <class F, ABundle B>
auto foldr1M(F f, const B& b) {
  return St::foldr1M(std::move(f), b.sElems);
}
template <class F, ABundle B>
auto foldr1(F f, const B& b) {
  return St::foldr1(std::move(f), b.sElems);
}
template <ABundle B>
auto toList(const B& b) {
  return St::toList(b.sElems);
}
// The underscore is needed because and, like or, is a reserved alternative token in C++.
template <ABundle B>
auto and_(const B& b) {
  return St::and_(b.sElems);
}
template <ABundle B>
auto or_(const B& b) {
  return St::or_(b.sElems);
}

}  // namespace Data::Raduda::Fusion::Bundle::Monadic

}  // namespace tarnik

#pragma once
// Element-wise transformers, filters and nested bundles: the stream operation
// of the same name on the elements, one-element chunks, and a hint that is
// the input's, an upper bound of it, or unknown.

#include <Data/Raduda/Fusion/Bundle/Monadic/Structure.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle::Monadic {

namespace detail {

inline Deferred<SizeHint> boundOf(const Deferred<SizeHint>& h) {
  return hintOf(h, [](const SizeHint& s) { return Size::toMax(s); });
}

}  // namespace detail

template <class F, ABundle B>
auto map(F f, const B& b) {
  auto s = St::map(std::move(f), b.sElems);
  return Monadic::fromStream(std::move(s), b.sSize);
}

template <class F, ABundle B>
auto mapM(F f, const B& b) {
  return Monadic::fromStream(St::mapM(std::move(f), b.sElems), b.sSize);
}

template <class F, ABundle B>
auto fmap(F f, const B& b) {
  return Monadic::map(std::move(f), b);
}

template <class A, ABundle B>
auto opLessDollar(A x, const B& b) {
  return Monadic::fromStream(St::opLessDollar(std::move(x), b.sElems), b.sSize);
}

template <ABundle B>
auto unbox(const B& b) {
  return Monadic::fromStream(St::unbox(b.sElems), b.sSize);
}

template <ABundle B>
auto indexed(const B& b) {
  return Monadic::fromStream(St::indexed(b.sElems), b.sSize);
}

// Pairs (index, element) with indices from m - 1 down; m is the caller's, the
// hint is not consulted.
template <ABundle B>
auto indexedR(Int m, const B& b) {
  return Monadic::fromStream(St::indexedR(m, b.sElems), b.sSize);
}

template <class P, ABundle B>
auto filter(P p, const B& b) {
  auto s = St::filter(std::move(p), b.sElems);
  return Monadic::fromStream(std::move(s), detail::boundOf(b.sSize));
}

template <class P, ABundle B>
auto filterM(P p, const B& b) {
  return Monadic::fromStream(St::filterM(std::move(p), b.sElems), detail::boundOf(b.sSize));
}

template <class F, ABundle B>
auto mapMaybeM(F f, const B& b) {
  return Monadic::fromStream(St::mapMaybeM(std::move(f), b.sElems), detail::boundOf(b.sSize));
}

template <class P, ABundle B>
auto takeWhile(P p, const B& b) {
  return Monadic::fromStream(St::takeWhile(std::move(p), b.sElems), detail::boundOf(b.sSize));
}

template <class P, ABundle B>
auto takeWhileM(P p, const B& b) {
  return Monadic::fromStream(St::takeWhileM(std::move(p), b.sElems), detail::boundOf(b.sSize));
}

template <class P, ABundle B>
auto dropWhile(P p, const B& b) {
  return Monadic::fromStream(St::dropWhile(std::move(p), b.sElems), detail::boundOf(b.sSize));
}

template <class P, ABundle B>
auto dropWhileM(P p, const B& b) {
  return Monadic::fromStream(St::dropWhileM(std::move(p), b.sElems), detail::boundOf(b.sSize));
}

// The elements of the bundle that the action f x yields, for each x in turn;
// the nested bundles' chunks, source arrays and hints are not used.
template <class F, ABundle B>
auto concatMapM(F f, const B& b) {
  using M = typename B::Monad;
  auto g = [f = std::move(f)](const auto& x) { return M::bind(f(x), [](const auto& inner) { return M::pure(inner.sElems); }); };
  return Monadic::fromStream(St::concatMapM(std::move(g), b.sElems), SizeHint(Unknown{}));
}

// concatMapM with the action that returns f x.
template <class F, ABundle B>
auto concatMap(F f, const B& b) {
  using M = typename B::Monad;
  return Monadic::concatMapM([f = std::move(f)](const auto& x) { return M::pure(f(x)); }, b);
}

// The stream `flatten` of the elements, with the caller's hint h, unexamined.
template <class Mk, class Inner, ABundle B>
auto flatten(Mk mk, Inner inner, Deferred<SizeHint> h, const B& b) {
  return Monadic::fromStream(St::flatten(std::move(mk), std::move(inner), b.sElems), std::move(h));
}

}  // namespace Data::Raduda::Fusion::Bundle::Monadic

}  // namespace tarnik

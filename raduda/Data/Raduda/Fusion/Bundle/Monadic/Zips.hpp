#pragma once
// Zips of two to six bundles: the stream zip of the same arity and form on
// the element streams, one-element chunks, no source array, and the inputs'
// hints combined when first demanded. Only the inputs' element streams and
// hints are read.

#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

#include <Data/Raduda/Fusion/Bundle/Monadic/Consumers.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle::Monadic {

namespace detail {

// The smallest of the bounds, read in input order when the result's bound is
// first used. A single bound is carried as it is. The minimum is deferred
// even when every bound is known: a bound that already failed must fail only
// where the result's bound is used, not where its hint is.
inline Deferred<Int> minimumOf(std::vector<Deferred<Int>> bounds) {
  if (bounds.size() == 1) return std::move(bounds[0]);
  return Deferred<Int>::delay([bounds = std::move(bounds)] {
    Int m = bounds[0].force();
    for (std::size_t i = 1; i < bounds.size(); ++i) m = Util::delayed_min(m, bounds[i].force());
    return m;
  });
}

// The hint of a zip: `Exact` when every input's hint is, `Unknown` when every
// one is, else `Max`; the bound is the smallest of the known ones. On first
// demand the inputs' hints are examined in the given order (zero-based input
// numbers), whatever they hold, so that the first failing one in that order
// is the one that surfaces. For two inputs this is `smaller`.
template <std::size_t N>
Deferred<SizeHint> zipHint(std::array<Deferred<SizeHint>, N> hints, std::array<std::size_t, N> order) {
  return Monadic::lazyHint([hints = std::move(hints), order] {
    for (std::size_t i : order) hints[i].force();
    std::vector<Deferred<Int>> bounds;
    bool allExact = true;
    for (const auto& h : hints) {
      const SizeHint& s = h.force();
      allExact = allExact && s.isExact();
      if (!s.isUnknown()) bounds.push_back(s.number());
    }
    if (bounds.empty()) return SizeHint(Unknown{});
    Deferred<Int> bound = minimumOf(std::move(bounds));
    if (allExact) return SizeHint(Exact{std::move(bound)});
    return SizeHint(Max{std::move(bound)});
  });
}

// The order in which a zip of N inputs examines their hints, as its case
// analysis over them does (zero-based input numbers).
template <std::size_t N>
constexpr std::array<std::size_t, N> hintOrder() {
  static_assert(N >= 2 && N <= 6);
  if constexpr (N == 2)
    return {0, 1};
  else if constexpr (N == 3)
    return {1, 2, 0};
  else if constexpr (N == 4)
    return {2, 3, 0, 1};
  else if constexpr (N == 5)
    return {3, 4, 1, 2, 0};
  else
    return {4, 5, 3, 1, 2, 0};
}

template <class B, class... Bs>
concept SameMonad = (std::is_same_v<typename B::Monad, typename Bs::Monad> && ...);

template <ABundle B>
using BundleMonad = typename B::Monad;

// The bundle of the stream zip of the inputs' element streams with combining
// action c, and of their combined hint.
template <class Combine, class B, class... Bs>
  requires SameMonad<B, Bs...>
auto zipBundles(Combine c, const B& b, const Bs&... bs) {
  constexpr std::size_t n = 1 + sizeof...(Bs);
  auto es = St::zipNWith<BundleMonad<B>>(std::move(c), b.sElems, bs.sElems...);
  return Monadic::fromStream(std::move(es), detail::zipHint<n>({b.sSize, bs.sSize...}, detail::hintOrder<n>()));
}

template <class F, ABundle B>
using CombineM = St::CombineM<BundleMonad<B>, F>;
template <class F, ABundle B>
using CombinePure = St::CombinePure<BundleMonad<B>, F>;
template <ABundle B>
using CombineTuple = St::CombineTuple<BundleMonad<B>>;

}  // namespace detail

// Two inputs: the results of the action f x y; the deferred values f x y; the
// pairs (x, y).
template <class F, ABundle B1, ABundle B2>
auto zipWithM(F f, const B1& b1, const B2& b2) {
  return detail::zipBundles(detail::CombineM<F, B1>{std::move(f)}, b1, b2);
}
template <class F, ABundle B1, ABundle B2>
auto zipWith(F f, const B1& b1, const B2& b2) {
  return detail::zipBundles(detail::CombinePure<F, B1>{std::move(f)}, b1, b2);
}
template <ABundle B1, ABundle B2>
auto zip(const B1& b1, const B2& b2) {
  return detail::zipBundles(detail::CombineTuple<B1>{}, b1, b2);
}

template <class F, ABundle B1, ABundle B2, ABundle B3>
auto zipWith3M(F f, const B1& b1, const B2& b2, const B3& b3) {
  return detail::zipBundles(detail::CombineM<F, B1>{std::move(f)}, b1, b2, b3);
}
template <class F, ABundle B1, ABundle B2, ABundle B3>
auto zipWith3(F f, const B1& b1, const B2& b2, const B3& b3) {
  return detail::zipBundles(detail::CombinePure<F, B1>{std::move(f)}, b1, b2, b3);
}
template <ABundle B1, ABundle B2, ABundle B3>
auto zip3(const B1& b1, const B2& b2, const B3& b3) {
  return detail::zipBundles(detail::CombineTuple<B1>{}, b1, b2, b3);
}

template <class F, ABundle B1, ABundle B2, ABundle B3, ABundle B4>
auto zipWith4M(F f, const B1& b1, const B2& b2, const B3& b3, const B4& b4) {
  return detail::zipBundles(detail::CombineM<F, B1>{std::move(f)}, b1, b2, b3, b4);
}
template <class F, ABundle B1, ABundle B2, ABundle B3, ABundle B4>
auto zipWith4(F f, const B1& b1, const B2& b2, const B3& b3, const B4& b4) {
  return detail::zipBundles(detail::CombinePure<F, B1>{std::move(f)}, b1, b2, b3, b4);
}
template <ABundle B1, ABundle B2, ABundle B3, ABundle B4>
auto zip4(const B1& b1, const B2& b2, const B3& b3, const B4& b4) {
  return detail::zipBundles(detail::CombineTuple<B1>{}, b1, b2, b3, b4);
}

template <class F, ABundle B1, ABundle B2, ABundle B3, ABundle B4, ABundle B5>
auto zipWith5M(F f, const B1& b1, const B2& b2, const B3& b3, const B4& b4, const B5& b5) {
  return detail::zipBundles(detail::CombineM<F, B1>{std::move(f)}, b1, b2, b3, b4, b5);
}
template <class F, ABundle B1, ABundle B2, ABundle B3, ABundle B4, ABundle B5>
auto zipWith5(F f, const B1& b1, const B2& b2, const B3& b3, const B4& b4, const B5& b5) {
  return detail::zipBundles(detail::CombinePure<F, B1>{std::move(f)}, b1, b2, b3, b4, b5);
}
template <ABundle B1, ABundle B2, ABundle B3, ABundle B4, ABundle B5>
auto zip5(const B1& b1, const B2& b2, const B3& b3, const B4& b4, const B5& b5) {
  return detail::zipBundles(detail::CombineTuple<B1>{}, b1, b2, b3, b4, b5);
}

template <class F, ABundle B1, ABundle B2, ABundle B3, ABundle B4, ABundle B5, ABundle B6>
auto zipWith6M(F f, const B1& b1, const B2& b2, const B3& b3, const B4& b4, const B5& b5, const B6& b6) {
  return detail::zipBundles(detail::CombineM<F, B1>{std::move(f)}, b1, b2, b3, b4, b5, b6);
}
template <class F, ABundle B1, ABundle B2, ABundle B3, ABundle B4, ABundle B5, ABundle B6>
auto zipWith6(F f, const B1& b1, const B2& b2, const B3& b3, const B4& b4, const B5& b5, const B6& b6) {
  return detail::zipBundles(detail::CombinePure<F, B1>{std::move(f)}, b1, b2, b3, b4, b5, b6);
}
template <ABundle B1, ABundle B2, ABundle B3, ABundle B4, ABundle B5, ABundle B6>
auto zip6(const B1& b1, const B2& b2, const B3& b3, const B4& b4, const B5& b5, const B6& b6) {
  return detail::zipBundles(detail::CombineTuple<B1>{}, b1, b2, b3, b4, b5, b6);
}

}  // namespace Data::Raduda::Fusion::Bundle::Monadic

}  // namespace tarnik

/*
 * Builds the zips of bundles by pairing a zipped element stream with a lazily computed size hint.
 * Every public function only picks a combiner and calls zipBundles, which passes the element
 * streams to zipNWith and the hints to zipHint. When the hint is demanded, zipHint forces the
 * inputs' hints in the order from orderOf, gathers the known numbers and lets minimumOf reduce
 * them.
 */
#pragma once
// Zips of two to six bundles: the stream zip of the same arity and form on
// the element streams, one-element chunks, no source array, and the inputs'
// hints combined when first demanded.

#include <array>

#include <Data/Raduda/Fusion/Bundle/detail/Consumers.hpp>

namespace Data::Raduda::Fusion::Bundle::Monadic {

namespace detail {

// The smallest of the bounds, in input order: at once when all are known,
// else on first demand. A single bound is carried as it is.
template <std::size_t N>
Deferred<Int> minimumOf(const std::array<const Deferred<Int>*, N>& bounds, std::size_t count) {
  // At least one bound is required, since bounds[0] is read without a check; zipHint returns early
  // when none is known.
  if (count == 1) return *bounds[0];
  std::vector<Deferred<Int>> bs;
  bool ready = true;
  for (std::size_t i = 0; i < count; ++i) {
    // The deferred values are copied because the pointers are good only during the call, while the
    // closure below may run later.
    bs.push_back(*bounds[i]);
    ready = ready && bounds[i]->isEvaluated();
  }
  auto minimum = [bs] {
    Int m = bs[0].force();
    // Bounds 7, 3 and 5 reduce as min(7, 3) = 3, then min(3, 5) = 3.
    for (std::size_t i = 1; i < bs.size(); ++i) m = Util::delayed_min(m, bs[i].force());
    return m;
  };
  if (ready) return minimum();
  return Deferred<Int>::delay(minimum);
}

// The hint of a zip: the inputs' hints are examined in the given order (the
// zero-based input numbers), then combined.
template <std::size_t N>
Deferred<SizeHint> zipHint(std::array<Deferred<SizeHint>, N> hints, std::array<std::size_t, N> order) {
  return lazyHint([hints = std::move(hints), order] {
    // This pass fixes which hint is computed first, and so which failure shows when several would
    // fail. The loop below can then go in input order.
    for (std::size_t i : order) hints[i].force();
    std::array<const Deferred<Int>*, N> bounds{};
    std::size_t known = 0;
    bool allExact = true;
    for (const auto& h : hints) {
      const SizeHint& s = h.force();
      allExact = allExact && s.isExact();
      // Known numbers are packed at the front, so only the first known entries of bounds are set.
      if (!s.isUnknown()) bounds[known++] = &s.number();
    }
    // A zip ends with its shortest input, so each known number limits the result. Exact 5 with
    // Exact 3 gives Exact 3; Exact 5 with Unknown gives Max 5, since the unknown input may be
    // shorter; only Unknown inputs give Unknown.
    if (known == 0) return SizeHint(Unknown{});
    Deferred<Int> bound = minimumOf(bounds, known);
    if (allExact) return SizeHint(Exact{std::move(bound)});
    return SizeHint(Max{std::move(bound)});
  });
}

// Each array must name every input exactly once, or a hint would first be forced in the combining
// loop, out of the chosen order. For three inputs the second is examined first, then the third,
// then the first.
inline constexpr std::array<std::size_t, 2> order2{0, 1};
inline constexpr std::array<std::size_t, 3> order3{1, 2, 0};
inline constexpr std::array<std::size_t, 4> order4{2, 3, 0, 1};
inline constexpr std::array<std::size_t, 5> order5{3, 4, 1, 2, 0};
inline constexpr std::array<std::size_t, 6> order6{4, 5, 3, 1, 2, 0};

// The branches need if constexpr because the arrays differ in type: a plain if would have to
// compile every return for one N.
template <std::size_t N>
constexpr std::array<std::size_t, N> orderOf() {
  if constexpr (N == 2) return order2;
  if constexpr (N == 3) return order3;
  if constexpr (N == 4) return order4;
  if constexpr (N == 5) return order5;
  if constexpr (N == 6) return order6;
}

// The monad is taken from the first bundle alone. Streams and hints are expanded from the same
// pack, so position i means the same input in both.
template <class Combine, ABundle... Bs>
auto zipBundles(Combine c, const Bs&... bs) {
  constexpr std::size_t n = sizeof...(Bs);
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  auto es = St::detail::zipNWith<M>(std::move(c), bs.sElems...);
  // No hint is examined here; zipHint returns a deferred one that holds its own array of the
  // inputs' hints.
  return fromStream(std::move(es), zipHint<n>({bs.sSize...}, orderOf<n>()));
}

}  // namespace detail

// The requires clause fixes the arity, because the pack alone would accept any number of bundles.
// The three forms of each arity differ only in the combiner: CombineM, CombinePure or
// CombineTuple.
template <class F, ABundle... Bs>
  requires(sizeof...(Bs) == 2)
auto zipWithM(F f, const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombineM<M, F>{std::move(f)}, bs...);
}
template <class F, ABundle... Bs>
  requires(sizeof...(Bs) == 2)
auto zipWith(F f, const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombinePure<M, F>{std::move(f)}, bs...);
}
// Takes no function, so CombineTuple needs only the monad as its parameter.
template <ABundle... Bs>
  requires(sizeof...(Bs) == 2)
auto zip(const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombineTuple<M>{}, bs...);
}

// For inputs a, b, c the hints are examined as b, c, a, while the elements are passed on as a, b,
// c.
template <class F, ABundle... Bs>
  requires(sizeof...(Bs) == 3)
auto zipWith3M(F f, const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombineM<M, F>{std::move(f)}, bs...);
}
template <class F, ABundle... Bs>
  requires(sizeof...(Bs) == 3)
auto zipWith3(F f, const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombinePure<M, F>{std::move(f)}, bs...);
}
template <ABundle... Bs>
  requires(sizeof...(Bs) == 3)
auto zip3(const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombineTuple<M>{}, bs...);
}

// With four inputs a to d, the hints are examined as c, d, a, b.
template <class F, ABundle... Bs>
  requires(sizeof...(Bs) == 4)
auto zipWith4M(F f, const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombineM<M, F>{std::move(f)}, bs...);
}
template <class F, ABundle... Bs>
  requires(sizeof...(Bs) == 4)
auto zipWith4(F f, const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombinePure<M, F>{std::move(f)}, bs...);
}
template <ABundle... Bs>
  requires(sizeof...(Bs) == 4)
auto zip4(const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombineTuple<M>{}, bs...);
}

// With five inputs a to e, the hints are examined as d, e, b, c, a.
template <class F, ABundle... Bs>
  requires(sizeof...(Bs) == 5)
auto zipWith5M(F f, const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombineM<M, F>{std::move(f)}, bs...);
}
template <class F, ABundle... Bs>
  requires(sizeof...(Bs) == 5)
auto zipWith5(F f, const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombinePure<M, F>{std::move(f)}, bs...);
}
template <ABundle... Bs>
  requires(sizeof...(Bs) == 5)
auto zip5(const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombineTuple<M>{}, bs...);
}

template <class F, ABundle... Bs>
  requires(sizeof...(Bs) == 6)
auto zipWith6M(F f, const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombineM<M, F>{std::move(f)}, bs...);
}
template <class F, ABundle... Bs>
  requires(sizeof...(Bs) == 6)
auto zipWith6(F f, const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombinePure<M, F>{std::move(f)}, bs...);
}
// Six is the largest arity orderOf covers; a wider zip needs its own order array and a branch
// there as well as the wrappers here.
template <ABundle... Bs>
  requires(sizeof...(Bs) == 6)
auto zip6(const Bs&... bs) {
  using M = typename std::tuple_element_t<0, std::tuple<Bs...>>::Monad;
  return detail::zipBundles(St::detail::CombineTuple<M>{}, bs...);
}

}  // namespace Data::Raduda::Fusion::Bundle::Monadic

/*
 * Streams an array into the bundle layer's monadic folds, which do the looping and sequencing. The
 * indexed forms first pair the elements with their positions and wrap f to unpack each pair. Each
 * `_` form runs its full counterpart and then replaces the final accumulator with unit.
 */
#pragma once
// Folds with actions in the caller's monad M (given first): the actions run
// in index order and no array is built. The `_` forms drop the result.

#include <Data/Raduda/Generic/Partition.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

namespace detail {

template <class M, class Act>
auto dropResult(Act act) {
  // Binding keeps act's effects in the sequence; only the value it yields is ignored.
  return M::bind(std::move(act), [](const auto&) { return M::pure(Data::Unit::unit); });
}

}  // namespace detail

template <class M, class F, class A, class V>
auto foldM(F f, A z, const V& v) {
  return FB::foldM<M>(std::move(f), std::move(z), Generic::stream(v));
}
template <class M, class F, class A, class V>
auto foldMPrime(F f, A z, const V& v) {
  return FB::foldMPrime<M>(std::move(f), std::move(z), Generic::stream(v));
}
// f receives (accumulator, index, element).
template <class M, class F, class A, class V>
auto ifoldM(F f, A z, const V& v) {
  // With elements 7 and 9, f is called as f(z, 0, 7), then f(r, 1, 9), where r is what the first
  // action yielded.
  return FB::foldM<M>([f](A a, const auto& p) { return f(std::move(a), p.first, p.second); }, std::move(z),
                      FB::indexed(Generic::stream(v)));
}
template <class M, class F, class A, class V>
auto ifoldMPrime(F f, A z, const V& v) {
  return FB::foldMPrime<M>([f](A a, const auto& p) { return f(std::move(a), p.first, p.second); }, std::move(z),
                           FB::indexed(Generic::stream(v)));
}
// Without a start value, an empty array has no result to yield; no length test is made here, so
// that case falls to the bundle fold.
template <class M, class F, class V>
auto fold1M(F f, const V& v) {
  return FB::fold1M<M>(std::move(f), Generic::stream(v));
}
template <class M, class F, class V>
auto fold1MPrime(F f, const V& v) {
  return FB::fold1MPrime<M>(std::move(f), Generic::stream(v));
}

template <class M, class F, class A, class V>
auto foldM_(F f, A z, const V& v) {
  // f's actions must still yield an accumulator, since the next step takes it.
  return detail::dropResult<M>(Generic::foldM<M>(std::move(f), std::move(z), v));
}
template <class M, class F, class A, class V>
auto foldMPrime_(F f, A z, const V& v) {
  return detail::dropResult<M>(Generic::foldMPrime<M>(std::move(f), std::move(z), v));
}
template <class M, class F, class A, class V>
auto ifoldM_(F f, A z, const V& v) {
  return detail::dropResult<M>(Generic::ifoldM<M>(std::move(f), std::move(z), v));
}
template <class M, class F, class A, class V>
auto ifoldMPrime_(F f, A z, const V& v) {
  return detail::dropResult<M>(Generic::ifoldMPrime<M>(std::move(f), std::move(z), v));
}
template <class M, class F, class V>
auto fold1M_(F f, const V& v) {
  // An empty array behaves as in fold1M, which runs before anything is dropped.
  return detail::dropResult<M>(Generic::fold1M<M>(std::move(f), v));
}
template <class M, class F, class V>
auto fold1MPrime_(F f, const V& v) {
  return detail::dropResult<M>(Generic::fold1MPrime<M>(std::move(f), v));
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik

#pragma once
// Left scans: the input streamed through one scan stage into a new array of
// type W (V for scanl1). Only the primed prescan, postscan and scanl1
// evaluate every accumulator; scanl' and iscanl' evaluate the seed alone.

#include <Data/Raduda/Generic/Folds.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

template <class W, class F, class A, class V>
W prescanl(F f, A z, const V& v) {
  return Generic::unstream<W>(FB::prescanl(std::move(f), std::move(z), Generic::stream(v)));
}
template <class W, class F, class A, class V>
W prescanlPrime(F f, A z, const V& v) {
  return Generic::unstream<W>(FB::prescanlPrime(std::move(f), std::move(z), Generic::stream(v)));
}
template <class W, class F, class A, class V>
W postscanl(F f, A z, const V& v) {
  return Generic::unstream<W>(FB::postscanl(std::move(f), std::move(z), Generic::stream(v)));
}
template <class W, class F, class A, class V>
W postscanlPrime(F f, A z, const V& v) {
  return Generic::unstream<W>(FB::postscanlPrime(std::move(f), std::move(z), Generic::stream(v)));
}
template <class W, class F, class A, class V>
W scanl(F f, A z, const V& v) {
  return Generic::unstream<W>(FB::scanl(std::move(f), std::move(z), Generic::stream(v)));
}
template <class W, class F, class A, class V>
W scanlPrime(F f, A z, const V& v) {
  return Generic::unstream<W>(FB::scanlPrime(std::move(f), std::move(z), Generic::stream(v)));
}
// f receives (index, accumulator, element).
template <class W, class F, class A, class V>
W iscanl(F f, A z, const V& v) {
  return Generic::unstream<W>(
      FB::scanl([f](const A& a, const auto& p) { return f(p.first, a, p.second); }, std::move(z), FB::indexed(Generic::stream(v))));
}
template <class W, class F, class A, class V>
W iscanlPrime(F f, A z, const V& v) {
  return Generic::iscanl<W>(std::move(f), std::move(z), v);
}
template <class F, class V>
V scanl1(F f, const V& v) {
  return Generic::unstream<V>(FB::scanl1(std::move(f), Generic::stream(v)));
}
template <class F, class V>
V scanl1Prime(F f, const V& v) {
  return Generic::unstream<V>(FB::scanl1Prime(std::move(f), Generic::stream(v)));
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik

#pragma once
// A caller's monadic function over pure bundles, in the caller's monad M
// (given first): each operation reads its bundle as `Monadic::lift<M>` does
// and is then the monadic-bundle operation of the same name.

#include <Data/Raduda/Fusion/Bundle/Compare.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle {

template <class M, class F, APureBundle B>
auto mapM(F f, const B& b) {
  return Mo::mapM(std::move(f), Mo::lift<M>(b));
}
template <class M, class F, APureBundle A, APureBundle B>
auto zipWithM(F f, const A& a, const B& b) {
  return Mo::zipWithM(std::move(f), Mo::lift<M>(a), Mo::lift<M>(b));
}
template <class M, class P, APureBundle B>
auto filterM(P p, const B& b) {
  return Mo::filterM(std::move(p), Mo::lift<M>(b));
}
template <class M, class F, APureBundle B>
auto mapMaybeM(F f, const B& b) {
  return Mo::mapMaybeM(std::move(f), Mo::lift<M>(b));
}
template <class M, class F, APureBundle B>
auto mapM_(F f, const B& b) {
  return Mo::mapM_(std::move(f), Mo::lift<M>(b));
}
template <class M, class F, APureBundle A, APureBundle B>
auto zipWithM_(F f, const A& a, const B& b) {
  return Mo::zipWithM_(std::move(f), Mo::lift<M>(a), Mo::lift<M>(b));
}
template <class M, class F, class A, APureBundle B>
auto foldM(F f, A z, const B& b) {
  return Mo::foldM(std::move(f), std::move(z), Mo::lift<M>(b));
}
// "empty stream" at line 929, location "foldl1M", on an empty bundle.
template <class M, class F, APureBundle B>
auto fold1M(F f, const B& b) {
  return Mo::fold1M(std::move(f), Mo::lift<M>(b));
}
template <class M, class F, class A, APureBundle B>
auto foldMPrime(F f, A z, const B& b) {
  return Mo::foldMPrime(std::move(f), std::move(z), Mo::lift<M>(b));
}
// "empty stream" at line 977, location "foldl1M'", on an empty bundle.
template <class M, class F, APureBundle B>
auto fold1MPrime(F f, const B& b) {
  return Mo::fold1MPrime(std::move(f), Mo::lift<M>(b));
}

}  // namespace Data::Raduda::Fusion::Bundle

}  // namespace tarnik

#pragma once
// Scans of bundles: the stream scan of the same name on the elements,
// one-element chunks, and the input's hint (one more for the scans that
// output their seed).

#include <Data/Raduda/Fusion/Bundle/Monadic/Producers.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle::Monadic {

template <class F, class A, ABundle B>
auto prescanlM(F f, A z, const B& b) {
  return Monadic::fromStream(St::prescanlM(std::move(f), std::move(z), b.sElems), b.sSize);
}
template <class F, class A, ABundle B>
auto prescanl(F f, A z, const B& b) {
  return Monadic::fromStream(St::prescanl(std::move(f), std::move(z), b.sElems), b.sSize);
}
template <class F, class A, ABundle B>
auto prescanlMPrime(F f, A z, const B& b) {
  return Monadic::fromStream(St::prescanlMPrime(std::move(f), std::move(z), b.sElems), b.sSize);
}
template <class F, class A, ABundle B>
auto prescanlPrime(F f, A z, const B& b) {
  return Monadic::fromStream(St::prescanlPrime(std::move(f), std::move(z), b.sElems), b.sSize);
}

template <class F, class A, ABundle B>
auto postscanlM(F f, A z, const B& b) {
  return Monadic::fromStream(St::postscanlM(std::move(f), std::move(z), b.sElems), b.sSize);
}
template <class F, class A, ABundle B>
auto postscanl(F f, A z, const B& b) {
  return Monadic::fromStream(St::postscanl(std::move(f), std::move(z), b.sElems), b.sSize);
}
template <class F, class A, ABundle B>
auto postscanlMPrime(F f, A z, const B& b) {
  return Monadic::fromStream(St::postscanlMPrime(std::move(f), std::move(z), b.sElems), b.sSize);
}
template <class F, class A, ABundle B>
auto postscanlPrime(F f, A z, const B& b) {
  return Monadic::fromStream(St::postscanlPrime(std::move(f), std::move(z), b.sElems), b.sSize);
}

// The seed, then the postscan, as the join of a one-element bundle of the
// seed and the postscan's bundle: the seed's chunk, one Skip, then the
// postscan's chunks. The hint, one more than the input's, is checked when
// demanded.
template <class F, class A, ABundle B>
auto scanlM(F f, A z, const B& b) {
  return Monadic::cons(z, Monadic::postscanlM(std::move(f), z, b));
}
template <class F, class A, ABundle B>
auto scanl(F f, A z, const B& b) {
  return Monadic::cons(Deferred<A>(z), Monadic::postscanl(std::move(f), z, b));
}
template <class F, class A, ABundle B>
auto scanlMPrime(F f, A z, const B& b) {
  return Monadic::scanlM(std::move(f), std::move(z), b);
}
template <class F, class A, ABundle B>
auto scanlPrime(F f, A z, const B& b) {
  return Monadic::scanl(std::move(f), std::move(z), b);
}

// The first element, then the accumulator after each further element; the
// input's hint, although an empty input makes the streams fail.
template <class F, ABundle B>
auto scanl1M(F f, const B& b) {
  return Monadic::fromStream(St::scanl1M(std::move(f), b.sElems), b.sSize);
}
template <class F, ABundle B>
auto scanl1(F f, const B& b) {
  return Monadic::fromStream(St::scanl1(std::move(f), b.sElems), b.sSize);
}
template <class F, ABundle B>
auto scanl1MPrime(F f, const B& b) {
  return Monadic::fromStream(St::scanl1MPrime(std::move(f), b.sElems), b.sSize);
}
template <class F, ABundle B>
auto scanl1Prime(F f, const B& b) {
  return Monadic::fromStream(St::scanl1Prime(std::move(f), b.sElems), b.sSize);
}

}  // namespace Data::Raduda::Fusion::Bundle::Monadic

}  // namespace tarnik

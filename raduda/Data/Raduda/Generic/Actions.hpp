#pragma once
// Construction with actions in the caller's monad M (given first): every
// action runs, in element order, before the operation's result; the array is
// a deferred value built from the collected elements with the producer's
// hint when first demanded.

#include <Data/Raduda/Generic/FoldsM.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

template <class M, class V, class F>
auto generateM(Int n, F f) {
  return Generic::unstreamM<V>(FB::Mo::generateM<M>(n, std::move(f)));
}
// p is run max(n, 0) times (in a direct monad it is a callable).
template <class M, class V, class P>
auto replicateM(Int n, P p) {
  return Generic::unstreamM<V>(FB::Mo::replicateM<M>(n, std::move(p)));
}
template <class M, class V, class F, class A>
auto iterateNM(Int n, F f, A x) {
  return Generic::unstreamM<V>(FB::Mo::iterateNM<M>(n, std::move(f), std::move(x)));
}
template <class M, class V, class F, class Seed>
auto unfoldrM(F f, Seed s) {
  return Generic::unstreamM<V>(FB::Mo::unfoldrM<M>(std::move(f), std::move(s)));
}
template <class M, class V, class F, class Seed>
auto unfoldrNM(Int n, F f, Seed s) {
  return Generic::unstreamM<V>(FB::Mo::unfoldrNM<M>(n, std::move(f), std::move(s)));
}
template <class M, class V, class F, class Seed>
auto unfoldrExactNM(Int n, F f, Seed s) {
  return Generic::unstreamM<V>(FB::Mo::unfoldrExactNM<M>(n, std::move(f), std::move(s)));
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik

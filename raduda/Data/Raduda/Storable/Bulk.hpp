#pragma once
// The bulk operations of foreign-memory arrays: maps, zips, filters,
// prefixes and partitions, searches, folds, scans, comparison and list
// conversion, each the generic operation at this representation. Those that
// give an array of another element type (maps, zips, scans, index searches)
// name it here; the fused ones read each input element at its address and
// write each result straight into one new block.

#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Data/Monoid.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Storable/Construction.hpp>
#include <Data/Raduda/Storable/Core.hpp>

namespace tarnik {

namespace Data::Raduda::Storable {

namespace G = Generic;

#define RADUDA_FACE_ELEM IsStorable
#define RADUDA_FACE_ARRAY Raduda
#include <Data/Raduda/Faces/Bulk.hpp>

// mappend(f(v[0]), mappend(f(v[1]), ... mappend(f(v[n-1]), mempty))).
template <class F, IsStorable T, class B = std::decay_t<std::invoke_result_t<F&, const T&>>>
B foldMap(F f, const Raduda<T>& v) {
  using M = Data::Monoid::Monoid<B>;
  return G::foldrPrime([&f](const T& x, const B& acc) { return M::mappend(f(x), acc); }, M::mempty(), v);
}

// mappend(... mappend(mappend(mempty, f(v[0])), f(v[1])) ..., f(v[n-1])).
template <class F, IsStorable T, class B = std::decay_t<std::invoke_result_t<F&, const T&>>>
B foldMapPrime(F f, const Raduda<T>& v) {
  using M = Data::Monoid::Monoid<B>;
  return G::foldlPrime([&f](const B& acc, const T& x) { return M::mappend(acc, f(x)); }, M::mempty(), v);
}

// The same stretch of the same memory: the first address and the length.
template <IsStorable T>
bool isSameRaduda(const Raduda<T>& a, const Raduda<T>& b) noexcept {
  return a.length == b.length && a.ptr.address() == b.ptr.address();
}

namespace detail {

// z at position 0, then the accumulator after each element: one loop over an
// exact allocation of n + 1, each value written as it is computed.
template <bool Indexed, class F, IsStorable A, IsStorable T>
Raduda<A> scanlLoop(F& f, A z, const Raduda<T>& v) {
  using SA = Foreign::Storable::Storable<A>;
  using ST = Foreign::Storable::Storable<T>;
  const Int n = v.length;
  const Ptr<T> in = v.ptr.address();
  Mutable::MRaduda<A> out = Mutable::allocate<A>(Fusion::Bundle::Size::checkedAdd(n, 1));
  const Ptr<A> to = out.ptr.address();
  A acc = z;
  SA::pokeElemOff(to, 0, acc);
  for (Int i = 0; i < n; ++i) {
    const T x = ST::peekElemOff(in, i);
    if constexpr (Indexed)
      acc = f(i, acc, x);
    else
      acc = f(acc, x);
    SA::pokeElemOff(to, i + 1, acc);
  }
  return Raduda<A>{out.length, std::move(out.ptr)};
}

}  // namespace detail

template <class F, IsStorable A, IsStorable T>
Raduda<A> scanl(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<false>(f, z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> scanlPrime(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<false>(f, z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> iscanl(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<true>(f, z, v);
}
template <class F, IsStorable A, IsStorable T>
Raduda<A> iscanlPrime(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<true>(f, z, v);
}

}  // namespace Data::Raduda::Storable

}  // namespace tarnik

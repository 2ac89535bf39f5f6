#pragma once
// Operations on unboxed arrays: the generic ones at this representation.
// Those that give an array of another element type (maps, scans, index
// searches) name it here. The zips and unzips of tuple arrays are this
// module's own: they build and open the record of component arrays in
// constant time.

#include <cstddef>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Data/Monoid.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Primitive/Operations.hpp>
#include <Data/Raduda/Unboxed/Base.hpp>

namespace tarnik {

namespace Data::Raduda::Unboxed {

namespace G = Generic;
using Base::MRaduda;
using Base::Raduda;
using Base::Unbox;
using Int = std::int64_t;

// The operations the layouts share.
#define RADUDA_FACE_ELEM Unbox
#define RADUDA_FACE_ARRAY Raduda
#define RADUDA_FACE_MARRAY MRaduda
#include <Data/Raduda/Faces/Operations.hpp>
#define RADUDA_FACE_ELEM Unbox
#define RADUDA_FACE_ARRAY Raduda
#include <Data/Raduda/Faces/Bulk.hpp>

// mappend(f(v[0]), mappend(f(v[1]), ... mappend(f(v[n-1]), mempty))): always
// ending in mempty, combined from the back.
template <class F, Unbox T, class B = std::decay_t<std::invoke_result_t<F&, const T&>>>
B foldMap(F f, const Raduda<T>& v) {
  using M = Data::Monoid::Monoid<B>;
  B acc = M::mempty();
  for (Int i = G::length(v); i-- > 0;) acc = M::mappend(f(G::unsafeIndex(v, i)), acc);
  return acc;
}

// mappend(... mappend(mappend(mempty, f(v[0])), f(v[1])) ..., f(v[n-1])).
template <class F, Unbox T, class B = std::decay_t<std::invoke_result_t<F&, const T&>>>
B foldMapPrime(F f, const Raduda<T>& v) {
  using M = Data::Monoid::Monoid<B>;
  B acc = M::mempty();
  for (Int i = 0, n = G::length(v); i < n; ++i) acc = M::mappend(acc, f(G::unsafeIndex(v, i)));
  return acc;
}

// Updates from arrays of index-value pairs.
using G::accumulate;
using G::unsafeAccumulate;
using G::unsafeUpdate;
using G::update;

// Comparison, and the search from the right.
using G::cmp;
using G::eq;
using G::findIndexR;

// Scans with a seed: scalar arrays are the primitive arrays' one loop over
// an exact allocation, each accumulator stored as it is computed; the
// generic form defers every accumulator.
template <class F, Unbox A, Unbox T>
Raduda<A> scanl(F f, A z, const Raduda<T>& v) {
  if constexpr (Base::Scalar<A> && Base::Scalar<T>)
    return Raduda<A>{Primitive::scanl(std::move(f), z, v.inner)};
  else
    return G::scanl<Raduda<A>>(std::move(f), z, v);
}
template <class F, Unbox A, Unbox T>
Raduda<A> scanlPrime(F f, A z, const Raduda<T>& v) {
  if constexpr (Base::Scalar<A> && Base::Scalar<T>)
    return Raduda<A>{Primitive::scanlPrime(std::move(f), z, v.inner)};
  else
    return G::scanlPrime<Raduda<A>>(std::move(f), z, v);
}
template <class F, Unbox A, Unbox T>
Raduda<A> iscanl(F f, A z, const Raduda<T>& v) {
  if constexpr (Base::Scalar<A> && Base::Scalar<T>)
    return Raduda<A>{Primitive::iscanl(std::move(f), z, v.inner)};
  else
    return G::iscanl<Raduda<A>>(std::move(f), z, v);
}
template <class F, Unbox A, Unbox T>
Raduda<A> iscanlPrime(F f, A z, const Raduda<T>& v) {
  if constexpr (Base::Scalar<A> && Base::Scalar<T>)
    return Raduda<A>{Primitive::iscanlPrime(std::move(f), z, v.inner)};
  else
    return G::iscanlPrime<Raduda<A>>(std::move(f), z, v);
}

// The pairs (i, element i): a new array of positions beside a copy of v.
template <Unbox T>
Raduda<std::pair<Int, T>> indexed(const Raduda<T>& v) {
  return G::indexed<Raduda<std::pair<Int, T>>>(v);
}

// The zips and unzips of tuple arrays, as the mutable arrays have them.
#define RADUDA_FACE_ARRAY Raduda
#define RADUDA_FACE_INTERFACE G::Base::Raduda
#include <Data/Raduda/Faces/Zips.hpp>

}  // namespace Data::Raduda::Unboxed

}  // namespace tarnik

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

// The arrays cut to the shortest one's length, as one array of tuples (a
// pair for two), in constant time: the result shares their storage.
template <Unbox A, Unbox B>
Raduda<std::pair<A, B>> zip(const Raduda<A>& a, const Raduda<B>& b) {
  return Base::zipRecord<Raduda<std::pair<A, B>>, G::Base::Raduda>(a, b);
}
template <Unbox A, Unbox B, Unbox C>
Raduda<std::tuple<A, B, C>> zip3(const Raduda<A>& a, const Raduda<B>& b, const Raduda<C>& c) {
  return Base::zipRecord<Raduda<std::tuple<A, B, C>>, G::Base::Raduda>(a, b, c);
}
template <Unbox A, Unbox B, Unbox C, Unbox D>
Raduda<std::tuple<A, B, C, D>> zip4(const Raduda<A>& a, const Raduda<B>& b, const Raduda<C>& c,
                                    const Raduda<D>& d) {
  return Base::zipRecord<Raduda<std::tuple<A, B, C, D>>, G::Base::Raduda>(a, b, c, d);
}
template <Unbox A, Unbox B, Unbox C, Unbox D, Unbox E>
Raduda<std::tuple<A, B, C, D, E>> zip5(const Raduda<A>& a, const Raduda<B>& b, const Raduda<C>& c,
                                       const Raduda<D>& d, const Raduda<E>& e) {
  return Base::zipRecord<Raduda<std::tuple<A, B, C, D, E>>, G::Base::Raduda>(a, b, c, d, e);
}
template <Unbox A, Unbox B, Unbox C, Unbox D, Unbox E, Unbox F>
Raduda<std::tuple<A, B, C, D, E, F>> zip6(const Raduda<A>& a, const Raduda<B>& b, const Raduda<C>& c,
                                          const Raduda<D>& d, const Raduda<E>& e, const Raduda<F>& f) {
  return Base::zipRecord<Raduda<std::tuple<A, B, C, D, E, F>>, G::Base::Raduda>(a, b, c, d, e, f);
}

// The component arrays, exactly as the record holds them (constant time).
template <Unbox A, Unbox B>
std::pair<Raduda<A>, Raduda<B>> unzip(const Raduda<std::pair<A, B>>& v) {
  return {std::get<0>(v.components), std::get<1>(v.components)};
}
template <Unbox A, Unbox B, Unbox C>
std::tuple<Raduda<A>, Raduda<B>, Raduda<C>> unzip3(const Raduda<std::tuple<A, B, C>>& v) {
  return v.components;
}
template <Unbox A, Unbox B, Unbox C, Unbox D>
std::tuple<Raduda<A>, Raduda<B>, Raduda<C>, Raduda<D>> unzip4(const Raduda<std::tuple<A, B, C, D>>& v) {
  return v.components;
}
template <Unbox A, Unbox B, Unbox C, Unbox D, Unbox E>
std::tuple<Raduda<A>, Raduda<B>, Raduda<C>, Raduda<D>, Raduda<E>> unzip5(
    const Raduda<std::tuple<A, B, C, D, E>>& v) {
  return v.components;
}
template <Unbox A, Unbox B, Unbox C, Unbox D, Unbox E, Unbox F>
std::tuple<Raduda<A>, Raduda<B>, Raduda<C>, Raduda<D>, Raduda<E>, Raduda<F>> unzip6(
    const Raduda<std::tuple<A, B, C, D, E, F>>& v) {
  return v.components;
}

}  // namespace Data::Raduda::Unboxed

}  // namespace tarnik

#pragma once
// Operations on primitive-element arrays: the generic ones at this
// representation. Those that give an array of another element type (maps,
// scans, index searches) name it here.

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Data/Monoid.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Primitive/Core.hpp>

namespace tarnik {

namespace Data::Raduda::Primitive {

namespace G = Generic;

// The operations the layouts share.
#define RADUDA_FACE_ELEM IsPrim
#define RADUDA_FACE_ARRAY Raduda
#define RADUDA_FACE_MARRAY Mutable::MRaduda
#include <Data/Raduda/Faces/Operations.hpp>
#define RADUDA_FACE_ELEM IsPrim
#define RADUDA_FACE_ARRAY Raduda
#include <Data/Raduda/Faces/Bulk.hpp>

// The monoid folds are the generic ones here.
using G::foldMap;
using G::foldMapPrime;

// Updates from arrays of index-value pairs.
using G::accumulate;
using G::unsafeAccumulate;
using G::unsafeUpdate;
using G::update;

// Comparison, and the search from the right.
using G::cmp;
using G::eq;
using G::findIndexR;

namespace detail {

// z at position 0, then the accumulator after each element: one loop over an
// exact allocation of n + 1, each value written as it is computed. The loop
// and its callers are always inlined, so that a function given by name (a
// pointer) is a constant at the loop and called directly; it works on the
// blocks' addresses, which the stores cannot change.
template <bool Indexed, class F, IsPrim A, IsPrim T>
[[gnu::always_inline]] inline Raduda<A> scanlLoop(F& f, A z, const Raduda<T>& v) {
  namespace Ty = Data::Primitive::Types;
  const Int n = v.length;
  Mutable::MRaduda<A> out = Mutable::allocate<A>(Fusion::Bundle::Size::checkedAdd(n, 1));
  const void* const src = v.bytes.data() + v.offset * Ty::sizeOf<T>();
  void* const dst = out.bytes.data();
  A acc = z;
  Ty::writeOffAddr<A>(dst, 0, acc);
  for (Int i = 0; i < n; ++i) {
    const T x = Ty::indexOffAddr<T>(src, i);
    if constexpr (Indexed)
      acc = f(i, acc, x);
    else
      acc = f(acc, x);
    Ty::writeOffAddr<A>(dst, i + 1, acc);
  }
  return Raduda<A>{0, out.length, Data::Primitive::ByteArray::unsafeFreezeByteArray(out.bytes)};
}

}  // namespace detail

// Left scans with a seed: the accumulator's type is the result's element type.
template <class F, IsPrim A, IsPrim T>
[[gnu::always_inline]] inline Raduda<A> scanl(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<false>(f, z, v);
}
template <class F, IsPrim A, IsPrim T>
[[gnu::always_inline]] inline Raduda<A> scanlPrime(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<false>(f, z, v);
}
template <class F, IsPrim A, IsPrim T>
[[gnu::always_inline]] inline Raduda<A> iscanl(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<true>(f, z, v);
}
template <class F, IsPrim A, IsPrim T>
[[gnu::always_inline]] inline Raduda<A> iscanlPrime(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<true>(f, z, v);
}

}  // namespace Data::Raduda::Primitive

}  // namespace tarnik

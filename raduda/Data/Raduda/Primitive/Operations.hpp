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
// exact allocation of n + 1, each value written as it is computed.
template <bool Indexed, class F, IsPrim A, IsPrim T>
Raduda<A> scanlLoop(F& f, A z, const Raduda<T>& v) {
  namespace Ty = Data::Primitive::Types;
  const Int n = v.length;
  Mutable::MRaduda<A> out = Mutable::allocate<A>(Fusion::Bundle::Size::checkedAdd(n, 1));
  A acc = z;
  Ty::writeByteArray<A>(out.bytes, 0, acc);
  for (Int i = 0; i < n; ++i) {
    const T x = Ty::indexByteArray<T>(v.bytes, v.offset + i);
    if constexpr (Indexed)
      acc = f(i, acc, x);
    else
      acc = f(acc, x);
    Ty::writeByteArray<A>(out.bytes, i + 1, acc);
  }
  return Raduda<A>{0, out.length, Data::Primitive::ByteArray::unsafeFreezeByteArray(out.bytes)};
}

}  // namespace detail

// Left scans with a seed: the accumulator's type is the result's element type.
template <class F, IsPrim A, IsPrim T>
Raduda<A> scanl(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<false>(f, z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> scanlPrime(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<false>(f, z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> iscanl(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<true>(f, z, v);
}
template <class F, IsPrim A, IsPrim T>
Raduda<A> iscanlPrime(F f, A z, const Raduda<T>& v) {
  return detail::scanlLoop<true>(f, z, v);
}

}  // namespace Data::Raduda::Primitive

}  // namespace tarnik

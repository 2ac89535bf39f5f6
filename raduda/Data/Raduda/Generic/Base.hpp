#pragma once
// The immutable-array interface.
//
// `Raduda<V>` is specialised for each immutable array type V. Its first
// member is the link `MutableOf`, the mutable counterpart of V, whose own
// interface is `Data::Raduda::Generic::Mutable::Base::MRaduda<MutableOf>`;
// generic code reaches the mutable representation only through it. Then, in
// order: basicUnsafeFreeze, basicUnsafeThaw, basicLength, basicUnsafeSlice,
// basicUnsafeIndexM (required), basicUnsafeCopy and elemseq (defaults in
// `RadudaDefaults<V>`, which instances inherit). Operations are static; reads
// take the monad to read in, the others the primitive-state monad, as their
// first template argument. Callers reach them through the free functions
// below. Every operation here is unchecked.

#include <concepts>
#include <cstdint>
#include <utility>

#include <Control/Monad.hpp>
#include <Data/Raduda/Generic/Mutable/Base.hpp>

namespace tarnik {

namespace Data::Raduda::Generic::Base {

using Int = std::int64_t;

template <class V>
struct Raduda;

template <class V>
using MutableOf = typename Raduda<V>::MutableOf;

// What an instance provides so far: the link to its mutable counterpart, its
// length, and element reads.
template <class V>
concept RadudaInstance = requires(const V& v, Int i) {
  typename Raduda<V>::MutableOf;
  { Raduda<V>::basicLength(v) } -> std::convertible_to<Int>;
  Raduda<V>::template basicUnsafeIndexM<Control::Monad::Identity>(v, i);
};

// The immutable array over mv's storage, without a copy; nothing may write mv
// afterwards.
template <class PM, class V>
auto basicUnsafeFreeze(const MutableOf<V>& mv) {
  return Raduda<V>::template basicUnsafeFreeze<PM>(mv);
}

// The mutable array over v's storage, without a copy.
template <class PM, class V>
auto basicUnsafeThaw(const V& v) {
  return Raduda<V>::template basicUnsafeThaw<PM>(v);
}

// The number of elements of v.
template <class V>
Int basicLength(const V& v) {
  return Raduda<V>::basicLength(v);
}

// The n elements of v from index i, sharing storage; requires 0 <= i,
// 0 <= n and i + n <= length.
template <class V>
V basicUnsafeSlice(Int i, Int n, const V& v) {
  return Raduda<V>::basicUnsafeSlice(i, n, v);
}

// An action of M yielding element i of v; requires 0 <= i < length. Read in
// `BoxMonad`, the element comes back boxed and unevaluated.
template <class M, class V>
auto basicUnsafeIndexM(const V& v, Int i) {
  return Raduda<V>::template basicUnsafeIndexM<M>(v, i);
}

// Copies every element of v to the same index of target, which has v's length.
template <class PM, class V>
auto basicUnsafeCopy(const MutableOf<V>& target, const V& v) {
  return Raduda<V>::template basicUnsafeCopy<PM>(target, v);
}

// r, made to depend on x: a strict representation evaluates x first. The
// array only selects the instance and is never looked at.
template <class V, class H, class R>
decltype(auto) elemseq(const V* placeholder, const H& x, R&& r) {
  return Raduda<V>::elemseq(placeholder, x, std::forward<R>(r));
}

// The two default operations. An instance inherits them:
// `struct Raduda<MyArray> : RadudaDefaults<MyArray>`.
template <class V>
struct RadudaDefaults {
  // Element by element, ascending, each read (in PM itself) before its write;
  // the elements pass unevaluated.
  template <class PM, class MV>
  static auto basicUnsafeCopy(const MV& target, const V& v) {
    const Int n = Raduda<V>::basicLength(v);
    for (Int i = 0; i < n; ++i)
      Mutable::Base::basicUnsafeWrite<PM>(target, i, Raduda<V>::template basicUnsafeIndexM<PM>(v, i));
    return PM::pure(Data::Unit::unit);
  }

  // r itself; the element is not evaluated.
  template <class H, class R>
  static R&& elemseq(const V*, const H&, R&& r) noexcept {
    return std::forward<R>(r);
  }
};

}  // namespace Data::Raduda::Generic::Base

}  // namespace tarnik

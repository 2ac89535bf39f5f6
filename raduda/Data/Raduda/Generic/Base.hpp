#pragma once
// The immutable-array interface.
//
// `Raduda<V>` is specialised for each immutable array type V. Its first
// member is the link `MutableOf`, the mutable counterpart of V, whose own
// interface is `Data::Raduda::Generic::Mutable::Base::MRaduda<MutableOf>`.
// Operations are static; reads take the monad to read in, copies the
// primitive-state monad, as their first template argument. Callers reach them
// through the free functions below. Every operation here is unchecked. The
// interface grows here operation by operation as the array operations come to
// use them.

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

// The number of elements of v.
template <class V>
Int basicLength(const V& v) {
  return Raduda<V>::basicLength(v);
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

}  // namespace Data::Raduda::Generic::Base

}  // namespace tarnik

#pragma once
// The mutable-array interface.
//
// `MRaduda<MV>` is specialised for each mutable array type MV (whose element
// type it fixes). Its operations are static; those that act take the
// primitive-state monad as their first template argument and return an action
// of it. Callers reach them through the free functions below. Every operation
// here is unchecked: the caller guarantees its preconditions. The interface
// grows here operation by operation as the array operations come to use them.

#include <concepts>
#include <cstdint>
#include <utility>

#include <Control/Monad.hpp>

namespace tarnik {

namespace Data::Raduda::Generic::Mutable::Base {

using Int = std::int64_t;

template <class MV>
struct MRaduda;

// What a filler needs of an instance: its length and slices, which it hands
// to chunk writes. The writes themselves are templates over the element
// handle, checked where they are called.
template <class MV>
concept MRadudaInstance = requires(const MV& v, Int i) {
  { MRaduda<MV>::basicLength(v) } -> std::convertible_to<Int>;
  { MRaduda<MV>::basicUnsafeSlice(i, i, v) } -> std::convertible_to<MV>;
};

// The number of elements of v.
template <class MV>
Int basicLength(const MV& v) {
  return MRaduda<MV>::basicLength(v);
}

// The n elements of v from index i, sharing v's storage; requires
// 0 <= i, 0 <= n and i + n <= length.
template <class MV>
MV basicUnsafeSlice(Int i, Int n, const MV& v) {
  return MRaduda<MV>::basicUnsafeSlice(i, n, v);
}

// Stores x (an element handle, handed over unevaluated) at index i; requires
// 0 <= i < length.
template <class PM, class MV, class H>
auto basicUnsafeWrite(const MV& v, Int i, H&& x) {
  return MRaduda<MV>::template basicUnsafeWrite<PM>(v, i, std::forward<H>(x));
}

// Stores x (unevaluated) at every index of v; nothing for an empty v.
template <class PM, class MV, class H>
auto basicSet(const MV& v, H&& x) {
  return MRaduda<MV>::template basicSet<PM>(v, std::forward<H>(x));
}

}  // namespace Data::Raduda::Generic::Mutable::Base

}  // namespace tarnik

#pragma once
// The mutable-array interface.
//
// `MRaduda<MV>` is specialised for each mutable array type MV (whose element
// type it fixes). Its operations are static; those that act take the
// primitive-state monad as their first template argument and return an action
// of it. Callers reach them through the free functions below. The interface
// grows here operation by operation as the array operations come to use them.

#include <cstdint>
#include <utility>

#include <Control/Monad.hpp>

namespace Data::Raduda::Generic::Mutable::Base {

using Int = std::int64_t;

template <class MV>
struct MRaduda;

// What an instance provides so far.
template <class MV>
concept MRadudaInstance = requires { sizeof(MRaduda<MV>); };

// Stores x (an element handle, handed over unevaluated) at index i; requires
// 0 <= i < length.
template <class PM, class MV, class H>
auto basicUnsafeWrite(const MV& v, Int i, H&& x) {
  return MRaduda<MV>::template basicUnsafeWrite<PM>(v, i, std::forward<H>(x));
}

// Stores x at every index of v.
template <class PM, class MV, class H>
auto basicSet(const MV& v, H&& x) {
  return MRaduda<MV>::template basicSet<PM>(v, std::forward<H>(x));
}

}  // namespace Data::Raduda::Generic::Mutable::Base

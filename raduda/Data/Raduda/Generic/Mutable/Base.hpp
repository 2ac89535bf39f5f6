#pragma once
// The mutable-array interface.
//
// `MRaduda<MV>` is specialised for each mutable array type MV (whose element
// type it fixes). Its operations are static; those that act take the
// primitive-state monad as their first template argument and return an action
// of it. Primitive-state monads are direct, so an action's effect happens when
// the call returns. Callers reach the operations through the free functions
// below. Every operation here is unchecked: the caller guarantees its
// preconditions.
//
// Thirteen operations, in this order: basicLength, basicUnsafeSlice,
// basicOverlaps, basicUnsafeNew, basicInitialize, basicUnsafeReplicate,
// basicUnsafeRead, basicUnsafeWrite, basicClear, basicSet, basicUnsafeCopy,
// basicUnsafeMove, basicUnsafeGrow. An instance supplies the seven without a
// default and inherits `MRadudaDefaults<MV>` for the other six, which it may
// replace with faster versions of the same effect.
//
// Elements travel as handles (Data/Raduda/Fusion/Util.hpp): a write takes any
// handle, unevaluated, and the representation decides whether to evaluate it
// (strict layouts) or to keep it deferred (boxed ones). A read yields the
// representation's own handle.

#include <concepts>
#include <cstdint>
#include <utility>

#include <Control/Monad.hpp>
#include <Data/Raduda/Fusion/Bundle/Size.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Data::Raduda::Generic::Mutable::Base {

using Int = std::int64_t;

template <class MV>
struct MRaduda;

// What every instance provides without a default.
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

// True when a and b occupy overlapping parts of the same storage.
template <class MV>
bool basicOverlaps(const MV& a, const MV& b) {
  return MRaduda<MV>::basicOverlaps(a, b);
}

// A new array of n elements whose contents are not defined; requires n >= 0.
template <class PM, class MV>
auto basicUnsafeNew(Int n) {
  return MRaduda<MV>::template basicUnsafeNew<PM>(n);
}

// Brings every element of v's storage to a defined state.
template <class PM, class MV>
auto basicInitialize(const MV& v) {
  return MRaduda<MV>::template basicInitialize<PM>(v);
}

// A new array of n elements, each x; requires n >= 0.
template <class PM, class MV, class H>
auto basicUnsafeReplicate(Int n, H&& x) {
  return MRaduda<MV>::template basicUnsafeReplicate<PM>(n, std::forward<H>(x));
}

// Element i of v, as the representation's handle; requires 0 <= i < length.
template <class PM, class MV>
auto basicUnsafeRead(const MV& v, Int i) {
  return MRaduda<MV>::template basicUnsafeRead<PM>(v, i);
}

// Stores x (an element handle, handed over unevaluated) at index i; requires
// 0 <= i < length.
template <class PM, class MV, class H>
auto basicUnsafeWrite(const MV& v, Int i, H&& x) {
  return MRaduda<MV>::template basicUnsafeWrite<PM>(v, i, std::forward<H>(x));
}

// Releases what the elements hold; afterwards their values are not defined.
template <class PM, class MV>
auto basicClear(const MV& v) {
  return MRaduda<MV>::template basicClear<PM>(v);
}

// Stores x (unevaluated) at every index of v; nothing for an empty v.
template <class PM, class MV, class H>
auto basicSet(const MV& v, H&& x) {
  return MRaduda<MV>::template basicSet<PM>(v, std::forward<H>(x));
}

// Copies every element of source to the same index of target; requires equal
// lengths and no overlap.
template <class PM, class MV>
auto basicUnsafeCopy(const MV& target, const MV& source) {
  return MRaduda<MV>::template basicUnsafeCopy<PM>(target, source);
}

// As copy, but the two may overlap; requires equal lengths.
template <class PM, class MV>
auto basicUnsafeMove(const MV& target, const MV& source) {
  return MRaduda<MV>::template basicUnsafeMove<PM>(target, source);
}

// A new array of length + by elements, v's at the front, the rest not
// defined; requires by >= 0.
template <class PM, class MV>
auto basicUnsafeGrow(const MV& v, Int by) {
  return MRaduda<MV>::template basicUnsafeGrow<PM>(v, by);
}

// The six default operations, written in terms of the others. An instance
// inherits them: `struct MRaduda<MyArray> : MRadudaDefaults<MyArray>`.
template <class MV>
struct MRadudaDefaults {
  // New, then set (the instance's own set when it has one).
  template <class PM, class H>
  static auto basicUnsafeReplicate(Int n, H x) {
    MV v = MRaduda<MV>::template basicUnsafeNew<PM>(n);
    MRaduda<MV>::template basicSet<PM>(v, std::move(x));
    return PM::pure(std::move(v));
  }

  // Does nothing.
  template <class PM>
  static auto basicClear(const MV&) {
    return PM::pure(Data::Unit::unit);
  }

  // One write, then doubling block copies: ceil(log2 n) copies for n >= 2.
  template <class PM, class H>
  static auto basicSet(const MV& v, H x) {
    using R = MRaduda<MV>;
    const Int n = R::basicLength(v);
    if (n == 0) return PM::pure(Data::Unit::unit);
    R::template basicUnsafeWrite<PM>(v, 0, std::move(x));
    Int i = 1;
    while (2 * i < n) {
      R::template basicUnsafeCopy<PM>(R::basicUnsafeSlice(i, i, v), R::basicUnsafeSlice(0, i, v));
      i *= 2;
    }
    R::template basicUnsafeCopy<PM>(R::basicUnsafeSlice(i, n - i, v), R::basicUnsafeSlice(0, n - i, v));
    return PM::pure(Data::Unit::unit);
  }

  // Element by element, ascending, each read before its write; the source's
  // length only.
  template <class PM>
  static auto basicUnsafeCopy(const MV& target, const MV& source) {
    using R = MRaduda<MV>;
    const Int n = R::basicLength(source);
    for (Int i = 0; i < n; ++i) R::template basicUnsafeWrite<PM>(target, i, R::template basicUnsafeRead<PM>(source, i));
    return PM::pure(Data::Unit::unit);
  }

  // Through a temporary when the two overlap.
  template <class PM>
  static auto basicUnsafeMove(const MV& target, const MV& source) {
    using R = MRaduda<MV>;
    if (R::basicOverlaps(target, source)) {
      MV tmp = R::template basicUnsafeNew<PM>(R::basicLength(source));
      R::template basicUnsafeCopy<PM>(tmp, source);
      R::template basicUnsafeCopy<PM>(target, tmp);
    } else {
      R::template basicUnsafeCopy<PM>(target, source);
    }
    return PM::pure(Data::Unit::unit);
  }

  // New, then a copy into the front; the new tail is left as allocated. The
  // new length is a checked sum, so a wrapped size is never allocated.
  template <class PM>
  static auto basicUnsafeGrow(const MV& v, Int by) {
    using R = MRaduda<MV>;
    const Int n = R::basicLength(v);
    MV w = R::template basicUnsafeNew<PM>(Fusion::Bundle::Size::checkedAdd(n, by));
    R::template basicUnsafeCopy<PM>(R::basicUnsafeSlice(0, n, w), v);
    return PM::pure(std::move(w));
  }
};

}  // namespace Data::Raduda::Generic::Mutable::Base

}  // namespace tarnik

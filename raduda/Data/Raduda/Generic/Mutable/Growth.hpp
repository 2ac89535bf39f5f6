#pragma once
// Allocation, copying, moving and growth of mutable arrays. Fresh storage is
// initialised where a reader could otherwise see it before it is written:
// new, grow, growFront, generate(M) and the two growth steps.

#include <Data/Raduda/Generic/Mutable/Access.hpp>

namespace tarnik {

namespace Data::Raduda::Generic::Mutable {

template <class MV>
bool overlaps(const MV& a, const MV& b) {
  return MB::basicOverlaps(a, b);
}

template <class PM, class MV>
auto unsafeNew(Int n) {
  detail::requireDirect<PM>();
  return MB::basicUnsafeNew<PM, MV>(n);
}

// n elements, initialised; a negative n fails (line 466, "new").
template <class PM, class MV>
auto new_(Int n) {
  detail::requireDirect<PM>();
  if (n < 0) detail::failLength(466, "new", n);
  MV v = MB::basicUnsafeNew<PM, MV>(n);
  MB::basicInitialize<PM>(v);
  return PM::pure(std::move(v));
}

// max(n, 0) copies of x.
template <class PM, class MV, class H>
auto replicate(Int n, H x) {
  detail::requireDirect<PM>();
  return MB::basicUnsafeReplicate<PM, MV>(n < 0 ? 0 : n, std::move(x));
}

// max(n, 0) results of the action m (a callable), run in order, stored as
// yielded; no initialisation.
template <class PM, class MV, class P>
auto replicateM(Int n, P m) {
  detail::requireDirect<PM>();
  const Int k = n > 0 ? n : 0;
  MV v = MB::basicUnsafeNew<PM, MV>(k);
  Int i = 0;
  for (Int s = n; s > 0; --s) {
    auto x = m();
    MB::basicUnsafeWrite<PM>(v, i, std::move(x));
    ++i;
  }
  return PM::pure(MB::basicUnsafeSlice(0, i, v));
}

// Element i = f(i), each result written before the next call.
template <class PM, class MV, class F>
auto generateM(Int n, F f) {
  detail::requireDirect<PM>();
  if (n <= 0) {
    MV v = MB::basicUnsafeNew<PM, MV>(0);
    MB::basicInitialize<PM>(v);
    return PM::pure(std::move(v));
  }
  MV v = Mutable::new_<PM, MV>(n);
  for (Int i = 0; i < n; ++i) {
    auto x = f(i);
    MB::basicUnsafeWrite<PM>(v, i, std::move(x));
  }
  return PM::pure(std::move(v));
}

// Element i = the deferred application f(i): a boxed representation keeps it
// unevaluated, a strict one evaluates it when it writes.
template <class PM, class MV, class F>
auto generate(Int n, F f) {
  detail::requireDirect<PM>();
  if (n <= 0) {
    MV v = MB::basicUnsafeNew<PM, MV>(0);
    MB::basicInitialize<PM>(v);
    return PM::pure(std::move(v));
  }
  MV v = Mutable::new_<PM, MV>(n);
  for (Int i = 0; i < n; ++i) MB::basicUnsafeWrite<PM>(v, i, Fusion::Util::Thunk<F, Int>(f, i));
  return PM::pure(std::move(v));
}

template <class PM, class MV>
auto unsafeCopy(const MV& target, const MV& source) {
  detail::requireDirect<PM>();
  return MB::basicUnsafeCopy<PM>(target, source);
}

// A fresh array with v's contents, sharing nothing with it.
template <class PM, class MV>
auto clone(const MV& v) {
  detail::requireDirect<PM>();
  MV w = MB::basicUnsafeNew<PM, MV>(MB::basicLength(v));
  Mutable::unsafeCopy<PM>(w, v);
  return PM::pure(std::move(w));
}

// Overlap first (line 920), then the lengths (line 922).
template <class PM, class MV>
auto copy(const MV& target, const MV& source) {
  if (MB::basicOverlaps(target, source)) detail::fail(920, "copy", "overlapping arrays");
  const Int nt = MB::basicLength(target);
  const Int ns = MB::basicLength(source);
  if (nt != ns) detail::fail(922, "copy", "length mismatch");
  return Mutable::unsafeCopy<PM>(target, source);
}

template <class PM, class MV>
auto unsafeMove(const MV& target, const MV& source) {
  detail::requireDirect<PM>();
  return MB::basicUnsafeMove<PM>(target, source);
}

// The lengths only (line 938): overlapping arrays may be moved.
template <class PM, class MV>
auto move(const MV& target, const MV& source) {
  const Int nt = MB::basicLength(target);
  const Int ns = MB::basicLength(source);
  if (nt != ns) detail::fail(938, "move", "length mismatch");
  return Mutable::unsafeMove<PM>(target, source);
}

template <class PM, class MV>
auto unsafeGrow(const MV& v, Int by) {
  detail::requireDirect<PM>();
  return MB::basicUnsafeGrow<PM>(v, by);
}

// by more elements at the back, the new tail initialised (line 544, "grow").
template <class PM, class MV>
auto grow(const MV& v, Int by) {
  detail::requireDirect<PM>();
  if (by < 0) detail::failLength(544, "grow", by);
  const Int n = MB::basicLength(v);
  MV w = MB::basicUnsafeGrow<PM>(v, by);
  MB::basicInitialize<PM>(MB::basicUnsafeSlice(n, by, w));
  return PM::pure(std::move(w));
}

// by more elements at the front, the old ones copied to the back; the new
// front not initialised. The length is a checked sum.
template <class PM, class MV>
auto unsafeGrowFront(const MV& v, Int by) {
  detail::requireDirect<PM>();
  const Int n = MB::basicLength(v);
  MV w = MB::basicUnsafeNew<PM, MV>(detail::addChecked(by, n));
  MB::basicUnsafeCopy<PM>(MB::basicUnsafeSlice(by, n, w), v);
  return PM::pure(std::move(w));
}

// As unsafeGrowFront, the new front initialised (line 556, "growFront").
template <class PM, class MV>
auto growFront(const MV& v, Int by) {
  detail::requireDirect<PM>();
  if (by < 0) detail::failLength(556, "growFront", by);
  MV w = Mutable::unsafeGrowFront<PM>(v, by);
  MB::basicInitialize<PM>(MB::basicUnsafeSlice(0, by, w));
  return PM::pure(std::move(w));
}

// The growth step for appending: by max(length, 1), the new tail initialised.
// Capacities run 0, 1, 2, 4, 8, ...
template <class PM, class MV>
auto growStepAppend(const MV& v) {
  detail::requireDirect<PM>();
  const Int n = MB::basicLength(v);
  const Int delta = n > 1 ? n : 1;
  detail::addChecked(n, delta);
  MV w = MB::basicUnsafeGrow<PM>(v, delta);
  MB::basicInitialize<PM>(MB::basicUnsafeSlice(n, delta, w));
  return PM::pure(std::move(w));
}

// Growth by `by` elements at the back of a buffer that its one owner gives up
// (a fill's own buffer, replaced by the result): a representation may resize
// such storage in place instead of copying it. By default it is
// basicUnsafeGrow.
template <class MV>
struct OwnedGrowth {
  template <class PM>
  static MV grow(MV&& v, Int by) {
    return MB::basicUnsafeGrow<PM>(v, by);
  }
};

// growStepAppend of a buffer given up by its one owner.
template <class PM, class MV>
MV growStepAppendOwned(MV&& v) {
  detail::requireDirect<PM>();
  const Int n = MB::basicLength(v);
  const Int delta = n > 1 ? n : 1;
  detail::addChecked(n, delta);
  MV w = OwnedGrowth<MV>::template grow<PM>(std::move(v), delta);
  MB::basicInitialize<PM>(MB::basicUnsafeSlice(n, delta, w));
  return w;
}

// The growth step for prepending: by max(length, 1) at the front, the new
// front initialised; yields the new array and how far the old contents moved.
template <class PM, class MV>
auto growStepPrepend(const MV& v) {
  detail::requireDirect<PM>();
  const Int n = MB::basicLength(v);
  const Int delta = n > 1 ? n : 1;
  MV w = Mutable::unsafeGrowFront<PM>(v, delta);
  MB::basicInitialize<PM>(MB::basicUnsafeSlice(0, delta, w));
  return PM::pure(std::pair<MV, Int>(std::move(w), delta));
}

}  // namespace Data::Raduda::Generic::Mutable

}  // namespace tarnik

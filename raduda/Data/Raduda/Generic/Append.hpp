#pragma once
// Joining arrays and elements, and arrays built from their own prefix or
// suffix. Each result is allocated once at its final length (summed with the
// checked addition) and frozen in place; operands are block-copied.

#include <Data/Raduda/Generic/Permute.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

// a's elements, then b's, in a new array (also when one is empty).
template <Base::RadudaInstance V>
V opPlusPlus(const V& a, const V& b) {
  const Int p = Base::basicLength(a);
  const Int q = Base::basicLength(b);
  const Int m = FB::Size::checkedAdd(p, q);
  MutableOf<V> mv = MB::basicUnsafeNew<ST, MutableOf<V>>(m);
  Base::basicUnsafeCopy<ST, V>(MB::basicUnsafeSlice(0, p, mv), a);
  Base::basicUnsafeCopy<ST, V>(MB::basicUnsafeSlice(p, q, mv), b);
  return Base::basicUnsafeFreeze<ST, V>(mv);
}

// x, then v's elements; x goes through `elemseq` before v is looked at.
template <Base::RadudaInstance V, class X>
V cons(X x, const V& v) {
  detail::elemseq<V>(x);
  const Int n = Base::basicLength(v);
  const Int m = FB::Size::checkedAdd(n, 1);
  MutableOf<V> mv = MB::basicUnsafeNew<ST, MutableOf<V>>(m);
  MB::basicUnsafeWrite<ST>(mv, 0, std::move(x));
  Base::basicUnsafeCopy<ST, V>(MB::basicUnsafeSlice(1, n, mv), v);
  return Base::basicUnsafeFreeze<ST, V>(mv);
}

// v's elements, then x.
template <Base::RadudaInstance V, class X>
V snoc(const V& v, X x) {
  detail::elemseq<V>(x);
  const Int n = Base::basicLength(v);
  const Int m = FB::Size::checkedAdd(n, 1);
  MutableOf<V> mv = MB::basicUnsafeNew<ST, MutableOf<V>>(m);
  Base::basicUnsafeCopy<ST, V>(MB::basicUnsafeSlice(0, n, mv), v);
  MB::basicUnsafeWrite<ST>(mv, n, std::move(x));
  return Base::basicUnsafeFreeze<ST, V>(mv);
}

namespace detail {

// Element `at` of the array is f applied to the slice (from, len) of the
// array as built so far. The array is frozen and thawed in place around
// every write; a strict representation evaluates f before its write.
template <bool FromBack, Base::RadudaInstance V, class F>
V constructWith(Int n, const F& f) {
  MutableOf<V> mv = GM::new_<ST, MutableOf<V>>(n);
  V v = Base::basicUnsafeFreeze<ST, V>(mv);
  for (Int i = 0; i < n; ++i) {
    V part = FromBack ? Base::basicUnsafeSlice(n - i, i, v) : Base::basicUnsafeSlice(0, i, v);
    auto x = Fusion::Util::Thunk(f, std::move(part));
    detail::elemseq<V>(x);
    MutableOf<V> w = Base::basicUnsafeThaw<ST, V>(v);
    MB::basicUnsafeWrite<ST>(w, FromBack ? n - 1 - i : i, std::move(x));
    v = Base::basicUnsafeFreeze<ST, V>(w);
  }
  return v;
}

}  // namespace detail

// r[i] = f(first i elements of r); a negative n fails as `Mutable::new`
// (line 466, "new"). f's array shares the result's storage, so a deferred
// element keeps its array alive until it is evaluated.
template <Base::RadudaInstance V, class F>
V constructN(Int n, F f) {
  return detail::constructWith<false, V>(n, f);
}
// r[n-1-i] = f(last i elements of r).
template <Base::RadudaInstance V, class F>
V constructrN(Int n, F f) {
  return detail::constructWith<true, V>(n, f);
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik

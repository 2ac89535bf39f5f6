#pragma once
// Constant-time sub-arrays: every result is a slice sharing the input's
// storage, except the no-split results of the scans, which are new empty
// arrays. Pairs are built at once; slicing costs no element work.

#include <Data/Raduda/Generic/Access.hpp>
#include <Data/Raduda/Generic/Construction.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

namespace detail {

inline void checkSlice(Int i, Int m, Int n) {
  Internal::Check::checkSlice(file, 408, Internal::Check::Checks::Bounds, "slice", i, m, n, 0);
}

// The first index whose element makes p answer `stopOn`, or n.
template <bool StopOn, class P, Base::RadudaInstance V>
Int scanUntil(const P& p, const V& v, Int n) {
  for (Int j = 0; j < n; ++j)
    if (static_cast<bool>(p(Fusion::Util::force(detail::fetch(v, j)))) == StopOn) return j;
  return n;
}

}  // namespace detail

// The m elements from index i; raises "slice" at line 408 unless i >= 0,
// m >= 0 and m <= n - i.
template <Base::RadudaInstance V>
V slice(Int i, Int m, const V& v) {
  detail::checkSlice(i, m, Base::basicLength(v));
  return Base::basicUnsafeSlice(i, m, v);
}
template <Base::RadudaInstance V>
V init(const V& v) {
  const Int n = Base::basicLength(v);
  detail::checkSlice(0, n - 1, n);
  return Base::basicUnsafeSlice(0, n - 1, v);
}
template <Base::RadudaInstance V>
V tail(const V& v) {
  const Int n = Base::basicLength(v);
  detail::checkSlice(1, n - 1, n);
  return Base::basicUnsafeSlice(1, n - 1, v);
}

// The counts are clamped into 0..n; a count of 0 or less does not measure v.
template <Base::RadudaInstance V>
V take(Int k, const V& v) {
  if (k <= 0) return Base::basicUnsafeSlice(0, 0, v);
  return Base::basicUnsafeSlice(0, std::min(k, Base::basicLength(v)), v);
}
template <Base::RadudaInstance V>
V drop(Int k, const V& v) {
  const Int n = Base::basicLength(v);
  const Int t = std::min(std::max(k, Int{0}), n);
  return Base::basicUnsafeSlice(t, n - t, v);
}
template <Base::RadudaInstance V>
std::pair<V, V> splitAt(Int k, const V& v) {
  const Int n = Base::basicLength(v);
  const Int t = std::min(std::max(k, Int{0}), n);
  return {Base::basicUnsafeSlice(0, t, v), Base::basicUnsafeSlice(t, n - t, v)};
}

// (element 0, the rest), or nothing for an empty array.
template <Base::RadudaInstance V>
auto uncons(const V& v) {
  using H = decltype(Base::basicUnsafeIndexM<Fusion::Util::Id>(v, 0));
  const Int n = Base::basicLength(v);
  if (n == 0) return std::optional<std::pair<H, V>>();
  return std::optional<std::pair<H, V>>(
      std::in_place, Base::basicUnsafeIndexM<Fusion::Util::Id>(v, 0), Base::basicUnsafeSlice(1, n - 1, v));
}
// (all but the last, the last element), or nothing for an empty array.
template <Base::RadudaInstance V>
auto unsnoc(const V& v) {
  using H = decltype(Base::basicUnsafeIndexM<Fusion::Util::Id>(v, 0));
  const Int n = Base::basicLength(v);
  if (n == 0) return std::optional<std::pair<V, H>>();
  return std::optional<std::pair<V, H>>(
      std::in_place, Base::basicUnsafeSlice(0, n - 1, v), Base::basicUnsafeIndexM<Fusion::Util::Id>(v, n - 1));
}

// Unchecked: the caller keeps the range; debug builds assert it.
template <Base::RadudaInstance V>
V unsafeSlice(Int i, Int m, const V& v) {
  assert(i >= 0 && m >= 0 && m <= Base::basicLength(v) - i && "unsafeSlice: invalid slice");
  return Base::basicUnsafeSlice(i, m, v);
}
template <Base::RadudaInstance V>
V unsafeTake(Int k, const V& v) {
  assert(k >= 0 && k <= Base::basicLength(v) && "unsafeTake: count out of range");
  return Base::basicUnsafeSlice(0, k, v);
}
template <Base::RadudaInstance V>
V unsafeDrop(Int k, const V& v) {
  const Int n = Base::basicLength(v);
  assert(k >= 0 && k <= n && "unsafeDrop: count out of range");
  return Base::basicUnsafeSlice(k, n - k, v);
}
template <Base::RadudaInstance V>
V unsafeInit(const V& v) {
  const Int n = Base::basicLength(v);
  assert(n >= 1 && "unsafeInit: empty array");
  return Base::basicUnsafeSlice(0, n - 1, v);
}
template <Base::RadudaInstance V>
V unsafeTail(const V& v) {
  const Int n = Base::basicLength(v);
  assert(n >= 1 && "unsafeTail: empty array");
  return Base::basicUnsafeSlice(1, n - 1, v);
}

// p is applied from element 0 up to the first element that stops the scan,
// never beyond it.
template <class P, Base::RadudaInstance V>
V dropWhile(P p, const V& v) {
  const Int n = Base::basicLength(v);
  const Int j = detail::scanUntil<false>(p, v, n);
  if (j == n) return Generic::empty<V>();
  return Base::basicUnsafeSlice(j, n - j, v);
}
template <class P, Base::RadudaInstance V>
std::pair<V, V> span(P p, const V& v) {
  const Int n = Base::basicLength(v);
  const Int j = detail::scanUntil<false>(p, v, n);
  if (j == n) return {v, Generic::empty<V>()};
  return {Base::basicUnsafeSlice(0, j, v), Base::basicUnsafeSlice(j, n - j, v)};
}
template <class P, Base::RadudaInstance V>
std::pair<V, V> break_(P p, const V& v) {
  const Int n = Base::basicLength(v);
  const Int j = detail::scanUntil<true>(p, v, n);
  if (j == n) return {v, Generic::empty<V>()};
  return {Base::basicUnsafeSlice(0, j, v), Base::basicUnsafeSlice(j, n - j, v)};
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik

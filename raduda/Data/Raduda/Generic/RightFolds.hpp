#pragma once
// Right folds, the search from the right, and right-to-left scans. The folds
// read by index from the end and compute every accumulator at once. A scan
// allocates its exact size once and writes from the back: its deferred
// accumulators are cells, each combining one element with the cell after it
// on first demand; the primed prescan, postscan and scanr1 compute every
// value at once, while scanr' and iscanr' are scanr and iscanr (their seed is
// a value already).

#include <Data/Raduda/Generic/Zips.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

namespace detail {

// The scan's buffer of s elements, filled from the back by put, frozen whole.
template <class W, class Fill>
W fillFromBack(Int s, Fill fill) {
  using MW = MutableOf<W>;
  MW mv = MB::basicUnsafeNew<ST, MW>(s);
  Int j = s;
  fill([&](auto&& x) { MB::basicUnsafeWrite<ST>(mv, --j, std::forward<decltype(x)>(x)); });
  return Base::basicUnsafeFreeze<ST, W>(MB::basicUnsafeSlice(j, s - j, mv));
}

// The deferred combination of element handle x (at index i) with the
// accumulator cell after it.
template <bool Indexed, class A, class F, class H>
Fusion::Util::Deferred<A> combine(const F& f, Int i, H x, Fusion::Util::Deferred<A> acc) {
  if constexpr (Indexed)
    return Fusion::Util::Deferred<A>::delay(
        [f, i, x = std::move(x), acc = std::move(acc)] { return A(f(i, Fusion::Util::force(x), acc.force())); });
  else
    return Fusion::Util::Deferred<A>::delay(
        [f, x = std::move(x), acc = std::move(acc)] { return A(f(Fusion::Util::force(x), acc.force())); });
}

enum class Scan { Pre, Post, Full };

// The deferred scans: prescanr, postscanr, scanr and iscanr.
template <Scan K, bool Indexed, class W, class F, class A, class V>
W scanrLazy(const F& f, A z, const V& v) {
  const Int n = Base::basicLength(v);
  const Int s = K == Scan::Full ? FB::Size::checkedAdd(n, 1) : n;
  return detail::fillFromBack<W>(s, [&](auto put) {
    Fusion::Util::Deferred<A> acc(std::move(z));
    if constexpr (K == Scan::Full) put(acc);
    for (Int i = n - 1; i >= 0; --i) {
      if constexpr (K == Scan::Pre) put(acc);
      acc = detail::combine<Indexed, A>(f, i, detail::fetch(v, i), std::move(acc));
      if constexpr (K != Scan::Pre) put(acc);
    }
  });
}

// The evaluated scans: prescanr' and postscanr'.
template <Scan K, class W, class F, class A, class V>
W scanrStrict(const F& f, A z, const V& v) {
  const Int n = Base::basicLength(v);
  return detail::fillFromBack<W>(n, [&](auto put) {
    A acc = std::move(z);
    for (Int i = n - 1; i >= 0; --i) {
      if constexpr (K == Scan::Pre) put(acc);
      acc = A(f(Fusion::Util::force(detail::fetch(v, i)), acc));
      if constexpr (K != Scan::Pre) put(acc);
    }
  });
}

}  // namespace detail

// f(v[0], f(v[1], ... f(v[n-1], z))), every step computed at once.
template <class F, class A, Base::RadudaInstance V>
A foldrPrime(F f, A z, const V& v) {
  for (Int i = Base::basicLength(v) - 1; i >= 0; --i) z = A(f(Fusion::Util::force(detail::fetch(v, i)), std::move(z)));
  return z;
}
// f receives (index, element, accumulator).
template <class F, class A, Base::RadudaInstance V>
A ifoldrPrime(F f, A z, const V& v) {
  for (Int i = Base::basicLength(v) - 1; i >= 0; --i) z = A(f(i, Fusion::Util::force(detail::fetch(v, i)), std::move(z)));
  return z;
}
// The last element starts; an empty array fails as the strict left fold
// (977, "foldl1M'").
template <class F, Base::RadudaInstance V>
auto foldr1Prime(F f, const V& v) {
  using T = detail::ElemOf<V>;
  const Int n = Base::basicLength(v);
  if (n == 0) detail::emptyArray(977, "foldl1M'");
  T acc = Fusion::Util::force(detail::fetch(v, n - 1));
  for (Int i = n - 2; i >= 0; --i) acc = T(f(Fusion::Util::force(detail::fetch(v, i)), std::move(acc)));
  return acc;
}

// The largest index whose element satisfies p; elements are tested from the
// last, none before the one that answers.
template <class P, Base::RadudaInstance V>
std::optional<Int> findIndexR(P p, const V& v) {
  for (Int i = Base::basicLength(v) - 1; i >= 0; --i)
    if (p(Fusion::Util::force(detail::fetch(v, i)))) return i;
  return std::nullopt;
}

// n values: r[n-1] = z, r[i] = f(v[i+1], r[i+1]).
template <class W, class F, class A, Base::RadudaInstance V>
W prescanr(F f, A z, const V& v) {
  return detail::scanrLazy<detail::Scan::Pre, false, W>(f, std::move(z), v);
}
// Also computes f(v[0], r[0]), which it does not store.
template <class W, class F, class A, Base::RadudaInstance V>
W prescanrPrime(F f, A z, const V& v) {
  return detail::scanrStrict<detail::Scan::Pre, W>(f, std::move(z), v);
}
// n values: r[n-1] = f(v[n-1], z), r[i] = f(v[i], r[i+1]).
template <class W, class F, class A, Base::RadudaInstance V>
W postscanr(F f, A z, const V& v) {
  return detail::scanrLazy<detail::Scan::Post, false, W>(f, std::move(z), v);
}
template <class W, class F, class A, Base::RadudaInstance V>
W postscanrPrime(F f, A z, const V& v) {
  return detail::scanrStrict<detail::Scan::Post, W>(f, std::move(z), v);
}
// n+1 values: r[n] = z, r[i] = f(v[i], r[i+1]).
template <class W, class F, class A, Base::RadudaInstance V>
W scanr(F f, A z, const V& v) {
  return detail::scanrLazy<detail::Scan::Full, false, W>(f, std::move(z), v);
}
template <class W, class F, class A, Base::RadudaInstance V>
W scanrPrime(F f, A z, const V& v) {
  return Generic::scanr<W>(std::move(f), std::move(z), v);
}
// n+1 values: r[n] = z, r[i] = f(i, v[i], r[i+1]).
template <class W, class F, class A, Base::RadudaInstance V>
W iscanr(F f, A z, const V& v) {
  return detail::scanrLazy<detail::Scan::Full, true, W>(f, std::move(z), v);
}
template <class W, class F, class A, Base::RadudaInstance V>
W iscanrPrime(F f, A z, const V& v) {
  return Generic::iscanr<W>(std::move(f), std::move(z), v);
}

// n values: r[n-1] = v[n-1] as stored, r[i] = f(v[i], r[i+1]); an empty array
// fails as scanl1 (1298, "scanl1M").
template <class F, Base::RadudaInstance V>
V scanr1(F f, const V& v) {
  using T = detail::ElemOf<V>;
  const Int n = Base::basicLength(v);
  if (n == 0) detail::emptyArray(1298, "scanl1M");
  return detail::fillFromBack<V>(n, [&](auto put) {
    auto last = detail::fetch(v, n - 1);
    put(last);
    Fusion::Util::Deferred<T> acc = Fusion::Util::toDeferred(std::move(last));
    for (Int i = n - 2; i >= 0; --i) {
      acc = detail::combine<false, T>(f, i, detail::fetch(v, i), std::move(acc));
      put(acc);
    }
  });
}
// Every value computed at once, the last element first (1326, "scanl1M").
template <class F, Base::RadudaInstance V>
V scanr1Prime(F f, const V& v) {
  using T = detail::ElemOf<V>;
  const Int n = Base::basicLength(v);
  if (n == 0) detail::emptyArray(1326, "scanl1M");
  return detail::fillFromBack<V>(n, [&](auto put) {
    T acc = Fusion::Util::force(detail::fetch(v, n - 1));
    put(acc);
    for (Int i = n - 2; i >= 0; --i) {
      acc = T(f(Fusion::Util::force(detail::fetch(v, i)), acc));
      put(acc);
    }
  });
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik

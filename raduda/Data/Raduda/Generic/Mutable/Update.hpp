#pragma once
// Bulk updates from a pure bundle of (index, value) pairs, reversal, and the
// next permutation, all in place.

#include <Data/Ord.hpp>
#include <Data/Raduda/Generic/Mutable/Fill.hpp>

namespace tarnik {

namespace Data::Raduda::Generic::Mutable {

namespace detail {

// The two components of a pair element as handles: a zip's tuple handle is
// taken apart without evaluating its components.
template <class H>
auto pairParts(const H& h) {
  if constexpr (requires { h.template arg<0>(); h.template arg<1>(); }) {
    return std::pair(h.template arg<0>(), h.template arg<1>());
  } else {
    const auto& p = Fusion::Util::force(h);
    return std::pair(std::get<0>(p), std::get<1>(p));
  }
}

// The bulk-update walk: n read once, the pairs in stream order, each index
// checked (Check) against n before anything is read or written for it.
template <class PM, bool Check, bool Accum, class F, class MV, class B>
void updateWith(const F* f, const MV& v, const B& b, Int line, std::string_view location) {
  detail::requireDirect<PM>();
  const Int n = MB::basicLength(v);
  detail::draw(b.sElems, [&](auto&& p) {
    auto [ih, x] = detail::pairParts(p);
    const Int i = Fusion::Util::force(ih);
    if constexpr (Check) {
      if (!(i >= 0 && i < n)) failIndex(line, location, i, n);
    }
    if constexpr (Accum) {
      auto a = MB::basicUnsafeRead<PM>(v, i);
      MB::basicUnsafeWrite<PM>(v, i, Fusion::Util::Thunk<F, decltype(a), decltype(x)>(*f, std::move(a), std::move(x)));
    } else {
      MB::basicUnsafeWrite<PM>(v, i, std::move(x));
    }
  });
}

}  // namespace detail

// Element i := f(element i, b) for each pair (i, b), deferred; indices checked
// (line 979, "accum").
template <class PM, class F, class MV, BM::ABundle B>
auto accum(F f, const MV& v, const B& b) {
  detail::updateWith<PM, true, true>(&f, v, b, 979, "accum");
  return PM::pure(Data::Unit::unit);
}

// Element i := b for each pair (i, b); indices checked (line 991, "update").
template <class PM, class MV, BM::ABundle B>
auto update(const MV& v, const B& b) {
  detail::updateWith<PM, true, false, Data::Unit::Unit>(nullptr, v, b, 991, "update");
  return PM::pure(Data::Unit::unit);
}

template <class PM, class F, class MV, BM::ABundle B>
auto unsafeAccum(F f, const MV& v, const B& b) {
  detail::updateWith<PM, false, true>(&f, v, b, 0, "");
  return PM::pure(Data::Unit::unit);
}

template <class PM, class MV, BM::ABundle B>
auto unsafeUpdate(const MV& v, const B& b) {
  detail::updateWith<PM, false, false, Data::Unit::Unit>(nullptr, v, b, 0, "");
  return PM::pure(Data::Unit::unit);
}

// Reverses v in place: floor(n/2) swaps, the middle element untouched.
template <class PM, class MV>
auto reverse(const MV& v) {
  detail::requireDirect<PM>();
  Int i = 0;
  Int j = MB::basicLength(v) - 1;
  while (i < j) {
    Mutable::unsafeSwap<PM>(v, i, j);
    ++i;
    --j;
  }
  return PM::pure(Data::Unit::unit);
}

// Rearranges v into the next permutation in lexicographic order under the
// ordering O (its opLess only) and yields true; yields false and leaves v as
// it was on the last arrangement. One forward scan of 2(n - 1) comparisons
// before anything is written.
template <class PM, class O = void, class MV>
auto nextPermutation(const MV& v) {
  detail::requireDirect<PM>();
  const Int n = MB::basicLength(v);
  if (n < 2) return PM::pure(false);
  using H = decltype(MB::basicUnsafeRead<PM>(v, 0));
  using T = Fusion::Util::ValueOf<H>;
  using Ordering = std::conditional_t<std::is_void_v<O>, Data::Ord::Ord<T>, O>;
  H prev = MB::basicUnsafeRead<PM>(v, 0);
  (void)Fusion::Util::force(prev);
  H kval = prev;
  Int k = -1;
  Int l = 0;
  for (Int i = 1; i < n; ++i) {
    H cur = MB::basicUnsafeRead<PM>(v, i);
    if (Ordering::opLess(Fusion::Util::force(prev), Fusion::Util::force(cur))) {
      kval = prev;
      k = i - 1;
    }
    if (Ordering::opLess(Fusion::Util::force(kval), Fusion::Util::force(cur))) l = i;
    prev = std::move(cur);
  }
  if (k < 0) return PM::pure(false);
  Mutable::unsafeSwap<PM>(v, k, l);
  Mutable::reverse<PM>(MB::basicUnsafeSlice(k + 1, n - k - 1, v));
  return PM::pure(true);
}

}  // namespace Data::Raduda::Generic::Mutable

}  // namespace tarnik

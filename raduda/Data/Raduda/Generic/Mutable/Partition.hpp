#pragma once
// Partitioning: in place (order not kept), and pure bundles into new arrays,
// unstably (the rejected group reversed under a bound) or stably. Under an
// Exact/Max hint one bound is trusted for the allocation; every write is
// compared with it first, and a bundle that delivers more raises the internal
// error.

#include <Data/Either.hpp>
#include <Data/Raduda/Generic/Mutable/Fill.hpp>
#include <Data/Raduda/Generic/Mutable/Update.hpp>

namespace tarnik {

namespace Data::Raduda::Generic::Mutable {

namespace detail {

inline constexpr Int lineUnstablePartition = 1012;
inline constexpr Int linePartition = 1013;
inline constexpr Int linePartitionWith = 1014;

}  // namespace detail

// Rearranges v so that the elements satisfying f come first; yields their
// count. f is called once per element; elements are only swapped.
template <class PM, class F, class MV>
auto unstablePartition(F f, const MV& v) {
  detail::requireDirect<PM>();
  const Int n = MB::basicLength(v);
  Int i = 0;
  Int j = n;
  for (;;) {
    // From the left, j exclusive.
    for (;;) {
      if (i == j) return PM::pure(i);
      auto x = MB::basicUnsafeRead<PM>(v, i);
      if (!f(Fusion::Util::force(x))) break;
      ++i;
    }
    // From the right, j inclusive; the element at i fails f.
    --j;
    for (;;) {
      if (i == j) return PM::pure(i);
      auto x = MB::basicUnsafeRead<PM>(v, j);
      if (f(Fusion::Util::force(x))) {
        auto y = MB::basicUnsafeRead<PM>(v, i);
        MB::basicUnsafeWrite<PM>(v, i, std::move(x));
        MB::basicUnsafeWrite<PM>(v, j, std::move(y));
        ++i;
        break;
      }
      --j;
    }
  }
}

// A pure bundle split into (elements satisfying f, the others). Under a bound
// n: one buffer filled from both ends, the others in reverse arrival order.
// Without: two buffers grown by appending, both in arrival order.
template <class PM, class MV, class F, BM::ABundle B>
auto unstablePartitionBundle(F f, const B& b) {
  detail::requireDirect<PM>();
  const SizeHint& h = b.sSize.force();
  if (auto bound = Fusion::Bundle::Size::upperBound(h)) {
    const Int n = *bound;
    MV v = MB::basicUnsafeNew<PM, MV>(n);
    Int i = 0;
    Int j = n;
    detail::draw(b.sElems, [&](auto&& x) {
      if (i >= j) detail::failTrust(detail::lineUnstablePartition, "unstablePartitionBundle", n - j + i, n);
      if (f(Fusion::Util::force(x))) {
        MB::basicUnsafeWrite<PM>(v, i, std::move(x));
        ++i;
      } else {
        MB::basicUnsafeWrite<PM>(v, j - 1, std::move(x));
        --j;
      }
    });
    return PM::pure(std::pair<MV, MV>(MB::basicUnsafeSlice(0, i, v), MB::basicUnsafeSlice(j, n - j, v)));
  }
  MV a = MB::basicUnsafeNew<PM, MV>(0);
  MV c = MB::basicUnsafeNew<PM, MV>(0);
  Int p = 0;
  Int q = 0;
  detail::draw(b.sElems, [&](auto&& x) {
    if (f(Fusion::Util::force(x))) {
      a = Mutable::unsafeAppend1<PM>(a, p, std::move(x));
      ++p;
    } else {
      c = Mutable::unsafeAppend1<PM>(c, q, std::move(x));
      ++q;
    }
  });
  return PM::pure(std::pair<MV, MV>(MB::basicUnsafeSlice(0, p, a), MB::basicUnsafeSlice(0, q, c)));
}

// As unstablePartitionBundle, keeping the stream order in both groups: under
// a bound the back part is reversed in place at the end.
template <class PM, class MV, class F, BM::ABundle B>
auto partitionBundle(F f, const B& b) {
  detail::requireDirect<PM>();
  const SizeHint& h = b.sSize.force();
  if (auto bound = Fusion::Bundle::Size::upperBound(h)) {
    const Int n = *bound;
    MV v = MB::basicUnsafeNew<PM, MV>(n);
    Int i = 0;
    Int j = n;
    detail::draw(b.sElems, [&](auto&& x) {
      if (i >= j) detail::failTrust(detail::linePartition, "partitionBundle", n - j + i, n);
      if (f(Fusion::Util::force(x))) {
        MB::basicUnsafeWrite<PM>(v, i, std::move(x));
        ++i;
      } else {
        MB::basicUnsafeWrite<PM>(v, j - 1, std::move(x));
        --j;
      }
    });
    MV second = MB::basicUnsafeSlice(j, n - j, v);
    Mutable::reverse<PM>(second);
    return PM::pure(std::pair<MV, MV>(MB::basicUnsafeSlice(0, i, v), std::move(second)));
  }
  return Mutable::unstablePartitionBundle<PM, MV>(std::move(f), b);
}

// The elements split by the side f chooses: (left values, right values), in
// stream order, of the array types MVL and MVR. Under a bound n each side
// gets a buffer of n.
template <class PM, class MVL, class MVR, class F, BM::ABundle B>
auto partitionWithBundle(F f, const B& b) {
  detail::requireDirect<PM>();
  const SizeHint& h = b.sSize.force();
  if (auto bound = Fusion::Bundle::Size::upperBound(h)) {
    const Int n = *bound;
    MVL l = MB::basicUnsafeNew<PM, MVL>(n);
    MVR r = MB::basicUnsafeNew<PM, MVR>(n);
    Int p = 0;
    Int q = 0;
    detail::draw(b.sElems, [&](auto&& x) {
      if (p + q >= n) detail::failTrust(detail::linePartitionWith, "partitionWithBundle", p + q, n);
      auto e = f(Fusion::Util::force(x));
      if (e.isLeft()) {
        MB::basicUnsafeWrite<PM>(l, p, e.left());
        ++p;
      } else {
        MB::basicUnsafeWrite<PM>(r, q, e.right());
        ++q;
      }
    });
    return PM::pure(std::pair<MVL, MVR>(MB::basicUnsafeSlice(0, p, l), MB::basicUnsafeSlice(0, q, r)));
  }
  MVL l = MB::basicUnsafeNew<PM, MVL>(0);
  MVR r = MB::basicUnsafeNew<PM, MVR>(0);
  Int p = 0;
  Int q = 0;
  detail::draw(b.sElems, [&](auto&& x) {
    auto e = f(Fusion::Util::force(x));
    if (e.isLeft()) {
      l = Mutable::unsafeAppend1<PM>(l, p, e.left());
      ++p;
    } else {
      r = Mutable::unsafeAppend1<PM>(r, q, e.right());
      ++q;
    }
  });
  return PM::pure(std::pair<MVL, MVR>(MB::basicUnsafeSlice(0, p, l), MB::basicUnsafeSlice(0, q, r)));
}

}  // namespace Data::Raduda::Generic::Mutable

}  // namespace tarnik

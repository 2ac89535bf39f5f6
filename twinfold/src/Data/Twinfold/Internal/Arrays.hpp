/*
 * Specialises the alignment and zip templates for boxed arrays, pairing elements by position.
 * Alignment is built here from a length comparison and a per-index choice, while the zips go
 * straight to the array library and unzipping to the shared default. An empty array is the neutral
 * element: aligning with it keeps the other side's elements, each wrapped as one-sided.
 */
#pragma once
// Boxed arrays: positions counted from 0.

#include <Data/Twinfold/Internal/Core.hpp>
#include <Data/Raduda.hpp>
#include <Data/Functor/WithIndex/Instances.hpp>

namespace tarnik {

namespace Data::Twinfold::Internal {

// ---------------------------------------------------------------------------
// Boxed arrays: positions from 0; the alignment is as long as the longer
// array, each element deferred.

template <>
struct Twinfold<Data::Raduda::Raduda<>> : TwinfoldDefaults<Data::Raduda::Raduda<>> {
  template <class H, class A, class B>
  static auto alignWith(H h, const Data::Raduda::Raduda<A>& xs, const Data::Raduda::Raduda<B>& ys) {
    using T = These<A, B>;
    using R = std::decay_t<std::invoke_result_t<H&, const T&>>;
    Int m = Data::Raduda::length(xs), n = Data::Raduda::length(ys);
    // The lambda owns copies of h and both array handles, because an element may be computed after
    // this call has returned and its reference parameters are gone.
    return Data::Raduda::generate(std::max(m, n), [h = std::move(h), xs, ys, m, n](Int i) {
      // Indices stay below max(m, n), so i >= n implies i < m and the unchecked read is in range;
      // the next test mirrors this. With m = 3 and n = 2, positions 0 and 1 reach the last return
      // and position 2 becomes This. Each branch converts to R because a lambda's returns must
      // agree on one type.
      if (i >= n) return R(h(T(This<A>{Data::Raduda::unsafeIndex(xs, i).force()})));
      if (i >= m) return R(h(T(That<B>{Data::Raduda::unsafeIndex(ys, i).force()})));
      return R(h(T(Data::Raduda::unsafeIndex(xs, i).force(), Data::Raduda::unsafeIndex(ys, i).force())));
    });
  }
};
template <>
struct Align<Data::Raduda::Raduda<>> {
  template <class A>
  static Data::Raduda::Raduda<A> nil() {
    return {};
  }
};
template <>
struct Zip<Data::Raduda::Raduda<>> {
  template <class A, class B>
  static auto zip(const Data::Raduda::Raduda<A>& xs, const Data::Raduda::Raduda<B>& ys) {
    return Data::Raduda::zip(xs, ys);
  }
  template <class H, class A, class B>
  static auto zipWith(H h, const Data::Raduda::Raduda<A>& xs, const Data::Raduda::Raduda<B>& ys) {
    return Data::Raduda::zipWith(std::move(h), xs, ys);
  }
};
template <>
struct Unzip<Data::Raduda::Raduda<>> : UnzipDefaults<Data::Raduda::Raduda<>> {
  template <class A, class B>
  static auto unzip(const Data::Raduda::Raduda<std::pair<A, B>>& xs) {
    return unzipDefault(xs);
  }
};
template <>
struct TwinfoldWithIndex<Data::Raduda::Raduda<>> : TwinfoldWithIndexDefaults<Data::Raduda::Raduda<>> {};
template <>
struct ZipWithIndex<Data::Raduda::Raduda<>> {
  template <class H, class A, class B>
  static auto izipWith(H h, const Data::Raduda::Raduda<A>& xs, const Data::Raduda::Raduda<B>& ys) {
    return Data::Raduda::izipWith(std::move(h), xs, ys);
  }
};

}  // namespace Data::Twinfold::Internal

}  // namespace tarnik

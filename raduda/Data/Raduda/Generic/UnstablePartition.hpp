#pragma once
// Partitions that do not keep the input order: into one buffer filled from
// both ends (the rejected elements reversed), into two growing buffers when
// no bound is known, or in place inside a builder's own array.

#include <Data/Raduda/Generic/RightFolds.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

// (elements satisfying p, the others) of a pure bundle, as arrays of V.
template <class V, class P, FB::ABundle B>
std::pair<V, V> unstablePartition_stream(P p, const B& b) {
  return Control::Monad::ST::runST([&] {
    auto [yes, no] = GM::unstablePartitionBundle<ST, MutableOf<V>>(std::move(p), b);
    V first = Base::basicUnsafeFreeze<ST, V>(yes);
    V second = Base::basicUnsafeFreeze<ST, V>(no);
    return std::pair<V, V>(std::move(first), std::move(second));
  });
}

// The satisfying elements in input order, the others reversed.
template <class P, Base::RadudaInstance V>
std::pair<V, V> unstablePartition(P p, const V& v) {
  return Generic::unstablePartition_stream<V>(std::move(p), Generic::stream(v));
}

// The builder's array partitioned in place: two slices of it.
template <class P, class V, class F>
std::pair<V, V> unstablePartition_new(P p, const GN::New<V, F>& builder) {
  return Control::Monad::ST::runST([&] {
    MutableOf<V> mv = GN::run(builder);
    const Int i = GM::unstablePartition<ST>(std::move(p), mv);
    V w = Base::basicUnsafeFreeze<ST, V>(mv);
    const Int n = Base::basicLength(w);
    return std::pair<V, V>(Base::basicUnsafeSlice(0, i, w), Base::basicUnsafeSlice(i, n - i, w));
  });
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik

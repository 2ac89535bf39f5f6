#pragma once
// Stable partitions of an array or a pure bundle into two frozen arrays, and
// the longest prefix satisfying a predicate. Results are frozen slices of the
// filled buffers, never compacted.

#include <Data/Raduda/Generic/Searches.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

// (elements satisfying p, the others), both in stream order, of type V.
template <class V, class P, FB::ABundle B>
std::pair<V, V> partition_stream(P p, const B& b) {
  return Control::Monad::ST::runST([&] {
    auto [yes, no] = GM::partitionBundle<ST, MutableOf<V>>(std::move(p), b);
    V first = Base::basicUnsafeFreeze<ST, V>(yes);
    V second = Base::basicUnsafeFreeze<ST, V>(no);
    return std::pair<V, V>(std::move(first), std::move(second));
  });
}

// (left values, right values) of the types VL and VR, in stream order.
template <class VL, class VR, class F, FB::ABundle B>
std::pair<VL, VR> partition_with_stream(F f, const B& b) {
  return Control::Monad::ST::runST([&] {
    auto [l, r] = GM::partitionWithBundle<ST, MutableOf<VL>, MutableOf<VR>>(std::move(f), b);
    VL first = Base::basicUnsafeFreeze<ST, VL>(l);
    VR second = Base::basicUnsafeFreeze<ST, VR>(r);
    return std::pair<VL, VR>(std::move(first), std::move(second));
  });
}

template <class P, class V>
std::pair<V, V> partition(P p, const V& v) {
  return Generic::partition_stream<V>(std::move(p), Generic::stream(v));
}

template <class VL, class VR, class F, class V>
std::pair<VL, VR> partitionWith(F f, const V& v) {
  return Generic::partition_with_stream<VL, VR>(std::move(f), Generic::stream(v));
}

// The longest prefix whose elements satisfy p; p is not applied past the
// first element that fails it.
template <class P, class V>
V takeWhile(P p, const V& v) {
  return Generic::unstream<V>(FB::takeWhile(std::move(p), Generic::stream(v)));
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik

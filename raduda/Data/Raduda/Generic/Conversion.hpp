#pragma once
// Copying, thawing and conversion: between immutable arrays, mutable arrays,
// pure bundles, lists and other representations.

#include <vector>

#include <Data/Raduda/Generic/Building.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

// The mutable array over v's storage, without a copy.
template <class PM, class V>
auto unsafeThaw(const V& v) {
  return Base::basicUnsafeThaw<PM, V>(v);
}

// v copied into target; equal lengths are the caller's promise.
template <class PM, class V>
auto unsafeCopy(const MutableOf<V>& target, const V& v) {
  return Base::basicUnsafeCopy<PM, V>(target, v);
}

// As unsafeCopy, after the lengths are compared (line 2243, "copy").
template <class PM, class V>
auto copy(const MutableOf<V>& target, const V& v) {
  if (MB::basicLength(target) != Base::basicLength(v))
    Internal::Check::checkError("./Data/Raduda/Generic", 2243, Internal::Check::Checks::Bounds, "copy", "length mismatch");
  return Generic::unsafeCopy<PM, V>(target, v);
}

// A builder of a fresh mutable copy of v. The copy overwrites every element
// before anyone can read it, so the new storage is not initialised first.
template <class V>
auto clone(const V& v) {
  return GN::create<V>([v] {
    MutableOf<V> mv = MB::basicUnsafeNew<ST, MutableOf<V>>(Base::basicLength(v));
    Base::basicUnsafeCopy<ST, V>(mv, v);
    return mv;
  });
}

// A fresh array of exactly v's length with v's elements, none evaluated.
template <class V>
V force(const V& v) {
  return Generic::new_(Generic::clone(v));
}

// The array as a pure bundle: elements read by index in Box (unevaluated),
// one chunk that copies the whole array, the array attached, hint Exact n.
template <class V>
auto stream(const V& v) {
  return FB::fromRaduda(v);
}

// The same elements in an array of type W, written one by one.
template <class W, class V>
W convert(const V& v) {
  return Generic::unstream<W>(FB::reRaduda(Generic::stream(v)));
}

// The elements in index order, as a lazy list.
template <class V>
auto toList(const V& v) {
  return FB::toList(Generic::stream(v));
}

// The values of the elements in index order, each evaluated as it is copied.
template <Base::RadudaInstance V>
auto toVector(const V& v) {
  using T = Fusion::Util::ValueOf<decltype(Base::basicUnsafeIndexM<Fusion::Util::Id>(v, 0))>;
  const Int n = Base::basicLength(v);
  std::vector<T> out;
  out.reserve(static_cast<std::size_t>(n));
  for (Int i = 0; i < n; ++i) out.push_back(Fusion::Util::force(Base::basicUnsafeIndexM<Fusion::Util::Id>(v, i)));
  return out;
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik

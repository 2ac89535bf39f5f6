#pragma once
// Equality and lexicographic ordering of arrays, through their bundles:
// equality first compares the lengths (the exact hints); ordering never
// does. The first array's element is the relation's first argument.

#include <Data/Raduda/Generic/Conversion.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

template <class V, class W>
bool eq(const V& a, const W& b) {
  return FB::eq(Generic::stream(a), Generic::stream(b));
}
template <class F, class V, class W>
bool eqBy(F f, const V& a, const W& b) {
  return FB::eqBy(std::move(f), Generic::stream(a), Generic::stream(b));
}
template <class V, class W>
Data::Ord::Ordering cmp(const V& a, const W& b) {
  return FB::cmp(Generic::stream(a), Generic::stream(b));
}
template <class F, class V, class W>
Data::Ord::Ordering cmpBy(F f, const V& a, const W& b) {
  return FB::cmpBy(std::move(f), Generic::stream(a), Generic::stream(b));
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik

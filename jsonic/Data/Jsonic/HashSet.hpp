#pragma once
// Hash sets as JSON arrays of their elements, in the set's own (hash)
// order. The program links hamtry.

#include <Data/HashSet/Internal.hpp>
// After the library: the model opens Data::Text, which hides ::tarnik::Text.
#include <Data/Jsonic.hpp>

namespace tarnik {

namespace Data::Jsonic {

template <detail::HasToJSON A>
struct ToJSON<Data::HashSet::Internal::HashSet<A>> {
  static Value toJSON(const Data::HashSet::Internal::HashSet<A>& s) {
    return Jsonic::arrayOf(Data::HashSet::Internal::toList(s));
  }
};
template <class A>
struct detail::PartsOf<Data::HashSet::Internal::HashSet<A>> : detail::Parts<A> {};

}  // namespace Data::Jsonic

}  // namespace tarnik

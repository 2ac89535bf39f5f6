#pragma once
// Insertion-ordered sets as JSON arrays of their elements, in insertion
// order. The program links seqtable.

#include <Data/Seqset.hpp>
// After the library: the model opens Data::Text, which hides ::tarnik::Text.
#include <Data/Jsonic.hpp>

namespace tarnik {

namespace Data::Jsonic {

template <detail::HasToJSON A>
struct ToJSON<Data::Seqset::Seqset<A>> {
  static Value toJSON(const Data::Seqset::Seqset<A>& s) { return Jsonic::arrayOf(Data::Seqset::toList(s)); }
};
template <class A>
struct detail::PartsOf<Data::Seqset::Seqset<A>> : detail::Parts<A> {};

}  // namespace Data::Jsonic

}  // namespace tarnik

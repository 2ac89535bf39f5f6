#pragma once
// Insertion-ordered maps with text keys as JSON objects (whose members, like
// every object's, are held in key order). The program links seqtable.

#include <Data/Seqtable/Seq.hpp>
// After the library: the model opens Data::Text, which hides ::tarnik::Text.
#include <Data/Jsonic.hpp>

namespace tarnik {

namespace Data::Jsonic {

template <TextKey K, detail::HasToJSON V>
struct ToJSON<Data::Seqtable::Seq::Seqtable<K, V>> {
  static Value toJSON(const Data::Seqtable::Seq::Seqtable<K, V>& m) {
    return Jsonic::objectOf(Data::Seqtable::Seq::toList(m));
  }
};
template <class K, class V>
struct detail::PartsOf<Data::Seqtable::Seq::Seqtable<K, V>> : detail::Parts<V> {};
template <class K, class V>
struct detail::KeyOf<Data::Seqtable::Seq::Seqtable<K, V>> {
  using type = K;
};

}  // namespace Data::Jsonic

}  // namespace tarnik

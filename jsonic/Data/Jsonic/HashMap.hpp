#pragma once
// Hash maps with text keys as JSON objects (whose members, like every
// object's, are held in key order). The program links hamtry.

#include <Data/HashMap/Internal.hpp>
// After the library: the model opens Data::Text, which hides ::tarnik::Text.
#include <Data/Jsonic.hpp>

namespace tarnik {

namespace Data::Jsonic {

template <TextKey K, detail::HasToJSON V>
struct ToJSON<Data::HashMap::Internal::HashMap<K, V>> {
  static Value toJSON(const Data::HashMap::Internal::HashMap<K, V>& m) {
    return Jsonic::objectOf(Data::HashMap::Internal::toList(m));
  }
};
template <class K, class V>
struct detail::PartsOf<Data::HashMap::Internal::HashMap<K, V>> : detail::Parts<V> {};
template <class K, class V>
struct detail::KeyOf<Data::HashMap::Internal::HashMap<K, V>> {
  using type = K;
};

}  // namespace Data::Jsonic

}  // namespace tarnik

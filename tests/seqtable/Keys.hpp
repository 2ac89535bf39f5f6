#pragma once
// Keys whose hash the test chooses and whose equality ignores a tag, so that
// equal keys can be told apart.
#include <Data/Hashable.hpp>
#include <Text/Show.hpp>

#include <cstdint>
#include <string>

namespace tarnik::testsupport {

using Data::Int::Int;

struct Key {
  Int hash;
  Int id;
  Int tag = 0;
  bool operator==(const Key& o) const { return id == o.id; }
};

inline Key key(Int id, Int tag = 0) { return Key{id, id, tag}; }

}  // namespace tarnik::testsupport

template <>
struct tarnik::Data::Hashable::Hashable<tarnik::testsupport::Key> {
  static tarnik::Data::Int::Int hashWithSalt(tarnik::Data::Int::Int s, const tarnik::testsupport::Key& k) {
    return static_cast<tarnik::Data::Int::Int>(static_cast<std::uint64_t>(s) * tarnik::Data::Hashable::fnvPrime ^
                                               static_cast<std::uint64_t>(k.hash));
  }
  static tarnik::Data::Int::Int hash(const tarnik::testsupport::Key& k) { return k.hash; }
};
template <>
struct tarnik::Text::Show::Show<tarnik::testsupport::Key> : tarnik::Text::Show::ShowDefaults<tarnik::testsupport::Key> {
  static void showsPrec(tarnik::Data::Int::Int, const tarnik::testsupport::Key& k, std::string& out) {
    out += "k" + std::to_string(k.id);
  }
};

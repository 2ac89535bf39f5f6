#pragma once
// Keys whose hash the test chooses and whose equality ignores a tag, so that
// equal keys can be told apart. Their equality, hash and copy are the
// caller's code that the hand-over tests watch (userCode), the copies that
// the sequence of slots makes of them included.
#include "../hamtry/UserCode.hpp"

#include <Data/Hashable.hpp>
#include <Text/Show.hpp>

#include <cstdint>
#include <string>

namespace tarnik::testsupport {

using Data::Int::Int;

struct Key {
  Int hash = 0;
  Int id = 0;
  Int tag = 0;
  Key() = default;
  Key(Int h, Int i, Int t = 0) : hash(h), id(i), tag(t) {}
  Key(const Key& o) : hash(o.hash), id(o.id), tag(o.tag) { userCode(); }
  Key(Key&&) = default;
  Key& operator=(const Key&) = default;
  Key& operator=(Key&&) = default;
  bool operator==(const Key& o) const {
    userCode();
    return id == o.id;
  }
};

inline Key key(Int id, Int tag = 0) { return Key{id, id, tag}; }

}  // namespace tarnik::testsupport

template <>
struct tarnik::Data::Hashable::Hashable<tarnik::testsupport::Key> {
  static tarnik::Data::Int::Int hashWithSalt(tarnik::Data::Int::Int s, const tarnik::testsupport::Key& k) {
    return static_cast<tarnik::Data::Int::Int>(static_cast<std::uint64_t>(s) * tarnik::Data::Hashable::fnvPrime ^
                                               static_cast<std::uint64_t>(k.hash));
  }
  static tarnik::Data::Int::Int hash(const tarnik::testsupport::Key& k) {
    tarnik::testsupport::userCode();
    return k.hash;
  }
};
template <>
struct tarnik::Text::Show::Show<tarnik::testsupport::Key> : tarnik::Text::Show::ShowDefaults<tarnik::testsupport::Key> {
  static void showsPrec(tarnik::Data::Int::Int, const tarnik::testsupport::Key& k, std::string& out) {
    out += "k" + std::to_string(k.id);
  }
};

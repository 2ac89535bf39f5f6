#pragma once
// Keys whose hash the test chooses and whose equality ignores a tag, so that
// equal keys can be told apart. Their equality, hash and copy are the
// caller's code that the hand-over tests watch (userCode), the copies that
// the sequence of slots makes of them included, and so are their moves
// (moved()): `Key`'s raise nothing, `KeyMovedRaising`'s may, so a container
// moves it only where a raise leaves it whole.
#include "../hamtry/UserCode.hpp"

#include <Data/Hashable.hpp>
#include <Text/Show.hpp>

#include <cstdint>
#include <string>

namespace tarnik::testsupport {

using Data::Int::Int;

template <bool movesRaise>
struct KeyOf {
  Int hash = 0;
  Int id = 0;
  Int tag = 0;
  KeyOf() = default;
  KeyOf(Int h, Int i, Int t = 0) : hash(h), id(i), tag(t) {}
  KeyOf(const KeyOf& o) : hash(o.hash), id(o.id), tag(o.tag) { userCode(); }
  KeyOf(KeyOf&& o) noexcept(!movesRaise) : hash(o.hash), id(o.id), tag(o.tag) { moved(); }
  KeyOf& operator=(const KeyOf&) = default;
  KeyOf& operator=(KeyOf&& o) noexcept(!movesRaise) {
    hash = o.hash;
    id = o.id;
    tag = o.tag;
    moved();
    return *this;
  }
  bool operator==(const KeyOf& o) const {
    userCode();
    return id == o.id;
  }
};
using Key = KeyOf<false>;
using KeyMovedRaising = KeyOf<true>;

inline Key key(Int id, Int tag = 0) { return Key{id, id, tag}; }

}  // namespace tarnik::testsupport

template <bool movesRaise>
struct tarnik::Data::Hashable::Hashable<tarnik::testsupport::KeyOf<movesRaise>> {
  static tarnik::Data::Int::Int hashWithSalt(tarnik::Data::Int::Int s, const tarnik::testsupport::KeyOf<movesRaise>& k) {
    return static_cast<tarnik::Data::Int::Int>(static_cast<std::uint64_t>(s) * tarnik::Data::Hashable::fnvPrime ^
                                               static_cast<std::uint64_t>(k.hash));
  }
  static tarnik::Data::Int::Int hash(const tarnik::testsupport::KeyOf<movesRaise>& k) {
    tarnik::testsupport::userCode();
    return k.hash;
  }
};
template <bool movesRaise>
struct tarnik::Text::Show::Show<tarnik::testsupport::KeyOf<movesRaise>>
    : tarnik::Text::Show::ShowDefaults<tarnik::testsupport::KeyOf<movesRaise>> {
  static void showsPrec(tarnik::Data::Int::Int, const tarnik::testsupport::KeyOf<movesRaise>& k, std::string& out) {
    out += "k" + std::to_string(k.id);
  }
};

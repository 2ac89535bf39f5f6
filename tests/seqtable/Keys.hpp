#pragma once
// Keys whose hash the test chooses and whose equality ignores a tag, so that
// equal keys can be told apart. Their equality, hash and copy are the
// caller's code that the hand-over tests watch (userCode), the copies that
// the sequence of slots makes of them included, and so are their moves
// (moved()): `Key`'s raise nothing, `KeyMovedRaising`'s may, so a container
// moves it only where a raise leaves it whole. `BytesKey` is copied and
// moved as its bytes, which runs no code.
#include "../hamtry/UserCode.hpp"

#include <Data/Hashable.hpp>
#include <Text/Show.hpp>

#include <cstdint>
#include <string>
#include <type_traits>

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

// A key copied and moved as its bytes: its equality and hash are the
// caller's code, its copies and moves are not.
struct BytesKey {
  Int hash = 0;
  Int id = 0;
  Int tag = 0;
  BytesKey() = default;
  BytesKey(Int h, Int i, Int t = 0) : hash(h), id(i), tag(t) {}
  bool operator==(const BytesKey& o) const {
    userCode();
    return id == o.id;
  }
};
static_assert(std::is_trivially_copyable_v<BytesKey>);

// The test keys' hashing (the chosen hash, the caller's code) and text.
template <class K>
struct KeyHashable {
  static Int hashWithSalt(Int s, const K& k) {
    return static_cast<Int>(static_cast<std::uint64_t>(s) * Data::Hashable::fnvPrime ^ static_cast<std::uint64_t>(k.hash));
  }
  static Int hash(const K& k) {
    userCode();
    return k.hash;
  }
};
template <class K>
struct KeyShow : Text::Show::ShowDefaults<K> {
  static void showsPrec(Int, const K& k, std::string& out) { out += "k" + std::to_string(k.id); }
};

}  // namespace tarnik::testsupport

template <bool movesRaise>
struct tarnik::Data::Hashable::Hashable<tarnik::testsupport::KeyOf<movesRaise>>
    : tarnik::testsupport::KeyHashable<tarnik::testsupport::KeyOf<movesRaise>> {};
template <>
struct tarnik::Data::Hashable::Hashable<tarnik::testsupport::BytesKey>
    : tarnik::testsupport::KeyHashable<tarnik::testsupport::BytesKey> {};
template <bool movesRaise>
struct tarnik::Text::Show::Show<tarnik::testsupport::KeyOf<movesRaise>>
    : tarnik::testsupport::KeyShow<tarnik::testsupport::KeyOf<movesRaise>> {};
template <>
struct tarnik::Text::Show::Show<tarnik::testsupport::BytesKey> : tarnik::testsupport::KeyShow<tarnik::testsupport::BytesKey> {};

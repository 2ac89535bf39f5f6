#pragma once
// Keys whose hash the test chooses, and a text view of a map's nodes.
#include "UserCode.hpp"

#include <Data/HashMap/Lazy.hpp>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnik::testsupport {

using Data::Int::Int;

// Equal when the ids are equal; `tag` tells equal keys apart. Counts the
// equality calls; raises from them while `failing` is set. Its copies are
// the caller's code (userCode), and so are its moves, watched apart
// (moved()).
struct Key {
  Int hash = 0;
  Int id = 0;
  Int tag = 0;
  static inline int comparisons = 0;
  static inline bool failing = false;
  Key() = default;
  Key(Int h, Int i, Int t = 0) : hash(h), id(i), tag(t) {}
  Key(const Key& o) : hash(o.hash), id(o.id), tag(o.tag) { userCode(); }
  Key(Key&& o) noexcept : hash(o.hash), id(o.id), tag(o.tag) { moved(); }
  Key& operator=(const Key&) = default;
  Key& operator=(Key&& o) noexcept {
    hash = o.hash;
    id = o.id;
    tag = o.tag;
    moved();
    return *this;
  }
  bool operator==(const Key& o) const {
    ++comparisons;
    userCode();
    if (failing) throw std::runtime_error("key equality failed");
    return id == o.id;
  }
  auto operator<=>(const Key& o) const { return id <=> o.id; }
};

inline Key key(Int hash, Int id, Int tag = 0) { return Key{hash, id, tag}; }

// A key to insert, as its hash, id and tag; `slots(from, to)` are the keys
// with hashes and ids from..to-1, one after the other, and `+` joins runs.
struct Step {
  Int hash;
  Int id;
  Int tag = 0;
};
inline std::vector<Step> slots(Int from, Int to) {
  std::vector<Step> v;
  for (Int h = from; h < to; ++h) v.push_back({h, h});
  return v;
}
inline std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The nodes: E, L<hash>, C<hash>[n], B<bitmap>(children), F(children); hashes
// and bitmaps in hexadecimal.
template <class K, class V>
std::string describe(const Data::HashMap::Internal::HashMap<K, V>& m) {
  namespace H = Data::HashMap::Internal;
  auto hex = [](std::uint64_t w) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(w));
    return std::string(buf);
  };
  auto children = [&](const auto& a) {
    std::string s = "(";
    for (H::Int i = 0; i < a.size(); ++i) s += (i ? "," : "") + describe(a[i]);
    return s + ")";
  };
  return m.match([] { return std::string("E"); },
                 [&](const auto& n) { return "B" + hex(n.bitmap) + children(n.array); },
                 [&](const auto& n) { return "L" + hex(n.hash); },
                 [&](const auto& n) { return "F" + children(n.array); },
                 [&](const auto& n) { return "C" + hex(n.hash) + "[" + std::to_string(n.array.size()) + "]"; });
}

}  // namespace tarnik::testsupport

template <>
struct tarnik::Data::Hashable::Hashable<tarnik::testsupport::Key> {
  static tarnik::Data::Int::Int hashWithSalt(tarnik::Data::Int::Int s, const tarnik::testsupport::Key& k) {
    return static_cast<tarnik::Data::Int::Int>(static_cast<std::uint64_t>(s) * tarnik::Data::Hashable::fnvPrime ^ static_cast<std::uint64_t>(k.hash));
  }
  static tarnik::Data::Int::Int hash(const tarnik::testsupport::Key& k) {
    tarnik::testsupport::userCode();
    return k.hash;
  }
};
template <>
struct tarnik::Text::Show::Show<tarnik::testsupport::Key> : tarnik::Text::Show::ShowDefaults<tarnik::testsupport::Key> {
  static void showsPrec(tarnik::Data::Int::Int, const tarnik::testsupport::Key& k, std::string& out) {
    out += "K" + std::to_string(k.id);
  }
};
template <>
struct tarnik::Language::Quote::Lift<tarnik::testsupport::Key>
    : tarnik::Language::Quote::LiftDefaults<tarnik::testsupport::Key> {
  static Exp lift(const tarnik::testsupport::Key& k) {
    return litE(IntegerL{tarnik::Data::Integer::Integer(k.id)});
  }
};
template <>
struct tarnik::Control::DeepSeq::NFData<tarnik::testsupport::Key> {
  static void rnf(const tarnik::testsupport::Key&) {}
};

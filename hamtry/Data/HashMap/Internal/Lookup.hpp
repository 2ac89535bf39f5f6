#pragma once
// Finding one key.

#include <optional>

#include <Control/Exception.hpp>
#include <Data/HashMap/Internal/Nodes.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

// Where a key sits: absent, or present with its value and its position in a
// collision array (-1 for a leaf).
template <class V>
struct LookupRes {
  struct Absent {};
  struct Present {
    Lazy<V> value;
    Int position;
  };
  std::variant<Absent, Present> value;

  bool isPresent() const noexcept { return value.index() == 1; }
  const Present& present() const { return std::get<Present>(value); }
};
template <class V>
LookupRes<V> Absent() {
  return LookupRes<V>{typename LookupRes<V>::Absent{}};
}
template <class V>
LookupRes<V> Present(Lazy<V> v, Int position) {
  return LookupRes<V>{typename LookupRes<V>::Present{std::move(v), position}};
}

// The unboxed result: a pointer to the stored value cell (null when absent),
// valid while the map lives, and the position.
template <class V>
struct LookupHashResult {
  const Lazy<V>* value;
  Int position;
  explicit operator bool() const noexcept { return value != nullptr; }
};

namespace detail {

// The walk from shift s: the hash is compared before any key; the sought key
// is the equality's first argument.
template <class K, class V>
[[gnu::always_inline]] inline LookupHashResult<V> lookupWalk(Hash h, const K& k, const HashMap<K, V>& m, Shift s) {
  if (m.isEmpty()) return {nullptr, 0};
  const HashMap<K, V>* t = &m;
  // Branch nodes first: they are most of the steps, and a `Full` child's
  // address needs nothing read from its node, so its slot is fetched while
  // the node's kind still is. No child is empty, so a kind is read without a
  // test of the handle.
  Kind kd;
  for (;;) {
    kd = t->node()->kind;
    if (kd == Kind::Full) {
      t = t->childData() + index(h, s);
    } else if (kd == Kind::BitmapIndexed) {
      Bitmap b = t->bitmap(), mk = mask(h, s);
      if ((b & mk) == 0) return {nullptr, 0};
      t = t->childData() + sparseIndex(b, mk);
    } else {
      break;
    }
    s += bitsPerSubkey;
  }
  // Tests rather than a switch, which a compiler may turn into one indirect
  // jump shared with the loop's kind tests.
  if (kd == Kind::Leaf) {
    const auto& n = t->asLeaf();
    if (n.hash == h && keyEq(k, n.leaf.key)) return {&n.leaf.value, -1};
    return {nullptr, 0};
  }
  const auto& n = t->asCollision();
  if (n.hash != h) return {nullptr, 0};
  const auto& a = n.array;
  for (Int i = 0; i < a.size(); ++i)
    if (keyEq(k, a[i].key)) return {&a[i].value, i};
  return {nullptr, 0};
}

#if defined(__x86_64__) && !defined(__POPCNT__)
// Built for plain x86-64, `std::popcount` is a library call that sits on the
// walk's critical path at every sparse node; the walk has a second build
// using the instruction, taken when the processor has it.
inline const bool cpuHasPopcnt = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt") != 0;
}();
template <class K, class V>
[[gnu::target("popcnt")]] LookupHashResult<V> lookupWalkPopcnt(Hash h, const K& k, const HashMap<K, V>& m, Shift s) {
  return lookupWalk(h, k, m, s);
}
#endif

}  // namespace detail

template <class K, class V>
LookupHashResult<V> lookupFrom(Hash h, const K& k, const HashMap<K, V>& m, Shift s) {
#if defined(__x86_64__) && !defined(__POPCNT__)
  if (detail::cpuHasPopcnt) return detail::lookupWalkPopcnt(h, k, m, s);
#endif
  return detail::lookupWalk(h, k, m, s);
}

template <class K, class V>
LookupHashResult<V> lookupRecordCollisionHash(Hash h, const K& k, const HashMap<K, V>& m) {
  return lookupFrom(h, k, m, 0);
}
template <class K, class V>
LookupRes<V> lookupRecordCollision(Hash h, const K& k, const HashMap<K, V>& m) {
  auto r = lookupFrom(h, k, m, 0);
  if (!r) return Absent<V>();
  return Present<V>(*r.value, r.position);
}
template <class K, class V>
const Lazy<V>* lookupHash(const K& k, const HashMap<K, V>& m) {
  return lookupFrom(Internal::hash(k), k, m, 0).value;
}
template <class K, class V>
std::optional<Lazy<V>> lookup(const K& k, const HashMap<K, V>& m) {
  if (const Lazy<V>* v = lookupHash(k, m)) return *v;
  return std::nullopt;
}
template <class K, class V>
std::optional<Lazy<V>> lookupPrime(Hash h, const K& k, const HashMap<K, V>& m) {
  if (const Lazy<V>* v = lookupFrom(h, k, m, 0).value) return *v;
  return std::nullopt;
}
template <class K, class V>
bool member(const K& k, const HashMap<K, V>& m) {
  return lookupHash(k, m) != nullptr;
}
template <class K, class V>
std::optional<Lazy<V>> opBangQuery(const HashMap<K, V>& m, const K& k) {
  return lookup(k, m);
}
template <class K, class V>
Lazy<V> findWithDefault(Lazy<V> d, const K& k, const HashMap<K, V>& m) {
  if (const Lazy<V>* v = lookupHash(k, m)) return *v;
  return d;
}
template <class K, class V>
Lazy<V> lookupDefault(Lazy<V> d, const K& k, const HashMap<K, V>& m) {
  return findWithDefault(std::move(d), k, m);
}

// "Data.HashMap.Internal.(!): key not found": its own entry pushed on the
// caller's stack, or the caller's stack alone when that stack is frozen.
[[noreturn]] void keyNotFound(Control::Exception::CallStack callerStack, bool frozen);

// The value of k; a missing key raises, recording the caller's call stack.
template <class K, class V>
Lazy<V> opBang(const HashMap<K, V>& m, const K& k, Control::Exception::CallStack callerStack = {},
               bool frozen = false) {
  if (const Lazy<V>* v = lookupHash(k, m)) return *v;
  keyNotFound(std::move(callerStack), frozen);
}

}  // namespace Data::HashMap::Internal

}  // namespace tarnik

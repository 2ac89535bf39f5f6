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
  using Block = Array::Block<HashMap<K, V>>;
  const NodeBase<K, V>* t = m.node();
  if (t == nullptr) return {nullptr, 0};
  // The slices not used yet, the next one lowest: a step takes the low five
  // bits and shifts once, rather than shifting by a count it keeps. Merges
  // may ask from shift 65, past the last level: only leaves and collisions
  // sit there, so the slices are never read and the count is only kept in
  // range.
  Hash rest = h >> (s & 63);
  // Branch nodes first: they are most of the steps, and a `Full` child's
  // address needs nothing read from its node, so its slot is fetched while
  // the node's kind still is. No child is empty, so a kind is read without a
  // test of the handle. The walk holds nodes, not handles, so that each
  // step loads one pointer.
  Kind kd;
  for (;;) {
    kd = t->kind;
    unsigned i = static_cast<unsigned>(rest & subkeyMask);
    rest >>= bitsPerSubkey;
    if (kd == Kind::Full) {
      t = static_cast<const Block*>(t)->data()[i].node();
    } else if (kd == Kind::BitmapIndexed) {
      const Block* b = static_cast<const Block*>(t);
      Bitmap bits = b->extra();
      if (((bits >> i) & 1) == 0) return {nullptr, 0};
      // The bits below slot i, in the form that is one instruction with BMI2.
      t = b->data()[std::popcount(bits & ((Bitmap{1} << i) - 1))].node();
    } else {
      break;
    }
  }
  // Tests rather than a switch, which a compiler may turn into one indirect
  // jump shared with the loop's kind tests.
  if (kd == Kind::Leaf) {
    const auto& n = static_cast<const LeafNode<K, V>&>(*t);
    if (n.hash == h && Internal::keyEq(k, n.leaf.key)) return {&n.leaf.value, -1};
    return {nullptr, 0};
  }
  const auto& n = static_cast<const CollisionNode<K, V>&>(*t);
  if (n.hash != h) return {nullptr, 0};
  const auto& a = n.array;
  for (Int i = 0; i < a.size(); ++i)
    if (Internal::keyEq(k, a[i].key)) return {&a[i].value, i};
  return {nullptr, 0};
}

#if defined(__x86_64__) && !(defined(__POPCNT__) && defined(__BMI2__))
#define TARNIK_HAMTRY_WALK_BUILDS 1
// Built for plain x86-64, `std::popcount` is a library call that sits on the
// walk's critical path at every sparse node, and a slot's bit test and the
// mask below it take several instructions each. The walk has builds using
// the processor's instructions, chosen once from what it has (2: popcnt and
// BMI2, 1: popcnt, 0: neither).
inline const int cpuBitOps = [] {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("popcnt") == 0) return 0;
  return __builtin_cpu_supports("bmi2") != 0 ? 2 : 1;
}();
template <class K, class V>
[[gnu::target("popcnt,bmi,bmi2"), gnu::noinline]] LookupHashResult<V> lookupWalkBmi2(Hash h, const K& k,
                                                                                      const HashMap<K, V>& m,
                                                                                      Shift s) {
  return detail::lookupWalk(h, k, m, s);
}
template <class K, class V>
[[gnu::target("popcnt"), gnu::noinline]] LookupHashResult<V> lookupWalkPopcnt(Hash h, const K& k,
                                                                              const HashMap<K, V>& m, Shift s) {
  return detail::lookupWalk(h, k, m, s);
}
// The builds without BMI2, apart so that the common call is a test and a call.
template <class K, class V>
[[gnu::noinline]] LookupHashResult<V> lookupWalkOlder(Hash h, const K& k, const HashMap<K, V>& m, Shift s) {
  if (cpuBitOps == 1) return detail::lookupWalkPopcnt(h, k, m, s);
  return detail::lookupWalk(h, k, m, s);
}
#endif

}  // namespace detail

template <class K, class V>
[[gnu::always_inline]] inline LookupHashResult<V> lookupFrom(Hash h, const K& k, const HashMap<K, V>& m, Shift s) {
#ifdef TARNIK_HAMTRY_WALK_BUILDS
  if (detail::cpuBitOps == 2) [[likely]]
    return detail::lookupWalkBmi2(h, k, m, s);
  return detail::lookupWalkOlder(h, k, m, s);
#else
  return detail::lookupWalk(h, k, m, s);
#endif
}

template <class K, class V>
LookupHashResult<V> lookupRecordCollisionHash(Hash h, const Identity<K>& k, const HashMap<K, V>& m) {
  return Internal::lookupFrom(h, k, m, 0);
}
template <class K, class V>
LookupRes<V> lookupRecordCollision(Hash h, const Identity<K>& k, const HashMap<K, V>& m) {
  auto r = Internal::lookupFrom(h, k, m, 0);
  if (!r) return Internal::Absent<V>();
  return Internal::Present<V>(*r.value, r.position);
}
template <class K, class V>
const Lazy<V>* lookupHash(const Identity<K>& k, const HashMap<K, V>& m) {
  return Internal::lookupFrom(Internal::hash(k), k, m, 0).value;
}
template <class K, class V>
std::optional<Lazy<V>> lookup(const Identity<K>& k, const HashMap<K, V>& m) {
  if (const Lazy<V>* v = Internal::lookupHash(k, m)) return *v;
  return std::nullopt;
}
template <class K, class V>
std::optional<Lazy<V>> lookupPrime(Hash h, const Identity<K>& k, const HashMap<K, V>& m) {
  if (const Lazy<V>* v = Internal::lookupFrom(h, k, m, 0).value) return *v;
  return std::nullopt;
}
template <class K, class V>
bool member(const Identity<K>& k, const HashMap<K, V>& m) {
  return Internal::lookupHash(k, m) != nullptr;
}
template <class K, class V>
std::optional<Lazy<V>> opBangQuery(const HashMap<K, V>& m, const Identity<K>& k) {
  return Internal::lookup(k, m);
}
template <class K, class V>
Lazy<V> findWithDefault(Identity<Lazy<V>> d, const Identity<K>& k, const HashMap<K, V>& m) {
  if (const Lazy<V>* v = Internal::lookupHash(k, m)) return *v;
  return d;
}
// A plain default: its cell is made only when the key is absent.
template <class K, class V>
Lazy<V> findWithDefault(const Identity<V>& d, const Identity<K>& k, const HashMap<K, V>& m) {
  if (const Lazy<V>* v = Internal::lookupHash(k, m)) return *v;
  return Lazy<V>(d);
}
template <class K, class V>
Lazy<V> lookupDefault(Identity<Lazy<V>> d, const Identity<K>& k, const HashMap<K, V>& m) {
  return Internal::findWithDefault(std::move(d), k, m);
}
template <class K, class V>
Lazy<V> lookupDefault(const Identity<V>& d, const Identity<K>& k, const HashMap<K, V>& m) {
  return Internal::findWithDefault(d, k, m);
}

// "Data.HashMap.Internal.(!): key not found": its own entry pushed on the
// caller's stack, or the caller's stack alone when that stack is frozen.
[[noreturn]] void keyNotFound(Control::Exception::CallStack callerStack, bool frozen);

// The value of k; a missing key raises, recording the caller's call stack.
template <class K, class V>
Lazy<V> opBang(const HashMap<K, V>& m, const Identity<K>& k, Control::Exception::CallStack callerStack = {},
               bool frozen = false) {
  if (const Lazy<V>* v = Internal::lookupHash(k, m)) return *v;
  keyNotFound(std::move(callerStack), frozen);
}

}  // namespace Data::HashMap::Internal

}  // namespace tarnik

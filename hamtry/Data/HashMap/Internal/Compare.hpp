/*
 * Compares maps in two ways and hashes them in one. One equality descends both tries node by node
 * in step and stops at the first difference in kind, bitmap, hash, key or value. The other
 * equality, the ordering and the hashes run an entry cursor over each map and see just the leaves
 * and collision buckets, so they can also relate maps of different key types. Caller-given
 * functions may take a value or its lazy cell, and a cell is forced only when the function does
 * not accept cells. The end of the code hooks these functions into Eq, Ord, Hashable and the C++
 * operators.
 */
#pragma once
// Equality, ordering and hashing of maps. None depends on a map's history:
// the node shape follows from the keys' full hashes, and the order of records
// inside a collision bucket is ignored.

#include <algorithm>

#include <Data/HashMap/Internal/Difference.hpp>
#include <Data/HashMap/Internal/List.hpp>
#include <Data/Ord.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

using tarnik::Data::Ord::Ordering;

// The map's `Leaf` and `Collision` nodes in entry order, then t.
template <class K, class V>
tarnik::Data::List::List<HashMap<K, V>> leavesAndCollisions(const HashMap<K, V>& m,
                                                    tarnik::Data::List::List<HashMap<K, V>> t = {}) {
  struct Go {
    // The tail is made inside the delayed step of its head, so the shared cursor advances in list
    // order, one node for each cell demanded. The shared pointer keeps the cursor state alive as
    // long as an undemanded tail refers to it.
    static tarnik::Data::List::List<HashMap<K, V>> from(std::shared_ptr<detail::SharedCursor<K, V>> st,
                                                tarnik::Data::List::List<HashMap<K, V>> t) {
      return tarnik::Data::List::List<HashMap<K, V>>::delay([st, t]() -> tarnik::Data::List::List<HashMap<K, V>> {
        const HashMap<K, V>* n = st->cursor.nextNode();
        if (!n) return t;
        return tarnik::Data::List::cons(*n, from(st, t));
      });
    }
  };
  return Go::from(std::make_shared<detail::SharedCursor<K, V>>(m), std::move(t));
}

namespace detail {

template <class R, class A, class B>
bool relate(const R& r, const Lazy<A>& a, const Lazy<B>& b) {
  // The cell form is tested first, so a function generic enough to accept both receives the cells
  // unforced and must force them itself if it needs the values.
  if constexpr (std::is_invocable_v<const R&, const Lazy<A>&, const Lazy<B>&>)
    return r(a, b);
  else
    return r(a.force(), b.force());
}
template <class C, class A, class B>
Ordering compareCells(const C& c, const Lazy<A>& a, const Lazy<B>& b) {
  if constexpr (std::is_invocable_v<const C&, const Lazy<A>&, const Lazy<B>&>)
    return c(a, b);
  else
    return c(a.force(), b.force());
}

// The structural walk; veq is null for key equality alone.
template <class KEq, class VEq, class K, class V1, class V2>
bool equalGo(const KEq& keq, const VEq* veq, const HashMap<K, V1>& x, const HashMap<K, V2>& y) {
  // Different kinds mean different key sets, because the shape depends only on the hashes; no
  // descent is needed.
  if (x.kind() != y.kind()) return false;
  switch (x.kind()) {
    case Kind::Empty:
      return true;
    case Kind::BitmapIndexed:
      // Equal bitmaps guarantee that children at the same position cover the same hash slot.
      // Bitmaps 0b0101 and 0b0110 both have two children, but the second child belongs to slot 2
      // in one and the first to slot 1 in the other, so pairing by position would be meaningless.
      return x.asBitmapIndexed().bitmap == y.asBitmapIndexed().bitmap &&
             Array::sameArray1([&](const auto& a, const auto& b) { return detail::equalGo(keq, veq, a, b); },
                               x.asBitmapIndexed().array, y.asBitmapIndexed().array);
    case Kind::Full:
      // A full node has a child in each slot, so position and slot coincide and there is no bitmap
      // to compare.
      return Array::sameArray1([&](const auto& a, const auto& b) { return detail::equalGo(keq, veq, a, b); },
                               x.asFull().array, y.asFull().array);
    case Kind::Leaf: {
      const auto& a = x.asLeaf();
      const auto& b = y.asLeaf();
      // The stored hashes are compared before keq runs, so keys that keq calls equal but that hash
      // differently still make the maps unequal. Values are related only once the keys match.
      return a.hash == b.hash && keq(a.leaf.key, b.leaf.key) && (!veq || detail::relate(*veq, a.leaf.value, b.leaf.value));
    }
    case Kind::Collision: {
      const auto& a = x.asCollision();
      const auto& b = y.asCollision();
      // Records sit in the order they were added, so [(a,1),(b,2)] must match [(b,2),(a,1)]. The
      // value relation is part of the matching: a record pairs only with one that agrees in both
      // key and value.
      return a.hash == b.hash &&
             List::isPermutationBy(
                 [&](const L<K, V1>& r1, const L<K, V2>& r2) {
                   return keq(r1.key, r2.key) && (!veq || detail::relate(*veq, r1.value, r2.value));
                 },
                 a.array, b.array);
    }
  }
  return false;
}

// The leaf-sequence equality; vrel is null for keys alone.
template <class KRel, class VRel, class K1, class V1, class K2, class V2>
bool equalLeaves(const KRel& krel, const VRel* vrel, const HashMap<K1, V1>& m1, const HashMap<K2, V2>& m2) {
  // Both cursors advance one node per round. The key types may differ, but krel is asked only
  // about keys whose stored hashes agree, so related keys must hash alike across the two types.
  EntryCursor<K1, V1> c1(m1);
  EntryCursor<K2, V2> c2(m2);
  for (;;) {
    const HashMap<K1, V1>* x = c1.nextNode();
    // When the first map runs out, the second must be out too: with two nodes against three, the
    // third round finds x null and y not, giving false.
    if (!x) return c2.nextNode() == nullptr;
    const HashMap<K2, V2>* y = c2.nextNode();
    if (!y) return false;
    if (x->kind() == Kind::Leaf) {
      if (y->kind() != Kind::Leaf) return false;
      const auto& a = x->asLeaf();
      const auto& b = y->asLeaf();
      if (a.hash != b.hash || !krel(a.leaf.key, b.leaf.key)) return false;
      if (vrel && !detail::relate(*vrel, a.leaf.value, b.leaf.value)) return false;
    } else {
      if (y->kind() != Kind::Collision) return false;
      const auto& a = x->asCollision();
      const auto& b = y->asCollision();
      if (a.hash != b.hash || a.array.size() != b.array.size()) return false;
      if (!List::isPermutationBy(
              [&](const L<K1, V1>& r1, const L<K2, V2>& r2) {
                return krel(r1.key, r2.key) && (!vrel || detail::relate(*vrel, r1.value, r2.value));
              },
              a.array, b.array))
        return false;
    }
  }
}

// Gives the null relation pointer a type. It is not called through that pointer, but the calling
// code must still compile, and taking arguments of any type lets it do so for value types that
// have no relation to each other.
struct NoRelation {
  template <class... A>
  bool operator()(const A&...) const {
    return true;
  }
};

}  // namespace detail

// The structural equality: keys by keq, values by veq (cells or values).
template <class KEq, class VEq, class K, class V1, class V2>
bool equal1(KEq keq, VEq veq, const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  // The walk receives the address of this function's own copy of veq, which outlives the whole
  // recursion.
  return detail::equalGo(keq, &veq, m1, m2);
}
// Whether the two maps hold the same keys; values are never looked at.
template <class K, class V1, class V2>
bool equalKeys(const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  return detail::equalGo([](const K& a, const K& b) { return Internal::keyEq(a, b); },
                         static_cast<const detail::NoRelation*>(nullptr), m1, m2);
}
template <class KRel, class K1, class V1, class K2, class V2>
bool equalKeys1(KRel krel, const HashMap<K1, V1>& m1, const HashMap<K2, V2>& m2) {
  return detail::equalLeaves(krel, static_cast<const detail::NoRelation*>(nullptr), m1, m2);
}
template <class KRel, class VRel, class K1, class V1, class K2, class V2>
bool liftEq2(KRel krel, VRel vrel, const HashMap<K1, V1>& m1, const HashMap<K2, V2>& m2) {
  return detail::equalLeaves(krel, &vrel, m1, m2);
}

// "cmp: Should never happen, leavesAndCollisions includes non Leaf / Collision"
[[noreturn]] void cmpNeverHappens();

// The leaf sequences compared lexicographically: a leaf before a bucket;
// leaves by unsigned hash, key, value; buckets by unsigned hash, size, then
// their records order-blind.
template <class KC, class VC, class K1, class V1, class K2, class V2>
Ordering cmp(KC kc, VC vc, const HashMap<K1, V1>& m1, const HashMap<K2, V2>& m2) {
  EntryCursor<K1, V1> c1(m1);
  EntryCursor<K2, V2> c2(m2);
  for (;;) {
    const HashMap<K1, V1>* x = c1.nextNode();
    const HashMap<K2, V2>* y = c2.nextNode();
    // Both cursors have already moved, so two nulls mean equal sequences. A map whose sequence is
    // a proper prefix of the other's is less, which puts the empty map first.
    if (!x) return y ? Ordering::LT : Ordering::EQ;
    if (!y) return Ordering::GT;
    Kind kx = x->kind(), ky = y->kind();
    if (kx == Kind::Leaf && ky == Kind::Leaf) {
      const auto& a = x->asLeaf();
      const auto& b = y->asLeaf();
      // kc decides only between equal hashes, so this is not an ordering by keys: a single key 9
      // with hash 1 sorts before a single key 3 with hash 2.
      if (a.hash != b.hash) return a.hash < b.hash ? Ordering::LT : Ordering::GT;
      Ordering o = kc(a.leaf.key, b.leaf.key);
      if (o != Ordering::EQ) return o;
      o = detail::compareCells(vc, a.leaf.value, b.leaf.value);
      if (o != Ordering::EQ) return o;
    } else if (kx == Kind::Leaf && ky == Kind::Collision) {
      return Ordering::LT;
    } else if (kx == Kind::Collision && ky == Kind::Leaf) {
      return Ordering::GT;
    } else if (kx == Kind::Collision && ky == Kind::Collision) {
      const auto& a = x->asCollision();
      const auto& b = y->asCollision();
      if (a.hash != b.hash) return a.hash < b.hash ? Ordering::LT : Ordering::GT;
      // Settling the size first means the record comparison below runs only on buckets of equal
      // length.
      if (a.array.size() != b.array.size()) return a.array.size() < b.array.size() ? Ordering::LT : Ordering::GT;
      Ordering o = List::unorderedCompare(
          [&](const L<K1, V1>& r1, const L<K2, V2>& r2) {
            Ordering ok = kc(r1.key, r2.key);
            if (ok != Ordering::EQ) return ok;
            return detail::compareCells(vc, r1.value, r2.value);
          },
          a.array, b.array);
      if (o != Ordering::EQ) return o;
    } else {
      cmpNeverHappens();
    }
  }
}

namespace detail {
// The multiplication is done in the unsigned Hash type, so overflow wraps instead of being
// undefined as it would be for Int. It binds tighter than the xor: the result is (s * fnvPrime) ^
// h, so a salt of 0 yields just h.
inline Int mixSalt(Int s, Hash h) { return static_cast<Int>(static_cast<Hash>(s) * tarnik::Data::Hashable::fnvPrime ^ h); }

// The bucket's entry hashes sorted ascending (signed) and folded into s1.
template <class K, class V, class HK, class HV>
Int hashBucket(Int s1, const Array::Array<L<K, V>>& a, const HK& hk, const HV& hv) {
  std::vector<Int> hs;
  hs.reserve(static_cast<std::size_t>(a.size()));
  // Each entry starts from the same salt s1, not from the previous entry's result, so its hash
  // does not depend on its position.
  for (const auto& r : a) hs.push_back(hv(hk(s1, r.key), r.value));
  // Folding is order-sensitive, so sorting is what makes the result independent of record order:
  // entry hashes 7, -2 and -2, 7 are both folded as -2, then 7.
  std::sort(hs.begin(), hs.end());
  Int acc = s1;
  for (Int e : hs) acc = mixSalt(acc, static_cast<Hash>(e));
  return acc;
}
}  // namespace detail

// The salted hash: leaves mix their stored hash into the salt and hash their
// value with it; buckets as above; the salt threads through the entry order.
template <class K, class V>
Int hashWithSalt(Int s, const HashMap<K, V>& m) {
  auto hk = [](Int salt, const K& k) { return tarnik::Data::Hashable::hashWithSalt(salt, k); };
  auto hv = [](Int salt, const Lazy<V>& v) { return tarnik::Data::Hashable::hashWithSalt(salt, v.force()); };
  EntryCursor<K, V> c(m);
  // An empty map yields no nodes and returns the salt unchanged.
  while (const HashMap<K, V>* n = c.nextNode()) {
    if (n->kind() == Kind::Leaf) {
      const auto& l = n->asLeaf();
      // The stored hash stands in for the key, which is not hashed again. With salt 0 and stored
      // hash 5, the value is hashed with salt 5, and the result becomes the salt for the next
      // node.
      s = hv(detail::mixSalt(s, l.hash), l.leaf.value);
    } else {
      const auto& b = n->asCollision();
      // All keys of a bucket share the one stored hash, so that alone could not tell them apart;
      // hk therefore hashes each key in full.
      s = detail::hashBucket(detail::mixSalt(s, b.hash), b.array, hk, hv);
    }
  }
  return s;
}

// The leaf-sequence hash with given key and value hashes ((salt, x) to an
// integer; the value hash takes the value or its cell).
template <class HK, class HV, class K, class V>
Int liftHashWithSalt2(HK hk, HV hv, Int s, const HashMap<K, V>& m) {
  auto hvc = [&hv](Int salt, const Lazy<V>& v) -> Int {
    if constexpr (std::is_invocable_v<HV&, Int, const Lazy<V>&>)
      return hv(salt, v);
    else
      return hv(salt, v.force());
  };
  EntryCursor<K, V> c(m);
  while (const HashMap<K, V>* n = c.nextNode()) {
    if (n->kind() == Kind::Leaf) {
      const auto& l = n->asLeaf();
      // A leaf's key goes through hk here instead of its stored hash being mixed in, so the result
      // need not equal that of hashWithSalt for the same map. Buckets still mix in their stored
      // hash first.
      s = hvc(hk(s, l.leaf.key), l.leaf.value);
    } else {
      const auto& b = n->asCollision();
      s = detail::hashBucket(detail::mixSalt(s, b.hash), b.array, hk, hvc);
    }
  }
  return s;
}
template <class HV, class K, class V>
Int liftHashWithSalt(HV hv, Int s, const HashMap<K, V>& m) {
  return Internal::liftHashWithSalt2([](Int salt, const K& k) { return tarnik::Data::Hashable::hashWithSalt(salt, k); }, std::move(hv),
                           s, m);
}

template <class VEq, class K, class V1, class V2>
bool liftEq(VEq veq, const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  return Internal::equal1([](const K& a, const K& b) { return Internal::keyEq(a, b); }, std::move(veq), m1, m2);
}
template <class VC, class K, class V1, class V2>
Ordering liftCompare(VC vc, const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  return Internal::cmp([](const K& a, const K& b) { return tarnik::Data::Ord::compare(a, b); }, std::move(vc), m1, m2);
}
template <class KC, class VC, class K1, class V1, class K2, class V2>
Ordering liftCompare2(KC kc, VC vc, const HashMap<K1, V1>& m1, const HashMap<K2, V2>& m2) {
  return Internal::cmp(std::move(kc), std::move(vc), m1, m2);
}

// Record equality: keys, then values when the keys are equal.
template <class K, class V>
bool operator==(const L<K, V>& a, const L<K, V>& b) {
  return Internal::keyEq(a.key, b.key) && tarnik::Data::Eq::opEqualEqual(a.value.force(), b.value.force());
}

}  // namespace Data::HashMap::Internal

// A specialization must be declared in a namespace enclosing its template, so Internal is closed
// above and reopened for the operators below.
template <class K, class V>
  requires tarnik::Data::Eq::IsEq<K> && tarnik::Data::Eq::IsEq<V>
struct tarnik::Data::Eq::Eq<tarnik::Data::HashMap::Internal::HashMap<K, V>> {
  using M = tarnik::Data::HashMap::Internal::HashMap<K, V>;
  static bool opEqualEqual(const M& a, const M& b) {
    return tarnik::Data::HashMap::Internal::equal1([](const K& x, const K& y) { return tarnik::Data::Eq::opEqualEqual(x, y); },
                                           [](const V& x, const V& y) { return tarnik::Data::Eq::opEqualEqual(x, y); }, a, b);
  }
  static bool opSlashEqual(const M& a, const M& b) { return !opEqualEqual(a, b); }
};

template <class K, class V>
  requires tarnik::Data::Ord::IsOrd<K> && tarnik::Data::Ord::IsOrd<V>
struct tarnik::Data::Ord::Ord<tarnik::Data::HashMap::Internal::HashMap<K, V>>
    : tarnik::Data::Ord::OrdDefaults<tarnik::Data::HashMap::Internal::HashMap<K, V>> {
  using M = tarnik::Data::HashMap::Internal::HashMap<K, V>;
  static Ordering compare(const M& a, const M& b) {
    return tarnik::Data::HashMap::Internal::cmp([](const K& x, const K& y) { return tarnik::Data::Ord::compare(x, y); },
                                        [](const V& x, const V& y) { return tarnik::Data::Ord::compare(x, y); }, a, b);
  }
};

// Agrees with the equality above as long as equal values hash equally: equal maps yield the same
// stored hashes in the same order, and buckets are hashed regardless of record order.
template <class K, class V>
  requires tarnik::Data::Hashable::IsHashable<K> && tarnik::Data::Hashable::IsHashable<V>
struct tarnik::Data::Hashable::Hashable<tarnik::Data::HashMap::Internal::HashMap<K, V>>
    : tarnik::Data::Hashable::HashableDefaults<tarnik::Data::HashMap::Internal::HashMap<K, V>> {
  static tarnik::Data::Int::Int hashWithSalt(tarnik::Data::Int::Int s, const tarnik::Data::HashMap::Internal::HashMap<K, V>& m) {
    return tarnik::Data::HashMap::Internal::hashWithSalt(s, m);
  }
};

namespace Data::HashMap::Internal {
// Declared in the map's own namespace so that argument-dependent lookup finds it; C++20 derives !=
// from it.
template <class K, class V>
  requires tarnik::Data::Eq::IsEq<K> && tarnik::Data::Eq::IsEq<V>
bool operator==(const HashMap<K, V>& a, const HashMap<K, V>& b) {
  return tarnik::Data::Eq::Eq<HashMap<K, V>>::opEqualEqual(a, b);
}
// Supplies <, <=, > and >=. A user-written <=> does not provide ==, which is why that operator is
// defined separately.
template <class K, class V>
  requires tarnik::Data::Ord::IsOrd<K> && tarnik::Data::Ord::IsOrd<V>
std::weak_ordering operator<=>(const HashMap<K, V>& a, const HashMap<K, V>& b) {
  return tarnik::Data::Ord::toWeakOrdering(tarnik::Data::Ord::Ord<HashMap<K, V>>::compare(a, b));
}
}  // namespace Data::HashMap::Internal

}  // namespace tarnik

/*
 * Finds the keys two tries share by descending both in step, one subkey of the hash per level. A
 * single recursive function does the walk and leaves the making of result entries to two
 * callbacks, one for leaves and one for bucket records. The combining variants reach it through
 * intersectionWithKeyHash and differ in what they defer; plain intersection calls it directly so
 * that it can reuse leaves. Results are rebuilt from the bottom up, and subtrees that come out
 * empty are dropped.
 */
#pragma once
// Intersection: both tries walked side by side without hashing a key.

#include <Data/HashMap/Internal/Union.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

namespace detail {

// mkLeaf(hash, key, x1, x2, leaf of m1 or null) builds a result leaf;
// mkRecord(record of m1, x2) a result record.
template <class K, class V1, class V2, class V3, class ML, class MR>
HashMap<K, V3> intersect(Shift s, const HashMap<K, V1>& t1, const HashMap<K, V2>& t2, const ML& mkLeaf,
                         const MR& mkRecord) {
  using M = HashMap<K, V3>;
  // Past this test both nodes hold entries, which the kind checks below rely on.
  if (t2.isEmpty() || t1.isEmpty()) return M();
  Kind k1 = t1.kind(), k2 = t2.kind();
  if (k1 == Kind::Leaf) {
    const auto& n = t1.asLeaf();
    // The search starts at shift s with the stored hash, since t2 is already the subtree at this
    // depth.
    auto r = Internal::lookupFrom(n.hash, n.leaf.key, t2, s);
    if (!r) return M();
    return mkLeaf(n.hash, n.leaf.key, n.leaf.value, *r.value, &t1);
  }
  if (k2 == Kind::Leaf) {
    const auto& n = t2.asLeaf();
    auto r = Internal::lookupFrom(n.hash, n.leaf.key, t1, s);
    if (!r) return M();
    // The key passed on is the second map's copy, and null says there is no leaf of the first map
    // to reuse.
    return mkLeaf(n.hash, n.leaf.key, *r.value, n.leaf.value, nullptr);
  }
  // Both sides move one level deeper together, even when one of them is a collision node passed on
  // unchanged.
  auto down = [&](const HashMap<K, V1>& a, const HashMap<K, V2>& b) {
    return detail::intersect<K, V1, V2, V3>(s + bitsPerSubkey, a, b, mkLeaf, mkRecord);
  };
  if (k1 == Kind::Collision) {
    Hash h1 = t1.asCollision().hash;
    if (k2 == Kind::Collision) {
      // A bucket's records share one hash, so buckets with different hashes have no key in common.
      if (t2.asCollision().hash != h1) return M();
      // The bucket step: matched records of the second bucket move to the
      // front of a scratch copy, so each is matched at most once.
      const auto& c1 = t1.asCollision().array;
      const auto& c2 = t2.asCollision().array;
      // Pointers into t2's bucket are shuffled rather than records, so the map itself is
      // untouched.
      std::vector<const L<K, V2>*> d;
      for (const auto& r : c2) d.push_back(&r);
      std::vector<L<K, V3>> out;
      std::size_t j = 0;
      for (Int i = 0; i < c1.size() && j < d.size(); ++i) {
        for (std::size_t p = j; p < d.size(); ++p) {
          if (Internal::keyEq(c1[i].key, d[p]->key)) {
            const L<K, V2>* found = d[p];
            // The unmatched front pointer takes the matched one's place, and ++j then retires the
            // front slot. With first keys a, b, c and d = [c, a, x], a matches at p = 1 and leaves
            // [c, c, x] with j = 1; b finds nothing; c matches at p = 1.
            d[p] = d[j];
            out.push_back(mkRecord(c1[i], found->value));
            ++j;
            break;
          }
        }
      }
      if (out.empty()) return M();
      // A bucket needs at least two records, so a lone survivor becomes a leaf.
      if (out.size() == 1) return M::Leaf(h1, std::move(out[0]));
      Int n = static_cast<Int>(out.size());
      return M::Collision(h1, Array::generate<L<K, V3>>(n, [&](Int i) -> const L<K, V3>& { return out[i]; }));
    }
    if (k2 == Kind::Full) return down(t1, t2.asFull().array[index(h1, s)]);
    const auto& n2 = t2.asBitmapIndexed();
    Bitmap m = mask(h1, s);
    if ((n2.bitmap & m) == 0) return M();
    // The bitmap marks occupied slots and the array stores just those, so the slot's bit has to be
    // turned into a position.
    return down(t1, n2.array[Internal::sparseIndex(n2.bitmap, m)]);
  }
  if (k2 == Kind::Collision) {
    Hash h2 = t2.asCollision().hash;
    // Mirrors the case above, but t1's side stays the first argument because the callbacks tell
    // the two maps apart.
    if (k1 == Kind::Full) return down(t1.asFull().array[index(h2, s)], t2);
    const auto& n1 = t1.asBitmapIndexed();
    Bitmap m = mask(h2, s);
    if ((n1.bitmap & m) == 0) return M();
    return down(n1.array[Internal::sparseIndex(n1.bitmap, m)], t2);
  }
  // The child step.
  Bitmap b1 = t1.bitmap();
  // Leaves and collisions are dealt with by now, so both nodes have children.
  Bitmap b2 = t2.bitmap();
  const auto a1 = t1.children();
  const auto a2 = t2.children();
  if ((b1 & b2) == 0) return M();
  // The shared bits give an upper bound, as some child pairs may yield nothing.
  Array::MArray<M> out = Array::new_<M>(std::popcount(b1 & b2), M());
  Int n = 0, i1 = 0, i2 = 0;
  Bitmap rest = b1 | b2, kept = b1 & b2;
  while (rest != 0) {
    // Isolates the lowest set bit, so slots are visited in the order the children are stored. For
    // b1 = 1101 and b2 = 0111 in binary, the calls pair a1[0] with a2[0] and a1[1] with a2[2].
    Bitmap m = rest & (~rest + 1);
    if ((b1 & m) && (b2 & m)) {
      M r = down(a1[i1], a2[i2]);
      if (r.isEmpty())
        kept &= ~m;
      else
        out.data()[n++] = std::move(r);
      ++i1;
      ++i2;
    } else if (b1 & m) {
      // A child present on one side only is skipped, but its index must still advance or later
      // pairs would be misaligned.
      ++i1;
    } else {
      ++i2;
    }
    rest &= ~m;
  }
  if (n == 0) return M();
  // A lone leaf or collision carries its full hash and can replace its parent. A lone inner node
  // must stay below it, since its slots depend on its depth.
  if (n == 1 && detail::isLeafOrCollision(out.data()[0].kind())) return out.data()[0];
  // Cuts the unused tail so that the array length equals the number of bits left in kept.
  Array::shrink(out, n);
  return Internal::bitmapIndexedOrFull(kept, Array::unsafeFreeze(std::move(out)));
}

}  // namespace detail

// f(key, x1, x2) called during the walk; its result stored as returned.
template <class F, class K, class V1, class V2>
auto intersectionWithKeyHash(F f, const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  using V3 = typename detail::Unlazy<std::decay_t<std::invoke_result_t<F&, const K&, const Lazy<V1>&,
                                                                       const Lazy<V2>&>>>::type;
  using M = HashMap<K, V3>;
  return detail::intersect<K, V1, V2, V3>(
      0, m1, m2,
      [&](Hash h, const K& k, const Lazy<V1>& x1, const Lazy<V2>& x2, const HashMap<K, V1>*) {
        // f runs during the walk; if it returns a Lazy, that is stored without being forced here.
        return M::Leaf(h, L<K, V3>{k, Lazy<V3>(f(k, x1, x2))});
      },
      [&](const L<K, V1>& r, const Lazy<V2>& x2) { return L<K, V3>{r.key, Lazy<V3>(f(r.key, r.value, x2))}; });
}
// Each common key gets the deferred f(key, x1, x2).
template <class F, class K, class V1, class V2>
auto intersectionWithKey(F f, const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  using V3 = std::decay_t<std::invoke_result_t<F&, const K&, const V1&, const V2&>>;
  return Internal::intersectionWithKeyHash(
      [&f](const K& k, const Lazy<V1>& a, const Lazy<V2>& b) {
        // The deferred call may outlive this function, so it captures copies of f, the key and
        // both values; the reference to f serves only during the walk.
        return Lazy<V3>::delay([f, k, a, b] { return V3(f(k, a.force(), b.force())); });
      },
      m1, m2);
}
template <class F, class K, class V1, class V2>
auto intersectionWith(F f, const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  using V3 = std::decay_t<std::invoke_result_t<F&, const V1&, const V2&>>;
  return Internal::intersectionWithKeyHash(
      [&f](const K&, const Lazy<V1>& a, const Lazy<V2>& b) {
        // As in the keyed variant, but the closure doesn't have to hold a key.
        return Lazy<V3>::delay([f, a, b] { return V3(f(a.force(), b.force())); });
      },
      m1, m2);
}
// The first map's entries whose keys the second holds; a leaf of the first
// map met as such stands in the result itself.
template <class K, class V, class W>
HashMap<K, V> intersection(const HashMap<K, V>& m1, const HashMap<K, W>& m2) {
  using M = HashMap<K, V>;
  return detail::intersect<K, V, W, V>(
      0, m1, m2,
      [](Hash h, const K& k, const Lazy<V>& x1, const Lazy<W>&, const M* leaf1) {
        // Returning the existing leaf avoids building a new one; without it, the entry is put
        // together from the key and the first map's value, still deferred if it was.
        if (leaf1) return *leaf1;
        return M::Leaf(h, L<K, V>{k, x1});
      },
      [](const L<K, V>& r, const Lazy<W>&) { return r; });
}

}  // namespace Data::HashMap::Internal

}  // namespace tarnik

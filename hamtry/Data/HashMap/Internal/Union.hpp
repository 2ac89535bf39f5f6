#pragma once
// Union: both tries walked side by side, one hash slice per level; stored
// hashes are reused and keys compared only under equal full hashes.

#include <Data/HashMap/Internal/AlterF.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

// One array with an element per bit of b1 | b2: f of both elements where both
// bitmaps have the bit (computed now, in slot order), else the one side's.
template <class F, class T>
Array::Array<T> unionArrayBy(F f, Bitmap b1, Bitmap b2, const Array::Array<T>& a1, const Array::Array<T>& a2) {
  Bitmap b = b1 | b2;
  Array::MArray<T> out = Array::new_<T>(std::popcount(b), Array::undefinedElem<T>());
  Int i1 = 0, i2 = 0, j = 0;
  while (b != 0) {
    Bitmap m = b & (~b + 1);
    if ((b1 & m) && (b2 & m))
      out.data()[j++] = f(a1[i1++], a2[i2++]);
    else if (b1 & m)
      out.data()[j++] = a1[i1++];
    else
      out.data()[j++] = a2[i2++];
    b &= ~m;
  }
  return Array::unsafeFreeze(std::move(out));
}

// The first bucket's records in order, each key the second also holds
// combined as f(key of the first, first value, second value), then the second
// bucket's records whose keys the first lacks.
template <class F, class K, class V>
Array::Array<L<K, V>> updateOrConcatWithKey(F f, const Array::Array<L<K, V>>& a1, const Array::Array<L<K, V>>& a2) {
  Int n1 = a1.size(), n2 = a2.size();
  std::vector<Int> pos(static_cast<std::size_t>(n2), -1);
  Int u = 0;
  for (Int j = 0; j < n2; ++j) {
    for (Int i = 0; i < n1; ++i)
      if (Internal::keyEq(a2[j].key, a1[i].key)) {
        pos[j] = i;
        break;
      }
    if (pos[j] < 0) ++u;
  }
  if (n1 + u == 0) return Array::generate<L<K, V>>(0, [&](Int) -> const L<K, V>& { return a1[0]; });
  const L<K, V>& fill = n1 > 0 ? a1[0] : a2[0];
  Array::MArray<L<K, V>> out = Array::new_<L<K, V>>(n1 + u, fill);
  Array::copy(a1, 0, out, 0, n1);
  Int e = n1;
  for (Int j = 0; j < n2; ++j) {
    if (pos[j] >= 0) {
      const L<K, V>& r = a1[pos[j]];
      out.data()[pos[j]] = L<K, V>{r.key, Lazy<V>(f(r.key, r.value, a2[j].value))};
    } else {
      out.data()[e++] = a2[j];
    }
  }
  return Array::unsafeFreeze(std::move(out));
}

namespace detail {

inline Hash leafHashCode(const auto& t) {
  return t.kind() == Kind::Leaf ? t.asLeaf().hash : t.asCollision().hash;
}

// Two leaf-like nodes of different hashes under new branch nodes.
template <class K, class V>
HashMap<K, V> join(Shift s, Hash h1, Hash h2, HashMap<K, V> t1, HashMap<K, V> t2) {
  using M = HashMap<K, V>;
  Shift top = s;
  while (mask(h1, s) == mask(h2, s)) s += bitsPerSubkey;
  Bitmap m1 = mask(h1, s), m2 = mask(h2, s);
  M node = m1 < m2 ? M::BitmapIndexed(m1 | m2, Array::pair(std::move(t1), std::move(t2)))
                   : M::BitmapIndexed(m1 | m2, Array::pair(std::move(t2), std::move(t1)));
  while (s > top) {
    s -= bitsPerSubkey;
    node = M::BitmapIndexed(mask(h1, s), Array::singleton(std::move(node)));
  }
  return node;
}

// comb(key, left value, right value) gives the value of a key in both maps;
// leftBiased hands back the left leaf itself for two equal leaves. With
// Force, a leaf's value appended to the other side's bucket is forced.
template <bool Force = false, class K, class V, class C>
HashMap<K, V> merge(Shift s, const HashMap<K, V>& t1, const HashMap<K, V>& t2, const C& comb, bool leftBiased) {
  using M = HashMap<K, V>;
  if (t2.isEmpty()) return t1;
  if (t1.isEmpty()) return t2;
  Kind k1 = t1.kind(), k2 = t2.kind();
  bool leaf1 = isLeafOrCollision(k1), leaf2 = isLeafOrCollision(k2);
  auto sub = [&](const M& a, const M& b) { return detail::merge<Force>(s + bitsPerSubkey, a, b, comb, leftBiased); };
  auto appended = [](const L<K, V>& l, const Array::Array<L<K, V>>& bucket) {
    if constexpr (Force) {
      if (!Internal::indexOf(l.key, bucket)) l.value.force();
    } else {
      (void)l, (void)bucket;
    }
  };
  if (leaf1 && leaf2) {
    Hash h1 = detail::leafHashCode(t1), h2 = detail::leafHashCode(t2);
    if (h1 != h2) return detail::join(s, h1, h2, t1, t2);
    Hash h = h1;
    if (k1 == Kind::Leaf && k2 == Kind::Leaf) {
      const auto& l1 = t1.asLeaf().leaf;
      const auto& l2 = t2.asLeaf().leaf;
      if (Internal::keyEq(l1.key, l2.key)) {
        if (leftBiased) return t1;
        return M::Leaf(h, L<K, V>{l1.key, comb(l1.key, l1.value, l2.value)});
      }
      return Internal::collision(h, l1, l2);
    }
    if (k1 == Kind::Leaf) {
      const auto& l1 = t1.asLeaf().leaf;
      appended(l1, t2.asCollision().array);
      return M::Collision(h, Internal::updateOrSnocWithKey([&](const K& k, const Lazy<V>& a, const Lazy<V>& b) {
                                                   return comb(k, a, b);
                                                 },
                                                 l1.key, l1.value, t2.asCollision().array));
    }
    if (k2 == Kind::Leaf) {
      const auto& l2 = t2.asLeaf().leaf;
      appended(l2, t1.asCollision().array);
      return M::Collision(h, Internal::updateOrSnocWithKey([&](const K& k, const Lazy<V>& a, const Lazy<V>& b) {
                                                   return comb(k, b, a);
                                                 },
                                                 l2.key, l2.value, t1.asCollision().array));
    }
    return M::Collision(h, Internal::updateOrConcatWithKey(comb, t1.asCollision().array, t2.asCollision().array));
  }
  if (!leaf1 && !leaf2) {
    Bitmap b1 = t1.bitmap();
    Bitmap b2 = t2.bitmap();
    const auto a1 = t1.children();
    const auto a2 = t2.children();
    auto a = Internal::unionArrayBy(sub, b1, b2, a1, a2);
    if (k1 == Kind::Full || k2 == Kind::Full) return M::Full(std::move(a));
    return Internal::bitmapIndexedOrFull(b1 | b2, std::move(a));
  }
  if (!leaf1) {
    Hash h2 = detail::leafHashCode(t2);
    if (k1 == Kind::Full) {
      const auto& a1 = t1.asFull().array;
      Int i = index(h2, s);
      return M::Full(Internal::update32(a1, i, sub(a1[i], t2)));
    }
    const auto& n = t1.asBitmapIndexed();
    Bitmap m = mask(h2, s);
    Int i = Internal::sparseIndex(n.bitmap, m);
    if ((n.bitmap & m) == 0) return Internal::bitmapIndexedOrFull(n.bitmap | m, Array::insert(n.array, i, t2));
    return M::BitmapIndexed(n.bitmap, Array::update(n.array, i, sub(n.array[i], t2)));
  }
  Hash h1 = detail::leafHashCode(t1);
  if (k2 == Kind::Full) {
    const auto& a2 = t2.asFull().array;
    Int i = index(h1, s);
    return M::Full(Internal::update32(a2, i, sub(t1, a2[i])));
  }
  const auto& n = t2.asBitmapIndexed();
  Bitmap m = mask(h1, s);
  Int i = Internal::sparseIndex(n.bitmap, m);
  if ((n.bitmap & m) == 0) return Internal::bitmapIndexedOrFull(n.bitmap | m, Array::insert(n.array, i, t1));
  return M::BitmapIndexed(n.bitmap, Array::update(n.array, i, sub(t1, n.array[i])));
}

}  // namespace detail

// A key in both maps gets the deferred f(key, left value, right value).
template <class F, class K, class V>
HashMap<K, V> unionWithKey(F f, const HashMap<K, V>& m1, const HashMap<K, V>& m2) {
  return detail::merge(
      0, m1, m2,
      [&f](const K& k, const Lazy<V>& a, const Lazy<V>& b) {
        return Lazy<V>::delay([f, k, a, b] { return V(f(k, a.force(), b.force())); });
      },
      false);
}
template <class F, class K, class V>
HashMap<K, V> unionWith(F f, const HashMap<K, V>& m1, const HashMap<K, V>& m2) {
  return detail::merge(
      0, m1, m2,
      [&f](const K&, const Lazy<V>& a, const Lazy<V>& b) {
        return Lazy<V>::delay([f, a, b] { return V(f(a.force(), b.force())); });
      },
      false);
}
// A key in both maps keeps the left map's value.
template <class K, class V>
HashMap<K, V> union_(const HashMap<K, V>& m1, const HashMap<K, V>& m2) {
  return detail::merge(
      0, m1, m2, [](const K&, const Lazy<V>& a, const Lazy<V>&) { return a; }, true);
}

// The union of all maps, from the left, each union completed in turn.
template <class R>
auto unions(R&& maps) {
  using M = std::remove_cvref_t<std::ranges::range_reference_t<R>>;
  M acc;
  for (const auto& m : maps) acc = Internal::union_(acc, m);
  return acc;
}

}  // namespace Data::HashMap::Internal

}  // namespace tarnik

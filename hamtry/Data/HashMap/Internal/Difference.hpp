#pragma once
// Difference, composition and the submap test.

#include <Data/HashMap/Internal/Transform.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

// The entries of a whose keys b does not hold, rebuilt by a builder.
template <class K, class V, class W>
HashMap<K, V> difference(const HashMap<K, V>& a, const HashMap<K, W>& b) {
  Builder<K, V> acc;
  EntryCursor<K, V> c(a);
  while (const L<K, V>* e = c.next())
    if (!Internal::lookupHash(e->key, b)) acc.unsafeInsert(e->key, e->value);
  return std::move(acc).build();
}

// As difference, but a key both hold gets f(v, w): none drops it.
template <class F, class K, class V, class W>
HashMap<K, V> differenceWith(F f, const HashMap<K, V>& a, const HashMap<K, W>& b) {
  Builder<K, V> acc;
  EntryCursor<K, V> c(a);
  while (const L<K, V>* e = c.next()) {
    const Lazy<W>* w = Internal::lookupHash(e->key, b);
    if (!w) {
      acc.unsafeInsert(e->key, e->value);
      continue;
    }
    std::optional<Lazy<V>> y;
    if constexpr (std::is_invocable_v<F&, const Lazy<V>&, const Lazy<W>&>)
      y = detail::toLazyOpt<V>(f(e->value, *w));
    else
      y = detail::toLazyOpt<V>(f(e->value.force(), w->force()));
    if (y) acc.unsafeInsert(e->key, *y);
  }
  return std::move(acc).build();
}

// For each (k, v) of ab whose v is a key of bc, (k, the value bc holds for v).
template <class Y, class Z, class X>
HashMap<X, Z> compose(const HashMap<Y, Z>& bc, const HashMap<X, Y>& ab) {
  if (bc.isEmpty()) return HashMap<X, Z>();
  return Internal::mapMaybe(
      [&bc](const Lazy<Y>& v) -> std::optional<Lazy<Z>> {
        if (const Lazy<Z>* u = Internal::lookupHash(v.force(), bc)) return *u;
        return std::nullopt;
      },
      ab);
}

// Whether the children of the second node include those of the first, sub
// comparing the children of common slots in ascending order.
template <class Sub, class T1, class T2>
bool submapBitmapIndexed(Sub sub, Bitmap b1, const Array::Array<T1>& a1, Bitmap b2, const Array::Array<T2>& a2) {
  if ((b1 | b2) != b2) return false;
  Bitmap u = b1 | b2;
  Int i = 0, j = 0;
  for (Bitmap m = u & (~u + 1); m != 0 && m <= u; m <<= 1) {
    if ((b1 & b2 & m) != 0) {
      if (!sub(a1[i], a2[j])) return false;
      ++i;
      ++j;
    } else if ((b2 & m) != 0) {
      ++j;
    }
  }
  return true;
}

// Whether every record of c1 has a record of c2 with an equal key for which
// p holds.
template <class P, class K, class V1, class V2>
bool subsetArray(P p, const Array::Array<L<K, V1>>& c1, const Array::Array<L<K, V2>>& c2) {
  if (c1.size() > c2.size()) return false;
  for (const auto& r1 : c1) {
    const L<K, V2>* found = nullptr;
    for (const auto& r2 : c2)
      if (Internal::keyEq(r1.key, r2.key)) {
        found = &r2;
        break;
      }
    if (!found || !p(r1.value, found->value)) return false;
  }
  return true;
}

namespace detail {
template <class P, class K, class V1, class V2>
bool submapGo(const P& p, Shift s, const HashMap<K, V1>& t1, const HashMap<K, V2>& t2) {
  if (t1.isEmpty()) return true;
  if (t2.isEmpty()) return false;
  auto sub = [&](const HashMap<K, V1>& x, const HashMap<K, V2>& y) { return detail::submapGo(p, s + bitsPerSubkey, x, y); };
  switch (t1.kind()) {
    case Kind::Leaf: {
      const auto& n = t1.asLeaf();
      auto r = Internal::lookupFrom(n.hash, n.leaf.key, t2, s);
      return r && p(n.leaf.value, *r.value);
    }
    case Kind::Collision: {
      Hash h1 = t1.asCollision().hash;
      switch (t2.kind()) {
        case Kind::Collision:
          return h1 == t2.asCollision().hash && Internal::subsetArray(p, t1.asCollision().array, t2.asCollision().array);
        case Kind::Full:
          return detail::submapGo(p, s + bitsPerSubkey, t1, t2.asFull().array[index(h1, s)]);
        case Kind::BitmapIndexed: {
          const auto& n2 = t2.asBitmapIndexed();
          Bitmap m = mask(h1, s);
          if ((n2.bitmap & m) == 0) return false;
          return detail::submapGo(p, s + bitsPerSubkey, t1, n2.array[Internal::sparseIndex(n2.bitmap, m)]);
        }
        default:
          return false;
      }
    }
    case Kind::Full:
      if (t2.kind() != Kind::Full) return false;
      return Internal::submapBitmapIndexed(sub, fullNodeMask, t1.asFull().array, fullNodeMask, t2.asFull().array);
    case Kind::BitmapIndexed: {
      const auto& n1 = t1.asBitmapIndexed();
      if (t2.kind() == Kind::BitmapIndexed)
        return Internal::submapBitmapIndexed(sub, n1.bitmap, n1.array, t2.asBitmapIndexed().bitmap, t2.asBitmapIndexed().array);
      if (t2.kind() == Kind::Full) return Internal::submapBitmapIndexed(sub, n1.bitmap, n1.array, fullNodeMask, t2.asFull().array);
      return false;
    }
    case Kind::Empty:
      break;
  }
  return true;
}
}  // namespace detail

// Whether every key of m1 is in m2 with p(value in m1, value in m2) true; p
// takes the two value cells or the two values.
template <class P, class K, class V1, class V2>
bool isSubmapOfBy(P p, const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  auto pc = [&p](const Lazy<V1>& a, const Lazy<V2>& b) -> bool {
    if constexpr (std::is_invocable_v<P&, const Lazy<V1>&, const Lazy<V2>&>)
      return p(a, b);
    else
      return p(a.force(), b.force());
  };
  return detail::submapGo(pc, 0, m1, m2);
}
template <class K, class V>
bool isSubmapOf(const HashMap<K, V>& m1, const HashMap<K, V>& m2) {
  return Internal::isSubmapOfBy([](const V& a, const V& b) { return tarnik::Data::Eq::opEqualEqual(a, b); }, m1, m2);
}

}  // namespace Data::HashMap::Internal

}  // namespace tarnik

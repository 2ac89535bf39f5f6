#pragma once
// Deletion of one key, with the trie contracting behind it; `alter` and
// `update`.

#include <Data/HashMap/Internal/Insert.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

namespace detail {

template <class K, class V>
HashMap<K, V> deleteGo(Hash h, const K& k, const HashMap<K, V>& t, Shift s) {
  using M = HashMap<K, V>;
  switch (t.kind()) {
    case Kind::Empty:
      return t;
    case Kind::Leaf: {
      const auto& n = t.asLeaf();
      if (n.hash == h && Internal::keyEq(n.leaf.key, k)) return M();
      return t;
    }
    case Kind::Collision: {
      const auto& n = t.asCollision();
      if (n.hash != h) return t;
      auto i = Internal::indexOf(k, n.array);
      if (!i) return t;
      if (n.array.size() == 2) return M::Leaf(h, n.array[1 - *i]);
      return M::Collision(h, Array::delete_(n.array, *i));
    }
    case Kind::BitmapIndexed: {
      Bitmap b = t.bitmap(), m = mask(h, s);
      if ((b & m) == 0) return t;
      Int i = sparseIndex(b, m);
      const M& st = t.childData()[i];
      M st2 = detail::deleteGo(h, k, st, s + bitsPerSubkey);
      if (Internal::ptrEq(st2, st)) return t;
      return detail::afterChildDeleted(t, b, m, i, std::move(st2));
    }
    case Kind::Full: {
      Int i = index(h, s);
      const M& st = t.childData()[i];
      M st2 = detail::deleteGo(h, k, st, s + bitsPerSubkey);
      if (Internal::ptrEq(st2, st)) return t;
      if (st2.isEmpty()) return M::BitmapIndexed(fullNodeMask & ~(Bitmap{1} << i), detail::childrenWithout(t, i));
      return M::Full(detail::childrenWith(t, i, std::move(st2)));
    }
  }
  return t;
}

template <class K, class V>
HashMap<K, V> deleteKeyExistsGo(Int p, Hash h, const HashMap<K, V>& t, Shift s) {
  using M = HashMap<K, V>;
  switch (t.kind()) {
    case Kind::Empty:
    case Kind::Leaf:
      return M();
    case Kind::Collision: {
      const auto& n = t.asCollision();
      if (n.array.size() == 2) return M::Leaf(h, n.array[p == 0 ? 1 : 0]);
      return M::Collision(h, Array::delete_(n.array, p));
    }
    case Kind::BitmapIndexed: {
      Bitmap b = t.bitmap(), m = mask(h, s);
      Int i = sparseIndex(b, m);
      return detail::afterChildDeleted(t, b, m, i, detail::deleteKeyExistsGo(p, h, t.childData()[i], s + bitsPerSubkey));
    }
    case Kind::Full: {
      Int i = index(h, s);
      M st2 = detail::deleteKeyExistsGo(p, h, t.childData()[i], s + bitsPerSubkey);
      if (st2.isEmpty()) return M::BitmapIndexed(fullNodeMask & ~(Bitmap{1} << i), detail::childrenWithout(t, i));
      return M::Full(detail::childrenWith(t, i, std::move(st2)));
    }
  }
  return t;
}

}  // namespace detail

// m without k (h must be k's hash); m itself when k is absent.
template <class K, class V>
HashMap<K, V> deletePrime(Hash h, const Identity<K>& k, const HashMap<K, V>& m) {
  return detail::deleteGo(h, k, m, 0);
}
// The same on a map handed over: updated in place where nothing else holds it.
template <class K, class V>
HashMap<K, V> deletePrime(Hash h, const Identity<K>& k, HashMap<K, V>&& m) {
  detail::updateInPlace(
      h, m, [&](const HashMap<K, V>& t, Shift s) { return detail::deleteGo(h, k, t, s); }, detail::NoGrowth{});
  return std::move(m);
}
template <class K, class V>
HashMap<K, V> delete_(const Identity<K>& k, const HashMap<K, V>& m) {
  Hash h = Internal::hash(k);
  return Internal::deletePrime(h, k, m);
}
template <class K, class V>
HashMap<K, V> delete_(const Identity<K>& k, HashMap<K, V>&& m) {
  Hash h = Internal::hash(k);
  return Internal::deletePrime(h, k, std::move(m));
}
// Removal of a key known to be present at position p (-1 for a leaf).
template <class K, class V>
HashMap<K, V> deleteKeyExists(Int p, Hash h, const Identity<K>& k, const HashMap<K, V>& m) {
  (void)k;
  return detail::deleteKeyExistsGo(p, h, m, 0);
}
// The same on a map handed over, made ready (see PendingWrite, and
// `alongside` there).
template <class K, class V, class Alongside = detail::NothingAlongside>
PendingWrite<K, V> prepareDeleteKeyExists(Int p, Hash h, const Identity<K>& k, HashMap<K, V>& m, const Alongside& alongside = {}) {
  (void)k;
  return detail::prepareUpdate(
      h, m, [&](const HashMap<K, V>& t, Shift s) { return detail::deleteKeyExistsGo(p, h, t, s); }, detail::NoGrowth{},
      detail::inspectThen(detail::NoInspection{}, alongside));
}
template <class K, class V>
HashMap<K, V> deleteKeyExists(Int p, Hash h, const Identity<K>& k, HashMap<K, V>&& m) {
  Internal::prepareDeleteKeyExists(p, h, k, m).commit();
  return std::move(m);
}

namespace detail {
template <class V>
std::optional<Lazy<V>> toLazyOpt(std::optional<Lazy<V>> r) {
  return r;
}
template <class V>
  requires(!IsLazy<V>)
std::optional<Lazy<V>> toLazyOpt(std::optional<V> r) {
  if (!r) return std::nullopt;
  return Lazy<V>(std::move(*r));
}

// f called with the lookup of k in m, deferred when f takes it so: the
// deferred lookup owns a copy of m, which holds m's root only while
// something holds that lookup.
template <class V, class F, class K>
auto callWithLookup(const F& f, const K& k, const HashMap<K, V>& m) {
  using Opt = std::optional<Lazy<V>>;
  if constexpr (std::is_invocable_v<const F&, Lazy<Opt>>)
    return f(Lazy<Opt>::delay([k, m] { return Internal::lookup(k, m); }));
  else
    return f(Internal::lookup(k, m));
}

// update's function for alter: none for an absent key, f(value) else.
template <class V, class F>
auto updating(const F& f) {
  return [&f](const std::optional<Lazy<V>>& cur) -> std::optional<Lazy<V>> {
    if (!cur) return std::nullopt;
    return detail::toLazyOpt<V>(f(*cur));
  };
}
}  // namespace detail

// f receives the current value (optional) and gives the new one: none
// deletes k, some value binds it. f may take the current value deferred, as a
// `Lazy<std::optional<Lazy<V>>>`; the lookup then runs only if f demands it.
template <class K, class V, class F>
HashMap<K, V> alter(F f, const Identity<K>& k, const HashMap<K, V>& m) {
  auto r = detail::toLazyOpt<V>(detail::callWithLookup<V>(f, k, m));
  if (!r) return Internal::delete_(k, m);
  return Internal::insert(k, *r, m);
}
// The same on a map handed over: the deletion or insertion updates it in
// place where nothing else holds it (a lookup that f keeps holds it).
template <class K, class V, class F>
HashMap<K, V> alter(F f, const Identity<K>& k, HashMap<K, V>&& m) {
  auto r = detail::toLazyOpt<V>(detail::callWithLookup<V>(f, k, m));
  if (!r) return Internal::delete_(k, std::move(m));
  return Internal::insert(k, *r, std::move(m));
}

// f gives the new value (optional) of a present key; an absent key leaves m.
template <class K, class V, class F>
HashMap<K, V> update(F f, const Identity<K>& k, const HashMap<K, V>& m) {
  return Internal::alter(detail::updating<V>(f), k, m);
}
template <class K, class V, class F>
HashMap<K, V> update(F f, const Identity<K>& k, HashMap<K, V>&& m) {
  return Internal::alter(detail::updating<V>(f), k, std::move(m));
}

}  // namespace Data::HashMap::Internal

}  // namespace tarnik

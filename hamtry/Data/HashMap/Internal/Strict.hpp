#pragma once
// The value-strict operations on the same trie: every value an operation
// stores is evaluated first (to its outermost form), a combining function's
// result as soon as it is computed; values carried over unchanged and values
// that are not stored stay as they are. A lazy and a strict map of the same
// entries are the same nodes.
//
// Values are given as plain values or as cells (`Lazy<V>`, forced here, their
// identity kept). A caller's function receives forced values, or cells when
// it takes `const Lazy<V>&` (then it decides what to force), and returns a
// value or a cell.

#include <Data/HashMap/Internal.hpp>

namespace tarnik {

namespace Data::HashMap::Internal::Strict {

using Internal::Builder;
using Internal::HashMap;

// "Data.HashMap.alterF internal error: hit test_bottom" and its entry.
Control::Exception::ErrorCall testBottomError();
// "Data.HashMap.alterF internal error: impossible adjust" and its entry.
Control::Exception::ErrorCall impossibleAdjustError();
// Raises "Data.HashMap.alterF internal error: hit bogus#" with its entry.
[[noreturn]] void bogusHash();

// Constants of every type that raise on every demand.
template <class T>
const Lazy<T>& test_bottom() {
  static const Lazy<T> cell = Lazy<T>::delay([]() -> T { throw testBottomError(); });
  return cell;
}
template <class T>
const Lazy<T>& impossibleAdjust() {
  static const Lazy<T> cell = Lazy<T>::delay([]() -> T { throw impossibleAdjustError(); });
  return cell;
}

namespace detail {

// x as an evaluated cell: a given cell forced (the same cell), a value wrapped.
template <class V, class X>
Lazy<V> forced(X&& x) {
  if constexpr (std::is_same_v<std::decay_t<X>, Lazy<V>>) {
    x.force();
    return x;
  } else {
    return Lazy<V>(V(std::forward<X>(x)));
  }
}
// x as the walks store it: a given cell forced (the same cell), a value as
// the plain value it is, which a new leaf holds in one block with it.
template <class V, class X>
auto forcedOrPlain(X&& x) {
  if constexpr (std::is_same_v<std::decay_t<X>, Lazy<V>>) {
    x.force();
    return Lazy<V>(std::forward<X>(x));
  } else {
    return V(std::forward<X>(x));
  }
}
template <class V, class O>
std::optional<Lazy<V>> forcedOpt(O&& o) {
  if (!o) return std::nullopt;
  return detail::forced<V>(*std::forward<O>(o));
}

template <class X>
struct Unlazy {
  using type = X;
};
template <class X>
struct Unlazy<Lazy<X>> {
  using type = X;
};
template <class X>
using UnlazyT = typename Unlazy<std::decay_t<X>>::type;

// f applied to cells when it takes them, else to the forced values.
template <class F, class... Pre, class A, class B>
auto call2(const F& f, const Lazy<A>& a, const Lazy<B>& b, const Pre&... pre) {
  if constexpr (std::is_invocable_v<const F&, const Pre&..., const Lazy<A>&, const Lazy<B>&>)
    return f(pre..., a, b);
  else
    return f(pre..., a.force(), b.force());
}

}  // namespace detail

// ---------------------------------------------------------------------------
// One key.

template <class K, class V>
HashMap<K, V> singleton(const K& k, const Lazy<V>& v) {
  Lazy<V> x = detail::forced<V>(v);
  return HashMap<K, V>::Leaf(Internal::hash(k), L<K, V>{k, std::move(x)});
}
template <class K, class V>
  requires(!IsLazy<std::decay_t<V>>)
HashMap<K, std::decay_t<V>> singleton(const K& k, V&& v) {
  return Strict::singleton<K, std::decay_t<V>>(k, Lazy<std::decay_t<V>>(std::forward<V>(v)));
}
// Refused: a key without hashing (the error names it, or its part at fault,
// and the remedy).
template <class K, class V>
  requires(!tarnik::Data::Hashable::IsHashable<K>)
typename tarnik::Data::Hashable::NoHashing<K>::type singleton(const K& k, V&& v);

// v forced, then the core insertion: the map itself when a leaf already holds
// the very cell.
template <class K, class V>
HashMap<K, V> insert(const Identity<K>& k, const Identity<Lazy<V>>& v, const HashMap<K, V>& m) {
  Lazy<V> x = detail::forced<V>(v);
  return Internal::insertPrime(Internal::hash(k), k, x, m);
}
template <class K, class V>
HashMap<K, V> insert(const Identity<K>& k, const Identity<V>& v, const HashMap<K, V>& m) {
  return Strict::insert(k, Lazy<V>(v), m);
}
// A map handed over is updated in place where nothing else holds it.
template <class K, class V>
HashMap<K, V> insert(const Identity<K>& k, const Identity<Lazy<V>>& v, HashMap<K, V>&& m) {
  Lazy<V> x = detail::forced<V>(v);
  return Internal::insertPrime(Internal::hash(k), k, x, std::move(m));
}
template <class K, class V>
HashMap<K, V> insert(const Identity<K>& k, const Identity<V>& v, HashMap<K, V>&& m) {
  return Strict::insert(k, Lazy<V>(v), std::move(m));
}

// f receives the current value (optional cells; deferred when f takes a
// `Lazy<std::optional<Lazy<V>>>`); none deletes k, some value is forced and
// bound.
template <class K, class V, class F>
HashMap<K, V> alter(F f, const Identity<K>& k, const HashMap<K, V>& m) {
  std::optional<Lazy<V>> x = detail::forcedOpt<V>(Internal::detail::callWithLookup<V>(f, k, m));
  if (!x) return Internal::delete_(k, m);
  return Strict::insert(k, *x, m);
}
// The same on a map handed over: the deletion or insertion updates it in
// place where nothing else holds it (a lookup that f keeps holds it).
template <class K, class V, class F>
HashMap<K, V> alter(F f, const Identity<K>& k, HashMap<K, V>&& m) {
  std::optional<Lazy<V>> x = detail::forcedOpt<V>(Internal::detail::callWithLookup<V>(f, k, m));
  if (!x) return Internal::delete_(k, std::move(m));
  return Strict::insert(k, *x, std::move(m));
}

namespace detail {
// update's function for alter: none for an absent key, f(value) else.
template <class V, class F>
auto updating(const F& f) {
  return [&f](const std::optional<Lazy<V>>& cur) -> std::optional<Lazy<V>> {
    if (!cur) return std::nullopt;
    return Internal::detail::toLazyOpt<V>(Internal::detail::callV(f, *cur));
  };
}
}  // namespace detail

// f(value) for a present key; an absent key gives the map itself, f uncalled.
template <class K, class V, class F>
HashMap<K, V> update(F f, const Identity<K>& k, const HashMap<K, V>& m) {
  return Strict::alter(detail::updating<V>(f), k, m);
}
template <class K, class V, class F>
HashMap<K, V> update(F f, const Identity<K>& k, HashMap<K, V>&& m) {
  return Strict::alter(detail::updating<V>(f), k, std::move(m));
}

// The key hashed and looked up once; functor F's map rebuilds from the
// finding without a second search. An absent key staying absent, or a
// present key given its very cell back, gives the map itself.
template <class F, class Fn, class K, class V>
auto alterFEager(Fn f, const Identity<K>& k, const HashMap<K, V>& m) {
  using Opt = std::optional<Lazy<V>>;
  Hash h = Internal::hash(k);
  auto r = Internal::lookupRecordCollisionHash(h, k, m);
  auto callF = [&](Opt cur) {
    if constexpr (std::is_invocable_v<const Fn&, Lazy<Opt>>)
      return f(Lazy<Opt>(std::move(cur)));
    else
      return f(std::move(cur));
  };
  if (!r) {
    return tarnik::Data::Functor::Functor<F>::fmap(
        [h, k, m](const auto& r0) -> HashMap<K, V> {
          Opt v = detail::forcedOpt<V>(Internal::detail::toLazyOpt<V>(r0));
          if (!v) return m;
          return Internal::insertNewKey(h, k, *v, m);
        },
        callF(Opt()));
  }
  Lazy<V> old = *r.value;
  Int p = r.position;
  return tarnik::Data::Functor::Functor<F>::fmap(
      [h, k, m, old, p](const auto& r0) -> HashMap<K, V> {
        Opt v = detail::forcedOpt<V>(Internal::detail::toLazyOpt<V>(r0));
        if (!v) return Internal::deleteKeyExists(p, h, k, m);
        if (Internal::ptrEq(*v, old)) return m;
        return Internal::insertKeyExists(p, h, k, *v, m);
      },
      callF(Opt(old)));
}

// One hash for the lookup (deferred, run at most once), the deletion and the
// insertion; a new value is forced when F's map rebuilds.
template <class F, class Fn, class K, class V>
auto alterF(Fn f, const Identity<K>& k, const HashMap<K, V>& m) {
  return Internal::alterFWith<F>(std::move(f), k, m, [](const auto& r0) {
    return detail::forcedOpt<V>(Internal::detail::toLazyOpt<V>(r0));
  });
}

// alterFEager; the two extra values are never looked at.
template <class F, class X, class Fn, class K, class V>
auto alterFWeird(const X&, const X&, Fn f, const Identity<K>& k, const HashMap<K, V>& m) {
  return Strict::alterFEager<F>(std::move(f), k, m);
}

namespace detail {
// Every branch on the path is copied, even when the key is absent below. g
// gives a cell or a plain value, which a new leaf holds in one block.
template <class K, class V, class G>
HashMap<K, V> adjustGo(Hash h, const K& k, const G& g, const HashMap<K, V>& t, Shift s) {
  using M = HashMap<K, V>;
  switch (t.kind()) {
    case Kind::Empty:
      return t;
    case Kind::Leaf: {
      const auto& n = t.asLeaf();
      if (n.hash == h && Internal::keyEq(n.leaf.key, k)) {
        auto y = g(n.leaf.value);
        if constexpr (IsLazy<decltype(y)>)
          return M::Leaf(h, L<K, V>{k, std::move(y)});
        else
          return Internal::detail::leafWithValue<K, V>(h, k, std::move(y));
      }
      return t;
    }
    case Kind::BitmapIndexed: {
      Bitmap b = t.bitmap(), m = mask(h, s);
      if ((b & m) == 0) return t;
      Int i = sparseIndex(b, m);
      const auto a = t.children();
      return M::BitmapIndexed(b, Array::update(a, i, detail::adjustGo(h, k, g, a[i], s + bitsPerSubkey)));
    }
    case Kind::Full: {
      Int i = index(h, s);
      const auto a = t.children();
      return M::Full(Internal::update32(a, i, detail::adjustGo(h, k, g, a[i], s + bitsPerSubkey)));
    }
    case Kind::Collision: {
      const auto& n = t.asCollision();
      if (n.hash != h) return t;
      Int cnt = n.array.size();
      for (Int i = 0; i < cnt; ++i)
        if (Internal::keyEq(k, n.array[i].key))
          return M::Collision(h, Array::update(n.array, i, L<K, V>{k, Internal::detail::toLazy<V>(g(n.array[i].value))}));
      return M::Collision(h, n.array);
    }
  }
  return t;
}

// adjust's modifier: f(value) forced at once.
template <class V, class F>
auto applying(const F& f) {
  return [&f](const Lazy<V>& y) { return detail::forcedOrPlain<V>(Internal::detail::callV(f, y)); };
}
}  // namespace detail

// The value of a present key replaced by f(value), forced at once; the
// argument key replaces the stored one.
template <class F, class K, class V>
HashMap<K, V> adjust(F f, const Identity<K>& k, const HashMap<K, V>& m) {
  Hash h = Internal::hash(k);
  return Strict::detail::adjustGo(h, k, detail::applying<V>(f), m, 0);
}
// The same on a map handed over, made ready (see PendingWrite, and
// `alongside` there): the nodes that nothing else holds are updated in
// place, from the first shared node down the path is copied as above.
template <class F, class K, class V, class Alongside = Internal::detail::NothingAlongside>
Internal::PendingWrite<K, V> prepareAdjust(F f, const Identity<K>& k, HashMap<K, V>& m, const Alongside& alongside = {}) {
  Hash h = Internal::hash(k);
  auto g = detail::applying<V>(f);
  return Internal::detail::prepareUpdate(
      h, m, [&](const HashMap<K, V>& t, Shift s) { return Strict::detail::adjustGo(h, k, g, t, s); },
      Internal::detail::NoGrowth{}, Internal::detail::inspectThen(Internal::detail::NoInspection{}, alongside));
}
template <class F, class K, class V>
HashMap<K, V> adjust(F f, const Identity<K>& k, HashMap<K, V>&& m) {
  Strict::prepareAdjust(std::move(f), k, m).commit();
  return std::move(m);
}

// ---------------------------------------------------------------------------
// Combining insertion and construction.

// Absent: (k, v), v forced. Present with y: f(v, y) forced; v is forced only
// when f takes forced values or forces its cell.
template <class F, class K, class V>
HashMap<K, V> insertWith(F f, const Identity<K>& k, const Identity<Lazy<V>>& v, const HashMap<K, V>& m) {
  Hash h = Internal::hash(k);
  return Internal::detail::upsert<true>(
      h, k, v, [&](const Lazy<V>& y) { return detail::forcedOrPlain<V>(detail::call2(f, v, y)); }, false, m, 0);
}
template <class F, class K, class V>
HashMap<K, V> insertWith(F f, const Identity<K>& k, const Identity<V>& v, const HashMap<K, V>& m) {
  return Strict::insertWith(std::move(f), k, Lazy<V>(v), m);
}
// The same on a map handed over, made ready (see PendingWrite, and
// `alongside` there); `found` is set to k's value cell in the map as the
// write will leave it (looked up there, before anything is written and
// before `alongside` runs), null when k is not found there.
template <class F, class K, class V, class Alongside = Internal::detail::NothingAlongside>
Internal::PendingWrite<K, V> prepareInsertWith(F f, const Identity<K>& k, const Identity<Lazy<V>>& v, HashMap<K, V>& m,
                                               const Lazy<V>** found = nullptr, const Alongside& alongside = {}) {
  Hash h = Internal::hash(k);
  auto look = [&](const HashMap<K, V>& t, Shift s) {
    if (found != nullptr) *found = Internal::lookupFrom(h, k, t, s).value;
  };
  return Internal::detail::prepareUpsert<true>(
      h, k, v, [&](const Lazy<V>& y) { return detail::forcedOrPlain<V>(detail::call2(f, v, y)); }, false, m,
      static_cast<const HashMap<K, V>*>(nullptr), Internal::detail::inspectThen(look, alongside));
}
// On a map handed over: updated in place where nothing else holds it.
template <class F, class K, class V>
HashMap<K, V> insertWith(F f, const Identity<K>& k, const Identity<Lazy<V>>& v, HashMap<K, V>&& m) {
  Strict::prepareInsertWith(std::move(f), k, v, m).commit();
  return std::move(m);
}
template <class F, class K, class V>
HashMap<K, V> insertWith(F f, const Identity<K>& k, const Identity<V>& v, HashMap<K, V>&& m) {
  return Strict::insertWith(std::move(f), k, Lazy<V>(v), std::move(m));
}

// Into a builder's map, in place: a present key gets f(k, v, y) forced.
template <class F, class K, class V>
void unsafeInsertWithKey(F f, const K& k, const Lazy<V>& v, Builder<K, V>& b) {
  b.unsafeInsertWithKeyPrime([&f](const K& key, const Lazy<V>& x, const Lazy<V>& y) { return detail::call2(f, x, y, key); },
                             k, v);
}

// The pairs folded from the left in place; a later pair (k, x) of a present
// key gives f(k, x, old).
template <class F, class R, class P = Internal::detail::PairOf<R>, class K = std::remove_cvref_t<typename P::first_type>,
          class V = Internal::detail::ValueOf<P>>
HashMap<K, V> fromListWithKey(F f, R&& xs) {
  Builder<K, V> b;
  for (auto&& p : xs) Strict::unsafeInsertWithKey(f, p.first, Internal::detail::valueCell<V>(p.second), b);
  return std::move(b).build();
}
template <class F, class R, class P = Internal::detail::PairOf<R>, class K = std::remove_cvref_t<typename P::first_type>,
          class V = Internal::detail::ValueOf<P>>
HashMap<K, V> fromListWith(F f, R&& xs) {
  return Strict::fromListWithKey(
      [&f](const K&, const Lazy<V>& x, const Lazy<V>& y) { return detail::call2(f, x, y); }, std::forward<R>(xs));
}

// Each value forced, then inserted in place; a repeated key keeps the last
// pair (unless a leaf already holds the very cell).
template <class R, class P = Internal::detail::PairOf<R>, class K = std::remove_cvref_t<typename P::first_type>,
          class V = Internal::detail::ValueOf<P>>
HashMap<K, V> fromList(R&& xs) {
  Builder<K, V> b;
  for (auto&& p : xs) b.unsafeInsert(p.first, detail::forced<V>(Internal::detail::valueCell<V>(p.second)));
  return std::move(b).build();
}
template <class K, class V>
HashMap<K, V> fromList(std::initializer_list<std::pair<K, V>> xs) {
  return Strict::fromList(std::vector<std::pair<K, V>>(xs));
}
// Refused: a key without hashing (the error names it, or its part at fault,
// and the remedy).
template <class R, class P = Internal::detail::PairOf<R>, class K = std::remove_cvref_t<typename P::first_type>>
  requires(!tarnik::Data::Hashable::IsHashable<K>)
typename tarnik::Data::Hashable::NoHashing<K>::type fromList(R&& xs);
template <class K, class V>
  requires(!tarnik::Data::Hashable::IsHashable<K>)
typename tarnik::Data::Hashable::NoHashing<K>::type fromList(std::initializer_list<std::pair<K, V>> xs);

// ---------------------------------------------------------------------------
// Collision buckets.

// The record of k given f(old) forced, the argument key stored; the bucket
// itself when k is absent (f uncalled).
template <class F, class K, class V>
Array::Array<L<K, V>> updateWith(F f, const K& k, const Array::Array<L<K, V>>& a) {
  Int n = a.size();
  for (Int i = 0; i < n; ++i)
    if (Internal::keyEq(k, a[i].key))
      return Array::update(a, i, L<K, V>{k, detail::forced<V>(Internal::detail::callV(f, a[i].value))});
  return a;
}
// The record of k given f(k, x, old) forced; or (k, x), x forced, appended.
template <class F, class K, class V>
Array::Array<L<K, V>> updateOrSnocWithKey(F f, const K& k, const Lazy<V>& x, const Array::Array<L<K, V>>& a) {
  Int n = a.size();
  for (Int i = 0; i < n; ++i)
    if (Internal::keyEq(k, a[i].key)) return Array::update(a, i, L<K, V>{k, detail::forced<V>(detail::call2(f, x, a[i].value, k))});
  return Array::snoc(a, L<K, V>{k, detail::forced<V>(x)});
}

// ---------------------------------------------------------------------------
// Maps, filters and traversal.

template <class F, class K, class V>
auto mapWithKey(F f, const HashMap<K, V>& m) {
  using V2 = detail::UnlazyT<decltype(Internal::detail::callKV(f, std::declval<const K&>(),
                                                                std::declval<const Lazy<V>&>()))>;
  return Internal::detail::mapNodes<K, V, V2>(
      m, [&f](const K& k, const Lazy<V>& v) { return detail::forced<V2>(Internal::detail::callKV(f, k, v)); });
}
template <class F, class K, class V>
auto map(F f, const HashMap<K, V>& m) {
  return Strict::mapWithKey([&f](const K&, const Lazy<V>& v) { return Internal::detail::callV(f, v); }, m);
}

template <class F, class K, class V>
auto mapMaybeWithKey(F f, const HashMap<K, V>& m) {
  using Opt = std::decay_t<decltype(Internal::detail::callKV(f, std::declval<const K&>(),
                                                             std::declval<const Lazy<V>&>()))>;
  using V2 = detail::UnlazyT<typename Opt::value_type>;
  using M2 = HashMap<K, V2>;
  return Internal::filterMapAux(
      [&f](const HashMap<K, V>& leaf) -> std::optional<M2> {
        const auto& n = leaf.asLeaf();
        auto w = Internal::detail::callKV(f, n.leaf.key, n.leaf.value);
        if (!w) return std::nullopt;
        return M2::Leaf(n.hash, L<K, V2>{n.leaf.key, detail::forced<V2>(std::move(*w))});
      },
      [&f](const L<K, V>& r) -> std::optional<L<K, V2>> {
        auto w = Internal::detail::callKV(f, r.key, r.value);
        if (!w) return std::nullopt;
        return L<K, V2>{r.key, detail::forced<V2>(std::move(*w))};
      },
      m);
}
template <class F, class K, class V>
auto mapMaybe(F f, const HashMap<K, V>& m) {
  return Strict::mapMaybeWithKey([&f](const K&, const Lazy<V>& v) { return Internal::detail::callV(f, v); }, m);
}

// The actions' results are values, so the traversal stores them evaluated.
template <class Ap, class F, class K, class V>
auto traverseWithKey(F f, const HashMap<K, V>& m) {
  return Internal::traverseWithKey<Ap>(std::move(f), m);
}

// ---------------------------------------------------------------------------
// Merges.

// A key in both maps gets f(key, left value, right value), forced at once.
template <class F, class K, class V>
HashMap<K, V> unionWithKey(F f, const HashMap<K, V>& m1, const HashMap<K, V>& m2) {
  return Internal::detail::merge<true>(
      0, m1, m2,
      [&f](const K& k, const Lazy<V>& a, const Lazy<V>& b) { return detail::forced<V>(detail::call2(f, a, b, k)); },
      false);
}
template <class F, class K, class V>
HashMap<K, V> unionWith(F f, const HashMap<K, V>& m1, const HashMap<K, V>& m2) {
  return Internal::detail::merge<true>(
      0, m1, m2, [&f](const K&, const Lazy<V>& a, const Lazy<V>& b) { return detail::forced<V>(detail::call2(f, a, b)); },
      false);
}

// Each common key gets f(key, x1, x2), forced when the walk meets it.
template <class F, class K, class V1, class V2>
auto intersectionWithKey(F f, const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  using V3 = detail::UnlazyT<decltype(detail::call2(f, std::declval<const Lazy<V1>&>(), std::declval<const Lazy<V2>&>(),
                                                    std::declval<const K&>()))>;
  return Internal::intersectionWithKeyHash(
      [&f](const K& k, const Lazy<V1>& a, const Lazy<V2>& b) { return detail::forced<V3>(detail::call2(f, a, b, k)); },
      m1, m2);
}
template <class F, class K, class V1, class V2>
auto intersectionWith(F f, const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  using V3 = detail::UnlazyT<decltype(detail::call2(f, std::declval<const Lazy<V1>&>(), std::declval<const Lazy<V2>&>()))>;
  return Internal::intersectionWithKeyHash(
      [&f](const K&, const Lazy<V1>& a, const Lazy<V2>& b) { return detail::forced<V3>(detail::call2(f, a, b)); }, m1,
      m2);
}

// The entries of a, built afresh in place: a key absent from b keeps its
// value (forced); a present one gets f(v, w) (none drops it), forced.
template <class F, class K, class V, class W>
HashMap<K, V> differenceWith(F f, const HashMap<K, V>& a, const HashMap<K, W>& b) {
  Builder<K, V> acc;
  EntryCursor<K, V> c(a);
  while (const L<K, V>* e = c.next()) {
    const Lazy<W>* w = Internal::lookupHash(e->key, b);
    if (!w) {
      acc.unsafeInsert(e->key, detail::forced<V>(e->value));
      continue;
    }
    std::optional<Lazy<V>> y = detail::forcedOpt<V>(Internal::detail::toLazyOpt<V>(detail::call2(f, e->value, *w)));
    if (y) acc.unsafeInsert(e->key, *y);
  }
  return std::move(acc).build();
}

}  // namespace Data::HashMap::Internal::Strict

}  // namespace tarnik

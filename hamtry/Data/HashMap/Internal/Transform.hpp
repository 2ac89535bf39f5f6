/*
 * Derives new maps from old ones by recursion over the five node kinds. Value maps and traversals
 * leave keys alone, so they copy hashes, bitmaps and shape without hashing anything. Filters also
 * keep the hashes but may lose entries, so they shrink nodes on the way back up to keep the trie
 * in its normal form. Changing the keys invalidates the shape, and that case alone builds a map
 * from scratch. User functions are called through two small adapters that decide whether a value
 * is forced first.
 */
#pragma once
// Maps, filters and traversals.
//
// The value maps build the result's nodes at once (the shape costs one walk)
// and leave every value deferred: f runs when a value is demanded, at most
// once per value.

#include <Data/HashMap/Internal/Folds.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

namespace detail {

// mk(key, lazy value) must return a Lazy<V2>; it is called once per entry while the nodes are
// built, so what it does directly is eager and only what it wraps in a Lazy is put off.
template <class K, class V, class V2, class MkValue>
HashMap<K, V2> mapNodes(const HashMap<K, V>& t, const MkValue& mk) {
  using M = HashMap<K, V2>;
  switch (t.kind()) {
    case Kind::Empty:
      return M();
    case Kind::Leaf: {
      const auto& n = t.asLeaf();
      return M::Leaf(n.hash, L<K, V2>{n.leaf.key, mk(n.leaf.key, n.leaf.value)});
    }
    case Kind::Collision: {
      const auto& n = t.asCollision();
      return M::Collision(n.hash, Array::generate<L<K, V2>>(n.array.size(), [&](Int i) {
                            return L<K, V2>{n.array[i].key, mk(n.array[i].key, n.array[i].value)};
                          }));
    }
    case Kind::BitmapIndexed: {
      const auto& n = t.asBitmapIndexed();
      return M::BitmapIndexed(n.bitmap, Array::generate<M>(n.array.size(), [&](Int i) {
                                return detail::mapNodes<K, V, V2>(n.array[i], mk);
                              }));
    }
    case Kind::Full: {
      const auto& n = t.asFull();
      // The number of children is unchanged, so a full node stays full and a bitmap node keeps its
      // bitmap.
      return M::Full(Array::generate<M>(n.array.size(), [&](Int i) { return detail::mapNodes<K, V, V2>(n.array[i], mk); }));
    }
  }
  return M();
}

// A function that can take the Lazy gets it unforced and decides itself whether to demand the
// value. This form is tried first, so a lambda with an auto parameter also receives the Lazy; one
// that takes a plain V gets the forced value.
template <class F, class K, class V>
auto callKV(const F& f, const K& k, const Lazy<V>& v) {
  if constexpr (std::is_invocable_v<const F&, const K&, const Lazy<V>&>)
    return f(k, v);
  else
    return f(k, v.force());
}
template <class F, class V>
auto callV(const F& f, const Lazy<V>& v) {
  if constexpr (std::is_invocable_v<const F&, const Lazy<V>&>)
    return f(v);
  else
    return f(v.force());
}

}  // namespace detail

// Every value v of key k replaced by the deferred f(k, v).
template <class F, class K, class V>
auto mapWithKey(F f, const HashMap<K, V>& m) {
  using V2 = typename detail::Unlazy<std::decay_t<decltype(detail::callKV(f, std::declval<const K&>(),
                                                                          std::declval<const Lazy<V>&>()))>>::type;
  return detail::mapNodes<K, V, V2>(m, [&f](const K& k, const Lazy<V>& v) {
    // The thunk owns copies of f, k and v because it may run long after this call, while the outer
    // lambda can hold f by reference since mapNodes uses it at once. Wrapping the result in
    // Lazy<V2> lets f return either a V2 or a Lazy<V2>, and the outer V2(...) takes the value out
    // while that temporary still exists.
    return Lazy<V2>::delay([f, k, v] { return V2(Lazy<V2>(detail::callKV(f, k, v)).force()); });
  });
}
template <class F, class K, class V>
auto map(F f, const HashMap<K, V>& m) {
  using V2 = typename detail::Unlazy<std::decay_t<decltype(detail::callV(f, std::declval<const Lazy<V>&>()))>>::type;
  return detail::mapNodes<K, V, V2>(m, [&f](const K&, const Lazy<V>& v) {
    return Lazy<V2>::delay([f, v] { return V2(Lazy<V2>(detail::callV(f, v)).force()); });
  });
}
// Every value replaced by x itself.
template <class X, class K, class V>
HashMap<K, X> opLessDollar(const Lazy<X>& x, const HashMap<K, V>& m) {
  // The old values are neither forced nor looked at, and x is stored unforced.
  return detail::mapNodes<K, V, X>(m, [&x](const K&, const Lazy<V>&) { return x; });
}
// The constraint leaves Lazy arguments to the overload above, so a Lazy is not wrapped in another
// one.
template <class X, class K, class V>
  requires(!IsLazy<X>)
HashMap<K, X> opLessDollar(const X& x, const HashMap<K, V>& m) {
  return Internal::opLessDollar(Lazy<X>(x), m);
}

// fromList of the pairs (f(k), v) in entry order.
template <class F, class K, class V>
auto mapKeys(F f, const HashMap<K, V>& m) {
  using K2 = std::decay_t<std::invoke_result_t<F&, const K&>>;
  // New keys have new hashes and so new places in the trie, and f may send two keys to one,
  // leaving fewer entries than in m. Values move across unforced.
  Builder<K2, V> b;
  EntryCursor<K, V> c(m);
  while (const L<K, V>* e = c.next()) b.unsafeInsert(f(e->key), e->value);
  return std::move(b).build();
}

// The general filter: onLeaf(leaf node) gives the node to keep (optional),
// onColl(record) the record to keep; the trie contracts as children go.
template <class K, class V, class OnLeaf, class OnColl,
          class M2 = typename std::invoke_result_t<OnLeaf&, const HashMap<K, V>&>::value_type>
M2 filterMapAux(OnLeaf onLeaf, OnColl onColl, const HashMap<K, V>& t) {
  using R = typename M2::mapped_type;
  using LR = L<K, R>;
  switch (t.kind()) {
    case Kind::Empty:
      return M2();
    case Kind::Leaf: {
      auto r = onLeaf(t);
      // An empty map stands for a dropped leaf; the parent recognises it by isEmpty and removes
      // the slot.
      if (!r) return M2();
      return std::move(*r);
    }
    case Kind::Collision: {
      const auto& n = t.asCollision();
      Int cnt = n.array.size();
      std::vector<LR> kept;
      for (Int i = 0; i < cnt; ++i)
        if (auto e = onColl(n.array[i])) kept.push_back(std::move(*e));
      Int j = static_cast<Int>(kept.size());
      if (j == 0) return M2();
      // A collision node holds at least two records, so a single survivor becomes a plain leaf
      // under the same hash.
      if (j == 1) return M2::Leaf(n.hash, std::move(kept[0]));
      return M2::Collision(n.hash, Array::generate<LR>(j, [&](Int i) -> const LR& { return kept[i]; }));
    }
    case Kind::BitmapIndexed:
    case Kind::Full: {
      Bitmap b = t.bitmap();
      const auto a = t.children();
      Int cnt = a.size();
      Array::MArray<M2> out = Array::new_<M2>(cnt, M2());
      Int i = 0, j = 0;
      // bit walks the slots while i counts children present, so an absent slot moves bit only.
      // With b = 1011 (binary) and three children, if the second becomes empty, b ends as 1001 and
      // j = 2: the children of slots 0 and 3 now sit at 0 and 1. Clearing a bit is harmless to the
      // loop, as that bit has already been tested.
      for (Bitmap bit = 1; i < cnt; bit <<= 1) {
        if ((bit & b) == 0) continue;
        M2 r = Internal::filterMapAux(onLeaf, onColl, a[i]);
        if (r.isEmpty())
          b &= ~bit;
        else
          out.data()[j++] = std::move(r);
        ++i;
      }
      if (j == 0) return M2();
      if (j == 1) {
        // A lone leaf or collision carries its whole hash and can move up a level. A lone inner
        // node cannot: its slots are chosen by the hash bits of its own depth, so it stays below a
        // one-child bitmap node.
        const M2& c = out.data()[0];
        if (detail::isLeafOrCollision(c.kind())) return c;
        return M2::BitmapIndexed(b, Array::singleton(c));
      }
      // out was sized for all the old children; only the first j slots were filled.
      auto arr = Array::trim(out, j);
      // Full is used exactly when every slot is taken, so a full node that lost a child turns into
      // a bitmap node.
      if (j == maxChildren) return M2::Full(std::move(arr));
      return M2::BitmapIndexed(b, std::move(arr));
    }
  }
  return M2();
}

// The entries for which p(k, v) holds; kept leaves and records are shared.
template <class P, class K, class V>
HashMap<K, V> filterWithKey(P p, const HashMap<K, V>& m) {
  using M = HashMap<K, V>;
  // Returning the leaf itself avoids a new node, but inner nodes are rebuilt even if p holds
  // everywhere. p runs during the call, so a p that takes a plain V forces each value.
  return Internal::filterMapAux(
      [&p](const M& leaf) -> std::optional<M> {
        const auto& l = leaf.asLeaf().leaf;
        if (detail::callKV(p, l.key, l.value)) return leaf;
        return std::nullopt;
      },
      [&p](const L<K, V>& r) -> std::optional<L<K, V>> {
        if (detail::callKV(p, r.key, r.value)) return r;
        return std::nullopt;
      },
      m);
}
template <class P, class K, class V>
HashMap<K, V> filter(P p, const HashMap<K, V>& m) {
  return Internal::filterWithKey([&p](const K&, const Lazy<V>& v) { return bool(detail::callV(p, v)); }, m);
}

// For each entry with f(k, v) = some w, the entry (k, w).
template <class F, class K, class V>
auto mapMaybeWithKey(F f, const HashMap<K, V>& m) {
  using Opt = std::decay_t<decltype(detail::callKV(f, std::declval<const K&>(), std::declval<const Lazy<V>&>()))>;
  using V2 = typename detail::Unlazy<typename Opt::value_type>::type;
  using M2 = HashMap<K, V2>;
  return Internal::filterMapAux(
      [&f](const HashMap<K, V>& leaf) -> std::optional<M2> {
        const auto& n = leaf.asLeaf();
        // Unlike in map, f runs now for every entry, since whether the entry exists depends on its
        // answer. If the optional holds a Lazy, V2 is the type inside it and that value may stay
        // deferred.
        auto w = detail::callKV(f, n.leaf.key, n.leaf.value);
        if (!w) return std::nullopt;
        return M2::Leaf(n.hash, L<K, V2>{n.leaf.key, Lazy<V2>(std::move(*w))});
      },
      [&f](const L<K, V>& r) -> std::optional<L<K, V2>> {
        auto w = detail::callKV(f, r.key, r.value);
        if (!w) return std::nullopt;
        return L<K, V2>{r.key, Lazy<V2>(std::move(*w))};
      },
      m);
}
template <class F, class K, class V>
auto mapMaybe(F f, const HashMap<K, V>& m) {
  return Internal::mapMaybeWithKey([&f](const K&, const Lazy<V>& v) { return detail::callV(f, v); }, m);
}

namespace detail {
// f is shared: in a monad that runs later the node actions keep it.
template <class Ap, class V2, class F, class K, class V>
auto traverseNodes(const std::shared_ptr<const F>& f, const HashMap<K, V>& t) {
  using M2 = HashMap<K, V2>;
  using A = Control::Applicative::Applicative<Ap>;
  using Fn = tarnik::Data::Functor::Functor<Ap>;
  using Act = decltype(A::pure(M2()));
  switch (t.kind()) {
    case Kind::Empty:
      return A::pure(M2());
    case Kind::Leaf: {
      const auto& n = t.asLeaf();
      // The continuation owns the hash and key, as the action may run after t is gone. Act(...)
      // gives each case the same type, which the auto return type requires.
      return Act(Fn::fmap([h = n.hash, k = n.leaf.key](const V2& r) { return M2::Leaf(h, L<K, V2>{k, Lazy<V2>(r)}); },
                          detail::callKV(*f, n.leaf.key, n.leaf.value)));
    }
    case Kind::Collision: {
      const auto& n = t.asCollision();
      auto arr = Array::traversePrime<Ap>(
          [f](const L<K, V>& r) {
            return Fn::fmap([k = r.key](const V2& x) { return L<K, V2>{k, Lazy<V2>(x)}; }, detail::callKV(*f, r.key, r.value));
          },
          n.array);
      return Act(
          Fn::fmap([h = n.hash](const Array::Array<L<K, V2>>& a) { return M2::Collision(h, a); }, std::move(arr)));
    }
    case Kind::BitmapIndexed: {
      const auto& n = t.asBitmapIndexed();
      // Each child gives an action for a whole subtree; traverse joins them into one action for
      // the array, and fmap puts the old bitmap back on it. That is valid because a traversal
      // drops no entry.
      auto arr = Array::traverse<Ap>([f](const HashMap<K, V>& c) { return detail::traverseNodes<Ap, V2>(f, c); }, n.array);
      return Act(Fn::fmap([b = n.bitmap](const Array::Array<M2>& a) { return M2::BitmapIndexed(b, a); },
                          std::move(arr)));
    }
    case Kind::Full: {
      const auto& n = t.asFull();
      auto arr = Array::traverse<Ap>([f](const HashMap<K, V>& c) { return detail::traverseNodes<Ap, V2>(f, c); }, n.array);
      return Act(Fn::fmap([](const Array::Array<M2>& a) { return M2::Full(a); }, std::move(arr)));
    }
  }
  return A::pure(M2());
}
}  // namespace detail

// Ap's action of the map with each value replaced by the result of f(k, v);
// effects in entry order.
template <class Ap, class F, class K, class V>
auto traverseWithKey(F f, const HashMap<K, V>& m) {
  using Act = std::decay_t<decltype(detail::callKV(f, std::declval<const K&>(), std::declval<const Lazy<V>&>()))>;
  using V2 = typename Array::ActionResult<Ap, Act>::type;
  // f is held as const F, so it must be callable when const. Ap is named by the caller, and V2 is
  // worked out from the action type f returns.
  return detail::traverseNodes<Ap, V2>(std::make_shared<const F>(std::move(f)), m);
}
template <class Ap, class F, class K, class V>
auto traverse(F f, const HashMap<K, V>& m) {
  return Internal::traverseWithKey<Ap>([f = std::move(f)](const K&, const Lazy<V>& v) { return detail::callV(f, v); }, m);
}

}  // namespace Data::HashMap::Internal

}  // namespace tarnik

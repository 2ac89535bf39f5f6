#pragma once
// Ordered maps: persistent weight-balanced search trees (Data/Map/Internal.hpp)
// from keys with an ordering to values that may be deferred.
//
// A map is immutable; every update returns a new map sharing what did not
// change, so older versions stay as they were. A function given the map by
// move (`m = insert(k, v, std::move(m))`) updates the nodes it holds alone
// in place; a raise leaves that map as it was. `size` is O(1).
//
// Values are held in `Boxed` slots (Data/Primitive/Array.hpp): an evaluated
// value inline, or a deferred one (`Lazy`). Storing never evaluates, and the
// values of `map`, `mapWithKey`, `insertWith`, `unionWith`, the
// intersections and the traversals are computed on first demand, once. The
// functions given to them are called as const and receive evaluated
// values. `lookup` and the folds evaluate the values they hand out.
//
// Lists: `toList`/`toAscList`/`assocs`, `keys` and `elems` are lazy `List`s
// made as they are read; inputs are any range of pairs. When a key occurs
// more than once in `fromList` the last one wins (its key and value).
//
// `Map<K>` is the type constructor's tag: functor, foldable (over the
// values, in ascending key order) and traversable. Text form
// `fromList [(1,'a'),(2,'b')]`, in parentheses above precedence 10.

#include <Control/Applicative.hpp>
#include <Control/DeepSeq.hpp>
#include <Data/Eq.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Hashable.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Map/Internal.hpp>
#include <Data/Monoid.hpp>
#include <Data/Ord.hpp>
#include <Data/Primitive/Array.hpp>
#include <Data/Traversable.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnik {

namespace Data::Map {

using Data::Lazy::Lazy;
using Data::List::List;
using Data::Primitive::Array::Boxed;
using Int = std::int64_t;

// The key needs an ordering: a key without one is refused where the map
// type is named (see Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp).
template <class describe_T_with_describe_and_include_Data_Derive_hpp, class V = Data::Functor::Hole>
  requires Data::Ord::IsOrdOrIncomplete<describe_T_with_describe_and_include_Data_Derive_hpp>
class Map;

template <class describe_T_with_describe_and_include_Data_Derive_hpp, class V>
  requires Data::Ord::IsOrdOrIncomplete<describe_T_with_describe_and_include_Data_Derive_hpp>
class Map {
  using K = describe_T_with_describe_and_include_Data_Derive_hpp;

 public:
  using tag = Map<K>;
  using arg = V;
  using key_type = K;
  using mapped_type = V;
  using Node = Internal::Bin<K, Boxed<V>>;
  using Tree = Internal::Tree<K, Boxed<V>>;

  Map() = default;
  explicit Map(Tree t) noexcept : tree_(std::move(t)) {}
  Map(std::initializer_list<std::pair<K, V>> xs) {
    for (const auto& e : xs)
      Internal::insertBuilding(tree_, K(e.first), [&](const Boxed<V>*) { return Boxed<V>(e.second); });
  }

  const Tree& tree() const& noexcept { return tree_; }
  // The handle itself, for the forms that update a map handed over.
  Tree& tree() & noexcept { return tree_; }
  Tree tree() && noexcept { return std::move(tree_); }
  Int size() const noexcept { return Internal::size(tree_); }
  bool null() const noexcept { return !tree_; }

  // Ascending walk over the nodes (`key`, `value` slot); valid while the
  // map lives.
  class iterator {
   public:
    using value_type = Node;
    using difference_type = std::ptrdiff_t;
    using reference = const Node&;
    using pointer = const Node*;
    using iterator_category = std::forward_iterator_tag;

    iterator() = default;
    explicit iterator(const Tree& t) : cursor_(t) {}
    const Node& operator*() const { return *cursor_.node(); }
    const Node* operator->() const { return cursor_.node(); }
    iterator& operator++() {
      cursor_.next();
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const iterator& o) const { return cursor_.node() == o.cursor_.node(); }
    bool operator==(std::default_sentinel_t) const { return cursor_.done(); }

   private:
    Internal::Cursor<K, Boxed<V>> cursor_;
  };
  iterator begin() const { return iterator(tree_); }
  iterator end() const noexcept { return {}; }

 private:
  Tree tree_;
};

// The tag of `Map<K, A>`.
template <class K>
class Map<K, Data::Functor::Hole> {
 public:
  template <class A>
  using apply = Map<K, A>;
};

namespace detail {
template <class V>
Boxed<V> store(V v) {
  return Boxed<V>(std::move(v));
}
template <class V>
Boxed<V> store(Boxed<V> v) {
  return v;
}
template <class R>
struct PairTypes;
template <class A, class B>
struct PairTypes<std::pair<A, B>> {
  using first = std::remove_cv_t<A>;
  using second = B;
};
template <class A, class B>
struct PairTypes<std::tuple<A, B>> {
  using first = std::remove_cv_t<A>;
  using second = B;
};
template <class R>
using KeyOfRange = typename PairTypes<std::ranges::range_value_t<R>>::first;
template <class R>
using ValueOfRange = typename PairTypes<std::ranges::range_value_t<R>>::second;
}  // namespace detail

template <class T>
using Identity = std::type_identity_t<T>;

// ---------------------------------------------------------------------------
// Construction

template <class K, class V>
Map<K, V> empty() {
  return {};
}

template <class K, class V>
Map<K, V> singleton(K k, V v) {
  return Map<K, V>(Internal::singleton(std::move(k), Boxed<V>(std::move(v))));
}
template <class K, class V>
Map<K, V> singleton(K k, Lazy<V> v) {
  return Map<K, V>(Internal::singleton(std::move(k), std::move(v)));
}
// Refused: a key without an ordering (the error names the remedy).
template <class K, class V>
  requires(!Data::Ord::IsOrd<K>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<K> empty();
template <class K, class V>
  requires(!Data::Ord::IsOrd<K>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<K> singleton(K k, V v);

// A map handed over (`m = insert(k, v, std::move(m))`) is updated in place
// where nothing else holds its nodes; a raise (an ordering, a copy, an
// allocation) leaves it as it was, and no other copy ever changes. A map
// given as a const reference is copied along the key's path.
template <class K, class V>
Map<K, V> insert(const Identity<K>& k, Identity<V> v, Map<K, V>&& m) {
  Internal::insertWith(m.tree(), K(k), [&](const Boxed<V>*) { return Boxed<V>(std::move(v)); });
  return std::move(m);
}
template <class K, class V>
Map<K, V> insert(const Identity<K>& k, Identity<V> v, const Map<K, V>& m) {
  return tarnik::Data::Map::insert(k, std::move(v), Map<K, V>(m));
}
// Stores the slot (or deferred value) as it is, unevaluated.
template <class K, class V>
Map<K, V> insert(const Identity<K>& k, Identity<Boxed<V>> v, Map<K, V>&& m) {
  Internal::insertWith(m.tree(), K(k), [&](const Boxed<V>*) { return v; });
  return std::move(m);
}
template <class K, class V>
Map<K, V> insert(const Identity<K>& k, Identity<Boxed<V>> v, const Map<K, V>& m) {
  return tarnik::Data::Map::insert(k, std::move(v), Map<K, V>(m));
}

// For a present key the value is the deferred f(new, old).
template <class F, class K, class V>
Map<K, V> insertWith(F f, const Identity<K>& k, Identity<V> v, Map<K, V>&& m) {
  Boxed<V> nv(std::move(v));
  Internal::insertWith(m.tree(), K(k), [&](const Boxed<V>* old) {
    if (old == nullptr) return nv;
    return Boxed<V>::delay([f, nv, o = *old] { return V(f(nv.force(), o.force())); });
  });
  return std::move(m);
}
template <class F, class K, class V>
Map<K, V> insertWith(F f, const Identity<K>& k, Identity<V> v, const Map<K, V>& m) {
  return tarnik::Data::Map::insertWith(std::move(f), k, std::move(v), Map<K, V>(m));
}

// Any range of (key, value) pairs; the last of equal keys wins.
template <std::ranges::input_range R, class K = detail::KeyOfRange<R>, class V = detail::ValueOfRange<R>>
Map<K, V> fromList(R&& xs) {
  typename Map<K, V>::Tree t;
  for (auto&& e : xs)
    Internal::insertBuilding(t, K(std::get<0>(e)), [&](const Boxed<V>*) { return detail::store(V(std::get<1>(e))); });
  return Map<K, V>(std::move(t));
}
template <class K, class V>
Map<K, V> fromList(std::initializer_list<std::pair<K, V>> xs) {
  return Map<K, V>(xs);
}
// Refused: a key without an ordering (the error names the remedy).
template <std::ranges::input_range R, class K = detail::KeyOfRange<R>>
  requires(!Data::Ord::IsOrd<K>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<K> fromList(R&& xs);
template <class K, class V>
  requires(!Data::Ord::IsOrd<K>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<K> fromList(std::initializer_list<std::pair<K, V>> xs);

// Entries whose keys are strictly ascending, in linear time.
template <class K, class V>
Map<K, V> fromDistinctAscList(std::vector<std::pair<K, V>>&& xs) {
  auto make = [](V&& v) { return detail::store(std::move(v)); };
  return Map<K, V>(Internal::fromAscending<K, Boxed<V>>(xs.begin(), static_cast<Int>(xs.size()), make));
}

// A key met again gets the deferred f(new, accumulated).
template <class F, std::ranges::input_range R, class K = detail::KeyOfRange<R>, class V = detail::ValueOfRange<R>>
Map<K, V> fromListWith(F f, R&& xs) {
  Map<K, V> m;
  for (auto&& [k, v] : xs) m = tarnik::Data::Map::insertWith(f, k, V(v), std::move(m));
  return m;
}

// ---------------------------------------------------------------------------
// Queries

template <class K, class V>
Int size(const Map<K, V>& m) noexcept {
  return m.size();
}
template <class K, class V>
bool null(const Map<K, V>& m) noexcept {
  return m.null();
}
template <class K, class V>
bool member(const Identity<K>& k, const Map<K, V>& m) {
  return Internal::find(k, m.tree()) != nullptr;
}
template <class K, class V>
bool notMember(const Identity<K>& k, const Map<K, V>& m) {
  return !tarnik::Data::Map::member(k, m);
}
// The value at k, evaluated.
template <class K, class V>
std::optional<V> lookup(const Identity<K>& k, const Map<K, V>& m) {
  if (auto* n = Internal::find(k, m.tree())) return n->value.force();
  return std::nullopt;
}
// The value at k as a deferred value, not evaluated.
template <class K, class V>
std::optional<Lazy<V>> lookupLazy(const Identity<K>& k, const Map<K, V>& m) {
  if (auto* n = Internal::find(k, m.tree())) return n->value.toLazy();
  return std::nullopt;
}
template <class K, class V>
V findWithDefault(Identity<V> d, const Identity<K>& k, const Map<K, V>& m) {
  if (auto* n = Internal::find(k, m.tree())) return n->value.force();
  return d;
}

// ---------------------------------------------------------------------------
// Deletion and adjustment

template <class K, class V>
Map<K, V> delete_(const Identity<K>& k, const Map<K, V>& m) {
  return Map<K, V>(Internal::erase(k, m.tree()));
}

// The value at k becomes the deferred f(old); an absent key changes nothing.
template <class F, class K, class V>
Map<K, V> adjust(F f, const Identity<K>& k, const Map<K, V>& m) {
  const auto* n = Internal::find(k, m.tree());
  if (n == nullptr) return m;
  Boxed<V> nv = Boxed<V>::delay([f = std::move(f), o = n->value] { return V(f(o.force())); });
  typename Map<K, V>::Tree t = m.tree();
  Internal::insertWith(t, K(n->key), [&](const Boxed<V>*) { return nv; });
  return Map<K, V>(std::move(t));
}

// ---------------------------------------------------------------------------
// Splitting and joining

// The entries with keys below k, the value slot at k if any, the
// entries above k.
template <class K, class V>
std::tuple<Map<K, V>, std::optional<Boxed<V>>, Map<K, V>> splitLookup(const Identity<K>& k, const Map<K, V>& m) {
  auto s = Internal::splitLookup(k, m.tree());
  return {Map<K, V>(std::move(s.less)), std::move(s.found), Map<K, V>(std::move(s.greater))};
}
template <class K, class V>
std::pair<Map<K, V>, Map<K, V>> split(const Identity<K>& k, const Map<K, V>& m) {
  auto s = Internal::splitLookup(k, m.tree());
  return {Map<K, V>(std::move(s.less)), Map<K, V>(std::move(s.greater))};
}
// The join: k and v between l and r, every key of l below k and every key
// of r above it; rebalances.
template <class K, class V>
Map<K, V> link(const Identity<K>& k, Identity<Boxed<V>> v, const Map<K, V>& l, const Map<K, V>& r) {
  return Map<K, V>(Internal::link(K(k), std::move(v), l.tree(), r.tree()));
}
template <class K, class V>
Map<K, V> link(const Identity<K>& k, Identity<V> v, const Map<K, V>& l, const Map<K, V>& r) {
  return tarnik::Data::Map::link(k, Boxed<V>(std::move(v)), l, r);
}

// ---------------------------------------------------------------------------
// Combination

// Left-biased: a key in both keeps the left map's key and value.
template <class K, class V>
Map<K, V> union_(const Map<K, V>& a, const Map<K, V>& b) {
  return Map<K, V>(
      Internal::unionWith([](const K&, const Boxed<V>& x, const Boxed<V>&) { return x; }, a.tree(), b.tree()));
}
// A key in both gets the deferred f(key, left value, right value).
template <class F, class K, class V>
Map<K, V> unionWithKey(F f, const Map<K, V>& a, const Map<K, V>& b) {
  return Map<K, V>(Internal::unionWith(
      [&f](const K& k, const Boxed<V>& x, const Boxed<V>& y) {
        return Boxed<V>::delay([f, k, x, y] { return V(f(k, x.force(), y.force())); });
      },
      a.tree(), b.tree()));
}
template <class F, class K, class V>
Map<K, V> unionWith(F f, const Map<K, V>& a, const Map<K, V>& b) {
  return tarnik::Data::Map::unionWithKey([f = std::move(f)](const K&, const V& x, const V& y) { return f(x, y); }, a, b);
}
// Left-biased union of the maps of a range, first to last.
template <std::ranges::input_range R>
std::ranges::range_value_t<R> unions(R&& ms) {
  std::ranges::range_value_t<R> acc;
  for (const auto& m : ms) acc = tarnik::Data::Map::union_(acc, m);
  return acc;
}

// The entries of a whose keys are absent from b.
template <class K, class V, class W>
Map<K, V> difference(const Map<K, V>& a, const Map<K, W>& b) {
  return Map<K, V>(Internal::difference(a.tree(), b.tree()));
}
// The entries of a whose keys are present in b (a's keys and values).
template <class K, class V, class W>
Map<K, V> intersection(const Map<K, V>& a, const Map<K, W>& b) {
  return Map<K, V>(Internal::intersectionWith<Boxed<V>>([](const K&, const Boxed<V>& x, const Boxed<W>&) { return x; },
                                                        a.tree(), b.tree()));
}
// The keys in both (a's keys), each with the deferred f(key, a's value,
// b's value).
template <class F, class K, class V, class W,
          class R = std::decay_t<std::invoke_result_t<const F&, const K&, const V&, const W&>>>
Map<K, R> intersectionWithKey(F f, const Map<K, V>& a, const Map<K, W>& b) {
  return Map<K, R>(Internal::intersectionWith<Boxed<R>>(
      [&f](const K& k, const Boxed<V>& x, const Boxed<W>& y) {
        return Boxed<R>::delay([f, k, x, y] { return R(f(k, x.force(), y.force())); });
      },
      a.tree(), b.tree()));
}
template <class F, class K, class V, class W,
          class R = std::decay_t<std::invoke_result_t<const F&, const V&, const W&>>>
Map<K, R> intersectionWith(F f, const Map<K, V>& a, const Map<K, W>& b) {
  return tarnik::Data::Map::intersectionWithKey([f = std::move(f)](const K&, const V& x, const W& y) { return f(x, y); }, a, b);
}

// ---------------------------------------------------------------------------
// Mapping and filtering

// The same keys and shape; the value at k is the deferred f(k, v).
template <class F, class K, class V, class R = std::decay_t<std::invoke_result_t<const F&, const K&, const V&>>>
Map<K, R> mapWithKey(F f, const Map<K, V>& m) {
  return Map<K, R>(Internal::map<Boxed<R>>(
      [&f](const K& k, const Boxed<V>& v) { return Boxed<R>::delay([f, k, v] { return R(f(k, v.force())); }); },
      m.tree()));
}
template <class F, class K, class V, class R = std::decay_t<std::invoke_result_t<const F&, const V&>>>
Map<K, R> map(F f, const Map<K, V>& m) {
  return Map<K, R>(Internal::map<Boxed<R>>(
      [&f](const K&, const Boxed<V>& v) { return Boxed<R>::delay([f, v] { return R(f(v.force())); }); }, m.tree()));
}
// The same keys and shape, each value the slot f(k, slot) gives (a `Boxed`
// or a `Lazy`); f decides what it evaluates.
template <class R, class F, class K, class V>
Map<K, R> mapLazyWithKey(F f, const Map<K, V>& m) {
  return Map<K, R>(Internal::map<Boxed<R>>(f, m.tree()));
}

template <class P, class K, class V>
Map<K, V> filterWithKey(P p, const Map<K, V>& m) {
  return Map<K, V>(Internal::filter([&p](const K& k, const Boxed<V>& v) { return bool(p(k, v.force())); }, m.tree()));
}
template <class P, class K, class V>
Map<K, V> filter(P p, const Map<K, V>& m) {
  return Map<K, V>(Internal::filter([&p](const K&, const Boxed<V>& v) { return bool(p(v.force())); }, m.tree()));
}

// The entries where f(k, v) gives a value. f runs on every entry now (it
// decides which keys stay); the values it gives are stored as they are.
template <class F, class K, class V,
          class R = typename std::decay_t<std::invoke_result_t<const F&, const K&, const V&>>::value_type>
Map<K, R> mapMaybeWithKey(F f, const Map<K, V>& m) {
  return Map<K, R>(Internal::mapMaybe<Boxed<R>>(
      [&f](const K& k, const Boxed<V>& v) -> std::optional<Boxed<R>> {
        auto r = f(k, v.force());
        if (!r) return std::nullopt;
        return Boxed<R>(std::move(*r));
      },
      m.tree()));
}
template <class F, class K, class V,
          class R = typename std::decay_t<std::invoke_result_t<const F&, const V&>>::value_type>
Map<K, R> mapMaybe(F f, const Map<K, V>& m) {
  return tarnik::Data::Map::mapMaybeWithKey([f = std::move(f)](const K&, const V& v) { return f(v); }, m);
}
// As mapMaybeWithKey over the slots: f(k, slot) gives an optional slot.
template <class R, class F, class K, class V>
Map<K, R> mapMaybeLazyWithKey(F f, const Map<K, V>& m) {
  return Map<K, R>(Internal::mapMaybe<Boxed<R>>(f, m.tree()));
}

// ---------------------------------------------------------------------------
// Lists

// The (key, value) pairs in ascending key order, each pair made (and its
// value evaluated) when it is read.
template <class K, class V>
List<std::pair<K, V>> toAscList(const Map<K, V>& m) {
  return Internal::listOf<std::pair<K, V>>(m.tree(), [](const typename Map<K, V>::Node& n) {
    return Lazy<std::pair<K, V>>::delay([k = n.key, v = n.value] { return std::pair<K, V>(k, v.force()); });
  });
}
template <class K, class V>
List<std::pair<K, V>> toList(const Map<K, V>& m) {
  return tarnik::Data::Map::toAscList(m);
}
template <class K, class V>
List<std::pair<K, V>> assocs(const Map<K, V>& m) {
  return tarnik::Data::Map::toAscList(m);
}
template <class K, class V>
List<K> keys(const Map<K, V>& m) {
  return Internal::listOf<K>(m.tree(), [](const typename Map<K, V>::Node& n) { return Lazy<K>(n.key); });
}
// The values unevaluated (deferred ones shared), in ascending key order.
template <class K, class V>
List<V> elems(const Map<K, V>& m) {
  return Internal::listOf<V>(m.tree(), [](const typename Map<K, V>::Node& n) { return n.value.toLazy(); });
}

// ---------------------------------------------------------------------------
// Folds

// Lazy right fold: f(k, v, rest) with the fold of the greater keys deferred.
template <class F, class B, class K, class V>
B foldrWithKey(F f, B z, const Map<K, V>& m) {
  return Data::List::foldr(
      [f = std::move(f)](const std::pair<K, V>& e, Lazy<B> rest) { return f(e.first, e.second, std::move(rest)); },
      std::move(z), tarnik::Data::Map::toAscList(m));
}
template <class F, class B, class K, class V>
B foldr(F f, B z, const Map<K, V>& m) {
  return Data::List::foldr(std::move(f), std::move(z), tarnik::Data::Map::elems(m));
}
// Strict right fold, from the greatest key down: f(k, v, acc).
template <class F, class B, class K, class V>
B foldrWithKeyPrime(F f, B z, const Map<K, V>& m) {
  for (Internal::ReverseCursor<K, Boxed<V>> c(m.tree()); !c.done(); c.next())
    z = f(c.node()->key, c.node()->value.force(), std::move(z));
  return z;
}
template <class F, class B, class K, class V>
B foldrPrime(F f, B z, const Map<K, V>& m) {
  for (Internal::ReverseCursor<K, Boxed<V>> c(m.tree()); !c.done(); c.next())
    z = f(c.node()->value.force(), std::move(z));
  return z;
}
// Left folds, from the least key up: f(acc, k, v). C++ accumulators are
// values, so the lazy and the strict fold are the same loop.
template <class F, class B, class K, class V>
B foldlWithKey(F f, B z, const Map<K, V>& m) {
  for (const auto& n : m) z = f(std::move(z), n.key, n.value.force());
  return z;
}
template <class F, class B, class K, class V>
B foldlWithKeyPrime(F f, B z, const Map<K, V>& m) {
  return tarnik::Data::Map::foldlWithKey(std::move(f), std::move(z), m);
}
template <class F, class B, class K, class V>
B foldl(F f, B z, const Map<K, V>& m) {
  for (const auto& n : m) z = f(std::move(z), n.value.force());
  return z;
}
template <class F, class B, class K, class V>
B foldlPrime(F f, B z, const Map<K, V>& m) {
  return tarnik::Data::Map::foldl(std::move(f), std::move(z), m);
}

// f(k, v) over the entries combined in the grouping of the tree: at each
// node (left part <> (f(k, v) <> right part)), a missing part left out; the
// empty map gives mempty.
template <class F, class K, class V, class M = std::decay_t<std::invoke_result_t<const F&, const K&, const V&>>>
M foldMapWithKey(F f, const Map<K, V>& m) {
  using Monoid = Data::Monoid::Monoid<M>;
  struct Go {
    const F& f;
    M operator()(const typename Map<K, V>::Node& n) const {
      M here = f(n.key, n.value.force());
      if (n.left) {
        M l = (*this)(*n.left);
        if (n.right) return Monoid::mappend(l, Monoid::mappend(here, (*this)(*n.right)));
        return Monoid::mappend(l, here);
      }
      if (n.right) return Monoid::mappend(here, (*this)(*n.right));
      return here;
    }
  };
  if (m.null()) return Monoid::mempty();
  return Go{f}(*m.tree());
}

// ---------------------------------------------------------------------------
// Traversal

// f(k, v) on every entry in ascending key order, in applicative Ap; the
// result has the same keys and the same shape.
template <class Ap, class F, class K, class V>
auto traverseWithKey(F f, const Map<K, V>& m) {
  auto actions = Data::Traversable::Traversable<List<>>::template traverse<Ap>(
      [f = std::move(f)](const std::pair<K, V>& e) { return f(e.first, e.second); }, tarnik::Data::Map::toAscList(m));
  return Data::Functor::Functor<Ap>::fmap(
      [shape = m.tree()](const auto& results) {
        using B = typename std::decay_t<decltype(results)>::value_type;
        List<B> rest = results;
        auto next = [&rest] {
          Lazy<B> head = rest.cell()->head;
          List<B> tail = rest.cell()->tail;
          rest = std::move(tail);
          return head;
        };
        return Map<K, B>(Internal::refill<Boxed<B>>(next, shape));
      },
      std::move(actions));
}

// ---------------------------------------------------------------------------
// Equality and ordering: entry by entry in ascending key order.

template <class K, class V>
requires Data::Eq::IsEq<K> && Data::Eq::IsEq<V>
bool operator==(const Map<K, V>& a, const Map<K, V>& b) {
  if (a.size() != b.size()) return false;
  auto i = a.begin();
  for (const auto& n : b) {
    if (!Data::Eq::opEqualEqual(i->key, n.key) || !Data::Eq::opEqualEqual(i->value.force(), n.value.force()))
      return false;
    ++i;
  }
  return true;
}

template <class K, class V>
requires Data::Ord::IsOrd<K> && Data::Ord::IsOrd<V> std::weak_ordering operator<=>(const Map<K, V>& a,
                                                                                   const Map<K, V>& b) {
  auto i = a.begin();
  auto j = b.begin();
  for (;; ++i, ++j) {
    bool ai = i == std::default_sentinel, bj = j == std::default_sentinel;
    if (ai || bj)
      return ai && bj ? std::weak_ordering::equivalent : ai ? std::weak_ordering::less : std::weak_ordering::greater;
    Data::Ord::Ordering o = Data::Ord::compare(i->key, j->key);
    if (o == Data::Ord::Ordering::EQ) o = Data::Ord::compare(i->value.force(), j->value.force());
    if (o != Data::Ord::Ordering::EQ) return Data::Ord::toWeakOrdering(o);
  }
}

}  // namespace Data::Map

namespace Text::Show {

// "fromList [(k,v),...]", in parentheses above precedence 10.
template <class K, class V>
struct Show<Data::Map::Map<K, V>> : ShowDefaults<Data::Map::Map<K, V>> {
  static void showsPrec(Int d, const Data::Map::Map<K, V>& m, std::string& out) requires IsShow<K> && IsShow<V> {
    tarnik::Text::Show::showParen(
        d > 10,
        [&](std::string& o) {
          o += "fromList ";
          tarnik::Text::Show::showListWith(
              [](const auto& n, std::string& s) {
                s += '(';
                Show<K>::showsPrec(0, n.key, s);
                s += ',';
                Show<V>::showsPrec(0, n.value.force(), s);
                s += ')';
              },
              m, o);
        },
        out);
  }
};

}  // namespace Text::Show

namespace Text::Read {

template <class K, class V>
requires IsRead<K> && IsRead<V> && Data::Ord::IsOrd<K>
struct Read<Data::Map::Map<K, V>> : ReadDefaults<Data::Map::Map<K, V>> {
  static ReadPrec<Data::Map::Map<K, V>> readPrec() {
    return tarnik::Text::Read::parens(tarnik::Text::Read::readConstructor<Data::Map::Map<K, V>, std::vector<std::pair<K, V>>>(
        "fromList", [](const std::vector<std::pair<K, V>>& xs) { return Data::Map::fromList(xs); }));
  }
};

}  // namespace Text::Read

// A map hashes as the list of its (key, value) pairs in ascending key order.
namespace Data::Hashable {

template <class K, class V>
struct Hashable<Data::Map::Map<K, V>> : HashableDefaults<Data::Map::Map<K, V>> {
  static Int hashWithSalt(Int salt, const Data::Map::Map<K, V>& m) requires IsHashable<K> && IsHashable<V> {
    for (const auto& n : m) {
      salt = Hashable<K>::hashWithSalt(salt, n.key);
      salt = Hashable<V>::hashWithSalt(salt, n.value.force());
    }
    return Hashable<Int>::hashWithSalt(salt, m.size());
  }
};

}  // namespace Data::Hashable

namespace Control::DeepSeq {

template <class K, class V>
struct NFData<Data::Map::Map<K, V>> {
  static void rnf(const Data::Map::Map<K, V>& m) requires IsNFData<K> && IsNFData<V> {
    for (const auto& n : m) {
      NFData<K>::rnf(n.key);
      NFData<V>::rnf(n.value.force());
    }
  }
};

}  // namespace Control::DeepSeq

namespace Data::Functor {

template <class K>
struct Functor<Data::Map::Map<K>> : FunctorDefaults<Data::Map::Map<K>> {
  template <class F, class V>
  static auto fmap(F f, const Data::Map::Map<K, V>& m) {
    return Data::Map::map(std::move(f), m);
  }
};

}  // namespace Data::Functor

namespace Data::Foldable {

// Over the values in ascending key order; `length` and `null` read the size.
template <class K>
struct Foldable<Data::Map::Map<K>> : FoldableDefaults<Data::Map::Map<K>> {
  template <class V>
  static List<V> toList(const Data::Map::Map<K, V>& m) {
    return Data::Map::elems(m);
  }
  template <class V>
  static Int length(const Data::Map::Map<K, V>& m) {
    return m.size();
  }
  template <class V>
  static bool null(const Data::Map::Map<K, V>& m) {
    return m.null();
  }
};

}  // namespace Data::Foldable

namespace Data::Traversable {

template <class K>
struct Traversable<Data::Map::Map<K>> : TraversableDefaults<Data::Map::Map<K>> {
  template <class Ap, class Fn, class V>
  static auto traverse(Fn f, const Data::Map::Map<K, V>& m) {
    return Data::Map::traverseWithKey<Ap>([f = std::move(f)](const K&, const V& v) { return f(v); }, m);
  }
};

}  // namespace Data::Traversable

}  // namespace tarnik

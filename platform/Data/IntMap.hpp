#pragma once
// Integer maps: persistent big-endian Patricia tries (Data/IntMap/Internal.hpp)
// from `Int` keys to values that may be deferred, listed in ascending SIGNED
// key order (the most negative key first).
//
// As the ordered maps (Data/Map.hpp): immutable and persistent, in-place
// updates of nodes held alone when a function is given the map by move (a
// raise leaves that map as it was), O(1) `size`, values in `Boxed` slots
// (the values of `map`, `mapWithKey`, `insertWith`, `unionWith`, the
// intersections and the traversals are computed on first demand, once; the
// functions given to them are called as const and receive evaluated values),
// lazy `List`s out, any range of pairs in, the last of equal keys winning in
// `fromList`.
//
// `mergeWithKey` is the general merge that the other combinations are made
// of: one function for a key in both maps and one for each side's subtrees
// that the other map does not cover, handled as a whole.
//
// `IntMap<>` is the type constructor's tag: functor, foldable (values in
// ascending key order) and traversable. Text form `fromList [(-1,'a'),(2,'b')]`,
// in parentheses above precedence 10.

#include <Control/Applicative.hpp>
#include <Control/DeepSeq.hpp>
#include <Data/Eq.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Hashable.hpp>
#include <Data/IntMap/Internal.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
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
#include <ranges>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnik {

namespace Data::IntMap {

using Data::Lazy::Lazy;
using Data::List::List;
using Data::Primitive::Array::Boxed;
using Internal::fromKey;
using Internal::Int;
using Internal::toKey;
using Key = Int;

template <class V = Data::Functor::Hole>
class IntMap;

template <class V>
class IntMap {
 public:
  using tag = IntMap<>;
  using arg = V;
  using mapped_type = V;
  using Tip = Internal::Tip<Boxed<V>>;
  using Tree = Internal::Tree<Boxed<V>>;

  IntMap() = default;
  explicit IntMap(Tree t) noexcept : tree_(std::move(t)) {}
  IntMap(std::initializer_list<std::pair<Int, V>> xs) {
    for (const auto& e : xs)
      Internal::insertWith(tree_, tarnik::Data::IntMap::toKey(e.first), [&](const Boxed<V>*) { return Boxed<V>(e.second); });
  }

  const Tree& tree() const& noexcept { return tree_; }
  // The handle itself, for the forms that update a map handed over.
  Tree& tree() & noexcept { return tree_; }
  Tree tree() && noexcept { return std::move(tree_); }
  Int size() const noexcept { return Internal::size(tree_); }
  bool null() const noexcept { return !tree_; }

  // One entry of the ascending walk.
  struct Entry {
    Int key;
    const Boxed<V>& value;
  };
  // Ascending walk over the entries; valid while the map lives.
  class iterator {
   public:
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using reference = Entry;
    using iterator_category = std::input_iterator_tag;
    using pointer = void;

    iterator() = default;
    explicit iterator(const Tree& t) : cursor_(t) {}
    Entry operator*() const { return {tarnik::Data::IntMap::fromKey(cursor_.node()->key), cursor_.node()->value}; }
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
    Internal::Cursor<Boxed<V>> cursor_;
  };
  iterator begin() const { return iterator(tree_); }
  iterator end() const noexcept { return {}; }

 private:
  Tree tree_;
};

template <>
class IntMap<Data::Functor::Hole> {
 public:
  template <class A>
  using apply = IntMap<A>;
};

template <class T>
using Identity = std::type_identity_t<T>;

namespace detail {
template <class R>
using ValueOfRange = std::tuple_element_t<1, std::ranges::range_value_t<R>>;
template <class L>
struct Deferred;
template <class R>
struct Deferred<Lazy<R>> {
  using type = R;
};
template <class R>
struct Deferred<Boxed<R>> {
  using type = R;
};
// R of the std::optional<Boxed<R>> that F gives.
template <class F, class... Args>
using MergedValue = typename Deferred<typename std::decay_t<std::invoke_result_t<const F&, Args...>>::value_type>::type;
}  // namespace detail

// ---------------------------------------------------------------------------
// Construction

template <class V>
IntMap<V> empty() {
  return {};
}
template <class V>
IntMap<V> singleton(Int k, V v) {
  return IntMap<V>(Internal::tip(toKey(k), Boxed<V>(std::move(v))));
}
template <class V>
IntMap<V> singleton(Int k, Lazy<V> v) {
  return IntMap<V>(Internal::tip(toKey(k), std::move(v)));
}
// A map handed over (`m = insert(k, v, std::move(m))`) is updated in place
// where nothing else holds its nodes; a raise (a copy, an allocation) leaves
// it as it was, and no other copy ever changes. A map given as a const
// reference is copied along the key's path.
template <class V>
IntMap<V> insert(Int k, Identity<V> v, IntMap<V>&& m) {
  Internal::insertWith(m.tree(), toKey(k), [&](const Boxed<V>*) { return Boxed<V>(std::move(v)); });
  return std::move(m);
}
template <class V>
IntMap<V> insert(Int k, Identity<V> v, const IntMap<V>& m) {
  return tarnik::Data::IntMap::insert(k, std::move(v), IntMap<V>(m));
}
// Stores the slot (or deferred value) as it is, unevaluated.
template <class V>
IntMap<V> insert(Int k, Identity<Boxed<V>> v, IntMap<V>&& m) {
  Internal::insertWith(m.tree(), toKey(k), [&](const Boxed<V>*) { return v; });
  return std::move(m);
}
template <class V>
IntMap<V> insert(Int k, Identity<Boxed<V>> v, const IntMap<V>& m) {
  return tarnik::Data::IntMap::insert(k, std::move(v), IntMap<V>(m));
}
// For a present key the value is the deferred f(new, old).
template <class F, class V>
IntMap<V> insertWith(F f, Int k, Identity<V> v, IntMap<V>&& m) {
  Boxed<V> nv(std::move(v));
  Internal::insertWith(m.tree(), toKey(k), [&](const Boxed<V>* old) {
    if (old == nullptr) return nv;
    return Boxed<V>::delay([f, nv, o = *old] { return V(f(nv.force(), o.force())); });
  });
  return std::move(m);
}
template <class F, class V>
IntMap<V> insertWith(F f, Int k, Identity<V> v, const IntMap<V>& m) {
  return tarnik::Data::IntMap::insertWith(std::move(f), k, std::move(v), IntMap<V>(m));
}

// Any range of (key, value) pairs; the last of equal keys wins.
template <std::ranges::input_range R, class V = std::remove_cv_t<detail::ValueOfRange<R>>>
IntMap<V> fromList(R&& xs) {
  typename IntMap<V>::Tree t;
  for (auto&& e : xs)
    Internal::insertWith(t, toKey(Int(std::get<0>(e))), [&](const Boxed<V>*) { return Boxed<V>(V(std::get<1>(e))); });
  return IntMap<V>(std::move(t));
}
template <class V>
IntMap<V> fromList(std::initializer_list<std::pair<Int, V>> xs) {
  return IntMap<V>(xs);
}
// A key met again gets the deferred f(new, accumulated).
template <class F, std::ranges::input_range R, class V = std::remove_cv_t<detail::ValueOfRange<R>>>
IntMap<V> fromListWith(F f, R&& xs) {
  IntMap<V> m;
  for (auto&& [k, v] : xs) m = tarnik::Data::IntMap::insertWith(f, Int(k), V(v), std::move(m));
  return m;
}

// ---------------------------------------------------------------------------
// Queries

template <class V>
Int size(const IntMap<V>& m) noexcept {
  return m.size();
}
template <class V>
bool null(const IntMap<V>& m) noexcept {
  return m.null();
}
template <class V>
bool member(Int k, const IntMap<V>& m) noexcept {
  return Internal::find(toKey(k), m.tree()) != nullptr;
}
template <class V>
bool notMember(Int k, const IntMap<V>& m) noexcept {
  return !tarnik::Data::IntMap::member(k, m);
}
// The value at k, evaluated.
template <class V>
std::optional<V> lookup(Int k, const IntMap<V>& m) {
  if (auto* t = Internal::find(toKey(k), m.tree())) return t->value.force();
  return std::nullopt;
}
// The value at k as a deferred value, not evaluated.
template <class V>
std::optional<Lazy<V>> lookupLazy(Int k, const IntMap<V>& m) {
  if (auto* t = Internal::find(toKey(k), m.tree())) return t->value.toLazy();
  return std::nullopt;
}
template <class V>
V findWithDefault(Identity<V> d, Int k, const IntMap<V>& m) {
  if (auto* t = Internal::find(toKey(k), m.tree())) return t->value.force();
  return d;
}

// ---------------------------------------------------------------------------
// Deletion and adjustment

template <class V>
IntMap<V> delete_(Int k, const IntMap<V>& m) {
  return IntMap<V>(Internal::erase(toKey(k), m.tree()));
}
// The value at k becomes the deferred f(old); an absent key changes nothing.
template <class F, class V>
IntMap<V> adjust(F f, Int k, const IntMap<V>& m) {
  const auto* t = Internal::find(toKey(k), m.tree());
  if (t == nullptr) return m;
  Boxed<V> nv = Boxed<V>::delay([f = std::move(f), o = t->value] { return V(f(o.force())); });
  typename IntMap<V>::Tree u = m.tree();
  Internal::insertWith(u, toKey(k), [&](const Boxed<V>*) { return nv; });
  return IntMap<V>(std::move(u));
}

// ---------------------------------------------------------------------------
// Splitting

// The entries with keys below k, the value slot at k if any, the entries
// above k.
template <class V>
std::tuple<IntMap<V>, std::optional<Boxed<V>>, IntMap<V>> splitLookup(Int k, const IntMap<V>& m) {
  auto s = Internal::splitLookup(toKey(k), m.tree());
  return {IntMap<V>(std::move(s.less)), std::move(s.found), IntMap<V>(std::move(s.greater))};
}
template <class V>
std::pair<IntMap<V>, IntMap<V>> split(Int k, const IntMap<V>& m) {
  auto s = Internal::splitLookup(toKey(k), m.tree());
  return {IntMap<V>(std::move(s.less)), IntMap<V>(std::move(s.greater))};
}

// ---------------------------------------------------------------------------
// Combination

// The general merge. both(k, x, y) gives the optional slot (`Boxed` or
// `Lazy`) of a key present in both maps (x and y the slots of a and b);
// onlyA(sub) and onlyB(sub) turn a subtree that only a (or only b) covers
// into result entries as a whole, keeping only keys of that subtree. None of them is called for a
// key more than once, and nothing here evaluates a value.
template <class Both, class OnlyA, class OnlyB, class V, class W,
          class R = detail::MergedValue<Both, Int, const Boxed<V>&, const Boxed<W>&>>
IntMap<R> mergeWithKey(Both both, OnlyA onlyA, OnlyB onlyB, const IntMap<V>& a, const IntMap<W>& b) {
  return IntMap<R>(Internal::merge<Boxed<R>>(
      [&both](Internal::Key k, const Boxed<V>& x, const Boxed<W>& y) -> std::optional<Boxed<R>> {
        return both(fromKey(k), x, y);
      },
      [&onlyA](const Internal::Tree<Boxed<V>>& t) { return typename IntMap<R>::Tree(onlyA(IntMap<V>(t)).tree()); },
      [&onlyB](const Internal::Tree<Boxed<W>>& t) { return typename IntMap<R>::Tree(onlyB(IntMap<W>(t)).tree()); },
      a.tree(), b.tree()));
}

namespace detail {
template <class V>
struct Keep {
  IntMap<V> operator()(const IntMap<V>& m) const { return m; }
};
template <class R>
struct Drop {
  template <class V>
  IntMap<R> operator()(const IntMap<V>&) const {
    return {};
  }
};
}  // namespace detail

// Left-biased: a key in both keeps the left map's value.
template <class V>
IntMap<V> union_(const IntMap<V>& a, const IntMap<V>& b) {
  return tarnik::Data::IntMap::mergeWithKey([](Int, const Boxed<V>& x, const Boxed<V>&) { return std::optional<Boxed<V>>(x); },
                      detail::Keep<V>{}, detail::Keep<V>{}, a, b);
}
// A key in both gets the deferred f(key, left value, right value).
template <class F, class V>
IntMap<V> unionWithKey(F f, const IntMap<V>& a, const IntMap<V>& b) {
  return tarnik::Data::IntMap::mergeWithKey(
      [&f](Int k, const Boxed<V>& x, const Boxed<V>& y) {
        return std::optional<Boxed<V>>(Boxed<V>::delay([f, k, x, y] { return V(f(k, x.force(), y.force())); }));
      },
      detail::Keep<V>{}, detail::Keep<V>{}, a, b);
}
template <class F, class V>
IntMap<V> unionWith(F f, const IntMap<V>& a, const IntMap<V>& b) {
  return tarnik::Data::IntMap::unionWithKey([f = std::move(f)](Int, const V& x, const V& y) { return f(x, y); }, a, b);
}
template <std::ranges::input_range R>
std::ranges::range_value_t<R> unions(R&& ms) {
  std::ranges::range_value_t<R> acc;
  for (const auto& m : ms) acc = tarnik::Data::IntMap::union_(acc, m);
  return acc;
}
// The entries of a whose keys are absent from b.
template <class V, class W>
IntMap<V> difference(const IntMap<V>& a, const IntMap<W>& b) {
  return tarnik::Data::IntMap::mergeWithKey([](Int, const Boxed<V>&, const Boxed<W>&) { return std::optional<Boxed<V>>(); },
                      detail::Keep<V>{}, detail::Drop<V>{}, a, b);
}
// The entries of a whose keys are present in b.
template <class V, class W>
IntMap<V> intersection(const IntMap<V>& a, const IntMap<W>& b) {
  return tarnik::Data::IntMap::mergeWithKey([](Int, const Boxed<V>& x, const Boxed<W>&) { return std::optional<Boxed<V>>(x); },
                      detail::Drop<V>{}, detail::Drop<V>{}, a, b);
}
// The keys in both, each with the deferred f(key, a's value, b's value).
template <class F, class V, class W, class R = std::decay_t<std::invoke_result_t<const F&, Int, const V&, const W&>>>
IntMap<R> intersectionWithKey(F f, const IntMap<V>& a, const IntMap<W>& b) {
  return tarnik::Data::IntMap::mergeWithKey(
      [&f](Int k, const Boxed<V>& x, const Boxed<W>& y) {
        return std::optional<Boxed<R>>(Boxed<R>::delay([f, k, x, y] { return R(f(k, x.force(), y.force())); }));
      },
      detail::Drop<R>{}, detail::Drop<R>{}, a, b);
}
template <class F, class V, class W, class R = std::decay_t<std::invoke_result_t<const F&, const V&, const W&>>>
IntMap<R> intersectionWith(F f, const IntMap<V>& a, const IntMap<W>& b) {
  return tarnik::Data::IntMap::intersectionWithKey([f = std::move(f)](Int, const V& x, const W& y) { return f(x, y); }, a, b);
}

// ---------------------------------------------------------------------------
// Mapping and filtering

// The same keys and shape; the value at k is the deferred f(k, v).
template <class F, class V, class R = std::decay_t<std::invoke_result_t<const F&, Int, const V&>>>
IntMap<R> mapWithKey(F f, const IntMap<V>& m) {
  return IntMap<R>(Internal::map<Boxed<R>>(
      [&f](Internal::Key u, const Boxed<V>& v) {
        return Boxed<R>::delay([f, k = fromKey(u), v] { return R(f(k, v.force())); });
      },
      m.tree()));
}
template <class F, class V, class R = std::decay_t<std::invoke_result_t<const F&, const V&>>>
IntMap<R> map(F f, const IntMap<V>& m) {
  return IntMap<R>(Internal::map<Boxed<R>>(
      [&f](Internal::Key, const Boxed<V>& v) { return Boxed<R>::delay([f, v] { return R(f(v.force())); }); },
      m.tree()));
}
// The same keys and shape, each value the slot f(k, slot) gives (a `Boxed`
// or a `Lazy`); f decides what it evaluates.
template <class R, class F, class V>
IntMap<R> mapLazyWithKey(F f, const IntMap<V>& m) {
  return IntMap<R>(
      Internal::map<Boxed<R>>([&f](Internal::Key u, const Boxed<V>& v) { return f(fromKey(u), v); }, m.tree()));
}

template <class P, class V>
IntMap<V> filterWithKey(P p, const IntMap<V>& m) {
  return IntMap<V>(
      Internal::filter([&p](Internal::Key u, const Boxed<V>& v) { return bool(p(fromKey(u), v.force())); }, m.tree()));
}
template <class P, class V>
IntMap<V> filter(P p, const IntMap<V>& m) {
  return IntMap<V>(Internal::filter([&p](Internal::Key, const Boxed<V>& v) { return bool(p(v.force())); }, m.tree()));
}
// The entries where f(k, v) gives a value; f runs on every entry now.
template <class F, class V, class R = typename std::decay_t<std::invoke_result_t<const F&, Int, const V&>>::value_type>
IntMap<R> mapMaybeWithKey(F f, const IntMap<V>& m) {
  return IntMap<R>(Internal::mapMaybe<Boxed<R>>(
      [&f](Internal::Key u, const Boxed<V>& v) -> std::optional<Boxed<R>> {
        auto r = f(fromKey(u), v.force());
        if (!r) return std::nullopt;
        return Boxed<R>(std::move(*r));
      },
      m.tree()));
}
template <class F, class V, class R = typename std::decay_t<std::invoke_result_t<const F&, const V&>>::value_type>
IntMap<R> mapMaybe(F f, const IntMap<V>& m) {
  return tarnik::Data::IntMap::mapMaybeWithKey([f = std::move(f)](Int, const V& v) { return f(v); }, m);
}
// As mapMaybeWithKey over the slots: f(k, slot) gives an optional slot.
template <class R, class F, class V>
IntMap<R> mapMaybeLazyWithKey(F f, const IntMap<V>& m) {
  return IntMap<R>(
      Internal::mapMaybe<Boxed<R>>([&f](Internal::Key u, const Boxed<V>& v) { return f(fromKey(u), v); }, m.tree()));
}

// ---------------------------------------------------------------------------
// Lists

// The (key, value) pairs in ascending signed key order, each made (and its
// value evaluated) when it is read.
template <class V>
List<std::pair<Int, V>> toAscList(const IntMap<V>& m) {
  return Internal::listOf<std::pair<Int, V>>(m.tree(), [](const typename IntMap<V>::Tip& t) {
    return Lazy<std::pair<Int, V>>::delay(
        [k = fromKey(t.key), v = t.value] { return std::pair<Int, V>(k, v.force()); });
  });
}
template <class V>
List<std::pair<Int, V>> toList(const IntMap<V>& m) {
  return tarnik::Data::IntMap::toAscList(m);
}
template <class V>
List<std::pair<Int, V>> assocs(const IntMap<V>& m) {
  return tarnik::Data::IntMap::toAscList(m);
}
template <class V>
List<Int> keys(const IntMap<V>& m) {
  return Internal::listOf<Int>(m.tree(), [](const typename IntMap<V>::Tip& t) { return Lazy<Int>(tarnik::Data::IntMap::fromKey(t.key)); });
}
// The values unevaluated (deferred ones shared), in ascending key order.
template <class V>
List<V> elems(const IntMap<V>& m) {
  return Internal::listOf<V>(m.tree(), [](const typename IntMap<V>::Tip& t) { return t.value.toLazy(); });
}

// ---------------------------------------------------------------------------
// Folds

// Lazy right fold: f(k, v, rest) with the fold of the greater keys deferred.
template <class F, class B, class V>
B foldrWithKey(F f, B z, const IntMap<V>& m) {
  return Data::List::foldr(
      [f = std::move(f)](const std::pair<Int, V>& e, Lazy<B> rest) { return f(e.first, e.second, std::move(rest)); },
      std::move(z), tarnik::Data::IntMap::toAscList(m));
}
template <class F, class B, class V>
B foldr(F f, B z, const IntMap<V>& m) {
  return Data::List::foldr(std::move(f), std::move(z), tarnik::Data::IntMap::elems(m));
}
// Strict right fold, from the greatest key down: f(k, v, acc).
template <class F, class B, class V>
B foldrWithKeyPrime(F f, B z, const IntMap<V>& m) {
  for (Internal::ReverseCursor<Boxed<V>> c(m.tree()); !c.done(); c.next())
    z = f(tarnik::Data::IntMap::fromKey(c.node()->key), c.node()->value.force(), std::move(z));
  return z;
}
template <class F, class B, class V>
B foldrPrime(F f, B z, const IntMap<V>& m) {
  for (Internal::ReverseCursor<Boxed<V>> c(m.tree()); !c.done(); c.next()) z = f(c.node()->value.force(), std::move(z));
  return z;
}
// Left folds from the least key up: f(acc, k, v); lazy and strict are the
// same loop.
template <class F, class B, class V>
B foldlWithKey(F f, B z, const IntMap<V>& m) {
  for (auto e : m) z = f(std::move(z), e.key, e.value.force());
  return z;
}
template <class F, class B, class V>
B foldlWithKeyPrime(F f, B z, const IntMap<V>& m) {
  return tarnik::Data::IntMap::foldlWithKey(std::move(f), std::move(z), m);
}
template <class F, class B, class V>
B foldl(F f, B z, const IntMap<V>& m) {
  for (auto e : m) z = f(std::move(z), e.value.force());
  return z;
}
template <class F, class B, class V>
B foldlPrime(F f, B z, const IntMap<V>& m) {
  return tarnik::Data::IntMap::foldl(std::move(f), std::move(z), m);
}
// f(k, v) over the entries in ascending key order, combined from the right
// (f(k1, v1) <> (f(k2, v2) <> ... <> mempty)).
template <class F, class V, class M = std::decay_t<std::invoke_result_t<const F&, Int, const V&>>>
M foldMapWithKey(F f, const IntMap<V>& m) {
  std::vector<M> parts;
  parts.reserve(static_cast<std::size_t>(m.size()));
  for (auto e : m) parts.push_back(f(e.key, e.value.force()));
  return Data::Monoid::Monoid<M>::mconcat(parts);
}

// f(k, v) on every entry in ascending key order, in applicative Ap; the
// result has the same keys and shape.
template <class Ap, class F, class V>
auto traverseWithKey(F f, const IntMap<V>& m) {
  auto actions = Data::Traversable::Traversable<List<>>::template traverse<Ap>(
      [f = std::move(f)](const std::pair<Int, V>& e) { return f(e.first, e.second); }, tarnik::Data::IntMap::toAscList(m));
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
        return IntMap<B>(Internal::refill<Boxed<B>>(next, shape));
      },
      std::move(actions));
}

// ---------------------------------------------------------------------------
// Equality and ordering: entry by entry in ascending key order.

template <class V>
requires Data::Eq::IsEq<V>
bool operator==(const IntMap<V>& a, const IntMap<V>& b) {
  if (a.size() != b.size()) return false;
  auto i = a.begin();
  for (auto e : b) {
    auto d = *i;
    if (d.key != e.key || !Data::Eq::opEqualEqual(d.value.force(), e.value.force())) return false;
    ++i;
  }
  return true;
}
template <class V>
requires Data::Ord::IsOrd<V> std::weak_ordering operator<=>(const IntMap<V>& a, const IntMap<V>& b) {
  auto i = a.begin();
  auto j = b.begin();
  for (;; ++i, ++j) {
    bool ai = i == std::default_sentinel, bj = j == std::default_sentinel;
    if (ai || bj)
      return ai && bj ? std::weak_ordering::equivalent : ai ? std::weak_ordering::less : std::weak_ordering::greater;
    auto x = *i;
    auto y = *j;
    Data::Ord::Ordering o = Data::Ord::compare(x.key, y.key);
    if (o == Data::Ord::Ordering::EQ) o = Data::Ord::compare(x.value.force(), y.value.force());
    if (o != Data::Ord::Ordering::EQ) return Data::Ord::toWeakOrdering(o);
  }
}

}  // namespace Data::IntMap

namespace Text::Show {

template <class V>
struct Show<Data::IntMap::IntMap<V>> : ShowDefaults<Data::IntMap::IntMap<V>> {
  static void showsPrec(Int d, const Data::IntMap::IntMap<V>& m, std::string& out) requires IsShow<V> {
    tarnik::Text::Show::showParen(
        d > 10,
        [&](std::string& o) {
          o += "fromList ";
          tarnik::Text::Show::showListWith(
              [](const auto& e, std::string& s) {
                s += '(';
                Show<Int>::showsPrec(0, e.key, s);
                s += ',';
                Show<V>::showsPrec(0, e.value.force(), s);
                s += ')';
              },
              m, o);
        },
        out);
  }
};

}  // namespace Text::Show

namespace Text::Read {

template <class V>
requires IsRead<V>
struct Read<Data::IntMap::IntMap<V>> : ReadDefaults<Data::IntMap::IntMap<V>> {
  static ReadPrec<Data::IntMap::IntMap<V>> readPrec() {
    return tarnik::Text::Read::parens(tarnik::Text::Read::readConstructor<Data::IntMap::IntMap<V>, std::vector<std::pair<Int, V>>>(
        "fromList", [](const std::vector<std::pair<Int, V>>& xs) { return Data::IntMap::fromList(xs); }));
  }
};

}  // namespace Text::Read

// An integer map hashes as the list of its (key, value) pairs in ascending
// key order.
namespace Data::Hashable {

template <class V>
struct Hashable<Data::IntMap::IntMap<V>> : HashableDefaults<Data::IntMap::IntMap<V>> {
  static Int hashWithSalt(Int salt, const Data::IntMap::IntMap<V>& m) requires IsHashable<V> {
    for (auto e : m) {
      salt = Hashable<Int>::hashWithSalt(salt, e.key);
      salt = Hashable<V>::hashWithSalt(salt, e.value.force());
    }
    return Hashable<Int>::hashWithSalt(salt, m.size());
  }
};

}  // namespace Data::Hashable

namespace Control::DeepSeq {

template <class V>
struct NFData<Data::IntMap::IntMap<V>> {
  static void rnf(const Data::IntMap::IntMap<V>& m) requires IsNFData<V> {
    for (auto e : m) NFData<V>::rnf(e.value.force());
  }
};

}  // namespace Control::DeepSeq

namespace Data::Functor {

template <>
struct Functor<Data::IntMap::IntMap<>> : FunctorDefaults<Data::IntMap::IntMap<>> {
  template <class F, class V>
  static auto fmap(F f, const Data::IntMap::IntMap<V>& m) {
    return Data::IntMap::map(std::move(f), m);
  }
};

}  // namespace Data::Functor

namespace Data::Foldable {

template <>
struct Foldable<Data::IntMap::IntMap<>> : FoldableDefaults<Data::IntMap::IntMap<>> {
  template <class V>
  static List<V> toList(const Data::IntMap::IntMap<V>& m) {
    return Data::IntMap::elems(m);
  }
  template <class V>
  static Int length(const Data::IntMap::IntMap<V>& m) {
    return m.size();
  }
  template <class V>
  static bool null(const Data::IntMap::IntMap<V>& m) {
    return m.null();
  }
};

}  // namespace Data::Foldable

namespace Data::Traversable {

template <>
struct Traversable<Data::IntMap::IntMap<>> : TraversableDefaults<Data::IntMap::IntMap<>> {
  template <class Ap, class Fn, class V>
  static auto traverse(Fn f, const Data::IntMap::IntMap<V>& m) {
    return Data::IntMap::traverseWithKey<Ap>([f = std::move(f)](Data::IntMap::Int, const V& v) { return f(v); }, m);
  }
};

}  // namespace Data::Traversable

}  // namespace tarnik

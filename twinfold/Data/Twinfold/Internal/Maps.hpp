/*
 * Aligns, zips and unzips ordered and integer maps by key, keeping the union of keys when aligning
 * and the intersection when zipping. Ordered maps use a recursive merge that takes the left tree's
 * root, splits the right tree at that key and joins the aligned halves again. Integer maps hand
 * three functions to the library's merge, one for shared keys and one for each kind of one-sided
 * subtree. The indexed alignments first build the map of These values and then map over it with
 * the key.
 */
#pragma once
// Ordered and integer maps: aligned by key.

#include <Data/Twinfold/Internal/Core.hpp>
#include <Data/IntMap.hpp>
#include <Data/Map.hpp>

namespace tarnik {

namespace Data::Twinfold::Internal {

// ---------------------------------------------------------------------------
// Ordered maps: by key, ascending; a key in both keeps the left map's key.

namespace detail {

// One merge over the left map's tree: the right map is split at each key;
// a part that meets an empty side is mapped as a whole. Without h the
// values are the These values themselves.
template <class R, class H, class K, class A, class B>
Data::Map::Internal::Tree<K, Data::Primitive::Array::Boxed<R>> alignMapTree(
    const H& h, const Data::Map::Internal::Tree<K, Data::Primitive::Array::Boxed<A>>& a,
    const Data::Map::Internal::Tree<K, Data::Primitive::Array::Boxed<B>>& b) {
  namespace I = Data::Map::Internal;
  using Data::Primitive::Array::Boxed;
  using T = These<A, B>;
  // The three makers copy h, because a delayed slot made from them may run after this call has
  // returned.
  auto onThis = [h](const A& x) { return R(h(T(This<A>{x}))); };
  auto onThat = [h](const B& y) { return R(h(T(That<B>{y}))); };
  auto onThese = [h](const A& x, const B& y) { return R(h(T(x, y))); };
  // Turns a maker and one or two stored values into a result slot. With Same there is no user
  // function to hold back, so slotOf builds the slot; otherwise the call to h and the forcing of
  // the inputs wait until the slot is read.
  auto slot = [](const auto& mk, const auto&... xs) {
    if constexpr (std::is_same_v<H, Same>)
      return detail::slotOf<R, Boxed<R>>(mk, xs...);
    else
      return Boxed<R>::delay([mk, xs...] { return R(mk(xs.force()...)); });
  };
  // A null tree is an empty map. Mapping the other side whole keeps its shape and avoids further
  // splits; two empty trees also end here and give an empty one.
  if (!b) return I::map<Boxed<R>>([&](const K&, const Boxed<A>& x) { return slot(onThis, x); }, a);
  if (!a) return I::map<Boxed<R>>([&](const K&, const Boxed<B>& y) { return slot(onThat, y); }, b);
  // Cuts b into the keys below and above a's root key, plus the value stored at that key if there
  // is one. Take a with root 5 and children 3 and 8, and b with keys 3 and 6: less holds 3,
  // greater holds 6 and nothing is found.
  auto s = I::splitLookup(a->key, b);
  // The halves can be aligned independently because the split keeps their key ranges apart. In the
  // example, 8 meets the part holding 6, which is then split at 8 and mapped as That below it.
  auto r = detail::alignMapTree<R>(h, a->right, s.greater);
  auto l = detail::alignMapTree<R>(h, a->left, s.less);
  // When the key is in both maps the right value is paired in; otherwise the left value stands
  // alone. The example ends as 3 both, 5 left, 6 right, 8 left.
  Boxed<R> v = s.found ? slot(onThese, a->value, *s.found) : slot(onThis, a->value);
  // The aligned halves can differ much in size from a's own subtrees, so link is used to
  // rebalance. It needs the keys of l below a->key and those of r above it, which the split and
  // the search order guarantee.
  return I::link(a->key, std::move(v), l, r);
}

}  // namespace detail

// Defines align and alignWith itself, both through the same merge, so no defaults base is needed.
template <class K>
struct Twinfold<Data::Map::Map<K>> {
  template <class A, class B>
  static auto align(const Data::Map::Map<K, A>& m1, const Data::Map::Map<K, B>& m2) {
    // Passing Same makes the These value the result itself, with R equal to These.
    return Data::Map::Map<K, These<A, B>>(detail::alignMapTree<These<A, B>>(detail::Same{}, m1.tree(), m2.tree()));
  }
  template <class H, class A, class B>
  static auto alignWith(H h, const Data::Map::Map<K, A>& m1, const Data::Map::Map<K, B>& m2) {
    using R = std::decay_t<std::invoke_result_t<H&, const These<A, B>&>>;
    return Data::Map::Map<K, R>(detail::alignMapTree<R>(h, m1.tree(), m2.tree()));
  }
};
template <class K>
struct Align<Data::Map::Map<K>> {
  template <class A>
  static Data::Map::Map<K, A> nil() {
    return {};
  }
};
template <class K>
struct Unalign<Data::Map::Map<K>> : UnalignDefaults<Data::Map::Map<K>> {
  template <class A, class B>
  static auto unalign(const Data::Map::Map<K, These<A, B>>& m) {
    using T = These<A, B>;
    // Goes through m twice. A key with both values appears in both results, and a key with one
    // value in just one of them.
    return std::pair(Data::Map::mapMaybe([](const T& t) { return Data::These::Combinators::justHere(t); }, m),
                     Data::Map::mapMaybe([](const T& t) { return Data::These::Combinators::justThere(t); }, m));
  }
};
template <class K>
struct Zip<Data::Map::Map<K>> : ZipDefaults<Data::Map::Map<K>> {
  template <class H, class A, class B>
  static auto zipWith(H h, const Data::Map::Map<K, A>& m1, const Data::Map::Map<K, B>& m2) {
    // Keys missing from either map are dropped, so h always gets two values.
    return Data::Map::intersectionWith(std::move(h), m1, m2);
  }
};
template <class K>
struct Unzip<Data::Map::Map<K>> : UnzipDefaults<Data::Map::Map<K>> {
  template <class A, class B>
  static auto unzip(const Data::Map::Map<K, std::pair<A, B>>& m) {
    return Internal::unzipDefault(m);
  }
};
template <class K>
struct TwinfoldWithIndex<Data::Map::Map<K>> {
  template <class H, class A, class B>
  static auto ialignWith(H h, const Data::Map::Map<K, A>& m1, const Data::Map::Map<K, B>& m2) {
    // For a key in both maps, h is given the left map's key, as that is the one align stores.
    return Data::Map::mapWithKey(std::move(h), Twinfold<Data::Map::Map<K>>::align(m1, m2));
  }
};
template <class K>
struct ZipWithIndex<Data::Map::Map<K>> {
  template <class H, class A, class B>
  static auto izipWith(H h, const Data::Map::Map<K, A>& m1, const Data::Map::Map<K, B>& m2) {
    return Data::Map::intersectionWithKey(std::move(h), m1, m2);
  }
};

// ---------------------------------------------------------------------------
// Integer maps: the map's own merge, one-sided subtrees mapped whole.

template <>
struct Twinfold<Data::IntMap::IntMap<>> : TwinfoldDefaults<Data::IntMap::IntMap<>> {
  template <class H, class A, class B>
  static auto alignWith(H h, const Data::IntMap::IntMap<A>& m1, const Data::IntMap::IntMap<B>& m2) {
    using R = std::decay_t<std::invoke_result_t<H&, const These<A, B>&>>;
    using T = These<A, B>;
    using Data::Primitive::Array::Boxed;
    // The two subtree functions must return maps with no keys beyond those they were given, since
    // the merge puts the results back in place. A plain map meets this, as it changes values
    // alone.
    return Data::IntMap::mergeWithKey(
        [&h](Int, const Boxed<A>& x, const Boxed<B>& y) {
          // An empty optional would drop the key from the result. This one is always filled, so
          // shared keys stay, and h with its two inputs waits until the value is read.
          return std::optional<Boxed<R>>(Boxed<R>::delay([h, x, y] { return R(h(T(x.force(), y.force()))); }));
        },
        [&h](const Data::IntMap::IntMap<A>& s) { return Data::IntMap::map([h](const A& x) { return R(h(T(This<A>{x}))); }, s); },
        [&h](const Data::IntMap::IntMap<B>& s) { return Data::IntMap::map([h](const B& y) { return R(h(T(That<B>{y}))); }, s); },
        m1, m2);
  }
};
template <>
struct Align<Data::IntMap::IntMap<>> {
  template <class A>
  static Data::IntMap::IntMap<A> nil() {
    return {};
  }
};
template <>
struct Unalign<Data::IntMap::IntMap<>> : UnalignDefaults<Data::IntMap::IntMap<>> {
  template <class A, class B>
  static auto unalign(const Data::IntMap::IntMap<These<A, B>>& m) {
    using T = These<A, B>;
    // Like the ordered map's version, one pass for each side, with shared keys landing in both.
    return std::pair(Data::IntMap::mapMaybe([](const T& t) { return Data::These::Combinators::justHere(t); }, m),
                     Data::IntMap::mapMaybe([](const T& t) { return Data::These::Combinators::justThere(t); }, m));
  }
};
template <>
struct Zip<Data::IntMap::IntMap<>> : ZipDefaults<Data::IntMap::IntMap<>> {
  template <class H, class A, class B>
  static auto zipWith(H h, const Data::IntMap::IntMap<A>& m1, const Data::IntMap::IntMap<B>& m2) {
    // Keeps the keys held by both maps.
    return Data::IntMap::intersectionWith(std::move(h), m1, m2);
  }
};
template <>
struct Unzip<Data::IntMap::IntMap<>> : UnzipDefaults<Data::IntMap::IntMap<>> {
  template <class A, class B>
  static auto unzip(const Data::IntMap::IntMap<std::pair<A, B>>& m) {
    return Internal::unzipDefault(m);
  }
};
template <>
struct TwinfoldWithIndex<Data::IntMap::IntMap<>> {
  template <class H, class A, class B>
  static auto ialignWith(H h, const Data::IntMap::IntMap<A>& m1, const Data::IntMap::IntMap<B>& m2) {
    // Aligns first, so h is called with the integer key and a These value.
    return Data::IntMap::mapWithKey(std::move(h), Twinfold<Data::IntMap::IntMap<>>::align(m1, m2));
  }
};
template <>
struct ZipWithIndex<Data::IntMap::IntMap<>> {
  template <class H, class A, class B>
  static auto izipWith(H h, const Data::IntMap::IntMap<A>& m1, const Data::IntMap::IntMap<B>& m2) {
    // Works on the intersection directly, so h gets the key and two plain values and no These is
    // built.
    return Data::IntMap::intersectionWithKey(std::move(h), m1, m2);
  }
};

}  // namespace Data::Twinfold::Internal

}  // namespace tarnik

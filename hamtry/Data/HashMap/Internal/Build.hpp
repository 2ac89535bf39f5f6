#pragma once
// Building a map in place: a `Builder` owns an accumulator map that nobody
// else can reach, so its insertions write new children into the arrays of the
// nodes on the key's path instead of copying the path. It starts empty, cannot
// be copied, and hands its map out once (`build() &&`), after which it is
// empty again: a published map is never written.

#include <Data/HashMap/Internal/Delete.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

template <class K, class V>
class Builder {
 public:
  using Map = HashMap<K, V>;

  Builder() noexcept = default;
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;
  Builder(Builder&&) noexcept = default;
  Builder& operator=(Builder&&) noexcept = default;

  // Adds (k, v): a present key's entry becomes (k, v), unless a leaf already
  // holds the very value cell v.
  void unsafeInsert(const K& k, const Lazy<V>& v) {
    Hash h = Internal::hash(k);
    acc_ = go(h, k, v, [&](const Lazy<V>&) { return v; }, true, acc_, 0);
  }
  // The same with v in a new evaluated cell, made with its leaf in one block.
  void unsafeInsert(const K& k, const V& v) {
    Hash h = Internal::hash(k);
    Map leaf = detail::leafWithValue<K, V>(h, k, v);
    const Lazy<V>& cell = leaf.asLeaf().leaf.value;
    acc_ = go(h, k, cell, [&](const Lazy<V>&) { return cell; }, true, acc_, 0, &leaf);
  }
  // Adds (k, v); a present key with stored value y gets f(k, v, y) (k the given
  // key), taken as f returns it.
  template <class F>
  void unsafeInsertWithKey(F f, const K& k, const Lazy<V>& v) {
    Hash h = Internal::hash(k);
    acc_ = go(
        h, k, v, [&](const Lazy<V>& y) { return Lazy<V>(f(k, v, y)); }, false, acc_, 0);
  }

  // As unsafeInsertWithKey, f's result forced, and v forced where it is
  // stored unchanged (a value-strict build).
  template <class F>
  void unsafeInsertWithKeyPrime(F f, const K& k, const Lazy<V>& v) {
    Hash h = Internal::hash(k);
    acc_ = go<true>(
        h, k, v,
        [&](const Lazy<V>& y) {
          Lazy<V> r(f(k, v, y));
          r.force();
          return r;
        },
        false, acc_, 0);
  }

  // The finished map; the builder is empty afterwards.
  Map build() && { return std::exchange(acc_, Map()); }

 private:
  // `made`, when given, is the leaf (h, k, v) made beforehand, used wherever
  // that leaf would be made.
  template <bool Force = false, class P>
  static Map go(Hash h, const K& k, const Lazy<V>& v, const P& onPresent, bool leafIdentity, const Map& t, Shift s,
                const Map* made = nullptr) {
    auto stored = [&]() -> const Lazy<V>& {
      if constexpr (Force) v.force();
      return v;
    };
    auto newLeaf = [&]() -> Map { return made != nullptr ? *made : Map::Leaf(h, L<K, V>{k, stored()}); };
    switch (t.kind()) {
      case Kind::Empty:
        return newLeaf();
      case Kind::Leaf: {
        const auto& n = t.asLeaf();
        if (n.hash == h) {
          if (Internal::keyEq(n.leaf.key, k)) {
            if (leafIdentity && Internal::ptrEq(v, n.leaf.value)) return t;
            Lazy<V> y = onPresent(n.leaf.value);
            if (made != nullptr && Internal::ptrEq(y, v)) return *made;
            return Map::Leaf(h, L<K, V>{k, std::move(y)});
          }
          return Internal::collision(h, n.leaf, L<K, V>{k, stored()});
        }
        return Internal::two(s, h, newLeaf(), n.hash, t);
      }
      case Kind::BitmapIndexed: {
        Bitmap b = t.bitmap(), m = mask(h, s);
        Int i = sparseIndex(b, m);
        if ((b & m) == 0) return Internal::bitmapIndexedOrFull(b | m, grown(t, i, newLeaf()));
        Map c = go<Force>(h, k, v, onPresent, leafIdentity, t.childData()[i], s + bitsPerSubkey, made);
        const_cast<Map*>(t.childData())[i] = std::move(c);
        return t;
      }
      case Kind::Full: {
        Int i = index(h, s);
        Map c = go<Force>(h, k, v, onPresent, leafIdentity, t.childData()[i], s + bitsPerSubkey, made);
        const_cast<Map*>(t.childData())[i] = std::move(c);
        return t;
      }
      case Kind::Collision: {
        const auto& n = t.asCollision();
        if (n.hash == h && Force) {
          const auto& a = n.array;
          for (Int i = 0; i < a.size(); ++i)
            if (Internal::keyEq(k, a[i].key)) return Map::Collision(h, Array::update(a, i, L<K, V>{k, onPresent(a[i].value)}));
          return Map::Collision(h, Array::snoc(a, L<K, V>{k, stored()}));
        }
        if (n.hash == h)
          return Map::Collision(h, Internal::updateOrSnocWithKey(
                                       [&](const K&, const Lazy<V>&, const Lazy<V>& y) { return onPresent(y); }, k, v,
                                       n.array));
        return go<Force>(h, k, v, onPresent, leafIdentity, Map::BitmapIndexed(Internal::mask(n.hash, s), Array::singleton(t)), s,
                         made);
      }
    }
    return t;
  }

  // t's children with x inserted at i. A branch that only its parent holds
  // hands its children over, rather than count each up here and down again
  // when the branch is dropped.
  static Array::Array<Map> grown(const Map& t, Int i, Map x) {
    if (!t.ref().isUnique()) return detail::childrenInserted(t, i, std::move(x));
    Map* a = const_cast<Map*>(t.childData());
    return Array::generate<Map>(t.childCount() + 1, [&](Int j) -> Map {
      if (j == i) return std::move(x);
      return std::move(a[j < i ? j : j - 1]);
    });
  }

  Map acc_;
};

namespace detail {
template <class V, class X>
Lazy<V> valueCell(const X& x) {
  if constexpr (std::is_same_v<std::decay_t<X>, Lazy<V>>)
    return x;
  else
    return Lazy<V>(x);
}
template <class R>
using PairOf = std::remove_cvref_t<std::ranges::range_reference_t<R>>;
template <class S>
struct Unlazy {
  using type = S;
};
template <class S>
struct Unlazy<Lazy<S>> {
  using type = S;
};
template <class P>
using ValueOf = typename Unlazy<std::remove_cvref_t<typename P::second_type>>::type;
}  // namespace detail

// The map of the pairs (key, value or value cell); a repeated key keeps the
// value of its last occurrence.
template <class R, class P = detail::PairOf<R>, class K = std::remove_cvref_t<typename P::first_type>,
          class V = detail::ValueOf<P>>
HashMap<K, V> fromList(R&& xs) {
  Builder<K, V> b;
  for (auto&& p : xs) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(p.second)>, Lazy<V>>)
      b.unsafeInsert(p.first, p.second);
    else
      b.unsafeInsert(p.first, V(p.second));
  }
  return std::move(b).build();
}
template <class K, class V>
HashMap<K, V> fromList(std::initializer_list<std::pair<K, V>> xs) {
  return Internal::fromList<std::initializer_list<std::pair<K, V>>&>(xs);
}
// Refused: a key without hashing (the error names it, or its part at fault,
// and the remedy).
template <class R, class P = detail::PairOf<R>, class K = std::remove_cvref_t<typename P::first_type>>
  requires(!tarnik::Data::Hashable::IsHashable<K>)
typename tarnik::Data::Hashable::NoHashing<K>::type fromList(R&& xs);
template <class K, class V>
  requires(!tarnik::Data::Hashable::IsHashable<K>)
typename tarnik::Data::Hashable::NoHashing<K>::type fromList(std::initializer_list<std::pair<K, V>> xs);
// fromList; the count is ignored.
template <class R>
auto fromListN(Int, R&& xs) {
  return Internal::fromList(std::forward<R>(xs));
}

// A repeated key gets the deferred f(new, acc).
template <class F, class R, class P = detail::PairOf<R>, class K = std::remove_cvref_t<typename P::first_type>,
          class V = detail::ValueOf<P>>
HashMap<K, V> fromListWith(F f, R&& xs) {
  Builder<K, V> b;
  for (auto&& p : xs)
    b.unsafeInsertWithKey(
        [&f](const K&, const Lazy<V>& a, const Lazy<V>& y) {
          return Lazy<V>::delay([f, a, y] { return V(f(a.force(), y.force())); });
        },
        p.first, detail::valueCell<V>(p.second));
  return std::move(b).build();
}
// A repeated key k gets the deferred f(k, new, acc).
template <class F, class R, class P = detail::PairOf<R>, class K = std::remove_cvref_t<typename P::first_type>,
          class V = detail::ValueOf<P>>
HashMap<K, V> fromListWithKey(F f, R&& xs) {
  Builder<K, V> b;
  for (auto&& p : xs)
    b.unsafeInsertWithKey(
        [&f](const K& k, const Lazy<V>& a, const Lazy<V>& y) {
          return Lazy<V>::delay([f, k, a, y] { return V(f(k, a.force(), y.force())); });
        },
        p.first, detail::valueCell<V>(p.second));
  return std::move(b).build();
}

}  // namespace Data::HashMap::Internal

}  // namespace tarnik

#pragma once
// Indexed instances for tagged values and the one-element tuple `Solo`
// (index unit), boxed arrays (by
// position from the start of the array value, not of its storage) and hash
// maps (by key, in trie order).
//
// Boxed arrays: `imap` is the array's own, one exact allocation whose slots
// hold the deferred h(i, x); the folds are loops over the slots (the right
// fold defers its rest); `itraverse` runs the list traversal from index 0
// over the elements and builds the array of the results once. Hash maps:
// `imap`, `ifoldr`, `ifoldMap` and `itraverse` are the trie's own key-aware
// operations, the left and strict folds its entry walks.

#include <type_traits>
#include <utility>
#include <vector>

#include <Data/HashMap/Internal.hpp>
#include <Data/Raduda.hpp>
#include <Data/Tagged.hpp>
#include <Data/Tuple.hpp>
#include <WithIndex.hpp>

namespace tarnik {

namespace Data::Functor::WithIndex::Instances {

using ::tarnik::WithIndex::Int;
using ::tarnik::WithIndex::Lazy;
using ::tarnik::WithIndex::ResultOf;
using ::tarnik::WithIndex::Unit;

// The tagged value: its payload, at index unit.
template <class S>
struct TaggedShape {
  template <class B>
  static const B* element(const Data::Tagged::Tagged<S, B>& t) {
    return &t.unTagged;
  }
  template <class B>
  static Unit index(const Data::Tagged::Tagged<S, B>&) {
    return {};
  }
  template <class B, class G>
  static auto remap(const Data::Tagged::Tagged<S, B>& t, G g) {
    return Data::Tagged::Tagged<S, std::decay_t<decltype(g(t.unTagged))>>{g(t.unTagged)};
  }
  template <class Ap, class B, class G>
  static auto rebuild(const Data::Tagged::Tagged<S, B>& t, G g) {
    using C = ::tarnik::WithIndex::ActionResult<Ap, decltype(g(t.unTagged))>;
    return Data::Functor::Functor<Ap>::fmap([](const C& c) { return Data::Tagged::Tagged<S, C>{c}; }, g(t.unTagged));
  }
};

// The one-element tuple: its field, at index unit; the mapped field is
// computed when demanded.
struct SoloShape {
  template <class A>
  static const A* element(const Data::Tuple::Solo<A>& s) {
    return &s.field.force();
  }
  template <class A>
  static Unit index(const Data::Tuple::Solo<A>&) {
    return {};
  }
  template <class Ap, class A, class G>
  static auto rebuild(const Data::Tuple::Solo<A>& s, G g) {
    using C = ::tarnik::WithIndex::ActionResult<Ap, decltype(g(s.field.force()))>;
    return Data::Functor::Functor<Ap>::fmap([](const C& c) { return Data::Tuple::MkSolo(c); }, g(s.field.force()));
  }
};
struct SoloRecord : ::tarnik::WithIndex::AtMostOne<SoloShape> {
  using Index = Unit;
  template <class Fn, class A>
  static auto imap(Fn h, const Data::Tuple::Solo<A>& s) {
    using B = ResultOf<Fn, Unit, A>;
    return Data::Tuple::Solo<B>{Lazy<B>::delay([h = std::move(h), x = s.field] { return B(h(Unit{}, x.force())); })};
  }
};

// Boxed arrays.
struct RadudaRecord {
  using Index = Int;
  template <class T>
  using V = Data::Raduda::Raduda<T>;

  template <class Fn, class T>
  static auto imap(Fn h, const V<T>& v) {
    return Data::Raduda::imap(std::move(h), v);
  }
  // h(0, x0) <> (h(1, x1) <> (... <> mempty)), h called in order.
  template <class Fn, class T>
  static auto ifoldMap(Fn h, const V<T>& v) {
    using M = ResultOf<Fn, Int, T>;
    std::vector<M> parts;
    parts.reserve(static_cast<std::size_t>(v.length));
    for (Int i = 0; i < v.length; ++i) parts.push_back(h(i, v.array[v.offset + i].force()));
    return Data::Monoid::Monoid<M>::mconcat(parts);
  }
  template <class Fn, class T>
  static auto ifoldMapPrime(Fn h, const V<T>& v) {
    using M = ResultOf<Fn, Int, T>;
    using Mo = Data::Monoid::Monoid<M>;
    M acc = Mo::mempty();
    for (Int i = 0; i < v.length; ++i) acc = Mo::mappend(acc, h(i, v.array[v.offset + i].force()));
    return acc;
  }
  // h(i, xi, rest) with the fold from i + 1 deferred.
  template <class Fn, class B, class T>
  static B ifoldrFrom(const Fn& h, B z, Int i, const V<T>& v) {
    if (i >= v.length) return z;
    Lazy<B> rest = Lazy<B>::delay([h, z, i, v] { return ifoldrFrom(h, z, i + 1, v); });
    return h(i, v.array[v.offset + i].force(), std::move(rest));
  }
  template <class Fn, class B, class T>
  static B ifoldr(Fn h, B z, const V<T>& v) {
    return ifoldrFrom(h, std::move(z), 0, v);
  }
  template <class Fn, class B, class T>
  static B ifoldlPrime(Fn h, B z, const V<T>& v) {
    const auto* slots = v.array.begin() + v.offset;
    for (Int i = 0; i < v.length; ++i) z = h(i, std::move(z), slots[i].force());
    return z;
  }
  template <class Fn, class B, class T>
  static B ifoldl(Fn h, B z, const V<T>& v) {
    return ifoldlPrime(std::move(h), std::move(z), v);
  }
  template <class Fn, class B, class T>
  static B ifoldrPrime(Fn h, B z, const V<T>& v) {
    const auto* slots = v.array.begin() + v.offset;
    for (Int i = v.length; i-- > 0;) z = h(i, slots[i].force(), std::move(z));
    return z;
  }
  // The list traversal from index 0 over the elements, then the array of at
  // most n results.
  template <class Ap, class Fn, class T>
  static auto itraverse(Fn h, const V<T>& v) {
    const Int n = v.length;
    using B = ::tarnik::WithIndex::ActionResult<Ap, std::invoke_result_t<Fn&, const Int&, const T&>>;
    return Data::Functor::Functor<Ap>::fmap(
        [n](const Data::List::List<B>& xs) { return Data::Raduda::fromListN<B>(n, xs); },
        ::tarnik::WithIndex::itraverseListOff<Ap>(0, std::move(h), Data::Raduda::toList(v)));
  }
};

// Hash maps. The trie gives the stored cell itself to a function that can
// take it, and a generic lambda can take anything: so each call goes through
// a function that takes the cell and hands the caller the evaluated value, as
// every other instance does.
template <class K>
struct HashMapRecord {
  using Index = K;
  template <class T>
  using M = Data::HashMap::Internal::HashMap<K, T>;

  template <class Fn, class T>
  static auto imap(Fn h, const M<T>& m) {
    return Data::HashMap::Internal::mapWithKey(
        [h = std::move(h)](const K& k, const Lazy<T>& v) { return h(k, v.force()); }, m);
  }
  template <class Fn, class T>
  static auto ifoldMap(Fn h, const M<T>& m) {
    return Data::HashMap::Internal::foldMapWithKey([&h](const K& k, const Lazy<T>& v) { return h(k, v.force()); }, m);
  }
  template <class Fn, class T>
  static auto ifoldMapPrime(Fn h, const M<T>& m) {
    using R = ResultOf<Fn, K, T>;
    using Mo = Data::Monoid::Monoid<R>;
    return Data::HashMap::Internal::foldlWithKeyPrime(
        [&h](R acc, const K& k, const Lazy<T>& v) { return Mo::mappend(acc, h(k, v.force())); }, Mo::mempty(), m);
  }
  template <class Fn, class B, class T>
  static B ifoldr(Fn h, B z, const M<T>& m) {
    return Data::HashMap::Internal::foldrWithKey(
        [h = std::move(h)](const K& k, const Lazy<T>& v, Lazy<B> rest) { return h(k, v.force(), std::move(rest)); },
        std::move(z), m);
  }
  template <class Fn, class B, class T>
  static B ifoldlPrime(Fn h, B z, const M<T>& m) {
    return Data::HashMap::Internal::foldlWithKeyPrime(
        [&h](B acc, const K& k, const Lazy<T>& v) { return h(k, std::move(acc), v.force()); }, std::move(z), m);
  }
  template <class Fn, class B, class T>
  static B ifoldl(Fn h, B z, const M<T>& m) {
    return ifoldlPrime(std::move(h), std::move(z), m);
  }
  template <class Fn, class B, class T>
  static B ifoldrPrime(Fn h, B z, const M<T>& m) {
    return Data::HashMap::Internal::foldrWithKeyPrime(
        [&h](const K& k, const Lazy<T>& v, B acc) { return h(k, v.force(), std::move(acc)); }, std::move(z), m);
  }
  template <class Ap, class Fn, class T>
  static auto itraverse(Fn h, const M<T>& m) {
    return Data::HashMap::Internal::traverseWithKey<Ap>(
        [h = std::move(h)](const K& k, const Lazy<T>& v) { return h(k, v.force()); }, m);
  }
};

}  // namespace Data::Functor::WithIndex::Instances

template <class S>
struct WithIndex::FunctorWithIndex<Data::Tagged::Tagged<S>>
    : AtMostOneRecord<Data::Functor::WithIndex::Instances::TaggedShape<S>, Unit> {};
template <class S>
struct WithIndex::FoldableWithIndex<Data::Tagged::Tagged<S>>
    : AtMostOneRecord<Data::Functor::WithIndex::Instances::TaggedShape<S>, Unit> {};
template <class S>
struct WithIndex::TraversableWithIndex<Data::Tagged::Tagged<S>>
    : AtMostOneRecord<Data::Functor::WithIndex::Instances::TaggedShape<S>, Unit> {};

template <>
struct WithIndex::FunctorWithIndex<Data::Tuple::Solo<>> : Data::Functor::WithIndex::Instances::SoloRecord {};
template <>
struct WithIndex::FoldableWithIndex<Data::Tuple::Solo<>> : Data::Functor::WithIndex::Instances::SoloRecord {};
template <>
struct WithIndex::TraversableWithIndex<Data::Tuple::Solo<>> : Data::Functor::WithIndex::Instances::SoloRecord {};

template <>
struct WithIndex::FunctorWithIndex<Data::Raduda::Raduda<>> : Data::Functor::WithIndex::Instances::RadudaRecord {};
template <>
struct WithIndex::FoldableWithIndex<Data::Raduda::Raduda<>> : Data::Functor::WithIndex::Instances::RadudaRecord {};
template <>
struct WithIndex::TraversableWithIndex<Data::Raduda::Raduda<>> : Data::Functor::WithIndex::Instances::RadudaRecord {};

template <class K>
struct WithIndex::FunctorWithIndex<Data::HashMap::Internal::HashMap<K>>
    : Data::Functor::WithIndex::Instances::HashMapRecord<K> {};
template <class K>
struct WithIndex::FoldableWithIndex<Data::HashMap::Internal::HashMap<K>>
    : Data::Functor::WithIndex::Instances::HashMapRecord<K> {};
template <class K>
struct WithIndex::TraversableWithIndex<Data::HashMap::Internal::HashMap<K>>
    : Data::Functor::WithIndex::Instances::HashMapRecord<K> {};

}  // namespace tarnik

/*
 * Specialises the same templates for hash maps, matching entries by key. Alignment keeps the keys
 * of both maps and is the base for the mapped and the keyed variants, which run their function
 * over its result. Zips keep just the keys present in both maps and use the strict intersections,
 * so a combined value is computed when the map is built.
 */
#pragma once
// Hash maps: aligned by key.

#include <Data/Twinfold/Internal/Core.hpp>
#include <Data/HashMap/Internal.hpp>
#include <Data/HashMap/Internal/Strict.hpp>
#include <Data/Functor/WithIndex/Instances.hpp>

namespace tarnik {

namespace Data::Twinfold::Internal {

// ---------------------------------------------------------------------------
// Hash maps: the values wrapped as This and That, the tries joined by the
// map's own union; zips are the value-strict intersections.

namespace Hash = Data::HashMap::Internal;

template <class K>
struct Twinfold<Hash::HashMap<K>> : TwinfoldDefaults<Hash::HashMap<K>> {
  template <class A, class B>
  static Hash::HashMap<K, These<A, B>> align(const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    using T = These<A, B>;
    // Every key stays, so the map-maybe is a value mapping that keeps
    // evaluated values evaluated.
    auto onThis = [](const A& a) { return T(This<A>{a}); };
    auto onThat = [](const B& b) { return T(That<B>{b}); };
    // The combiner runs just for keys found in both maps. Its first argument comes from m and so
    // is a This, its second from n and so is a That, which is what makes here() and there() valid;
    // swapping the two maps would break that. For {a:1, b:2} and {b:3, c:4} the result is a: This
    // 1, b: both 2 and 3, c: That 4.
    return Hash::unionWith(
        [](const T& x, const T& y) { return T(x.here(), y.there()); },
        Hash::mapMaybe([&](const Lazy<A>& x) { return std::optional(detail::slotOf<T, Lazy<T>>(onThis, x)); }, m),
        Hash::mapMaybe([&](const Lazy<B>& y) { return std::optional(detail::slotOf<T, Lazy<T>>(onThat, y)); }, n));
  }
  template <class H, class A, class B>
  static auto alignWith(H h, const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    // Aligns first and maps second, so h sees one These per key and never a half-joined entry.
    return Hash::map(std::move(h), align(m, n));
  }
};
template <class K>
struct Align<Hash::HashMap<K>> {
  template <class A>
  static Hash::HashMap<K, A> nil() {
    return {};
  }
};
template <class K>
struct Unalign<Hash::HashMap<K>> : UnalignDefaults<Hash::HashMap<K>> {
  template <class A, class B>
  static auto unalign(const Hash::HashMap<K, These<A, B>>& m) {
    using T = These<A, B>;
    // Walks m twice, once per side. A key holding both halves lands in both results, while a
    // one-sided key is dropped from the other map.
    return std::pair(Hash::Strict::mapMaybe([](const T& t) { return Data::These::Combinators::justHere(t); }, m),
                     Hash::Strict::mapMaybe([](const T& t) { return Data::These::Combinators::justThere(t); }, m));
  }
};
template <class K>
struct Zip<Hash::HashMap<K>> {
  template <class A, class B>
  static auto zip(const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    return Hash::Strict::intersectionWith([](const A& x, const B& y) { return std::pair<A, B>(x, y); }, m, n);
  }
  template <class H, class A, class B>
  static auto zipWith(H h, const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    return Hash::Strict::intersectionWith(std::move(h), m, n);
  }
};
template <class K>
struct Unzip<Hash::HashMap<K>> : UnzipDefaults<Hash::HashMap<K>> {
  template <class A, class B>
  static auto unzip(const Hash::HashMap<K, std::pair<A, B>>& m) {
    return unzipDefault(m);
  }
};
template <class K>
struct TwinfoldWithIndex<Hash::HashMap<K>> {
  template <class H, class A, class B>
  static auto ialignWith(H h, const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    // The align of the Twinfold specialisation is named in full since this struct does not inherit
    // from it. Here h takes the key before the These value.
    return Hash::mapWithKey(std::move(h), Twinfold<Hash::HashMap<K>>::align(m, n));
  }
};
template <class K>
struct ZipWithIndex<Hash::HashMap<K>> {
  template <class H, class A, class B>
  static auto izipWith(H h, const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    return Hash::Strict::intersectionWithKey(std::move(h), m, n);
  }
};

}  // namespace Data::Twinfold::Internal

}  // namespace tarnik

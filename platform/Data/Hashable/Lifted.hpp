#pragma once
// Lifted salted hashing: `Hashable1<F>::liftHashWithSalt(h, salt, fa)` hashes
// an F-structure with the elements' hash h(salt, a) given. The forms are
// those of the plain instances: an optional value mixes 0 (empty) or 1 into
// the salt and threads the result through its payload; a list threads the
// salt through its elements and then mixes in their number.

#include <cstdint>
#include <optional>
#include <utility>

#include <Data/Functor/Identity.hpp>
#include <Data/Hashable.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>

namespace tarnik {

namespace Data::Hashable::Lifted {

using Data::Int::Int;

template <class F>
struct Hashable1;

template <Data::Functor::Applied FA>
Int hashWithSalt1(Int salt, const FA& x) {
  using A = Data::Functor::ArgOf<FA>;
  return Hashable1<Data::Functor::TagOf<FA>>::liftHashWithSalt(
      [](Int s, const A& a) { return Data::Hashable::hashWithSalt(s, a); }, salt, x);
}
// A std::vector is refused by name (see Data::Functor::StdVector).
template <Data::Functor::StdVector FA>
Data::Functor::NoTag<FA> hashWithSalt1(Int salt, const FA& x);

template <>
struct Hashable1<Data::Maybe::Maybe> {
  template <class H, class A>
  static Int liftHashWithSalt(const H& h, Int salt, const std::optional<A>& m) {
    if (!m) return Data::Hashable::hashWithSalt(salt, Int(0));
    return h(Data::Hashable::hashWithSalt(salt, Int(1)), *m);
  }
};

template <>
struct Hashable1<Data::List::List<>> {
  template <class H, class A>
  static Int liftHashWithSalt(const H& h, Int salt, const Data::List::List<A>& xs) {
    Int n = 0;
    for (const A& x : xs) {
      salt = h(salt, x);
      ++n;
    }
    return Data::Hashable::hashWithSalt(salt, n);
  }
};

template <>
struct Hashable1<Data::Functor::Identity::Identity<>> {
  template <class H, class A>
  static Int liftHashWithSalt(const H& h, Int salt, const Data::Functor::Identity::Identity<A>& x) {
    return h(salt, x.runIdentity);
  }
};

}  // namespace Data::Hashable::Lifted

}  // namespace tarnik

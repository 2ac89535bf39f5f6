#pragma once
// The distributive interface: a functor G that can be pulled out of any
// caller's functor F, turning an F-structure of G-structures into one
// G-structure of F-structures.
//
// `Distributive<G>` is specialised on the tag of a type constructor, which is
// also a functor. The caller's functor is the tag of the argument. An
// instance gives `distribute(x)` or `collect(g, x)` and inherits the other
// from `DistributiveDefaults` (collect(g, x) = distribute(fmap_f(g, x)),
// distribute(x) = collect(identity, x)), with `distributeM(x)` and
// `collectM(g, x)`, the same over a monad. A monad tag is its own functor
// here (its map is bind then pure, Control/Monad.hpp), so the monad forms
// need no wrapper and are distribute and collect over the monad.
//
// Instance: `Identity` (the one value's F-structure, wrapped once).

#include <type_traits>
#include <utility>

#include <Data/Functor.hpp>
#include <Data/Functor/Identity.hpp>

namespace tarnik {

namespace Data::Distributive {

using Data::Functor::Applied;
using Data::Functor::Functor;
using Data::Functor::NoTag;
using Data::Functor::StdVector;
using Data::Functor::TagOf;

template <class G>
struct Distributive;

template <class G>
struct DistributiveDefaults {
  template <class FGA>
  static auto distribute(const FGA& x) {
    return Distributive<G>::collect([](const auto& v) { return v; }, x);
  }
  template <class Fn, class FA>
  static auto collect(Fn g, const FA& x) {
    return Distributive<G>::distribute(Functor<TagOf<FA>>::fmap(std::move(g), x));
  }
  template <class MGA>
  static auto distributeM(const MGA& x) {
    return Distributive<G>::distribute(x);
  }
  template <class Fn, class MA>
  static auto collectM(Fn g, const MA& x) {
    return Distributive<G>::distributeM(Functor<TagOf<MA>>::fmap(std::move(g), x));
  }
};

// The distributive functor is named: the argument may be any F-structure.
template <class G, Applied FGA>
auto distribute(const FGA& x) {
  return Distributive<G>::distribute(x);
}
template <class G, class Fn, Applied FA>
auto collect(Fn g, const FA& x) {
  return Distributive<G>::collect(std::move(g), x);
}
template <class G, Applied MGA>
auto distributeM(const MGA& x) {
  return Distributive<G>::distributeM(x);
}
template <class G, class Fn, Applied MA>
auto collectM(Fn g, const MA& x) {
  return Distributive<G>::collectM(std::move(g), x);
}

// A std::vector is refused by name (see Data::Functor::StdVector).
template <class G, StdVector FGA>
NoTag<FGA> distribute(const FGA& x);
template <class G, class Fn, StdVector FA>
NoTag<FA> collect(Fn g, const FA& x);
template <class G, StdVector MGA>
NoTag<MGA> distributeM(const MGA& x);
template <class G, class Fn, StdVector MA>
NoTag<MA> collectM(Fn g, const MA& x);

}  // namespace Data::Distributive

// The one value of each Identity, in the caller's shape.
template <>
struct Data::Distributive::Distributive<Data::Functor::Identity::Identity<>>
    : DistributiveDefaults<Data::Functor::Identity::Identity<>> {
  template <class Fn, class FA>
  static auto collect(Fn g, const FA& x) {
    auto inner = Functor<TagOf<FA>>::fmap([g = std::move(g)](const auto& v) { return g(v).runIdentity; }, x);
    return Data::Functor::Identity::Identity<decltype(inner)>{std::move(inner)};
  }
};

}  // namespace tarnik

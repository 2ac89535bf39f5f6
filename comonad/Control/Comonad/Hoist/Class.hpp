#pragma once
// `ComonadHoist`: `cohoist(n, y)` changes the comonad a transformer wraps
// with a conversion n that works for every element type. An interface of
// one operation is that operation, so a transformer implements it by an
// overload of `cohoist`; here the identity transformer's.

#include <utility>

#include <Control/Comonad.hpp>
#include <Control/Monad/Trans/Identity.hpp>

namespace tarnik {

namespace Control::Comonad::Hoist::Class {

// y's wrapped value converted by n; n is applied once.
template <class N, class W, class A>
auto cohoist(N n, const Control::Monad::Trans::Identity::IdentityT<W, A>& y) {
  auto converted = n(y.runIdentityT);
  using V = Data::Functor::TagOf<decltype(converted)>;
  return Control::Monad::Trans::Identity::IdentityT<V, A>{std::move(converted)};
}
// A std::vector is refused by name (see Data::Functor::StdVector).
template <class N, class W, class A>
auto cohoist(N n, const Control::Monad::Trans::Identity::IdentityT<W, A>& y)
    -> Data::Functor::NotNonEmpty<decltype(n(y.runIdentityT))>
  requires Data::Functor::StdVector<decltype(n(y.runIdentityT))>;

}  // namespace Control::Comonad::Hoist::Class

}  // namespace tarnik

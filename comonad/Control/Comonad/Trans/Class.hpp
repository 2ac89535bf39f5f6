#pragma once
// `ComonadTrans`: `lower(x)` takes the wrapped comonad value out of a
// transformer value. An interface of one operation is that operation, so a
// transformer implements it by an overload of `lower`; here the identity
// transformer's.

#include <Control/Comonad.hpp>
#include <Control/Monad/Trans/Identity.hpp>

namespace tarnik {

namespace Control::Comonad::Trans::Class {

// The w value the identity transformer wraps.
template <class W, class A>
const Data::Functor::Apply<W, A>& lower(const Control::Monad::Trans::Identity::IdentityT<W, A>& x) {
  return x.runIdentityT;
}

}  // namespace Control::Comonad::Trans::Class

}  // namespace tarnik

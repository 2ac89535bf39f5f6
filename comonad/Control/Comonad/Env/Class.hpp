#pragma once
// `ComonadEnv<W>`: a comonad that carries an environment beside every focus,
// read by `ask(x)`; `asks(g, x)` is g of it. Instances: pairs (the first
// component), keyed values (the key), the environment transformer (its
// environment), and, through the wrapped comonad, the identity, store and
// traced transformers.

#include <utility>

#include <Control/Comonad.hpp>
#include <Control/Comonad/Trans/Env.hpp>
#include <Control/Comonad/Trans/Store.hpp>
#include <Control/Comonad/Trans/Traced.hpp>
#include <Control/Monad/Trans/Identity.hpp>

namespace tarnik {

namespace Control::Comonad::Env::Class {

using Data::Functor::Applied;
using Data::Functor::NotNonEmpty;
using Data::Functor::StdVector;
using Data::Functor::TagOf;

template <class W>
struct ComonadEnv;

template <Applied WA>
decltype(auto) ask(const WA& x) {
  return ComonadEnv<TagOf<WA>>::ask(x);
}
template <class G, Applied WA>
auto asks(G g, const WA& x) {
  return g(Control::Comonad::Env::Class::ask(x));
}
// A std::vector is refused by name (see Data::Functor::StdVector).
template <StdVector WA>
NotNonEmpty<WA> ask(const WA& x);
template <class G, StdVector WA>
NotNonEmpty<WA> asks(G g, const WA& x);

template <class E>
struct ComonadEnv<Data::Functor::PairOf<E>> {
  template <class A>
  static const E& ask(const std::pair<E, A>& x) {
    return x.first;
  }
};

template <class K>
struct ComonadEnv<Data::Functor::ArgKeyed<K>> {
  template <class A>
  static const K& ask(const Data::Semigroup::Arg<K, A>& x) {
    return x.key;
  }
};

template <class E, class W>
struct ComonadEnv<Trans::Env::EnvT<E, W>> {
  template <class A>
  static const E& ask(const Trans::Env::EnvT<E, W, A>& x) {
    return Trans::Env::ask(x);
  }
};

template <class W>
struct ComonadEnv<Control::Monad::Trans::Identity::IdentityT<W>> {
  template <class A>
  static decltype(auto) ask(const Control::Monad::Trans::Identity::IdentityT<W, A>& x) {
    return ComonadEnv<W>::ask(x.runIdentityT);
  }
};

template <class S, class W>
struct ComonadEnv<Trans::Store::StoreT<S, W>> {
  template <class A, class F>
  static auto ask(const Trans::Store::StoreT<S, W, A, F>& x) {
    return ComonadEnv<W>::ask(Trans::Store::lower(x));
  }
};

template <class M, class W>
struct ComonadEnv<Trans::Traced::TracedT<M, W>> {
  template <class A>
  static auto ask(const Trans::Traced::TracedT<M, W, A>& x) {
    return ComonadEnv<W>::ask(Trans::Traced::lower(x));
  }
};

}  // namespace Control::Comonad::Env::Class

}  // namespace tarnik

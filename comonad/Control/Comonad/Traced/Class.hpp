#pragma once
// `ComonadTraced<W>`: a comonad whose values are reached by appending a
// trace to the current one: `trace(t, x)`; traces(g, x) =
// trace(g(extract(x)), x). Instances: the traced transformer, functions from
// a monoid, and, through the wrapped comonad, the identity, environment and
// store transformers.

#include <functional>
#include <utility>

#include <Control/Comonad.hpp>
#include <Control/Comonad/Trans/Env.hpp>
#include <Control/Comonad/Trans/Store.hpp>
#include <Control/Comonad/Trans/Traced.hpp>
#include <Control/Monad/Trans/Identity.hpp>

namespace tarnik {

namespace Control::Comonad::Traced::Class {

using Data::Functor::Applied;
using Data::Functor::NotNonEmpty;
using Data::Functor::StdVector;
using Data::Functor::TagOf;

template <class W>
struct ComonadTraced;

template <class M, Applied WA>
auto trace(const M& t, const WA& x) {
  return ComonadTraced<TagOf<WA>>::trace(t, x);
}
template <class G, Applied WA>
auto traces(G g, const WA& x) {
  return Control::Comonad::Traced::Class::trace(g(Control::Comonad::extract(x)), x);
}
// A std::vector is refused by name (see Data::Functor::StdVector).
template <class M, StdVector WA>
NotNonEmpty<WA> trace(const M& t, const WA& x);
template <class G, StdVector WA>
NotNonEmpty<WA> traces(G g, const WA& x);

template <class M, class W>
struct ComonadTraced<Trans::Traced::TracedT<M, W>> {
  template <class A>
  static A trace(const M& t, const Trans::Traced::TracedT<M, W, A>& x) {
    return Trans::Traced::trace(t, x);
  }
};

template <class M>
struct ComonadTraced<Data::Functor::FunctionOf<M>> {
  template <class A>
  static A trace(const M& t, const std::function<A(M)>& x) {
    return x(t);
  }
};

template <class W>
struct ComonadTraced<Control::Monad::Trans::Identity::IdentityT<W>> {
  template <class M, class A>
  static auto trace(const M& t, const Control::Monad::Trans::Identity::IdentityT<W, A>& x) {
    return ComonadTraced<W>::trace(t, x.runIdentityT);
  }
};
template <class E, class W>
struct ComonadTraced<Trans::Env::EnvT<E, W>> {
  template <class M, class A>
  static auto trace(const M& t, const Trans::Env::EnvT<E, W, A>& x) {
    return ComonadTraced<W>::trace(t, Trans::Env::lower(x));
  }
};
template <class S, class W>
struct ComonadTraced<Trans::Store::StoreT<S, W>> {
  template <class M, class A, class F>
  static auto trace(const M& t, const Trans::Store::StoreT<S, W, A, F>& x) {
    return ComonadTraced<W>::trace(t, Trans::Store::lower(x));
  }
};

}  // namespace Control::Comonad::Traced::Class

}  // namespace tarnik

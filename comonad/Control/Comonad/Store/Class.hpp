#pragma once
// `ComonadStore<W>`: a comonad that is a store of values at positions with
// one current position: `pos`, `peek`, `peeks`, `seek`, `seeks` and
// `experiment`. An instance gives `pos`, `peek` and `experiment`; the
// defaults give peeks(g, x) = peek(g(pos(x)), x), seek(p, x) =
// peek(p, duplicate(x)) and seeks(g, x) = peeks(g, duplicate(x)) with the
// instance's own operations and duplicate. Instances: the store transformer
// (its own operations) and, through the wrapped comonad, the identity,
// environment and traced transformers. `lowerPos` and `lowerPeek` read the
// store under a transformer.

#include <utility>

#include <Control/Comonad.hpp>
#include <Control/Comonad/Trans/Class.hpp>
#include <Control/Comonad/Trans/Env.hpp>
#include <Control/Comonad/Trans/Store.hpp>
#include <Control/Comonad/Trans/Traced.hpp>
#include <Control/Monad/Trans/Identity.hpp>

namespace tarnik {

namespace Control::Comonad::Store::Class {

using Data::Functor::Applied;
using Data::Functor::NoTag;
using Data::Functor::NotNonEmpty;
using Data::Functor::StdVector;
using Data::Functor::TagOf;

template <class W>
struct ComonadStore;

template <class W>
struct ComonadStoreDefaults {
  template <class G, class WA>
  static auto peeks(G g, const WA& x) {
    return ComonadStore<W>::peek(g(ComonadStore<W>::pos(x)), x);
  }
  template <class P, class WA>
  static auto seek(const P& p, const WA& x) {
    return ComonadStore<W>::peek(p, Comonad<W>::duplicate(x));
  }
  template <class G, class WA>
  static auto seeks(G g, const WA& x) {
    return ComonadStore<W>::peeks(std::move(g), Comonad<W>::duplicate(x));
  }
};

template <Applied WA>
decltype(auto) pos(const WA& x) {
  return ComonadStore<TagOf<WA>>::pos(x);
}
template <class P, Applied WA>
auto peek(const P& p, const WA& x) {
  return ComonadStore<TagOf<WA>>::peek(p, x);
}
template <class G, Applied WA>
auto peeks(G g, const WA& x) {
  return ComonadStore<TagOf<WA>>::peeks(std::move(g), x);
}
template <class P, Applied WA>
auto seek(const P& p, const WA& x) {
  return ComonadStore<TagOf<WA>>::seek(p, x);
}
template <class G, Applied WA>
auto seeks(G g, const WA& x) {
  return ComonadStore<TagOf<WA>>::seeks(std::move(g), x);
}
template <class H, Applied WA>
auto experiment(H h, const WA& x) {
  return ComonadStore<TagOf<WA>>::experiment(std::move(h), x);
}
// A std::vector is refused by name (see Data::Functor::StdVector), as the
// store or as the structure of positions h gives.
template <StdVector WA>
NotNonEmpty<WA> pos(const WA& x);
template <class P, StdVector WA>
NotNonEmpty<WA> peek(const P& p, const WA& x);
template <class G, StdVector WA>
NotNonEmpty<WA> peeks(G g, const WA& x);
template <class P, StdVector WA>
NotNonEmpty<WA> seek(const P& p, const WA& x);
template <class G, StdVector WA>
NotNonEmpty<WA> seeks(G g, const WA& x);
template <class H, StdVector WA>
NotNonEmpty<WA> experiment(H h, const WA& x);
template <class H, Applied WA>
auto experiment(H h, const WA& x) -> NoTag<decltype(h(Control::Comonad::Store::Class::pos(x)))>
  requires StdVector<decltype(h(Control::Comonad::Store::Class::pos(x)))>;

template <class S, class W>
struct ComonadStore<Trans::Store::StoreT<S, W>> {
  template <class A, class F>
  using T = Trans::Store::StoreT<S, W, A, F>;
  template <class A, class F>
  static const S& pos(const T<A, F>& x) {
    return Trans::Store::pos(x);
  }
  template <class A, class F>
  static A peek(const S& p, const T<A, F>& x) {
    return Trans::Store::peek(p, x);
  }
  template <class G, class A, class F>
  static A peeks(G g, const T<A, F>& x) {
    return Trans::Store::peeks(std::move(g), x);
  }
  template <class A, class F>
  static T<A, F> seek(const S& p, const T<A, F>& x) {
    return Trans::Store::seek(p, x);
  }
  template <class G, class A, class F>
  static T<A, F> seeks(G g, const T<A, F>& x) {
    return Trans::Store::seeks(std::move(g), x);
  }
  template <class H, class A, class F>
  static auto experiment(H h, const T<A, F>& x) {
    return Trans::Store::experiment(std::move(h), x);
  }
};

// Through the wrapped comonad: Shape::inner(x) is the store under x.
template <class W, class Self, class Shape>
struct LoweredStore : ComonadStoreDefaults<Self> {
  template <class WA>
  static decltype(auto) pos(const WA& x) {
    return ComonadStore<W>::pos(Shape::inner(x));
  }
  template <class P, class WA>
  static auto peek(const P& p, const WA& x) {
    return ComonadStore<W>::peek(p, Shape::inner(x));
  }
  template <class H, class WA>
  static auto experiment(H h, const WA& x) {
    return ComonadStore<W>::experiment(std::move(h), Shape::inner(x));
  }
};

struct ByLower {
  template <class X>
  static decltype(auto) inner(const X& x) {
    using Trans::Class::lower;
    return lower(x);
  }
};

template <class W>
struct ComonadStore<Control::Monad::Trans::Identity::IdentityT<W>>
    : LoweredStore<W, Control::Monad::Trans::Identity::IdentityT<W>, ByLower> {};
template <class E, class W>
struct ComonadStore<Trans::Env::EnvT<E, W>> : LoweredStore<W, Trans::Env::EnvT<E, W>, ByLower> {};
template <class M, class W>
struct ComonadStore<Trans::Traced::TracedT<M, W>> : LoweredStore<W, Trans::Traced::TracedT<M, W>, ByLower> {};

// The position and a value of the store under a transformer.
template <class X>
decltype(auto) lowerPos(const X& x) {
  return Control::Comonad::Store::Class::pos(ByLower::inner(x));
}
template <class P, class X>
auto lowerPeek(const P& p, const X& x) {
  return Control::Comonad::Store::Class::peek(p, ByLower::inner(x));
}

}  // namespace Control::Comonad::Store::Class

}  // namespace tarnik

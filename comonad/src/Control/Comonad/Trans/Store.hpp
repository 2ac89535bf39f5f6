#pragma once
// The store transformer: `StoreT<S, W, A>` holds `wrapped`, a W-structure of
// functions from a position to a value (a deferred cell, shared by every
// refocused copy), and `position`. The value in focus is the focused
// function at the position; `seek` moves the position, `peek` reads another
// one. `StoreT<S, W>` is its tag: a functor (every stored function composed
// with f), a comonad over a comonad W (extend re-stores, at each position of
// W, the function from a position to f of the store refocused there), a
// comonad-apply over a comonad-apply W with a semigroup S, and an
// applicative over an applicative W with a monoid S (both stores read the
// same position; the positions combine, the left operand's first). `store` and
// `runStore` build and take apart the store over `Identity`.

#include <functional>
#include <type_traits>
#include <utility>

#include <Control/Comonad.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Lazy.hpp>
#include <Data/Monoid.hpp>
#include <Data/Semigroup.hpp>

namespace tarnik {

namespace Control::Comonad::Trans::Store {

using Data::Functor::Apply;
using Data::Functor::Hole;
using Data::Lazy::Lazy;

template <class S, class W, class A = Hole>
struct StoreT {
  using tag = StoreT<S, W>;
  using arg = A;
  using Lookup = std::function<A(const S&)>;
  Lazy<Apply<W, Lookup>> wrapped;
  S position;
};

template <class S, class W>
struct StoreT<S, W, Hole> {
  template <class A>
  using apply = StoreT<S, W, A>;
};

using Identity = Data::Functor::Identity::Identity<>;

// The store of one function over the identity wrapper.
template <class S, class F>
auto store(F f, S s) {
  using A = std::decay_t<std::invoke_result_t<F&, const S&>>;
  using T = StoreT<S, Identity, A>;
  return T{Lazy<Apply<Identity, typename T::Lookup>>(Apply<Identity, typename T::Lookup>{typename T::Lookup(std::move(f))}),
           std::move(s)};
}
template <class S, class A>
std::pair<std::function<A(const S&)>, S> runStore(const StoreT<S, Identity, A>& x) {
  return {x.wrapped.force().runIdentity, x.position};
}
template <class S, class W, class A>
std::pair<Apply<W, std::function<A(const S&)>>, S> runStoreT(const StoreT<S, W, A>& x) {
  return {x.wrapped.force(), x.position};
}

template <class S, class W, class A>
const S& pos(const StoreT<S, W, A>& x) {
  return x.position;
}
// x refocused at t; x's store is shared, not computed.
template <class S, class W, class A>
StoreT<S, W, A> seek(S t, const StoreT<S, W, A>& x) {
  return {x.wrapped, std::move(t)};
}
template <class F, class S, class W, class A>
StoreT<S, W, A> seeks(F f, const StoreT<S, W, A>& x) {
  return {x.wrapped, S(f(x.position))};
}
// The focused function of the store at t.
template <class S, class W, class A>
A peek(const S& t, const StoreT<S, W, A>& x) {
  return Comonad<W>::extract(x.wrapped.force())(t);
}
template <class F, class S, class W, class A>
A peeks(F f, const StoreT<S, W, A>& x) {
  return Comonad<W>::extract(x.wrapped.force())(S(f(x.position)));
}
// The store read at every position g gives, in the caller's functor.
template <class G, class S, class W, class A>
auto experiment(G g, const StoreT<S, W, A>& x) {
  auto look = Comonad<W>::extract(x.wrapped.force());
  return Data::Functor::fmap([look](const S& t) { return look(t); }, g(x.position));
}

}  // namespace Control::Comonad::Trans::Store

template <class S, class W>
struct Data::Functor::Functor<Control::Comonad::Trans::Store::StoreT<S, W>>
    : Data::Functor::FunctorDefaults<Control::Comonad::Trans::Store::StoreT<S, W>> {
  template <class Fn, class A>
  static auto fmap(Fn f, const Control::Comonad::Trans::Store::StoreT<S, W, A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const A&>>;
    using T = Control::Comonad::Trans::Store::StoreT<S, W, B>;
    using Old = std::function<A(const S&)>;
    using New = typename T::Lookup;
    return T{Data::Lazy::Lazy<Apply<W, New>>::delay([f = std::move(f), wf = x.wrapped] {
               return Functor<W>::fmap([f](const Old& g) { return New([f, g](const S& t) { return f(g(t)); }); },
                                       wf.force());
             }),
             x.position};
  }
};

// extend re-stores, at each position of W, the function from a position t
// to f of the store refocused at t; one call of W's extend, the position
// kept.
template <class S, class W>
struct Control::Comonad::Comonad<Control::Comonad::Trans::Store::StoreT<S, W>>
    : ComonadDefaults<Control::Comonad::Trans::Store::StoreT<S, W>> {
  template <class A>
  using T = Control::Comonad::Trans::Store::StoreT<S, W, A>;

  template <class A>
  static A extract(const T<A>& x) {
    return Comonad<W>::extract(x.wrapped.force())(x.position);
  }
  template <class A>
  static auto duplicate(const T<A>& x) {
    return extend([](const T<A>& y) { return y; }, x);
  }
  template <class Fn, class A>
  static auto extend(Fn f, const T<A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const T<A>&>>;
    using Old = std::function<A(const S&)>;
    using New = typename T<B>::Lookup;
    return T<B>{Lazy<Apply<W, New>>::delay([f = std::move(f), wf = x.wrapped] {
                  return Comonad<W>::extend(
                      [f](const Apply<W, Old>& y) {
                        Lazy<Apply<W, Old>> shared(y);
                        return New([f, shared](const S& t) { return f(T<A>{shared, t}); });
                      },
                      wf.force());
                }),
                x.position};
  }
};

namespace Control::Comonad::Trans::Store::detail {
// fmap_w(ap, wf1) combined with wf2 by `combine` (W's `<*>` or `<@>`), when
// demanded: both stored functions read the same position.
template <class Combine, class S, class W, class H, class A>
auto applied(Combine combine, const StoreT<S, W, H>& a, const StoreT<S, W, A>& b, S position) {
  using B = std::decay_t<std::invoke_result_t<const H&, const A&>>;
  using T = StoreT<S, W, B>;
  using FH = std::function<H(const S&)>;
  using FA = std::function<A(const S&)>;
  using ToFA = std::function<B(const S&)>;
  using Ap = std::function<ToFA(const FA&)>;
  return T{Lazy<Apply<W, ToFA>>::delay([combine, w1 = a.wrapped, w2 = b.wrapped] {
             auto partial = Data::Functor::Functor<W>::fmap(
                 [](const FH& g) {
                   return Ap([g](const FA& h) { return ToFA([g, h](const S& t) { return g(t)(h(t)); }); });
                 },
                 w1.force());
             return combine(partial, w2.force());
           }),
           std::move(position)};
}
}  // namespace Control::Comonad::Trans::Store::detail

// The positions combine with the semigroup, the first's on the left.
template <class S, class W>
  requires Data::Semigroup::IsSemigroup<S>
struct Control::Comonad::ComonadApply<Control::Comonad::Trans::Store::StoreT<S, W>>
    : ComonadApplyDefaults<Control::Comonad::Trans::Store::StoreT<S, W>> {
  template <class H, class A>
  static auto opLessAtGreater(const Control::Comonad::Trans::Store::StoreT<S, W, H>& a,
                              const Control::Comonad::Trans::Store::StoreT<S, W, A>& b) {
    return Control::Comonad::Trans::Store::detail::applied(
        [](const auto& x, const auto& y) { return ComonadApply<W>::opLessAtGreater(x, y); }, a, b,
        Data::Semigroup::Semigroup<S>::opLessGreater(a.position, b.position));
  }
};

// pure stores the constant function at mempty; `<*>` combines the positions
// with the monoid, the first's on the left.
template <class S, class W>
  requires Data::Monoid::IsMonoid<S>
struct Control::Applicative::Applicative<Control::Comonad::Trans::Store::StoreT<S, W>>
    : Control::Comonad::ApplicativeFromAp<Control::Comonad::Trans::Store::StoreT<S, W>> {
  template <class V>
  static auto pure(V&& v) {
    using A = std::decay_t<V>;
    using T = Control::Comonad::Trans::Store::StoreT<S, W, A>;
    using L = typename T::Lookup;
    return T{Data::Lazy::Lazy<Apply<W, L>>::delay([v = A(std::forward<V>(v))] {
               return Applicative<W>::pure(L([v](const S&) { return v; }));
             }),
             Data::Monoid::Monoid<S>::mempty()};
  }
  template <class H, class A>
  static auto opLessStarGreater(const Control::Comonad::Trans::Store::StoreT<S, W, H>& a,
                                const Control::Comonad::Trans::Store::StoreT<S, W, A>& b) {
    return Control::Comonad::Trans::Store::detail::applied(
        [](const auto& x, const auto& y) { return Applicative<W>::opLessStarGreater(x, y); }, a, b,
        Data::Monoid::Monoid<S>::mappend(a.position, b.position));
  }
};

namespace Control::Comonad::Trans::Store {

// The wrapped structure with every stored function read at the position.
template <class S, class W, class A>
auto lower(const StoreT<S, W, A>& x) {
  return Data::Functor::Functor<W>::fmap([s = x.position](const std::function<A(const S&)>& g) { return g(s); },
                                         x.wrapped.force());
}
// The store with its wrapped structure converted by n, when demanded.
template <class N, class S, class W, class A>
auto cohoist(N n, const StoreT<S, W, A>& x) {
  using Converted = std::decay_t<std::invoke_result_t<N&, const Apply<W, std::function<A(const S&)>>&>>;
  using V = Data::Functor::TagOf<Converted>;
  return StoreT<S, V, A>{Lazy<Converted>::delay([n = std::move(n), wf = x.wrapped] { return n(wf.force()); }),
                         x.position};
}

}  // namespace Control::Comonad::Trans::Store

}  // namespace tarnik

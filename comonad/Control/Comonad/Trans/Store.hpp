#pragma once
// The store transformer: `StoreT<S, W, A, F>` holds `wrapped`, a W-structure
// of functions F from a position to a value (a deferred cell, shared by every
// refocused copy), and `position`. The value in focus is the focused
// function at the position; `seek` moves the position, `peek` reads another
// one. `StoreT<S, W>` is its tag: a functor (every stored function composed
// with f), a comonad over a comonad W (extend re-stores, at each position of
// W, the function from a position to f of the store refocused there), a
// comonad-apply over a comonad-apply W with a semigroup S, and an
// applicative over an applicative W with a monoid S (both stores read the
// same position; the positions combine, the left operand's first). `store` and
// `runStore` build and take apart the store over `Identity`.
//
// F is the stored function's own type, so that reading a neighbour in an
// extended rule is a direct call. `StoreT<S, W, A>` (F a `std::function`) is
// the uniform type the tag names; every store converts to it, wrapping its
// functions when the converted store is demanded.

#include <functional>
#include <optional>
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
using Data::Functor::NoTag;
using Data::Functor::NotNonEmpty;
using Data::Functor::StdVector;
using Data::Lazy::Lazy;

template <class S, class W, class A = Hole, class F = std::function<A(const S&)>>
struct StoreT {
  using tag = StoreT<S, W>;
  using arg = A;
  using Lookup = F;
  Lazy<Apply<W, F>> wrapped;
  S position;

  StoreT(Lazy<Apply<W, F>> w, S s) : wrapped(std::move(w)), position(std::move(s)) {}
  template <class G>
    requires(!std::is_same_v<G, F> && std::is_same_v<F, std::function<A(const S&)>>)
  StoreT(const StoreT<S, W, A, G>& x)
      : wrapped(Lazy<Apply<W, F>>::delay([wg = x.wrapped] {
          return Data::Functor::Functor<W>::fmap([](const G& g) { return F(g); }, wg.force());
        })),
        position(x.position) {}
};

template <class S, class W, class F>
struct StoreT<S, W, Hole, F> {
  template <class A>
  using apply = StoreT<S, W, A>;
};

using Identity = Data::Functor::Identity::Identity<>;

// The store of one function over the identity wrapper.
template <class S, class F>
auto store(F f, S s) {
  using A = std::decay_t<std::invoke_result_t<F&, const S&>>;
  using T = StoreT<S, Identity, A, F>;
  return T(Lazy<Apply<Identity, F>>(Apply<Identity, F>{std::move(f)}), std::move(s));
}
template <class S, class A, class F>
std::pair<F, S> runStore(const StoreT<S, Identity, A, F>& x) {
  return {x.wrapped.force().runIdentity, x.position};
}
template <class S, class W, class A, class F>
std::pair<Apply<W, F>, S> runStoreT(const StoreT<S, W, A, F>& x) {
  return {x.wrapped.force(), x.position};
}

template <class S, class W, class A, class F>
const S& pos(const StoreT<S, W, A, F>& x) {
  return x.position;
}
// x refocused at t; x's store is shared, not computed.
template <class S, class W, class A, class F>
StoreT<S, W, A, F> seek(S t, const StoreT<S, W, A, F>& x) {
  return {x.wrapped, std::move(t)};
}
template <class G, class S, class W, class A, class F>
StoreT<S, W, A, F> seeks(G g, const StoreT<S, W, A, F>& x) {
  return {x.wrapped, S(g(x.position))};
}
// The focused function of the store at t.
template <class S, class W, class A, class F>
A peek(const S& t, const StoreT<S, W, A, F>& x) {
  return Comonad<W>::extract(x.wrapped.force())(t);
}
template <class G, class S, class W, class A, class F>
A peeks(G g, const StoreT<S, W, A, F>& x) {
  return Comonad<W>::extract(x.wrapped.force())(S(g(x.position)));
}
// The store read at every position g gives, in the caller's functor.
template <class G, class S, class W, class A, class F>
auto experiment(G g, const StoreT<S, W, A, F>& x) {
  auto look = Comonad<W>::extract(x.wrapped.force());
  return Data::Functor::fmap([look](const S& t) { return A(look(t)); }, g(x.position));
}
// A std::vector of positions is refused by name (see Data::Functor::StdVector).
template <class G, class S, class W, class A, class F>
auto experiment(G g, const StoreT<S, W, A, F>& x) -> NoTag<decltype(g(x.position))>
  requires StdVector<decltype(g(x.position))>;

}  // namespace Control::Comonad::Trans::Store

template <class S, class W>
struct Data::Functor::Functor<Control::Comonad::Trans::Store::StoreT<S, W>>
    : Data::Functor::FunctorDefaults<Control::Comonad::Trans::Store::StoreT<S, W>> {
  template <class Fn, class A, class F>
  static auto fmap(Fn f, const Control::Comonad::Trans::Store::StoreT<S, W, A, F>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const A&>>;
    auto compose = [f = std::move(f)](const F& g) { return [f, g](const S& t) { return B(f(g(t))); }; };
    using New = std::invoke_result_t<decltype(compose)&, const F&>;
    return Control::Comonad::Trans::Store::StoreT<S, W, B, New>(
        Data::Lazy::Lazy<Apply<W, New>>::delay(
            [compose = std::move(compose), wf = x.wrapped] { return Functor<W>::fmap(compose, wf.force()); }),
        x.position);
  }
};

// extend re-stores, at each position of W, the function from a position t
// to f of the store refocused at t; one call of W's extend, the position
// kept.
template <class S, class W>
struct Control::Comonad::Comonad<Control::Comonad::Trans::Store::StoreT<S, W>>
    : ComonadDefaults<Control::Comonad::Trans::Store::StoreT<S, W>> {
  template <class A, class F>
  using T = Control::Comonad::Trans::Store::StoreT<S, W, A, F>;

  template <class A, class F>
  static A extract(const T<A, F>& x) {
    return Comonad<W>::extract(x.wrapped.force())(x.position);
  }
  template <class A, class F>
  static auto duplicate(const T<A, F>& x) {
    return extend([](const T<A, F>& y) { return y; }, x);
  }
  template <class Fn, class A, class F>
  static auto extend(Fn f, const T<A, F>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const T<A, F>&>>;
    auto at = [f = std::move(f)](const Apply<W, F>& y) {
      Lazy<Apply<W, F>> shared(y);
      return [f, shared](const S& t) { return B(f(T<A, F>(shared, t))); };
    };
    using New = std::invoke_result_t<decltype(at)&, const Apply<W, F>&>;
    return T<B, New>(
        Lazy<Apply<W, New>>::delay([at = std::move(at), wf = x.wrapped] { return Comonad<W>::extend(at, wf.force()); }),
        x.position);
  }
  // The focus is W's at the store's position: there the stored function
  // reads that position with g.
  template <class Fn, class G, class A, class F>
    requires Data::Eq::IsEq<S>
  static auto extendFocused(Fn f, G g, const T<A, F>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const T<A, F>&>>;
    auto at = [f = std::move(f), g = std::move(g)](const Apply<W, F>& y, std::optional<S> focus) {
      Lazy<Apply<W, F>> shared(y);
      return [f, g, shared, focus](const S& t) {
        T<A, F> here(shared, t);
        return focus && Data::Eq::opEqualEqual(t, *focus) ? B(g(here)) : B(f(here));
      };
    };
    using New = std::invoke_result_t<decltype(at)&, const Apply<W, F>&, std::optional<S>>;
    return T<B, New>(Lazy<Apply<W, New>>::delay([at = std::move(at), wf = x.wrapped, s = x.position] {
                       return Control::Comonad::extendFocused(
                           [at](const Apply<W, F>& y) { return at(y, std::nullopt); },
                           [at, s](const Apply<W, F>& y) { return at(y, s); }, wf.force());
                     }),
                     x.position);
  }
};

namespace Control::Comonad::Trans::Store::detail {
// fmap_w(ap, wf1) combined with wf2 by `combine` (W's `<*>` or `<@>`), when
// demanded: both stored functions read the same position.
template <class Combine, class S, class W, class H, class FH, class A, class FA>
auto applied(Combine combine, const StoreT<S, W, H, FH>& a, const StoreT<S, W, A, FA>& b, S position) {
  using B = std::decay_t<std::invoke_result_t<const H&, const A&>>;
  using T = StoreT<S, W, B>;
  using ToFA = typename T::Lookup;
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
  template <class H, class FH, class A, class FA>
  static auto opLessAtGreater(const Control::Comonad::Trans::Store::StoreT<S, W, H, FH>& a,
                 const Control::Comonad::Trans::Store::StoreT<S, W, A, FA>& b) {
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
  template <class H, class FH, class A, class FA>
  static auto opLessStarGreater(const Control::Comonad::Trans::Store::StoreT<S, W, H, FH>& a,
                   const Control::Comonad::Trans::Store::StoreT<S, W, A, FA>& b) {
    return Control::Comonad::Trans::Store::detail::applied(
        [](const auto& x, const auto& y) { return Applicative<W>::opLessStarGreater(x, y); }, a, b,
        Data::Monoid::Monoid<S>::mappend(a.position, b.position));
  }
};

namespace Control::Comonad::Trans::Store {

// The wrapped structure with every stored function read at the position.
template <class S, class W, class A, class F>
auto lower(const StoreT<S, W, A, F>& x) {
  return Data::Functor::Functor<W>::fmap([s = x.position](const F& g) { return A(g(s)); }, x.wrapped.force());
}
// The store with its wrapped structure converted by n, when demanded.
template <class N, class S, class W, class A, class F>
auto cohoist(N n, const StoreT<S, W, A, F>& x) {
  using Converted = std::decay_t<std::invoke_result_t<N&, const Apply<W, F>&>>;
  using V = Data::Functor::TagOf<Converted>;
  return StoreT<S, V, A, F>(Lazy<Converted>::delay([n = std::move(n), wf = x.wrapped] { return n(wf.force()); }),
                            x.position);
}
// A std::vector is refused by name (see Data::Functor::StdVector).
template <class N, class S, class W, class A, class F>
auto cohoist(N n, const StoreT<S, W, A, F>& x) -> NotNonEmpty<decltype(n(x.wrapped.force()))>
  requires StdVector<decltype(n(x.wrapped.force()))>;

}  // namespace Control::Comonad::Trans::Store

}  // namespace tarnik

#pragma once
// The environment transformer: `EnvT<E, W, A>` pairs a W-structure with an
// environment every position can read. Both fields are deferred cells:
// building a value, mapping it or changing its environment computes
// neither. `EnvT<E, W>` is its tag: a functor, a comonad over a comonad W
// (the environment travels unchanged), a comonad-apply over a
// comonad-apply W with a semigroup E and an applicative over an applicative
// W with a monoid E (the left operand's environment first in both). `env` and `runEnv` build and take apart the transformer over
// `Identity`. As a container it is its wrapped structure: folds and
// traversals see the wrapped values only, never the environment, which a
// traversal carries over unchanged.

#include <type_traits>
#include <utility>

#include <Control/Comonad.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Lazy.hpp>
#include <Data/Monoid.hpp>
#include <Data/Semigroup.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Control::Comonad::Trans::Env {

using Data::Functor::Apply;
using Data::Functor::Hole;
using Data::Functor::NotNonEmpty;
using Data::Functor::StdVector;
using Data::Lazy::Lazy;

template <class E, class W, class A = Hole>
struct EnvT {
  using tag = EnvT<E, W>;
  using arg = A;
  Lazy<E> environment;
  Lazy<Apply<W, A>> wrapped;
};

template <class E, class W>
struct EnvT<E, W, Hole> {
  template <class A>
  using apply = EnvT<E, W, A>;
};

using Identity = Data::Functor::Identity::Identity<>;

template <class E, class WA>
EnvT<E, Data::Functor::TagOf<WA>, Data::Functor::ArgOf<WA>> makeEnvT(E e, WA x) {
  using WX = Apply<Data::Functor::TagOf<WA>, Data::Functor::ArgOf<WA>>;
  return {Lazy<E>(std::move(e)), Lazy<WX>(WX(std::move(x)))};
}
// A std::vector is refused by name (see Data::Functor::StdVector).
template <class E, StdVector WA>
NotNonEmpty<WA> makeEnvT(E e, WA x);
template <class E, class A>
EnvT<E, Identity, A> env(E e, A v) {
  return {Lazy<E>(std::move(e)), Lazy<Apply<Identity, A>>(Apply<Identity, A>{std::move(v)})};
}
template <class E, class A>
std::pair<E, A> runEnv(const EnvT<E, Identity, A>& x) {
  return {x.environment.force(), x.wrapped.force().runIdentity};
}
template <class E, class W, class A>
std::pair<E, Apply<W, A>> runEnvT(const EnvT<E, W, A>& x) {
  return {x.environment.force(), x.wrapped.force()};
}
template <class E, class W, class A>
const Apply<W, A>& lowerEnvT(const EnvT<E, W, A>& x) {
  return x.wrapped.force();
}
template <class E, class W, class A>
const E& ask(const EnvT<E, W, A>& x) {
  return x.environment.force();
}
template <class F, class E, class W, class A>
auto asks(F f, const EnvT<E, W, A>& x) {
  return f(x.environment.force());
}
// A new environment f(e), computed when read; the wrapped value unchanged.
template <class F, class E, class W, class A>
auto local(F f, const EnvT<E, W, A>& x) {
  using E2 = std::decay_t<std::invoke_result_t<F&, const E&>>;
  return EnvT<E2, W, A>{Lazy<E2>::delay([f = std::move(f), e = x.environment] { return E2(f(e.force())); }), x.wrapped};
}
// The wrapped value; the comonad implementation is not needed.
template <class E, class W, class A>
const Apply<W, A>& lower(const EnvT<E, W, A>& x) {
  return x.wrapped.force();
}
// The wrapped value converted by n, when demanded.
template <class N, class E, class W, class A>
auto cohoist(N n, const EnvT<E, W, A>& x) {
  using Converted = std::decay_t<std::invoke_result_t<N&, const Apply<W, A>&>>;
  return EnvT<E, Data::Functor::TagOf<Converted>, A>{
      x.environment, Lazy<Converted>::delay([n = std::move(n), w = x.wrapped] { return n(w.force()); })};
}
// A std::vector is refused by name (see Data::Functor::StdVector).
template <class N, class E, class W, class A>
auto cohoist(N n, const EnvT<E, W, A>& x) -> NotNonEmpty<decltype(n(x.wrapped.force()))>
  requires StdVector<decltype(n(x.wrapped.force()))>;

}  // namespace Control::Comonad::Trans::Env

template <class E, class W>
struct Data::Functor::Functor<Control::Comonad::Trans::Env::EnvT<E, W>>
    : Data::Functor::FunctorDefaults<Control::Comonad::Trans::Env::EnvT<E, W>> {
  template <class Fn, class A>
  static auto fmap(Fn f, const Control::Comonad::Trans::Env::EnvT<E, W, A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const A&>>;
    return Control::Comonad::Trans::Env::EnvT<E, W, B>{
        x.environment,
        Data::Lazy::Lazy<Apply<W, B>>::delay([f = std::move(f), w = x.wrapped] { return Functor<W>::fmap(f, w.force()); })};
  }
};

// extend builds the refocused values with W's extend, then maps f over them
// with W's map; W's duplicate is never called.
template <class E, class W>
struct Control::Comonad::Comonad<Control::Comonad::Trans::Env::EnvT<E, W>>
    : ComonadDefaults<Control::Comonad::Trans::Env::EnvT<E, W>> {
  template <class A>
  using T = Control::Comonad::Trans::Env::EnvT<E, W, A>;

  template <class A>
  static decltype(auto) extract(const T<A>& x) {
    return Comonad<W>::extract(x.wrapped.force());
  }
  template <class A>
  static auto duplicate(const T<A>& x) {
    using D = Apply<W, T<A>>;
    return T<T<A>>{x.environment, Lazy<D>::delay([e = x.environment, w = x.wrapped] { return refocused<A>(e, w); })};
  }
  template <class Fn, class A>
  static auto extend(Fn f, const T<A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const T<A>&>>;
    return T<B>{x.environment, Lazy<Apply<W, B>>::delay([f = std::move(f), e = x.environment, w = x.wrapped] {
                  return Data::Functor::Functor<W>::fmap(f, refocused<A>(e, w));
                })};
  }
  // The focus is W's, refocused values wrapped with e as extend wraps them.
  template <class Fn, class G, class A>
  static auto extendFocused(Fn f, G g, const T<A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const T<A>&>>;
    auto focused = [f = std::move(f), g = std::move(g), e = x.environment, w = x.wrapped] {
      auto wrap = [e](const Apply<W, A>& y) { return T<A>{e, Lazy<Apply<W, A>>(y)}; };
      return Control::Comonad::extendFocused([f, wrap](const Apply<W, A>& y) { return f(wrap(y)); },
                                             [g, wrap](const Apply<W, A>& y) { return g(wrap(y)); }, w.force());
    };
    return T<B>{x.environment, Lazy<Apply<W, B>>::delayRetrying(std::move(focused))};
  }
  // x still deferred: the environment and the wrapped structure are read
  // from x when demanded, the latter extended through W's deferred extend,
  // whose values f gives.
  template <class Fn, class A>
  static auto extendDeferred(Fn f, const Lazy<T<A>>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const T<A>&>>;
    auto e = Lazy<E>::delay([x] { return x.force().environment.force(); });
    auto w = Lazy<Apply<W, A>>::delay([x] { return x.force().wrapped.force(); });
    return T<B>{e, Lazy<Apply<W, B>>::delay([f = std::move(f), e, w] {
                  return Control::Comonad::extendDeferred(
                      [f, e](const Apply<W, A>& y) { return B(f(T<A>{e, Lazy<Apply<W, A>>(y)})); }, w);
                })};
  }
  // W's structure with every position refocused and wrapped with e.
  template <class A>
  static auto refocused(const Lazy<E>& e, const Lazy<Apply<W, A>>& w) {
    return Comonad<W>::extend([e](const Apply<W, A>& y) { return T<A>{e, Lazy<Apply<W, A>>(y)}; }, w.force());
  }
};

namespace Control::Comonad::Trans::Env::detail {
// The environments combined by `combineE`, the wrapped values by `combineW`
// (W's `<*>` or `<@>`), each when demanded; the left operand's first.
template <class CombineE, class CombineW, class E, class W, class H, class A>
auto applied(CombineE combineE, CombineW combineW, const EnvT<E, W, H>& a, const EnvT<E, W, A>& b) {
  using B = std::decay_t<std::invoke_result_t<const H&, const A&>>;
  return EnvT<E, W, B>{
      Lazy<E>::delay([combineE, e1 = a.environment, e2 = b.environment] { return E(combineE(e1.force(), e2.force())); }),
      Lazy<Apply<W, B>>::delay([combineW, x1 = a.wrapped, x2 = b.wrapped] { return combineW(x1.force(), x2.force()); })};
}
}  // namespace Control::Comonad::Trans::Env::detail

template <class E, class W>
  requires Data::Semigroup::IsSemigroup<E>
struct Control::Comonad::ComonadApply<Control::Comonad::Trans::Env::EnvT<E, W>>
    : ComonadApplyDefaults<Control::Comonad::Trans::Env::EnvT<E, W>> {
  template <class H, class A>
  static auto opLessAtGreater(const Control::Comonad::Trans::Env::EnvT<E, W, H>& a,
                              const Control::Comonad::Trans::Env::EnvT<E, W, A>& b) {
    return Control::Comonad::Trans::Env::detail::applied(
        [](const E& x, const E& y) { return Data::Semigroup::Semigroup<E>::opLessGreater(x, y); },
        [](const auto& x, const auto& y) { return ComonadApply<W>::opLessAtGreater(x, y); }, a, b);
  }
  // For the fixed points: the wrapped structures combined by W's `<@>` over
  // a structure still deferred, whose focus is one retrying cell.
  template <class H, class A>
  static auto opLessAtGreaterDeferred(const Control::Comonad::Trans::Env::EnvT<E, W, H>& a,
                                      const Data::Lazy::Lazy<Control::Comonad::Trans::Env::EnvT<E, W, A>>& b) {
    return Control::Comonad::Trans::Env::detail::applied(
        [](const E& x, const E& y) { return Data::Semigroup::Semigroup<E>::opLessGreater(x, y); },
        [](const auto& x, const auto& y) {
          return Control::Comonad::opLessAtGreaterDeferred(x, Data::Lazy::Lazy<std::decay_t<decltype(y)>>(y));
        },
        a, b.force());
  }
};

// pure has the empty environment; `<*>` combines the environments with the
// monoid, the left operand's first.
template <class E, class W>
  requires Data::Monoid::IsMonoid<E>
struct Control::Applicative::Applicative<Control::Comonad::Trans::Env::EnvT<E, W>>
    : Control::Comonad::ApplicativeFromAp<Control::Comonad::Trans::Env::EnvT<E, W>> {
  template <class V>
  static auto pure(V&& v) {
    using A = std::decay_t<V>;
    return Control::Comonad::Trans::Env::EnvT<E, W, A>{
        Data::Lazy::Lazy<E>::delay([] { return Data::Monoid::Monoid<E>::mempty(); }),
        Data::Lazy::Lazy<Apply<W, A>>::delay([v = A(std::forward<V>(v))] { return Applicative<W>::pure(v); })};
  }
  template <class H, class A>
  static auto opLessStarGreater(const Control::Comonad::Trans::Env::EnvT<E, W, H>& a,
                                const Control::Comonad::Trans::Env::EnvT<E, W, A>& b) {
    return Control::Comonad::Trans::Env::detail::applied(
        [](const E& x, const E& y) { return Data::Monoid::Monoid<E>::mappend(x, y); },
        [](const auto& x, const auto& y) { return Applicative<W>::opLessStarGreater(x, y); }, a, b);
  }
};

template <class E, class W>
struct Data::Foldable::Foldable<Control::Comonad::Trans::Env::EnvT<E, W>>
    : Data::Foldable::FoldableDefaults<Control::Comonad::Trans::Env::EnvT<E, W>> {
  template <class A>
  static auto toList(const Control::Comonad::Trans::Env::EnvT<E, W, A>& x) {
    return Foldable<W>::toList(x.wrapped.force());
  }
};

template <class E, class W>
struct Data::Traversable::Traversable<Control::Comonad::Trans::Env::EnvT<E, W>>
    : Data::Traversable::TraversableDefaults<Control::Comonad::Trans::Env::EnvT<E, W>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn g, const Control::Comonad::Trans::Env::EnvT<E, W, A>& x) {
    using B = Data::Traversable::ActionResult<Ap, std::invoke_result_t<Fn&, const A&>>;
    return Data::Functor::Functor<Ap>::fmap(
        [e = x.environment](const Apply<W, B>& y) {
          return Control::Comonad::Trans::Env::EnvT<E, W, B>{e, Data::Lazy::Lazy<Apply<W, B>>(y)};
        },
        Traversable<W>::template traverse<Ap>(std::move(g), x.wrapped.force()));
  }
};

}  // namespace tarnik

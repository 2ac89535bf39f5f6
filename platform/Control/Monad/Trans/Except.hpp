#pragma once
// The failure transformer: actions of the inner monad M that may stop with a
// value of type E.
//
// `ExceptT<E, M, A>` holds `runExceptT`, an action of M yielding
// `Either<E, A>`; `ExceptT<E, M>` is the monad's tag. A bind stops at the
// first `Left`: the rest of the computation, and its effects in M, do not
// run. Over a direct monad it is a short-circuiting monad, so the monad
// helpers run it as a loop. When E is a monoid it is an alternative: the
// second action runs only when the first stops, and when both stop their
// stop values are combined. It fails as the inner monad does.

#include <string>
#include <type_traits>
#include <utility>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Data/Either.hpp>
#include <Data/Functor.hpp>
#include <Data/Monoid.hpp>

namespace tarnik {

namespace Control::Monad::Trans::Except {

using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;
using Data::Functor::Hole;

template <class E, class M, class A = Hole>
struct ExceptT {
  using tag = ExceptT<E, M>;
  using arg = A;
  using error_type = E;
  MValue<M, Either<E, A>> runExceptT;
};

template <class E, class M>
struct ExceptT<E, M, Hole> {
  template <class A>
  using apply = ExceptT<E, M, A>;
  static constexpr bool direct = false;
  static constexpr bool shortCircuit = DirectMonad<M>;

  template <class A>
  static ExceptT<E, M, std::decay_t<A>> pure(A&& a) {
    using T = std::decay_t<A>;
    return {M::pure(Either<E, T>(Right<T>{std::forward<A>(a)}))};
  }
  template <class A, class K>
  static auto bind(const ExceptT<E, M, A>& m, K k) -> std::invoke_result_t<K&, const A&> {
    using EB = std::invoke_result_t<K&, const A&>;
    using B = typename EB::arg;
    return EB{M::bind(m.runExceptT, [k = std::move(k)](const Either<E, A>& e) {
      if (e.isLeft()) return M::pure(Either<E, B>(Left<E>{e.left()}));
      return k(e.right()).runExceptT;
    })};
  }

  // Over a direct monad.
  template <class A>
  static bool stopped(const ExceptT<E, M, A>& m) {
    return m.runExceptT.isLeft();
  }
  template <class A>
  static A result(const ExceptT<E, M, A>& m) {
    return m.runExceptT.right();
  }
  template <class B, class A>
  static ExceptT<E, M, B> stopAs(const ExceptT<E, M, A>& m) {
    return {Either<E, B>(Left<E>{m.runExceptT.left()})};
  }
};

template <class E, class M, class A>
MValue<M, Either<E, A>> runExceptT(const ExceptT<E, M, A>& m) {
  return m.runExceptT;
}

// The action that stops with e.
template <class A, class M, class E>
ExceptT<E, M, A> throwE(E e) {
  return {M::pure(Either<E, A>(Left<E>{std::move(e)}))};
}

// The action that yields or stops as the either value says.
template <class M, class E, class A>
ExceptT<E, M, A> except(Either<E, A> e) {
  return {M::pure(std::move(e))};
}

// m, or, when it stops with e, the action h(e).
template <class E, class M, class A, class H>
auto catchE(const ExceptT<E, M, A>& m, H h) -> std::invoke_result_t<H&, const E&> {
  using R = std::invoke_result_t<H&, const E&>;
  using E2 = typename R::error_type;
  return R{M::bind(m.runExceptT, [h = std::move(h)](const Either<E, A>& e) {
    if (e.isLeft()) return h(e.left()).runExceptT;
    return M::pure(Either<E2, A>(Right<A>{e.right()}));
  })};
}

// m with its stop value changed by f.
template <class F, class E, class M, class A>
auto withExceptT(F f, const ExceptT<E, M, A>& m) {
  using E2 = std::decay_t<std::invoke_result_t<F&, const E&>>;
  return ExceptT<E2, M, A>{M::bind(m.runExceptT, [f = std::move(f)](const Either<E, A>& e) {
    if (e.isLeft()) return M::pure(Either<E2, A>(Left<E2>{f(e.left())}));
    return M::pure(Either<E2, A>(Right<A>{e.right()}));
  })};
}

}  // namespace Control::Monad::Trans::Except

namespace Control::Monad::Trans::Class {

template <class E, class M>
struct MonadTrans<Except::ExceptT<E, M>> {
  template <class MA>
  static auto lift(MA m) {
    using A = Control::Monad::ActionResult<M, MA>;
    return Except::ExceptT<E, M, A>{M::bind(
        std::move(m), [](const A& a) { return M::pure(Data::Either::Either<E, A>(Data::Either::Right<A>{a})); })};
  }
};

}  // namespace Control::Monad::Trans::Class

namespace Control::Applicative {

template <class E, class M>
struct Alternative<Control::Monad::Trans::Except::ExceptT<E, M>>
    : AlternativeDefaults<Control::Monad::Trans::Except::ExceptT<E, M>> {
  template <class A>
  static Control::Monad::Trans::Except::ExceptT<E, M, A> empty() {
    return {M::pure(Data::Either::Either<E, A>(Data::Either::Left<E>{Data::Monoid::Monoid<E>::mempty()}))};
  }
  // a; b runs only when a stops, and when b stops too, with both stop values.
  template <class A>
  static Control::Monad::Trans::Except::ExceptT<E, M, A> opLessBarGreater(
      const Control::Monad::Trans::Except::ExceptT<E, M, A>& a, Control::Monad::Trans::Except::ExceptT<E, M, A> b) {
    using Data::Either::Either;
    return {M::bind(a.runExceptT, [b = std::move(b)](const Either<E, A>& x) {
      if (x.isRight()) return M::pure(x);
      return M::bind(b.runExceptT, [e = x.left()](const Either<E, A>& y) {
        if (y.isRight()) return M::pure(y);
        return M::pure(Either<E, A>(Data::Either::Left<E>{Data::Monoid::Monoid<E>::mappend(e, y.left())}));
      });
    })};
  }
};

}  // namespace Control::Applicative

namespace Control::Monad {

template <class E, class M>
struct MonadFail<Control::Monad::Trans::Except::ExceptT<E, M>> {
  template <class A>
  static Control::Monad::Trans::Except::ExceptT<E, M, A> fail(const std::string& message) {
    return {MonadFail<M>::template fail<Data::Either::Either<E, A>>(message)};
  }
};

}  // namespace Control::Monad

}  // namespace tarnik

#pragma once
// The optional transformer: actions of the inner monad M that may stop
// without a value.
//
// `MaybeT<M, A>` holds `runMaybeT`, an action of M yielding an optional A;
// `MaybeT<M>` is the monad's tag. A bind stops at the first absent value: the
// rest of the computation, and its effects in M, do not run. It is an
// alternative (the first action that yields a value) and a failing monad
// (failure is the absent value); over a direct monad it is a short-circuiting
// monad, so the monad helpers run it as a loop.

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Control/Monad/Trans/Except.hpp>
#include <Data/Either.hpp>
#include <Data/Functor.hpp>

namespace tarnik {

namespace Control::Monad::Trans::Maybe {

using Data::Functor::Hole;

template <class M, class A = Hole>
struct MaybeT {
  using tag = MaybeT<M>;
  using arg = A;
  MValue<M, std::optional<A>> runMaybeT;
};

template <class M>
struct MaybeT<M, Hole> {
  template <class A>
  using apply = MaybeT<M, A>;
  static constexpr bool direct = false;
  static constexpr bool shortCircuit = DirectMonad<M>;

  template <class A>
  static MaybeT<M, std::decay_t<A>> pure(A&& a) {
    return {M::pure(std::optional<std::decay_t<A>>(std::forward<A>(a)))};
  }
  template <class A, class K>
  static auto bind(const MaybeT<M, A>& m, K k) -> std::invoke_result_t<K&, const A&> {
    using MB = std::invoke_result_t<K&, const A&>;
    using B = typename MB::arg;
    return MB{M::bind(m.runMaybeT, [k = std::move(k)](const std::optional<A>& o) {
      if (!o) return M::pure(std::optional<B>());
      return k(*o).runMaybeT;
    })};
  }

  // Over a direct monad.
  template <class A>
  static bool stopped(const MaybeT<M, A>& m) {
    return !m.runMaybeT.has_value();
  }
  template <class A>
  static A result(const MaybeT<M, A>& m) {
    return *m.runMaybeT;
  }
  template <class B, class A>
  static MaybeT<M, B> stopAs(const MaybeT<M, A>&) {
    return {std::optional<B>()};
  }
};

template <class M, class A>
MValue<M, std::optional<A>> runMaybeT(const MaybeT<M, A>& m) {
  return m.runMaybeT;
}

// The action that yields the value of o, or stops when it is absent.
template <class M, class A>
MaybeT<M, A> hoistMaybe(std::optional<A> o) {
  return {M::pure(std::move(o))};
}

// m, stopping with e where it yields nothing.
template <class E, class M, class A>
Control::Monad::Trans::Except::ExceptT<E, M, A> maybeToExceptT(E e, const MaybeT<M, A>& m) {
  using Data::Either::Either;
  return {M::bind(m.runMaybeT, [e = std::move(e)](const std::optional<A>& o) {
    if (!o) return M::pure(Either<E, A>(Data::Either::Left<E>{e}));
    return M::pure(Either<E, A>(Data::Either::Right<A>{*o}));
  })};
}

// m, yielding nothing where it stops.
template <class E, class M, class A>
MaybeT<M, A> exceptToMaybeT(const Control::Monad::Trans::Except::ExceptT<E, M, A>& m) {
  return {M::bind(m.runExceptT, [](const Data::Either::Either<E, A>& e) {
    return M::pure(e.isLeft() ? std::optional<A>() : std::optional<A>(e.right()));
  })};
}

}  // namespace Control::Monad::Trans::Maybe

namespace Control::Monad::Trans::Class {

template <class M>
struct MonadTrans<Maybe::MaybeT<M>> {
  template <class MA>
  static auto lift(MA m) {
    using A = Control::Monad::ActionResult<M, MA>;
    return Maybe::MaybeT<M, A>{M::bind(std::move(m), [](const A& a) { return M::pure(std::optional<A>(a)); })};
  }
};

}  // namespace Control::Monad::Trans::Class

namespace Control::Applicative {

template <class M>
struct Alternative<Control::Monad::Trans::Maybe::MaybeT<M>>
    : AlternativeDefaults<Control::Monad::Trans::Maybe::MaybeT<M>> {
  template <class A>
  static Control::Monad::Trans::Maybe::MaybeT<M, A> empty() {
    return {M::pure(std::optional<A>())};
  }
  // a; b runs only when a yields nothing.
  template <class A>
  static Control::Monad::Trans::Maybe::MaybeT<M, A> opLessBarGreater(const Control::Monad::Trans::Maybe::MaybeT<M, A>& a,
                                                                     Control::Monad::Trans::Maybe::MaybeT<M, A> b) {
    return {M::bind(a.runMaybeT, [b = std::move(b)](const std::optional<A>& o) {
      if (o) return M::pure(o);
      return b.runMaybeT;
    })};
  }
};

}  // namespace Control::Applicative

namespace Control::Monad {

template <class M>
struct MonadFail<Control::Monad::Trans::Maybe::MaybeT<M>> {
  template <class A>
  static Control::Monad::Trans::Maybe::MaybeT<M, A> fail(const std::string&) {
    return {M::pure(std::optional<A>())};
  }
};

}  // namespace Control::Monad

}  // namespace tarnik

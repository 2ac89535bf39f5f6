#pragma once
// The error transformer: actions of the inner monad M that may stop with an
// error value of type E.
//
// `ErrorT<E, M, A>` holds `runErrorT`, an action of M yielding
// `Either<E, A>`; `ErrorT<E, M>` is the monad's tag. A bind stops at the
// first `Left`, as the failure transformer's does; what sets this layer
// apart is its failing: `fail(message)` stops with the error value that
// `Error<E>::strMsg` makes of the message, so the monad needs `Error` of E.
//
// `Error<E>` is the interface of error values: `noMsg()` (an error without a
// message) and `strMsg(message)`. Text (`std::string`) is one: the message
// itself, the empty text without one.

#include <string>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Data/Either.hpp>
#include <Data/Functor.hpp>

namespace tarnik {

namespace Control::Monad::Trans::Error {

using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;
using Data::Functor::Hole;

template <class E>
struct Error;

template <class E>
concept IsError = requires(const std::string& s) {
  { Error<E>::noMsg() } -> std::convertible_to<E>;
  { Error<E>::strMsg(s) } -> std::convertible_to<E>;
};

template <>
struct Error<std::string> {
  static std::string noMsg() { return {}; }
  static std::string strMsg(const std::string& message) { return message; }
};

template <class E, class M, class A = Hole>
struct ErrorT {
  using tag = ErrorT<E, M>;
  using arg = A;
  using error_type = E;
  MValue<M, Either<E, A>> runErrorT;
};

template <class E, class M>
struct ErrorT<E, M, Hole> {
  template <class A>
  using apply = ErrorT<E, M, A>;
  static constexpr bool direct = false;
  static constexpr bool shortCircuit = DirectMonad<M>;

  template <class A>
  static ErrorT<E, M, std::decay_t<A>> pure(A&& a) {
    using T = std::decay_t<A>;
    return {M::pure(Either<E, T>(Right<T>{std::forward<A>(a)}))};
  }
  template <class A, class K>
  static auto bind(const ErrorT<E, M, A>& m, K k) -> std::invoke_result_t<K&, const A&> {
    using EB = std::invoke_result_t<K&, const A&>;
    using B = typename EB::arg;
    return EB{M::bind(m.runErrorT, [k = std::move(k)](const Either<E, A>& e) {
      if (e.isLeft()) return M::pure(Either<E, B>(Left<E>{e.left()}));
      return k(e.right()).runErrorT;
    })};
  }

  // Over a direct monad.
  template <class A>
  static bool stopped(const ErrorT<E, M, A>& m) {
    return m.runErrorT.isLeft();
  }
  template <class A>
  static A result(const ErrorT<E, M, A>& m) {
    return m.runErrorT.right();
  }
  template <class B, class A>
  static ErrorT<E, M, B> stopAs(const ErrorT<E, M, A>& m) {
    return {Either<E, B>(Left<E>{m.runErrorT.left()})};
  }
};

template <class E, class M, class A>
MValue<M, Either<E, A>> runErrorT(const ErrorT<E, M, A>& m) {
  return m.runErrorT;
}

}  // namespace Control::Monad::Trans::Error

namespace Control::Monad::Trans::Class {

template <class E, class M>
struct MonadTrans<Error::ErrorT<E, M>> {
  template <class MA>
  static auto lift(MA m) {
    using A = Control::Monad::ActionResult<M, MA>;
    return Error::ErrorT<E, M, A>{M::bind(
        std::move(m), [](const A& a) { return M::pure(Data::Either::Either<E, A>(Data::Either::Right<A>{a})); })};
  }
};

}  // namespace Control::Monad::Trans::Class

namespace Control::Monad {

template <Control::Monad::Trans::Error::IsError E, class M>
struct MonadFail<Control::Monad::Trans::Error::ErrorT<E, M>> {
  template <class A>
  static Control::Monad::Trans::Error::ErrorT<E, M, A> fail(const std::string& message) {
    return {M::pure(Data::Either::Either<E, A>(
        Data::Either::Left<E>{Control::Monad::Trans::Error::Error<E>::strMsg(message)}))};
  }
};

}  // namespace Control::Monad

}  // namespace tarnik

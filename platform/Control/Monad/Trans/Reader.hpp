#pragma once
// The reader transformer: actions that read a shared environment of type R.
//
// `ReaderT<R, M, A>` holds `runReaderT`, a function from the environment to
// an action of the inner monad M; `ReaderT<R, M>` is the monad's tag.
// `Reader<R>` is the reader over the direct identity monad.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Data/Functor.hpp>

namespace tarnik {

namespace Control::Monad::Trans::Reader {

using Data::Functor::Hole;

template <class R, class M, class A = Hole>
struct ReaderT {
  using tag = ReaderT<R, M>;
  using arg = A;
  std::function<MValue<M, A>(const R&)> runReaderT;
};

template <class R, class M>
struct ReaderT<R, M, Hole> {
  template <class A>
  using apply = ReaderT<R, M, A>;
  static constexpr bool direct = false;

  template <class A>
  static ReaderT<R, M, std::decay_t<A>> pure(A&& a) {
    return {[a = std::forward<A>(a)](const R&) { return M::pure(a); }};
  }
  // m, then k of its result, both with the same environment.
  template <class A, class K>
  static auto bind(ReaderT<R, M, A> m, K k) -> std::invoke_result_t<K&, const A&> {
    using RB = std::invoke_result_t<K&, const A&>;
    return RB{[m = std::move(m), k = std::move(k)](const R& r) {
      return M::bind(m.runReaderT(r), [k, r](const A& a) {
        return Data::Lazy::withStackRoom([&] { return k(a).runReaderT(r); });
      });
    }};
  }
};

template <class R>
using Reader = ReaderT<R, Control::Monad::Identity>;

template <class R, class M, class A>
MValue<M, A> runReaderT(const ReaderT<R, M, A>& m, const R& r) {
  return m.runReaderT(r);
}

template <class R, class A>
A runReader(const ReaderT<R, Control::Monad::Identity, A>& m, const R& r) {
  return m.runReaderT(r);
}

// The environment.
template <class R, class M>
ReaderT<R, M, R> ask() {
  return {[](const R& r) { return M::pure(r); }};
}

// f of the environment.
template <class R, class M, class F>
auto asks(F f) {
  using A = std::decay_t<std::invoke_result_t<F&, const R&>>;
  return ReaderT<R, M, A>{[f = std::move(f)](const R& r) { return M::pure(f(r)); }};
}

template <class R, class M, class F>
auto reader(F f) {
  return tarnik::Control::Monad::Trans::Reader::asks<R, M>(std::move(f));
}

// m run with the environment changed by f.
template <class F, class R, class M, class A>
ReaderT<R, M, A> local(F f, ReaderT<R, M, A> m) {
  return {[f = std::move(f), m = std::move(m)](const R& r) { return m.runReaderT(f(r)); }};
}

// m, which reads a Q, run in an environment R that f turns into a Q.
template <class R, class F, class Q, class M, class A>
ReaderT<R, M, A> withReaderT(F f, ReaderT<Q, M, A> m) {
  return {[f = std::move(f), m = std::move(m)](const R& r) { return m.runReaderT(f(r)); }};
}

}  // namespace Control::Monad::Trans::Reader

namespace Control::Monad::Trans::Class {

template <class R, class M>
struct MonadTrans<Reader::ReaderT<R, M>> {
  template <class MA>
  static auto lift(MA m) {
    using A = Control::Monad::ActionResult<M, MA>;
    return Reader::ReaderT<R, M, A>{[m = std::move(m)](const R&) { return m; }};
  }
};

}  // namespace Control::Monad::Trans::Class

namespace Control::Applicative {

template <class R, class M>
struct Alternative<Control::Monad::Trans::Reader::ReaderT<R, M>>
    : AlternativeDefaults<Control::Monad::Trans::Reader::ReaderT<R, M>> {
  template <class A>
  static Control::Monad::Trans::Reader::ReaderT<R, M, A> empty() {
    return {[](const R&) { return Alternative<M>::template empty<A>(); }};
  }
  template <class A>
  static Control::Monad::Trans::Reader::ReaderT<R, M, A> opLessBarGreater(
      Control::Monad::Trans::Reader::ReaderT<R, M, A> a, Control::Monad::Trans::Reader::ReaderT<R, M, A> b) {
    return {[a = std::move(a), b = std::move(b)](const R& r) {
      return Control::Monad::orElse<M>(a.runReaderT(r), [&] { return b.runReaderT(r); });
    }};
  }
};

}  // namespace Control::Applicative

namespace Control::Monad {

template <class R, class M>
struct MonadFail<Control::Monad::Trans::Reader::ReaderT<R, M>> {
  template <class A>
  static Control::Monad::Trans::Reader::ReaderT<R, M, A> fail(const std::string& message) {
    return {[message](const R&) { return MonadFail<M>::template fail<A>(message); }};
  }
};

}  // namespace Control::Monad

}  // namespace tarnik

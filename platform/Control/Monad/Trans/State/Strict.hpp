#pragma once
// The state transformer: actions that read and replace a state of type S.
//
// `StateT<S, M, A>` holds `runStateT`, a function from the state to an action
// of the inner monad M yielding the result and the new state; `StateT<S, M>`
// is the monad's tag. `State<S>` is the state monad over the direct identity
// monad, whose `runStateT` gives the pair itself. Each bind runs the first
// action, then the continuation with the state that action left; a long
// chain of binds continues on a fresh stack when this one runs low.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Data/Functor.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Control::Monad::Trans::State::Strict {

using Data::Functor::Hole;
using Data::Unit::Unit;

template <class S, class M, class A = Hole>
struct StateT {
  using tag = StateT<S, M>;
  using arg = A;
  std::function<MValue<M, std::pair<A, S>>(S)> runStateT;
};

template <class S, class M>
struct StateT<S, M, Hole> {
  template <class A>
  using apply = StateT<S, M, A>;
  static constexpr bool direct = false;

  template <class A>
  static StateT<S, M, std::decay_t<A>> pure(A&& a) {
    using T = std::decay_t<A>;
    return {[a = std::forward<A>(a)](S s) { return M::pure(std::pair<T, S>(a, std::move(s))); }};
  }
  template <class A, class K>
  static auto bind(StateT<S, M, A> m, K k) -> std::invoke_result_t<K&, const A&> {
    using SB = std::invoke_result_t<K&, const A&>;
    return SB{[m = std::move(m), k = std::move(k)](S s) {
      return M::bind(m.runStateT(std::move(s)), [k](const std::pair<A, S>& p) {
        return Data::Lazy::withStackRoom([&] {
          // A continuation that may only be called as non-const runs from a
          // copy, so the inner monad may run this one again.
          if constexpr (std::is_invocable_v<const K&, const A&>) {
            return k(p.first).runStateT(p.second);
          } else {
            K copy = k;
            return copy(p.first).runStateT(p.second);
          }
        });
      });
    }};
  }
};

template <class S>
using State = StateT<S, Control::Monad::Identity>;

template <class S, class M, class A>
MValue<M, std::pair<A, S>> runStateT(const StateT<S, M, A>& m, S s) {
  return m.runStateT(std::move(s));
}
// The result, the final state dropped.
template <class S, class M, class A>
MValue<M, A> evalStateT(const StateT<S, M, A>& m, S s) {
  return M::bind(m.runStateT(std::move(s)), [](const std::pair<A, S>& p) { return M::pure(p.first); });
}
// The final state, the result dropped.
template <class S, class M, class A>
MValue<M, S> execStateT(const StateT<S, M, A>& m, S s) {
  return M::bind(m.runStateT(std::move(s)), [](const std::pair<A, S>& p) { return M::pure(p.second); });
}

template <class S, class A>
std::pair<A, S> runState(const StateT<S, Control::Monad::Identity, A>& m, S s) {
  return m.runStateT(std::move(s));
}
template <class S, class A>
A evalState(const StateT<S, Control::Monad::Identity, A>& m, S s) {
  return m.runStateT(std::move(s)).first;
}
template <class S, class A>
S execState(const StateT<S, Control::Monad::Identity, A>& m, S s) {
  return m.runStateT(std::move(s)).second;
}

// The action that f describes: f(s) gives the result and the new state.
template <class S, class M, class F>
auto state(F f) {
  using A = typename std::decay_t<std::invoke_result_t<F&, const S&>>::first_type;
  return StateT<S, M, A>{[f = std::move(f)](S s) { return M::pure(std::pair<A, S>(f(s))); }};
}

template <class S, class M>
StateT<S, M, S> get() {
  return {[](S s) { return M::pure(std::pair<S, S>(s, s)); }};
}

// f of the state.
template <class S, class M, class F>
auto gets(F f) {
  using A = std::decay_t<std::invoke_result_t<F&, const S&>>;
  return StateT<S, M, A>{[f = std::move(f)](S s) {
    A a = f(s);
    return M::pure(std::pair<A, S>(std::move(a), std::move(s)));
  }};
}

template <class S, class M>
StateT<S, M, Unit> put(S s) {
  return {[s = std::move(s)](S) { return M::pure(std::pair<Unit, S>(Data::Unit::unit, s)); }};
}

// The state replaced by f of it.
template <class S, class M, class F>
StateT<S, M, Unit> modify(F f) {
  return {[f = std::move(f)](S s) { return M::pure(std::pair<Unit, S>(Data::Unit::unit, f(std::move(s)))); }};
}
// modify; C++ computes the new state at once either way.
template <class S, class M, class F>
StateT<S, M, Unit> modifyPrime(F f) {
  return Strict::modify<S, M>(std::move(f));
}

// m, which works on a state changed by f first.
template <class F, class S, class M, class A>
StateT<S, M, A> withStateT(F f, StateT<S, M, A> m) {
  return {[f = std::move(f), m = std::move(m)](S s) { return m.runStateT(f(std::move(s))); }};
}

}  // namespace Control::Monad::Trans::State::Strict

namespace Control::Monad::Trans::Class {

template <class S, class M>
struct MonadTrans<State::Strict::StateT<S, M>> {
  template <class MA>
  static auto lift(MA m) {
    using A = Control::Monad::ActionResult<M, MA>;
    return State::Strict::StateT<S, M, A>{[m = std::move(m)](S s) {
      return M::bind(m, [s = std::move(s)](const A& a) { return M::pure(std::pair<A, S>(a, s)); });
    }};
  }
};

}  // namespace Control::Monad::Trans::Class

namespace Control::Applicative {

// Choice through the inner monad: each side starts from the same state.
template <class S, class M>
struct Alternative<Control::Monad::Trans::State::Strict::StateT<S, M>>
    : AlternativeDefaults<Control::Monad::Trans::State::Strict::StateT<S, M>> {
  template <class A>
  static Control::Monad::Trans::State::Strict::StateT<S, M, A> empty() {
    return {[](S) { return Alternative<M>::template empty<std::pair<A, S>>(); }};
  }
  template <class A>
  static Control::Monad::Trans::State::Strict::StateT<S, M, A> opLessBarGreater(
      Control::Monad::Trans::State::Strict::StateT<S, M, A> a, Control::Monad::Trans::State::Strict::StateT<S, M, A> b) {
    return {[a = std::move(a), b = std::move(b)](S s) {
      return Control::Monad::orElse<M>(a.runStateT(s), [&] { return b.runStateT(std::move(s)); });
    }};
  }
};

}  // namespace Control::Applicative

namespace Control::Monad {

template <class S, class M>
struct MonadFail<Control::Monad::Trans::State::Strict::StateT<S, M>> {
  template <class A>
  static Control::Monad::Trans::State::Strict::StateT<S, M, A> fail(const std::string& message) {
    return {[message](S) { return MonadFail<M>::template fail<std::pair<A, S>>(message); }};
  }
};

}  // namespace Control::Monad

}  // namespace tarnik

#pragma once
// The reader-writer-state transformer: `RWST<R, W, S, M, A>` holds `runRWST`,
// a function from an environment and a state to an action of M yielding the
// result, the new state and the output. A bind passes the environment to both
// actions, the state from the first to the second, and appends the outputs.
// `RWST<R, W, S, M>` is the monad's tag; W is a monoid. The lazy form
// (RWS/Lazy.hpp) names this same transformer: a C++ triple is built when the
// action runs either way.

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Data/Functor.hpp>
#include <Data/Monoid.hpp>

namespace tarnik {

namespace Control::Monad::Trans::RWS::Strict {

using Data::Functor::Hole;

template <class R, class W, class S, class M, class A = Hole>
struct RWST {
  using tag = RWST<R, W, S, M>;
  using arg = A;
  std::function<MValue<M, std::tuple<A, S, W>>(R, S)> runRWST;
};

template <class R, class W, class S, class M>
struct RWST<R, W, S, M, Hole> {
  template <class A>
  using apply = RWST<R, W, S, M, A>;
  static constexpr bool direct = false;

  template <class A>
  static RWST<R, W, S, M, std::decay_t<A>> pure(A&& a) {
    using T = std::decay_t<A>;
    return {[a = std::forward<A>(a)](R, S s) {
      return M::pure(std::tuple<T, S, W>(a, std::move(s), Data::Monoid::Monoid<W>::mempty()));
    }};
  }
  template <class A, class K>
  static auto bind(RWST<R, W, S, M, A> m, K k) -> std::invoke_result_t<K&, const A&> {
    using RB = std::invoke_result_t<K&, const A&>;
    using B = typename RB::arg;
    return RB{[m = std::move(m), k = std::move(k)](R r, S s) {
      return M::bind(m.runRWST(r, std::move(s)), [k, r](const std::tuple<A, S, W>& t) {
        return M::bind(k(std::get<0>(t)).runRWST(r, std::get<1>(t)), [w1 = std::get<2>(t)](const std::tuple<B, S, W>& u) {
          return M::pure(std::tuple<B, S, W>(std::get<0>(u), std::get<1>(u),
                                             Data::Monoid::Monoid<W>::mappend(w1, std::get<2>(u))));
        });
      });
    }};
  }
};

}  // namespace Control::Monad::Trans::RWS::Strict

namespace Control::Monad::Trans::Class {

template <class R, class W, class S, class M>
struct MonadTrans<RWS::Strict::RWST<R, W, S, M>> {
  template <class MA>
  static auto lift(MA m) {
    using A = Control::Monad::ActionResult<M, MA>;
    return RWS::Strict::RWST<R, W, S, M, A>{[m = std::move(m)](R, S s) {
      return M::bind(m, [s](const A& a) { return M::pure(std::tuple<A, S, W>(a, s, Data::Monoid::Monoid<W>::mempty())); });
    }};
  }
};

}  // namespace Control::Monad::Trans::Class

}  // namespace tarnik

#pragma once
// The continuation-passing reader-writer-state transformer: `RWST<R, W, S, M,
// A>` holds `unRWST`, a function from an environment, a state and the output
// so far to an action of M yielding the result, the new state and the output
// so far extended by this action's. `runRWST` starts from mempty.

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Data/Functor.hpp>
#include <Data/Monoid.hpp>

namespace tarnik {

namespace Control::Monad::Trans::RWS::CPS {

using Data::Functor::Hole;

template <class R, class W, class S, class M, class A = Hole>
struct RWST {
  using tag = RWST<R, W, S, M>;
  using arg = A;
  std::function<MValue<M, std::tuple<A, S, W>>(R, S, W)> unRWST;
};

template <class R, class W, class S, class M>
struct RWST<R, W, S, M, Hole> {
  template <class A>
  using apply = RWST<R, W, S, M, A>;
  static constexpr bool direct = false;

  template <class A>
  static RWST<R, W, S, M, std::decay_t<A>> pure(A&& a) {
    using T = std::decay_t<A>;
    return {[a = std::forward<A>(a)](R, S s, W w) { return M::pure(std::tuple<T, S, W>(a, std::move(s), std::move(w))); }};
  }
  template <class A, class K>
  static auto bind(RWST<R, W, S, M, A> m, K k) -> std::invoke_result_t<K&, const A&> {
    using RB = std::invoke_result_t<K&, const A&>;
    return RB{[m = std::move(m), k = std::move(k)](R r, S s, W w) {
      return M::bind(m.unRWST(r, std::move(s), std::move(w)), [k, r](const std::tuple<A, S, W>& t) {
        return k(std::get<0>(t)).unRWST(r, std::get<1>(t), std::get<2>(t));
      });
    }};
  }
};

template <class R, class W, class S, class M, class A>
MValue<M, std::tuple<A, S, W>> runRWST(const RWST<R, W, S, M, A>& m, R r, S s) {
  return m.unRWST(std::move(r), std::move(s), Data::Monoid::Monoid<W>::mempty());
}

}  // namespace Control::Monad::Trans::RWS::CPS

namespace Control::Monad::Trans::Class {

template <class R, class W, class S, class M>
struct MonadTrans<RWS::CPS::RWST<R, W, S, M>> {
  template <class MA>
  static auto lift(MA m) {
    using A = Control::Monad::ActionResult<M, MA>;
    return RWS::CPS::RWST<R, W, S, M, A>{[m = std::move(m)](R, S s, W w) {
      return M::bind(m, [s, w](const A& a) { return M::pure(std::tuple<A, S, W>(a, s, w)); });
    }};
  }
};

}  // namespace Control::Monad::Trans::Class

}  // namespace tarnik

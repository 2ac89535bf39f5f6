#pragma once
// The accumulation transformer: `AccumT<W, M, A>` holds `runAccumT`, a
// function from the output accumulated so far to an action of M yielding the
// result and the output this action adds. A bind gives the second action
// the first one's output appended to what came before, and adds both.
// `AccumT<W, M>` is the monad's tag; W is a monoid.

#include <functional>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Data/Functor.hpp>
#include <Data/Monoid.hpp>

namespace tarnik {

namespace Control::Monad::Trans::Accum {

using Data::Functor::Hole;

template <class W, class M, class A = Hole>
struct AccumT {
  using tag = AccumT<W, M>;
  using arg = A;
  std::function<MValue<M, std::pair<A, W>>(W)> runAccumT;
};

template <class W, class M>
struct AccumT<W, M, Hole> {
  template <class A>
  using apply = AccumT<W, M, A>;
  static constexpr bool direct = false;

  template <class A>
  static AccumT<W, M, std::decay_t<A>> pure(A&& a) {
    using T = std::decay_t<A>;
    return {[a = std::forward<A>(a)](W) { return M::pure(std::pair<T, W>(a, Data::Monoid::Monoid<W>::mempty())); }};
  }
  template <class A, class K>
  static auto bind(AccumT<W, M, A> m, K k) -> std::invoke_result_t<K&, const A&> {
    using AB = std::invoke_result_t<K&, const A&>;
    using B = typename AB::arg;
    using Mo = Data::Monoid::Monoid<W>;
    return AB{[m = std::move(m), k = std::move(k)](W w) {
      return M::bind(m.runAccumT(w), [k, w](const std::pair<A, W>& p) {
        return M::bind(k(p.first).runAccumT(Mo::mappend(w, p.second)), [w1 = p.second](const std::pair<B, W>& q) {
          return M::pure(std::pair<B, W>(q.first, Mo::mappend(w1, q.second)));
        });
      });
    }};
  }
};

}  // namespace Control::Monad::Trans::Accum

namespace Control::Monad::Trans::Class {

template <class W, class M>
struct MonadTrans<Accum::AccumT<W, M>> {
  template <class MA>
  static auto lift(MA m) {
    using A = Control::Monad::ActionResult<M, MA>;
    return Accum::AccumT<W, M, A>{[m = std::move(m)](W) {
      return M::bind(m, [](const A& a) { return M::pure(std::pair<A, W>(a, Data::Monoid::Monoid<W>::mempty())); });
    }};
  }
};

}  // namespace Control::Monad::Trans::Class

}  // namespace tarnik

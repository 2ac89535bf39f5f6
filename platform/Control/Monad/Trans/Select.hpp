#pragma once
// The selection transformer: `SelectT<R, M, A>` holds `runSelectT`, a
// function from a ranking (A to an action of M yielding R) to an action of M
// yielding the chosen A. `SelectT<R, M>` is the monad's tag.

#include <functional>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Data/Functor.hpp>

namespace tarnik {

namespace Control::Monad::Trans::Select {

using Data::Functor::Hole;

template <class R, class M, class A = Hole>
struct SelectT {
  using tag = SelectT<R, M>;
  using arg = A;
  std::function<MValue<M, A>(std::function<MValue<M, R>(A)>)> runSelectT;
};

template <class R, class M>
struct SelectT<R, M, Hole> {
  template <class A>
  using apply = SelectT<R, M, A>;
  static constexpr bool direct = false;

  template <class A>
  static SelectT<R, M, std::decay_t<A>> pure(A&& a) {
    return {[a = std::forward<A>(a)](std::function<MValue<M, R>(std::decay_t<A>)>) { return M::pure(a); }};
  }
  // The choice of A ranked by what the continuation then chooses and ranks.
  template <class A, class K>
  static auto bind(SelectT<R, M, A> m, K f) -> std::invoke_result_t<K&, const A&> {
    using SB = std::invoke_result_t<K&, const A&>;
    using B = typename SB::arg;
    return SB{[m = std::move(m), f = std::move(f)](std::function<MValue<M, R>(B)> rank) {
      auto rankA = [f, rank](A a) { return M::bind(f(a).runSelectT(rank), rank); };
      return M::bind(m.runSelectT(rankA), [f, rank](const A& a) { return f(a).runSelectT(rank); });
    }};
  }
};

}  // namespace Control::Monad::Trans::Select

namespace Control::Monad::Trans::Class {

template <class R, class M>
struct MonadTrans<Select::SelectT<R, M>> {
  template <class MA>
  static auto lift(MA m) {
    using A = Control::Monad::ActionResult<M, MA>;
    return Select::SelectT<R, M, A>{[m = std::move(m)](std::function<MValue<M, R>(A)>) { return m; }};
  }
};

}  // namespace Control::Monad::Trans::Class

}  // namespace tarnik

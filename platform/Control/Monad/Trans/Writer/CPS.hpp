#pragma once
// The continuation-passing writer: `WriterT<W, M, A>` holds `unWriterT`, a
// function from the output so far to an action of M yielding the result and
// the output so far extended by this action's. `runWriterT` starts it from
// mempty. `WriterT<W, M>` is the monad's tag; W is a monoid.

#include <functional>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Data/Functor.hpp>
#include <Data/Monoid.hpp>

namespace tarnik {

namespace Control::Monad::Trans::Writer::CPS {

using Data::Functor::Hole;

template <class W, class M, class A = Hole>
struct WriterT {
  using tag = WriterT<W, M>;
  using arg = A;
  std::function<MValue<M, std::pair<A, W>>(W)> unWriterT;
};

template <class W, class M>
struct WriterT<W, M, Hole> {
  template <class A>
  using apply = WriterT<W, M, A>;
  static constexpr bool direct = false;

  template <class A>
  static WriterT<W, M, std::decay_t<A>> pure(A&& a) {
    using T = std::decay_t<A>;
    return {[a = std::forward<A>(a)](W w) { return M::pure(std::pair<T, W>(a, std::move(w))); }};
  }
  template <class A, class K>
  static auto bind(WriterT<W, M, A> m, K k) -> std::invoke_result_t<K&, const A&> {
    using WB = std::invoke_result_t<K&, const A&>;
    return WB{[m = std::move(m), k = std::move(k)](W w) {
      return M::bind(m.unWriterT(std::move(w)), [k](const std::pair<A, W>& p) { return k(p.first).unWriterT(p.second); });
    }};
  }
};

template <class W, class M, class A>
MValue<M, std::pair<A, W>> runWriterT(const WriterT<W, M, A>& m) {
  return m.unWriterT(Data::Monoid::Monoid<W>::mempty());
}
template <class W, class M>
WriterT<W, M, Data::Unit::Unit> tell(W w) {
  return {[w = std::move(w)](W so) {
    return M::pure(std::pair<Data::Unit::Unit, W>({}, Data::Monoid::Monoid<W>::mappend(so, w)));
  }};
}

}  // namespace Control::Monad::Trans::Writer::CPS

namespace Control::Monad::Trans::Class {

template <class W, class M>
struct MonadTrans<Writer::CPS::WriterT<W, M>> {
  template <class MA>
  static auto lift(MA m) {
    using A = Control::Monad::ActionResult<M, MA>;
    return Writer::CPS::WriterT<W, M, A>{
        [m = std::move(m)](W w) { return M::bind(m, [w](const A& a) { return M::pure(std::pair<A, W>(a, w)); }); }};
  }
};

}  // namespace Control::Monad::Trans::Class

}  // namespace tarnik

#pragma once
// The continuation transformer: `ContT<R, M, A>` holds `runContT`, a function
// from a continuation (A to an action of M yielding R) to such an action;
// `ContT<R, M>` is the monad's tag. `evalContT` runs one with `pure`.

#include <functional>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Data/Functor.hpp>

namespace tarnik {

namespace Control::Monad::Trans::Cont {

using Data::Functor::Hole;

template <class R, class M, class A = Hole>
struct ContT {
  using tag = ContT<R, M>;
  using arg = A;
  std::function<MValue<M, R>(std::function<MValue<M, R>(A)>)> runContT;
};

template <class R, class M>
struct ContT<R, M, Hole> {
  template <class A>
  using apply = ContT<R, M, A>;
  static constexpr bool direct = false;

  template <class A>
  static ContT<R, M, std::decay_t<A>> pure(A&& a) {
    return {[a = std::forward<A>(a)](std::function<MValue<M, R>(std::decay_t<A>)> k) { return k(a); }};
  }
  template <class A, class K>
  static auto bind(ContT<R, M, A> m, K f) -> std::invoke_result_t<K&, const A&> {
    using CB = std::invoke_result_t<K&, const A&>;
    using B = typename CB::arg;
    return CB{[m = std::move(m), f = std::move(f)](std::function<MValue<M, R>(B)> k) {
      return m.runContT([f, k](A a) { return f(a).runContT(k); });
    }};
  }
};

template <class R, class M, class A, class K>
MValue<M, R> runContT(const ContT<R, M, A>& m, K k) {
  return m.runContT(std::move(k));
}
template <class M, class R>
MValue<M, R> evalContT(const ContT<R, M, R>& m) {
  return m.runContT([](R r) { return M::pure(std::move(r)); });
}

}  // namespace Control::Monad::Trans::Cont

namespace Control::Monad::Trans::Class {

template <class R, class M>
struct MonadTrans<Cont::ContT<R, M>> {
  template <class MA>
  static auto lift(MA m) {
    using A = Control::Monad::ActionResult<M, MA>;
    return Cont::ContT<R, M, A>{[m = std::move(m)](std::function<MValue<M, R>(A)> k) { return M::bind(m, k); }};
  }
};

}  // namespace Control::Monad::Trans::Class

}  // namespace tarnik

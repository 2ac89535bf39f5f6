#pragma once
// The writer transformer: actions that yield a result and append output of a
// monoid W.
//
// `WriterT<W, M, A>` holds `runWriterT`, an action of the inner monad M
// yielding the result and the output; `WriterT<W, M>` is the monad's tag.
// `Writer<W>` is the writer over the direct identity monad, whose
// `runWriterT` is the pair itself. A bind runs the first action, then the
// continuation, and yields the first output combined with the second
// (`w1 <> w2`); a long chain of binds continues on a fresh stack when this
// one runs low.

#include <string>
#include <type_traits>
#include <utility>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Data/Functor.hpp>
#include <Data/Monoid.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Control::Monad::Trans::Writer::Strict {

using Data::Functor::Hole;
using Data::Unit::Unit;

template <class W, class M, class A = Hole>
struct WriterT {
  using tag = WriterT<W, M>;
  using arg = A;
  MValue<M, std::pair<A, W>> runWriterT;
};

template <class W, class M>
struct WriterT<W, M, Hole> {
  template <class A>
  using apply = WriterT<W, M, A>;
  static constexpr bool direct = false;

  template <class A>
  static WriterT<W, M, std::decay_t<A>> pure(A&& a) {
    using T = std::decay_t<A>;
    return {M::pure(std::pair<T, W>(std::forward<A>(a), Data::Monoid::Monoid<W>::mempty()))};
  }
  template <class A, class K>
  static auto bind(const WriterT<W, M, A>& m, K k) -> std::invoke_result_t<K&, const A&> {
    using WB = std::invoke_result_t<K&, const A&>;
    using B = typename WB::arg;
    return WB{M::bind(m.runWriterT, [k = std::move(k)](const std::pair<A, W>& p) {
      return Data::Lazy::withStackRoom([&] {
        return M::bind(k(p.first).runWriterT, [w = p.second](const std::pair<B, W>& q) {
          return M::pure(std::pair<B, W>(q.first, Data::Monoid::Monoid<W>::mappend(w, q.second)));
        });
      });
    })};
  }
};

template <class W>
using Writer = WriterT<W, Control::Monad::Identity>;

template <class W, class M, class A>
MValue<M, std::pair<A, W>> runWriterT(const WriterT<W, M, A>& m) {
  return m.runWriterT;
}
// The output, the result dropped.
template <class W, class M, class A>
MValue<M, W> execWriterT(const WriterT<W, M, A>& m) {
  return M::bind(m.runWriterT, [](const std::pair<A, W>& p) { return M::pure(p.second); });
}

template <class W, class A>
std::pair<A, W> runWriter(const WriterT<W, Control::Monad::Identity, A>& m) {
  return m.runWriterT;
}
template <class W, class A>
W execWriter(const WriterT<W, Control::Monad::Identity, A>& m) {
  return m.runWriterT.second;
}

// The action that yields p.first and writes p.second.
template <class M, class A, class W>
WriterT<W, M, A> writer(std::pair<A, W> p) {
  return {M::pure(std::move(p))};
}

// The action that writes w.
template <class M, class W>
WriterT<W, M, Unit> tell(W w) {
  return {M::pure(std::pair<Unit, W>(Data::Unit::unit, std::move(w)))};
}

// m, yielding its output beside its result.
template <class W, class M, class A>
WriterT<W, M, std::pair<A, W>> listen(const WriterT<W, M, A>& m) {
  return {M::bind(m.runWriterT, [](const std::pair<A, W>& p) {
    return M::pure(std::pair<std::pair<A, W>, W>(p, p.second));
  })};
}

// m, yielding f of its output beside its result.
template <class F, class W, class M, class A>
auto listens(F f, const WriterT<W, M, A>& m) {
  using B = std::decay_t<std::invoke_result_t<F&, const W&>>;
  return WriterT<W, M, std::pair<A, B>>{M::bind(m.runWriterT, [f = std::move(f)](const std::pair<A, W>& p) {
    return M::pure(std::pair<std::pair<A, B>, W>(std::pair<A, B>(p.first, f(p.second)), p.second));
  })};
}

// m yields a result and a function; the output is that function of m's output.
template <class W, class M, class A, class F>
WriterT<W, M, A> pass(const WriterT<W, M, std::pair<A, F>>& m) {
  return {M::bind(m.runWriterT, [](const std::pair<std::pair<A, F>, W>& p) {
    return M::pure(std::pair<A, W>(p.first.first, p.first.second(p.second)));
  })};
}

// m with its output changed by f.
template <class F, class W, class M, class A>
WriterT<W, M, A> censor(F f, const WriterT<W, M, A>& m) {
  return {M::bind(m.runWriterT, [f = std::move(f)](const std::pair<A, W>& p) {
    return M::pure(std::pair<A, W>(p.first, f(p.second)));
  })};
}

// The writer whose inner action is f of m's (f: an action yielding (A, W) to
// one of N yielding (B, V)).
template <class N, class F, class W, class M, class A>
auto mapWriterT(F f, const WriterT<W, M, A>& m) {
  using Inner = std::decay_t<std::invoke_result_t<F&, const MValue<M, std::pair<A, W>>&>>;
  using P = Control::Monad::ActionResult<N, Inner>;
  return WriterT<typename P::second_type, N, typename P::first_type>{f(m.runWriterT)};
}

// mapWriterT over the identity monad: f maps the (result, output) pair.
template <class F, class W, class A>
auto mapWriter(F f, const WriterT<W, Control::Monad::Identity, A>& m) {
  return Strict::mapWriterT<Control::Monad::Identity>(std::move(f), m);
}

}  // namespace Control::Monad::Trans::Writer::Strict

namespace Control::Monad::Trans::Class {

template <class W, class M>
struct MonadTrans<Writer::Strict::WriterT<W, M>> {
  // m's effects, with nothing written.
  template <class MA>
  static auto lift(MA m) {
    using A = Control::Monad::ActionResult<M, MA>;
    return Writer::Strict::WriterT<W, M, A>{M::bind(std::move(m), [](const A& a) {
      return M::pure(std::pair<A, W>(a, Data::Monoid::Monoid<W>::mempty()));
    })};
  }
};

}  // namespace Control::Monad::Trans::Class

namespace Control::Applicative {

// Choice through the inner monad.
template <class W, class M>
struct Alternative<Control::Monad::Trans::Writer::Strict::WriterT<W, M>>
    : AlternativeDefaults<Control::Monad::Trans::Writer::Strict::WriterT<W, M>> {
  template <class A>
  static Control::Monad::Trans::Writer::Strict::WriterT<W, M, A> empty() {
    return {Alternative<M>::template empty<std::pair<A, W>>()};
  }
  template <class A>
  static Control::Monad::Trans::Writer::Strict::WriterT<W, M, A> opLessBarGreater(
      const Control::Monad::Trans::Writer::Strict::WriterT<W, M, A>& a,
      const Control::Monad::Trans::Writer::Strict::WriterT<W, M, A>& b) {
    return {Alternative<M>::opLessBarGreater(a.runWriterT, b.runWriterT)};
  }
};

}  // namespace Control::Applicative

namespace Control::Monad {

template <class W, class M>
struct MonadFail<Control::Monad::Trans::Writer::Strict::WriterT<W, M>> {
  template <class A>
  static Control::Monad::Trans::Writer::Strict::WriterT<W, M, A> fail(const std::string& message) {
    return {MonadFail<M>::template fail<std::pair<A, W>>(message)};
  }
};

}  // namespace Control::Monad

}  // namespace tarnik

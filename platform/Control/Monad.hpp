#pragma once
// Monads as tags.
//
// A monad is an empty tag type M that the caller hands to an operation as its
// first template argument (`foldlM<M>(...)`, `Stream<M, A>`). It provides
//
//   template <class A> using apply = ...;   // the type of an action yielding A
//   static apply<A> pure(A a);              // the action that yields a
//   static auto bind(apply<A> m, K k);      // runs m, then k(result); k : A -> apply<B>
//   static constexpr bool direct;
//
// A *direct* monad (`Identity`, `ST`, `IO`) has `apply<A>` equal to `A`: an
// action's effect happens when the expression computing it is evaluated, and
// `bind(a, k)` is `k(a)`. An action that runs later or more than once is then
// passed as a callable. Every other monad (optional, either, list, state,
// reader, writer, a caller's own) works through `bind` in continuation-passing
// style: the continuation may run once, never (a short-circuiting monad
// stops at the first failure) or several times (the list monad yields one
// result per run), so operations written against this protocol must not
// assume that code after a `bind` runs exactly once.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Data/Functor.hpp>
#include <Data/Lazy.hpp>
#include <Data/Node.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Control::Monad {

// The type of an action of monad M yielding A.
template <class M, class A>
using MValue = typename M::template apply<A>;

template <class M>
concept MonadTag = requires { { M::direct } -> std::convertible_to<bool>; };

template <class M>
concept DirectMonad = MonadTag<M> && M::direct;

// The shared shape of the direct monads.
struct Direct {
  template <class A>
  using apply = A;
  static constexpr bool direct = true;

  template <class A>
  static constexpr std::decay_t<A> pure(A&& a) {
    return std::forward<A>(a);
  }
  template <class A, class K>
  static constexpr decltype(auto) bind(A&& a, K&& k) {
    return std::forward<K>(k)(std::forward<A>(a));
  }
};

// The identity monad: pure computation, no effects.
struct Identity : Direct {};

}  // namespace Control::Monad

// ---------------------------------------------------------------------------
// Interfaces and helpers over the protocol above.
//
// A general monad's action type maps back to its tag and argument through
// `Data::Functor::Unapply` (member aliases `tag` and `arg`), so that helpers
// can name the result type of an action.
//
// A short-circuiting monad (an action either yields one value or stops, with
// no effect left to run: optional, either, and the failure transformers over a
// direct monad) may say so, and then the helpers below run as loops:
//
//   static constexpr bool shortCircuit = true;
//   static bool stopped(const apply<A>& m);      // m yields no value
//   static A result(apply<A> m);                 // the value of a non-stopped m
//   template <class B> static apply<B> stopAs(apply<A> m);  // the same stop at type B
//
// Every other general monad runs the helpers through `bind` in continuation-
// passing style, so a continuation may run several times; nested
// continuations move to a fresh stack when the thread's stack runs low.

namespace Control::Monad {

template <class M>
concept ShortCircuitMonad = MonadTag<M> && requires {
  { M::shortCircuit } -> std::convertible_to<bool>;
} && M::shortCircuit;

namespace detail {

template <class M, class MA>
struct ActionResult {
  using type = Data::Functor::ArgOf<MA>;
};
template <DirectMonad M, class MA>
struct ActionResult<M, MA> {
  using type = std::remove_cvref_t<MA>;
};

}  // namespace detail

// The type an action of type MA of monad M yields.
template <class M, class MA>
using ActionResult = typename detail::ActionResult<M, MA>::type;

namespace detail {

template <class B>
struct TrailCell;

// The results collected so far, newest first: immutable, so a continuation
// that runs several times extends it once per run; its cells are counted
// nodes, so dropping a long one does not recurse.
template <class B>
class Trail {
 public:
  Trail() = default;
  Trail push(B b) const { return Trail(Data::Node::make<TrailCell<B>>(std::move(b), *this), size_ + 1); }
  std::vector<B> toVector() const {
    std::vector<B> out;
    out.reserve(size_);
    for (const TrailCell<B>* c = cell_.get(); c; c = c->prev.cell_.get()) out.push_back(c->value);
    std::reverse(out.begin(), out.end());
    return out;
  }

 private:
  Trail(Data::Node::Ref<const TrailCell<B>> cell, std::size_t size) : cell_(std::move(cell)), size_(size) {}
  Data::Node::Ref<const TrailCell<B>> cell_;
  std::size_t size_ = 0;
};

template <class B>
struct TrailCell : Data::Node::Counted {
  TrailCell(B v, Trail<B> p) : value(std::move(v)), prev(std::move(p)) {}
  B value;
  Trail<B> prev;
};

template <class R>
auto toSharedVector(R&& xs) {
  using A = std::ranges::range_value_t<R>;
  auto v = std::make_shared<std::vector<A>>();
  for (auto&& x : xs) v->push_back(x);
  return std::shared_ptr<const std::vector<A>>(std::move(v));
}

}  // namespace detail

// One turn of a loop: go on from a new loop state, or finish with a result.
template <class X, class R>
class Turn {
 public:
  static Turn more(X x) {
    Turn t;
    t.x_.emplace(std::move(x));
    return t;
  }
  static Turn finish(R r) {
    Turn t;
    t.r_.emplace(std::move(r));
    return t;
  }
  bool finished() const noexcept { return r_.has_value(); }
  X& next() noexcept { return *x_; }
  R& result() noexcept { return *r_; }

 private:
  Turn() = default;
  std::optional<X> x_;
  std::optional<R> r_;
};

namespace detail {

template <class M, class R, class X, class Body>
MValue<M, R> loopFrom(X x, std::shared_ptr<Body> body) {
  Body& b = *body;
  auto k = [body = std::move(body)](Turn<X, R> t) -> MValue<M, R> {
    if (t.finished()) return M::pure(std::move(t.result()));
    return Data::Lazy::withStackRoom([&] { return detail::loopFrom<M, R>(std::move(t.next()), body); });
  };
  return M::bind(b(x), std::move(k));
}

}  // namespace detail

// Runs body from loop state x until a turn finishes, yielding that turn's
// result. body(x) is an action yielding a Turn: `Turn::more(x2)` goes on from
// x2, `Turn::finish(r)` ends the loop with r; x is the loop's own state, which
// body may take apart. In a direct or short-circuiting monad this is a plain
// loop (nothing is left to run after a stop); in any other monad each turn is
// bound to the next, the nesting moving to a fresh stack when the thread's
// stack runs low, and a turn may go on more than once.
template <class M, class R, class X, class Body>
MValue<M, R> loopM(X x, Body body) {
  if constexpr (DirectMonad<M>) {
    std::optional<X> cur(std::move(x));
    for (;;) {
      Turn<X, R> t = body(*cur);
      if (t.finished()) return std::move(t.result());
      cur.emplace(std::move(t.next()));
    }
  } else if constexpr (ShortCircuitMonad<M>) {
    std::optional<X> cur(std::move(x));
    for (;;) {
      auto act = body(*cur);
      if (M::stopped(act)) return M::template stopAs<R>(std::move(act));
      Turn<X, R> t = M::result(std::move(act));
      if (t.finished()) return M::pure(std::move(t.result()));
      cur.emplace(std::move(t.next()));
    }
  } else {
    return detail::loopFrom<M, R>(std::move(x), std::make_shared<Body>(std::move(body)));
  }
}

namespace detail {

// Runs step(0, z), step(1, acc1), ... step(n-1, ...) in monad M.
template <class M, class Acc, class Step>
MValue<M, Acc> loopN(Step step, std::size_t n, Acc z) {
  if constexpr (DirectMonad<M>) {
    for (std::size_t i = 0; i < n; ++i) z = step(i, z);
    return z;
  } else {
    using X = std::pair<std::size_t, Acc>;
    using T = Turn<X, Acc>;
    return tarnik::Control::Monad::loopM<M, Acc>(X{0, std::move(z)}, [step = std::move(step), n](X& x) mutable -> MValue<M, T> {
      if (x.first == n) return M::pure(T::finish(std::move(x.second)));
      return M::bind(step(x.first, x.second), [i = x.first](const Acc& next) { return M::pure(T::more(X{i + 1, next})); });
    });
  }
}

// Collects the results of act(0) ... act(n-1) in order.
template <class M, class B, class Act>
MValue<M, std::vector<B>> collect(Act act, std::size_t n) {
  if constexpr (DirectMonad<M> || ShortCircuitMonad<M>) {
    std::vector<B> out;
    out.reserve(n);
    if constexpr (DirectMonad<M>) {
      for (std::size_t i = 0; i < n; ++i) out.push_back(act(i));
      return out;
    } else {
      for (std::size_t i = 0; i < n; ++i) {
        auto r = act(i);
        if (M::stopped(r)) return M::template stopAs<std::vector<B>>(std::move(r));
        out.push_back(M::result(std::move(r)));
      }
      return M::pure(std::move(out));
    }
  } else {
    auto trail = detail::loopN<M, Trail<B>>(
        [act = std::move(act)](std::size_t i, const Trail<B>& t) mutable {
          return M::bind(act(i), [t](const B& b) { return M::pure(t.push(b)); });
        },
        n, Trail<B>{});
    return M::bind(std::move(trail), [](const Trail<B>& t) { return M::pure(t.toVector()); });
  }
}

}  // namespace detail

// The monad interface over a tag: `opGreaterGreaterEqual` (`>>=`),
// `opGreaterGreater` (`>>`) and `return_`, all from the tag's `bind` and `pure`.
template <class M>
struct Monad {
  template <class MA, class K>
  static auto opGreaterGreaterEqual(MA&& m, K&& k) {
    return M::bind(std::forward<MA>(m), std::forward<K>(k));
  }
  template <class MA, class MB>
  static auto opGreaterGreater(MA&& m, MB n) {
    return M::bind(std::forward<MA>(m), [n = std::move(n)](const auto&) { return n; });
  }
  template <class A>
  static auto return_(A&& a) {
    return M::pure(std::forward<A>(a));
  }
};

template <Data::Functor::Applied MA, class K>
auto opGreaterGreaterEqual(MA&& m, K&& k) {
  return Data::Functor::TagOf<MA>::bind(std::forward<MA>(m), std::forward<K>(k));
}

template <Data::Functor::Applied MA, class MB>
auto opGreaterGreater(MA&& m, MB n) {
  return Monad<Data::Functor::TagOf<MA>>::opGreaterGreater(std::forward<MA>(m), std::move(n));
}

// A std::vector is refused by name (see Data::Functor::StdVector).
template <Data::Functor::StdVector MA, class K>
Data::Functor::NoTag<MA> opGreaterGreaterEqual(MA&& m, K&& k);
template <Data::Functor::StdVector MA, class MB>
Data::Functor::NoTag<MA> opGreaterGreater(MA&& m, MB n);

// The failing-monad interface: `fail<A>(message)`, specialised per monad.
template <class M>
struct MonadFail;

template <class M, class A>
auto fail(const std::string& message) {
  return MonadFail<M>::template fail<A>(message);
}

// The monad-plus interface: `mzero` and `mplus`, by default the
// alternative's `empty` and `<|>`.
template <class M>
struct MonadPlus {
  template <class A>
  static auto mzero() {
    return Control::Applicative::Alternative<M>::template empty<A>();
  }
  template <class MA, class MB>
  static auto mplus(MA&& a, MB&& b) {
    return Control::Applicative::Alternative<M>::opLessBarGreater(std::forward<MA>(a), std::forward<MB>(b));
  }
};

template <class M, class A>
auto mzero() {
  return MonadPlus<M>::template mzero<A>();
}

template <Data::Functor::Applied MA, class MB>
auto mplus(MA&& a, MB&& b) {
  return MonadPlus<Data::Functor::TagOf<MA>>::mplus(std::forward<MA>(a), std::forward<MB>(b));
}
template <Data::Functor::StdVector MA, class MB>
Data::Functor::NoTag<MA> mplus(MA&& a, MB&& b);

// `a <|> b` in alternative M, where makeB() gives b: made after a, and only
// where a stops in a short-circuiting M. Over a direct monad making an action
// runs it, so a transformer's `<|>` must not make both as arguments of one
// call.
template <class M, class MA, class MakeB>
MA orElse(MA a, MakeB makeB) {
  if constexpr (ShortCircuitMonad<M>) {
    if (!M::stopped(a)) return a;
  }
  return Control::Applicative::Alternative<M>::opLessBarGreater(std::move(a), makeB());
}

// `liftA2(h, a, b)` in applicative Ap, where makeB() gives b: made after a,
// and only where a has not stopped in a short-circuiting Ap. A traversal
// stops at its first failure, and over a direct monad making b would run it.
template <class Ap, class Fn, class FA, class MakeB>
auto liftA2Then(Fn h, FA a, MakeB makeB)
    -> decltype(Control::Applicative::Applicative<Ap>::liftA2(std::move(h), std::move(a), makeB())) {
  using R = decltype(Control::Applicative::Applicative<Ap>::liftA2(std::move(h), std::move(a), makeB()));
  if constexpr (ShortCircuitMonad<Ap>) {
    if (Ap::stopped(a)) return R(Ap::template stopAs<ActionResult<Ap, R>>(std::move(a)));
  }
  auto b = makeB();
  return Control::Applicative::Applicative<Ap>::liftA2(std::move(h), std::move(a), std::move(b));
}

// The unit action when b holds, the failing one otherwise.
template <class M>
auto guard(bool b) {
  return b ? M::pure(Data::Unit::unit) : Control::Applicative::Alternative<M>::template empty<Data::Unit::Unit>();
}

// Helpers. Actions that run conditionally or repeatedly are passed as
// callables (`act()` gives the action), since a direct monad's action happens
// when it is evaluated. Finite lists are any input range; collected results
// are `std::vector`s.

// act() when b holds, else the unit action.
template <class M, class Act>
MValue<M, Data::Unit::Unit> when(bool b, Act&& act) {
  if (b) return std::forward<Act>(act)();
  return M::pure(Data::Unit::unit);
}

template <class M, class Act>
MValue<M, Data::Unit::Unit> unless(bool b, Act&& act) {
  return tarnik::Control::Monad::when<M>(!b, std::forward<Act>(act));
}

// The action that runs f on each element in order and collects the results.
template <class M, class F, std::ranges::input_range R>
auto mapM(F f, R&& xs) {
  using A = std::ranges::range_value_t<R>;
  using B = ActionResult<M, std::invoke_result_t<F&, const A&>>;
  auto in = detail::toSharedVector(std::forward<R>(xs));
  std::size_t n = in->size();
  return detail::collect<M, B>([f = std::move(f), in](std::size_t i) mutable { return f((*in)[i]); }, n);
}

template <class M, std::ranges::input_range R, class F>
auto forM(R&& xs, F f) {
  return tarnik::Control::Monad::mapM<M>(std::move(f), std::forward<R>(xs));
}

// mapM, with the results dropped.
template <class M, class F, std::ranges::input_range R>
MValue<M, Data::Unit::Unit> mapM_(F f, R&& xs) {
  using Data::Unit::Unit;
  if constexpr (DirectMonad<M>) {
    for (auto&& x : xs) f(x);
    return Data::Unit::unit;
  } else {
    auto in = detail::toSharedVector(std::forward<R>(xs));
    std::size_t n = in->size();
    return detail::loopN<M, Unit>(
        [f = std::move(f), in](std::size_t i, Unit) mutable {
          return M::bind(f((*in)[i]), [](const auto&) { return M::pure(Data::Unit::unit); });
        },
        n, Data::Unit::unit);
  }
}

template <class M, std::ranges::input_range R, class F>
MValue<M, Data::Unit::Unit> forM_(R&& xs, F f) {
  return tarnik::Control::Monad::mapM_<M>(std::move(f), std::forward<R>(xs));
}

// Runs the actions of a range in order and collects their results.
template <class M, std::ranges::input_range R>
auto sequence(R&& actions) {
  return tarnik::Control::Monad::mapM<M>([](const auto& m) { return m; }, std::forward<R>(actions));
}

template <class M, std::ranges::input_range R>
MValue<M, Data::Unit::Unit> sequence_(R&& actions) {
  return tarnik::Control::Monad::mapM_<M>([](const auto& m) { return m; }, std::forward<R>(actions));
}

// n runs of the action that act() gives (none for n <= 0).
template <class M, class Act>
auto replicateM(std::int64_t n, Act act) {
  using B = ActionResult<M, std::invoke_result_t<Act&>>;
  std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
  if constexpr (DirectMonad<M> || ShortCircuitMonad<M>) {
    return detail::collect<M, B>([act = std::move(act)](std::size_t) mutable { return act(); }, count);
  } else {
    return detail::collect<M, B>([m = act()](std::size_t) { return m; }, count);
  }
}

template <class M, class Act>
MValue<M, Data::Unit::Unit> replicateM_(std::int64_t n, Act act) {
  using Data::Unit::Unit;
  std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
  if constexpr (DirectMonad<M>) {
    for (std::size_t i = 0; i < count; ++i) act();
    return Data::Unit::unit;
  } else if constexpr (ShortCircuitMonad<M>) {
    return detail::loopN<M, Unit>(
        [act = std::move(act)](std::size_t, Unit) mutable {
          return M::bind(act(), [](const auto&) { return M::pure(Data::Unit::unit); });
        },
        count, Data::Unit::unit);
  } else {
    return detail::loopN<M, Unit>(
        [m = act()](std::size_t, Unit) { return M::bind(m, [](const auto&) { return M::pure(Data::Unit::unit); }); },
        count, Data::Unit::unit);
  }
}

// The monadic left fold: f(acc, x) is the action yielding the next accumulator.
template <class M, class F, class B, std::ranges::input_range R>
MValue<M, B> foldM(F f, B z, R&& xs) {
  if constexpr (DirectMonad<M>) {
    for (auto&& x : xs) z = f(std::move(z), x);
    return z;
  } else {
    auto in = detail::toSharedVector(std::forward<R>(xs));
    std::size_t n = in->size();
    return detail::loopN<M, B>([f = std::move(f), in](std::size_t i, const B& acc) mutable { return f(acc, (*in)[i]); },
                              n, std::move(z));
  }
}

template <class M, class F, class B, std::ranges::input_range R>
MValue<M, Data::Unit::Unit> foldM_(F f, B z, R&& xs) {
  return M::bind(tarnik::Control::Monad::foldM<M>(std::move(f), std::move(z), std::forward<R>(xs)),
                 [](const auto&) { return M::pure(Data::Unit::unit); });
}

// f over the pairs of elements at equal positions, up to the shorter range.
template <class M, class F, std::ranges::input_range R1, std::ranges::input_range R2>
auto zipWithM(F f, R1&& xs, R2&& ys) {
  using A = std::ranges::range_value_t<R1>;
  using C = std::ranges::range_value_t<R2>;
  using B = ActionResult<M, std::invoke_result_t<F&, const A&, const C&>>;
  auto as = detail::toSharedVector(std::forward<R1>(xs));
  auto cs = detail::toSharedVector(std::forward<R2>(ys));
  std::size_t n = std::min(as->size(), cs->size());
  return detail::collect<M, B>([f = std::move(f), as, cs](std::size_t i) mutable { return f((*as)[i], (*cs)[i]); },
                               n);
}

template <class M, class F, std::ranges::input_range R1, std::ranges::input_range R2>
MValue<M, Data::Unit::Unit> zipWithM_(F f, R1&& xs, R2&& ys) {
  return M::bind(tarnik::Control::Monad::zipWithM<M>(std::move(f), std::forward<R1>(xs), std::forward<R2>(ys)),
                 [](const auto&) { return M::pure(Data::Unit::unit); });
}

// The elements for which the action p(x) yields true, in order.
template <class M, class P, std::ranges::input_range R>
auto filterM(P p, R&& xs) {
  using A = std::ranges::range_value_t<R>;
  auto in = detail::toSharedVector(std::forward<R>(xs));
  std::size_t n = in->size();
  auto flags = detail::collect<M, bool>([p = std::move(p), in](std::size_t i) mutable { return p((*in)[i]); }, n);
  return M::bind(std::move(flags), [in](const std::vector<bool>& keep) {
    std::vector<A> out;
    for (std::size_t i = 0; i < keep.size(); ++i)
      if (keep[i]) out.push_back((*in)[i]);
    return M::pure(std::move(out));
  });
}

// The action's result replaced by unit.
template <class M, class MA>
MValue<M, Data::Unit::Unit> void_(MA&& m) {
  return M::bind(std::forward<MA>(m), [](const auto&) { return M::pure(Data::Unit::unit); });
}

// The inner action of an action yielding an action.
template <class M, class MMA>
auto join(MMA&& mm) {
  return M::bind(std::forward<MMA>(mm), [](const auto& m) { return m; });
}

template <class M, class F, class MA>
auto liftM(F f, MA&& m) {
  return M::bind(std::forward<MA>(m), [f = std::move(f)](const auto& a) { return M::pure(f(a)); });
}

template <class M, class F, class MA, class MB>
auto liftM2(F f, MA&& ma, MB mb) {
  return M::bind(std::forward<MA>(ma), [f = std::move(f), mb = std::move(mb)](const auto& a) {
    return M::bind(mb, [f, a](const auto& b) { return M::pure(f(a, b)); });
  });
}

template <class M, class MF, class MA>
auto ap(MF&& mf, MA ma) {
  return tarnik::Control::Monad::liftM2<M>([](const auto& f, const auto& a) { return f(a); }, std::forward<MF>(mf), std::move(ma));
}

}  // namespace Control::Monad

// Every monad tag is a functor and an applicative through its bind and pure.
namespace Data::Functor {

template <class M>
  requires Control::Monad::MonadTag<M>
struct Functor<M> : FunctorDefaults<M> {
  template <class Fn, class MA>
  static auto fmap(Fn f, MA&& m) {
    return M::bind(std::forward<MA>(m), [f = std::move(f)](const auto& a) { return M::pure(f(a)); });
  }
};

}  // namespace Data::Functor

namespace Control::Applicative {

template <class M>
  requires Control::Monad::MonadTag<M>
struct Applicative<M> : ApplicativeDefaults<M> {
  template <class A>
  static auto pure(A&& a) {
    return M::pure(std::forward<A>(a));
  }
  template <class Fn, class MA, class MB>
  static auto liftA2(Fn f, MA&& ma, MB mb) {
    return Control::Monad::liftM2<M>(std::move(f), std::forward<MA>(ma), std::move(mb));
  }
};

}  // namespace Control::Applicative

}  // namespace tarnik

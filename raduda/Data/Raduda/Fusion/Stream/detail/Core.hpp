#pragma once
// Steps, streams, and the loop with which every consumer drives a stream.

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Data/Lazy.hpp>
#include <Data/Raduda/Fusion/Util.hpp>
#include <Data/Unit.hpp>

namespace Data::Raduda::Fusion::Stream::Monadic {

using Int = std::int64_t;
using Control::Monad::MValue;
using Data::Unit::Unit;
using Util::force;
using Util::ValueOf;

enum class StepTag : unsigned char { Yield, Skip, Done };

// The variants of a step, as values that convert to `Step`.
template <class H, class S>
struct Yield {
  H element;
  S state;
};
template <class S>
struct Skip {
  S state;
};
struct Done {};

// The result of one step: an element handle H and the next state, the next
// state alone, or the end.
template <class H, class S>
class Step {
 public:
  using Elem = H;
  using State = S;

  Step(Yield<H, S> y) : tag_(StepTag::Yield), h_(std::move(y.element)), s_(std::move(y.state)) {}
  Step(Skip<S> k) : tag_(StepTag::Skip), s_(std::move(k.state)) {}
  Step(Done) noexcept : tag_(StepTag::Done) {}

  static Step yield(H h, S s) { return Step(std::move(h), std::move(s)); }
  static Step skip(S s) { return Step(std::in_place, std::move(s)); }
  static Step done() noexcept { return Step(Done{}); }

  StepTag tag() const noexcept { return tag_; }
  bool isYield() const noexcept { return tag_ == StepTag::Yield; }
  bool isSkip() const noexcept { return tag_ == StepTag::Skip; }
  bool isDone() const noexcept { return tag_ == StepTag::Done; }

  // The element of a Yield; the next state of a Yield or a Skip.
  H& element() noexcept { return *h_; }
  const H& element() const noexcept { return *h_; }
  S& state() noexcept { return *s_; }
  const S& state() const noexcept { return *s_; }

 private:
  Step(H h, S s) : tag_(StepTag::Yield), h_(std::move(h)), s_(std::move(s)) {}
  Step(std::in_place_t, S s) : tag_(StepTag::Skip), s_(std::move(s)) {}

  StepTag tag_;
  std::optional<H> h_;
  std::optional<S> s_;
};

// The functor of `Step` over its element.
template <class F, class H, class S>
Step<Util::Thunk<F, H>, S> fmap(F f, Step<H, S> r) {
  using R = Step<Util::Thunk<F, H>, S>;
  if (r.isYield()) return R::yield(Util::Thunk<F, H>(std::move(f), std::move(r.element())), std::move(r.state()));
  if (r.isSkip()) return R::skip(std::move(r.state()));
  return R::done();
}
template <class A, class H, class S>
Step<A, S> opLessDollar(A a, Step<H, S> r) {
  if (r.isYield()) return Step<A, S>::yield(std::move(a), std::move(r.state()));
  if (r.isSkip()) return Step<A, S>::skip(std::move(r.state()));
  return Step<A, S>::done();
}

// A pull stream in monad M of element handles H: a step function F, taking a
// state S to an action of M yielding `Step<H, S>`, and the initial state.
// Building or transforming a stream runs nothing.
template <class M, class H, class S, class F>
struct Stream {
  using Monad = M;
  using Elem = H;
  using State = S;
  using StepType = Step<H, S>;
  using StepFn = F;

  F step;
  S init;
};

template <class M, class H, class S, class F>
Stream<M, H, S, F> makeStream(F step, S init) {
  return {std::move(step), std::move(init)};
}

template <class T>
inline constexpr bool isStream = false;
template <class M, class H, class S, class F>
inline constexpr bool isStream<Stream<M, H, S, F>> = true;

template <class T>
concept AStream = isStream<std::remove_cvref_t<T>>;

template <AStream T>
using MonadOf = typename std::remove_cvref_t<T>::Monad;
template <AStream T>
using ElemOf = typename std::remove_cvref_t<T>::Elem;
template <AStream T>
using StateOf = typename std::remove_cvref_t<T>::State;
template <AStream T>
using StepOf = typename std::remove_cvref_t<T>::StepType;
template <AStream T>
using StepFnOf = typename std::remove_cvref_t<T>::StepFn;

// The text "empty stream".
const char* emptyStream() noexcept;

namespace detail {

// How a step or loop keeps what it needs across binds: by reference in a
// direct monad, whose continuations run at once; by value otherwise, since
// continuations may run after the call that built them returned.
template <class M, class T>
using Hold = std::conditional_t<M::direct, const T&, T>;

// A captured value handed on: moved in a direct monad, whose continuations run
// once; copied otherwise, since a continuation may run several times.
template <class M, class T>
decltype(auto) pass(T& v) {
  if constexpr (M::direct)
    return std::move(v);
  else
    return static_cast<const T&>(v);
}

// f(), moved to a fresh stack when this one runs low: continuation-passing
// loops nest one call per element in monads whose bind runs at once.
template <class F>
std::invoke_result_t<F&> onDeepStack(F f) {
  if (!Data::Lazy::detail::stackIsLow()) return f();
  std::optional<std::invoke_result_t<F&>> out;
  Data::Lazy::detail::runOnFreshStack([&] { out.emplace(f()); });
  return std::move(*out);
}

// One turn of a consumer's loop: go on from a new loop state, or finish.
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

template <class M, class R, class X, class Body>
MValue<M, R> loopFrom(X x, std::shared_ptr<const Body> body) {
  const Body& b = *body;
  auto k = [body = std::move(body)](Turn<X, R> t) -> MValue<M, R> {
    if (t.finished()) return M::pure(std::move(t.result()));
    return onDeepStack([&] { return loopFrom<M, R>(std::move(t.next()), body); });
  };
  return M::bind(b(std::move(x)), std::move(k));
}

// Runs body from loop state x until it finishes with a result R. body takes a
// loop state and returns an action of M yielding a Turn. In a direct monad
// this is a plain loop; otherwise each turn binds the next.
template <class M, class R, class X, class Body>
MValue<M, R> loop(X x, Body body) {
  if constexpr (M::direct) {
    std::optional<X> cur(std::in_place, std::move(x));
    for (;;) {
      Turn<X, R> t = body(std::move(*cur));
      if (t.finished()) return std::move(t.result());
      cur.emplace(std::move(t.next()));
    }
  } else {
    return loopFrom<M, R>(std::move(x), std::make_shared<const Body>(std::move(body)));
  }
}

}  // namespace detail

}  // namespace Data::Raduda::Fusion::Stream::Monadic

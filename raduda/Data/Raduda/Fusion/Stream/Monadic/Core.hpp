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

namespace tarnik {

namespace Data::Raduda::Fusion::Stream::Monadic {

using Int = std::int64_t;
using Control::Monad::MValue;
using Data::Unit::Unit;
using Util::force;
using Util::Maybe;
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
// state alone, or the end. The tag alone says which fields are there, so that
// the optimizer can follow a step through a loop.
template <class H, class S>
class Step {
 public:
  using Elem = H;
  using State = S;

  Step(Yield<H, S> y) : Step(std::move(y.element), std::move(y.state)) {}
  Step(Skip<S> k) : Step(std::in_place, std::move(k.state)) {}
  Step(Done) noexcept : tag_(StepTag::Done) {}

  static Step yield(H h, S s) { return Step(std::move(h), std::move(s)); }
  static Step skip(S s) { return Step(std::in_place, std::move(s)); }
  static Step done() noexcept { return Step(Done{}); }

  Step(const Step& o) : tag_(o.tag_) {
    if (tag_ == StepTag::Yield) ::new (static_cast<void*>(&h_)) H(o.h_);
    if (tag_ != StepTag::Done) ::new (static_cast<void*>(&s_)) S(o.s_);
  }
  Step(Step&& o) noexcept(std::is_nothrow_move_constructible_v<H> && std::is_nothrow_move_constructible_v<S>)
      : tag_(o.tag_) {
    if (tag_ == StepTag::Yield) ::new (static_cast<void*>(&h_)) H(std::move(o.h_));
    if (tag_ != StepTag::Done) ::new (static_cast<void*>(&s_)) S(std::move(o.s_));
  }
  Step& operator=(const Step&) = delete;
  ~Step() {
    if (tag_ == StepTag::Yield) h_.~H();
    if (tag_ != StepTag::Done) s_.~S();
  }

  StepTag tag() const noexcept { return tag_; }
  bool isYield() const noexcept { return tag_ == StepTag::Yield; }
  bool isSkip() const noexcept { return tag_ == StepTag::Skip; }
  bool isDone() const noexcept { return tag_ == StepTag::Done; }

  // The element of a Yield; the next state of a Yield or a Skip.
  H& element() noexcept { return h_; }
  const H& element() const noexcept { return h_; }
  S& state() noexcept { return s_; }
  const S& state() const noexcept { return s_; }

 private:
  Step(H h, S s) : tag_(StepTag::Yield) {
    ::new (static_cast<void*>(&h_)) H(std::move(h));
    ::new (static_cast<void*>(&s_)) S(std::move(s));
  }
  Step(std::in_place_t, S s) : tag_(StepTag::Skip) { ::new (static_cast<void*>(&s_)) S(std::move(s)); }

  StepTag tag_;
  union {
    H h_;
  };
  union {
    S s_;
  };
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

// A state in one of two phases, the first holding an A, the second a B.
// Plain values keep both fields, as the optimizer likes them; others share
// storage, and assigning rebuilds them (should that fail, the state is left
// holding nothing, only to be destroyed).
template <class A, class B, bool Plain = Util::plainSlot<A> && Util::plainSlot<B>>
class Phase {
 public:
  static Phase first(A a) {
    Phase p;
    p.a_ = std::move(a);
    return p;
  }
  static Phase second(B b) {
    Phase p;
    p.second_ = true;
    p.b_ = std::move(b);
    return p;
  }
  bool isSecond() const noexcept { return second_; }
  A& inFirst() noexcept { return a_; }
  B& inSecond() noexcept { return b_; }

 private:
  Phase() = default;
  bool second_ = false;
  A a_{};
  B b_{};
};

template <class A, class B>
class Phase<A, B, false> {
 public:
  static Phase first(A a) { return Phase(std::move(a)); }
  static Phase second(B b) { return Phase(std::in_place, std::move(b)); }

  Phase(const Phase& o) : tag_(o.tag_) {
    if (tag_ == Tag::Second)
      ::new (static_cast<void*>(&b_)) B(o.b_);
    else if (tag_ == Tag::First)
      ::new (static_cast<void*>(&a_)) A(o.a_);
  }
  Phase(Phase&& o) noexcept(std::is_nothrow_move_constructible_v<A> && std::is_nothrow_move_constructible_v<B>)
      : tag_(o.tag_) {
    if (tag_ == Tag::Second)
      ::new (static_cast<void*>(&b_)) B(std::move(o.b_));
    else if (tag_ == Tag::First)
      ::new (static_cast<void*>(&a_)) A(std::move(o.a_));
  }
  Phase& operator=(Phase&& o) {
    if (this != &o) {
      destroy();
      if (o.tag_ == Tag::Second)
        ::new (static_cast<void*>(&b_)) B(std::move(o.b_));
      else if (o.tag_ == Tag::First)
        ::new (static_cast<void*>(&a_)) A(std::move(o.a_));
      tag_ = o.tag_;
    }
    return *this;
  }
  Phase& operator=(const Phase& o) {
    if (this != &o) *this = Phase(o);
    return *this;
  }
  ~Phase() { destroy(); }

  bool isSecond() const noexcept { return tag_ == Tag::Second; }
  A& inFirst() noexcept { return a_; }
  B& inSecond() noexcept { return b_; }

 private:
  enum class Tag : unsigned char { First, Second, Empty };
  explicit Phase(A a) : tag_(Tag::First) { ::new (static_cast<void*>(&a_)) A(std::move(a)); }
  Phase(std::in_place_t, B b) : tag_(Tag::Second) { ::new (static_cast<void*>(&b_)) B(std::move(b)); }
  void destroy() noexcept {
    if (tag_ == Tag::Second)
      b_.~B();
    else if (tag_ == Tag::First)
      a_.~A();
    tag_ = Tag::Empty;
  }

  Tag tag_;
  union {
    A a_;
  };
  union {
    B b_;
  };
};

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

// How a consumer's body ends a turn: `more(x)` goes on from loop state x,
// `finish(r)` ends the loop with result r. In a direct monad a turn yields
// the next loop state, if any, and the result goes to the loop's own slot.
template <class M, class X, class R>
struct LoopCtl {
  using T = Control::Monad::Turn<X, R>;
  static MValue<M, T> more(X x) { return M::pure(T::more(std::move(x))); }
  static MValue<M, T> finish(R r) { return M::pure(T::finish(std::move(r))); }
};

template <class M, class X, class R>
  requires M::direct
struct LoopCtl<M, X, R> {
  Maybe<R>* out;
  Maybe<X> more(X x) const { return Maybe<X>(std::move(x)); }
  Maybe<X> finish(R r) const {
    out->emplace(std::move(r));
    return std::nullopt;
  }
};

// The loop of a direct monad: a plain loop, which keeps its state in
// registers where the state can be assigned, and runs two turns per iteration
// so that the optimizer follows steps that alternate between two phases
// (joins, filters) within one iteration. With OneTurn, for turns that never
// skip, it runs one: a loop with one exit, which Clang unrolls. Everything it
// calls is inlined into it (compilers at -O2 leave step functions out of line
// otherwise, and a fused loop is only fast as one function).
#if defined(__GNUC__) && !defined(__clang__)
// Inlined whole, GCC cannot see that a finished turn always sets the result.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <class M, class R, bool OneTurn = false, class X, class Body>
[[gnu::flatten]] R loopDirect(X x, Body body) {
  Maybe<R> out;
  const LoopCtl<M, X, R> ctl{&out};
  if constexpr (OneTurn && std::is_move_assignable_v<X>) {
    for (;;) {
      Maybe<X> next = body(ctl, x);
      if (!next) return std::move(*out);
      x = std::move(*next);
    }
  } else if constexpr (std::is_move_assignable_v<X>) {
    for (;;) {
      Maybe<X> next = body(ctl, x);
      if (!next) return std::move(*out);
      x = std::move(*next);
      Maybe<X> next2 = body(ctl, x);
      if (!next2) return std::move(*out);
      x = std::move(*next2);
    }
  } else {
    Maybe<X> cur(std::move(x));
    for (;;) {
      Maybe<X> next = body(ctl, *cur);
      if (!next) return std::move(*out);
      cur.emplace(std::move(*next));
      Maybe<X> next2 = body(ctl, *cur);
      if (!next2) return std::move(*out);
      cur.emplace(std::move(*next2));
    }
  }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Runs body from loop state x until it finishes with a result R. body takes a
// LoopCtl and the loop state and ends the turn through the LoopCtl. Monads
// that are not direct run it through the platform's monadic loop. OneTurn:
// see loopDirect.
template <class M, class R, bool OneTurn = false, class X, class Body>
MValue<M, R> loop(X x, Body body) {
  if constexpr (M::direct)
    return detail::loopDirect<M, R, OneTurn>(std::move(x), std::move(body));
  else
    return Control::Monad::loopM<M, R>(std::move(x),
                                       [body = std::move(body)](X& s) { return body(LoopCtl<M, X, R>{}, s); });
}

}  // namespace detail

}  // namespace Data::Raduda::Fusion::Stream::Monadic

}  // namespace tarnik

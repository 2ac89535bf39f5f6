#pragma once
// Helpers shared by the stream operations: the values of actions, actions
// given as callables, and the pull loop of single-stream consumers.

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include <Data/Raduda/Fusion/Stream/Monadic/Core.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Stream::Monadic::detail {

// The type of value an action of monad M yields.
template <class M, class Act>
using ActionValue = Control::Monad::ActionResult<M, Act>;

// The value type of the action that f yields for arguments of types As.
template <class M, class F, class... As>
using ResultValue = ActionValue<M, std::invoke_result_t<const F&, As...>>;

// An action given by the caller. In a direct monad an action that runs more
// than once is a callable; other monads take the action value itself, or a
// callable that makes it.
template <class M, class P>
decltype(auto) runAction(const P& p) {
  if constexpr (std::is_invocable_v<const P&>)
    return p();
  else
    return p;
}
template <class M, class P>
using RunValue = ActionValue<M, decltype(runAction<M>(std::declval<const P&>()))>;

// f's action for xs in a loop that drops the actions' values. In a direct
// monad an action is its value, so a function giving nothing (void) is an
// action giving unit.
template <class M, class F, class... Xs>
decltype(auto) droppedAction(const F& f, Xs&&... xs) {
  if constexpr (M::direct && std::is_void_v<std::invoke_result_t<const F&, Xs...>>) {
    f(std::forward<Xs>(xs)...);
    return Unit{};
  } else {
    return f(std::forward<Xs>(xs)...);
  }
}

// What a consumer needs of a function or value: a reference in a direct
// monad, a copy otherwise (see Hold).
template <class M, class T>
auto held(const T& x) {
  if constexpr (M::direct)
    return std::cref(x);
  else
    return x;
}
template <class T>
const T& unwrap(const T& x) noexcept {
  return x;
}
template <class T>
const T& unwrap(std::reference_wrapper<const T> x) noexcept {
  return x.get();
}

// Whether consumers in a direct monad run steps' advances and loop one turn
// at a time over turns that never skip (see turnStep, skipless). Both are
// for Clang, which then unrolls a zip's loop; GCC follows a zip's
// alternating steps through the two-turn loop by itself and makes slightly
// worse code of either (zipWith 10.0 to 11.5 instructions per element with
// advances, the bundle zip 14 to 15 with one turn).
#if defined(__clang__)
inline constexpr bool byTurns = true;
#else
inline constexpr bool byTurns = false;
#endif

// What one turn of a consumer in monad M runs of step function f: in a direct
// monad f's advance where it has one (the step and, where f says so, the
// steps after it, as a consumer would run them one after the other), else f.
template <class M, class F, class S>
decltype(auto) turnStep(const F& f, S&& s) {
  if constexpr (M::direct && byTurns && requires { f.advance(std::move(s)); })
    return f.advance(std::move(s));
  else
    return f(std::move(s));
}

// The pull loop of a single-stream consumer. Its loop state is the stream
// state and an extra E. On a Yield it calls onYield(ctl, e, x, s'), at the end
// onDone(ctl, e); both end the turn with ctl.more(s, e) or ctl.finish(r). A
// Skip goes on with e unchanged.
template <class M, class Str, class E, class R>
struct PullCtl {
  using S = StateOf<Str>;
  using X = std::pair<S, E>;
  using Loop = LoopCtl<M, X, R>;
  // What ending a turn returns.
  using Result = decltype(std::declval<const Loop&>().finish(std::declval<R>()));
  Loop loop;
  auto more(S s, E e) const { return loop.more(X{std::move(s), std::move(e)}); }
  auto finish(R r) const { return loop.finish(std::move(r)); }
};

template <class M, class Str, class E, class R, class OnYield, class OnDone>
struct PullBody {
  using Ctl = PullCtl<M, Str, E, R>;
  using X = typename Ctl::X;

  Hold<M, Str> str;
  OnYield onYield;
  OnDone onDone;

  // x is the loop's own state, taken apart by the step.
  auto operator()(typename Ctl::Loop loopCtl, X& x) const {
    const Ctl ctl{loopCtl};
#if defined(__clang__)
    // Clang merges the Skip and Yield paths of a turn into selects, so that
    // a filter pays for both on every element, however predictable. An empty
    // asm statement on the Skip path keeps it a branch and costs nothing; a
    // loop of its own for the skips (tried before) kept the branch too but
    // made Clang keep a second set of counters for it, twice the
    // instructions per element. (GCC keeps the branch anyway.)
    if constexpr (M::direct) {
      StepOf<Str> r = detail::turnStep<M>(str.step, std::move(x.first));
      if (r.isSkip()) {
        asm volatile("");
        return ctl.more(std::move(r.state()), std::move(x.second));
      }
      if (r.isYield()) return onYield(ctl, std::move(x.second), std::move(r.element()), std::move(r.state()));
      return onDone(ctl, std::move(x.second));
    }
#endif
    return M::bind(detail::turnStep<M>(str.step, std::move(x.first)), [this, ctl, e = std::move(x.second)](StepOf<Str> r) mutable {
      switch (r.tag()) {
        case StepTag::Yield:
          return onYield(ctl, detail::pass<M>(e), std::move(r.element()), std::move(r.state()));
        case StepTag::Skip:
          return ctl.more(std::move(r.state()), detail::pass<M>(e));
        case StepTag::Done:
          break;
      }
      return onDone(ctl, detail::pass<M>(e));
    });
  }
};

// Whether a consumer's turn over a step function (see turnStep) never
// Skips: it yields or ends. Steps say so in Skipless.hpp; any other may skip.
template <class F>
inline constexpr bool skipless = false;

template <class M, class R, class Str, class E, class OnYield, class OnDone>
MValue<M, R> pull(const Str& str, E e0, OnYield onYield, OnDone onDone) {
  using Body = PullBody<M, Str, E, R, OnYield, OnDone>;
  return detail::loop<M, R, byTurns && skipless<StepFnOf<Str>>>(typename Body::X{str.init, std::move(e0)}, Body{str, std::move(onYield), std::move(onDone)});
}

}  // namespace Data::Raduda::Fusion::Stream::Monadic::detail

namespace Data::Raduda::Fusion::Stream::Monadic {

// The step results of a stream transformer whose output has handle H and
// state S, as actions of its monad M.
template <class M, class H, class S>
struct Out {
  using StepT = Step<H, S>;
  static MValue<M, StepT> yield(H h, S s) { return M::pure(StepT::yield(std::move(h), std::move(s))); }
  static MValue<M, StepT> skip(S s) { return M::pure(StepT::skip(std::move(s))); }
  static MValue<M, StepT> done() { return M::pure(StepT::done()); }
};

}  // namespace Data::Raduda::Fusion::Stream::Monadic

}  // namespace tarnik

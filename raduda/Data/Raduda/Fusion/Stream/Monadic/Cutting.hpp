#pragma once
// Cutting and joining: take, drop, slice, init, tail, ++, cons, snoc.

#include <optional>

#include <Data/Raduda/Fusion/Stream/Monadic/Consumers.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Stream::Monadic {

namespace detail {

template <class Str>
struct TakeStep {
  using M = MonadOf<Str>;
  using S = std::pair<StateOf<Str>, Int>;
  using O = Out<M, ElemOf<Str>, S>;
  StepFnOf<Str> in;
  Int n;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    Int k = s.second;
    // The count runs out once per run of the stream. Marked so, GCC at -O2
    // tests it on the loop's jump back after a Yield, rather than jumping
    // back to a test at the loop's head.
    if (k >= n) [[unlikely]]
      return O::done();
    return M::bind(in(std::move(s.first)), [k](StepOf<Str> r) -> MValue<M, typename O::StepT> {
      if (r.isYield()) return O::yield(std::move(r.element()), S{std::move(r.state()), k + 1});
      if (r.isSkip()) return O::skip(S{std::move(r.state()), k});
      return O::done();
    });
  }
};

template <class Str>
struct DropStep {
  using M = MonadOf<Str>;
  using S = std::pair<StateOf<Str>, Maybe<Int>>;
  using O = Out<M, ElemOf<Str>, S>;
  StepFnOf<Str> in;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    Maybe<Int> d = s.second;
    if (d && *d <= 0) return O::skip(S{std::move(s.first), std::nullopt});
    return M::bind(in(std::move(s.first)), [d](StepOf<Str> r) -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        if (d) return O::skip(S{std::move(r.state()), *d - 1});
        return O::yield(std::move(r.element()), S{std::move(r.state()), std::nullopt});
      }
      if (r.isSkip()) return O::skip(S{std::move(r.state()), d});
      return O::done();
    });
  }
};

template <class Str>
struct InitStep {
  using M = MonadOf<Str>;
  using H = ElemOf<Str>;
  using S = std::pair<Maybe<H>, StateOf<Str>>;
  using O = Out<M, H, S>;
  StepFnOf<Str> in;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s.second)), [held = std::move(s.first)](StepOf<Str> r) mutable -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        if (!held) return O::skip(S{std::move(r.element()), std::move(r.state())});
        return O::yield(detail::pass<M>(*held), S{std::move(r.element()), std::move(r.state())});
      }
      if (r.isSkip()) return O::skip(S{detail::pass<M>(held), std::move(r.state())});
      if (!held) raiseEmpty(335, "init");
      return O::done();
    });
  }
};

template <class Str>
struct TailStep {
  using M = MonadOf<Str>;
  using S = std::pair<bool, StateOf<Str>>;  // passing through once true
  using O = Out<M, ElemOf<Str>, S>;
  StepFnOf<Str> in;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    bool passing = s.first;
    return M::bind(in(std::move(s.second)), [passing](StepOf<Str> r) -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        if (!passing) return O::skip(S{true, std::move(r.state())});
        return O::yield(std::move(r.element()), S{true, std::move(r.state())});
      }
      if (r.isSkip()) return O::skip(S{passing, std::move(r.state())});
      if (!passing) raiseEmpty(355, "tail");
      return O::done();
    });
  }
};

// The first stream's elements, one Skip, then the second's. The state is the
// first stream's state until it ends, then the second's.
template <class Str1, class Str2>
struct AppendStep {
  using M = MonadOf<Str1>;
  using H1 = ElemOf<Str1>;
  using H2 = ElemOf<Str2>;
  using H = Util::Joined<H1, H2>;
  using S = Phase<StateOf<Str1>, StateOf<Str2>>;
  using O = Out<M, H, S>;
  StepFnOf<Str1> in1;
  StepFnOf<Str2> in2;
  StateOf<Str2> init2;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    if (!s.isSecond()) {
      return M::bind(in1(std::move(s.inFirst())), [this](StepOf<Str1> r) -> MValue<M, typename O::StepT> {
        if (r.isYield()) return O::yield(Util::joinFirst<H1, H2>(std::move(r.element())), S::first(std::move(r.state())));
        if (r.isSkip()) return O::skip(S::first(std::move(r.state())));
        return O::skip(S::second(init2));
      });
    }
    return M::bind(in2(std::move(s.inSecond())), [](StepOf<Str2> r) -> MValue<M, typename O::StepT> {
      if (r.isYield()) return O::yield(Util::joinSecond<H1, H2>(std::move(r.element())), S::second(std::move(r.state())));
      if (r.isSkip()) return O::skip(S::second(std::move(r.state())));
      return O::done();
    });
  }
};

}  // namespace detail

// The first n elements; n <= 0 never pulls the input.
template <class M, class H, class S, class St>
auto take(Int n, Stream<M, H, S, St> s) {
  using Step = detail::TakeStep<Stream<M, H, S, St>>;
  return Stream<M, H, typename Step::S, Step>{Step{std::move(s.step), n}, {std::move(s.init), 0}};
}

// All but the first n elements: one Skip per dropped element and one more to
// switch to passing through.
template <class M, class H, class S, class St>
auto drop(Int n, Stream<M, H, S, St> s) {
  using Step = detail::DropStep<Stream<M, H, S, St>>;
  return Stream<M, H, typename Step::S, Step>{Step{std::move(s.step)}, {std::move(s.init), n}};
}

// Elements i to i + n - 1: take n of drop i.
template <class M, class H, class S, class St>
auto slice(Int i, Int n, Stream<M, H, S, St> s) {
  return Monadic::take<M>(n, Monadic::drop<M>(i, std::move(s)));
}

// All but the last element; "empty stream" (line 335) on an empty input.
template <class M, class H, class S, class St>
auto init(Stream<M, H, S, St> s) {
  using Step = detail::InitStep<Stream<M, H, S, St>>;
  return Stream<M, H, typename Step::S, Step>{Step{std::move(s.step)}, {std::nullopt, std::move(s.init)}};
}

// All but the first element; "empty stream" (line 355) on an empty input.
template <class M, class H, class S, class St>
auto tail(Stream<M, H, S, St> s) {
  using Step = detail::TailStep<Stream<M, H, S, St>>;
  return Stream<M, H, typename Step::S, Step>{Step{std::move(s.step)}, {false, std::move(s.init)}};
}

// The elements of s1, then those of s2.
template <class M, class H1, class S1, class St1, class H2, class S2, class St2>
auto opPlusPlus(Stream<M, H1, S1, St1> s1, Stream<M, H2, S2, St2> s2) {
  using Step = detail::AppendStep<Stream<M, H1, S1, St1>, Stream<M, H2, S2, St2>>;
  return Stream<M, typename Step::H, typename Step::S, Step>{Step{std::move(s1.step), std::move(s2.step), std::move(s2.init)},
                                                              Step::S::first(std::move(s1.init))};
}

// x, then the stream's elements.
template <class M, class A, class H, class S, class St>
auto cons(A x, Stream<M, H, S, St> s) {
  return Monadic::opPlusPlus<M>(Monadic::singleton<M>(std::move(x)), std::move(s));
}

// The stream's elements, then x.
template <class M, class H, class S, class St, class A>
auto snoc(Stream<M, H, S, St> s, A x) {
  return Monadic::opPlusPlus<M>(std::move(s), Monadic::singleton<M>(std::move(x)));
}

}  // namespace Data::Raduda::Fusion::Stream::Monadic

}  // namespace tarnik

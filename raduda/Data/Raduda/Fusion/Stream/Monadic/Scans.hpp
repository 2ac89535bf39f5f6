#pragma once
// Left scans: prescans, postscans, scans and scans seeded with the first
// element.
//
// The monadic forms carry the values their actions yield. The pure forms that
// leave accumulators deferred carry shared cells, since each accumulator is
// both an output element and the input of the next application of f.

#include <optional>

#include <Data/Raduda/Fusion/Stream/Monadic/Cutting.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Stream::Monadic {

namespace detail {

// The monadic prescans and postscans, accumulator first in the state.
template <class Str, class F, class A, bool Post>
struct ScanMStep {
  using M = MonadOf<Str>;
  using S = std::pair<StateOf<Str>, A>;
  using O = Out<M, A, S>;
  StepFnOf<Str> in;
  [[no_unique_address]] F f;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s.first)), [this, a = std::move(s.second)](StepOf<Str> r) mutable -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        if constexpr (Post) {
          return M::bind(f(detail::pass<M>(a), Util::force(r.element())),
                         [next = std::move(r.state())](A z) mutable { return O::yield(z, S{detail::pass<M>(next), z}); });
        } else {
          return M::bind(f(a, Util::force(r.element())), [a, next = std::move(r.state())](A z) mutable {
            return O::yield(detail::pass<M>(a), S{detail::pass<M>(next), std::move(z)});
          });
        }
      }
      if (r.isSkip()) return O::skip(S{std::move(r.state()), detail::pass<M>(a)});
      return O::done();
    });
  }
};

// The pure lazy prescan and postscan: accumulators are shared deferred cells.
template <class Str, class F, class A, bool Post>
struct LazyScanStep {
  using M = MonadOf<Str>;
  using D = Util::Deferred<A>;
  using S = std::pair<StateOf<Str>, D>;
  using O = Out<M, D, S>;
  StepFnOf<Str> in;
  [[no_unique_address]] F f;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s.first)), [this, a = std::move(s.second)](StepOf<Str> r) mutable -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        D z = D::delay([f = f, a, x = std::move(r.element())] { return f(a.force(), Util::force(x)); });
        if constexpr (Post)
          return O::yield(z, S{std::move(r.state()), z});
        else
          return O::yield(detail::pass<M>(a), S{std::move(r.state()), std::move(z)});
      }
      if (r.isSkip()) return O::skip(S{std::move(r.state()), detail::pass<M>(a)});
      return O::done();
    });
  }
};

// The strict pure postscan: each new accumulator is computed in the step that
// yields it.
template <class Str, class F, class A>
struct StrictPostscanStep {
  using M = MonadOf<Str>;
  using S = std::pair<StateOf<Str>, A>;
  using O = Out<M, A, S>;
  StepFnOf<Str> in;
  [[no_unique_address]] F f;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s.first)), [this, a = std::move(s.second)](StepOf<Str> r) mutable -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        A z = f(detail::pass<M>(a), Util::force(r.element()));
        return O::yield(z, S{std::move(r.state()), z});
      }
      if (r.isSkip()) return O::skip(S{std::move(r.state()), detail::pass<M>(a)});
      return O::done();
    });
  }
};

// The strict pure prescan: the application of f to the accumulator and an
// element is kept pending in the state and made when the next step begins.
template <class Str, class F, class A>
struct StrictPrescanStep {
  using M = MonadOf<Str>;
  using H = ElemOf<Str>;
  struct S {
    StateOf<Str> in;
    A acc;
    Maybe<H> pending;
  };
  using O = Out<M, A, S>;
  StepFnOf<Str> in;
  [[no_unique_address]] F f;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    A a = s.pending ? f(std::move(s.acc), Util::force(*s.pending)) : std::move(s.acc);
    return M::bind(in(std::move(s.in)), [a = std::move(a)](StepOf<Str> r) mutable -> MValue<M, typename O::StepT> {
      if (r.isYield()) return O::yield(a, S{std::move(r.state()), detail::pass<M>(a), std::move(r.element())});
      if (r.isSkip()) return O::skip(S{std::move(r.state()), detail::pass<M>(a), std::nullopt});
      return O::done();
    });
  }
};

// The scans seeded with the first element. Strict forms evaluate the first
// element and each accumulator; the others keep accumulators in shared cells
// (inline once evaluated). Monadic forms bind f's action.
template <class Str, class F, bool Monadic, bool Strict>
struct Scanl1Step {
  using M = MonadOf<Str>;
  using V = ValueOf<ElemOf<Str>>;
  using A = std::conditional_t<Strict, V, Util::Deferred<V>>;
  using S = std::pair<StateOf<Str>, Maybe<A>>;
  using O = Out<M, A, S>;
  StepFnOf<Str> in;
  [[no_unique_address]] F f;
  Int line;

  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s.first)), [this, acc = std::move(s.second)](StepOf<Str> r) mutable -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        if (!acc) {
          A x = first(std::move(r.element()));
          return O::yield(x, S{std::move(r.state()), x});
        }
        if constexpr (Monadic) {
          return M::bind(f(value(*acc), Util::force(r.element())), [next = std::move(r.state())](V z) mutable {
            A za(std::move(z));
            return O::yield(za, S{detail::pass<M>(next), za});
          });
        } else {
          A z = combine(detail::pass<M>(*acc), std::move(r.element()));
          return O::yield(z, S{std::move(r.state()), z});
        }
      }
      if (r.isSkip()) return O::skip(S{std::move(r.state()), detail::pass<M>(acc)});
      if (!acc) raiseEmpty(line, "scanl1M");
      return O::done();
    });
  }

  static A first(ElemOf<Str> x) {
    if constexpr (Strict)
      return V(Util::force(x));
    else
      return Util::toDeferred(std::move(x));
  }
  static const V& value(const A& a) {
    if constexpr (Strict)
      return a;
    else
      return a.force();
  }
  A combine(A a, ElemOf<Str> x) const {
    if constexpr (Strict)
      return f(std::move(a), Util::force(x));
    else
      return A::delay([f = f, a = std::move(a), x = std::move(x)] { return f(a.force(), Util::force(x)); });
  }
};

}  // namespace detail

// The accumulator before each element, from the actions f a x.
template <class M, class F, class A, class H, class S, class St>
auto prescanlM(F f, A z, Stream<M, H, S, St> s) {
  using Step = detail::ScanMStep<Stream<M, H, S, St>, F, A, false>;
  return Stream<M, A, typename Step::S, Step>{Step{std::move(s.step), std::move(f)}, {std::move(s.init), std::move(z)}};
}
template <class M, class F, class A, class H, class S, class St>
auto prescanlMPrime(F f, A z, Stream<M, H, S, St> s) {
  return Monadic::prescanlM<M>(std::move(f), std::move(z), std::move(s));
}

// The accumulator before each element, each deferred.
template <class M, class F, class A, class H, class S, class St>
auto prescanl(F f, A z, Stream<M, H, S, St> s) {
  using Step = detail::LazyScanStep<Stream<M, H, S, St>, F, A, false>;
  return Stream<M, typename Step::D, typename Step::S, Step>{Step{std::move(s.step), std::move(f)},
                                                               {std::move(s.init), typename Step::D(std::move(z))}};
}

// The accumulator before each element; each is computed when the next step
// begins.
template <class M, class F, class A, class H, class S, class St>
auto prescanlPrime(F f, A z, Stream<M, H, S, St> s) {
  using Step = detail::StrictPrescanStep<Stream<M, H, S, St>, F, A>;
  return Stream<M, A, typename Step::S, Step>{Step{std::move(s.step), std::move(f)},
                                              typename Step::S{std::move(s.init), std::move(z), std::nullopt}};
}

// The accumulator after each element, from the actions f a x.
template <class M, class F, class A, class H, class S, class St>
auto postscanlM(F f, A z, Stream<M, H, S, St> s) {
  using Step = detail::ScanMStep<Stream<M, H, S, St>, F, A, true>;
  return Stream<M, A, typename Step::S, Step>{Step{std::move(s.step), std::move(f)}, {std::move(s.init), std::move(z)}};
}
template <class M, class F, class A, class H, class S, class St>
auto postscanlMPrime(F f, A z, Stream<M, H, S, St> s) {
  return Monadic::postscanlM<M>(std::move(f), std::move(z), std::move(s));
}

// The accumulator after each element, each deferred.
template <class M, class F, class A, class H, class S, class St>
auto postscanl(F f, A z, Stream<M, H, S, St> s) {
  using Step = detail::LazyScanStep<Stream<M, H, S, St>, F, A, true>;
  return Stream<M, typename Step::D, typename Step::S, Step>{Step{std::move(s.step), std::move(f)},
                                                               {std::move(s.init), typename Step::D(std::move(z))}};
}

// The accumulator after each element, computed in the step that yields it.
template <class M, class F, class A, class H, class S, class St>
auto postscanlPrime(F f, A z, Stream<M, H, S, St> s) {
  using Step = detail::StrictPostscanStep<Stream<M, H, S, St>, F, A>;
  return Stream<M, A, typename Step::S, Step>{Step{std::move(s.step), std::move(f)}, {std::move(s.init), std::move(z)}};
}

// The seed, then the postscan.
template <class M, class F, class A, class H, class S, class St>
auto scanlM(F f, A z, Stream<M, H, S, St> s) {
  A seed = z;
  return Monadic::cons<M>(std::move(seed), Monadic::postscanlM<M>(std::move(f), std::move(z), std::move(s)));
}
template <class M, class F, class A, class H, class S, class St>
auto scanlMPrime(F f, A z, Stream<M, H, S, St> s) {
  return Monadic::scanlM<M>(std::move(f), std::move(z), std::move(s));
}

// The seed, then the lazy postscan.
template <class M, class F, class A, class H, class S, class St>
auto scanl(F f, A z, Stream<M, H, S, St> s) {
  Util::Deferred<A> seed(z);
  return Monadic::cons<M>(std::move(seed), Monadic::postscanl<M>(std::move(f), std::move(z), std::move(s)));
}

// As scanl: only the seed is evaluated, and a C++ seed already is.
template <class M, class F, class A, class H, class S, class St>
auto scanlPrime(F f, A z, Stream<M, H, S, St> s) {
  return Monadic::scanl<M>(std::move(f), std::move(z), std::move(s));
}

// The first element, then the accumulator after each further element;
// "empty stream" at line 1298 (location "scanl1M") on an empty input.
template <class M, class F, class H, class S, class St>
auto scanl1M(F f, Stream<M, H, S, St> s) {
  using Step = detail::Scanl1Step<Stream<M, H, S, St>, F, true, false>;
  return Stream<M, typename Step::A, typename Step::S, Step>{Step{std::move(s.step), std::move(f), 1298}, {std::move(s.init), std::nullopt}};
}

template <class M, class F, class H, class S, class St>
auto scanl1(F f, Stream<M, H, S, St> s) {
  using Step = detail::Scanl1Step<Stream<M, H, S, St>, F, false, false>;
  return Stream<M, typename Step::A, typename Step::S, Step>{Step{std::move(s.step), std::move(f), 1298}, {std::move(s.init), std::nullopt}};
}

// As scanl1M, evaluating the first element and each accumulator; the empty
// input raises at line 1326.
template <class M, class F, class H, class S, class St>
auto scanl1MPrime(F f, Stream<M, H, S, St> s) {
  using Step = detail::Scanl1Step<Stream<M, H, S, St>, F, true, true>;
  return Stream<M, typename Step::A, typename Step::S, Step>{Step{std::move(s.step), std::move(f), 1326}, {std::move(s.init), std::nullopt}};
}

template <class M, class F, class H, class S, class St>
auto scanl1Prime(F f, Stream<M, H, S, St> s) {
  using Step = detail::Scanl1Step<Stream<M, H, S, St>, F, false, true>;
  return Stream<M, typename Step::A, typename Step::S, Step>{Step{std::move(s.step), std::move(f), 1326}, {std::move(s.init), std::nullopt}};
}

}  // namespace Data::Raduda::Fusion::Stream::Monadic

}  // namespace tarnik

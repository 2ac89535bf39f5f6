/*
 * Builds streams by wrapping a source's step function, or from a small counter or flag, and runs
 * streams for their effects alone. Building a stream packs a step object with a starting state;
 * source steps run later, when a consumer pulls. Apart from trans, which hands the whole source
 * action to t, a wrapping step moves the state into the source step and binds its result: a yield
 * is rewritten, a skip passes on with the new state, and done ends the stream. The consumers at
 * the end drive this through detail::pull, which threads the state from one step to the next.
 */
#pragma once
// Element-wise transformers, simple producers, and the consumers that run a
// stream for its effects.

#include <Data/Int.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic/Support.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Stream::Monadic {

namespace detail {

template <class Str, class F>
struct MapStep {
  using M = MonadOf<Str>;
  using S = StateOf<Str>;
  using H = Util::Thunk<F, ElemOf<Str>>;
  using O = Out<M, H, S>;
  // The source's step function. operator() is const, so whatever changes from pull to pull has to
  // travel in the state and not in the step object.
  StepFnOf<Str> in;
  [[no_unique_address]] F f;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s)), [this](StepOf<Str> r) -> MValue<M, typename O::StepT> {
      // Wraps f and the element in a thunk without forcing either, so how many elements come out
      // never depends on f. f is passed without a move because the same step object serves later
      // elements too.
      if (r.isYield()) return O::yield(H(f, std::move(r.element())), std::move(r.state()));
      if (r.isSkip()) return O::skip(std::move(r.state()));
      return O::done();
    });
  }
};

template <class Str, class F>
struct MapMStep {
  using M = MonadOf<Str>;
  using S = StateOf<Str>;
  using H = ResultValue<M, F, const ValueOf<ElemOf<Str>>&>;
  using O = Out<M, H, S>;
  StepFnOf<Str> in;
  [[no_unique_address]] F f;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s)), [this](StepOf<Str> r) -> MValue<M, typename O::StepT> {
      // The element is forced and f's action is bound inside the continuation of the source step,
      // so effects run in the order source pull, then f x. What is yielded is the finished result
      // of the action, not a thunk as in MapStep.
      if (r.isYield())
        return M::bind(f(Util::force(r.element())), [s = std::move(r.state())](H y) mutable { return O::yield(std::move(y), detail::pass<M>(s)); });
      if (r.isSkip()) return O::skip(std::move(r.state()));
      return O::done();
    });
  }
};

template <class Str, class A>
struct ConstStep {
  using M = MonadOf<Str>;
  using S = StateOf<Str>;
  using O = Out<M, A, S>;
  StepFnOf<Str> in;
  // Given out without a move on each yield, as the step needs it again for the next element. The
  // source element it replaces is dropped without being forced.
  A a;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s)), [this](StepOf<Str> r) -> MValue<M, typename O::StepT> {
      if (r.isYield()) return O::yield(a, std::move(r.state()));
      if (r.isSkip()) return O::skip(std::move(r.state()));
      return O::done();
    });
  }
};

template <class Str, bool Reversed>
struct IndexedStep {
  using M = MonadOf<Str>;
  using S = std::pair<StateOf<Str>, Int>;
  using H = Util::Tup<Int, ElemOf<Str>>;
  using O = Out<M, H, S>;
  StepFnOf<Str> in;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    // Forward pairs an element with the count before the addition, reversed with the count after
    // the subtraction: from 0 the indices run 0, 1, 2, and from n = 3 they run 2, 1, 0. Nothing
    // compares n with the stream's length, so a fourth element would get index -1.
    Int i = s.second;
    // Computed before it is known whether the source yields, so it can go past the last index in
    // use. The wrapping operations keep that defined at the limits of Int.
    Int next = Reversed ? Data::Int::wrappingSub(i, Int{1}) : Data::Int::wrappingAdd(i, Int{1});
    return M::bind(in(std::move(s.first)), [i, next](StepOf<Str> r) -> MValue<M, typename O::StepT> {
      if (r.isYield())
        return O::yield(Util::tup(Reversed ? next : i, std::move(r.element())), S{std::move(r.state()), next});
      // A skip gives no element, so the state keeps i and not next; advancing here would leave
      // gaps in the indices.
      if (r.isSkip()) return O::skip(S{std::move(r.state()), i});
      return O::done();
    });
  }
};

template <class Str>
struct UnboxStep {
  using M = MonadOf<Str>;
  using S = StateOf<Str>;
  using H = std::remove_cvref_t<decltype(std::declval<const ValueOf<ElemOf<Str>>&>().unBox)>;
  using O = Out<M, H, S>;
  StepFnOf<Str> in;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s)), [](StepOf<Str> r) -> MValue<M, typename O::StepT> {
      // The box itself has to be forced to reach its field; the field is passed on as it is, with
      // no force of its own.
      if (r.isYield()) return O::yield(Util::force(r.element()).unBox, std::move(r.state()));
      if (r.isSkip()) return O::skip(std::move(r.state()));
      return O::done();
    });
  }
};

template <class M2, class Str, class T>
struct TransStep {
  StepFnOf<Str> in;
  [[no_unique_address]] T t;
  // The return type is whatever t gives, so t has to accept an action of the source monad and
  // return one of M2 that still yields the same kind of step. State and element types stay as they
  // were.
  auto operator()(StateOf<Str>&& s) const { return t(in(std::move(s))); }
};

template <class M, class H>
struct EmptyStep {
  MValue<M, Step<H, Unit>> operator()(Unit) const { return Out<M, H, Unit>::done(); }
};

template <class M, class A>
struct SingletonStep {
  using O = Out<M, A, bool>;
  A x;
  MValue<M, typename O::StepT> operator()(bool first) const {
    // The state says whether the element is still to come: true yields x and moves to false, and
    // false ends the stream.
    if (first) return O::yield(x, false);
    return O::done();
  }
};

template <class M, class F>
struct GenerateStep {
  using H = Util::Thunk<F, Int>;
  using O = Out<M, H, Int>;
  Int n;
  [[no_unique_address]] F f;
  MValue<M, typename O::StepT> operator()(Int i) const {
    // For n = 2 the states 0 and 1 yield and 2 ends; zero or negative n ends at the first call. i
    // + 1 cannot overflow because i is below n here.
    if (i < n) return O::yield(H(f, i), i + 1);
    return O::done();
  }
};

template <class M, class F>
struct GenerateMStep {
  using H = ResultValue<M, F, Int>;
  using O = Out<M, H, Int>;
  Int n;
  [[no_unique_address]] F f;
  MValue<M, typename O::StepT> operator()(Int i) const {
    // f i runs as part of the step, so its effect happens on the pull even if the consumer ignores
    // the value. In generate that call waits in a thunk.
    if (i < n) return M::bind(f(i), [i](H y) { return O::yield(std::move(y), i + 1); });
    return O::done();
  }
};

template <class M, class A>
struct ReplicateStep {
  using O = Out<M, A, Int>;
  A x;
  MValue<M, typename O::StepT> operator()(Int k) const {
    // The state counts the elements still owed: from n = 2 it goes 2, 1, 0. Testing k <= 0 rather
    // than equality makes a negative n an empty stream.
    if (k <= 0) return O::done();
    return O::yield(x, k - 1);
  }
};

template <class M, class P>
struct ReplicateMStep {
  using H = RunValue<M, P>;
  using O = Out<M, H, Int>;
  P p;
  MValue<M, typename O::StepT> operator()(Int k) const {
    if (k <= 0) return O::done();
    // p stays in the step and is run afresh on each pull, so the elements may differ from one
    // another.
    return M::bind(detail::runAction<M>(p), [k](H y) { return O::yield(std::move(y), k - 1); });
  }
};

}  // namespace detail

// f applied to each element, deferred: f runs only for elements demanded.
template <class M, class F, class H, class S, class St>
auto map(F f, Stream<M, H, S, St> s) {
  using Step = detail::MapStep<Stream<M, H, S, St>, F>;
  return Stream<M, typename Step::H, S, Step>{Step{std::move(s.step), std::move(f)}, std::move(s.init)};
}

// The results of running the action f x on each element, after its pull.
template <class M, class F, class H, class S, class St>
auto mapM(F f, Stream<M, H, S, St> s) {
  using Step = detail::MapMStep<Stream<M, H, S, St>, F>;
  return Stream<M, typename Step::H, S, Step>{Step{std::move(s.step), std::move(f)}, std::move(s.init)};
}

template <class M, class F, class H, class S, class St>
auto fmap(F f, Stream<M, H, S, St> s) {
  // The qualified name switches off argument-dependent lookup, so no map from the namespaces of
  // the arguments can compete.
  return Monadic::map<M>(std::move(f), std::move(s));
}

// Every element replaced by a.
template <class M, class A, class H, class S, class St>
auto opLessDollar(A a, Stream<M, H, S, St> s) {
  using Step = detail::ConstStep<Stream<M, H, S, St>, A>;
  return Stream<M, A, S, Step>{Step{std::move(s.step), std::move(a)}, std::move(s.init)};
}

// Pairs (index, element), indices from 0.
template <class M, class H, class S, class St>
auto indexed(Stream<M, H, S, St> s) {
  using Step = detail::IndexedStep<Stream<M, H, S, St>, false>;
  return Stream<M, typename Step::H, typename Step::S, Step>{Step{std::move(s.step)}, {std::move(s.init), 0}};
}

// Pairs (index, element), indices from n - 1 down.
template <class M, class H, class S, class St>
auto indexedR(Int n, Stream<M, H, S, St> s) {
  using Step = detail::IndexedStep<Stream<M, H, S, St>, true>;
  return Stream<M, typename Step::H, typename Step::S, Step>{Step{std::move(s.step)}, {std::move(s.init), n}};
}

// The contents of a stream of boxes, unevaluated.
template <class M, class H, class S, class St>
auto unbox(Stream<M, H, S, St> s) {
  using Step = detail::UnboxStep<Stream<M, H, S, St>>;
  return Stream<M, typename Step::H, S, Step>{Step{std::move(s.step)}, std::move(s.init)};
}

// The stream moved to monad M2: t turns each step action of M into one of M2.
template <class M, class M2, class T, class H, class S, class St>
auto trans(T t, Stream<M, H, S, St> s) {
  using Step = detail::TransStep<M2, Stream<M, H, S, St>, T>;
  return Stream<M2, H, S, Step>{Step{std::move(s.step), std::move(t)}, std::move(s.init)};
}

template <class M, class A>
auto empty() {
  // There are no arguments to deduce from, so the caller has to name both M and A.
  return Stream<M, A, Unit, detail::EmptyStep<M, A>>{{}, Unit{}};
}

template <class M, class A>
auto singleton(A x) {
  using Step = detail::SingletonStep<M, A>;
  return Stream<M, A, bool, Step>{Step{std::move(x)}, true};
}

// f 0, ..., f (n - 1), each deferred.
template <class M, class F>
auto generate(Int n, F f) {
  using Step = detail::GenerateStep<M, F>;
  return Stream<M, typename Step::H, Int, Step>{Step{n, std::move(f)}, 0};
}

template <class M, class F>
auto generateM(Int n, F f) {
  using Step = detail::GenerateMStep<M, F>;
  return Stream<M, typename Step::H, Int, Step>{Step{n, std::move(f)}, 0};
}

template <class M, class A>
auto replicate(Int n, A x) {
  using Step = detail::ReplicateStep<M, A>;
  return Stream<M, A, Int, Step>{Step{std::move(x)}, n};
}

// The results of running p n times, once per element pulled. In a direct
// monad p is a callable that runs the action.
template <class M, class P>
auto replicateM(Int n, P p) {
  using Step = detail::ReplicateMStep<M, P>;
  return Stream<M, typename Step::H, Int, Step>{Step{std::move(p)}, n};
}

// Runs the stream to its end for its effects; elements are never evaluated.
template <class M, class H, class S, class St>
MValue<M, Unit> consume(const Stream<M, H, S, St>& s) {
  // The accumulator is a Unit because nothing is collected; only the state is carried on. The
  // element parameter is left unnamed and is dropped.
  return detail::pull<M, Unit>(
      s, Unit{}, [](auto ctl, Unit, H, S next) { return ctl.more(std::move(next), Unit{}); },
      [](auto ctl, Unit) { return ctl.finish(Unit{}); });
}

// Runs the action f x on every element in order, after its pull (in a
// direct monad f may give nothing).
template <class M, class F, class H, class S, class St>
MValue<M, Unit> mapM_(F f, const Stream<M, H, S, St>& s) {
  // The rest of the stream is pulled inside the continuation of f x, so effects interleave: pull
  // the first element, act on it, then pull the second. Elements are forced before f sees them,
  // unlike in consume.
  return detail::pull<M, Unit>(
      s, Unit{},
      [f = detail::held<M>(f)](auto ctl, Unit, H x, S next) {
        // A monad may call its continuation as const (the state monads do).
        if constexpr (M::direct)
          return M::bind(detail::droppedAction<M>(detail::unwrap(f), Util::force(x)),
                         [ctl, next = std::move(next)](const auto&) mutable { return ctl.more(std::move(next), Unit{}); });
        else
          return M::bind(detail::unwrap(f)(Util::force(x)), [ctl, next = std::move(next)](const auto&) { return ctl.more(next, Unit{}); });
      },
      [](auto ctl, Unit) { return ctl.finish(Unit{}); });
}

}  // namespace Data::Raduda::Fusion::Stream::Monadic

}  // namespace tarnik

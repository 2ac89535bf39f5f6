/*
 * Drops, selects or expands the elements of a source stream, one source step at a time. Where
 * nothing comes out, a step returns a skip with the next state instead of looping, so the
 * consumer's own loop drives progress. Filters and the optional forms keep the source's state as
 * it is; uniq, dropWhile, concatMapM and flatten widen it with what they must remember between
 * steps. Most pure and monadic forms share one step type chosen by a flag, while concatMap wraps
 * its function for concatMapM.
 */
#pragma once
// Filters, prefix operations and nested streams.

#include <memory>
#include <optional>

#include <Data/Eq.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic/Scans.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Stream::Monadic {

// The state of dropWhile: still dropping; the element to output next; or
// passing the rest through untested.
template <class S>
struct DropWhile_Drop {
  S state;
};
template <class H, class S>
struct DropWhile_Yield {
  H element;
  S state;
};
template <class S>
struct DropWhile_Next {
  S state;
};

template <class H, class S>
class DropWhile {
 public:
  // The phases only move forward from Drop; after the first kept element the state alternates
  // between Yield and Next until the source ends.
  enum class Kind : unsigned char { Drop, Yield, Next };

  // These constructors are not explicit on purpose of use: dropWhile and dropWhileM pass a
  // DropWhile_Drop where the stream's initial state is expected and rely on the conversion.
  DropWhile(DropWhile_Drop<S> d) : kind_(Kind::Drop), state_(std::move(d.state)) {}
  DropWhile(DropWhile_Yield<H, S> y) : kind_(Kind::Yield), element_(std::move(y.element)), state_(std::move(y.state)) {}
  DropWhile(DropWhile_Next<S> n) : kind_(Kind::Next), state_(std::move(n.state)) {}

  Kind kind() const noexcept { return kind_; }
  // The element of DropWhile_Yield.
  H& element() noexcept { return *element_; }
  // Dereferences without a check, so call it only when kind() is Yield.
  const H& element() const noexcept { return *element_; }
  S& state() noexcept { return state_; }
  const S& state() const noexcept { return state_; }

 private:
  Kind kind_;
  // Set by the DropWhile_Yield constructor alone; in the other two phases it is empty.
  Maybe<H> element_;
  S state_;
};

namespace detail {

// filter and filterM (Monadic): keep x when the predicate holds.
template <class Str, class P, bool Monadic, bool Until>
struct KeepStep {
  using M = MonadOf<Str>;
  using H = ElemOf<Str>;
  using S = StateOf<Str>;
  using O = Out<M, H, S>;
  StepFnOf<Str> in;
  [[no_unique_address]] P p;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s)), [this](StepOf<Str> r) -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        if constexpr (Monadic) {
          return M::bind(p(Util::force(r.element())), [x = std::move(r.element()), next = std::move(r.state())](bool b) mutable {
            return decide(b, detail::pass<M>(x), detail::pass<M>(next));
          });
        } else {
          // The test gets its own statement because the next call moves the element out of r. The
          // predicate sees the forced value, while the element is passed on in its original form.
          bool b = p(Util::force(r.element()));
          return decide(b, std::move(r.element()), std::move(r.state()));
        }
      }
      if (r.isSkip()) return O::skip(std::move(r.state()));
      return O::done();
    });
  }
  // takeWhile (Until) ends at the first failing element; filter skips it.
  static MValue<M, typename O::StepT> decide(bool b, H x, S next) {
    // With a test for even numbers on 2, 4, 5, 6, filter gives 2, 4, a skip, then 6. takeWhile
    // gives 2 and 4 and is done at 5, so the 6 is never pulled.
    if (b) return O::yield(std::move(x), std::move(next));
    if constexpr (Until)
      return O::done();
    else
      return O::skip(std::move(next));
  }
};

// Left undefined for other types, so a function whose result is not a std::optional fails to
// compile.
template <class T>
struct OptionalValue;
template <class T>
struct OptionalValue<std::optional<T>> {
  using type = T;
};

// mapMaybe, mapMaybeM and catMaybes: the value an optional holds, if any.
template <class Str, class F, bool Monadic>
struct MapMaybeStep {
  using M = MonadOf<Str>;
  using S = StateOf<Str>;
  using Opt = std::conditional_t<Monadic, ResultValue<M, F, const ValueOf<ElemOf<Str>>&>,
                                 std::decay_t<std::invoke_result_t<const F&, const ValueOf<ElemOf<Str>>&>>>;
  using H = typename OptionalValue<Opt>::type;
  using O = Out<M, H, S>;
  StepFnOf<Str> in;
  [[no_unique_address]] F f;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s)), [this](StepOf<Str> r) -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        if constexpr (Monadic)
          return M::bind(f(Util::force(r.element())), [next = std::move(r.state())](Opt y) mutable { return emit(std::move(y), detail::pass<M>(next)); });
        else
          return emit(f(Util::force(r.element())), std::move(r.state()));
      }
      if (r.isSkip()) return O::skip(std::move(r.state()));
      return O::done();
    });
  }
  static MValue<M, typename O::StepT> emit(Opt y, S next) {
    // Reached from both the pure and the monadic form. An empty optional becomes a skip, so the
    // stream goes on; it does not end there as an unfold would.
    if (y) return O::yield(std::move(*y), std::move(next));
    return O::skip(std::move(next));
  }
};

// The identity function that lets catMaybes reuse MapMaybeStep. It returns a reference, and the
// optional is copied when emit takes it by value.
struct CopyOptional {
  template <class T>
  const T& operator()(const T& x) const {
    return x;
  }
};

template <class Str>
struct UniqStep {
  using M = MonadOf<Str>;
  using H = Util::Shared<ElemOf<Str>>;
  using S = std::pair<Maybe<H>, StateOf<Str>>;
  using O = Out<M, H, S>;
  StepFnOf<Str> in;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s.second)), [last = std::move(s.first)](StepOf<Str> r) mutable -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        // While last is empty the && stops before the comparison, so the first element always
        // passes. On a match the state keeps the old last and drops the new element: 1, 1, 2, 1
        // gives 1, 2, 1, since only neighbours are compared.
        if (last && Data::Eq::opEqualEqual<ValueOf<H>>(Util::force(r.element()), Util::force(*last)))
          return O::skip(S{detail::pass<M>(last), std::move(r.state())});
        // The element is needed twice, as output and as the next value to compare with. Sharing it
        // first lets both places hold the same x.
        H x = Util::share(std::move(r.element()));
        return O::yield(x, S{x, std::move(r.state())});
      }
      // A skip from the source must carry last along; losing it would let a duplicate after the
      // skip through.
      if (r.isSkip()) return O::skip(S{detail::pass<M>(last), std::move(r.state())});
      return O::done();
    });
  }
};

template <class Str, class P, bool Monadic>
struct DropWhileStep {
  using M = MonadOf<Str>;
  using H = ElemOf<Str>;
  using Inner = StateOf<Str>;
  using S = DropWhile<H, Inner>;
  using O = Out<M, H, S>;
  StepFnOf<Str> in;
  [[no_unique_address]] P p;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    // Hands out the stored element without touching the source, then moves on to the untested
    // phase.
    if (s.kind() == S::Kind::Yield) return O::yield(std::move(s.element()), S(DropWhile_Next<Inner>{std::move(s.state())}));
    if (s.kind() == S::Kind::Next) {
      // The lambda does not capture this: the predicate has no part in this phase, so it is
      // neither run nor are its effects repeated once an element has failed it.
      return M::bind(in(std::move(s.state())), [](StepOf<Str> r) -> MValue<M, typename O::StepT> {
        // An element is parked in the state first and yielded by the next call, so each kept
        // element takes two calls, a skip and then a yield.
        if (r.isYield()) return O::skip(S(DropWhile_Yield<H, Inner>{std::move(r.element()), std::move(r.state())}));
        if (r.isSkip()) return O::skip(S(DropWhile_Next<Inner>{std::move(r.state())}));
        return O::done();
      });
    }
    return M::bind(in(std::move(s.state())), [this](StepOf<Str> r) -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        if constexpr (Monadic) {
          return M::bind(p(Util::force(r.element())), [x = std::move(r.element()), next = std::move(r.state())](bool b) mutable {
            return decide(b, detail::pass<M>(x), detail::pass<M>(next));
          });
        } else {
          bool b = p(Util::force(r.element()));
          return decide(b, std::move(r.element()), std::move(r.state()));
        }
      }
      // A source skip while dropping stays in the Drop phase, so the next element is still tested.
      if (r.isSkip()) return O::skip(S(DropWhile_Drop<Inner>{std::move(r.state())}));
      return O::done();
    });
  }
  static MValue<M, typename O::StepT> decide(bool b, H x, Inner next) {
    // Dropping x < 3 from 1, 2, 3, 1: the 1 and 2 stay in Drop, the 3 moves to Yield and comes
    // out, and the last 1 comes out untested.
    if (b) return O::skip(S(DropWhile_Drop<Inner>{std::move(next)}));
    return O::skip(S(DropWhile_Yield<H, Inner>{std::move(x), std::move(next)}));
  }
};

// concatMapM: the outer state to resume from, and in the inner phase the
// current inner stream with its state. In a monad that is not direct the
// inner stream is shared, so that actions made by its steps may run after the
// step returns.
template <class Str, class F>
struct ConcatMapStep {
  using M = MonadOf<Str>;
  using Outer = StateOf<Str>;
  using InnerStream = ResultValue<M, F, const ValueOf<ElemOf<Str>>&>;
  static_assert(AStream<InnerStream>, "concatMapM's function must yield a stream");
  using Held = std::conditional_t<M::direct, InnerStream, std::shared_ptr<const InnerStream>>;
  struct Inner {
    Held stream;
    StateOf<InnerStream> state;
  };
  struct S {
    Outer outer;
    // Empty means the next call pulls the outer stream; set means it steps this inner stream.
    Maybe<Inner> inner;
  };
  using H = ElemOf<InnerStream>;
  using O = Out<M, H, S>;
  StepFnOf<Str> in;
  [[no_unique_address]] F f;

  static const InnerStream& get(const Held& h) {
    // if constexpr is needed here and in hold: the two forms of Held have different types, so only
    // the branch that fits may be compiled.
    if constexpr (M::direct)
      return h;
    else
      return *h;
  }
  static Held hold(InnerStream b) {
    if constexpr (M::direct)
      return b;
    else
      return std::make_shared<const InnerStream>(std::move(b));
  }

  // After an inner step: the rest of the state, s, is taken apart.
  static MValue<M, typename O::StepT> afterInner(StepOf<InnerStream>& r, S& s) {
    // Expects s.inner to be set. Yield and skip both carry the same inner stream on, paired with
    // the new inner state.
    if (r.isYield())
      return O::yield(std::move(r.element()), S{detail::pass<M>(s.outer), Inner{detail::pass<M>(s.inner->stream), std::move(r.state())}});
    if (r.isSkip()) return O::skip(S{detail::pass<M>(s.outer), Inner{detail::pass<M>(s.inner->stream), std::move(r.state())}});
    // The inner stream has ended, which is a skip and not the end of the whole: clearing inner
    // sends the next call back to the outer stream. An empty inner stream thus adds no elements.
    return O::skip(S{detail::pass<M>(s.outer), std::nullopt});
  }

  MValue<M, typename O::StepT> operator()(S&& s) const {
    // If the outer elements are 2 and 0 and f x gives x elements, the calls return skip, yield,
    // yield, skip for the 2, then skip, skip for the 0, then done.
    if (s.inner) {
      // The action is made before s is moved into the continuation below. That move takes the
      // shared pointer along but leaves the inner stream at its address.
      auto act = get(s.inner->stream).step(std::move(s.inner->state));
      // A direct monad runs the continuation at once: the state stays where
      // it is rather than moving into the continuation on every inner step.
      if constexpr (M::direct)
        return M::bind(std::move(act), [&s](StepOf<InnerStream> r) { return afterInner(r, s); });
      else
        return M::bind(std::move(act), [s = std::move(s)](StepOf<InnerStream> r) mutable { return afterInner(r, s); });
    }
    return M::bind(in(std::move(s.outer)), [this](StepOf<Str> r) -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        return M::bind(f(Util::force(r.element())), [next = std::move(r.state())](InnerStream b) mutable {
          // The start state is copied out before b is moved into hold on the next line; the held
          // stream keeps its own init.
          StateOf<InnerStream> start = b.init;
          return O::skip(S{detail::pass<M>(next), Inner{hold(std::move(b)), std::move(start)}});
        });
      }
      // Still in the outer phase, so inner stays empty and the next call pulls the outer stream
      // again.
      if (r.isSkip()) return O::skip(S{std::move(r.state()), std::nullopt});
      return O::done();
    });
  }
};

// flatten: the inner step function is fixed; only the inner state travels.
template <class Str, class Mk, class Inner>
struct FlattenStep {
  using M = MonadOf<Str>;
  using Outer = StateOf<Str>;
  using U = ResultValue<M, Mk, const ValueOf<ElemOf<Str>>&>;
  using InnerStep = ResultValue<M, Inner, U>;
  using H = typename InnerStep::Elem;
  struct S {
    Outer outer;
    // The state of the running inner loop, or empty when the outer stream is to be pulled next.
    // Unlike in ConcatMapStep, no stream has to be stored beside it.
    Maybe<U> inner;
  };
  using O = Out<M, H, S>;
  StepFnOf<Str> in;
  [[no_unique_address]] Mk mk;
  // The step function shared by all outer elements; inside operator(), s.inner is the state it is
  // applied to.
  [[no_unique_address]] Inner inner;

  MValue<M, typename O::StepT> operator()(S&& s) const {
    if (s.inner) {
      return M::bind(inner(std::move(*s.inner)), [outer = std::move(s.outer)](InnerStep r) mutable -> MValue<M, typename O::StepT> {
        if (r.isYield()) return O::yield(std::move(r.element()), S{detail::pass<M>(outer), std::move(r.state())});
        if (r.isSkip()) return O::skip(S{detail::pass<M>(outer), std::move(r.state())});
        // When the inner steps are done the outer state is kept and inner is cleared, so the next
        // call asks the source for another element.
        return O::skip(S{detail::pass<M>(outer), std::nullopt});
      });
    }
    return M::bind(in(std::move(s.outer)), [this](StepOf<Str> r) -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        // mk only supplies a starting state; the first inner step waits for the next call, hence a
        // skip here.
        return M::bind(mk(Util::force(r.element())), [next = std::move(r.state())](U u) mutable {
          return O::skip(S{detail::pass<M>(next), std::move(u)});
        });
      }
      if (r.isSkip()) return O::skip(S{std::move(r.state()), std::nullopt});
      return O::done();
    });
  }
};

}  // namespace detail

// The elements for which the action p x yields true.
template <class M, class P, class H, class S, class St>
auto filterM(P p, Stream<M, H, S, St> s) {
  using Step = detail::KeepStep<Stream<M, H, S, St>, P, true, false>;
  return Stream<M, H, S, Step>{Step{std::move(s.step), std::move(p)}, std::move(s.init)};
}

template <class M, class P, class H, class S, class St>
auto filter(P p, Stream<M, H, S, St> s) {
  using Step = detail::KeepStep<Stream<M, H, S, St>, P, false, false>;
  return Stream<M, H, S, Step>{Step{std::move(s.step), std::move(p)}, std::move(s.init)};
}

// The values held by the optional results of f.
template <class M, class F, class H, class S, class St>
auto mapMaybe(F f, Stream<M, H, S, St> s) {
  using Step = detail::MapMaybeStep<Stream<M, H, S, St>, F, false>;
  return Stream<M, typename Step::H, S, Step>{Step{std::move(s.step), std::move(f)}, std::move(s.init)};
}

template <class M, class F, class H, class S, class St>
auto mapMaybeM(F f, Stream<M, H, S, St> s) {
  using Step = detail::MapMaybeStep<Stream<M, H, S, St>, F, true>;
  return Stream<M, typename Step::H, S, Step>{Step{std::move(s.step), std::move(f)}, std::move(s.init)};
}

// The values held by the optional elements.
template <class M, class H, class S, class St>
auto catMaybes(Stream<M, H, S, St> s) {
  return Monadic::mapMaybe<M>(detail::CopyOptional{}, std::move(s));
}

// Each run of equal elements as its first element.
template <class M, class H, class S, class St>
auto uniq(Stream<M, H, S, St> s) {
  using Step = detail::UniqStep<Stream<M, H, S, St>>;
  // The empty first half of the state means that there is no earlier element to compare with.
  return Stream<M, typename Step::H, typename Step::S, Step>{Step{std::move(s.step)}, {std::nullopt, std::move(s.init)}};
}

// The elements while the action p x yields true; the first failing element
// ends the stream.
template <class M, class P, class H, class S, class St>
auto takeWhileM(P p, Stream<M, H, S, St> s) {
  using Step = detail::KeepStep<Stream<M, H, S, St>, P, true, true>;
  return Stream<M, H, S, Step>{Step{std::move(s.step), std::move(p)}, std::move(s.init)};
}

template <class M, class P, class H, class S, class St>
auto takeWhile(P p, Stream<M, H, S, St> s) {
  using Step = detail::KeepStep<Stream<M, H, S, St>, P, false, true>;
  return Stream<M, H, S, Step>{Step{std::move(s.step), std::move(p)}, std::move(s.init)};
}

// The elements from the first for which the action p x yields false.
template <class M, class P, class H, class S, class St>
auto dropWhileM(P p, Stream<M, H, S, St> s) {
  using Step = detail::DropWhileStep<Stream<M, H, S, St>, P, true>;
  return Stream<M, H, typename Step::S, Step>{Step{std::move(s.step), std::move(p)}, DropWhile_Drop<S>{std::move(s.init)}};
}

template <class M, class P, class H, class S, class St>
auto dropWhile(P p, Stream<M, H, S, St> s) {
  using Step = detail::DropWhileStep<Stream<M, H, S, St>, P, false>;
  return Stream<M, H, typename Step::S, Step>{Step{std::move(s.step), std::move(p)}, DropWhile_Drop<S>{std::move(s.init)}};
}

// The elements of the stream that the action f x yields, for each x in turn.
template <class M, class F, class H, class S, class St>
auto concatMapM(F f, Stream<M, H, S, St> s) {
  using Step = detail::ConcatMapStep<Stream<M, H, S, St>, F>;
  // Starts in the outer phase: f has not run yet and there is no inner stream.
  return Stream<M, typename Step::H, typename Step::S, Step>{Step{std::move(s.step), std::move(f)},
                                                               typename Step::S{std::move(s.init), std::nullopt}};
}

template <class M, class F, class H, class S, class St>
auto concatMap(F f, Stream<M, H, S, St> s) {
  // Wraps the stream that f returns in M::pure, giving concatMapM the action it expects without
  // adding an effect.
  auto g = [f = std::move(f)](const ValueOf<H>& x) { return M::pure(f(x)); };
  return Monadic::concatMapM<M>(std::move(g), std::move(s));
}

// For each element x, the elements of the inner step function run from the
// state that the action mk x yields.
template <class M, class Mk, class Inner, class H, class S, class St>
auto flatten(Mk mk, Inner inner, Stream<M, H, S, St> s) {
  using Step = detail::FlattenStep<Stream<M, H, S, St>, Mk, Inner>;
  return Stream<M, typename Step::H, typename Step::S, Step>{Step{std::move(s.step), std::move(mk), std::move(inner)},
                                                               typename Step::S{std::move(s.init), std::nullopt}};
}

}  // namespace Data::Raduda::Fusion::Stream::Monadic

}  // namespace tarnik

#pragma once
// Zips of two to six streams.
//
// Every step pulls exactly one input. The two- and three-way zips are state
// machines of their own; four to six inputs are a two-way zip of two inner
// tuple zips. How the output element is made is a combining action over the
// element handles: the caller's monadic function, the deferred application of
// a pure one, or the tuple.

#include <optional>
#include <tuple>

#include <Data/Raduda/Fusion/Stream/Monadic/Filters.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Stream::Monadic {

// The combining actions of a zip over the inputs' element handles: the
// results of a monadic function, the deferred application of a pure one, and
// the tuple of the handles. The zips of other sequences combine with these.
template <class M, class F>
struct CombineM {
  [[no_unique_address]] F f;
  template <class... Hs>
  auto operator()(Hs... hs) const {
    return f(Util::force(hs)...);
  }
};

template <class M, class F>
struct CombinePure {
  [[no_unique_address]] F f;
  template <class... Hs>
  auto operator()(Hs... hs) const {
    return M::pure(Util::Thunk<F, Hs...>(f, std::move(hs)...));
  }
};

template <class M>
struct CombineTuple {
  template <class... Hs>
  auto operator()(Hs... hs) const {
    return M::pure(Util::tup(std::move(hs)...));
  }
};

namespace detail {

// The combining action of four to six inputs: the inner zips' tuples taken
// apart, left first.
template <class C>
struct CombineFlat {
  [[no_unique_address]] C c;
  template <class L, class R>
  auto operator()(L l, R r) const {
    return apply(l, r, std::make_index_sequence<arity<L>>{}, std::make_index_sequence<arity<R>>{});
  }
  template <class T>
  static constexpr std::size_t arity = std::tuple_size_v<Util::ValueOf<T>>;
  template <class L, class R, std::size_t... I, std::size_t... J>
  auto apply(const L& l, const R& r, std::index_sequence<I...>, std::index_sequence<J...>) const {
    return c(l.template arg<I>()..., r.template arg<J>()...);
  }
};

template <class Str1, class Str2, class C>
struct Zip2Step {
  using M = MonadOf<Str1>;
  using H1 = ElemOf<Str1>;
  using H = ResultValue<M, C, H1, ElemOf<Str2>>;
  struct S {
    StateOf<Str1> s1;
    StateOf<Str2> s2;
    Maybe<H1> x;
  };
  using O = Out<M, H, S>;
  StepFnOf<Str1> in1;
  StepFnOf<Str2> in2;
  [[no_unique_address]] C c;

  MValue<M, typename O::StepT> operator()(S&& s) const {
    if (!s.x) {
      return M::bind(in1(std::move(s.s1)), [s2 = std::move(s.s2)](StepOf<Str1> r) mutable -> MValue<M, typename O::StepT> {
        if (r.isYield()) return O::skip(S{std::move(r.state()), detail::pass<M>(s2), std::move(r.element())});
        if (r.isSkip()) return O::skip(S{std::move(r.state()), detail::pass<M>(s2), std::nullopt});
        return O::done();
      });
    }
    return M::bind(in2(std::move(s.s2)), [this, s1 = std::move(s.s1), x = std::move(*s.x)](StepOf<Str2> r) mutable -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        return M::bind(c(detail::pass<M>(x), std::move(r.element())), [s1 = pass<M>(s1), s2 = std::move(r.state())](H z) mutable {
          return O::yield(std::move(z), S{detail::pass<M>(s1), detail::pass<M>(s2), std::nullopt});
        });
      }
      if (r.isSkip()) return O::skip(S{detail::pass<M>(s1), std::move(r.state()), detail::pass<M>(x)});
      return O::done();
    });
  }

  // What a consumer's turn runs in a direct monad (see turnStep): the step,
  // and when it pulls the first input's element, the step after it at once,
  // so that the zip's turns skip only where an input skips.
  typename O::StepT advance(S&& s) const
    requires M::direct
  {
    if (s.x) return (*this)(std::move(s));
    StepOf<Str1> r = in1(std::move(s.s1));
    if (r.isYield()) return (*this)(S{std::move(r.state()), std::move(s.s2), std::move(r.element())});
    if (r.isSkip()) return O::skip(S{std::move(r.state()), std::move(s.s2), std::nullopt});
    return O::done();
  }
};

template <class Str1, class Str2, class Str3, class C>
struct Zip3Step {
  using M = MonadOf<Str1>;
  using H1 = ElemOf<Str1>;
  using H2 = ElemOf<Str2>;
  using H = ResultValue<M, C, H1, H2, ElemOf<Str3>>;
  struct S {
    StateOf<Str1> s1;
    StateOf<Str2> s2;
    StateOf<Str3> s3;
    Maybe<H1> x;
    Maybe<H2> y;
  };
  using O = Out<M, H, S>;
  StepFnOf<Str1> in1;
  StepFnOf<Str2> in2;
  StepFnOf<Str3> in3;
  [[no_unique_address]] C c;

  MValue<M, typename O::StepT> operator()(S&& s) const {
    if (!s.x) {
      return M::bind(in1(std::move(s.s1)), [s = std::move(s)](StepOf<Str1> r) mutable -> MValue<M, typename O::StepT> {
        if (r.isYield()) return O::skip(S{std::move(r.state()), detail::pass<M>(s.s2), detail::pass<M>(s.s3), std::move(r.element()), std::nullopt});
        if (r.isSkip()) return O::skip(S{std::move(r.state()), detail::pass<M>(s.s2), detail::pass<M>(s.s3), std::nullopt, std::nullopt});
        return O::done();
      });
    }
    if (!s.y) {
      return M::bind(in2(std::move(s.s2)), [s = std::move(s)](StepOf<Str2> r) mutable -> MValue<M, typename O::StepT> {
        if (r.isYield()) return O::skip(S{detail::pass<M>(s.s1), std::move(r.state()), detail::pass<M>(s.s3), detail::pass<M>(s.x), std::move(r.element())});
        if (r.isSkip()) return O::skip(S{detail::pass<M>(s.s1), std::move(r.state()), detail::pass<M>(s.s3), detail::pass<M>(s.x), std::nullopt});
        return O::done();
      });
    }
    return M::bind(in3(std::move(s.s3)), [this, s = std::move(s)](StepOf<Str3> r) mutable -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        return M::bind(c(detail::pass<M>(*s.x), detail::pass<M>(*s.y), std::move(r.element())),
                       [s1 = pass<M>(s.s1), s2 = pass<M>(s.s2), s3 = std::move(r.state())](H z) mutable {
                         return O::yield(std::move(z), S{detail::pass<M>(s1), detail::pass<M>(s2), detail::pass<M>(s3), std::nullopt, std::nullopt});
                       });
      }
      if (r.isSkip()) return O::skip(S{detail::pass<M>(s.s1), detail::pass<M>(s.s2), std::move(r.state()), detail::pass<M>(s.x), detail::pass<M>(s.y)});
      return O::done();
    });
  }
};

template <class C, class M, class H1, class S1, class St1, class H2, class S2, class St2>
auto zip2With(C c, Stream<M, H1, S1, St1> a, Stream<M, H2, S2, St2> b) {
  using Step = Zip2Step<Stream<M, H1, S1, St1>, Stream<M, H2, S2, St2>, C>;
  using S = typename Step::S;
  return Stream<M, typename Step::H, S, Step>{Step{std::move(a.step), std::move(b.step), std::move(c)},
                                              S{std::move(a.init), std::move(b.init), std::nullopt}};
}

template <class C, class M, class H1, class S1, class St1, class H2, class S2, class St2, class H3, class S3, class St3>
auto zip3With(C c, Stream<M, H1, S1, St1> a, Stream<M, H2, S2, St2> b, Stream<M, H3, S3, St3> d) {
  using Step = Zip3Step<Stream<M, H1, S1, St1>, Stream<M, H2, S2, St2>, Stream<M, H3, S3, St3>, C>;
  using S = typename Step::S;
  return Stream<M, typename Step::H, S, Step>{Step{std::move(a.step), std::move(b.step), std::move(d.step), std::move(c)},
                                              S{std::move(a.init), std::move(b.init), std::move(d.init), std::nullopt, std::nullopt}};
}

}  // namespace detail

// The zip of two to six inputs with combining action c over their handles:
// four to six inputs are a two-way zip of inner tuple zips of inputs 1-2 and
// 3-4, 1-3 and 4-5, or 1-3 and 4-6.
template <class M, class C, class A, class B>
auto zipNWith(C c, A a, B b) {
  return detail::zip2With(std::move(c), std::move(a), std::move(b));
}
template <class M, class C, class A, class B, class D>
auto zipNWith(C c, A a, B b, D d) {
  return detail::zip3With(std::move(c), std::move(a), std::move(b), std::move(d));
}
template <class M, class C, class A, class B, class D, class E>
auto zipNWith(C c, A a, B b, D d, E e) {
  auto l = detail::zip2With(CombineTuple<M>{}, std::move(a), std::move(b));
  auto r = detail::zip2With(CombineTuple<M>{}, std::move(d), std::move(e));
  return detail::zip2With(detail::CombineFlat<C>{std::move(c)}, std::move(l), std::move(r));
}
template <class M, class C, class A, class B, class D, class E, class G>
auto zipNWith(C c, A a, B b, D d, E e, G g) {
  auto l = detail::zip3With(CombineTuple<M>{}, std::move(a), std::move(b), std::move(d));
  auto r = detail::zip2With(CombineTuple<M>{}, std::move(e), std::move(g));
  return detail::zip2With(detail::CombineFlat<C>{std::move(c)}, std::move(l), std::move(r));
}
template <class M, class C, class A, class B, class D, class E, class G, class K>
auto zipNWith(C c, A a, B b, D d, E e, G g, K k) {
  auto l = detail::zip3With(CombineTuple<M>{}, std::move(a), std::move(b), std::move(d));
  auto r = detail::zip3With(CombineTuple<M>{}, std::move(e), std::move(g), std::move(k));
  return detail::zip2With(detail::CombineFlat<C>{std::move(c)}, std::move(l), std::move(r));
}

// Two inputs: the results of the action f x y; the deferred values f x y; the
// pairs (x, y).
template <class M, class F, class... Strs>
  requires(sizeof...(Strs) == 2)
auto zipWithM(F f, Strs... ss) {
  return Monadic::zipNWith<M>(CombineM<M, F>{std::move(f)}, std::move(ss)...);
}
template <class M, class F, class... Strs>
  requires(sizeof...(Strs) == 2)
auto zipWith(F f, Strs... ss) {
  return Monadic::zipNWith<M>(CombinePure<M, F>{std::move(f)}, std::move(ss)...);
}
template <class M, class... Strs>
  requires(sizeof...(Strs) == 2)
auto zip(Strs... ss) {
  return Monadic::zipNWith<M>(CombineTuple<M>{}, std::move(ss)...);
}

template <class M, class F, class... Strs>
  requires(sizeof...(Strs) == 3)
auto zipWith3M(F f, Strs... ss) {
  return Monadic::zipNWith<M>(CombineM<M, F>{std::move(f)}, std::move(ss)...);
}
template <class M, class F, class... Strs>
  requires(sizeof...(Strs) == 3)
auto zipWith3(F f, Strs... ss) {
  return Monadic::zipNWith<M>(CombinePure<M, F>{std::move(f)}, std::move(ss)...);
}
template <class M, class... Strs>
  requires(sizeof...(Strs) == 3)
auto zip3(Strs... ss) {
  return Monadic::zipNWith<M>(CombineTuple<M>{}, std::move(ss)...);
}

template <class M, class F, class... Strs>
  requires(sizeof...(Strs) == 4)
auto zipWith4M(F f, Strs... ss) {
  return Monadic::zipNWith<M>(CombineM<M, F>{std::move(f)}, std::move(ss)...);
}
template <class M, class F, class... Strs>
  requires(sizeof...(Strs) == 4)
auto zipWith4(F f, Strs... ss) {
  return Monadic::zipNWith<M>(CombinePure<M, F>{std::move(f)}, std::move(ss)...);
}
template <class M, class... Strs>
  requires(sizeof...(Strs) == 4)
auto zip4(Strs... ss) {
  return Monadic::zipNWith<M>(CombineTuple<M>{}, std::move(ss)...);
}

template <class M, class F, class... Strs>
  requires(sizeof...(Strs) == 5)
auto zipWith5M(F f, Strs... ss) {
  return Monadic::zipNWith<M>(CombineM<M, F>{std::move(f)}, std::move(ss)...);
}
template <class M, class F, class... Strs>
  requires(sizeof...(Strs) == 5)
auto zipWith5(F f, Strs... ss) {
  return Monadic::zipNWith<M>(CombinePure<M, F>{std::move(f)}, std::move(ss)...);
}
template <class M, class... Strs>
  requires(sizeof...(Strs) == 5)
auto zip5(Strs... ss) {
  return Monadic::zipNWith<M>(CombineTuple<M>{}, std::move(ss)...);
}

template <class M, class F, class... Strs>
  requires(sizeof...(Strs) == 6)
auto zipWith6M(F f, Strs... ss) {
  return Monadic::zipNWith<M>(CombineM<M, F>{std::move(f)}, std::move(ss)...);
}
template <class M, class F, class... Strs>
  requires(sizeof...(Strs) == 6)
auto zipWith6(F f, Strs... ss) {
  return Monadic::zipNWith<M>(CombinePure<M, F>{std::move(f)}, std::move(ss)...);
}
template <class M, class... Strs>
  requires(sizeof...(Strs) == 6)
auto zip6(Strs... ss) {
  return Monadic::zipNWith<M>(CombineTuple<M>{}, std::move(ss)...);
}

// Runs the action f x y for each position both streams reach, in order (in
// a direct monad f may give nothing).
template <class M, class F, class H1, class S1, class St1, class H2, class S2, class St2>
MValue<M, Unit> zipWithM_(F f, Stream<M, H1, S1, St1> a, Stream<M, H2, S2, St2> b) {
  auto act = [f = std::move(f)](auto&&... xs) -> decltype(auto) {
    return detail::droppedAction<M>(f, std::forward<decltype(xs)>(xs)...);
  };
  return Monadic::consume(Monadic::zipWithM<M>(std::move(act), std::move(a), std::move(b)));
}

}  // namespace Data::Raduda::Fusion::Stream::Monadic

}  // namespace tarnik

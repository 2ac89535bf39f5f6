#pragma once
// The array library's streams and bundles, and arrays of any representation
// through them; boxed arrays. Positions are counted from 0.

#include <Data/Twinfold/Internal/Core.hpp>
#include <Control/Exception.hpp>
#include <Data/Raduda.hpp>
#include <Data/Raduda/Fusion/Bundle/Monadic.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Functor/WithIndex/Instances.hpp>

namespace tarnik {

namespace Data::Twinfold::Internal {

// ---------------------------------------------------------------------------
// Streams and bundles of the array library, over any monad M. Their types
// carry their step functions, so the tags are named: `StreamOf<M>`,
// `BundleOf<M>`.

namespace St = Data::Raduda::Fusion::Stream::Monadic;
namespace Bu = Data::Raduda::Fusion::Bundle::Monadic;
namespace Fu = Data::Raduda::Fusion::Util;

template <class M>
struct StreamOf {};
template <class M>
struct BundleOf {};

}  // namespace Data::Twinfold::Internal

template <class M, class H, class S, class F>
struct Data::Functor::Unapply<Data::Raduda::Fusion::Stream::Monadic::Stream<M, H, S, F>> {
  using tag = Data::Twinfold::Internal::StreamOf<M>;
  using arg = Data::Raduda::Fusion::Util::ValueOf<H>;
};
template <class M, class E, class C, class Src>
struct Data::Functor::Unapply<Data::Raduda::Fusion::Bundle::Monadic::Bundle<M, E, C, Src>> {
  using tag = Data::Twinfold::Internal::BundleOf<M>;
  using arg = Data::Raduda::Fusion::Util::ValueOf<typename E::Elem>;
};
template <class M>
struct Data::Functor::Functor<Data::Twinfold::Internal::StreamOf<M>>
    : FunctorDefaults<Data::Twinfold::Internal::StreamOf<M>> {
  template <class Fn, class S>
  static auto fmap(Fn f, const S& s) {
    return Data::Raduda::Fusion::Stream::Monadic::map(std::move(f), s);
  }
};
template <class M>
struct Data::Functor::Functor<Data::Twinfold::Internal::BundleOf<M>>
    : FunctorDefaults<Data::Twinfold::Internal::BundleOf<M>> {
  template <class Fn, class B>
  static auto fmap(Fn f, const B& b) {
    return Data::Raduda::Fusion::Bundle::Monadic::map(std::move(f), b);
  }
};

namespace Data::Twinfold::Internal {

namespace detail {

// The value of an aligned position, made when it is demanded: h of the
// inclusive-or pair of the handles present.
template <class R, class H, class H1, class H2>
struct AlignCell {
  [[no_unique_address]] H h;
  R operator()(const Fu::Maybe<H1>& x, const Fu::Maybe<H2>& y) const {
    using A = Fu::ValueOf<H1>;
    using B = Fu::ValueOf<H2>;
    using T = These<A, B>;
    if (x && y) return R(h(T(Fu::force(*x), Fu::force(*y))));
    if (x) return R(h(T(This<A>{Fu::force(*x)})));
    return R(h(T(That<B>{Fu::force(*y)})));
  }
};

[[noreturn]] inline void impossibleAlignStep() {
  throw Control::Exception::PatternMatchFail("src/Data/Twinfold/Internal", "(746,25)-(748,43)", "case");
}

// The alignment machine: a left step, then a right step for the pending left
// element, until the left stream ends; a right end while the left is live
// yields This and leaves the right state where it was; after the left end
// only right steps, as That.
template <class Str1, class Str2, class H>
struct AlignStep {
  using M = St::MonadOf<Str1>;
  using H1 = St::ElemOf<Str1>;
  using H2 = St::ElemOf<Str2>;
  using R = std::decay_t<std::invoke_result_t<const H&, const These<Fu::ValueOf<H1>, Fu::ValueOf<H2>>&>>;
  using Cell = Fu::Thunk<AlignCell<R, H, H1, H2>, Fu::Maybe<H1>, Fu::Maybe<H2>>;
  struct S {
    St::StateOf<Str1> s1;
    St::StateOf<Str2> s2;
    Fu::Maybe<H1> x;
    bool leftDone;
  };
  using O = St::Out<M, Cell, S>;
  St::StepFnOf<Str1> in1;
  St::StepFnOf<Str2> in2;
  [[no_unique_address]] H h;

  Control::Monad::MValue<M, typename O::StepT> operator()(S&& s) const {
    if (!s.x && !s.leftDone) {
      St::StateOf<Str1> s1 = s.s1;
      return M::bind(in1(std::move(s1)), [s](St::StepOf<Str1> r) -> Control::Monad::MValue<M, typename O::StepT> {
        if (r.isYield()) return O::skip(S{std::move(r.state()), s.s2, std::move(r.element()), false});
        if (r.isSkip()) return O::skip(S{std::move(r.state()), s.s2, std::nullopt, false});
        return O::skip(S{s.s1, s.s2, std::nullopt, true});
      });
    }
    St::StateOf<Str2> s2 = s.s2;
    return M::bind(in2(std::move(s2)), [this, s](St::StepOf<Str2> r) -> Control::Monad::MValue<M, typename O::StepT> {
      if (r.isYield())
        return O::yield(Cell(AlignCell<R, H, H1, H2>{h}, s.x, std::move(r.element())),
                        S{s.s1, std::move(r.state()), std::nullopt, s.leftDone});
      if (r.isSkip()) return O::skip(S{s.s1, std::move(r.state()), s.x, s.leftDone});
      if (s.leftDone) return O::done();
      if (!s.x) impossibleAlignStep();
      return O::yield(Cell(AlignCell<R, H, H1, H2>{h}, s.x, std::nullopt), S{s.s1, s.s2, std::nullopt, false});
    });
  }
};

template <class H, class M, class H1, class S1, class F1, class H2, class S2, class F2>
auto alignStreamWith(H h, const St::Stream<M, H1, S1, F1>& a, const St::Stream<M, H2, S2, F2>& b) {
  using Step = AlignStep<St::Stream<M, H1, S1, F1>, St::Stream<M, H2, S2, F2>, H>;
  using S = typename Step::S;
  return St::Stream<M, typename Step::Cell, S, Step>{Step{a.step, b.step, std::move(h)}, S{a.init, b.init, std::nullopt, false}};
}

// The stream that ends at its first step: one action, made once.
template <class M, class A>
struct NilStep {
  using O = St::Out<M, A, Unit>;
  Control::Monad::MValue<M, typename O::StepT> done = O::done();
  Control::Monad::MValue<M, typename O::StepT> operator()(Unit) const { return done; }
};
template <class M, class A>
St::Stream<M, A, Unit, NilStep<M, A>> nilStream() {
  return {NilStep<M, A>{}, Unit{}};
}

struct MakePair {
  template <class A, class B>
  std::pair<A, B> operator()(const A& a, const B& b) const {
    return {a, b};
  }
};

}  // namespace detail

template <class M>
struct Twinfold<StreamOf<M>> : TwinfoldDefaults<StreamOf<M>> {
  template <class H, class A, class B>
  static auto alignWith(H h, const A& a, const B& b) {
    return detail::alignStreamWith(std::move(h), a, b);
  }
};
template <class M>
struct Align<StreamOf<M>> {
  template <class A>
  static auto nil() {
    return detail::nilStream<M, A>();
  }
};
template <class M>
struct Zip<StreamOf<M>> {
  template <class A, class B>
  static auto zip(const A& a, const B& b) {
    return St::zipWith<M>(detail::MakePair{}, a, b);
  }
  template <class H, class A, class B>
  static auto zipWith(H h, const A& a, const B& b) {
    return St::zipWith<M>(std::move(h), a, b);
  }
};

// Bundles: the element streams aligned or zipped, one-element chunks, no
// source array; the hint the larger (alignment) or the smaller (zip) of the
// inputs' hints, on first demand.
template <class M>
struct Twinfold<BundleOf<M>> : TwinfoldDefaults<BundleOf<M>> {
  template <class H, class A, class B>
  static auto alignWith(H h, const A& a, const B& b) {
    auto hint = Bu::lazyHint([x = a.sSize, y = b.sSize] { return Bu::SizeHint(Data::Raduda::Fusion::Bundle::Size::larger(x.force(), y.force())); });
    return Bu::fromStream(detail::alignStreamWith(std::move(h), a.sElems, b.sElems), std::move(hint));
  }
};
template <class M>
struct Align<BundleOf<M>> {
  template <class A>
  static auto nil() {
    return Bu::fromStream(detail::nilStream<M, A>(), Bu::SizeHint(Bu::Exact{0}));
  }
};
template <class M>
struct Zip<BundleOf<M>> {
  template <class A, class B>
  static auto zip(const A& a, const B& b) {
    return Bu::zipWith(detail::MakePair{}, a, b);
  }
  template <class H, class A, class B>
  static auto zipWith(H h, const A& a, const B& b) {
    return Bu::zipWith(std::move(h), a, b);
  }
};

// A bundle's own zips give the same pairs and hints as its Zip instance.
template <class M, class E, class C, class Src>
inline constexpr bool zipsItself<Bu::Bundle<M, E, C, Src>> = true;
using Bu::zip;
using Bu::zipWith;

// Arrays of any representation V: the two element streams aligned and the
// result filled in one allocation of the longer length.
template <template <class> class V, class H, class A, class B>
auto alignRadudaWith(H h, const V<A>& xs, const V<B>& ys) {
  using R = std::decay_t<std::invoke_result_t<H&, const These<A, B>&>>;
  return Data::Raduda::Generic::unstream<V<R>>(
      Twinfold<BundleOf<Fu::Id>>::alignWith(std::move(h), Data::Raduda::Generic::stream(xs),
                                            Data::Raduda::Generic::stream(ys)));
}

// ---------------------------------------------------------------------------
// Boxed arrays: positions from 0; the alignment is as long as the longer
// array, each element deferred.

template <>
struct Twinfold<Data::Raduda::Raduda<>> : TwinfoldDefaults<Data::Raduda::Raduda<>> {
  template <class H, class A, class B>
  static auto alignWith(H h, const Data::Raduda::Raduda<A>& xs, const Data::Raduda::Raduda<B>& ys) {
    return Internal::alignRadudaWith(std::move(h), xs, ys);
  }
};
template <>
struct Align<Data::Raduda::Raduda<>> {
  template <class A>
  static Data::Raduda::Raduda<A> nil() {
    return {};
  }
};
template <>
struct Zip<Data::Raduda::Raduda<>> {
  template <class A, class B>
  static auto zip(const Data::Raduda::Raduda<A>& xs, const Data::Raduda::Raduda<B>& ys) {
    return Data::Raduda::zip(xs, ys);
  }
  template <class H, class A, class B>
  static auto zipWith(H h, const Data::Raduda::Raduda<A>& xs, const Data::Raduda::Raduda<B>& ys) {
    return Data::Raduda::zipWith(std::move(h), xs, ys);
  }
};
template <>
struct Unzip<Data::Raduda::Raduda<>> : UnzipDefaults<Data::Raduda::Raduda<>> {
  template <class A, class B>
  static auto unzip(const Data::Raduda::Raduda<std::pair<A, B>>& xs) {
    return Internal::unzipDefault(xs);
  }
};
template <>
struct TwinfoldWithIndex<Data::Raduda::Raduda<>> : TwinfoldWithIndexDefaults<Data::Raduda::Raduda<>> {};
template <>
struct ZipWithIndex<Data::Raduda::Raduda<>> {
  template <class H, class A, class B>
  static auto izipWith(H h, const Data::Raduda::Raduda<A>& xs, const Data::Raduda::Raduda<B>& ys) {
    return Data::Raduda::izipWith(std::move(h), xs, ys);
  }
};

}  // namespace Data::Twinfold::Internal

}  // namespace tarnik

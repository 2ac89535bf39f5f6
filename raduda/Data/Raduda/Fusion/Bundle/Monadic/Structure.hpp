#pragma once
// Bundles of a given shape, joins and cuts.

#include <Data/Raduda/Fusion/Bundle/Monadic/Core.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle::Monadic {

namespace detail {

inline Int clamp0(Int n) { return n > 0 ? n : 0; }

// The write action of a chunk from one of two chunk streams joined together.
template <class W1, class W2>
struct EitherWrite {
  std::variant<W1, W2> w;
  template <class PM, class MV>
  auto operator()(PM pm, const MV& target) const {
    if (w.index() == 0) return std::get<0>(w)(pm, target);
    return std::get<1>(w)(pm, target);
  }
};

// The chunk type of two chunk streams with different chunk types joined.
template <class C1, class C2>
struct JoinedChunk {
  using type = Chunk<EitherWrite<decltype(C1::write), decltype(C2::write)>>;
  template <std::size_t I, class C>
  static type from(C c) {
    return type{c.length, {decltype(type::write.w)(std::in_place_index<I>, std::move(c.write))}};
  }
};

// A chunk stream whose chunks are turned into chunks of the joined type.
template <class Str, class J, std::size_t I>
struct JoinChunkStep {
  using M = St::MonadOf<Str>;
  using S = St::StateOf<Str>;
  using H = typename J::type;
  using O = St::Out<M, H, S>;
  St::StepFnOf<Str> in;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s)), [](St::StepOf<Str> r) -> MValue<M, typename O::StepT> {
      if (r.isYield()) return O::yield(J::template from<I>(ValueOf<St::ElemOf<Str>>(Util::force(r.element()))), std::move(r.state()));
      if (r.isSkip()) return O::skip(std::move(r.state()));
      return O::done();
    });
  }
};

template <class Str1, class Str2>
auto appendChunks(Str1 a, Str2 b) {
  using J = JoinedChunk<ValueOf<St::ElemOf<Str1>>, ValueOf<St::ElemOf<Str2>>>;
  using M = St::MonadOf<Str1>;
  if constexpr (std::is_same_v<ValueOf<St::ElemOf<Str1>>, ValueOf<St::ElemOf<Str2>>>) {
    return St::opPlusPlus(std::move(a), std::move(b));
  } else {
    using A = JoinChunkStep<Str1, J, 0>;
    using B = JoinChunkStep<Str2, J, 1>;
    return St::opPlusPlus(Stream<M, typename J::type, St::StateOf<Str1>, A>{A{std::move(a.step)}, std::move(a.init)},
                          Stream<M, typename J::type, St::StateOf<Str2>, B>{B{std::move(b.step)}, std::move(b.init)});
  }
}

// The hint of a join: an unknown first hint gives Unknown without asking for
// the second.
inline Deferred<SizeHint> sumHint(Deferred<SizeHint> a, Deferred<SizeHint> b) {
  return lazyHint([a = std::move(a), b = std::move(b)]() -> SizeHint {
    const SizeHint& x = a.force();
    if (x.isUnknown()) return Unknown{};
    return x + b.force();
  });
}

template <class M, class V>
struct ReplicateChunkStep {
  using H = Chunk<WriteAll<V>>;
  using O = St::Out<M, H, bool>;
  V x;
  Int n;
  MValue<M, typename O::StepT> operator()(bool first) const {
    if (first) return O::yield(H{n, WriteAll<V>{x}}, false);
    return O::done();
  }
};

}  // namespace detail

template <class M, class A>
auto empty() {
  return Monadic::fromStream(St::empty<M, A>(), SizeHint(Exact{0}));
}

template <class M, class A>
auto singleton(A x) {
  return Monadic::fromStream(St::singleton<M>(std::move(x)), SizeHint(Exact{1}));
}

// x, n times; one chunk fills the whole of its slice with x.
template <class M, class A>
auto replicate(Int n, A x) {
  Int len = detail::clamp0(n);
  auto es = St::replicate<M>(n, x);
  using CS = detail::ReplicateChunkStep<M, A>;
  Stream<M, typename CS::H, bool, CS> cs{CS{std::move(x), len}, true};
  return Bundle<M, decltype(es), decltype(cs)>{std::move(es), std::move(cs), std::nullopt, SizeHint(Exact{len})};
}

template <class M, class P>
auto replicateM(Int n, P p) {
  return Monadic::fromStream(St::replicateM<M>(n, std::move(p)), SizeHint(Exact{detail::clamp0(n)}));
}

template <class M, class F>
auto generate(Int n, F f) {
  return Monadic::fromStream(St::generate<M>(n, std::move(f)), SizeHint(Exact{detail::clamp0(n)}));
}

template <class M, class F>
auto generateM(Int n, F f) {
  return Monadic::fromStream(St::generateM<M>(n, std::move(f)), SizeHint(Exact{detail::clamp0(n)}));
}

// The elements of a, then those of b; the chunks of both pass unchanged.
template <ABundle A, ABundle B>
auto opPlusPlus(const A& a, const B& b) {
  using M = typename A::Monad;
  auto es = St::opPlusPlus(a.sElems, b.sElems);
  auto cs = detail::appendChunks(a.sChunks, b.sChunks);
  return Bundle<M, decltype(es), decltype(cs)>{std::move(es), std::move(cs), std::nullopt, detail::sumHint(a.sSize, b.sSize)};
}

// x, then b's elements; b's chunks pass unchanged after x's.
template <class A, ABundle B>
auto cons(A x, const B& b) {
  using M = typename B::Monad;
  auto es = St::cons(x, b.sElems);
  auto cs = detail::appendChunks(detail::oneChunks(St::singleton<M>(std::move(x))), b.sChunks);
  return Bundle<M, decltype(es), decltype(cs)>{std::move(es), std::move(cs), std::nullopt,
                                                 detail::sumHint(SizeHint(Exact{1}), b.sSize)};
}

// b's elements, then x.
template <ABundle B, class A>
auto snoc(const B& b, A x) {
  using M = typename B::Monad;
  auto es = St::snoc(b.sElems, x);
  auto cs = detail::appendChunks(b.sChunks, detail::oneChunks(St::singleton<M>(std::move(x))));
  return Bundle<M, decltype(es), decltype(cs)>{std::move(es), std::move(cs), std::nullopt,
                                                 detail::sumHint(b.sSize, SizeHint(Exact{1}))};
}

// All but the last element; the hint is one less, checked when demanded.
template <ABundle B>
auto init(const B& b) {
  return Monadic::fromStream(St::init(b.sElems), Monadic::lazyHint([h = b.sSize] { return h.force() - SizeHint(Exact{1}); }));
}

template <ABundle B>
auto tail(const B& b) {
  return Monadic::fromStream(St::tail(b.sElems), Monadic::lazyHint([h = b.sSize] { return h.force() - SizeHint(Exact{1}); }));
}

// The first n elements. A negative n counts as 0 in the hint.
template <ABundle B>
auto take(Int n, const B& b) {
  Int m = detail::clamp0(n);
  return Monadic::fromStream(St::take(n, b.sElems), detail::hintOf(b.sSize, [m](const SizeHint& h) { return Size::smallerThan(m, h); }));
}

template <ABundle B>
auto drop(Int n, const B& b) {
  Int m = detail::clamp0(n);
  return Monadic::fromStream(St::drop(n, b.sElems),
                    detail::hintOf(b.sSize, [m](const SizeHint& h) { return Size::clampedSubtract(h, SizeHint(Exact{m})); }));
}

// The n elements after the first i.
template <ABundle B>
auto slice(Int i, Int n, const B& b) {
  Int from = detail::clamp0(i);
  Int m = detail::clamp0(n);
  return Monadic::fromStream(St::slice(i, n, b.sElems), detail::hintOf(b.sSize, [from, m](const SizeHint& h) {
                      return Size::smallerThan(m, Size::clampedSubtract(h, SizeHint(Exact{from})));
                    }));
}

}  // namespace Data::Raduda::Fusion::Bundle::Monadic

}  // namespace tarnik

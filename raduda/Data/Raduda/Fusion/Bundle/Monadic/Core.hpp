#pragma once
// Bundles and chunks; bundles from streams and arrays; moving bundles between
// monads and array types; their length.

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <Data/Raduda/Fusion/Bundle/Size.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic.hpp>
#include <Data/Raduda/Generic/Base.hpp>
#include <Data/Raduda/Generic/Mutable/Base.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle::Monadic {

namespace St = Data::Raduda::Fusion::Stream::Monadic;
using Control::Monad::MValue;
using Data::Unit::Unit;
using Size::Exact;
using Size::Max;
using Size::Unknown;
using St::Stream;
using Util::Deferred;
using Util::force;
using Util::Maybe;
using Util::ValueOf;
using Int = std::int64_t;
using SizeHint = Size::Size;

// One block of a chunk stream: its length and the action that writes its
// elements at indices 0 to length - 1 of the mutable array it is given. The
// action is called as write(PM{}, target) for a primitive-state monad PM and
// returns an action of PM; it reaches the target's interface through the
// target's type, and works for any primitive-state monad.
template <class W>
struct Chunk {
  Int length;
  W write;
};

template <class W>
Chunk(Int, W) -> Chunk<W>;

// The source array of a bundle made from exactly one array, when there is
// none.
struct NoRaduda {};

// A bundle: the elements as a stream, the same elements as a stream of chunks
// that write them into a mutable array, the source array if the bundle was
// made from exactly one, and the length hint. The two streams are
// independent: each runs its own copy of the steps beneath it. The hint is
// deferred: it is worked out, and may fail, only when it is demanded.
template <class M, class Elems, class Chunks, class Src = NoRaduda>
struct Bundle {
  using Monad = M;
  using ElemStream = Elems;
  using ChunkStream = Chunks;
  using Source = Src;

  Elems sElems;
  Chunks sChunks;
  std::optional<Src> sRaduda;
  Deferred<SizeHint> sSize;
};

template <class T>
inline constexpr bool isBundle = false;
template <class M, class E, class C, class Src>
inline constexpr bool isBundle<Bundle<M, E, C, Src>> = true;

template <class T>
concept ABundle = isBundle<std::remove_cvref_t<T>>;

template <class M, class E, class C, class Src>
const E& elements(const Bundle<M, E, C, Src>& b) {
  return b.sElems;
}
template <class M, class E, class C, class Src>
const E& sElems(const Bundle<M, E, C, Src>& b) {
  return b.sElems;
}
template <class M, class E, class C, class Src>
const C& chunks(const Bundle<M, E, C, Src>& b) {
  return b.sChunks;
}
template <class M, class E, class C, class Src>
const C& sChunks(const Bundle<M, E, C, Src>& b) {
  return b.sChunks;
}
template <class M, class E, class C, class Src>
const std::optional<Src>& sRaduda(const Bundle<M, E, C, Src>& b) {
  return b.sRaduda;
}
// The hint, evaluated.
template <class M, class E, class C, class Src>
const SizeHint& size(const Bundle<M, E, C, Src>& b) {
  return b.sSize.force();
}
template <class M, class E, class C, class Src>
const SizeHint& sSize(const Bundle<M, E, C, Src>& b) {
  return b.sSize.force();
}

// The bundle with its hint replaced, unexamined.
template <class M, class E, class C, class Src>
Bundle<M, E, C, Src> sized(Bundle<M, E, C, Src> b, Deferred<SizeHint> h) {
  b.sSize = std::move(h);
  return b;
}

namespace detail {

// The write action of a chunk of one element: x at index 0, unevaluated.
template <class H>
struct WriteOne {
  H x;
  template <class PM, class MV>
  auto operator()(PM, const MV& target) const {
    return Generic::Mutable::Base::basicUnsafeWrite<PM>(target, 0, x);
  }
};

// The write action of a chunk that fills its target with x.
template <class H>
struct WriteAll {
  H x;
  template <class PM, class MV>
  auto operator()(PM, const MV& target) const {
    return Generic::Mutable::Base::basicSet<PM>(target, x);
  }
};

// The write action of a chunk that copies a whole array.
template <class V>
struct CopyArray {
  V v;
  template <class PM, class MV>
  auto operator()(PM, const MV& target) const {
    return Generic::Base::basicUnsafeCopy<PM>(target, v);
  }
};

// The one-element chunk stream of an element stream: the same steps, each
// Yield x turned into a chunk of length 1 that writes x.
template <class Str>
struct OneChunkStep {
  using M = St::MonadOf<Str>;
  using S = St::StateOf<Str>;
  using H = Chunk<WriteOne<St::ElemOf<Str>>>;
  using O = St::Out<M, H, S>;
  using Elements = Str;
  St::StepFnOf<Str> in;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s)), [](St::StepOf<Str> r) -> MValue<M, typename O::StepT> {
      if (r.isYield()) return O::yield(H{1, WriteOne<St::ElemOf<Str>>{std::move(r.element())}}, std::move(r.state()));
      if (r.isSkip()) return O::skip(std::move(r.state()));
      return O::done();
    });
  }
};

template <class Str>
auto oneChunks(Str s) {
  using Step = OneChunkStep<Str>;
  return Stream<St::MonadOf<Str>, typename Step::H, St::StateOf<Str>, Step>{Step{std::move(s.step)}, std::move(s.init)};
}

// A hint computed now when that cannot fail and its input is known, else on
// first demand.
//
// h is usually a bundle's own hint; only a copy of it is handed to code that
// may run out of line (see Util::Deferred).
template <class F>
Deferred<SizeHint> hintOf(const Deferred<SizeHint>& h, F f) {
  Deferred<SizeHint> c = h;
  if (c.hasValue()) return f(SizeHint(c.force()));
  return Deferred<SizeHint>::delay([c = std::move(c), f] { return f(c.force()); });
}
}  // namespace detail

// A hint whose computation may fail: always worked out on first demand.
template <class F>
Deferred<SizeHint> lazyHint(F f) {
  return Deferred<SizeHint>::delay(std::move(f));
}

// The bundle of a stream with hint h: its chunks are one element each.
// Always inlined, so the stream's seed stays a value the optimizer sees.
template <class M, class H, class S, class F>
[[gnu::always_inline]] inline auto fromStream(Stream<M, H, S, F> s, Deferred<SizeHint> h) {
  auto cs = detail::oneChunks(s);
  return Bundle<M, Stream<M, H, S, F>, decltype(cs)>{std::move(s), std::move(cs), std::nullopt, std::move(h)};
}

// Element i of array v, read now and handed on as stored (a boxed array's
// element unevaluated).
template <class V>
auto readAt(const V& v, Int i) {
  return Generic::Base::basicUnsafeIndexM<Util::BoxMonad>(v, i).unBox;
}

namespace detail {

template <class M, class V>
using ReadHandle = std::remove_cvref_t<decltype(Generic::Base::basicUnsafeIndexM<Util::BoxMonad>(std::declval<const V&>(), 0).unBox)>;

template <class M, class V>
struct ArrayElemStep {
  using H = ReadHandle<M, V>;
  using O = St::Out<M, H, Int>;
  V v;
  // The bound is the array's own length (it never changes), so that an
  // index check inside the read is seen to be the same test.
  MValue<M, typename O::StepT> operator()(Int i) const {
    if (i < Generic::Base::basicLength(v)) return O::yield(Monadic::readAt(v, i), i + 1);
    return O::done();
  }
};

template <class M, class V>
struct ArrayChunkStep {
  using H = Chunk<CopyArray<V>>;
  using O = St::Out<M, H, bool>;
  V v;
  Int n;
  MValue<M, typename O::StepT> operator()(bool first) const {
    if (first) return O::yield(H{n, CopyArray<V>{v}}, false);
    return O::done();
  }
};

// The arrays of a list visited in turn: the next array to enter, or the
// current array with the next index into it.
template <class M, class V>
struct ArraysElemStep {
  using H = ReadHandle<M, V>;
  using S = St::Phase<std::size_t, std::pair<std::size_t, Int>>;
  using O = St::Out<M, H, S>;
  std::shared_ptr<const std::vector<V>> vs;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    if (!s.isSecond()) {
      std::size_t k = s.inFirst();
      if (k >= vs->size()) return O::done();
      return O::skip(S::second({k, 0}));
    }
    auto [k, i] = s.inSecond();
    const V& v = (*vs)[k];
    if (i < Generic::Base::basicLength(v)) return O::yield(Monadic::readAt(v, i), S::second({k, i + 1}));
    return O::skip(S::first(k + 1));
  }
};

template <class M, class V>
struct ArraysChunkStep {
  using H = Chunk<CopyArray<V>>;
  using O = St::Out<M, H, std::size_t>;
  std::shared_ptr<const std::vector<V>> vs;
  MValue<M, typename O::StepT> operator()(std::size_t k) const {
    if (k >= vs->size()) return O::done();
    const V& v = (*vs)[k];
    return O::yield(H{Generic::Base::basicLength(v), CopyArray<V>{v}}, k + 1);
  }
};

// concatRadudas: the outer stream's state, or the current array with the
// next index and the outer state to resume from.
template <class Str>
struct ConcatArraysElemStep {
  using M = St::MonadOf<Str>;
  using V = ValueOf<St::ElemOf<Str>>;
  using H = ReadHandle<M, V>;
  struct Inner {
    V v;
    Int i;
    St::StateOf<Str> outer;
  };
  using S = St::Phase<St::StateOf<Str>, Inner>;
  using O = St::Out<M, H, S>;
  St::StepFnOf<Str> in;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    if (s.isSecond()) {
      Inner& c = s.inSecond();
      if (c.i < Generic::Base::basicLength(c.v)) return O::yield(Monadic::readAt(c.v, c.i), S::second(Inner{c.v, c.i + 1, std::move(c.outer)}));
      return O::skip(S::first(std::move(c.outer)));
    }
    return M::bind(in(std::move(s.inFirst())), [](St::StepOf<Str> r) -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        return O::skip(S::second(Inner{Util::force(r.element()), 0, std::move(r.state())}));
      }
      if (r.isSkip()) return O::skip(S::first(std::move(r.state())));
      return O::done();
    });
  }
};

template <class Str>
struct ConcatArraysChunkStep {
  using M = St::MonadOf<Str>;
  using V = ValueOf<St::ElemOf<Str>>;
  using H = Chunk<CopyArray<V>>;
  using S = St::StateOf<Str>;
  using O = St::Out<M, H, S>;
  St::StepFnOf<Str> in;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    return M::bind(in(std::move(s)), [](St::StepOf<Str> r) -> MValue<M, typename O::StepT> {
      if (r.isYield()) {
        const V& v = Util::force(r.element());
        return O::yield(H{Generic::Base::basicLength(v), CopyArray<V>{v}}, std::move(r.state()));
      }
      if (r.isSkip()) return O::skip(std::move(r.state()));
      return O::done();
    });
  }
};

}  // namespace detail

// The elements of array v, read unevaluated; one chunk copies the whole of v.
template <class M, Generic::Base::RadudaInstance V>
auto fromRaduda(V v) {
  Int n = Generic::Base::basicLength(v);
  using ES = detail::ArrayElemStep<M, V>;
  using CS = detail::ArrayChunkStep<M, V>;
  Stream<M, typename ES::H, Int, ES> es{ES{v}, 0};
  Stream<M, typename CS::H, bool, CS> cs{CS{v, n}, true};
  return Bundle<M, decltype(es), decltype(cs), V>{std::move(es), std::move(cs), std::move(v), SizeHint(Exact{n})};
}

// The elements of the arrays of a list, array after array; one chunk per
// array.
template <class M, std::ranges::input_range R>
auto fromRadudas(R&& arrays) {
  using V = std::ranges::range_value_t<R>;
  auto vs = St::listData(std::forward<R>(arrays));
  // The total is read off the arrays when first demanded; a sum that does
  // not fit raises the checked-addition overflow failure rather than wrap.
  Deferred<Int> total = Deferred<Int>::delay([vs] {
    Int n = 0;
    for (const V& v : *vs) n = Size::checkedAdd(n, Generic::Base::basicLength(v));
    return n;
  });
  using ES = detail::ArraysElemStep<M, V>;
  using CS = detail::ArraysChunkStep<M, V>;
  Stream<M, typename ES::H, typename ES::S, ES> es{ES{vs}, ES::S::first(0)};
  Stream<M, typename CS::H, std::size_t, CS> cs{CS{vs}, 0};
  return Bundle<M, decltype(es), decltype(cs)>{std::move(es), std::move(cs), std::nullopt, SizeHint(Exact{total})};
}

// The elements of the arrays that a bundle's elements are; one chunk per
// array. Only the bundle's element stream is used.
template <ABundle B>
auto concatRadudas(const B& b) {
  using Str = typename B::ElemStream;
  using M = typename B::Monad;
  using ES = detail::ConcatArraysElemStep<Str>;
  using CS = detail::ConcatArraysChunkStep<Str>;
  Stream<M, typename ES::H, typename ES::S, ES> es{ES{b.sElems.step}, ES::S::first(b.sElems.init)};
  Stream<M, typename CS::H, St::StateOf<Str>, CS> cs{CS{b.sElems.step}, b.sElems.init};
  return Bundle<M, decltype(es), decltype(cs)>{std::move(es), std::move(cs), std::nullopt, SizeHint(Unknown{})};
}

// The same elements as a bundle of another array type: chunks rebuilt one
// element each, no source array.
template <ABundle B>
auto reRaduda(const B& b) {
  return Monadic::fromStream(b.sElems, b.sSize);
}

// A bundle in Id moved to monad M2: each step's result handed on through
// M2's return. Chunks, source array and hint pass unchanged.
template <class M2, ABundle B>
auto lift(const B& b) {
  auto up = [](auto step) { return M2::pure(std::move(step)); };
  auto es = St::trans<Util::Id, M2>(up, b.sElems);
  auto cs = St::trans<Util::Id, M2>(up, b.sChunks);
  return Bundle<M2, decltype(es), decltype(cs), typename B::Source>{std::move(es), std::move(cs), b.sRaduda, b.sSize};
}

// The bundle moved to monad M2: t turns each step action of its monad into
// one of M2.
template <class M2, class T, ABundle B>
auto trans(T t, const B& b) {
  using M = typename B::Monad;
  auto es = St::trans<M, M2>(t, b.sElems);
  auto cs = St::trans<M, M2>(t, b.sChunks);
  return Bundle<M2, decltype(es), decltype(cs), typename B::Source>{std::move(es), std::move(cs), b.sRaduda, b.sSize};
}

// The number of elements: from an exact hint without stepping, otherwise by
// adding up the chunk lengths.
template <ABundle B>
auto length(const B& b) {
  using M = typename B::Monad;
  const SizeHint& h = b.sSize.force();
  if (h.isExact()) return M::pure(h.number().force());
  using C = ValueOf<St::ElemOf<typename B::ChunkStream>>;
  return St::foldlPrime([](Int n, const C& c) { return Data::Int::wrappingAdd(n, c.length); }, Int{0}, b.sChunks);
}

// True when there is no element: from an exact hint without stepping,
// otherwise when every chunk is empty.
template <ABundle B>
auto null(const B& b) {
  using M = typename B::Monad;
  const SizeHint& h = b.sSize.force();
  if (h.isExact()) return M::pure(h.number().force() == 0);
  using H = St::ElemOf<typename B::ChunkStream>;
  if constexpr (std::is_same_v<M, Util::Id>) {
    // The rest of the chunks are a deferred value in Id: looked at only while
    // those so far are empty.
    return !St::findIndex([](const ValueOf<H>& c) { return c.length != 0; }, b.sChunks).has_value();
  } else if constexpr (M::direct) {
    // The rest is bound before a chunk is looked at: every step runs.
    return St::foldlPrime([](bool all, const ValueOf<H>& c) { return all && c.length == 0; }, true, b.sChunks);
  } else {
    return St::foldrHandles<M, bool>(
        b.sChunks, [](H c, bool rest) { return M::pure(Util::force(c).length == 0 && rest); }, [] { return M::pure(true); });
  }
}

}  // namespace Data::Raduda::Fusion::Bundle::Monadic

}  // namespace tarnik

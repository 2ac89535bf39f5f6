#pragma once
// Filling mutable arrays from streams and bundles, streaming them out, and
// transforming them in place; the chunk fill `vunstream`.
//
// Hints, stream lengths and transformers are promises of the caller. Every
// bounded fill compares before it writes and raises the library's internal
// error when a promise is broken, so nothing is ever written out of bounds;
// positions and sizes are added with checked arithmetic.

#include <Data/Raduda/Fusion/Bundle/Monadic.hpp>
#include <Data/Raduda/Generic/Base.hpp>
#include <Data/Raduda/Generic/Mutable/Growth.hpp>

namespace tarnik {

namespace Data::Raduda::Generic::Mutable {

namespace St = Fusion::Stream::Monadic;
namespace BM = Fusion::Bundle::Monadic;
using SizeHint = Fusion::Bundle::Size::Size;

namespace detail {

// Sites of the internal errors raised when a promise is broken.
inline constexpr Int lineFill = 1003;
inline constexpr Int lineFillR = 1004;
inline constexpr Int lineUnstream = 1005;
inline constexpr Int lineUnstreamR = 1006;
inline constexpr Int lineTransform = 1007;
inline constexpr Int lineTransformR = 1008;
inline constexpr Int lineAppend = 1009;
inline constexpr Int linePrepend = 1010;
inline constexpr Int lineVunstream = 1011;

// Runs a stream in a direct monad from its initial state, handing each
// element to onYield; Skip steps do nothing.
template <class Str, class OnYield>
[[gnu::always_inline, gnu::flatten]] inline void draw(const Str& s, OnYield&& onYield) {
  static_assert(St::MonadOf<Str>::direct, "fills run in a direct monad");
  auto state = s.init;
  for (;;) {
    auto r = s.step(std::move(state));
    if (r.isDone()) return;
    if (r.isYield()) onYield(std::move(r.element()));
    state = std::move(r.state());
  }
}

}  // namespace detail

// Writes x at i, growing v at the back first (by max(length, 1), the new tail
// initialised) when i is not below the length. Requires 0 <= i <= length.
template <class PM, class MV, class H>
auto unsafeAppend1(const MV& v, Int i, H&& x) {
  detail::requireDirect<PM>();
  const Int len = MB::basicLength(v);
  if (i < len) {
    if (i < 0) detail::failTrust(detail::lineAppend, "unsafeAppend1", i, len);
    MB::basicUnsafeWrite<PM>(v, i, std::forward<H>(x));
    return PM::pure(v);
  }
  if (i > len) detail::failTrust(detail::lineAppend, "unsafeAppend1", i, len);
  MV w = Mutable::growStepAppend<PM>(v);
  MB::basicUnsafeWrite<PM>(w, i, std::forward<H>(x));
  return PM::pure(std::move(w));
}

// Writes x at i - 1, growing v at the front first (by max(length, 1), the new
// front initialised) when i is 0; yields the array and the index written.
// Requires 0 <= i <= length.
template <class PM, class MV, class H>
auto unsafePrepend1(const MV& v, Int i, H&& x) {
  detail::requireDirect<PM>();
  const Int len = MB::basicLength(v);
  if (i < 0 || i > len) detail::failTrust(detail::linePrepend, "unsafePrepend1", i, len);
  if (i != 0) {
    MB::basicUnsafeWrite<PM>(v, i - 1, std::forward<H>(x));
    return PM::pure(std::pair<MV, Int>(v, i - 1));
  }
  auto [w, delta] = Mutable::growStepPrepend<PM>(v);
  MB::basicUnsafeWrite<PM>(w, delta - 1, std::forward<H>(x));
  return PM::pure(std::pair<MV, Int>(std::move(w), delta - 1));
}

namespace detail {

// The element fill at the back: one allocation of the bound, or appends.
template <class PM, class MV, class B>
MV unstreamWith(const B& b, const char* location) {
  detail::requireDirect<PM>();
  const SizeHint& h = b.sSize.force();
  if (auto bound = Fusion::Bundle::Size::upperBound(h)) {
    const Int n = *bound;
    MV buf = MB::basicUnsafeNew<PM, MV>(n);
    Int m = 0;
    detail::draw(b.sElems, [&](auto&& x) {
      if (m >= n) failTrust(lineUnstream, location, m, n);
      MB::basicUnsafeWrite<PM>(buf, m, std::move(x));
      ++m;
    });
    return MB::basicUnsafeSlice(0, m, buf);
  }
  // Appends; the buffer is the fill's alone, so its growth may reuse it.
  MV buf = MB::basicUnsafeNew<PM, MV>(0);
  Int m = 0;
  detail::draw(b.sElems, [&](auto&& x) {
    if (m >= MB::basicLength(buf)) buf = Mutable::growStepAppendOwned<PM>(std::move(buf));
    MB::basicUnsafeWrite<PM>(buf, m, std::move(x));
    ++m;
  });
  return MB::basicUnsafeSlice(0, m, buf);
}

// The element fill at the front: the first element ends up last.
template <class PM, class MV, class B>
MV unstreamRWith(const B& b, const char* location) {
  detail::requireDirect<PM>();
  const SizeHint& h = b.sSize.force();
  if (auto bound = Fusion::Bundle::Size::upperBound(h)) {
    const Int n = *bound;
    MV buf = MB::basicUnsafeNew<PM, MV>(n);
    Int i = n;
    detail::draw(b.sElems, [&](auto&& x) {
      if (i <= 0) failTrust(lineUnstreamR, location, n - i, n);
      --i;
      MB::basicUnsafeWrite<PM>(buf, i, std::move(x));
    });
    return MB::basicUnsafeSlice(i, n - i, buf);
  }
  MV buf = MB::basicUnsafeNew<PM, MV>(0);
  Int i = 0;
  detail::draw(b.sElems, [&](auto&& x) {
    auto [w, j] = Mutable::unsafePrepend1<PM>(buf, i, std::move(x));
    buf = std::move(w);
    i = j;
  });
  return MB::basicUnsafeSlice(i, MB::basicLength(buf) - i, buf);
}

}  // namespace detail

// A new array of a bundle's elements (streams in PM), filled element by
// element: the bound of an Exact/Max hint allocated once, else appends.
template <class PM, class MV, BM::ABundle B>
auto munstream(const B& b) {
  return PM::pure(detail::unstreamWith<PM, MV>(b, "munstream"));
}

// As munstream, for a pure bundle.
template <class PM, class MV, BM::ABundle B>
auto unstream(const B& b) {
  return PM::pure(detail::unstreamWith<PM, MV>(b, "unstream"));
}

// The elements in reverse stream order, filled from the back.
template <class PM, class MV, BM::ABundle B>
auto munstreamR(const B& b) {
  return PM::pure(detail::unstreamRWith<PM, MV>(b, "munstreamR"));
}
template <class PM, class MV, BM::ABundle B>
auto unstreamR(const B& b) {
  return PM::pure(detail::unstreamRWith<PM, MV>(b, "unstreamR"));
}

// Writes s's elements from index 0 up; yields the written prefix.
template <class PM, class MV, St::AStream S>
auto fill(const MV& v, const S& s) {
  detail::requireDirect<PM>();
  const Int n = MB::basicLength(v);
  Int m = 0;
  detail::draw(s, [&](auto&& x) {
    if (m >= n) detail::failTrust(detail::lineFill, "fill", m, n);
    MB::basicUnsafeWrite<PM>(v, m, std::move(x));
    ++m;
  });
  return PM::pure(MB::basicUnsafeSlice(0, m, v));
}

// Writes s's elements from the last index down; yields the written suffix.
template <class PM, class MV, St::AStream S>
auto fillR(const MV& v, const S& s) {
  detail::requireDirect<PM>();
  const Int n = MB::basicLength(v);
  Int i = n;
  detail::draw(s, [&](auto&& x) {
    if (i <= 0) detail::failTrust(detail::lineFillR, "fillR", n - i, n);
    --i;
    MB::basicUnsafeWrite<PM>(v, i, std::move(x));
  });
  return PM::pure(MB::basicUnsafeSlice(i, n - i, v));
}

namespace detail {

// The step of mstream (Down = false) and mstreamR (Down = true): element i
// read when the step runs. `pulled` counts the reads for the in-place
// transforms.
template <class PM, class MV, bool Down>
struct MStreamStep {
  using H = decltype(MB::basicUnsafeRead<PM>(std::declval<const MV&>(), Int{}));
  using O = St::Out<PM, H, Int>;
  MV v;
  Int n;
  Int* pulled = nullptr;
  typename O::StepT operator()(Int i) const {
    if constexpr (Down) {
      const Int j = i - 1;
      if (j < 0) return O::done();
      if (pulled) ++*pulled;
      return O::yield(MB::basicUnsafeRead<PM>(v, j), j);
    } else {
      if (i >= n) return O::done();
      if (pulled) ++*pulled;
      return O::yield(MB::basicUnsafeRead<PM>(v, i), i + 1);
    }
  }
};

template <class PM, class MV, bool Down>
auto mstreamCounting(const MV& v, Int* pulled) {
  detail::requireDirect<PM>();
  using Step = MStreamStep<PM, MV, Down>;
  const Int n = MB::basicLength(v);
  return St::Stream<PM, typename Step::H, Int, Step>{Step{v, n, pulled}, Down ? n : 0};
}

}  // namespace detail

// v's elements in index order, each read when its step runs; the length is
// the one when the stream is made.
template <class PM, class MV>
auto mstream(const MV& v) {
  return detail::mstreamCounting<PM, MV, false>(v, nullptr);
}
template <class PM, class MV>
auto mstreamR(const MV& v) {
  return detail::mstreamCounting<PM, MV, true>(v, nullptr);
}

// v streamed through the transformer f and written back from the front. f
// must never have yielded more elements than it pulled: an output that would
// overwrite an element not yet read raises the internal error.
template <class PM, class MV, class F>
auto transform(F f, const MV& v) {
  Int pulled = 0;
  auto s = f(detail::mstreamCounting<PM, MV, false>(v, &pulled));
  Int w = 0;
  detail::draw(s, [&](auto&& x) {
    if (w >= pulled) detail::failTrust(detail::lineTransform, "transform", w, pulled);
    MB::basicUnsafeWrite<PM>(v, w, std::move(x));
    ++w;
  });
  return PM::pure(MB::basicUnsafeSlice(0, w, v));
}

// The same from the back.
template <class PM, class MV, class F>
auto transformR(F f, const MV& v) {
  const Int n = MB::basicLength(v);
  Int pulled = 0;
  auto s = f(detail::mstreamCounting<PM, MV, true>(v, &pulled));
  Int w = n;
  detail::draw(s, [&](auto&& x) {
    if (n - w >= pulled) detail::failTrust(detail::lineTransformR, "transformR", n - w, pulled);
    --w;
    MB::basicUnsafeWrite<PM>(v, w, std::move(x));
  });
  return PM::pure(MB::basicUnsafeSlice(w, n - w, v));
}

namespace detail {

// Whether a chunk stream is the one-element chunk stream of an element stream
// (`Fusion::Bundle::Monadic::fromStream`), and that element stream.
template <class C>
inline constexpr bool oneElementChunks = false;
template <class M, class H, class S, class Str>
inline constexpr bool oneElementChunks<St::Stream<M, H, S, BM::detail::OneChunkStep<Str>>> = true;

template <class C>
auto elementsOfChunks(const C& cs) {
  using Str = typename std::remove_cvref_t<decltype(cs.step)>::Elements;
  return Str{cs.step.in, cs.init};
}

// vunstream of one-element chunks, element by element from the stream beneath
// them: the same allocations, growth, checks and writes, without a chunk and a
// one-element slice per element. The growing buffer is the fill's alone.
template <class PM, class MV, class C>
[[gnu::always_inline]] inline MV vunstreamOnes(const C& cs, const SizeHint& h) {
  const auto elems = detail::elementsOfChunks(cs);
  if (auto bound = Fusion::Bundle::Size::upperBound(h)) {
    const Int n = *bound;
    MV buf = MB::basicUnsafeNew<PM, MV>(n);
    Int pos = 0;
    detail::draw(elems, [&](auto&& x) {
      if (pos >= n) failTrust(lineVunstream, "vunstream", pos + 1, n);
      MB::basicUnsafeWrite<PM>(buf, pos, std::move(x));
      ++pos;
    });
    return MB::basicUnsafeSlice(0, pos, buf);
  }
  MV buf = MB::basicUnsafeNew<PM, MV>(0);
  Int pos = 0;
  detail::draw(elems, [&](auto&& x) {
    const Int cap = MB::basicLength(buf);
    if (pos >= cap) {
      const Int delta = cap > 1 ? cap : 1;
      addChecked(cap, delta);
      buf = OwnedGrowth<MV>::template grow<PM>(std::move(buf), delta);
    }
    MB::basicUnsafeWrite<PM>(buf, pos, std::move(x));
    ++pos;
  });
  return MB::basicUnsafeSlice(0, pos, buf);
}

}  // namespace detail

// The chunk fill: a new array of MutableOf<V> holding the chunks' elements.
// An Exact/Max hint allocates its bound once, and every chunk must fit in it;
// otherwise the buffer grows before a chunk that does not fit, by
// max(max(capacity, 1), needed - capacity), the new slots not initialised.
template <class PM, class V, BM::ABundle B>
auto vunstream(const B& b) {
  detail::requireDirect<PM>();
  using MV = Generic::Base::MutableOf<V>;
  const SizeHint& h = b.sSize.force();
  if constexpr (detail::oneElementChunks<typename B::ChunkStream>) {
    return PM::pure(detail::vunstreamOnes<PM, MV>(b.sChunks, h));
  } else {
    auto chunkOf = [](auto& r) -> decltype(auto) { return Fusion::Util::force(r.element()); };
    if (auto bound = Fusion::Bundle::Size::upperBound(h)) {
      const Int n = *bound;
      MV buf = MB::basicUnsafeNew<PM, MV>(n);
      Int pos = 0;
      auto state = b.sChunks.init;
      for (;;) {
        auto r = b.sChunks.step(std::move(state));
        if (r.isDone()) break;
        if (r.isYield()) {
          const auto& c = chunkOf(r);
          const Int m = c.length;
          if (m < 0) detail::failTrust(detail::lineVunstream, "vunstream", m, n - pos);
          const Int next = detail::addChecked(pos, m);
          if (next > n) detail::failTrust(detail::lineVunstream, "vunstream", next, n);
          c.write(PM{}, MB::basicUnsafeSlice(pos, m, buf));
          pos = next;
        }
        state = std::move(r.state());
      }
      return PM::pure(MB::basicUnsafeSlice(0, pos, buf));
    }
    MV buf = MB::basicUnsafeNew<PM, MV>(0);
    Int pos = 0;
    auto state = b.sChunks.init;
    for (;;) {
      auto r = b.sChunks.step(std::move(state));
      if (r.isDone()) break;
      if (r.isYield()) {
        const auto& c = chunkOf(r);
        const Int m = c.length;
        const Int cap = MB::basicLength(buf);
        if (m < 0) detail::failTrust(detail::lineVunstream, "vunstream", m, cap - pos);
        const Int needed = detail::addChecked(pos, m);
        if (cap < needed) {
          const Int k = cap > 1 ? cap : 1;
          const Int delta = k > needed - cap ? k : needed - cap;
          detail::addChecked(cap, delta);
          buf = MB::basicUnsafeGrow<PM>(buf, delta);
        }
        c.write(PM{}, MB::basicUnsafeSlice(pos, m, buf));
        pos = needed;
      }
      state = std::move(r.state());
    }
    return PM::pure(MB::basicUnsafeSlice(0, pos, buf));
  }
}

template <class PM, class MV>
auto clear(const MV& v) {
  return MB::basicClear<PM>(v);
}

template <class PM, class MV, class H>
auto set(const MV& v, H&& x) {
  return MB::basicSet<PM>(v, std::forward<H>(x));
}

}  // namespace Data::Raduda::Generic::Mutable

}  // namespace tarnik

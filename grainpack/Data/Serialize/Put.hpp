#pragma once
// Writer steps: a value paired with the builder of the bytes the step
// writes. Steps combine in sequence (the left step's bytes first) and do no
// work until a runner drives the builder; the byte-level work is the
// platform builder's, shared with `Data.ByteSerial`.

#include <cstdint>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

#include <Data/ByteSerial.hpp>
#include <Data/ByteString.hpp>
#include <Data/ByteString/Builder.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/ByteString/Short.hpp>
#include <Data/Array.hpp>
#include <Data/Either.hpp>
#include <Data/IntMap.hpp>
#include <Data/IntSet.hpp>
#include <Data/Int.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Map.hpp>
#include <Data/Sequence.hpp>
#include <Data/Set.hpp>
#include <Data/Tree.hpp>
#include <Data/Unit.hpp>
#include <Data/Word.hpp>

namespace tarnik {

namespace Data::Serialize::Put {

using Data::ByteString::ByteString;
using Data::ByteString::Builder::Builder;
using Data::ByteString::Lazy::LazyByteString;
using Data::ByteString::Short::ShortByteString;
using Data::Int::Int;
using Data::Int::Int16;
using Data::Int::Int32;
using Data::Int::Int64;
using Data::Int::Int8;
using Data::Unit::Unit;
using Data::Word::Word;
using Data::Word::Word16;
using Data::Word::Word32;
using Data::Word::Word64;
using Data::Word::Word8;

// One step's content: its value (deferred) and its finished builder.
template <class A>
struct PairS {
  Data::Lazy::Lazy<A> value;
  Builder builder;
};
// The unit step needs no deferred cell: its value is known.
template <>
struct PairS<Unit> {
  Unit value;
  Builder builder;
};

template <class A>
struct PutM {
  PairS<A> unPutPair;
};
using Put = PutM<Unit>;

template <class A>
const PairS<A>& unPut(const PutM<A>& m) noexcept {
  return m.unPutPair;
}
template <class A>
const A& valueOf(const PairS<A>& p) {
  if constexpr (std::is_same_v<A, Unit>)
    return p.value;
  else
    return p.value.force();
}

// --- composition ------------------------------------------------------

template <class A>
PutM<std::decay_t<A>> pure(A&& x) {
  using T = std::decay_t<A>;
  if constexpr (std::is_same_v<T, Unit>)
    return Put{{Unit{}, Builder()}};
  else
    return PutM<T>{{Data::Lazy::Lazy<T>(std::forward<A>(x)), Builder()}};
}
template <class A>
auto return_(A&& x) {
  return pure(std::forward<A>(x));
}

namespace detail {
template <class B, class F>
PairS<B> withValue(F f, Builder b) {
  if constexpr (std::is_same_v<B, Unit>) {
    (void)f;
    return {Unit{}, std::move(b)};
  } else {
    return {Data::Lazy::Lazy<B>::delay(std::move(f)), std::move(b)};
  }
}
}  // namespace detail

template <class F, class A, class B = std::decay_t<std::invoke_result_t<F&, const A&>>>
PutM<B> fmap(F f, const PutM<A>& m) {
  return PutM<B>{detail::withValue<B>([f = std::move(f), p = m.unPutPair]() mutable { return f(valueOf(p)); },
                                      m.unPutPair.builder)};
}
template <class B, class A>
PutM<std::decay_t<B>> opLessDollar(B&& x, const PutM<A>& m) {
  PutM<std::decay_t<B>> r = pure(std::forward<B>(x));
  r.unPutPair.builder = m.unPutPair.builder;
  return r;
}

// `*>` and `>>`: both steps' bytes, the right step's value.
template <class A, class B>
PutM<B> opStarGreater(const PutM<A>& m, const PutM<B>& k) {
  return PutM<B>{{k.unPutPair.value, Data::ByteString::Builder::append(m.unPutPair.builder, k.unPutPair.builder)}};
}
template <class A, class B>
PutM<B> opGreaterGreater(const PutM<A>& m, const PutM<B>& k) {
  return opStarGreater(m, k);
}
// `<*`: both steps' bytes, the left step's value.
template <class A, class B>
PutM<A> opLessStar(const PutM<A>& m, const PutM<B>& k) {
  return PutM<A>{{m.unPutPair.value, Data::ByteString::Builder::append(m.unPutPair.builder, k.unPutPair.builder)}};
}
template <class F, class A, class B, class C = std::decay_t<std::invoke_result_t<F&, const A&, const B&>>>
PutM<C> liftA2(F f, const PutM<A>& ma, const PutM<B>& mb) {
  return PutM<C>{detail::withValue<C>(
      [f = std::move(f), a = ma.unPutPair, b = mb.unPutPair]() mutable { return f(valueOf(a), valueOf(b)); },
      Data::ByteString::Builder::append(ma.unPutPair.builder, mb.unPutPair.builder))};
}
template <class F, class A>
auto opLessStarGreater(const PutM<F>& mf, const PutM<A>& mx) {
  return liftA2([](const F& f, const A& x) { return f(x); }, mf, mx);
}
// `>>=`: f is applied to m's value when the right step is first needed.
template <class A, class F>
auto opGreaterGreaterEqual(const PutM<A>& m, F f) {
  using R = std::decay_t<std::invoke_result_t<F&, const A&>>;
  using Bv = std::decay_t<decltype(valueOf(std::declval<R>().unPutPair))>;
  auto next = Data::Lazy::Lazy<R>::delay([p = m.unPutPair, f = std::move(f)]() mutable { return f(valueOf(p)); });
  Builder rest = Builder::delay([next] { return next.force().unPutPair.builder; });
  return PutM<Bv>{detail::withValue<Bv>([next] { return valueOf(next.force().unPutPair); },
                                        Data::ByteString::Builder::append(m.unPutPair.builder, rest))};
}

// The unit step's monoid.
inline const Put& mempty() {
  static const Put e{{Unit{}, Builder()}};
  return e;
}
inline Put opLessGreater(const Put& a, const Put& b) { return opStarGreater(a, b); }
inline Put mappend(const Put& a, const Put& b) { return opStarGreater(a, b); }
template <std::ranges::input_range R>
Put mconcat(R&& steps) {
  Builder b;
  for (const Put& s : steps) b = Data::ByteString::Builder::append(std::move(b), s.unPutPair.builder);
  return Put{{Unit{}, std::move(b)}};
}
// A non-empty list, first element first.
template <std::ranges::input_range R>
Put sconcat(R&& steps) {
  return mconcat(std::forward<R>(steps));
}
// w's bytes n times (none for n below 1).
Put stimes(Int n, const Put& w);

// --- builder access and runners -----------------------------------------

inline Put tell(Builder b) { return Put{{Unit{}, std::move(b)}}; }
inline Put putBuilder(Builder b) { return tell(std::move(b)); }
// Writes nothing and ends the current chunk of the lazy output.
Put flush();

template <class A>
const Builder& execPut(const PutM<A>& m) noexcept {
  return m.unPutPair.builder;
}
ByteString runPut(const Put& m);
LazyByteString runPutLazy(const Put& m);
template <class A>
std::pair<A, ByteString> runPutM(const PutM<A>& m) {
  return {valueOf(m.unPutPair), Data::ByteString::Lazy::toStrict(Data::ByteString::Builder::toLazyByteString(m.unPutPair.builder))};
}
template <class A>
std::pair<A, LazyByteString> runPutMLazy(const PutM<A>& m) {
  return {valueOf(m.unPutPair), Data::ByteString::Builder::toLazyByteString(m.unPutPair.builder)};
}
template <class A>
std::pair<A, Builder> runPutMBuilder(const PutM<A>& m) {
  return {valueOf(m.unPutPair), m.unPutPair.builder};
}

// The length of putVal's bytes written by putLen, then those bytes; putVal
// runs to one byte string first, when the builder reaches this step.
template <class L>
Put putNested(L putLen, const Put& putVal) {
  return tell(Builder::delay([putLen = std::move(putLen), v = putVal.unPutPair.builder]() mutable {
    ByteString bs = runPut(tell(v));
    Put len = putLen(static_cast<Int64>(bs.size()));
    return Data::ByteString::Builder::append(len.unPutPair.builder, Data::ByteString::Builder::byteString(bs));
  }));
}

// --- fixed-width integers -----------------------------------------------

namespace B = Data::ByteString::Builder;
inline Put putWord8(Word8 x) { return tell(B::word8(x)); }
inline Put putInt8(Int8 x) { return tell(B::int8(x)); }
inline Put putWord16be(Word16 x) { return tell(B::word16BE(x)); }
inline Put putWord16le(Word16 x) { return tell(B::word16LE(x)); }
inline Put putWord16host(Word16 x) { return tell(B::word16Host(x)); }
inline Put putWord32be(Word32 x) { return tell(B::word32BE(x)); }
inline Put putWord32le(Word32 x) { return tell(B::word32LE(x)); }
inline Put putWord32host(Word32 x) { return tell(B::word32Host(x)); }
inline Put putWord64be(Word64 x) { return tell(B::word64BE(x)); }
inline Put putWord64le(Word64 x) { return tell(B::word64LE(x)); }
inline Put putWord64host(Word64 x) { return tell(B::word64Host(x)); }
inline Put putWordhost(Word x) { return tell(B::wordHost(x)); }
inline Put putInt16be(Int16 x) { return tell(B::int16BE(x)); }
inline Put putInt16le(Int16 x) { return tell(B::int16LE(x)); }
inline Put putInt16host(Int16 x) { return tell(B::int16Host(x)); }
inline Put putInt32be(Int32 x) { return tell(B::int32BE(x)); }
inline Put putInt32le(Int32 x) { return tell(B::int32LE(x)); }
inline Put putInt32host(Int32 x) { return tell(B::int32Host(x)); }
inline Put putInt64be(Int64 x) { return tell(B::int64BE(x)); }
inline Put putInt64le(Int64 x) { return tell(B::int64LE(x)); }
inline Put putInt64host(Int64 x) { return tell(B::int64Host(x)); }
inline Put putInthost(Int x) { return tell(B::intHost(x)); }

// --- byte strings ---------------------------------------------------------

inline Put putByteString(ByteString s) { return tell(B::byteString(std::move(s))); }
inline Put putLazyByteString(LazyByteString s) { return tell(B::lazyByteString(std::move(s))); }
inline Put putShortByteString(ShortByteString s) { return tell(B::shortByteString(std::move(s))); }

// --- containers -------------------------------------------------------------

template <class WA, class WB, class A, class Bv>
Put putTwoOf(WA wa, WB wb, const std::pair<A, Bv>& p) {
  return opStarGreater(wa(p.first), wb(p.second));
}
template <class W, class A>
Put putMaybeOf(W w, const std::optional<A>& m) {
  if (!m) {
    static const Put absent = putWord8(0);
    return absent;
  }
  return opStarGreater(putWord8(1), w(*m));
}
template <class WL, class WR, class A, class Bv>
Put putEitherOf(WL wl, WR wr, const Data::Either::Either<A, Bv>& e) {
  if (e.isLeft()) return opStarGreater(putWord8(0), wl(e.left()));
  return opStarGreater(putWord8(1), wr(e.right()));
}

// The count (one pass over the range, before any element), then each
// element, first element first.
template <class W, std::ranges::input_range R>
Put putListOf(W w, R&& xs) {
  Word64 n = 0;
  for (auto it = std::ranges::begin(xs); it != std::ranges::end(xs); ++it) ++n;
  // One flat concatenation, not a chain of appends.
  std::vector<Builder> parts;
  parts.reserve(n + 1);
  parts.push_back(B::word64BE(n));
  for (const auto& x : xs) parts.push_back(w(x).unPutPair.builder);
  return tell(B::concat(std::move(parts)));
}
template <class W, class A>
Put putSetOf(W w, const Data::Set::Set<A>& s) {
  return putListOf(std::move(w), Data::Set::toAscList(s));
}
namespace detail {
// An entry of an ordered map as the map writers reach it: a `Data::Map`
// node (its value deferred) or a `std::map` pair.
template <class E>
const auto& keyOf(const E& e) {
  if constexpr (requires { e.first; })
    return e.first;
  else
    return e.key;
}
template <class E>
const auto& valueOf(const E& e) {
  if constexpr (requires { e.second; })
    return e.second;
  else
    return e.value.force();
}
// The count, then each entry of the ordered map m in its ascending walk:
// the key, then the value.
template <class WK, class WV, class M>
Put putEntries(WK wk, WV wv, const M& m) {
  // The key's and the value's bytes go into the one concatenation side by
  // side, without a builder per entry.
  std::vector<Builder> parts;
  parts.reserve(static_cast<std::size_t>(2 * m.size() + 1));
  parts.push_back(B::word64BE(static_cast<Word64>(m.size())));
  for (const auto& e : m) {
    parts.push_back(wk(keyOf(e)).unPutPair.builder);
    parts.push_back(wv(valueOf(e)).unPutPair.builder);
  }
  return tell(B::concat(std::move(parts)));
}
}  // namespace detail
template <class WK, class WV, class K, class V>
Put putMapOf(WK wk, WV wv, const Data::Map::Map<K, V>& m) {
  return detail::putEntries(std::move(wk), std::move(wv), m);
}
template <class W>
Put putIntSetOf(W w, const Data::IntSet::IntSet& s) {
  return putListOf(std::move(w), Data::IntSet::toAscList(s));
}
template <class WK, class WV, class V>
Put putIntMapOf(WK wk, WV wv, const Data::IntMap::IntMap<V>& m) {
  return putListOf([&](const std::pair<Int, V>& e) { return opStarGreater(wk(e.first), wv(e.second)); },
                   Data::IntMap::toAscList(m));
}
// The count is the stored length: no pass over the elements.
template <class W, class A>
Put putSeqOf(W w, const Data::Sequence::Seq<A>& s) {
  Builder b = B::word64BE(static_cast<Word64>(s.size()));
  for (const A& x : s) b = B::append(std::move(b), w(x).unPutPair.builder);
  return tell(std::move(b));
}
// The bounds, the count, then the elements in position order.
// Boxed and unboxed arrays alike.
template <class WI, class WE, class A>
  requires requires(const A& a, Int k) {
    a.bounds();
    unsafeAt(a, k);
  }
Put putIArrayOf(WI wi, WE we, const A& a) {
  Builder b = B::append(wi(a.bounds().first).unPutPair.builder, wi(a.bounds().second).unPutPair.builder);
  b = B::append(std::move(b), B::word64BE(static_cast<Word64>(a.numElements())));
  for (Int k = 0; k < a.numElements(); ++k) b = B::append(std::move(b), we(unsafeAt(a, k)).unPutPair.builder);
  return tell(std::move(b));
}
// A node's value, the count of its subtrees, then each subtree the same way.
template <class W, class A>
Put putTreeOf(W w, const Data::Tree::Tree<A>& t) {
  return Data::Lazy::withStackRoom([&] {
    return opStarGreater(w(t.rootLabel.force()),
                         putListOf([&](const Data::Tree::Tree<A>& c) { return putTreeOf(w, c); }, t.subForest));
  });
}

}  // namespace Data::Serialize::Put

}  // namespace tarnik

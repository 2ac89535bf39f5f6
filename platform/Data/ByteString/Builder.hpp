#pragma once
// The byte builder: an immutable description of a sequence of bytes, run into
// buffers on demand.
//
// Builders combine in sequence (`append`, `concat`; the empty builder writes
// nothing) and are run by `toLazyByteString`, which fills buffers and hands
// them out as the chunks of a lazy byte string, each produced when the
// consumer reaches it. A builder can be run any number of times, by any
// thread, and writes the same bytes each time.
//
// Chunk boundaries are the builder's own business except where these rules
// place them:
//  - `flush` ends the current chunk: what was written before it ends a chunk
//    there, and what follows starts a new one;
//  - `byteString` of more than 8160 bytes ends the current chunk and becomes
//    a chunk of its own, uncopied; shorter byte strings are copied into the
//    buffers, across buffer boundaries when they do not fit.
//
// The buffer protocol. A build step is given the free range of the current
// buffer, writes what fits and answers with a signal:
//  - `done(op)`: finished; the rest of the builder continues at op;
//  - `bufferFull(n, op)`: wrote up to op and needs a buffer with at least n
//    free bytes; the driver ends the current chunk and calls the step again
//    with such a buffer;
//  - `insertChunk(op, s)`: wrote up to op; the driver ends the current
//    chunk, emits s as a chunk of its own (nothing for an empty s, which is
//    how `flush` works) and calls the step again with the rest of the buffer;
//  - `wrappedCopy(op, s)`: wrote up to op; the driver copies s from op on,
//    across as many buffers as it needs, and calls the step again with the
//    room after the copy.
// `fromBuildStep(f)` makes a builder from such a step: every run starts from
// a fresh copy of f. `boundedWrite(n, f)` is the common case of one write of
// at most n bytes, for which the driver makes room itself.

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/ByteString.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/ByteString/Short.hpp>
#include <Data/Lazy.hpp>
#include <Data/Node.hpp>

namespace tarnik {

namespace Data::ByteString::Builder {

using Data::ByteString::ByteString;
using Data::ByteString::Lazy::LazyByteString;
using Data::ByteString::Short::ShortByteString;
using Data::Int::Int;
using Data::Int::Int16;
using Data::Int::Int32;
using Data::Int::Int64;
using Data::Int::Int8;
using Data::Word::Word;
using Data::Word::Word16;
using Data::Word::Word32;
using Data::Word::Word64;
using Data::Word::Word8;

// Byte strings longer than this are inserted as chunks of their own.
inline constexpr Int byteStringCopyLimit = 8160;

// The free part of the current buffer: op is where the next byte goes, ope
// one past the last free byte.
struct BufferRange {
  Word8* op;
  Word8* ope;
};

// What a build step answers the driver.
class BuildSignal {
 public:
  enum class Kind { Done, BufferFull, InsertChunk, WrappedCopy };

  static BuildSignal done(Word8* op) noexcept { return BuildSignal(Kind::Done, op, 0, {}); }
  static BuildSignal bufferFull(Int minSize, Word8* op) noexcept {
    return BuildSignal(Kind::BufferFull, op, minSize, {});
  }
  static BuildSignal insertChunk(Word8* op, ByteString chunk) noexcept {
    return BuildSignal(Kind::InsertChunk, op, 0, std::move(chunk));
  }
  static BuildSignal wrappedCopy(Word8* op, ByteString bytes) noexcept {
    return BuildSignal(Kind::WrappedCopy, op, 0, std::move(bytes));
  }

  Kind kind() const noexcept { return kind_; }
  Word8* op() const noexcept { return op_; }
  Int minSize() const noexcept { return minSize_; }
  const ByteString& chunk() const noexcept { return chunk_; }

 private:
  BuildSignal(Kind k, Word8* op, Int minSize, ByteString chunk) noexcept
      : kind_(k), op_(op), minSize_(minSize), chunk_(std::move(chunk)) {}
  Kind kind_;
  Word8* op_;
  Int minSize_;
  ByteString chunk_;
};

class Builder;

namespace detail {

enum class Kind : std::uint8_t { Append, Bytes, ShortBytes, Flush, Literal, Write, Step, Deferred };

// A builder's nodes are nodes of the counted-node core: shared, released
// without recursion, and changed in place only through a handle that is
// their only one.
struct Node : Data::Node::Counted {
  explicit Node(Kind k) noexcept : kind(k) {}
  Kind kind;
};

using NodeRef = Data::Node::Ref<Node>;

// The bytes of small writes after the literal `before` (often none), in a
// room of `capacity` bytes plus 24 spare ones (so a write of up to 8 bytes
// is one 8-byte store, a longer one three): `size` bytes of writes of `unit` bytes each,
// or, when their lengths differ (unit 0), of `count` writes whose lengths
// run from the end of the room backwards. A run writes each write whole
// into one buffer, as a bounded write of its length would be.
struct LiteralNode final : Node {
  // Largest literal a shared builder is copied into when appended to.
  static constexpr std::uint16_t joinLimit = 128;
  // Room of the literals a builder held by one owner grows into.
  static constexpr std::uint16_t firstCapacity = 24;
  static constexpr std::uint16_t maxCapacity = 32720;

  static Data::Node::Ref<LiteralNode> make(NodeRef before, std::uint16_t capacity);
  static void operator delete(void* p) { ::operator delete(p); }

  Word8* bytes() noexcept { return reinterpret_cast<Word8*>(this + 1); }
  const Word8* bytes() const noexcept { return reinterpret_cast<const Word8*>(this + 1); }
  std::uint16_t writes() const noexcept { return unit ? static_cast<std::uint16_t>(size / unit) : count; }
  Word8 length(std::uint16_t i) const noexcept { return unit ? unit : bytes()[capacity - 1 - i]; }

  // Adds a write of n bytes (at most `inlineLimit`) when it fits; only for
  // a literal no one else can see. The bytes come as the three words of a
  // builder holding the write, so that one store of 8 bytes (or of 24)
  // takes them.
  [[gnu::always_inline]] bool push(Word64 w0, Word64 w1, Word64 w2, Word8 n) noexcept {
    return pushAt(size, w0, w1, w2, n);
  }
  // The same, given `from`, which equals size: a caller that holds the size
  // in a register writes where it says, and does not wait for the size
  // stored by the previous write to be loaded back.
  [[gnu::always_inline]] bool pushAt(std::size_t from, Word64 w0, Word64 w1, Word64 w2, Word8 n) noexcept {
    Word8* at = bytes() + from;
    if (unit == n) [[likely]] {
      if (from + n > capacity) [[unlikely]]
        return false;
    } else if (unit == 0 && from != 0 && from + 24 + count + 1 <= capacity) {
      // Writes of several lengths: this one's length goes at the end of the
      // room, clear of the 24 bytes stored below.
      bytes()[capacity - 1 - count] = n;
      ++count;
    } else {
      return pushMixed(w0, w1, w2, n);
    }
    // A width known here is stored as it is (no store across a cache line
    // for aligned writes); any other as 8 bytes or 24.
    if (__builtin_constant_p(n) && (n == 1 || n == 2 || n == 4)) {
      std::memcpy(at, &w0, n);
    } else {
      std::memcpy(at, &w0, 8);
      if (n > 8) {
        std::memcpy(at + 8, &w1, 8);
        std::memcpy(at + 16, &w2, 8);
      }
    }
    size = static_cast<std::uint16_t>(from + n);
    return true;
  }
  // The rest: the first write, the first of a second length, a full room.
  // Out of line, so that the loop around an inlined push stays small.
  [[gnu::noinline]] bool pushMixed(Word64 w0, Word64 w1, Word64 w2, Word8 n) noexcept;

  NodeRef before;
  std::uint16_t size = 0;
  std::uint16_t count = 0;  // kept only while unit is 0
  std::uint16_t capacity;
  Word8 unit = 0;

 private:
  LiteralNode(NodeRef b, std::uint16_t c) noexcept : Node(Kind::Literal), before(std::move(b)), capacity(c) {}
};

// One write of at most `bound` bytes into a buffer that has that much room.
struct WriteBase : Node {
  using Fn = Word8* (*)(const WriteBase*, Word8*);
  WriteBase(Int b, Fn f) noexcept : Node(Kind::Write), bound(b), write(f) {}
  Int bound;
  Fn write;
};

template <class F>
struct WriteNode final : WriteBase {
  WriteNode(Int b, F fn) : WriteBase(b, &run), f(std::move(fn)) {}
  static Word8* run(const WriteBase* self, Word8* op) { return static_cast<const WriteNode*>(self)->f(op); }
  F f;
};

// A build step in progress: one per run of a step builder.
struct RunningStep {
  virtual ~RunningStep() = default;
  virtual BuildSignal step(BufferRange r) = 0;
};

struct StepBase : Node {
  StepBase() noexcept : Node(Kind::Step) {}
  virtual std::unique_ptr<RunningStep> start() const = 0;
};

template <class F>
struct StepNode final : StepBase {
  explicit StepNode(F fn) : f(std::move(fn)) {}
  struct Running final : RunningStep {
    explicit Running(F fn) : f(std::move(fn)) {}
    BuildSignal step(BufferRange r) override { return f(r); }
    F f;
  };
  std::unique_ptr<RunningStep> start() const override { return std::make_unique<Running>(f); }
  F f;
};

// A builder's node and the literal size its handle saw (see `Builder`).
struct Handle {
  Node* node;
  Word64 seen;
};
// A write held in a builder after a builder that is not empty and is handed
// over; the result is a node, whose count passes to the caller. The count of
// the first builder passes to the call when it returns, and stays with the
// caller when it raises (the builder is then as it was). Both builders come
// as their words and the result in two registers: scalars, so that a loop of
// appends keeps its builder in registers with any optimiser.
[[gnu::cold]] Handle appendWrite(Word64 a0, Word64 a1, Word64 a2, Word64 w0, Word64 w1, Word64 w2);
// The same for a builder b with a node.
Handle appendBuilder(Word64 a0, Word64 a1, Word64 a2, const Builder& b);

}  // namespace detail

// A builder is a handle to a node, or holds one small write of at most 23
// bytes itself, so that fixed-width writes and short texts allocate nothing
// until appended. The three words hold the write's bytes with its length
// in the last byte; a length of 0 marks a handle, whose node pointer (null
// for the empty builder) is the first word. A handle's second word is the
// size of its literal as this handle last left it: where the node agrees,
// the owner's next write goes there without waiting for the size stored in
// the node; where it does not (a copy, a handle made from a node), the
// append takes the slow way, which mends it.
class Builder {
 public:
  // The longest write a builder holds without a node.
  static constexpr Word8 inlineLimit = 23;

  friend Builder append(Builder&& a, const Builder& b);

  Builder() noexcept = default;  // writes nothing
  explicit Builder(detail::NodeRef n) noexcept : w0_(reinterpret_cast<std::uintptr_t>(n.leak())) {}
  Builder(const Builder& o) noexcept : w0_(o.w0_), w1_(o.w1_), w2_(o.w2_) {
    if (detail::Node* n = node()) n->retain();
  }
  [[gnu::always_inline]] Builder(Builder&& o) noexcept : w0_(o.w0_), w1_(o.w1_), w2_(o.w2_) { o.w0_ = o.w2_ = 0; }
  Builder& operator=(const Builder& o) noexcept {
    Builder(o).swap(*this);
    return *this;
  }
  // Word by word rather than by swapping, so that optimisers keep a builder
  // assigned in a loop in registers; a builder moved to itself stays as it
  // is.
  [[gnu::always_inline]] Builder& operator=(Builder&& o) noexcept {
    Word64 n0 = o.w0_, n1 = o.w1_, n2 = o.w2_;
    o.w0_ = o.w2_ = 0;
    if (detail::Node* old = node()) old->release();
    w0_ = n0;
    w1_ = n1;
    w2_ = n2;
    return *this;
  }
  [[gnu::always_inline]] ~Builder() {
    if (detail::Node* n = node()) n->release();
  }
  void swap(Builder& o) noexcept {
    std::swap(w0_, o.w0_);
    std::swap(w1_, o.w1_);
    std::swap(w2_, o.w2_);
  }

  // The builder that f() gives, computed when a run first reaches it and
  // then kept; what f raises surfaces where the output reaches it.
  template <class F>
    requires std::is_invocable_r_v<Builder, F&>
  static Builder delay(F f);

  // One write of the first n (1 to 8) bytes of `word`, in memory order.
  static Builder write(Word64 word, Word8 n) noexcept {
    Builder b;
    b.w0_ = word;
    b.w2_ = static_cast<Word64>(n) << 56;
    return b;
  }
  // One write of the n bytes at p, 1 to `inlineLimit` of them, copied now.
  static Builder write(const Word8* p, Word8 n) noexcept {
    Builder b;
    Word8 raw[24] = {};
    // Fixed-size pieces, overlapping, rather than a copy of variable length.
    if (n >= 8) {
      std::memcpy(raw, p, 8);
      if (n >= 16) std::memcpy(raw + 8, p + 8, 8);
      std::memcpy(raw + n - 8, p + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(raw, p, 4);
      std::memcpy(raw + n - 4, p + n - 4, 4);
    } else if (n > 0) {
      raw[0] = p[0];
      raw[n / 2] = p[n / 2];
      raw[n - 1] = p[n - 1];
    }
    raw[23] = n;
    std::memcpy(&b.w0_, raw, 8);
    std::memcpy(&b.w1_, raw + 8, 8);
    std::memcpy(&b.w2_, raw + 16, 8);
    return b;
  }

  // The builder whose three words (see `word0`) these are, taking over the
  // node's count that they carry when they are a handle.
  static Builder fromWords(Word64 w0, Word64 w1, Word64 w2) noexcept {
    Builder b;
    b.w0_ = w0;
    b.w1_ = w1;
    b.w2_ = w2;
    return b;
  }

  // The node, or null for the empty builder and for a write held here.
  detail::Node* node() const noexcept { return smallSize() == 0 ? reinterpret_cast<detail::Node*>(w0_) : nullptr; }
  // A further handle to the node (null as node() is).
  detail::NodeRef nodeRef() const& noexcept {
    detail::Node* n = node();
    return n ? detail::NodeRef::share(n) : detail::NodeRef();
  }
  // The node's handle, taken from this builder, which is empty afterwards.
  detail::NodeRef nodeRef() && noexcept {
    detail::Node* n = node();
    if (!n) return detail::NodeRef();
    w0_ = 0;
    return detail::NodeRef::adopt(n);
  }
  // The bytes of a write held here (smallSize() of them).
  const Word8* smallBytes() const noexcept { return reinterpret_cast<const Word8*>(&w0_); }
  bool isEmpty() const noexcept { return (w0_ | (w2_ >> 56)) == 0; }
  Word8 smallSize() const noexcept { return static_cast<Word8>(w2_ >> 56); }
  // The three words of a write held here.
  Word64 word0() const noexcept { return w0_; }
  Word64 word1() const noexcept { return w1_; }
  Word64 word2() const noexcept { return w2_; }

 private:
  // Laid out as one array of 24 bytes: the write's bytes, then its length.
  Word64 w0_ = 0;
  Word64 w1_ = 0;
  Word64 w2_ = 0;
};
static_assert(sizeof(Builder) == 24);

inline Builder empty() noexcept { return Builder(); }
Builder append(const Builder& a, const Builder& b);
// The same; a builder passed by its only owner grows in place, so that a
// run of small writes appended one at a time costs a bounds check and a
// store each. (Inlined whatever the optimiser thinks, since a loop of
// appends is where the builder's time goes.) A raise leaves a as it was, no
// other copy ever changes, and b is read as it was before the call, also
// when it is a itself (`b = append(std::move(b), b)`).
[[gnu::always_inline]] inline Builder append(Builder&& a, const Builder& b) {
  if (Word8 k = b.smallSize()) {
    detail::Node* n = a.node();
    if (n && n->kind == detail::Kind::Literal && n->isUnique()) [[likely]] {
      auto* l = static_cast<detail::LiteralNode*>(n);
      Word64 from = a.w1_;
      if (l->size == from) [[likely]] {
        // Equal, but an optimiser would take the size just loaded for it,
        // and the next write would wait for this one's store of it again.
        asm("" : "+r"(from));
        if (l->pushAt(from, b.word0(), b.word1(), b.word2(), k)) [[likely]] {
          a.w1_ = from + k;
          return std::move(a);
        }
      }
    }
    if (a.isEmpty()) return b;
    // The write's words go by value, so that it never needs an address.
    detail::Handle r = detail::appendWrite(a.word0(), a.word1(), a.word2(), b.word0(), b.word1(), b.word2());
    a.w0_ = a.w2_ = 0;
    return Builder::fromWords(reinterpret_cast<std::uintptr_t>(r.node), r.seen, 0);
  }
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return std::move(a);
  detail::Handle r = detail::appendBuilder(a.word0(), a.word1(), a.word2(), b);
  a.w0_ = a.w2_ = 0;
  return Builder::fromWords(reinterpret_cast<std::uintptr_t>(r.node), r.seen, 0);
}

namespace detail {
Builder concatPieces(const Builder* pieces, std::size_t n);
Builder deferred(Data::Lazy::Lazy<Builder> b);
}  // namespace detail

// The builders of a range, in order.
template <std::ranges::input_range R>
Builder concat(R&& pieces) {
  if constexpr (std::ranges::contiguous_range<R> && std::ranges::sized_range<R> &&
                std::is_same_v<std::ranges::range_value_t<R>, Builder>) {
    return detail::concatPieces(std::ranges::data(pieces), static_cast<std::size_t>(std::ranges::size(pieces)));
  } else {
    std::vector<Builder> v(std::ranges::begin(pieces), std::ranges::end(pieces));
    return detail::concatPieces(v.data(), v.size());
  }
}

template <class F>
  requires std::is_invocable_r_v<Builder, F&>
Builder Builder::delay(F f) {
  return detail::deferred(Data::Lazy::Lazy<Builder>::delay(std::move(f)));
}

// Writes nothing and ends the current chunk.
Builder flush();

// The bytes of a strict byte string: copied when at most 8160 bytes long,
// otherwise a chunk of its own.
Builder byteString(ByteString s);
// Every chunk of a lazy byte string by the rule of `byteString`, each chunk
// taken when the run reaches it.
Builder lazyByteString(LazyByteString s);
// The bytes of a short byte string, always copied.
Builder shortByteString(ShortByteString s);

// One write of at most bound bytes: f(op) writes from op and returns the
// address after the last byte written. The driver first makes sure that the
// buffer has bound free bytes, starting a new buffer when it has not.
template <class F>
  requires std::is_invocable_r_v<Word8*, const F&, Word8*>
Builder boundedWrite(Int bound, F f) {
  return Builder(detail::NodeRef::adopt(new detail::WriteNode<F>(bound, std::move(f))));
}

// A builder run by a build step (see the protocol above): f is copied at the
// start of every run and called until it answers `done`.
template <class F>
  requires std::is_invocable_r_v<BuildSignal, F&, BufferRange> && std::is_copy_constructible_v<F>
Builder fromBuildStep(F f) {
  return Builder(detail::NodeRef::adopt(new detail::StepNode<F>(std::move(f))));
}

// Fixed-width values: BE most significant byte first, LE least significant
// first, Host in the machine's order (little-endian here).
namespace detail {
template <class U>
constexpr U swapBytes(U x) noexcept {
  if constexpr (sizeof(U) == 2)
    return __builtin_bswap16(x);
  else if constexpr (sizeof(U) == 4)
    return __builtin_bswap32(x);
  else
    return __builtin_bswap64(x);
}
template <class U>
Builder bigEndian(U x) noexcept {
  if constexpr (sizeof(U) == 1)
    return Builder::write(x, 1);
  else
    return Builder::write(static_cast<Word64>(detail::swapBytes(x)), sizeof(U));
}
template <class U>
Builder littleEndian(U x) noexcept {
  return Builder::write(static_cast<Word64>(x), sizeof(U));
}
}  // namespace detail

inline Builder word8(Word8 x) noexcept { return detail::bigEndian(x); }
inline Builder int8(Int8 x) noexcept { return detail::bigEndian(static_cast<Word8>(x)); }
inline Builder word16BE(Word16 x) noexcept { return detail::bigEndian(x); }
inline Builder word16LE(Word16 x) noexcept { return detail::littleEndian(x); }
inline Builder word16Host(Word16 x) noexcept { return detail::littleEndian(x); }
inline Builder word32BE(Word32 x) noexcept { return detail::bigEndian(x); }
inline Builder word32LE(Word32 x) noexcept { return detail::littleEndian(x); }
inline Builder word32Host(Word32 x) noexcept { return detail::littleEndian(x); }
inline Builder word64BE(Word64 x) noexcept { return detail::bigEndian(x); }
inline Builder word64LE(Word64 x) noexcept { return detail::littleEndian(x); }
inline Builder word64Host(Word64 x) noexcept { return detail::littleEndian(x); }
inline Builder wordHost(Word x) noexcept { return detail::littleEndian(static_cast<Word64>(x)); }
inline Builder int16BE(Int16 x) noexcept { return detail::bigEndian(static_cast<Word16>(x)); }
inline Builder int16LE(Int16 x) noexcept { return detail::littleEndian(static_cast<Word16>(x)); }
inline Builder int16Host(Int16 x) noexcept { return detail::littleEndian(static_cast<Word16>(x)); }
inline Builder int32BE(Int32 x) noexcept { return detail::bigEndian(static_cast<Word32>(x)); }
inline Builder int32LE(Int32 x) noexcept { return detail::littleEndian(static_cast<Word32>(x)); }
inline Builder int32Host(Int32 x) noexcept { return detail::littleEndian(static_cast<Word32>(x)); }
inline Builder int64BE(Int64 x) noexcept { return detail::bigEndian(static_cast<Word64>(x)); }
inline Builder int64LE(Int64 x) noexcept { return detail::littleEndian(static_cast<Word64>(x)); }
inline Builder int64Host(Int64 x) noexcept { return detail::littleEndian(static_cast<Word64>(x)); }
inline Builder intHost(Int x) noexcept { return detail::littleEndian(static_cast<Word64>(x)); }
inline Builder floatBE(float x) noexcept { return detail::bigEndian(std::bit_cast<Word32>(x)); }
inline Builder floatLE(float x) noexcept { return detail::littleEndian(std::bit_cast<Word32>(x)); }
inline Builder doubleBE(double x) noexcept { return detail::bigEndian(std::bit_cast<Word64>(x)); }
inline Builder doubleLE(double x) noexcept { return detail::littleEndian(std::bit_cast<Word64>(x)); }

namespace detail {
inline constexpr Word64 powersOf10[20] = {1u,
                                          10u,
                                          100u,
                                          1000u,
                                          10000u,
                                          100000u,
                                          1000000u,
                                          10000000u,
                                          100000000u,
                                          1000000000u,
                                          10000000000u,
                                          100000000000u,
                                          1000000000000u,
                                          10000000000000u,
                                          100000000000000u,
                                          1000000000000000u,
                                          10000000000000000u,
                                          100000000000000000u,
                                          1000000000000000000u,
                                          10000000000000000000u};
inline constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
}  // namespace detail

// The decimal writer itself, for bounded writes that include a number: at
// most 20 bytes from op; returns the address after them.
inline Word8* writeInt64Dec(Int64 x, Word8* op) noexcept {
  Word64 u = static_cast<Word64>(x);
  if (x < 0) {
    *op++ = '-';
    u = Word64{0} - u;
  }
  // The digits are counted first (from the bit width, corrected by one
  // comparison), then written from the end two at a time.
  Word64 v = u | 1;
  int t = ((64 - __builtin_clzll(v)) * 1233) >> 12;
  int n = t + 1 - (v < detail::powersOf10[t]);
  Word8* end = op + n;
  Word8* p = end;
  while (u >= 100) {
    const char* d = detail::digitPairs + 2 * (u % 100);
    u /= 100;
    *--p = static_cast<Word8>(d[1]);
    *--p = static_cast<Word8>(d[0]);
  }
  if (u >= 10) {
    const char* d = detail::digitPairs + 2 * u;
    *--p = static_cast<Word8>(d[1]);
    *--p = static_cast<Word8>(d[0]);
  } else {
    *--p = static_cast<Word8>('0' + u);
  }
  return end;
}

// Decimal text of a signed 64-bit integer: "-" for a negative value, then
// the digits without leading zeros; one write of its length (at most 20
// bytes) held in the builder, so that it allocates nothing of its own.
inline Builder int64Dec(Int64 x) noexcept {
  // The builder's own layout: the bytes, then the length in the last one.
  Word8 raw[24] = {};
  raw[23] = static_cast<Word8>(writeInt64Dec(x, raw) - raw);
  Word64 w[3];
  std::memcpy(w, raw, sizeof raw);
  return Builder::fromWords(w[0], w[1], w[2]);
}

// Buffer sizes of a run: the first buffer, then every later one (a step that
// asks for more gets a buffer of the size it asks for).
struct AllocationStrategy {
  Int firstSize;
  Int bufferSize;
};
// 4032 bytes first, then 32704, so that a buffer with its owner's header
// stays within 4 and 32 KiB.
inline constexpr AllocationStrategy defaultStrategy{4032, 32704};

// Runs the builder into a lazy byte string; each chunk is produced when the
// consumer reaches it. (The builder is taken by value, a counted handle, so
// that the caller's own builder never has its address taken and a loop that
// built it keeps it in registers.)
LazyByteString toLazyByteString(Builder b);
LazyByteString toLazyByteStringWith(AllocationStrategy strategy, Builder b);

}  // namespace Data::ByteString::Builder

}  // namespace tarnik

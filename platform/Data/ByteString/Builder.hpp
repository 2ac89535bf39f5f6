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

#include <atomic>
#include <cstdint>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/ByteString.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/ByteString/Short.hpp>
#include <Data/Lazy.hpp>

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

struct Node {
  explicit Node(Kind k) noexcept : kind(k) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node() = default;

  void retain() noexcept { std::atomic_ref<std::int64_t>(refs).fetch_add(1, std::memory_order_relaxed); }
  void release() noexcept {
    // The only holder needs no atomic update: nobody else can add a holder.
    std::atomic_ref<std::int64_t> r(refs);
    if (r.load(std::memory_order_acquire) == 1 || r.fetch_sub(1, std::memory_order_acq_rel) == 1) destroy(this);
  }
  // Deletes a node; nodes released meanwhile are queued rather than deleted
  // recursively, so a long chain is freed in a loop.
  static void destroy(Node* n) noexcept;

  // A dead node's count is no longer read, so the queue of dead nodes
  // reuses its room.
  union {
    alignas(std::atomic_ref<std::int64_t>::required_alignment) std::int64_t refs = 1;
    Node* nextDead;
  };
  Kind kind;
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

}  // namespace detail

class Builder {
 public:
  Builder() noexcept = default;  // writes nothing
  explicit Builder(detail::Node* n) noexcept : n_(n) {}
  Builder(const Builder& o) noexcept : n_(o.n_) {
    if (n_) n_->retain();
  }
  Builder(Builder&& o) noexcept : n_(std::exchange(o.n_, nullptr)) {}
  Builder& operator=(const Builder& o) noexcept {
    Builder(o).swap(*this);
    return *this;
  }
  Builder& operator=(Builder&& o) noexcept {
    Builder(std::move(o)).swap(*this);
    return *this;
  }
  ~Builder() {
    if (n_) n_->release();
  }
  void swap(Builder& o) noexcept { std::swap(n_, o.n_); }

  // The builder that f() gives, computed when a run first reaches it and
  // then kept; what f raises surfaces where the output reaches it.
  template <class F>
    requires std::is_invocable_r_v<Builder, F&>
  static Builder delay(F f);

  detail::Node* node() const noexcept { return n_; }

 private:
  detail::Node* n_ = nullptr;
};

inline Builder empty() noexcept { return Builder(); }
Builder append(const Builder& a, const Builder& b);

namespace detail {
Builder concatPieces(std::vector<Builder> pieces);
Builder deferred(Data::Lazy::Lazy<Builder> b);
}  // namespace detail

// The builders of a range, in order.
template <std::ranges::input_range R>
Builder concat(R&& pieces) {
  if constexpr (std::is_same_v<std::remove_cvref_t<R>, std::vector<Builder>>) {
    return detail::concatPieces(std::forward<R>(pieces));
  } else {
    return detail::concatPieces(std::vector<Builder>(std::ranges::begin(pieces), std::ranges::end(pieces)));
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
  return Builder(new detail::WriteNode<F>(bound, std::move(f)));
}

// A builder run by a build step (see the protocol above): f is copied at the
// start of every run and called until it answers `done`.
template <class F>
  requires std::is_invocable_r_v<BuildSignal, F&, BufferRange> && std::is_copy_constructible_v<F>
Builder fromBuildStep(F f) {
  return Builder(new detail::StepNode<F>(std::move(f)));
}

// Fixed-width values: BE most significant byte first, LE least significant
// first, Host in the machine's order (little-endian here).
Builder word8(Word8 x);
Builder int8(Int8 x);
Builder word16BE(Word16 x);
Builder word16LE(Word16 x);
Builder word16Host(Word16 x);
Builder word32BE(Word32 x);
Builder word32LE(Word32 x);
Builder word32Host(Word32 x);
Builder word64BE(Word64 x);
Builder word64LE(Word64 x);
Builder word64Host(Word64 x);
Builder wordHost(Word x);
Builder int16BE(Int16 x);
Builder int16LE(Int16 x);
Builder int16Host(Int16 x);
Builder int32BE(Int32 x);
Builder int32LE(Int32 x);
Builder int32Host(Int32 x);
Builder int64BE(Int64 x);
Builder int64LE(Int64 x);
Builder int64Host(Int64 x);
Builder intHost(Int x);
// IEEE-754 bit patterns, in the byte order of the same-width words.
Builder floatBE(float x);
Builder floatLE(float x);
Builder doubleBE(double x);
Builder doubleLE(double x);

// Decimal text of a signed 64-bit integer: "-" for a negative value, then
// the digits without leading zeros; one write of at most 20 bytes.
Builder int64Dec(Int64 x);
// The decimal writer itself, for bounded writes that include a number: at
// most 20 bytes from op; returns the address after them.
Word8* writeInt64Dec(Int64 x, Word8* op) noexcept;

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
// consumer reaches it.
LazyByteString toLazyByteString(const Builder& b);
LazyByteString toLazyByteStringWith(AllocationStrategy strategy, const Builder& b);

}  // namespace Data::ByteString::Builder

}  // namespace tarnik

#pragma once
// The byte serializer: values written to a byte builder and read back from
// chunked input.
//
// A writer is a `Builder` (`Put`): writers in sequence append their bytes in
// that order, and running one (`runPut`) gives a lazy byte string whose
// chunks are made as the consumer reaches them, so what a writer raises
// surfaces there. Fixed-width writes are written whole into one buffer.
//
// A reader works on an `Input`: the unconsumed part of the current chunk and
// the chunks after it, taken from a lazy byte string only when a read needs
// them. A read of n bytes takes them from the current chunk when it holds
// them and otherwise gathers the following chunks and joins them. When the
// input ends first the read fails with "not enough bytes", and the gathered
// bytes stay unconsumed. `fail(message)` ends a read with the reader's own
// message. `runGetOrFail` runs a reader and gives (rest, bytes consumed,
// message) or (rest, bytes consumed, value).
//
// `Serial<T>` is the serializable-value interface: `put`, `get` and
// `putList`, whose default writes the count as a signed 64-bit big-endian
// integer and then every element. Readers loop; a count is never trusted
// for memory: elements are kept as they are read, so a hostile count fails
// with "not enough bytes" when the input ends.

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <ranges>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/ByteString.hpp>
#include <Data/ByteString/Builder.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/ByteString/Short.hpp>
#include <Data/Either.hpp>
#include <Data/Int.hpp>
#include <Data/Integer.hpp>
#include <Data/Word.hpp>

namespace tarnik {

namespace Data::ByteSerial {

using Data::ByteString::ByteString;
using Data::ByteString::Builder::Builder;
using Data::ByteString::Lazy::LazyByteString;
using Data::ByteString::Short::ShortByteString;
using Data::Int::Int;
using Data::Int::Int16;
using Data::Int::Int32;
using Data::Int::Int64;
using Data::Int::Int8;
using Data::Integer::Integer;
using Data::Word::Word16;
using Data::Word::Word32;
using Data::Word::Word64;
using Data::Word::Word8;

// A writer: the bytes it appends.
using Put = Builder;

// A read that cannot go on: the message and nothing else; the input keeps
// its position.
class GetFailure : public std::exception {
 public:
  explicit GetFailure(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const noexcept { return message_; }

 private:
  std::string message_;
};

// Ends the current read with the reader's own message.
[[noreturn]] void fail(std::string message);
// Ends the current read with "not enough bytes".
[[noreturn]] void failNotEnough();

// The input of a reader.
class Input {
 public:
  explicit Input(LazyByteString s) : more_(std::move(s)) {}

  // The next n bytes, contiguous, consumed: a pointer into the current chunk
  // or into the joined gathered chunks, valid until the next read.
  const Word8* take(Int n) {
    if (n <= e_ - p_ && n >= 0) {
      const Word8* r = p_;
      p_ += n;
      return r;
    }
    return gather(n);
  }
  // Bytes of the current chunk that are already at hand.
  Int available() const noexcept { return e_ - p_; }
  // Bytes consumed since the start.
  Int consumed() const noexcept { return before_ + (p_ - cur_.data()); }
  // The input not yet consumed.
  LazyByteString rest() const;

 private:
  const Word8* gather(Int n);

  ByteString cur_;
  const Word8* p_ = nullptr;
  const Word8* e_ = nullptr;
  LazyByteString more_;
  Int before_ = 0;  // bytes consumed before cur_
};

// A reader as a value: built once, run on any number of inputs.
template <class A>
struct Get {
  std::function<A(Input&)> run;
  A operator()(Input& in) const { return run(in); }
};

// The outcome of `runGetOrFail`: unconsumed input, bytes consumed, then the
// message or the value.
template <class A>
using Result = Data::Either::Either<std::tuple<LazyByteString, Int, std::string>, std::tuple<LazyByteString, Int, A>>;

template <class A>
Result<A> runGetOrFail(const Get<A>& g, LazyByteString input) {
  Input in(std::move(input));
  try {
    A a = g(in);
    using Ok = std::tuple<LazyByteString, Int, A>;
    return Result<A>(Data::Either::Right<Ok>{Ok(in.rest(), in.consumed(), std::move(a))});
  } catch (const GetFailure& f) {
    using Failed = std::tuple<LazyByteString, Int, std::string>;
    return Result<A>(Data::Either::Left<Failed>{Failed(in.rest(), in.consumed(), f.message())});
  }
}

// The value, or `ErrorCall` with the failure's message.
template <class A>
A runGet(const Get<A>& g, LazyByteString input) {
  Input in(std::move(input));
  try {
    return g(in);
  } catch (const GetFailure& f) {
    Control::Exception::throwError(f.message());
  }
}

// The writer's bytes, made as the consumer reads them.
LazyByteString runPut(const Put& p);

// --- fixed-width values -------------------------------------------------

namespace detail {
template <class W>
W swapBytes(W w) noexcept {
  if constexpr (sizeof(W) == 2) return static_cast<W>(__builtin_bswap16(w));
  else if constexpr (sizeof(W) == 4) return static_cast<W>(__builtin_bswap32(w));
  else if constexpr (sizeof(W) == 8) return static_cast<W>(__builtin_bswap64(w));
  else return w;
}
}  // namespace detail

// The fixed-width byte orders every binary reader and writer of the suite
// shares: the w-byte value at p, most or least significant byte first, and
// the big-endian store, which returns the address after the bytes.
template <class W>
W loadBE(const Word8* p) noexcept {
  W w;
  std::memcpy(&w, p, sizeof w);
  w = detail::swapBytes(w);
  return w;
}
template <class W>
W loadLE(const Word8* p) noexcept {
  W w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
template <class W>
Word8* storeBE(W w, Word8* p) noexcept {
  w = detail::swapBytes(w);
  std::memcpy(p, &w, sizeof w);
  return p + sizeof w;
}

inline Word8 getWord8(Input& in) { return *in.take(1); }
inline Int8 getInt8(Input& in) { return static_cast<Int8>(*in.take(1)); }
inline Word16 getWord16be(Input& in) { return loadBE<Word16>(in.take(2)); }
inline Word32 getWord32be(Input& in) { return loadBE<Word32>(in.take(4)); }
inline Word64 getWord64be(Input& in) { return loadBE<Word64>(in.take(8)); }
inline Word16 getWord16le(Input& in) { return loadLE<Word16>(in.take(2)); }
inline Word32 getWord32le(Input& in) { return loadLE<Word32>(in.take(4)); }
inline Word64 getWord64le(Input& in) { return loadLE<Word64>(in.take(8)); }
inline Int16 getInt16be(Input& in) { return static_cast<Int16>(getWord16be(in)); }
inline Int32 getInt32be(Input& in) { return static_cast<Int32>(getWord32be(in)); }
inline Int64 getInt64be(Input& in) { return static_cast<Int64>(getWord64be(in)); }
inline float getFloatbe(Input& in) { return std::bit_cast<float>(getWord32be(in)); }
inline double getDoublebe(Input& in) { return std::bit_cast<double>(getWord64be(in)); }
// n bytes as a strict byte string (a copy); a negative n can never be read.
ByteString getByteString(Input& in, Int n);
// Consumes n bytes.
void skip(Input& in, Int n);

inline Put putWord8(Word8 x) { return Data::ByteString::Builder::word8(x); }
inline Put putInt8(Int8 x) { return Data::ByteString::Builder::int8(x); }
inline Put putWord16be(Word16 x) { return Data::ByteString::Builder::word16BE(x); }
inline Put putWord32be(Word32 x) { return Data::ByteString::Builder::word32BE(x); }
inline Put putWord64be(Word64 x) { return Data::ByteString::Builder::word64BE(x); }
inline Put putWord16le(Word16 x) { return Data::ByteString::Builder::word16LE(x); }
inline Put putWord32le(Word32 x) { return Data::ByteString::Builder::word32LE(x); }
inline Put putWord64le(Word64 x) { return Data::ByteString::Builder::word64LE(x); }
inline Put putInt16be(Int16 x) { return Data::ByteString::Builder::int16BE(x); }
inline Put putInt32be(Int32 x) { return Data::ByteString::Builder::int32BE(x); }
inline Put putInt64be(Int64 x) { return Data::ByteString::Builder::int64BE(x); }
inline Put putFloatbe(float x) { return Data::ByteString::Builder::floatBE(x); }
inline Put putDoublebe(double x) { return Data::ByteString::Builder::doubleBE(x); }
inline Put putByteString(const ByteString& s) { return Data::ByteString::Builder::byteString(s); }

// --- the interface ----------------------------------------------------

template <class T>
struct Serial;

// Types whose every value takes `size` bytes: their instances also give
// `write(x, op)`, which writes those bytes at op and returns the address
// after them, so lists of them are written by one loop.
template <class T>
concept FixedSerial = requires(const T& x, Word8* op) {
  { Serial<T>::size } -> std::convertible_to<Int>;
  { Serial<T>::write(x, op) } -> std::same_as<Word8*>;
};

namespace detail {

template <class T, class Codec>
Put putFixedBlocks(const T* xs, Int n) {
  namespace B = Data::ByteString::Builder;
  constexpr Int width = Codec::size;
  constexpr Int blockElems = 32760 / width;
  constexpr Int minElems = B::byteStringCopyLimit / width + 1;
  std::vector<Put> parts;
  parts.reserve(static_cast<std::size_t>(n / blockElems + 2));
  parts.push_back(putInt64be(n));
  for (Int i = 0; i < n;) {
    Int k = std::min(blockElems, n - i);
    // A short tail joins the block before it.
    if (n - i - k < minElems) k = n - i;
    parts.push_back(B::byteString(Data::ByteString::create(k * width, [&](Word8* op) {
      for (Int j = 0; j < k; ++j) op = Codec::write(xs[i + j], op);
    })));
    i += k;
  }
  return B::concat(std::move(parts));
}

}  // namespace detail

// The count, then the elements. A short list is written by one build step
// that keeps a copy of the elements and writes each one whole into the
// buffer. A long one is encoded at once into blocks of more than
// byteStringCopyLimit bytes (the memory a copy of the elements would take),
// each ending between two elements, which the run emits as chunks of their
// own without copying: no element is split across chunks either way. Codec
// gives the width (`size`) and the writer (`write(x, op)`) of an element.
template <class T, class Codec = Serial<T>, std::ranges::input_range R>
Put putFixedList(R&& xs) {
  namespace B = Data::ByteString::Builder;
  constexpr Int width = Codec::size;
  constexpr Int shortList = 2 * B::byteStringCopyLimit;
  std::vector<T> v;
  if constexpr (std::is_same_v<std::remove_cvref_t<R>, std::vector<T>> && std::is_rvalue_reference_v<R&&>) {
    v = std::move(xs);
  } else if constexpr (std::is_same_v<std::remove_cvref_t<R>, std::vector<T>>) {
    if (static_cast<Int>(xs.size()) * width > shortList) return detail::putFixedBlocks<T, Codec>(xs.data(), static_cast<Int>(xs.size()));
    v = xs;
  } else {
    v.assign(std::ranges::begin(xs), std::ranges::end(xs));
  }
  Int n = static_cast<Int>(v.size());
  if (n * width > shortList) return detail::putFixedBlocks<T, Codec>(v.data(), n);
  if (n == 0) return putInt64be(0);
  struct Step {
    std::shared_ptr<const std::vector<T>> xs;
    std::size_t i = 0;
    B::BuildSignal operator()(B::BufferRange r) {
      const std::vector<T>& elems = *xs;
      Word8* op = r.op;
      std::size_t room = static_cast<std::size_t>(r.ope - op) / width;
      std::size_t end = std::min(elems.size(), i + room);
      for (; i < end; ++i) op = Codec::write(elems[i], op);
      if (i == elems.size()) return B::BuildSignal::done(op);
      return B::BuildSignal::bufferFull(width, op);
    }
  };
  return B::append(putInt64be(n), B::fromBuildStep(Step{std::make_shared<const std::vector<T>>(std::move(v))}));
}

template <class T>
struct SerialDefaults {
  // The count as a signed 64-bit big-endian integer, then every element.
  template <std::ranges::input_range R>
  static Put putList(R&& xs) {
    if constexpr (FixedSerial<T>) {
      return ByteSerial::putFixedList<T>(std::forward<R>(xs));
    } else {
      std::vector<Put> parts(1);
      Int n = 0;
      for (const auto& x : xs) {
        parts.push_back(Serial<T>::put(x));
        ++n;
      }
      parts[0] = putInt64be(n);
      return Data::ByteString::Builder::concat(std::move(parts));
    }
  }
};

template <class T>
concept IsSerial = requires(const T& x, Input& in, const std::vector<T>& xs) {
  { Serial<T>::put(x) } -> std::same_as<Put>;
  { Serial<T>::get(in) } -> std::same_as<T>;
  { Serial<T>::putList(xs) } -> std::same_as<Put>;
};

template <IsSerial T>
Put put(const T& x) {
  return Serial<T>::put(x);
}
template <IsSerial T>
T get(Input& in) {
  return Serial<T>::get(in);
}
template <std::ranges::input_range R>
  requires IsSerial<std::remove_cvref_t<std::ranges::range_value_t<R>>>
Put putList(R&& xs) {
  return Serial<std::remove_cvref_t<std::ranges::range_value_t<R>>>::putList(std::forward<R>(xs));
}
// `get` of T as a reader value.
template <IsSerial T>
Get<T> getter() {
  return Get<T>{[](Input& in) { return Serial<T>::get(in); }};
}

// The bytes of a value, and the value of bytes (`ErrorCall` on failure).
template <IsSerial T>
LazyByteString encode(const T& x) {
  return ByteSerial::runPut(Serial<T>::put(x));
}
template <IsSerial T>
T decode(LazyByteString s) {
  return ByteSerial::runGet(ByteSerial::getter<T>(), std::move(s));
}

// Fixed-width integers: big-endian, two's complement.
template <class T>
  requires(std::same_as<T, Word8> || std::same_as<T, Word16> || std::same_as<T, Word32> ||
           std::same_as<T, Word64> || std::same_as<T, Int8> || std::same_as<T, Int16> ||
           std::same_as<T, Int32> || std::same_as<T, Int64>)
struct Serial<T> : SerialDefaults<T> {
  static constexpr Int size = sizeof(T);
  using W = std::make_unsigned_t<T>;
  static Word8* write(T x, Word8* op) noexcept { return ByteSerial::storeBE(static_cast<W>(x), op); }
  static Put put(T x) {
    if constexpr (sizeof(T) == 1) return putWord8(static_cast<Word8>(x));
    else if constexpr (sizeof(T) == 2) return putWord16be(static_cast<Word16>(x));
    else if constexpr (sizeof(T) == 4) return putWord32be(static_cast<Word32>(x));
    else return putWord64be(static_cast<Word64>(x));
  }
  static T get(Input& in) { return static_cast<T>(ByteSerial::loadBE<W>(in.take(sizeof(T)))); }
};

// Integers of any size. Within the 32-bit range: 0x00 and the value in 4
// bytes; otherwise 0x01, the sign (0x01 positive, 0xFF negative), the
// number of magnitude bytes as a signed 64-bit integer and the magnitude,
// least significant byte first. A reader takes any tag but 0x00 as the long
// form and any sign but 0x01 as negative.
template <>
struct Serial<Integer> : SerialDefaults<Integer> {
  static Put put(const Integer& x);
  static Integer get(Input& in);
};

// Short byte strings: the count as a signed 64-bit big-endian integer, then
// the bytes; a count of 0 or less reads as the empty string.
template <>
struct Serial<ShortByteString> : SerialDefaults<ShortByteString> {
  static Put put(const ShortByteString& s);
  static ShortByteString get(Input& in);
};

// Lists: the element type's `putList`; read as the count, then the elements.
template <IsSerial T>
struct Serial<std::vector<T>> : SerialDefaults<std::vector<T>> {
  static Put put(const std::vector<T>& xs) { return Serial<T>::putList(xs); }
  static std::vector<T> get(Input& in) {
    Int n = getInt64be(in);
    std::vector<T> xs;
    if constexpr (FixedSerial<T>) {
      // Only what is at hand is reserved for: the count is not trusted.
      if (n > 0) xs.reserve(static_cast<std::size_t>(std::min(n, in.available() / Serial<T>::size)));
    }
    for (Int i = 0; i < n; ++i) xs.push_back(Serial<T>::get(in));
    return xs;
  }
};

}  // namespace Data::ByteSerial

}  // namespace tarnik

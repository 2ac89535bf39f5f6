#pragma once
// IDX numeric-array files: the in-memory contents of data and label files,
// their byte layouts (written and read through the platform's byte
// serializer), and access to the elements as items along the first
// dimension.
//
// Data file: two reserved bytes, the type byte, the dimension count, each
// dimension as a signed 32-bit big-endian size, then every element, big-endian.
// Label file: four header bytes, the count as a signed 32-bit big-endian
// number, one unsigned byte per label. The reader never checks the reserved
// or header bytes. The writer raises an error for what the file cannot hold,
// naming it, before it writes it: more than 255 dimensions, a dimension
// outside the signed 32-bit range, an element count other than the one the
// dimensions call for (their product, wrapping as the reader's does, or none
// when that is not positive), an integer element outside its content type,
// more than 2^31 - 1 labels, a label outside 0 to 255. A double written as
// IDXFloat is rounded to single precision (ties to even): one too large
// becomes an infinity of its sign and one too small 0 or -0, as IEEE
// rounding gives; NaN stays NaN.
//
// Readers never trust a count for memory: elements are stored as the input
// delivers them, so a header announcing more elements than the file holds
// fails with "not enough bytes" after reading what is there.

#include <algorithm>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/ByteSerial.hpp>
#include <Data/ByteString/Builder.hpp>
#include <Data/Int.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Primitive/ByteArray.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Unboxed.hpp>
#include <Data/Typeable.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::IDX::Internal {

using Data::ByteSerial::Input;
using Data::ByteSerial::Put;
using Data::Lazy::Lazy;
using Int = std::int64_t;
using Word8 = std::uint8_t;

template <class T>
using Array = Data::Raduda::Unboxed::Raduda<T>;
using IntArray = Array<Int>;
using DoubleArray = Array<double>;

// The element type of a file, in the order of its variants.
enum class IDXContentType { IDXUnsignedByte, IDXSignedByte, IDXShort, IDXInt, IDXFloat, IDXDouble };

// Each field may be deferred; nothing ties the fields together.
struct IDXInts {
  Lazy<IDXContentType> contentType;
  Lazy<IntArray> dimensions;
  Lazy<IntArray> elements;
};
struct IDXDoubles {
  Lazy<IDXContentType> contentType;
  Lazy<IntArray> dimensions;
  Lazy<DoubleArray> elements;
};

struct IDXData {
  std::variant<IDXInts, IDXDoubles> value;
  IDXData(IDXInts x) : value(std::move(x)) {}
  IDXData(IDXDoubles x) : value(std::move(x)) {}
};

// One label per item.
struct IDXLabels {
  IntArray labels;
};

bool isIDXReal(const IDXData& d) noexcept;
bool isIDXIntegral(const IDXData& d) noexcept;
IntArray idxDimensions(const IDXData& d);
IDXContentType idxType(const IDXData& d);

// The variant's name: "IDXUnsignedByte", ...
const char* contentTypeName(IDXContentType t) noexcept;

// Fields compared in order, each evaluated only when its step is reached.
bool operator==(const IDXData& a, const IDXData& b);

// --- element readers and writers --------------------------------------------

// A reader of one fixed-width element: `decode` of `width` bytes at hand,
// or the call on an input, which reads them.
template <class T, Int Width, T (*Decode)(const Word8*) noexcept>
struct FixedReader {
  using type = T;
  static constexpr Int width = Width;
  static T decode(const Word8* p) noexcept { return Decode(p); }
  T operator()(Input& in) const { return Decode(in.take(Width)); }
};

namespace detail {
inline std::uint8_t decodeWord8(const Word8* p) noexcept { return *p; }
inline std::int8_t decodeInt8(const Word8* p) noexcept { return static_cast<std::int8_t>(*p); }
inline std::int16_t decodeInt16(const Word8* p) noexcept {
  return static_cast<std::int16_t>(Data::ByteSerial::loadBE<std::uint16_t>(p));
}
inline std::int32_t decodeInt32(const Word8* p) noexcept {
  return static_cast<std::int32_t>(Data::ByteSerial::loadBE<std::uint32_t>(p));
}
inline float decodeFloat(const Word8* p) noexcept {
  return std::bit_cast<float>(Data::ByteSerial::loadBE<std::uint32_t>(p));
}
inline double decodeDouble(const Word8* p) noexcept {
  return std::bit_cast<double>(Data::ByteSerial::loadBE<std::uint64_t>(p));
}
// The unsigned bytes of the unsigned-byte elements and of the labels.
inline constexpr FixedReader<std::uint8_t, 1, decodeWord8> getWord8{};
}  // namespace detail

inline constexpr FixedReader<std::int8_t, 1, detail::decodeInt8> getInt8{};
inline constexpr FixedReader<std::int16_t, 2, detail::decodeInt16> getInt16{};
inline constexpr FixedReader<std::int32_t, 4, detail::decodeInt32> getInt32{};
inline constexpr FixedReader<float, 4, detail::decodeFloat> getFloat{};
inline constexpr FixedReader<double, 8, detail::decodeDouble> getDouble{};

// One element of an `IDXInts` value in 1, 2 or 4 bytes; the floating types
// raise "IDX.putIntegral <type>", and a value outside the type's range an
// error naming both.
Put putIntegral(IDXContentType t, Int v);
// One element of an `IDXDoubles` value: single precision (nearest, ties to
// even, so an infinity or a zero past its range) or double; the integer types
// raise the pattern-match failure.
Put putReal(IDXContentType t, double x);

// Raises what writing the value would raise, in the same order, without
// writing it.
void checkWritable(const IDXData& d);
void checkWritable(const IDXLabels& l);

// The type byte of each content type, and the content type of a byte.
Word8 typeByte(IDXContentType t) noexcept;
// Fails with "Unrecognized IDX content type: <byte>", the byte consumed.
IDXContentType getContentType(Input& in);

// --- reading elements ---------------------------------------------------------

// n elements read by f (a count m and the input to an array of m elements)
// in blocks of s: n mod s first, then n div s blocks of s, joined in reading
// order into fresh storage; n <= s reads one block. s = 0 with a positive n
// raises the division-by-zero error.
template <class A, class F>
  requires std::is_invocable_r_v<Array<A>, F&, Int, Input&>
Array<A> readContent(F f, Int s, Int n, Input& in) {
  if (n <= s) return f(n, in);
  std::vector<Array<A>> blocks;
  blocks.push_back(f(Data::Int::mod(n, s), in));
  for (Int k = Data::Int::div(n, s); k > 0; --k) blocks.push_back(f(s, in));
  return Data::Raduda::Unboxed::concat(blocks);
}

inline constexpr Int blockSize = 500;

namespace detail {

// Storage that grows with the elements the input has delivered, never past
// the count announced: a hostile count costs no memory the file does not
// back.
template <class T>
class Gathered {
 public:
  explicit Gathered(Int n) : n_(n) {}
  // Room for `need` elements in all.
  T* reserve(Int need) {
    if (need > cap_) {
      Int cap = std::min(n_, std::max({need, 2 * cap_, Int{512}}));
      bytes_ = Data::Primitive::ByteArray::resizeMutableByteArray(std::move(bytes_), cap * Int{sizeof(T)});
      cap_ = cap;
    }
    return reinterpret_cast<T*>(bytes_.data());
  }
  Array<T> freeze(Int len) && {
    namespace BA = Data::Primitive::ByteArray;
    if (len < cap_) bytes_ = BA::resizeMutableByteArray(std::move(bytes_), len * Int{sizeof(T)});
    return Array<T>{{0, len, BA::unsafeFreezeByteArray(std::move(bytes_))}};
  }

 private:
  Int n_;
  Int cap_ = 0;
  Data::Primitive::ByteArray::MutableByteArray bytes_ = Data::Primitive::ByteArray::newByteArray(0);
};

template <class R>
concept Fixed = requires(const Word8* p) {
  { R::width } -> std::convertible_to<Int>;
  R::decode(p);
};

// n elements of the element reader r, each converted by conv, into one
// array. A fixed-width reader decodes whole runs of the current chunk at
// once: the elements are read in the same order and a short input fails at
// the same element as one at a time.
template <class T, class R, class C>
Array<T> readElements(R r, C conv, Int n, Input& in) {
  if (n <= 0) return Data::Raduda::Unboxed::empty<T>();
  Gathered<T> out(n);
  Int len = 0;
  while (len < n) {
    if constexpr (Fixed<R>) {
      Int k = std::min(in.available() / R::width, n - len);
      if (k > 0) {
        T* o = out.reserve(len + k) + len;
        const Word8* p = in.take(k * R::width);
        for (Int j = 0; j < k; ++j) o[j] = conv(R::decode(p + j * R::width));
        len += k;
        continue;
      }
    }
    auto x = conv(r(in));
    out.reserve(len + 1)[len] = x;
    ++len;
  }
  return std::move(out).freeze(len);
}

// The block reader of the element readers: m elements, each converted as it
// is read.
template <class T, class R, class C>
auto blockReader(R r, C conv) {
  return [r, conv](Int m, Input& in) { return detail::readElements<T>(r, conv, m, in); };
}

}  // namespace detail

namespace detail {

// n elements of r, each converted to T as it is read.
template <class T, class R>
Array<T> readConverted(R r, Int n, Input& in) {
  using E = std::invoke_result_t<R&, Input&>;
  auto conv = [](E x) { return static_cast<T>(x); };
  if constexpr (Fixed<R>) return detail::readElements<T>(r, conv, n, in);
  else return Internal::readContent<T>(detail::blockReader<T>(r, conv), blockSize, n, in);
}

}  // namespace detail

// The integer conversion keeps the low 64 bits of the element's value.
template <class R>
IDXData buildIntResult(Int n, Lazy<IDXContentType> t, Lazy<IntArray> dims, R r, Input& in) {
  return IDXInts{std::move(t), std::move(dims), detail::readConverted<Int>(r, n, in)};
}

// Single-precision elements widen exactly; doubles are kept.
template <class R>
IDXData buildDoubleResult(Int n, Lazy<IDXContentType> t, Lazy<IntArray> dims, R r, Input& in) {
  return IDXDoubles{std::move(t), std::move(dims), detail::readConverted<double>(r, n, in)};
}

// --- content access -------------------------------------------------------------

// The elements as integers: the field itself, or each double rounded half to
// even (NaN, infinities and values outside Int give -2^63).
IntArray idxIntContent(const IDXData& d);
// The elements as doubles: the field itself, or each integer to the nearest
// double.
DoubleArray idxDoubleContent(const IDXData& d);

namespace detail {
// The item size: the wrapping product of the dimensions divided by the first,
// rounded down.
Int itemSize(const IntArray& dims);
}  // namespace detail

// The elements cut into one item per index of the first dimension, each a
// view of one shared content array (`content(d)`, computed with the item size
// once, when the first item is demanded). Empty dimensions raise the index
// error when the list is first examined; an item that does not fit the
// content raises the slice error when it is demanded.
template <class T, class F>
Data::List::List<Array<T>> partitionedData(F content, const IDXData& d) {
  using V = Array<T>;
  using L = Data::List::List<V>;
  using Node = typename L::Node;
  struct Cut {
    Lazy<std::pair<Int, V>> shared;  // item size and content
    Int n;
    Node node(Int i) const {
      if (i >= n) return Node();
      Cut self = *this;
      Lazy<V> item = Lazy<V>::delay([self, i] {
        const std::pair<Int, V>& sc = self.shared.force();
        return Data::Raduda::Generic::slice(sc.first * i, sc.first, sc.second);
      });
      return Data::List::consNode(std::move(item), Data::List::lazyList<V>([self, i] { return self.node(i + 1); }));
    }
  };
  return Data::List::lazyList<V>([content, d]() -> Node {
    IntArray dims = idxDimensions(d);
    Int n = Data::Raduda::Generic::opBang(dims, 0);
    if (n <= 0) return Node();
    auto shared = Lazy<std::pair<Int, V>>::delay([content, d, dims] {
      Int s = detail::itemSize(dims);
      return std::pair<Int, V>(s, content(d));
    });
    return Cut{std::move(shared), n}.node(0);
  });
}

}  // namespace Data::IDX::Internal

// The type byte, one byte; other bytes fail.
template <>
struct Data::ByteSerial::Serial<Data::IDX::Internal::IDXContentType>
    : Data::ByteSerial::SerialDefaults<Data::IDX::Internal::IDXContentType> {
  static Put put(Data::IDX::Internal::IDXContentType t);
  static Data::IDX::Internal::IDXContentType get(Input& in);
};

template <>
struct Data::ByteSerial::Serial<Data::IDX::Internal::IDXData>
    : Data::ByteSerial::SerialDefaults<Data::IDX::Internal::IDXData> {
  static Put put(const Data::IDX::Internal::IDXData& d);
  static Data::IDX::Internal::IDXData get(Input& in);
};

template <>
struct Data::ByteSerial::Serial<Data::IDX::Internal::IDXLabels>
    : Data::ByteSerial::SerialDefaults<Data::IDX::Internal::IDXLabels> {
  static Put put(const Data::IDX::Internal::IDXLabels& l);
  static Data::IDX::Internal::IDXLabels get(Input& in);
};

// The variant's name at every precedence.
template <>
struct tarnik::Text::Show::Show<Data::IDX::Internal::IDXContentType>
    : tarnik::Text::Show::ShowDefaults<Data::IDX::Internal::IDXContentType> {
  static void showsPrec(Int d, Data::IDX::Internal::IDXContentType t, std::string& out);
};

// "IDXInts <type> <dimensions> <elements>", in parentheses at 11 or more.
template <>
struct tarnik::Text::Show::Show<Data::IDX::Internal::IDXData> : tarnik::Text::Show::ShowDefaults<Data::IDX::Internal::IDXData> {
  static void showsPrec(Int d, const Data::IDX::Internal::IDXData& x, std::string& out);
};

template <>
struct Data::Typeable::Typeable<Data::IDX::Internal::IDXContentType> {
  static TypeRep typeRep() { return TypeRep(TyCon{"Data.IDX.Internal", "IDXContentType", "digitfile-0.1.0-3f9c2a7e"}); }
};
template <>
struct Data::Typeable::Typeable<Data::IDX::Internal::IDXData> {
  static TypeRep typeRep() { return TypeRep(TyCon{"Data.IDX.Internal", "IDXData", "digitfile-0.1.0-3f9c2a7e"}); }
};
template <>
struct Data::Typeable::Typeable<Data::IDX::Internal::IDXLabels> {
  static TypeRep typeRep() { return TypeRep(TyCon{"Data.IDX.Internal", "IDXLabels", "digitfile-0.1.0-3f9c2a7e"}); }
};

}  // namespace tarnik

/*
 * Writes and reads IDX values as a header (type code, dimension count, big-endian 32-bit sizes)
 * followed by big-endian elements, and refuses what such bytes cannot hold. Encoding checks the
 * dimensions at once, builds the header, and leaves the elements to a build step that forces,
 * checks and writes them buffer by buffer. Decoding reads the sizes, multiplies them into an
 * element count and picks an element reader by type code. The single-element writers, the run
 * writers and the whole-value checks share the same width and range tables, so a change there
 * reaches all of them.
 */
#include <Data/IDX/Internal.hpp>

#include <limits>

namespace tarnik {

namespace Data::IDX::Internal {

namespace B = Data::ByteString::Builder;
namespace BS = Data::ByteSerial;
namespace U = Data::Raduda::Unboxed;

namespace {

constexpr const char* packageId = "digitfile-0.1.0-3f9c2a7e";

[[noreturn]] void putIntegralFailure(IDXContentType t) {
  Control::Exception::throwError(
      std::string("IDX.putIntegral ") + contentTypeName(t),
      {Control::Exception::SrcLoc{"error", packageId, "Data.IDX.Internal", "src/Data/IDX/Internal", 238, 33, 238, 38}});
}

[[noreturn]] void putRealFailure() {
  Control::Exception::throwPatternMatchFail("src/Data/IDX/Internal", "(242,1)-(243,71)", "function putReal");
}

// Bytes per element written from an `IDXInts` value, or 0 for the floating
// types, which it cannot write.
Int integralWidth(IDXContentType t) noexcept {
  switch (t) {
    case IDXContentType::IDXUnsignedByte:
    case IDXContentType::IDXSignedByte:
      return 1;
    case IDXContentType::IDXShort:
      return 2;
    case IDXContentType::IDXInt:
      return 4;
    default:
      return 0;
  }
}

// The counterpart for IDXDoubles values. A 0 marks the integer types and has to be tested before
// writing, since writeReal treats every width but 4 as 8.
Int realWidth(IDXContentType t) noexcept {
  if (t == IDXContentType::IDXFloat) return 4;
  if (t == IDXContentType::IDXDouble) return 8;
  return 0;
}

// --- what a file cannot hold ------------------------------------------------

[[noreturn]] void refuse(const std::string& what) { Control::Exception::throwError("Data.IDX: " + what); }

// The 2^bits integers from -offset on: x is one of them exactly when
// (x + offset) mod 2^64 has no bit set from `bits` up, a test that
// vectorises.
struct Field {
  // For signed 16-bit elements the offset is 32768: -32768 maps to 0 and 32767 to 65535, which
  // both pass, while 32768 maps to 65536 and leaves 1 after the shift. A value below the range
  // wraps to a huge one and leaves high bits as well.
  std::uint64_t offset;
  int bits;
  Int lowest() const noexcept { return -static_cast<Int>(offset); }
  Int highest() const noexcept { return static_cast<Int>((std::uint64_t{1} << bits) - 1 - offset); }
  std::uint64_t outside(Int x) const noexcept { return (static_cast<std::uint64_t>(x) + offset) >> bits; }
};

constexpr Field int32Field{std::uint64_t{1} << 31, 32};
constexpr Field byteField{0, 8};

// The field of an element of an integer content type.
Field fieldOf(IDXContentType t) noexcept {
  switch (t) {
    case IDXContentType::IDXUnsignedByte:
      return byteField;
    case IDXContentType::IDXSignedByte:
      return {128, 8};
    case IDXContentType::IDXShort:
      return {32768, 16};
    // Also reached for the floating types, which have width 0 on the integer side: putIntegral and
    // checkShape refuse them before any element is tested against this field.
    default:
      return int32Field;
  }
}

std::string holds(const Field& f) {
  return "which holds " + std::to_string(f.lowest()) + " to " + std::to_string(f.highest());
}

std::string elementHolder(IDXContentType t) { return std::string(contentTypeName(t)) + ", " + holds(fieldOf(t)); }

// Names the first of xs outside f, whose index in its array is `base` more
// than in xs: "<what> <x> (index <i>) does not fit <holder>".
[[noreturn]] void refuseOutside(const Field& f, std::span<const Int> xs, Int base, const char* what,
                                const std::string& holder) {
  // Needs a non-empty xs with at least one element outside f. The loop stops at the last element
  // without testing it, so otherwise the message would name a value that fits.
  std::size_t i = 0;
  while (i + 1 < xs.size() && f.outside(xs[i]) == 0) ++i;
  refuse(std::string(what) + " " + std::to_string(xs[i]) + " (index " + std::to_string(base + static_cast<Int>(i)) +
         ") does not fit " + holder);
}

void checkWithin(const Field& f, std::span<const Int> xs, const char* what, const std::string& holder) {
  // Gathering the stray bits in one word keeps the pass free of a branch per element; only a
  // failure pays for the second pass that finds the first offender.
  std::uint64_t out = 0;
  for (Int x : xs) out |= f.outside(x);
  if (out != 0) refuseOutside(f, xs, 0, what, holder);
}

// At most 255 dimensions, each within the signed 32 bits the reader takes a
// size as. A negative size reads back as itself, so it is written as it is;
// `elementCount` gives the elements the reader then takes.
void checkDimensions(const IntArray& dims) {
  std::span<const Int> ds = U::toSpan(dims);
  // putHeader stores the count in one byte, so 256 dimensions would be written as 0.
  if (ds.size() > 255) refuse(std::to_string(ds.size()) + " dimensions, more than the 255 a file holds");
  checkWithin(int32Field, ds, "dimension", "a signed 32-bit size, " + holds(int32Field));
}

// The number of elements the reader takes after these dimensions: their
// product, wrapping as the reader's does, or none when that is not positive.
Int elementCount(const IntArray& dims) {
  // No dimensions give the empty product 1, so such a value needs exactly one element. Sizes -2
  // and 3 give -6 and therefore 0 elements, while -2 and -3 give 6. Unsigned arithmetic keeps the
  // wrap defined.
  std::uint64_t p = 1;
  for (Int d : U::toSpan(dims)) p *= static_cast<std::uint64_t>(d);
  return std::max(static_cast<Int>(p), Int{0});
}

// The element type of a variant, and the width its writer gives a content
// type (0 for one it cannot write).
template <class X>
using ElementOf = std::conditional_t<std::is_same_v<X, IDXInts>, Int, double>;
template <class T>
Int widthOf(IDXContentType t) noexcept {
  return std::is_same_v<T, Int> ? integralWidth(t) : realWidth(t);
}

// What the elements' writer raises before the first of them: a content type
// the variant cannot write (when there is an element to write), a count the
// dimensions do not call for.
template <class T>
void checkShape(IDXContentType t, Int width, Int count, Int n, const IntArray& dims) {
  // An empty value passes this test whatever its type, as there is no element to write, and only
  // its count is compared. When both faults are present, the content type is the one reported.
  if (n > 0 && width == 0) {
    if constexpr (std::is_same_v<T, Int>) putIntegralFailure(t);
    else putRealFailure();
  }
  if (n != count)
    refuse("dimensions " + Text::Show::show(dims) + " call for " + std::to_string(count) +
           (count == 1 ? " element" : " elements") + ", the value holds " + std::to_string(n));
}

// Stores the low bytes of the two's complement form, most significant first: -2 at width 2 becomes
// FF FE. No range is tested here; the callers do that, before the store or after it.
Word8* writeIntegral(Int width, Int v, Word8* op) noexcept {
  auto u = static_cast<std::uint64_t>(v);
  if (width == 1) *op = static_cast<Word8>(u);
  else if (width == 2) BS::storeBE(static_cast<std::uint16_t>(u), op);
  else BS::storeBE(static_cast<std::uint32_t>(u), op);
  return op + width;
}

Word8* writeReal(Int width, double x, Word8* op) noexcept {
  if (width == 4) BS::storeBE(std::bit_cast<std::uint32_t>(static_cast<float>(x)), op);
  else BS::storeBE(std::bit_cast<std::uint64_t>(x), op);
  return op + width;
}

// Elements [i, end) of xs written from op on, `Width` bytes each, gathering
// in `out` the bits of each outside f.
template <Int Width>
Word8* writeIntegralRun(const Int* xs, Int i, Int end, Field f, std::uint64_t& out, Word8* op) noexcept {
  std::uint64_t o = 0;
  for (; i < end; ++i) {
    o |= f.outside(xs[i]);
    op = writeIntegral(Width, xs[i], op);
  }
  out = o;
  return op;
}

template <Int Width>
Word8* writeRealRun(const double* xs, Int i, Int end, Word8* op) noexcept {
  for (; i < end; ++i) op = writeReal(Width, xs[i], op);
  return op;
}

// Runs of an `IDXInts` value's elements (or of labels), each raising for the
// first element in it that its field does not hold, naming it as `what`.
struct IntegralRuns {
  Int width;
  Field field;
  const char* what;
  std::string holder;
  // The switch turns the run-time width into a template argument, so each loop has a constant
  // element size. The range verdict comes after the writing: a refused run has already stored
  // bytes in the buffer, but it throws before op is returned, so they are not reported as output.
  Word8* operator()(const Int* xs, Int i, Int end, Word8* op) const {
    std::uint64_t out = 0;
    switch (width) {
      case 1: op = writeIntegralRun<1>(xs, i, end, field, out, op); break;
      case 2: op = writeIntegralRun<2>(xs, i, end, field, out, op); break;
      default: op = writeIntegralRun<4>(xs, i, end, field, out, op); break;
    }
    if (out != 0) refuseOutside(field, std::span<const Int>(xs + i, static_cast<std::size_t>(end - i)), i, what, holder);
    return op;
  }
};

struct RealRuns {
  Int width;
  Word8* operator()(const double* xs, Int i, Int end, Word8* op) const noexcept {
    return width == 4 ? writeRealRun<4>(xs, i, end, op) : writeRealRun<8>(xs, i, end, op);
  }
};

// Every element of xs written by `runs(xs, i, end, op)`, as many as each
// buffer holds, in buffers of at least `bufferBytes`; `check(n)` raises
// before the first byte of them what n elements cannot be written as.
template <class T, class Runs, class Check>
Put putElements(Lazy<Array<T>> elements, Int width, Runs runs, Check check) {
  static constexpr Int bufferBytes = Int{1} << 20;
  struct Step {
    Lazy<Array<T>> xs;
    Int width;
    Runs runs;
    Check check;
    Int i = 0;
    B::BuildSignal operator()(B::BufferRange r) {
      std::span<const T> v = U::toSpan(xs.force());
      auto n = static_cast<Int>(v.size());
      // Runs again if an earlier buffer had no room for even one element, since i is then still 0.
      // For an empty array this is the only point where a wrong count is refused.
      if (i == 0) check(n);
      Word8* op = r.op;
      // A run takes whole elements only: 1002 free bytes at width 4 hold 250 elements and leave 2
      // bytes unused. The max prevents a division by zero for a content type without a width,
      // which checkShape lets through only when the array is empty.
      Int end = std::min(n, i + (r.ope - op) / std::max(width, Int{1}));
      if (end > i) op = runs(v.data(), i, end, op);
      i = end;
      if (i == n) return B::BuildSignal::done(op);
      // Large buffers: fewer chunks for a long array.
      return B::BuildSignal::bufferFull(std::min((n - i) * width, bufferBytes), op);
    }
  };
  return B::fromBuildStep(Step{std::move(elements), width, std::move(runs), std::move(check)});
}

Put putHeader(IDXContentType t, const IntArray& dims) {
  std::span<const Int> ds = U::toSpan(dims);
  std::vector<Put> parts;
  parts.reserve(ds.size() + 1);
  auto count = static_cast<Word8>(ds.size());
  // The type code sits just above the count and the upper two bytes are zero, the two that the
  // reader skips: code 0x08 with three dimensions gives 00 00 08 03. The dimensions must have
  // passed checkDimensions, or the count would be cut.
  parts.push_back(B::word32BE(static_cast<std::uint32_t>(typeByte(t)) << 8 | count));
  for (Int d : ds) parts.push_back(B::word32BE(static_cast<std::uint32_t>(d)));
  return B::concat(std::move(parts));
}

}  // namespace

const char* contentTypeName(IDXContentType t) noexcept {
  switch (t) {
    case IDXContentType::IDXUnsignedByte:
      return "IDXUnsignedByte";
    case IDXContentType::IDXSignedByte:
      return "IDXSignedByte";
    case IDXContentType::IDXShort:
      return "IDXShort";
    case IDXContentType::IDXInt:
      return "IDXInt";
    case IDXContentType::IDXFloat:
      return "IDXFloat";
    case IDXContentType::IDXDouble:
      return "IDXDouble";
  }
  return "";
}

bool isIDXReal(const IDXData& d) noexcept { return std::holds_alternative<IDXDoubles>(d.value); }
bool isIDXIntegral(const IDXData& d) noexcept { return std::holds_alternative<IDXInts>(d.value); }

IntArray idxDimensions(const IDXData& d) {
  return std::visit([](const auto& x) { return x.dimensions.force(); }, d.value);
}

IDXContentType idxType(const IDXData& d) {
  return std::visit([](const auto& x) { return x.contentType.force(); }, d.value);
}

bool operator==(const IDXData& a, const IDXData& b) {
  // Without this test std::get would throw when b holds the other variant. The comparisons below
  // run in order, so elements stay unforced when the content types or the dimensions differ.
  if (a.value.index() != b.value.index()) return false;
  return std::visit(
      [&b](const auto& x) {
        const auto& y = std::get<std::remove_cvref_t<decltype(x)>>(b.value);
        return x.contentType.force() == y.contentType.force() && x.dimensions.force() == y.dimensions.force() &&
               x.elements.force() == y.elements.force();
      },
      a.value);
}

// Both refusals happen while the Put is being made; the deferred write only stores the bytes.
Put putIntegral(IDXContentType t, Int v) {
  Int w = integralWidth(t);
  if (w == 0) putIntegralFailure(t);
  checkWithin(fieldOf(t), std::span<const Int>(&v, 1), "element", elementHolder(t));
  return B::boundedWrite(w, [w, v](Word8* op) { return writeIntegral(w, v, op); });
}

Put putReal(IDXContentType t, double x) {
  Int w = realWidth(t);
  if (w == 0) putRealFailure();
  return B::boundedWrite(w, [w, x](Word8* op) { return writeReal(w, x, op); });
}

// Forces the whole value and applies the encoder's checks without producing bytes. The shape test
// has to precede the range test, because fieldOf gives a meaningful range only for a content type
// that integers can be written as.
void checkWritable(const IDXData& d) {
  std::visit(
      [](const auto& x) {
        using T = ElementOf<std::remove_cvref_t<decltype(x)>>;
        IDXContentType t = x.contentType.force();
        IntArray dims = x.dimensions.force();
        checkDimensions(dims);
        std::span<const T> xs = U::toSpan(x.elements.force());
        checkShape<T>(t, widthOf<T>(t), elementCount(dims), static_cast<Int>(xs.size()), dims);
        if constexpr (std::is_same_v<T, Int>) checkWithin(fieldOf(t), xs, "element", elementHolder(t));
      },
      d.value);
}

void checkWritable(const IDXLabels& l) {
  std::span<const Int> ls = U::toSpan(l.labels);
  // The reader takes the label count as a signed 32-bit number, so a larger count would come back
  // negative.
  if (ls.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    refuse(std::to_string(ls.size()) + " labels, more than the 2147483647 a label file holds");
  checkWithin(byteField, ls, "label", "an unsigned byte, " + holds(byteField));
}

Word8 typeByte(IDXContentType t) noexcept {
  static constexpr Word8 bytes[] = {0x08, 0x09, 0x0B, 0x0C, 0x0D, 0x0E};
  // Indexed by the enumerator's numeric value, so the table and the enumeration must keep the same
  // order. getContentType maps the codes back, and a new type needs an entry in both.
  return bytes[static_cast<int>(t)];
}

IDXContentType getContentType(Input& in) {
  Word8 b = BS::getWord8(in);
  switch (b) {
    case 0x08:
      return IDXContentType::IDXUnsignedByte;
    case 0x09:
      return IDXContentType::IDXSignedByte;
    case 0x0B:
      return IDXContentType::IDXShort;
    case 0x0C:
      return IDXContentType::IDXInt;
    case 0x0D:
      return IDXContentType::IDXFloat;
    case 0x0E:
      return IDXContentType::IDXDouble;
    default:
      BS::fail("Unrecognized IDX content type: " + std::to_string(b));
  }
}

IntArray idxIntContent(const IDXData& d) {
  if (const auto* x = std::get_if<IDXInts>(&d.value)) return x->elements.force();
  std::span<const double> xs = U::toSpan(std::get<IDXDoubles>(d.value).elements.force());
  auto n = static_cast<Int>(xs.size());
  auto out = Data::Raduda::Primitive::Mutable::allocate<Int>(n);
  auto* o = reinterpret_cast<Int*>(out.bytes.data());
  for (Int i = 0; i < n; ++i) {
    // The default rounding mode: halves go to the even neighbour.
    double r = std::nearbyint(xs[static_cast<std::size_t>(i)]);
    // The upper bound is exclusive because 2^63 is a double while 2^63 - 1 is not. Infinities,
    // values out of range and NaN, which fails both comparisons, become the lowest Int, since
    // casting them would be undefined.
    bool fits = r >= -9223372036854775808.0 && r < 9223372036854775808.0;
    o[i] = fits ? static_cast<Int>(r) : std::numeric_limits<Int>::min();
  }
  return IntArray{{0, n, Data::Primitive::ByteArray::unsafeFreezeByteArray(std::move(out.bytes))}};
}

DoubleArray idxDoubleContent(const IDXData& d) {
  if (const auto* x = std::get_if<IDXDoubles>(&d.value)) return x->elements.force();
  std::span<const Int> xs = U::toSpan(std::get<IDXInts>(d.value).elements.force());
  auto n = static_cast<Int>(xs.size());
  auto out = Data::Raduda::Primitive::Mutable::allocate<double>(n);
  auto* o = reinterpret_cast<double*>(out.bytes.data());
  // Integers beyond 2^53 may lose their low bits: 9007199254740993 becomes 9007199254740992.
  for (Int i = 0; i < n; ++i) o[i] = static_cast<double>(xs[static_cast<std::size_t>(i)]);
  return DoubleArray{{0, n, Data::Primitive::ByteArray::unsafeFreezeByteArray(std::move(out.bytes))}};
}

namespace detail {

// Divides the product of all sizes by the first one: 3, 28, 28 gives 2352 / 3 = 784. There must be
// at least one dimension, since ds[0] is read.
Int itemSize(const IntArray& dims) {
  std::span<const Int> ds = U::toSpan(dims);
  std::uint64_t p = 1;
  for (Int x : ds) p *= static_cast<std::uint64_t>(x);
  return Data::Int::div(static_cast<Int>(p), ds[0]);
}

}  // namespace detail

}  // namespace Data::IDX::Internal

namespace Data::ByteSerial {

namespace I = Data::IDX::Internal;

Put Serial<I::IDXContentType>::put(I::IDXContentType t) { return putWord8(I::typeByte(t)); }

I::IDXContentType Serial<I::IDXContentType>::get(Input& in) { return I::getContentType(in); }

// The dimensions are checked and the header is made at once, while the elements are passed on
// unforced; their count and content type are tested in the first build step. That step outlives
// this call, so the check lambda holds its own copy of dims.
Put Serial<I::IDXData>::put(const I::IDXData& d) {
  return std::visit(
      [](const auto& x) -> Put {
        using T = I::ElementOf<std::remove_cvref_t<decltype(x)>>;
        I::IDXContentType t = x.contentType.force();
        I::IntArray dims = x.dimensions.force();
        I::checkDimensions(dims);
        I::Int count = I::elementCount(dims);
        I::Int width = I::widthOf<T>(t);
        auto check = [t, width, count, dims](I::Int n) { I::checkShape<T>(t, width, count, n, dims); };
        Put header = I::putHeader(t, dims);
        if constexpr (std::is_same_v<T, I::Int>)
          return Data::ByteString::Builder::append(
              header, I::putElements<T>(x.elements, width,
                                        I::IntegralRuns{width, I::fieldOf(t), "element", I::elementHolder(t)}, check));
        else
          return Data::ByteString::Builder::append(header, I::putElements<T>(x.elements, width, I::RealRuns{width}, check));
      },
      d.value);
}

I::IDXData Serial<I::IDXData>::get(Input& in) {
  skip(in, 1);
  skip(in, 1);
  I::IDXContentType t = I::getContentType(in);
  Word8 n = getWord8(in);
  std::vector<I::Int> sizes;
  sizes.reserve(n);
  // Starting at 1 makes a header without dimensions mean one element. Sizes are sign-extended and
  // multiplied modulo 2^64 as in elementCount, but a total that is not positive is handed on as it
  // is.
  std::uint64_t count = 1;
  for (int i = 0; i < n; ++i) {
    sizes.push_back(getInt32be(in));
    count *= static_cast<std::uint64_t>(sizes.back());
  }
  auto total = static_cast<I::Int>(count);
  // The product is complete before sizes is moved into the delayed array, so the elements can be
  // counted without forcing the dimensions.
  auto dims = I::Lazy<I::IntArray>::delay([sizes = std::move(sizes)] { return Data::Raduda::Unboxed::fromList(sizes); });
  switch (t) {
    case I::IDXContentType::IDXUnsignedByte:
      return I::buildIntResult(total, t, std::move(dims), I::detail::getWord8, in);
    case I::IDXContentType::IDXSignedByte:
      return I::buildIntResult(total, t, std::move(dims), I::getInt8, in);
    case I::IDXContentType::IDXShort:
      return I::buildIntResult(total, t, std::move(dims), I::getInt16, in);
    case I::IDXContentType::IDXInt:
      return I::buildIntResult(total, t, std::move(dims), I::getInt32, in);
    case I::IDXContentType::IDXFloat:
      return I::buildDoubleResult(total, t, std::move(dims), I::getFloat, in);
    case I::IDXContentType::IDXDouble:
      break;
  }
  return I::buildDoubleResult(total, t, std::move(dims), I::getDouble, in);
}

Put Serial<I::IDXLabels>::put(const I::IDXLabels& l) {
  I::checkWritable(l);
  // checkWritable has limited the length to 2^31 - 1, so the cast loses nothing and the first four
  // of the eight big-endian count bytes are zero. The reader skips those four and takes the count
  // from the next four.
  auto n = static_cast<std::uint32_t>(Data::Raduda::Unboxed::length(l.labels));
  return Data::ByteString::Builder::append(
      putWord64be(n), I::putElements<I::Int>(l.labels, 1, I::IntegralRuns{1, I::byteField, "label", "an unsigned byte, " + I::holds(I::byteField)}, [](I::Int) {}));
}

I::IDXLabels Serial<I::IDXLabels>::get(Input& in) {
  skip(in, 4);
  I::Int k = getInt32be(in);
  return I::IDXLabels{I::detail::readConverted<I::Int>(I::detail::getWord8, k, in)};
}

}  // namespace Data::ByteSerial

void Text::Show::Show<Data::IDX::Internal::IDXContentType>::showsPrec(Int, Data::IDX::Internal::IDXContentType t,
                                                                      std::string& out) {
  out += Data::IDX::Internal::contentTypeName(t);
}

void Text::Show::Show<Data::IDX::Internal::IDXData>::showsPrec(Int d, const Data::IDX::Internal::IDXData& x,
                                                              std::string& out) {
  // Precedence 11 is that of a constructor argument in the Show convention, the place where this
  // application needs parentheses.
  if (d >= 11) out += '(';
  std::visit(
      [&out](const auto& v) {
        using X = std::remove_cvref_t<decltype(v)>;
        out += std::is_same_v<X, Data::IDX::Internal::IDXInts> ? "IDXInts " : "IDXDoubles ";
        out += Data::IDX::Internal::contentTypeName(v.contentType.force());
        out += ' ';
        Text::Show::showsPrec(0, v.dimensions.force(), out);
        out += ' ';
        Text::Show::showsPrec(0, v.elements.force(), out);
      },
      x.value);
  if (d >= 11) out += ')';
}

}  // namespace tarnik

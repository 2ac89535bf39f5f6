/*
 * Builds, cuts, searches and converts immutable strings held as UTF-8 bytes. New contents mostly
 * go through build, which allocates an exact byte count and lets a callback fill it, so the size
 * computed beforehand and the bytes written must agree. Operations that count characters first ask
 * the compactstr_ helpers for a byte offset, then cut with slice, which checks that both ends fall
 * between characters. Conversions to character lists are delayed and decode as the list is walked,
 * while conversions from lists read the whole list first.
 */
#include <Data/CompactStr/Internal.hpp>

#include <cassert>
#include <cstring>
#include <algorithm>
#include <limits>
#include <memory>

#include <Data/Text/Encoding.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace Data::CompactStr::Internal {

namespace {

using Data::Primitive::ByteArray::newByteArray;
using Data::Primitive::ByteArray::unsafeFreezeByteArray;

// The one line number serves as both start and end of the reported source position. Being
// noreturn, it can stand as a plain statement in a check, with no return after it.
[[noreturn]] void raise(const char* message, std::int64_t line, std::int64_t startColumn, std::int64_t endColumn) {
  throw Control::Exception::ErrorCall(
      message, {{"error", "compactstr-0.1.0-3f9c2a7e", "Data.CompactStr.Internal", "src/Data/CompactStr/Internal",
                 line, startColumn, line, endColumn}});
}

// A new string of n bytes that fill(address) writes.
template <class F>
CompactStr build(Int n, F fill) {
  // fill is not called for zero bytes, so callbacks need not handle an empty target.
  if (n == 0) return empty();
  auto a = newByteArray(n);
  // fill must write all n bytes and no more; nothing checks this afterwards.
  fill(a.data());
  return CompactStr(ShortByteString(unsafeFreezeByteArray(std::move(a))));
}

// Copies without looking at the contents, so callers must check the bytes for UTF-8 or know them
// to be well formed.
CompactStr fromBytes(const std::uint8_t* p, Int n) {
  return build(n, [&](std::uint8_t* out) { std::memcpy(out, p, static_cast<std::size_t>(n)); });
}

}  // namespace

CompactStr empty() noexcept { return CompactStr(); }

// Returns the number of bytes written, which callers use to advance their pointer, so it has to
// agree with encodedSize. U+20AC takes the three-byte branch and becomes E2 82 AC. Surrogates are
// not replaced here; callers pass the character through replaceSurrogate first where that matters.
// out needs room for up to four bytes.
Int writeUtf8(Char v, std::uint8_t* out) noexcept {
  if (v < 0x80) {
    out[0] = std::uint8_t(v);
    return 1;
  }
  if (v < 0x800) {
    out[0] = std::uint8_t(0xC0 | (v >> 6));
    out[1] = std::uint8_t(0x80 | (v & 0x3F));
    return 2;
  }
  if (v < 0x10000) {
    out[0] = std::uint8_t(0xE0 | (v >> 12));
    out[1] = std::uint8_t(0x80 | ((v >> 6) & 0x3F));
    out[2] = std::uint8_t(0x80 | (v & 0x3F));
    return 3;
  }
  out[0] = std::uint8_t(0xF0 | (v >> 18));
  out[1] = std::uint8_t(0x80 | ((v >> 12) & 0x3F));
  out[2] = std::uint8_t(0x80 | ((v >> 6) & 0x3F));
  out[3] = std::uint8_t(0x80 | (v & 0x3F));
  return 4;
}

// o and m are byte counts. A length that runs past the end is cut down: with five bytes, o = 3 and
// m = 10 give the last two. An offset past the end gives the empty string, while negative
// arguments raise.
CompactStr slice(const CompactStr& t, Int o, Int m) {
  if (o < 0) raise("invalid offset", 1251, 18, 23);
  if (m < 0) raise("invalid length", 1252, 18, 23);
  Int available = t.size() - o;
  if (m > available) {
    if (available < 0) return empty();
    m = available;
  }
  // Returning here comes before the boundary checks, so a zero-length slice is empty wherever o
  // lies.
  if (m == 0) return empty();
  // A cut inside a character would leave bytes that are not UTF-8.
  auto inside = [&](Int at) { return at < t.size() && (t.data()[at] & 0xC0) == 0x80; };
  // A byte of the form 10xxxxxx continues a character: in "é" (C3 A9) offset 1 raises. The end of
  // the string is accepted without a read, because inside compares with the size first.
  if (inside(o)) raise("offset inside a character", 1251, 18, 23);
  if (inside(o + m)) raise("length ends inside a character", 1252, 18, 23);
  return fromBytes(t.data() + o, m);
}

std::optional<CompactStr> fromShortByteString(const ShortByteString& s) {
  if (!isValidUtf8(s)) return std::nullopt;
  return CompactStr(s);
}

CompactStr fromShortByteStringUnsafe(const ShortByteString& s) {
  // The check exists only in builds with assertions on; without them the caller alone answers for
  // the bytes.
  assert(isValidUtf8(s) && "fromShortByteStringUnsafe: bytes that are not UTF-8");
  return CompactStr(s);
}

Data::ByteString::ByteString toByteString(const CompactStr& t) {
  return Data::ByteString::pack(std::span<const std::uint8_t>(t.data(), t.usize()));
}

std::optional<CompactStr> fromByteString(const Data::ByteString::ByteString& s) {
  // The bytes are copied before the check, so malformed input costs an allocation that is then
  // dropped.
  CompactStr copy = fromBytes(s.data(), s.size());
  if (!isValidUtf8(copy)) return std::nullopt;
  return copy;
}

CompactStr fromByteStringUnsafe(const Data::ByteString::ByteString& s) {
  CompactStr copy = fromBytes(s.data(), s.size());
  assert(isValidUtf8(copy) && "fromByteStringUnsafe: bytes that are not UTF-8");
  return copy;
}

Data::Text::Text toText(const CompactStr& t) { return Data::Text::Text(t.bytes().unSBS(), 0, t.size()); }

CompactStr fromText(const Data::Text::Text& t) {
  // A Text may be a window into a larger array, whereas a string here covers its whole array. The
  // array can be taken over only when the window spans all of it; three bytes at offset 2 of a
  // ten-byte array are copied instead.
  if (t.offset() == 0 && t.lengthUtf8() == t.array().size()) return CompactStr(ShortByteString(t.array()));
  return fromBytes(reinterpret_cast<const std::uint8_t*>(t.bytes().data()), t.lengthUtf8());
}

Data::ByteString::Builder::Builder toBuilder(const CompactStr& t) {
  using namespace Data::ByteString::Builder;
  // The read position travels with each copy of the step.
  struct Step {
    CompactStr t;
    Int at = 0;
    BuildSignal operator()(BufferRange r) {
      Int left = t.size() - at, room = r.ope - r.op;
      // With ten bytes left and room for four, this call writes four and moves at to 4; the next
      // call goes on with the other six.
      if (room < left) {
        std::memcpy(r.op, t.data() + at, static_cast<std::size_t>(room));
        at += room;
        // Asking for one byte is enough, since any room at all lets the copy advance.
        return BuildSignal::bufferFull(1, r.ope);
      }
      std::memcpy(r.op, t.data() + at, static_cast<std::size_t>(left));
      // Leaves nothing to copy, so running this same step again would write no bytes and report
      // done.
      at = t.size();
      return BuildSignal::done(r.op + left);
    }
  };
  return fromBuildStep(Step{t});
}

namespace {
// k is a byte offset that must lie at the start of a character. Each cell decodes one character
// when demanded and steps by its encoded size: for "aé" the offsets are 0, 1 and 3, and 3 ends the
// list. The cell holds its own copy of t, so the list may outlive the caller's string.
List<Char> decodeFrom(CompactStr t, std::uint64_t k) {
  return List<Char>::delay([t, k]() -> List<Char> {
    if (k >= t.usize()) return List<Char>();
    Char u = compactstr_ofs_cp(t.data(), k);
    return Data::List::cons(u, decodeFrom(t, k + std::uint64_t(encodedSize(u))));
  });
}
}  // namespace

List<Char> toString(const CompactStr& t) { return decodeFrom(t, 0); }

ShortByteString encodeStringShort(const System::IO::Encoding::TextEncoding& encoding, const List<Char>& chars) {
  // Walks the whole list before encoding, so an endless list never returns.
  std::vector<Char> v = Data::List::toVector(chars);
  std::string bytes = System::IO::Encoding::encodeAll(encoding, std::u32string_view(v.data(), v.size()));
  return Data::ByteString::Short::pack(bytes);
}

namespace {
// One decoding of a byte string, shared by the steps of its character list.
struct DecodingRun {
  std::vector<std::uint8_t> bytes;  // the input and a terminating 0
  // Input length without the terminating 0; decoding stops here.
  std::size_t n;
  std::unique_ptr<System::IO::Encoding::TextDecoder> decoder;
  // Next undecoded byte. Every step reads and advances it, so steps must run in list order, which
  // holds because each step is created by the one before it.
  std::size_t pos = 0;
};

// The characters of one decoding step, then the rest. A step that stops at
// an ill-formed sequence first hands on what it decoded, so the failure mode
// acts only when the list reaches that sequence.
List<Char> decodeSteps(std::shared_ptr<DecodingRun> run) {
  return List<Char>::delay([run]() -> List<Char> {
    using namespace System::IO::Encoding;
    if (run->pos >= run->n) return List<Char>();
    std::vector<Char> chars(std::max<std::size_t>(run->n, 1));
    Buffer<const std::uint8_t> in{run->bytes.data(), run->pos, run->n};
    Buffer<Char> out{chars.data(), 0, chars.size()};
    CodingProgress progress = run->decoder->encode(in, out);
    // Recovery waits until a step yields no character although input remains. For two good bytes
    // followed by a bad one, the first step hands on two characters and the second calls recover.
    // Without it the second step would consume nothing and the list would repeat it without end. A
    // sequence cut short by the end of the input is treated alike.
    if (progress != CodingProgress::OutputUnderflow && in.pos < in.end && out.pos == 0)
      run->decoder->recover(in, out);
    // Stored after recover, which may move the input position too.
    run->pos = in.pos;
    List<Char> rest = decodeSteps(run);
    // Goes from the last character to the first, since cons adds at the front.
    for (std::size_t i = out.pos; i > 0; --i) rest = Data::List::cons(chars[i - 1], rest);
    return rest;
  });
}
}  // namespace

List<Char> decodeStringShortPrime(const System::IO::Encoding::TextEncoding& encoding, const ShortByteString& bytes) {
  auto run = std::make_shared<DecodingRun>();
  run->bytes.assign(bytes.data(), bytes.data() + bytes.size());
  run->bytes.push_back(0);
  run->n = static_cast<std::size_t>(bytes.size());
  // A decoder of its own for each call keeps the state of separate lists apart.
  run->decoder = encoding.mkTextDecoder();
  return decodeSteps(std::move(run));
}

CompactStr fromString(const std::u32string_view chars) {
  Int n = 0;
  // Both passes must replace surrogates, or the byte count would be for other characters than
  // those written. 'a' and U+00E9 count 1 + 2 = 3 bytes.
  for (Char c : chars) n += encodedSize(replaceSurrogate(c));
  return build(n, [&](std::uint8_t* out) {
    for (Char c : chars) out += writeUtf8(replaceSurrogate(c), out);
  });
}

CompactStr fromString(const List<Char>& chars) {
  std::vector<Char> v = Data::List::toVector(chars);
  return fromString(std::u32string_view(v.data(), v.size()));
}

CompactStr fromUtf8(std::string_view utf8) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
  // A result of 0 means well formed, so the bytes are copied as they stand.
  if (compactstr_is_valid_utf8(bytes, utf8.size()) == 0) return fromBytes(bytes, Int(utf8.size()));
  Int n = 0;
  // decodeReplacing advances i itself, hence the loop without an increment. The size is counted
  // anew because a replacement can differ in length from the bytes it stands for.
  for (std::size_t i = 0; i < utf8.size();) n += encodedSize(Data::Utf8::decodeReplacing(utf8, i));
  return build(n, [&](std::uint8_t* out) {
    for (std::size_t i = 0; i < utf8.size();) out += writeUtf8(Data::Utf8::decodeReplacing(utf8, i), out);
  });
}

CompactStr fromLitMUtf8AddrHash(const std::uint8_t* literal) {
  // The sign carries the case: a positive m is a length to copy unchanged, a negative one the
  // negated size after translation. With -3, a three-byte string is built and
  // compactstr_mutf8_trans fills it. The literal must end in a 0 byte, as no length is passed.
  std::int64_t m = compactstr_mutf8_strlen(literal);
  if (m == 0) return empty();
  if (m > 0) return fromBytes(literal, m);
  return build(-m, [&](std::uint8_t* out) { compactstr_mutf8_trans(literal, out); });
}

CompactStr fromLitAsciiAddrHash(const char* literal) {
  // strlen stops at the first 0 byte, and the contents are not checked.
  return fromBytes(reinterpret_cast<const std::uint8_t*>(literal), Int(std::strlen(literal)));
}

void detail::emptyFold(const char* operation, Int line) {
  static const std::string suffix = ": empty CompactStr";
  throw Control::Exception::ErrorCall(
      operation + suffix, {{"error", "compactstr-0.1.0-3f9c2a7e", "Data.CompactStr.Internal",
                            "src/Data/CompactStr/Internal", line, 18, line, 23}});
}

std::optional<Char> indexMaybe(const CompactStr& t, Int i) {
  // Needed before the cast below, which would turn -1 into a huge index.
  if (i < 0) return std::nullopt;
  std::int64_t v = compactstr_index_cp(t.data(), t.usize(), std::uint64_t(i));
  // The unsigned comparison rejects negative results as well, since -1 becomes the largest 64-bit
  // value.
  if (std::uint64_t(v) < 0x110000) return Char(v);
  return std::nullopt;
}

// Counts characters from the end, so i = 0 is the last one.
std::optional<Char> indexEndMaybe(const CompactStr& t, Int i) {
  if (i < 0) return std::nullopt;
  std::int64_t v = compactstr_index_cp_rev(t.data(), t.usize(), std::uint64_t(i));
  if (std::uint64_t(v) < 0x110000) return Char(v);
  return std::nullopt;
}

void detail::dropAroundImpossible() { raise("dropAround: the impossible happened", 1238, 30, 35); }

// Unlike slice this checks neither range nor character boundaries: from must not exceed to, to
// must not exceed the size, and both must lie between characters.
CompactStr detail::copyRange(const CompactStr& t, std::uint64_t from, std::uint64_t to) {
  return fromBytes(t.data() + from, Int(to - from));
}

std::optional<std::pair<Char, CompactStr>> uncons(const CompactStr& t) {
  if (null(t)) return std::nullopt;
  Char u = compactstr_ofs_cp(t.data(), 0);
  Int d = encodedSize(u);
  // For "éa" d is 2 and the rest is the one byte from offset 2.
  return std::pair{u, d == t.size() ? empty() : slice(t, d, t.size() - d)};
}

std::optional<std::pair<CompactStr, Char>> unsnoc(const CompactStr& t) {
  if (null(t)) return std::nullopt;
  Char u = compactstr_ofs_cp_rev(t.data(), t.usize());
  Int d = encodedSize(u);
  return std::pair{d == t.size() ? empty() : slice(t, 0, t.size() - d), u};
}

// Encodes u as given; singleton is the form that replaces surrogates first.
CompactStr singletonPrime(Char u) {
  return build(encodedSize(u), [&](std::uint8_t* out) { writeUtf8(u, out); });
}

CompactStr singleton(Char u) { return singletonPrime(replaceSurrogate(u)); }

CompactStr cons(Char u, const CompactStr& t) {
  if (null(t)) return singleton(u);
  Char v = replaceSurrogate(u);
  Int k = encodedSize(v);
  // Copies all of t, so building a string by repeated cons or snoc takes quadratic time.
  return build(t.size() + k, [&](std::uint8_t* out) {
    writeUtf8(v, out);
    std::memcpy(out + k, t.data(), t.usize());
  });
}

CompactStr snoc(const CompactStr& t, Char u) {
  if (null(t)) return singleton(u);
  Char v = replaceSurrogate(u);
  return build(t.size() + encodedSize(v), [&](std::uint8_t* out) {
    std::memcpy(out, t.data(), t.usize());
    writeUtf8(v, out + t.size());
  });
}

// Turns the character count k into a byte offset: in "héllo" k = 2 gives offset 3 and the halves
// "hé" and "llo". An offset at or past the end means t has no more than k characters and is
// returned whole as the first half.
std::pair<CompactStr, CompactStr> splitAt(Int k, const CompactStr& t) {
  if (k <= 0) return {empty(), t};
  std::uint64_t o = compactstr_index_ofs(t.data(), t.usize(), std::uint64_t(k));
  if (o == 0) return {empty(), t};
  if (o < t.usize()) return {slice(t, 0, Int(o)), slice(t, Int(o), t.size() - Int(o))};
  return {t, empty()};
}

std::pair<CompactStr, CompactStr> splitAtEnd(Int k, const CompactStr& t) {
  if (k <= 0) return {t, empty()};
  // The reverse index counts from 0, so k - 1 finds the start of the k-th character from the end.
  // An offset outside the interior of the string puts everything in the second half.
  std::uint64_t o = compactstr_index_ofs_rev(t.data(), t.usize(), std::uint64_t(k - 1));
  if (o > 0 && o < t.usize()) return {slice(t, 0, Int(o)), slice(t, Int(o), t.size() - Int(o))};
  return {empty(), t};
}

bool isPrefixOf(const CompactStr& prefix, const CompactStr& t) noexcept {
  // Must come first, as memcmp reads prefix.usize() bytes of t.
  if (t.size() < prefix.size()) return false;
  if (null(prefix) || prefix.sameStorage(t)) return true;
  return std::memcmp(t.data(), prefix.data(), prefix.usize()) == 0;
}

bool isSuffixOf(const CompactStr& suffix, const CompactStr& t) noexcept {
  if (t.size() < suffix.size()) return false;
  if (null(suffix)) return true;
  // Comparing bytes suffices: a UTF-8 suffix starts with a lead byte and so cannot match from the
  // middle of a character.
  return std::memcmp(t.data() + (t.size() - suffix.size()), suffix.data(), suffix.usize()) == 0;
}

// No value means that prefix does not match, while an empty string means that it was all of t.
std::optional<CompactStr> stripPrefix(const CompactStr& prefix, const CompactStr& t) {
  Int a = prefix.size(), b = t.size();
  if (b < a || std::memcmp(t.data(), prefix.data(), std::size_t(a)) != 0) return std::nullopt;
  if (a == 0) return t;
  if (a == b) return empty();
  return slice(t, a, b - a);
}

std::optional<CompactStr> stripSuffix(const CompactStr& suffix, const CompactStr& t) {
  Int a = suffix.size(), b = t.size();
  if (b < a || std::memcmp(t.data() + (b - a), suffix.data(), std::size_t(a)) != 0) return std::nullopt;
  if (a == b) return empty();
  if (a == 0) return t;
  return slice(t, 0, b - a);
}

CompactStr append(const CompactStr& a, const CompactStr& b) {
  // Two well-formed UTF-8 strings joined are well formed, so no check follows.
  return CompactStr(Data::ByteString::Short::append(a.bytes(), b.bytes()));
}

CompactStr concat(const std::vector<CompactStr>& ts) {
  std::vector<ShortByteString> pieces;
  pieces.reserve(ts.size());
  for (const CompactStr& t : ts) pieces.push_back(t.bytes());
  return CompactStr(Data::ByteString::Short::concat(pieces));
}

CompactStr intercalate(const CompactStr& separator, const std::vector<CompactStr>& ts) {
  if (ts.empty()) return empty();
  if (ts.size() == 1) return ts.front();
  if (null(separator)) return concat(ts);
  std::vector<CompactStr> joined;
  // A separator goes before each piece but the first, so three strings give five pieces.
  for (std::size_t i = 0; i < ts.size(); ++i) {
    if (i > 0) joined.push_back(separator);
    joined.push_back(ts[i]);
  }
  return concat(joined);
}

CompactStr intersperse(Char separator, const CompactStr& t) {
  if (null(t)) return empty();
  Int k = length(t);
  if (k == 1) return t;
  Char s = replaceSurrogate(separator);
  Int m = encodedSize(s);
  // There is one separator fewer than characters: "abc" with a two-byte separator needs 3 + 2 * 2
  // = 7 bytes.
  return build(t.size() + (k - 1) * m, [&](std::uint8_t* out) {
    bool first = true;
    forEachCodePoint(t, [&](Char u) {
      if (!first) out += writeUtf8(s, out);
      first = false;
      out += writeUtf8(u, out);
      // The walk has to reach the last character, or the end of the buffer would stay unwritten.
      return true;
    });
  });
}

CompactStr replicate(Int r, const CompactStr& t) {
  if (r <= 0 || null(t)) return empty();
  Int n = t.size();
  // Dividing tests the product without computing it, as signed overflow is undefined. n is not
  // zero here, because empty strings have already returned.
  if (r > std::numeric_limits<Int>::max() / n)
    throw Control::Exception::ErrorCall("Data.CompactStr.replicate: size overflow");
  return build(r * n, [&](std::uint8_t* out) {
    for (Int i = 0; i < r; ++i) std::memcpy(out + i * n, t.data(), std::size_t(n));
  });
}

CompactStr reverse(const CompactStr& t) {
  if (null(t)) return empty();
  if (length(t) == 1) return t;
  Int n = t.size();
  return build(n, [&](std::uint8_t* out) {
    Int o = 0;
    forEachCodePoint(t, [&](Char u) {
      Int m = encodedSize(u);
      // Fills the buffer from its end while reading forwards, keeping the bytes within each
      // character in order. For "aé", n = 3: 'a' goes to offset 2 and 'é' to offset 0.
      writeUtf8(u, out + (n - o - m));
      o += m;
      return true;
    });
  });
}

const Data::Reflection::DataType& compactStrDataType() {
  return Data::Lazy::once([] {
    return Data::Reflection::mkDataType("Data.CompactStr", {{"fromString", {}, Data::Reflection::Fixity::Prefix}});
  });
}

const Data::Reflection::Constr& packConstr() {
  return Data::Lazy::once([] {
    // Depends on the data type's description, which does not refer back, so the two one-time
    // initialisations cannot wait on each other.
    return Data::Reflection::mkConstr(compactStrDataType(), "fromString", {}, Data::Reflection::Fixity::Prefix);
  });
}

void throwGunfold() { raise("gunfold", 189, 10, 15); }

}  // namespace Data::CompactStr::Internal

// The precedence is ignored, as a quoted string needs no parentheses. The text is appended to out.
void Text::Show::Show<Data::CompactStr::Internal::CompactStr>::showsPrec(
    std::int64_t, const Data::CompactStr::Internal::CompactStr& t, std::string& out) {
  std::vector<char32_t> chars = Data::List::toVector(Data::CompactStr::Internal::toString(t));
  Text::Show::Show<char32_t>::showList(chars, out);
}

Text::Printf::FieldFormatter Text::Printf::PrintfArg<Data::CompactStr::Internal::CompactStr>::formatArg(
    const Data::CompactStr::Internal::CompactStr& t) {
  std::vector<char32_t> chars = Data::List::toVector(Data::CompactStr::Internal::toString(t));
  return Text::Printf::formatString(std::u32string(chars.begin(), chars.end()));
}

Text::Read::ReadPrec<Data::CompactStr::Internal::CompactStr>
Text::Read::Read<Data::CompactStr::Internal::CompactStr>::readPrec() {
  namespace RP = Text::ParserCombinators::ReadPrec;
  // Reads the same character-list form that showsPrec writes, then encodes it.
  return RP::fmap(
      [](const std::vector<char32_t>& chars) {
        // Encoded as read: the text form of a well-formed string holds no surrogate.
        return Data::CompactStr::Internal::fromString(std::u32string_view(chars.data(), chars.size()));
      },
      Text::Read::Read<char32_t>::readListPrec());
}

}  // namespace tarnik

#pragma once
// JSON text of the value model: the compact encoder, and the streaming
// writer that it and the indented encoder share.
//
// The model's own text: strings quoted, with `"` and `\` escaped, the
// control characters U+0000 to U+001F as \b, \t, \n, \f, \r or \u00XX (lower
// case), everything else as its UTF-8 bytes; true, false, null; a number
// whose value is an integer with at most 20 zeros after its significant
// digits as plain integer digits ("100", "-7", "10000000000000000000"), every
// other number in the decimal numbers' generic notation ("0.5", "1234.5",
// "1.0e-3", "1.5e25"). Compact text has no white space outside strings.
//
// The writer walks a value with an explicit stack and fills buffers of up to
// `chunkSize` bytes; each buffer becomes a chunk of the lazy result when a
// reader reaches it, so the first chunks exist before the rest is written,
// and nesting of any depth needs no deep call stack. A string or a line's
// indentation is never cut: one that does not fit in the chunk starts the
// next, and a chunk holding one longer than `chunkSize` is as long as it
// needs.

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <Data/ByteString/Lazy.hpp>
#include <Data/Jsonic.hpp>
#include <Data/Primitive/ByteArray.hpp>
#include <Data/Text.hpp>
#include <Data/Text/Lazy.hpp>
#include <Data/Text/Lazy/Builder.hpp>

namespace tarnik {

namespace Data::Jsonic::Encode {

using Data::Int::Int;
using Data::Text::Lazy::Builder::RealFloat::FPFormat;

// The compact text of a value.
Data::Text::Lazy::Builder::Builder encodeToTextBuilder(const Value& v);
// Its UTF-8 bytes.
Data::ByteString::Lazy::LazyByteString encode(const Value& v);

// The bytes a writer fills, one chunk at a time.
class Out {
 public:
  static constexpr Int chunkSize = 32768;

  // Room for n more bytes; `advance` says how many were written.
  char* room(Int n) {
    if (capacity_ - used_ < n) grow(n);
    return reinterpret_cast<char*>(buffer_.data()) + used_;
  }
  void advance(char* end) noexcept { used_ = end - reinterpret_cast<char*>(buffer_.data()); }
  void put(std::string_view s) {
    char* p = room(static_cast<Int>(s.size()));
    std::memcpy(p, s.data(), s.size());
    used_ += static_cast<Int>(s.size());
  }
  void put(char c) {
    *room(1) = c;
    ++used_;
  }
  Int size() const noexcept { return used_; }
  // The bytes written since the last call; the next ones go to a new buffer.
  Data::Text::Text takeText();
  Data::ByteString::ByteString takeBytes();

 private:
  void grow(Int n);
  Data::Primitive::ByteArray::MutableByteArray buffer_;
  Int used_ = 0;
  Int capacity_ = 0;
};

// A string as JSON text: quoted and escaped.
void writeString(Out& out, std::string_view s);
// The room `writeString` first asks for a string of n bytes: its text with
// a few escapes.
inline constexpr std::size_t stringRoom(std::size_t n) { return n + n / 16 + 72; }
// A number in the model's own text.
void writeNumber(Out& out, const Value& number);
// A number in exponent or fixed notation (the decimal numbers' text).
void writeNumberIn(Out& out, FPFormat format, const Value& number);

// The room the writers below need after their p.
inline constexpr std::size_t quickRoom = 80;

// Digits written eight at a time. Forced inline: an inline function that a
// library's code calls is otherwise reached through its table of imports.
namespace detail {
// Digit pairs: "00" to "99".
inline constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The eight digits of u < 10^8, leading zeros included, the first in the
// lowest byte: four pairs from the table.
[[gnu::always_inline]] inline std::uint64_t eightDigits(std::uint32_t u) {
  auto pair = [](std::uint32_t v) {
    std::uint16_t w;
    std::memcpy(&w, digitPairs + 2 * v, 2);
    return static_cast<std::uint64_t>(w);
  };
  std::uint32_t hi = u / 10000, lo = u % 10000;
  return pair(hi / 100) | pair(hi % 100) << 16 | pair(lo / 100) << 32 | pair(lo % 100) << 48;
}

// The eight digits of u < 10^8 at p.
[[gnu::always_inline]] inline char* putEight(char* p, std::uint32_t u) {
  std::uint64_t w = eightDigits(u);
  std::memcpy(p, &w, 8);
  return p + 8;
}

// The digits of u < 10^8 at p, with 8 bytes of room.
[[gnu::always_inline]] inline char* putUpToEight(char* p, std::uint32_t u) {
  // Leading zero digits, all but the last ('0' is 0x30: its low bits are 0).
  std::uint64_t w = eightDigits(u);
  int skip = __builtin_ctzll((w & 0x0F0F0F0F0F0F0F0F) | std::uint64_t{1} << 56) >> 3;
  w >>= 8 * skip;
  std::memcpy(p, &w, 8);
  return p + 8 - skip;
}

// The digits of u at p, with 8 bytes of room past them.
[[gnu::always_inline]] inline char* putUnsigned(char* p, std::uint64_t u) {
  constexpr std::uint64_t e8 = 100000000;
  if (u < e8) return putUpToEight(p, static_cast<std::uint32_t>(u));
  if (u < e8 * 100) {
    // One or two digits before the last eight (millisecond timestamps).
    auto hi = static_cast<std::uint32_t>(u / e8);
    bool one = hi < 10;
    std::memcpy(p, digitPairs + 2 * hi + one, 2);
    p += 2 - one;
  } else if (u < e8 * e8) {
    p = putUpToEight(p, static_cast<std::uint32_t>(u / e8));
  } else {
    p = putUpToEight(p, static_cast<std::uint32_t>(u / (e8 * e8)));
    p = putEight(p, static_cast<std::uint32_t>(u / e8 % e8));
  }
  return putEight(p, static_cast<std::uint32_t>(u % e8));
}

// v's digits after a '-' when it is negative.
[[gnu::always_inline]] inline char* putSigned(char* p, Int v) {
  *p = '-';
  p += v < 0;
  return putUnsigned(p, v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
}

// A number held in the value that is not a whole number with at most 20
// zeros, in the model's own text.
char* writeSmallRest(char* p, Int c, Int e);
}  // namespace detail

// c and 0 <= e <= 20 zeros, at p.
[[gnu::always_inline]] inline char* writeWholeNumber(char* p, Int c, Int e) {
  p = detail::putSigned(p, c);
  std::memset(p, '0', 20);
  return p + e;
}

// A number held in the value (coefficient c, exponent e) in the model's own
// text, at p: the end of the text.
[[gnu::always_inline]] inline char* writeSmallNumber(char* p, Int c, Int e) {
  if (e == 0 || c == 0) return detail::putSigned(p, e == 0 ? c : 0);
  if (e > 0) {
    // A whole number in plain digits when its zeros are at most 20.
    std::uint64_t m = c < 0 ? 0 - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c);
    Int zeros = e;
    for (; zeros <= 20 && m % 10 == 0; ++zeros) m /= 10;
    if (zeros <= 20) return writeWholeNumber(p, c, e);
  }
  return detail::writeSmallRest(p, c, e);
}
// The same in exponent or fixed notation; null when the text would be longer
// than the room (the caller then writes it with `writeNumberIn`).
char* writeSmallNumberIn(char* p, FPFormat format, Int c, Int e);

// A string held in the value, at p, when it needs no escape; null otherwise.
[[gnu::always_inline]] inline char* writeShortString(char* p, const Value& v) {
  const unsigned char* block;
  std::size_t n;
  if (!v.shortString(block, n)) return nullptr;
  // All 16 bytes at once: below 0x20, `"` or `\`, counted only within the string.
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
  const __m128i low = _mm_set1_epi8(0x1F);
  const __m128i bad = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('"')), _mm_cmpeq_epi8(b, _mm_set1_epi8('\\'))),
                                   _mm_cmpeq_epi8(_mm_max_epu8(b, low), low));
  if (((static_cast<unsigned>(_mm_movemask_epi8(bad)) >> 2) & ((1u << n) - 1)) != 0) return nullptr;
  p[0] = '"';
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 1), _mm_srli_si128(b, 2));
  p[n + 1] = '"';
  return p + n + 2;
}

// What the writer puts around and between items; `Style` adds how numbers
// are written and in which order an object's members come:
//   char* small(char* p, Int c, Int e);  (a number held in the value, at p
//     with `quickRoom` bytes; null: `number` writes it)
//   void number(Out&, const Value&);
//   bool sorts();  (false: every object's members in key order)
//   std::vector<Member> order(std::span<const Member>);  (the members to print)
struct Layout {
  std::string indent;
  std::string newline;
  std::string itemSep = ",";
  std::string keyValSep = ":";
  bool trailingNewline = false;
  // The level of the top value; no indentation at a level of 0 or less.
  Int level = 0;
};

template <class Style>
class Writer {
 public:
  Writer(Layout layout, Style style, Value root)
      : layout_(std::move(layout)), style_(std::move(style)), root_(std::move(root)) {
    keyValSep_ = layout_.keyValSep + std::string(slack, ' ');
    breaks_ = layout_.itemSep + layout_.newline;
    // Grown on demand: a scalar at a deep base level needs none.
    lines(1);
  }

  // Writes on until the next item would take the buffer past
  // `Out::chunkSize` bytes or the text is complete; true when complete.
  bool fill(Out& out) {
    if (!started_) {
      started_ = true;
      value(out, root_);
    }
    while (depth_ > 0) {
      run(out);
      if (depth_ == 0) break;
      // What the run left: an item without a quick form, or more than the
      // chunk has room for.
      Frame& f = frames_[depth_ - 1];
      if (f.next < f.size) {
        if (!item(out, f)) return false;
        continue;
      }
      std::size_t line = lineBytes(false, depth_ - 1);
      if (full(out, line + slack + 1)) return false;
      out.advance(close(out.room(static_cast<Int>(line + slack + 1))));
    }
    if (!ended_) {
      ended_ = true;
      if (layout_.trailingNewline) out.put('\n');
    }
    return true;
  }

 private:
  struct Frame {
    const Value* elements = nullptr;
    const Member* members = nullptr;
    std::size_t size = 0;
    std::size_t next = 0;
  };

  // Bytes read past a line break's end, so that it is copied in whole
  // blocks.
  static constexpr std::size_t slack = 32;

  // Items, with the opening and closing of compounds, while each has a
  // quick form and the chunk has room for it, written in one room.
  void run(Out& out) {
    const Int avail = Out::chunkSize - out.size();
    if (avail < static_cast<Int>(4 * slack + quickRoom)) return;
    char* p = out.room(avail);
    char* const end = p + avail;
    while (depth_ > 0 && items(p, end)) {
    }
    out.advance(p);
  }

  // The innermost frame's next items up to its end (then closed) or to a
  // compound item (then opened), at p, as far as end; false where an item
  // without a quick form or the end stops it.
  bool items(char*& p, char* const end) {
    Frame& f = frames_[depth_ - 1];
    // The pieces of this frame's lines, made once for its items.
    const std::size_t first = lineBytes(false, depth_), next = lineBytes(true, depth_);
    const std::ptrdiff_t per = static_cast<std::ptrdiff_t>(next + slack + quickRoom + (f.members ? 2 * slack : 0));
    const char* const breaks = breaks_.data();
    const std::size_t sep = layout_.itemSep.size();
    while (f.next < f.size) {
      if (end - p < per) return false;
      // A line written before an item without a quick form is written
      // again by `item`.
      char* q = f.next == 0 ? copy(p, breaks + sep, first) : copy(p, breaks, next);
      const Value* v;
      if (f.members) {
        const Member& m = f.members[f.next];
        q = Encode::writeShortString(q, m.keyValue());
        if (!q) return false;
        q = copy(q, keyValSep_.data(), layout_.keyValSep.size());
        v = &m.value();
      } else {
        v = &f.elements[f.next];
      }
      const Kind k = v->kind();
      if (k == Kind::Array) {
        std::span<const Value> xs = v->asArray();
        ++f.next;
        if (xs.empty()) {
          std::memcpy(q, "[]", 2);
          p = q + 2;
          continue;
        }
        *q = '[';
        p = q + 1;
        push(xs.size()).elements = xs.data();
        return true;
      }
      if (k == Kind::Object) {
        std::span<const Member> ms = v->asObject();
        if (!ms.empty() && style_.sorts()) return false;
        ++f.next;
        if (ms.empty()) {
          std::memcpy(q, "{}", 2);
          p = q + 2;
          continue;
        }
        *q = '{';
        p = q + 1;
        push(ms.size()).members = ms.data();
        return true;
      }
      char* r = scalar(q, *v, k);
      if (!r) return false;
      p = r;
      ++f.next;
    }
    if (end - p < static_cast<std::ptrdiff_t>(lineBytes(false, depth_ - 1) + slack + 1)) return false;
    p = close(p);
    return true;
  }

  // Closes the innermost compound at p, which has room for its line: the
  // end.
  char* close(char* p) {
    bool object = frames_[depth_ - 1].members != nullptr;
    if (depth_ <= sorted_.size()) sorted_[depth_ - 1].clear();
    --depth_;
    p = lineBreak(p, false, depth_);
    *p++ = object ? '}' : ']';
    return p;
  }

  // The frame's next item, through the general writers; false when the
  // chunk is full.
  bool item(Out& out, Frame& f) {
    const std::size_t i = f.next;
    const Member* m = f.members ? f.members + i : nullptr;
    const Value& v = m ? m->value() : f.elements[i];
    // The line, the key and the value's quick form; a long string counts
    // whole, so that it starts the next chunk rather than growing this one.
    std::size_t need = lineBytes(i > 0, depth_) + slack + quickRoom + longBytes(v);
    if (m) need += 2 * slack + longBytes(m->keyValue());
    if (full(out, need)) return false;
    f.next = i + 1;
    char* p = lineBreak(out.room(static_cast<Int>(need)), i > 0, depth_);
    if (m) {
      if (char* q = Encode::writeShortString(p, m->keyValue())) {
        p = q;
      } else {
        out.advance(p);
        writeString(out, m->key());
        p = out.room(static_cast<Int>(slack + quickRoom));
      }
      p = copy(p, keyValSep_.data(), layout_.keyValSep.size());
    }
    if (char* q = quick(p, v)) {
      out.advance(q);
      return true;
    }
    out.advance(p);
    // May push a frame and move f.
    value(out, v);
    return true;
  }

  // Whether n more bytes would take a buffer that holds some past a chunk.
  static bool full(const Out& out, std::size_t n) {
    return out.size() > 0 && out.size() + static_cast<Int>(n) > Out::chunkSize;
  }

  // The room a string too long for the quick form asks for.
  static std::size_t longBytes(const Value& v) {
    const unsigned char* block;
    std::size_t n;
    if (v.kind() != Kind::String || v.shortString(block, n)) return 0;
    return stringRoom(v.asString().size());
  }

  // A scalar of kind k whose text fits in `quickRoom` bytes, at p; null
  // for the others.
  [[gnu::always_inline]] char* scalar(char* p, const Value& v, Kind k) {
    switch (k) {
      case Kind::Number: {
        Int c, e;
        return v.smallNumber(c, e) ? style_.small(p, c, e) : nullptr;
      }
      case Kind::String:
        return Encode::writeShortString(p, v);
      case Kind::Bool: {
        bool b = v.asBool();
        std::memcpy(p, b ? "true" : "false", 5);
        return p + (b ? 4 : 5);
      }
      case Kind::Null:
        std::memcpy(p, "null", 4);
        return p + 4;
      default:
        return nullptr;
    }
  }

  // A scalar or an empty compound with a quick form, at p; null for the
  // others.
  char* quick(char* p, const Value& v) {
    const Kind k = v.kind();
    if (k == Kind::Array && v.asArray().empty()) {
      std::memcpy(p, "[]", 2);
      return p + 2;
    }
    if (k == Kind::Object && v.asObject().empty()) {
      std::memcpy(p, "{}", 2);
      return p + 2;
    }
    return scalar(p, v, k);
  }

  void value(Out& out, const Value& v) {
    switch (v.kind()) {
      case Kind::Object: {
        std::span<const Member> ms = v.asObject();
        if (ms.empty()) return out.put("{}");
        if (style_.sorts()) {
          if (sorted_.size() <= depth_) sorted_.resize(depth_ + 1);
          sorted_[depth_] = style_.order(ms);
          ms = sorted_[depth_];
          if (ms.empty()) return out.put("{}");
        }
        push(out, '{', ms.size()).members = ms.data();
        return;
      }
      case Kind::Array: {
        std::span<const Value> xs = v.asArray();
        if (xs.empty()) return out.put("[]");
        push(out, '[', xs.size()).elements = xs.data();
        return;
      }
      case Kind::String:
        return writeString(out, v.asString());
      case Kind::Number:
        return style_.number(out, v);
      case Kind::Bool:
        return out.put(v.asBool() ? std::string_view("true") : std::string_view("false"));
      case Kind::Null:
        break;
    }
    out.put("null");
  }

  Frame& push(Out& out, char open, std::size_t size) {
    out.put(open);
    return push(size);
  }
  // A frame for a compound already opened.
  Frame& push(std::size_t size) {
    if (depth_ == frames_.size()) [[unlikely]]
      deeper();
    Frame& f = frames_[depth_++];
    f = Frame{nullptr, nullptr, size, 0};
    return f;
  }
  // Room for more frames, out of the way of the writing.
  [[gnu::noinline]] void deeper() { frames_.resize(std::max<std::size_t>(16, frames_.size() * 2)); }

  // The indentation level of an item at that depth.
  std::size_t levelAt(std::size_t depth) const {
    Int level = static_cast<Int>(depth) + layout_.level;
    return level > 0 ? static_cast<std::size_t>(level) : 0;
  }

  // The bytes of a line's start at that depth; makes the run hold it.
  std::size_t lineBytes(bool separated, std::size_t depth) {
    if (flat_) return separated ? layout_.itemSep.size() : 0;
    std::size_t level = levelAt(depth);
    if (level >= lines_) lines(level + 1);
    return (separated ? layout_.itemSep.size() : 0) + layout_.newline.size() + level * layout_.indent.size();
  }

  // The item separator when `separated`, the line break and the
  // indentation of the level, copied from one run of them made once, at p
  // (which has `slack` bytes more than `lineBytes`).
  char* lineBreak(char* p, bool separated, std::size_t depth) {
    std::size_t level = flat_ ? 0 : levelAt(depth);
    std::size_t from = separated ? 0 : layout_.itemSep.size();
    std::size_t n = layout_.itemSep.size() + layout_.newline.size() + level * layout_.indent.size() - from;
    return copy(p, breaks_.data() + from, n);
  }

  // n bytes of s, which has `slack` bytes more, at p.
  static char* copy(char* p, const char* s, std::size_t n) {
    std::memcpy(p, s, slack);
    if (n > longLine) {
      // The library's copy, whose string stores write whole cache lines
      // without reading them first.
      std::memcpy(p, s, n);
      return p + n;
    }
    for (std::size_t i = slack; i < n; i += slack) std::memcpy(p + i, s + i, slack);
    return p + n;
  }
  static constexpr std::size_t longLine = 1024;

  // Makes the run hold the indentation of at least `count` levels.
  void lines(std::size_t count) {
    std::size_t head = layout_.itemSep.size() + layout_.newline.size();
    lines_ = std::max(count, lines_ * 2);
    breaks_.resize(head);
    for (std::size_t i = 0; i < lines_; ++i) breaks_ += layout_.indent;
    breaks_.append(slack, ' ');
  }

  Layout layout_;
  // No line breaks and no indentation: a line's start is at most the item
  // separator, whatever the level.
  bool flat_ = layout_.newline.empty() && layout_.indent.empty();
  Style style_;
  Value root_;
  // Each followed by `slack` bytes: the key-value separator; the item
  // separator, the newline and the indentation of `lines_` levels.
  std::string keyValSep_;
  std::string breaks_;
  std::size_t lines_ = 0;
  std::vector<Frame> frames_;
  // The members of the objects being written, in printing order, by depth.
  std::vector<std::vector<Member>> sorted_;
  std::size_t depth_ = 0;
  bool started_ = false;
  bool ended_ = false;
};

// The text a writer produces, one chunk per buffer, written as a reader
// reaches it.
template <class Style>
Data::Text::Lazy::Text lazyText(std::shared_ptr<Writer<Style>> w, std::shared_ptr<Out> out) {
  return Data::Text::Lazy::Text::delay([w, out]() -> Data::Text::Lazy::Text {
    bool done = w->fill(*out);
    Data::Text::Text chunk = out->takeText();
    Data::Text::Lazy::Text rest = done ? Data::Text::Lazy::Text() : Encode::lazyText(w, out);
    return chunk.lengthUtf8() == 0 ? rest : Data::Text::Lazy::chunk(chunk, rest);
  });
}

template <class Style>
Data::ByteString::Lazy::LazyByteString lazyBytes(std::shared_ptr<Writer<Style>> w, std::shared_ptr<Out> out) {
  return Data::ByteString::Lazy::LazyByteString::delay([w, out]() -> Data::ByteString::Lazy::LazyByteString {
    bool done = w->fill(*out);
    Data::ByteString::ByteString chunk = out->takeBytes();
    Data::ByteString::Lazy::LazyByteString rest = done ? Data::ByteString::Lazy::empty() : Encode::lazyBytes(w, out);
    return Data::ByteString::Lazy::chunk(std::move(chunk), std::move(rest));
  });
}

}  // namespace Data::Jsonic::Encode

}  // namespace tarnik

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
// The writer walks a value with an explicit stack and fills buffers of
// `chunkSize` bytes; each buffer becomes a chunk of the lazy result when a
// reader reaches it, so the first chunks exist before the rest is written,
// and nesting of any depth needs no deep call stack. A string or a line's
// indentation is never cut: a chunk holding one longer than `chunkSize` is
// as long as it needs.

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
// A number in the model's own text.
void writeNumber(Out& out, const Value& number);
// A number in exponent or fixed notation (the decimal numbers' text).
void writeNumberIn(Out& out, FPFormat format, const Value& number);

// What the writer puts around and between items; `Style` adds how numbers
// are written and in which order an object's members come:
//   void number(Out&, const Value&);
//   bool sorts();  (false: every object's members in key order)
//   std::vector<Member> order(std::span<const Member>);  (the members to print)
struct Layout {
  std::string indent;
  std::string newline;
  std::string itemSep = ",";
  std::string keyValSep = ":";
  bool trailingNewline = false;
  // The level of the top value.
  std::size_t level = 0;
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

  // Writes on until at least `Out::chunkSize` bytes are in out or the text
  // is complete; true when complete.
  bool fill(Out& out) {
    if (!started_) {
      started_ = true;
      value(out, root_);
    }
    while (depth_ > 0) {
      if (out.size() >= Out::chunkSize - 512) return false;
      Frame& f = frames_[depth_ - 1];
      if (f.next == f.size) {
        bool object = f.members != nullptr;
        if (depth_ <= sorted_.size()) sorted_[depth_ - 1].clear();
        --depth_;
        lineBreak(out, false, depth_);
        out.put(object ? '}' : ']');
        continue;
      }
      lineBreak(out, f.next > 0, depth_);
      std::size_t i = f.next++;
      // `value` may push a frame and move f.
      if (f.members) {
        const Member& m = f.members[i];
        writeString(out, m.key());
        copy(out, keyValSep_.data(), layout_.keyValSep.size());
        value(out, m.value());
      } else {
        value(out, f.elements[i]);
      }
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
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& f = frames_[depth_++];
    f.elements = nullptr;
    f.members = nullptr;
    f.size = size;
    f.next = 0;
    return f;
  }

  // The item separator when `separated`, the line break and the
  // indentation of the level, copied from one run of them made once.
  void lineBreak(Out& out, bool separated, std::size_t depth) {
    std::size_t level = depth + layout_.level;
    if (level >= lines_) lines(level + 1);
    std::size_t from = separated ? 0 : layout_.itemSep.size();
    std::size_t n = layout_.itemSep.size() + layout_.newline.size() + level * layout_.indent.size() - from;
    copy(out, breaks_.data() + from, n);
  }

  // n bytes of s, which has `slack` bytes more.
  static void copy(Out& out, const char* s, std::size_t n) {
    char* p = out.room(static_cast<Int>(n + slack));
    for (std::size_t i = 0; i < n; i += slack) std::memcpy(p + i, s + i, slack);
    out.advance(p + n);
  }

  // Makes the run hold the indentation of at least `count` levels.
  void lines(std::size_t count) {
    std::size_t head = layout_.itemSep.size() + layout_.newline.size();
    lines_ = std::max(count, lines_ * 2);
    breaks_.resize(head);
    for (std::size_t i = 0; i < lines_; ++i) breaks_ += layout_.indent;
    breaks_.append(slack, ' ');
  }

  Layout layout_;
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

/*
 * Converts between code points and bytes in UTF-8 and ISO-8859-1. `mkUTF8` and `mkLatin1` bind a
 * failure mode into two factories; `encodeAll` and `decodeAll` take a fresh codec from one of them
 * and hand it to `convertAll`. That loop runs `encode` until it stops, then lets `recover` deal
 * with the item it stopped at, so `encode` only reports a bad item and the failure mode acts in
 * `recover`. The codecs hold at most a name and a mode: all progress lives in the `pos` fields of
 * the two buffers.
 */
#include <System/IO/Encoding.hpp>

#include <cstdio>
#include <utility>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace System::IO::Encoding {

namespace {

using Control::Exception::IOErrorType;

std::string hexByte(std::uint8_t b) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02x", unsigned(b));
  return text;
}

std::string codePoint(char32_t c) {
  char text[16];
  // Pads to at least four digits, so 0xE9 prints as U+00E9 and 0x1F600 as U+1F600.
  std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
  return text;
}

// The suffix becomes part of the codec's name, so it also shows in the errors that `recoverByte`
// and `recoverChar` raise.
std::string nameWithMode(std::string name, CodingFailureMode mode) {
  switch (mode) {
    case CodingFailureMode::ErrorOnCodingFailure: return name;
    case CodingFailureMode::IgnoreCodingFailure: return name + "//IGNORE";
    case CodingFailureMode::TransliterateCodingFailure: return name + "//TRANSLIT";
    case CodingFailureMode::RoundtripFailure: return name + "//ROUNDTRIP";
  }
  return name;
}

// What every decoder does with a byte it cannot decode.
void recoverByte(const std::string& name, CodingFailureMode mode, Buffer<const std::uint8_t>& in,
                 Buffer<char32_t>& out) {
  // Reads a byte and may write one item without checking either buffer, so the caller must ensure
  // both have room.
  std::uint8_t b = in.data[in.pos];
  switch (mode) {
    case CodingFailureMode::ErrorOnCodingFailure:
      Control::Exception::throwIOError(IOErrorType::InvalidArgument, name + " decoder",
                                       "cannot decode the byte " + hexByte(b));
    case CodingFailureMode::IgnoreCodingFailure: break;
    case CodingFailureMode::TransliterateCodingFailure: out.data[out.pos++] = Data::Utf8::replacement; break;
    // 0x80 becomes U+DC80 and 0xFF becomes U+DCFF, the range `recoverChar` turns back into bytes.
    // ASCII never gets here, since the UTF-8 decoder accepts it in `encode`.
    case CodingFailureMode::RoundtripFailure: out.data[out.pos++] = 0xDC00 + b; break;
  }
  ++in.pos;
}

// What every encoder does with a character it cannot encode.
void recoverChar(const std::string& name, CodingFailureMode mode, Buffer<const char32_t>& in,
                 Buffer<std::uint8_t>& out) {
  char32_t c = in.data[in.pos];
  auto fail = [&] {
    Control::Exception::throwIOError(IOErrorType::InvalidArgument, name + " encoder",
                                     "cannot encode the character " + codePoint(c));
  };
  switch (mode) {
    case CodingFailureMode::ErrorOnCodingFailure: fail();
    case CodingFailureMode::IgnoreCodingFailure: break;
    case CodingFailureMode::TransliterateCodingFailure: out.data[out.pos++] = '?'; break;
    case CodingFailureMode::RoundtripFailure:
      // Only what `recoverByte` can have produced maps back, as U+DCE9 to 0xE9. Other characters,
      // such as U+D800, raise even in this mode.
      if (c < 0xDC80 || c > 0xDCFF) fail();
      out.data[out.pos++] = static_cast<std::uint8_t>(c - 0xDC00);
      break;
  }
  ++in.pos;
}

class Utf8Decoder final : public TextDecoder {
 public:
  Utf8Decoder(std::string name, CodingFailureMode mode) : name_(std::move(name)), mode_(mode) {}

  CodingProgress encode(Buffer<const std::uint8_t>& in, Buffer<char32_t>& out) override {
    while (in.pos < in.end) {
      // Tested before decoding, so a sequence is consumed only when its character has a slot.
      if (out.pos == out.end) return CodingProgress::OutputUnderflow;
      std::uint8_t b = in.data[in.pos];
      if (b < 0x80) {
        out.data[out.pos++] = b;
        ++in.pos;
        continue;
      }
      auto front = Data::Utf8::decodeFront(
          std::string_view(reinterpret_cast<const char*>(in.data + in.pos), in.available()));
      // `in.pos` stays at the lead byte, so the caller can retry the whole sequence with more
      // input or pass it to `recover`.
      if (front.status == Data::Utf8::Decoded::Status::Incomplete) return CodingProgress::InputUnderflow;
      if (front.status == Data::Utf8::Decoded::Status::Invalid) return CodingProgress::InvalidSequence;
      out.data[out.pos++] = front.c;
      in.pos += front.length;
    }
    return CodingProgress::InputUnderflow;
  }

  // Replacing or dropping takes the whole maximal ill-formed subpart, as the
  // suite's other replacing decoders do; the round trip keeps each byte.
  void recover(Buffer<const std::uint8_t>& in, Buffer<char32_t>& out) override {
    // The modes differ in how far they advance. For E2 82 41, transliterating writes one U+FFFD
    // and skips two bytes; round-tripping takes E2 alone, then `encode` stops again at 82, giving
    // U+DCE2 U+DC82 before the 'A'.
    if (mode_ != CodingFailureMode::TransliterateCodingFailure && mode_ != CodingFailureMode::IgnoreCodingFailure) {
      recoverByte(name_, mode_, in, out);
      return;
    }
    std::size_t skip = 0;
    Data::Utf8::decodeReplacing(std::string_view(reinterpret_cast<const char*>(in.data + in.pos), in.available()), skip);
    if (mode_ == CodingFailureMode::TransliterateCodingFailure) out.data[out.pos++] = Data::Utf8::replacement;
    in.pos += skip;
  }

 private:
  std::string name_;
  CodingFailureMode mode_;
};

class Utf8Encoder final : public TextEncoder {
 public:
  Utf8Encoder(std::string name, CodingFailureMode mode) : name_(std::move(name)), mode_(mode) {}

  CodingProgress encode(Buffer<const char32_t>& in, Buffer<std::uint8_t>& out) override {
    while (in.pos < in.end) {
      char32_t c = in.data[in.pos];
      // Surrogates are not scalar values, so the lone ones a round-trip decoder wrote stop here
      // and reach `recoverChar`.
      if (!Data::Utf8::isScalar(c)) return CodingProgress::InvalidSequence;
      auto length = static_cast<std::size_t>(Data::Utf8::encodedLength(c));
      // A character is written whole or not at all: with two bytes free, a three-byte one waits
      // for the next window. An output buffer must therefore hold at least four bytes for every
      // character to get through.
      if (out.available() < length) return CodingProgress::OutputUnderflow;
      Data::Utf8::encode(c, reinterpret_cast<char*>(out.data + out.pos));
      out.pos += length;
      ++in.pos;
    }
    return CodingProgress::InputUnderflow;
  }

  void recover(Buffer<const char32_t>& in, Buffer<std::uint8_t>& out) override { recoverChar(name_, mode_, in, out); }

 private:
  std::string name_;
  CodingFailureMode mode_;
};

class Latin1Decoder final : public TextDecoder {
 public:
  CodingProgress encode(Buffer<const std::uint8_t>& in, Buffer<char32_t>& out) override {
    while (in.pos < in.end) {
      if (out.pos == out.end) return CodingProgress::OutputUnderflow;
      // The byte's value is the code point: 0xE9 gives U+00E9.
      out.data[out.pos++] = in.data[in.pos++];
    }
    return CodingProgress::InputUnderflow;
  }

  // Every byte decodes.
  void recover(Buffer<const std::uint8_t>&, Buffer<char32_t>&) override {}
};

class Latin1Encoder final : public TextEncoder {
 public:
  Latin1Encoder(std::string name, CodingFailureMode mode) : name_(std::move(name)), mode_(mode) {}

  CodingProgress encode(Buffer<const char32_t>& in, Buffer<std::uint8_t>& out) override {
    while (in.pos < in.end) {
      char32_t c = in.data[in.pos];
      // Tested before the output space, so this can be returned with a full output buffer;
      // `convertAll` allows for that.
      if (c > 0xFF) return CodingProgress::InvalidSequence;
      if (out.pos == out.end) return CodingProgress::OutputUnderflow;
      out.data[out.pos++] = static_cast<std::uint8_t>(c);
      ++in.pos;
    }
    return CodingProgress::InputUnderflow;
  }

  void recover(Buffer<const char32_t>& in, Buffer<std::uint8_t>& out) override { recoverChar(name_, mode_, in, out); }

 private:
  std::string name_;
  CodingFailureMode mode_;
};

// Runs a codec over the whole input with an output window of a fixed size;
// input left when the input ran out is an incomplete sequence and recovers.
template <class From, class To>
std::vector<To> convertAll(BufferCodec<From, To>& codec, const From* data, std::size_t size) {
  std::vector<To> result;
  std::vector<To> window(64);
  Buffer<const From> in{data, 0, size};
  for (;;) {
    Buffer<To> out{window.data(), 0, window.size()};
    CodingProgress progress = codec.encode(in, out);
    // `recover` needs a free output item. If a bad character follows 64 that filled the window,
    // recovery is put off: the next pass stops at the same item with an empty window.
    if (progress != CodingProgress::OutputUnderflow && in.pos < in.end && out.pos < out.end) codec.recover(in, out);
    result.insert(result.end(), window.begin(), window.begin() + static_cast<std::ptrdiff_t>(out.pos));
    // Both conditions matter. After an incomplete tail, a round trip recovers one byte per pass,
    // so input may remain; after an invalid last item, one more pass over the empty input ends the
    // loop. Empty input returns an empty result on the first pass.
    if (progress == CodingProgress::InputUnderflow && in.pos == in.end) return result;
  }
}

}  // namespace

TextEncoding mkUTF8(CodingFailureMode mode) {
  std::string name = nameWithMode("UTF-8", mode);
  // The lambdas capture copies of the name and mode, so the encoding can outlive this call and
  // each call of a factory gives a separate codec.
  return {name, [=] { return std::make_unique<Utf8Decoder>(name, mode); },
          [=] { return std::make_unique<Utf8Encoder>(name, mode); }};
}

TextEncoding mkLatin1(CodingFailureMode mode) {
  std::string name = nameWithMode("ISO-8859-1", mode);
  return {name, [] { return std::make_unique<Latin1Decoder>(); },
          [=] { return std::make_unique<Latin1Encoder>(name, mode); }};
}

const TextEncoding& utf8() {
  // Built on first use, with initialisation that is thread-safe in C++, and kept until exit, so
  // callers may hold the reference.
  static const TextEncoding encoding = mkUTF8(CodingFailureMode::ErrorOnCodingFailure);
  return encoding;
}

const TextEncoding& latin1() {
  static const TextEncoding encoding = mkLatin1(CodingFailureMode::ErrorOnCodingFailure);
  return encoding;
}

std::string encodeAll(const TextEncoding& encoding, std::u32string_view chars) {
  auto encoder = encoding.mkTextEncoder();
  // An error raised by `recover` passes through here, and the bytes converted so far are lost with
  // it.
  auto bytes = convertAll<char32_t, std::uint8_t>(*encoder, chars.data(), chars.size());
  return std::string(bytes.begin(), bytes.end());
}

std::u32string decodeAll(const TextEncoding& encoding, std::string_view bytes) {
  auto decoder = encoding.mkTextDecoder();
  // Viewed as unsigned bytes, so that 0xC3 reads as 195 and not as a negative `char`.
  auto chars = convertAll<std::uint8_t, char32_t>(*decoder, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                  bytes.size());
  return std::u32string(chars.begin(), chars.end());
}

}  // namespace System::IO::Encoding

}  // namespace tarnik

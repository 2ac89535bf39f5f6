#pragma once
// Text encodings: encoder and decoder objects that convert between a buffer of
// characters and a buffer of bytes, a window at a time, so that a caller
// holding fixed-size buffers can convert text of any length.
//
// A conversion step converts what it can and says why it stopped: the input
// ran out (`InputUnderflow`, also when the input ends inside a sequence that
// more input may complete), the output is full (`OutputUnderflow`), or the
// input holds something the encoding cannot convert (`InvalidSequence`, the
// input position left at it). Then `recover` acts as the encoding's failure
// mode says: raise an `IOError` of kind `InvalidArgument`, skip it, replace it,
// or carry a byte that does not decode through as a lone surrogate U+DC80 to
// U+DCFF (and back to its byte when encoding).
//
// Encoders and decoders hold no resources beyond themselves: they are closed
// by going out of scope.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tarnik {

namespace System::IO::Encoding {

enum class CodingFailureMode { ErrorOnCodingFailure, IgnoreCodingFailure, TransliterateCodingFailure, RoundtripFailure };

enum class CodingProgress { InputUnderflow, OutputUnderflow, InvalidSequence };

// Items [pos, end) of data: to be read in an input buffer, free in an output
// buffer. A step moves pos forward.
template <class T>
struct Buffer {
  T* data;
  std::size_t pos;
  std::size_t end;

  std::size_t available() const noexcept { return end - pos; }
};

template <class From, class To>
class BufferCodec {
 public:
  virtual ~BufferCodec() = default;
  virtual CodingProgress encode(Buffer<const From>& in, Buffer<To>& out) = 0;
  // Called with the input at something `encode` stopped on (an invalid
  // sequence, or an incomplete one that no more input will complete) and at
  // least one free output item, the most a replacement takes.
  virtual void recover(Buffer<const From>& in, Buffer<To>& out) = 0;
};

using TextEncoder = BufferCodec<char32_t, std::uint8_t>;
using TextDecoder = BufferCodec<std::uint8_t, char32_t>;

struct TextEncoding {
  std::string textEncodingName;
  std::function<std::unique_ptr<TextDecoder>()> mkTextDecoder;
  std::function<std::unique_ptr<TextEncoder>()> mkTextEncoder;
};

// UTF-8: well-formed sequences only (no surrogate, nothing past U+10FFFF, no
// overlong form). A transliterating decoder writes one U+FFFD for each
// maximal ill-formed subpart (`Data::Utf8::decodeReplacing`), an ignoring
// one drops it, a round-tripping one writes U+DC00 plus each of its bytes; a
// transliterating encoder writes '?'.
TextEncoding mkUTF8(CodingFailureMode mode);
// ISO 8859-1: bytes are U+0000 to U+00FF; characters above cannot be encoded.
TextEncoding mkLatin1(CodingFailureMode mode);

// The strict forms, raising on the first failure.
const TextEncoding& utf8();
const TextEncoding& latin1();

// Whole-string conversions through an encoding's objects.
std::string encodeAll(const TextEncoding& encoding, std::u32string_view chars);
std::u32string decodeAll(const TextEncoding& encoding, std::string_view bytes);

}  // namespace System::IO::Encoding

}  // namespace tarnik

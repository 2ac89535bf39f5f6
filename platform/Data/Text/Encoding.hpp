#pragma once
// Text to and from bytes: UTF-8 both ways, and Latin-1 (one byte, one code
// point) from bytes.
//
// Decoding UTF-8 is strict: an ill-formed sequence (a surrogate's three-byte
// form, an overlong form, a value above U+10FFFF, a stray or missing
// continuation byte, a sequence cut off by the end) raises
// `UnicodeException`, never a replacement character.

#include <cstdint>
#include <string>

#include <Control/Exception.hpp>
#include <Data/ByteString.hpp>
#include <Data/Text.hpp>

namespace tarnik {

namespace Data::Text::Encoding {

// Bytes that are not well-formed UTF-8. The text is "<function>: invalid
// UTF-8 at byte offset <n>", n counting from the first byte decoded.
class UnicodeException : public Control::Exception::SomeException {
 public:
  UnicodeException(const std::string& function, std::int64_t offset);
  const char* what() const noexcept override { return text_.c_str(); }
  std::int64_t offset() const noexcept { return offset_; }

 private:
  std::string text_;
  std::int64_t offset_;
};

Data::ByteString::ByteString encodeUtf8(const Data::Text::Text& t);
Data::Text::Text decodeUtf8(const Data::ByteString::ByteString& bytes);
Data::Text::Text decodeLatin1(const Data::ByteString::ByteString& bytes);

}  // namespace Data::Text::Encoding

}  // namespace tarnik

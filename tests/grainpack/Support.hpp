#pragma once
// Byte strings written as hexadecimal text, and the runs of a reader.

#include <string>
#include <string_view>
#include <vector>

#include <Data/ByteString.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/Serialize/Get.hpp>

namespace grainpack_test {

using tarnik::Data::ByteString::ByteString;
using tarnik::Data::ByteString::Lazy::LazyByteString;

// "01 02ff" -> the bytes 01 02 FF (spaces ignored).
inline ByteString hex(std::string_view s) {
  std::vector<unsigned char> out;
  int hi = -1;
  for (char c : s) {
    if (c == ' ') continue;
    int v = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    if (hi < 0) {
      hi = v;
    } else {
      out.push_back(static_cast<unsigned char>(hi * 16 + v));
      hi = -1;
    }
  }
  return tarnik::Data::ByteString::pack(out);
}

inline std::string toHex(const ByteString& b) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (auto c : b) {
    s += d[c >> 4];
    s += d[c & 15];
  }
  return s;
}

inline LazyByteString chunks(std::vector<std::string_view> parts) {
  std::vector<ByteString> cs;
  for (auto p : parts) cs.push_back(hex(p));
  return tarnik::Data::ByteString::Lazy::fromChunks(std::move(cs));
}

// b in two chunks, the first of k bytes.
inline LazyByteString chunksOf(const ByteString& b, tarnik::Data::Int::Int k) {
  return tarnik::Data::ByteString::Lazy::fromChunks(
      std::vector<ByteString>{tarnik::Data::ByteString::take(k, b), tarnik::Data::ByteString::drop(k, b)});
}

// The message of a failed run, or "" when it succeeded.
template <class E>
std::string failure(const E& e) {
  return e.isLeft() ? e.left() : std::string();
}

}  // namespace grainpack_test

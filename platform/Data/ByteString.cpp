#include <Data/ByteString.hpp>

#include <algorithm>
#include <string>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::ByteString {

bool operator==(const ByteString& a, const ByteString& b) noexcept {
  if (a.len_ != b.len_) return false;
  return a.len_ == 0 || a.data() == b.data() || std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.len_)) == 0;
}

std::strong_ordering operator<=>(const ByteString& a, const ByteString& b) noexcept {
  Int n = std::min(a.len_, b.len_);
  int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), static_cast<std::size_t>(n));
  if (c != 0) return c < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.len_ <=> b.len_;
}

ByteString singleton(Word8 w) {
  return create(1, [w](Word8* p) { *p = w; });
}

std::vector<Word8> unpack(const ByteString& s) { return {s.begin(), s.end()}; }

Word8 index(const ByteString& s, Int i) {
  if (i < 0) Control::Exception::throwError("index: negative index: " + std::to_string(i));
  if (i >= s.size())
    Control::Exception::throwError("index: index too large: " + std::to_string(i) +
                                   ", length = " + std::to_string(s.size()));
  return s[i];
}

ByteString take(Int n, const ByteString& s) noexcept {
  if (n <= 0) return ByteString();
  if (n >= s.size()) return s;
  return ByteString(s.storage(), n);
}

ByteString drop(Int n, const ByteString& s) noexcept {
  if (n <= 0) return s;
  if (n >= s.size()) return ByteString();
  return ByteString(Foreign::ForeignPtr::plusForeignPtr(s.storage(), n), s.size() - n);
}

std::pair<ByteString, ByteString> splitAt(Int n, const ByteString& s) noexcept { return {take(n, s), drop(n, s)}; }

ByteString append(const ByteString& a, const ByteString& b) {
  if (a.size() == 0) return b;
  if (b.size() == 0) return a;
  return detail::concatPieces({a, b});
}

ByteString copy(const ByteString& s) {
  return create(s.size(), [&](Word8* p) { std::memcpy(p, s.data(), static_cast<std::size_t>(s.size())); });
}

namespace detail {

ByteString concatPieces(const std::vector<ByteString>& pieces) {
  Int total = 0;
  const ByteString* only = nullptr;
  for (const ByteString& p : pieces) {
    if (p.size() == 0) continue;
    only = total == 0 ? &p : nullptr;
    if (__builtin_add_overflow(total, p.size(), &total))
      Control::Exception::throwError("concat: size too large");
  }
  if (only) return *only;
  return create(total, [&](Word8* out) {
    for (const ByteString& p : pieces) {
      if (p.size() == 0) continue;
      std::memcpy(out, p.data(), static_cast<std::size_t>(p.size()));
      out += p.size();
    }
  });
}

}  // namespace detail

}  // namespace Data::ByteString

void Text::Show::Show<Data::ByteString::ByteString>::showsPrec(Data::Int::Int, const Data::ByteString::ByteString& s,
                                                               std::string& out) {
  Show<char32_t>::showList(s, out);
}

}  // namespace tarnik

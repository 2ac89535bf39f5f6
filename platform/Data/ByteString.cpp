/*
 * Builds, slices, joins, compares and prints byte strings. Functions that produce new bytes go
 * through `create`, which allocates once and lets a callback fill the storage, while slices only
 * pair an existing storage pointer with a new length. Joining funnels into `detail::concatPieces`,
 * which measures all pieces before it allocates. `writePieces` drives formatted output by handing
 * a caller's walk one of two callbacks, first to count bytes for the padding and then to write
 * them.
 */
#include <Data/ByteString.hpp>

#include <algorithm>
#include <ostream>
#include <string>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::ByteString {

bool operator==(const ByteString& a, const ByteString& b) noexcept {
  if (a.len_ != b.len_) return false;
  // Equal lengths are already established, so two slices at the same address match without reading
  // a byte.
  return a.len_ == 0 || a.data() == b.data() || std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.len_)) == 0;
}

std::strong_ordering operator<=>(const ByteString& a, const ByteString& b) noexcept {
  Int n = std::min(a.len_, b.len_);
  // With n = 0 an address may be null, so memcmp is skipped. When the common prefix ties, length
  // decides: "ab" against "abc" compares 2 bytes as equal, then 2 <=> 3 gives less.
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
  // operator[] does no checking of its own, so both tests above must come first.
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
  // Dropping 2 of 5 bytes gives the address plus 2 and length 3; the early returns keep the offset
  // strictly inside the slice.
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

std::string toStdString(const ByteString& s) { return std::string(view(s)); }

ByteString fromStdString(std::string_view s) {
  return create(static_cast<Int>(s.size()), [s](Word8* p) { std::memcpy(p, s.data(), s.size()); });
}

std::ostream& operator<<(std::ostream& os, const ByteString& s) { return os << view(s); }

namespace {

// Where the pieces of a formatted output go.
struct PieceSink {
  std::streambuf* buf;
  bool failed = false;
};

bool putPiece(void* sink, std::string_view piece) {
  auto& out = *static_cast<PieceSink*>(sink);
  auto n = static_cast<std::streamsize>(piece.size());
  // A short write counts as failure, and returning false tells the walk to stop.
  out.failed = out.buf->sputn(piece.data(), n) != n;
  return !out.failed;
}

bool countPiece(void* count, std::string_view piece) {
  *static_cast<std::streamsize*>(count) += static_cast<std::streamsize>(piece.size());
  return true;
}

void putFill(PieceSink& out, std::streamsize n, char fill) {
  using Traits = std::char_traits<char>;
  // sputc returns the character as an int_type, so a fill of '\xff' is not mistaken for eof.
  for (; n > 0 && !out.failed; --n) out.failed = Traits::eq_int_type(out.buf->sputc(fill), Traits::eof());
}

}  // namespace

std::ostream& writePieces(std::ostream& os, const void* source, PieceWalk walk) {
  std::ostream::sentry ok(os);
  if (!ok) return os;
  std::streamsize padding = 0;
  if (os.width() > 0) {
    std::streamsize size = 0;
    walk(source, countPiece, &size);
    // Width 8 with 5 bytes gives 3 fills; content wider than the width gives 0 and is never cut.
    padding = std::max<std::streamsize>(os.width() - size, 0);
  }
  bool left = (os.flags() & std::ios_base::adjustfield) == std::ios_base::left;
  PieceSink out{os.rdbuf()};
  // Anything but left, including internal or no adjustment set, pads in front.
  if (!left) putFill(out, padding, os.fill());
  if (!out.failed) walk(source, putPiece, &out);
  if (left) putFill(out, padding, os.fill());
  os.width(0);
  if (out.failed) os.setstate(std::ios_base::badbit);
  return os;
}

namespace detail {

ByteString concatPieces(const std::vector<ByteString>& pieces) {
  Int total = 0;
  const ByteString* only = nullptr;
  for (const ByteString& p : pieces) {
    if (p.size() == 0) continue;
    // Set at the first non-empty piece, while total is still 0, and cleared by a second one. Sizes
    // 0, 4, 0 keep the 4-byte piece; sizes 4, 3 end with null and total 7.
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
  // The precedence argument is ignored.
  Show<char32_t>::showList(s, out);
}

}  // namespace tarnik

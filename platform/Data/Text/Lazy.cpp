/*
 * Implements lazy text as a chain of delayed nodes, each holding a chunk and the text after it.
 * Walking the chain through `chunks` forces one node at a time, so a function that stops early
 * leaves later chunks uncomputed. Only the end node has an empty chunk, and the emptiness test and
 * the comparison both rely on that.
 */
#include <Data/Text/Lazy.hpp>

#include <ostream>

#include <Control/Exception.hpp>
#include <Data/ByteString.hpp>

namespace tarnik {

namespace Data::Text::Lazy {

namespace {

using detail::Node;

// The cell of a default-constructed text: an empty chunk and no rest, which marks the end.
const Data::Lazy::Lazy<Node>& emptyCell() {
  return Data::Lazy::once([] { return Data::Lazy::Lazy<Node>(Node{}); });
}

}  // namespace

Text::Text() : cell_(emptyCell()) {}

const Node& Text::node() const { return cell_.force(); }

bool Text::isEmpty() const { return Data::Text::null(node().chunk); }

const Data::Text::Text& Text::firstChunk() const {
  const Node& n = node();
  if (!n.rest) Control::Exception::throwError("Data.Text.Lazy: empty text has no first chunk");
  return n.chunk;
}

const Text& Text::rest() const {
  const Node& n = node();
  if (!n.rest) Control::Exception::throwError("Data.Text.Lazy: empty text has no rest");
  return *n.rest;
}

Text empty() { return Text(); }

Text chunk(const Data::Text::Text& c, const Text& rest) {
  // Dropping an empty chunk here keeps `isEmpty`, which tests the chunk, in agreement with
  // `firstChunk` and `rest`, which test for a rest.
  if (Data::Text::null(c)) return rest;
  return Text(Data::Lazy::Lazy<Node>(Node{c, rest}));
}

Text fromStrict(const Data::Text::Text& t) { return chunk(t, Text()); }

std::vector<Data::Text::Text> toChunks(const Text& t) {
  std::vector<Data::Text::Text> result;
  for (const auto& c : chunks(t)) result.push_back(c);
  return result;
}

Data::Text::Text toStrict(const Text& t) { return Data::Text::concat(std::span<const Data::Text::Text>(toChunks(t))); }

Text pack(std::string_view utf8) { return fromStrict(Data::Text::pack(utf8)); }
Text pack(std::u32string_view chars) { return fromStrict(Data::Text::pack(chars)); }

std::string unpack(const Text& t) {
  std::string result;
  for (const auto& c : chunks(t)) result += c.bytes();
  return result;
}

std::string toStdString(const Text& t) { return unpack(t); }
Text fromStdString(std::string_view utf8) { return pack(utf8); }

std::ostream& operator<<(std::ostream& os, const Text& t) {
  return Data::ByteString::writePieces(os, &t, [](const void* source, bool (*put)(void*, std::string_view), void* sink) {
    for (const auto& c : chunks(*static_cast<const Text*>(source)))
      if (!put(sink, c.bytes())) return;
  });
}

Text append(const Text& a, const Text& b) {
  // Each forced step takes one chunk from a and delays the remainder; once a has ended, the step
  // yields b's own first node.
  return Text::delay([a, b] { return a.isEmpty() ? b : chunk(a.firstChunk(), append(a.rest(), b)); });
}

bool null(const Text& t) { return t.isEmpty(); }

Int length(const Text& t) {
  Int n = 0;
  for (const auto& c : chunks(t)) n += Data::Text::length(c);
  return n;
}

std::strong_ordering operator<=>(const Text& a, const Text& b) {
  // Chunk boundaries fall anywhere; the bytes of well-formed UTF-8 compare
  // in the order of the code points.
  ChunkIterator i(a), j(b);
  // The unread parts of the current chunks. For "ab", "c" against "a", "bd" the loop compares a
  // with a, b with b, then c with d, and answers less.
  std::string_view x, y;
  for (;;) {
    if (x.empty() && i != std::default_sentinel) {
      x = i->bytes();
      ++i;
    }
    if (y.empty() && j != std::default_sentinel) {
      y = j->bytes();
      ++j;
    }
    // Still empty after the refill means that side has ended: both ended gives equal, only x ended
    // gives less.
    if (x.empty() || y.empty()) return !x.empty() <=> !y.empty();
    std::size_t n = std::min(x.size(), y.size());
    if (int r = x.substr(0, n).compare(y.substr(0, n)); r != 0)
      return r < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    x.remove_prefix(n);
    y.remove_prefix(n);
  }
}

bool operator==(const Text& a, const Text& b) { return (a <=> b) == 0; }

}  // namespace Data::Text::Lazy

Text::Read::ReadPrec<Data::Text::Lazy::Text> Text::Read::Read<Data::Text::Lazy::Text>::readPrec() {
  return Text::ParserCombinators::ReadPrec::fmap([](const std::string& s) { return Data::Text::Lazy::pack(s); },
                                                 Text::Read::readString());
}

}  // namespace tarnik

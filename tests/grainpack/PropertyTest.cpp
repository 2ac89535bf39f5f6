// For random values, truncations and chunkings (one byte at a time, empty
// chunks), the whole-string, lazy and incremental runners agree on the
// value, the failure text and the remaining bytes.
#include <gtest/gtest.h>

#include <random>

#include <Data/Serialize.hpp>

#include "Support.hpp"

using namespace tarnik;
using namespace grainpack_test;
namespace S = Data::Serialize;
namespace G = Data::Serialize::Get;
using Data::Int::Int;
using Data::Word::Word16;
using Data::Word::Word8;

namespace {

using Value = std::vector<std::pair<Word16, std::optional<ByteString>>>;
using Read = std::tuple<Value, Data::Integer::Integer, char32_t>;

// Compared as a whole, so on failure every runner leaves rest empty: a Left carries only the
// failure text. Incremental runs hand back their unread bytes on failure through failRest instead.
struct Outcome {
  bool ok;
  std::string text;  // the value's bytes written again, or the failure text
  std::string rest;
  bool operator==(const Outcome&) const = default;
};

Outcome whole(const G::Get<Read>& g, const ByteString& b) {
  auto r = G::runGetState(g, b, 0);
  if (r.isLeft()) return {false, r.left(), ""};
  return {true, toHex(S::encode(r.right().first)), toHex(r.right().second)};
}

// The leftover chunks are joined by toStrict before comparison, so where the input was split
// cannot make two outcomes differ.
Outcome lazy(const G::Get<Read>& g, const std::vector<ByteString>& parts) {
  auto r = G::runGetLazyState(g, Data::ByteString::Lazy::fromChunks(parts));
  if (r.isLeft()) return {false, r.left(), ""};
  return {true, toHex(S::encode(r.right().first)), toHex(Data::ByteString::Lazy::toStrict(r.right().second))};
}

// Fed chunk by chunk (an empty one ends the input), then empty chunks.
Outcome incremental(const G::Get<Read>& g, const std::vector<ByteString>& parts, std::string& failRest) {
  std::size_t i = 0;
  auto r = G::runGetPartial(g, parts.empty() ? ByteString() : parts[0]);
  bool ended = !parts.empty() && parts[0].size() == 0;
  for (i = 1; r.isPartial(); ++i) {
    // Once the chunks run out, or an empty one has been fed, each further demand gets an empty
    // chunk.
    ByteString next = !ended && i < parts.size() ? parts[i] : ByteString();
    if (next.size() == 0) ended = true;
    auto n = r.partial().continuation(next);
    r = std::move(n);
  }
  // The remaining bytes, then the chunks never fed.
  std::string rest = toHex(r.isFail() ? r.fail().remaining : r.done().remaining);
  // A reader may finish early, while whole reports everything unread. With chunks 01, 02, 03 and a
  // reader done after the first, i is still 1, so 02 and 03 are added here.
  for (; !ended && i < parts.size(); ++i) rest += toHex(parts[i]);
  if (r.isFail()) {
    failRest = rest;
    return {false, r.fail().message, ""};
  }
  return {true, toHex(S::encode(r.done().value)), rest};
}

}  // namespace

TEST(GrainpackProperty, RunnersAgree) {
  std::mt19937_64 rng(20261218);
  // Gives 0 to n - 1; n must be above 0, as the modulo is undefined for zero. The seed is fixed,
  // so an extra draw anywhere shifts the values of all later rounds.
  auto pick = [&](Int n) { return static_cast<Int>(rng() % static_cast<std::uint64_t>(n)); };
  G::Get<Read> g = S::get<Read>();
  for (int round = 0; round < 400; ++round) {
    Value v;
    for (Int k = pick(5); k > 0; --k) {
      std::optional<ByteString> s;
      if (pick(2)) {
        std::vector<Word8> bs(static_cast<std::size_t>(pick(6)));
        for (auto& c : bs) c = static_cast<Word8>(rng());
        s = Data::ByteString::pack(bs);
      }
      v.emplace_back(static_cast<Word16>(rng()), s);
    }
    Data::Integer::Integer n(static_cast<Data::Int::Int64>(rng()));
    // Cubing takes most values far past 64 bits: 2^62 becomes 2^186.
    if (pick(2)) n = n * n * n;
    char32_t c = static_cast<char32_t>(pick(0x110000));
    ByteString b = S::encode(Read(v, n, c));
    // Sometimes cut short, sometimes with a byte changed, sometimes with bytes after it.
    bool changed = false;
    switch (pick(4)) {
      case 0:
        // The + 1 lets the cut keep everything, so this case can also succeed.
        b = Data::ByteString::take(pick(b.size() + 1), b);
        break;
      case 1: {
        std::vector<Word8> bs = Data::ByteString::unpack(b);
        if (!bs.empty()) bs[static_cast<std::size_t>(pick(b.size()))] = static_cast<Word8>(rng());
        // A changed byte may still decode, but to another value, so the comparison with v, n and c
        // at the end has to be skipped.
        changed = true;
        b = Data::ByteString::pack(bs);
        break;
      }
      case 2:
        b = Data::ByteString::append(b, hex("abcd"));
        break;
      default:
        break;
    }
    std::vector<ByteString> parts;
    bool oneByte = pick(3) == 0;
    for (Int at = 0; at < b.size();) {
      // A length of 0 adds an empty chunk without advancing. The last length may overshoot: at 4
      // of 5 bytes, 3 yields one byte and ends the loop.
      Int len = oneByte ? 1 : pick(5);
      parts.push_back(Data::ByteString::take(len, Data::ByteString::drop(at, b)));
      at += len;
    }
    // Only the lazy runner gets the empty chunks; fed incrementally, one would end the input
    // early.
    std::vector<ByteString> nonEmpty;
    for (auto& p : parts)
      if (p.size()) nonEmpty.push_back(p);

    Outcome w = whole(g, b);
    EXPECT_EQ(lazy(g, parts), w) << round;
    std::string failRest, wholeFailRest;
    EXPECT_EQ(incremental(g, nonEmpty, failRest), w) << round;
    // The same bytes as a single chunk: how the input is split must not alter what is left after a
    // failure. On success both strings stay empty.
    incremental(g, {b}, wholeFailRest);
    EXPECT_EQ(failRest, wholeFailRest) << round;
    if (w.ok && !changed) {
      ByteString prefix = S::encode(Read(v, n, c));
      EXPECT_EQ(w.text, toHex(prefix)) << round;
    }
  }
}

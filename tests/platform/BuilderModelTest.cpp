// Builders made by random programs of operations, run and compared with a
// model: the bytes they must write and where a chunk must end (at a flush,
// and around a byte string long enough to be a chunk of its own).
#include <Data/ByteString/Builder.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace tarnik;

namespace BS = Data::ByteString;
namespace BL = Data::ByteString::Lazy;
using namespace Data::ByteString::Builder;

namespace {

struct Model {
  std::string bytes;
  std::set<std::size_t> cuts;  // offsets where a chunk ends

  void add(const Model& m) {
    for (std::size_t c : m.cuts) cuts.insert(bytes.size() + c);
    bytes += m.bytes;
  }
};

struct Piece {
  Builder b;
  Model m;
};

template <class U>
std::string bigEndianBytes(U x) {
  std::string s;
  for (std::size_t i = sizeof(U); i-- > 0;) s.push_back(static_cast<char>(x >> (8 * i)));
  return s;
}
template <class U>
std::string littleEndianBytes(U x) {
  std::string s;
  for (std::size_t i = 0; i < sizeof(U); ++i) s.push_back(static_cast<char>(x >> (8 * i)));
  return s;
}

BS::ByteString bytesString(const std::string& s) {
  return BS::create(static_cast<Int>(s.size()), [&](Word8* p) { std::memcpy(p, s.data(), s.size()); });
}

// One leaf: a write, a byte string, a flush or nothing.
Piece leaf(std::mt19937_64& rng) {
  Word64 x = rng();
  switch (rng() % 15) {
    case 0:
      return {word8(static_cast<Word8>(x)), {bigEndianBytes(static_cast<Word8>(x)), {}}};
    case 1:
      return {word16BE(static_cast<Word16>(x)), {bigEndianBytes(static_cast<Word16>(x)), {}}};
    case 2:
      return {word16LE(static_cast<Word16>(x)), {littleEndianBytes(static_cast<Word16>(x)), {}}};
    case 3:
      return {int32BE(static_cast<Int32>(x)), {bigEndianBytes(static_cast<Word32>(x)), {}}};
    case 4:
      return {word32LE(static_cast<Word32>(x)), {littleEndianBytes(static_cast<Word32>(x)), {}}};
    case 5:
      return {word64BE(x), {bigEndianBytes(x), {}}};
    case 6:
      return {doubleLE(std::bit_cast<double>(x)), {littleEndianBytes(x), {}}};
    case 7: {
      auto v = static_cast<Int64>(x) >> (x % 64);
      return {int64Dec(v), {std::to_string(v), {}}};
    }
    case 8: {
      Model m;
      m.cuts.insert(0);
      return {flush(), m};
    }
    case 9: {
      // Mostly short strings, now and then one long enough to stand alone.
      std::size_t n = x % 8 == 0 ? 8150 + x % 30 : x % 40;
      std::string s(n, static_cast<char>('a' + x % 26));
      Model m{s, {}};
      if (n > static_cast<std::size_t>(byteStringCopyLimit)) m.cuts = {0, n};
      return {byteString(bytesString(s)), m};
    }
    case 10: {
      std::string s(x % 20, 'z');
      return {shortByteString(BS::Short::toShort(bytesString(s))), {s, {}}};
    }
    case 11: {
      std::string s(x % 9, 'w');
      return {boundedWrite(8, [s](Word8* p) {
                std::memcpy(p, s.data(), s.size());
                return p + s.size();
              }),
              {s, {}}};
    }
    case 12: {
      Piece inner{word16LE(static_cast<Word16>(x)), {littleEndianBytes(static_cast<Word16>(x)), {}}};
      return {Builder::delay([b = inner.b] { return b; }), inner.m};
    }
    case 13: {
      // A write held in the handle, of any length it allows.
      std::string s(1 + x % Builder::inlineLimit, static_cast<char>('A' + x % 26));
      s.back() = static_cast<char>(x >> 8);
      return {Builder::write(reinterpret_cast<const Word8*>(s.data()), static_cast<Word8>(s.size())), {s, {}}};
    }
    default:
      return {empty(), {}};
  }
}

struct Run {
  std::string bytes;
  std::vector<std::size_t> ends;  // offsets where each chunk ended
};

Run run(const Builder& b, AllocationStrategy st) {
  Run r;
  for (const auto& c : BL::toChunks(toLazyByteStringWith(st, b))) {
    EXPECT_GT(c.size(), 0);
    r.bytes.append(reinterpret_cast<const char*>(c.data()), static_cast<std::size_t>(c.size()));
    r.ends.push_back(r.bytes.size());
  }
  return r;
}

void check(const Piece& p, AllocationStrategy st, int seed) {
  Run r = run(p.b, st);
  ASSERT_EQ(r.bytes, p.m.bytes) << "seed " << seed;
  for (std::size_t c : p.m.cuts) {
    if (c == 0 || c == p.m.bytes.size()) continue;
    EXPECT_TRUE(std::binary_search(r.ends.begin(), r.ends.end(), c)) << "seed " << seed << " cut " << c;
  }
}

TEST(BuilderModel, RandomProgramsWriteWhatTheModelSays) {
  const AllocationStrategy strategies[] = {{3, 5}, {7, 13}, {64, 64}, defaultStrategy};
  for (int seed = 0; seed < 200; ++seed) {
    std::mt19937_64 rng(seed);
    // A pool of builders that later steps combine, so that nodes are shared.
    std::vector<Piece> pool;
    for (int i = 0; i < 4; ++i) pool.push_back(leaf(rng));
    Piece grown;  // grown by its only owner, one piece at a time
    int steps = 20 + static_cast<int>(rng() % 200);
    for (int step = 0; step < steps; ++step) {
      Piece next = leaf(rng);
      switch (rng() % 7) {
        case 0:
        case 1:
        case 2:
          grown.b = append(std::move(grown.b), next.b);
          grown.m.add(next.m);
          break;
        case 3: {
          // A copy kept aside must not see later in-place growth.
          pool.push_back(grown);
          Piece& kept = pool.back();
          kept.b = append(kept.b, next.b);
          kept.m.add(next.m);
          break;
        }
        case 4: {
          const Piece& a = pool[rng() % pool.size()];
          const Piece& b = pool[rng() % pool.size()];
          Piece p{append(a.b, b.b), a.m};
          p.m.add(b.m);
          pool.push_back(std::move(p));
          break;
        }
        case 5: {
          // Handed to a copy: the old handle goes, and the copy, now the
          // only one, carries on.
          Piece copy = grown;
          grown = Piece();
          copy.b = append(std::move(copy.b), next.b);
          copy.m.add(next.m);
          grown = std::move(copy);
          break;
        }
        default: {
          const Piece& a = pool[rng() % pool.size()];
          Piece p{append(next.b, a.b), next.m};
          p.m.add(a.m);
          Piece q{append(std::move(p.b), grown.b), p.m};
          q.m.add(grown.m);
          pool.push_back(std::move(q));
          break;
        }
      }
    }
    pool.push_back(grown);
    std::vector<Builder> all;
    Piece whole;
    for (const Piece& p : pool) {
      all.push_back(p.b);
      whole.m.add(p.m);
    }
    whole.b = concat(all);
    AllocationStrategy st = strategies[seed % 4];
    for (int i = 0; i < 8; ++i) check(pool[rng() % pool.size()], st, seed);
    check(whole, st, seed);
    check(grown, defaultStrategy, seed);  // a second run writes the same
  }
}

}  // namespace

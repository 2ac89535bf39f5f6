// The byte builder, driven by the input as a program of operations on a
// stack of builders, each with a model: its bytes as a std::string, with
// where the chunk rules bind it (flushes, writes that must not straddle a
// chunk boundary, byte strings long enough to be chunks of their own). The
// run must give the model's bytes in chunks that keep those rules.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <Check.hpp>
#include <Data/ByteString.hpp>
#include <Data/ByteString/Builder.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/ByteString/Short.hpp>

using namespace tarnik;
namespace B = Data::ByteString::Builder;
using Data::ByteString::ByteString;
using Data::Word::Word8;

namespace {

// The comparison in addStrict is strict: 8160 bytes may be copied, 8161 must be a chunk of their
// own.
constexpr std::size_t kCopyLimit = 8160;
// Checked only by the steps that can add much at once (6, 8 and 13). The others add at most 510
// bytes each, so 256 steps pass the cap by little.
constexpr std::size_t kLargestModel = 1 << 20;

// Offsets in all three lists count from the start of `bytes`, so they must be shifted whenever
// something is put in front.
struct Model {
  struct Own {
    std::size_t offset, length;
    // Compared as an address and not read through, to tell a shared chunk from an equal copy.
    const Word8* data;
  };
  std::string bytes;
  std::vector<std::size_t> flushes;
  std::vector<std::pair<std::size_t, std::size_t>> writes;
  std::vector<Own> own;

  // `at` is taken before `bytes` grows: after 10 bytes, a flush at 3 in `m` lands at 13. `m` must
  // be another model, since the loops push into the same lists they would be walking.
  void append(const Model& m) {
    std::size_t at = bytes.size();
    bytes += m.bytes;
    for (std::size_t f : m.flushes) flushes.push_back(at + f);
    for (auto [o, n] : m.writes) writes.emplace_back(at + o, n);
    for (Own o : m.own) own.push_back({at + o.offset, o.length, o.data});
  }
};

struct Entry {
  B::Builder b;
  Model m;
};

// Past its end the input reads as zeros, so an operation cut short still gets operands: with only
// 0x12 left, word(2) gives 0x1200.
struct Input {
  const std::uint8_t* p;
  std::size_t n;
  bool more() const { return n > 0; }
  std::uint8_t byte() {
    if (n == 0) return 0;
    --n;
    return *p++;
  }
  std::uint64_t word(int bytes) {
    std::uint64_t w = 0;
    for (int i = 0; i < bytes; ++i) w = w << 8 | byte();
    return w;
  }
};

std::string bigEndian(std::uint64_t x, int bytes) {
  std::string s;
  for (int i = bytes - 1; i >= 0; --i) s += static_cast<char>(x >> (8 * i));
  return s;
}
std::string littleEndian(std::uint64_t x, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>(x >> (8 * i));
  return s;
}

// Records the bytes as one write that no chunk boundary may split. An empty write has nothing to
// split and is left out.
Entry write(B::Builder b, std::string bytes) {
  Entry e{std::move(b), {}};
  if (!bytes.empty()) e.m.writes.emplace_back(0, bytes.size());
  e.m.bytes = std::move(bytes);
  return e;
}

// Byte i is seed + 7i modulo 256, so seed 250 gives 250, 1, 8. Neighbours differ, which makes
// shifted or swapped bytes show in the comparison.
ByteString pattern(std::size_t n, std::uint8_t seed) {
  std::vector<Word8> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<Word8>(seed + i * 7);
  return Data::ByteString::pack(v);
}

std::string stringOf(const ByteString& b) {
  return std::string(reinterpret_cast<const char*>(b.data()), static_cast<std::size_t>(b.size()));
}

// A strict byte string in a builder (or in a lazy one): copied, or a chunk
// of its own past the copy limit.
void addStrict(Model& m, const ByteString& s) {
  std::size_t n = static_cast<std::size_t>(s.size());
  // The offset is the model's size before the string is added, so this must come ahead of the
  // append.
  if (n > kCopyLimit) m.own.push_back({m.bytes.size(), n, s.data()});
  m.bytes += stringOf(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  B::AllocationStrategy strategy = B::defaultStrategy;
  // Adding 1 keeps both sizes between 1 and 9000, never zero.
  if (in.byte() & 1) strategy = {1 + static_cast<B::Int>(in.word(2) % 9000), 1 + static_cast<B::Int>(in.word(2) % 9000)};

  std::vector<Entry> stack;
  auto total = [&] {
    std::size_t t = 0;
    for (const Entry& e : stack) t += e.m.bytes.size();
    return t;
  };
  for (int steps = 0; in.more() && steps < 256; ++steps) {
    switch (in.byte() % 15) {
      case 0: {
        auto x = static_cast<std::uint8_t>(in.byte());
        stack.push_back(write(B::word8(x), bigEndian(x, 1)));
        break;
      }
      case 1: {
        auto x = static_cast<std::uint16_t>(in.word(2));
        stack.push_back(write(B::word16BE(x), bigEndian(x, 2)));
        break;
      }
      case 2: {
        auto x = static_cast<std::uint32_t>(in.word(4));
        stack.push_back(write(B::word32LE(x), littleEndian(x, 4)));
        break;
      }
      case 3: {
        auto x = in.word(8);
        stack.push_back(write(B::word64BE(x), bigEndian(x, 8)));
        break;
      }
      case 4: {
        // The shift varies the number of digits: by 60 it leaves a value from 0 to 15.
        auto x = static_cast<std::int64_t>(in.word(8) >> (in.byte() % 64));
        if (in.byte() & 1) x = -x;
        stack.push_back(write(B::int64Dec(x), std::to_string(x)));
        break;
      }
      case 5: {
        std::uint64_t bits = in.word(8);
        double x;
        // Copying the bits reaches every double, NaNs included, and lets the model use `bits`
        // without a floating-point conversion.
        std::memcpy(&x, &bits, sizeof x);
        stack.push_back(write(B::doubleLE(x), littleEndian(bits, 8)));
        break;
      }
      case 6: {
        std::size_t n = in.word(2) % 20000;
        // Leaves the switch before the seed byte is read, so the next step takes that byte as its
        // operation.
        if (total() + n > kLargestModel) break;
        ByteString s = pattern(n, in.byte());
        Entry e{B::byteString(s), {}};
        // No write is recorded, as a copied string may be split between chunks.
        addStrict(e.m, s);
        stack.push_back(std::move(e));
        break;
      }
      case 7: {
        std::size_t n = in.byte() * 2u;
        ByteString s = pattern(n, in.byte());
        Entry e{B::shortByteString(Data::ByteString::Short::toShort(s)), {}};
        e.m.bytes = stringOf(s);
        stack.push_back(std::move(e));
        break;
      }
      case 8: {
        std::vector<ByteString> chunks;
        Model m;
        for (int k = 1 + in.byte() % 4; k > 0; --k) {
          std::size_t n = in.word(2) % 12000;
          // `m` is not on the stack yet, so its bytes are added to the total. The break ends only
          // the loop, and the chunks gathered so far are still pushed.
          if (total() + m.bytes.size() + n > kLargestModel) break;
          chunks.push_back(pattern(n, in.byte()));
          addStrict(m, chunks.back());
        }
        stack.push_back({B::lazyByteString(Data::ByteString::Lazy::fromChunks(chunks)), std::move(m)});
        break;
      }
      case 9: {
        Entry e{B::flush(), {}};
        e.m.flushes.push_back(0);
        stack.push_back(std::move(e));
        break;
      }
      case 10:
        if (stack.size() >= 2) {
          Entry b = std::move(stack.back());
          stack.pop_back();
          Entry& a = stack.back();
          // The top entry goes after the one beneath it, in the builder and the model alike.
          a.b = B::append(a.b, b.b);
          a.m.append(b.m);
        }
        break;
      case 11: {
        // `k` may be 0, on an empty stack too; the step then pushes the concatenation of no parts.
        std::size_t k = std::min<std::size_t>(stack.size(), in.byte() % 6);
        std::vector<B::Builder> parts;
        Model m;
        for (std::size_t i = stack.size() - k; i < stack.size(); ++i) {
          parts.push_back(stack[i].b);
          m.append(stack[i].m);
        }
        stack.resize(stack.size() - k);
        stack.push_back({B::concat(parts), std::move(m)});
        break;
      }
      case 12:
        if (!stack.empty()) {
          B::Builder inner = stack.back().b;
          // The model stays as it is, because delaying a builder must not change its bytes.
          stack.back().b = B::Builder::delay([inner] { return inner; });
        }
        break;
      case 13:
        // A copy at most doubles the total, so testing twice the total is enough.
        if (!stack.empty() && 2 * total() <= kLargestModel) stack.push_back(stack.back());
        break;
      default:
        stack.push_back({B::empty(), {}});
        break;
    }
  }

  B::Builder all;
  Model model;
  for (const Entry& e : stack) {
    all = B::append(all, e.b);
    model.append(e.m);
  }

  auto chunks = Data::ByteString::Lazy::toChunks(B::toLazyByteStringWith(strategy, all));
  std::string bytes;
  std::set<std::size_t> bounds;
  std::vector<std::size_t> starts;
  // The longest recorded write is a decimal of 20 characters, a sign and 19 digits, and it must
  // fit in one chunk even when both sizes are 1.
  std::size_t largest = static_cast<std::size_t>(std::max<B::Int>({strategy.firstSize, strategy.bufferSize, 20}));
  for (const ByteString& c : chunks) {
    // With no empty chunk the starts are distinct, so an offset names at most one chunk below.
    FUZZ_CHECK(c.size() > 0);
    starts.push_back(bytes.size());
    bytes += stringOf(c);
    // Chunks of 3 and 5 bytes give starts 0 and 3 and bounds 3 and 8.
    bounds.insert(bytes.size());
  }
  FUZZ_CHECK(bytes == model.bytes);
  const std::size_t end = bytes.size();
  // A flush at the very start or end has no bytes on one side, so it asks for no boundary.
  for (std::size_t f : model.flushes)
    if (f > 0 && f < end) FUZZ_CHECK(bounds.count(f));
  for (auto [o, n] : model.writes) {
    // The first chunk end past `o` must not fall inside the write: 4 bytes at offset 6 need it at
    // 10 or later. An end at `o` itself is fine.
    auto after = bounds.upper_bound(o);
    FUZZ_CHECK(after == bounds.end() || *after >= o + n);
  }
  std::set<std::size_t> ownStarts;
  for (const Model::Own& o : model.own) {
    auto at = std::find(starts.begin(), starts.end(), o.offset);
    FUZZ_CHECK(at != starts.end());
    const ByteString& c = chunks[static_cast<std::size_t>(at - starts.begin())];
    FUZZ_CHECK(static_cast<std::size_t>(c.size()) == o.length && c.data() == o.data);
    ownStarts.insert(o.offset);
  }
  // Strings in chunks of their own may be longer than any buffer, so they are exempt.
  for (std::size_t i = 0; i < chunks.size(); ++i)
    if (!ownStarts.count(starts[i])) FUZZ_CHECK(static_cast<std::size_t>(chunks[i].size()) <= largest);

  // A builder runs the same every time.
  auto again = Data::ByteString::Lazy::toStrict(B::toLazyByteStringWith(strategy, all));
  FUZZ_CHECK(stringOf(again) == model.bytes);
  return 0;
}

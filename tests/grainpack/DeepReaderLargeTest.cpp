// Long cases: readers of values 10^5 and 10^6 levels deep (10^5 under AddressSanitizer), hand-written and described, read whole and in chunks of 1, 7 and 4096 bytes, and cut short.
// Whether a read succeeds does not depend on how its input arrives: a
// reader that its author composes, recursing through `delay` or a bind,
// reads values nested far deeper than the native stack allows, whole and
// resumed, through every combinator that it may nest in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <Data/Serialize.hpp>

#include "Late.hpp"
#include "Support.hpp"

namespace deep_reader_tests {

using namespace tarnik;
namespace S = Data::Serialize;
namespace G = Data::Serialize::Get;
namespace BS = Data::ByteString;
using Data::ByteString::ByteString;
using Data::Int::Int;
using Data::Word::Word8;

// A chain: each level a byte and its kids, one for every level but the
// innermost.
struct Level {
  Word8 v = 0;
  std::vector<Level> kids;
};
Level level(Word8 v, std::vector<Level> kids) { return Level{v, std::move(kids)}; }

// Takes a chain apart level by level: its own destructor nests a native
// frame per level.
void dismantle(Level l) {
  while (!l.kids.empty()) {
    Level inner = std::move(l.kids.back());
    l.kids.clear();
    l = std::move(inner);
  }
}

// "" when l is a chain of `depth` levels below it whose level i holds v(i).
template <class V>
std::string chainFault(const Level& l, Int depth, V v) {
  const Level* at = &l;
  for (Int i = 0;; ++i) {
    if (at->v != v(i)) return "level " + std::to_string(i) + " holds " + std::to_string(at->v);
    if (i == depth) return at->kids.empty() ? "" : "the innermost level has kids";
    if (at->kids.size() != 1) return "level " + std::to_string(i) + " has " + std::to_string(at->kids.size()) + " kids";
    at = &at->kids[0];
  }
}

// The byte of level i, and of every level of the readers without one.
Word8 byteOf(Int i) { return static_cast<Word8>(i * 7); }
Word8 none(Int) { return 0; }
Word8 one(Int) { return 1; }

// Bytes written as a chain's reader reads them.
struct Bytes {
  std::vector<unsigned char> out;
  void byte(Word8 b) { out.push_back(b); }
  void word64(std::uint64_t x) {
    for (int k = 7; k >= 0; --k) out.push_back(static_cast<unsigned char>(x >> (8 * k)));
  }
  ByteString done() const { return BS::pack(out); }
};

// Each level its byte and a list of its kids.
ByteString listed(Int n) {
  Bytes b;
  for (Int i = 0; i < n; ++i) {
    b.byte(byteOf(i));
    b.word64(1);
  }
  b.byte(byteOf(n));
  b.word64(0);
  return b.done();
}
// Each level a list of its kids.
ByteString lists(Int n) {
  Bytes b;
  for (Int i = 0; i < n; ++i) b.word64(1);
  b.word64(0);
  return b.done();
}
// Each level its byte, then 1 and the level inside, or 0.
ByteString optional(Int n) {
  Bytes b;
  for (Int i = 0; i < n; ++i) {
    b.byte(byteOf(i));
    b.byte(1);
  }
  b.byte(byteOf(n));
  b.byte(0);
  return b.done();
}
// Each level its byte, then the length of its list and the list: 17 bytes a
// level.
ByteString isolated(Int n) {
  Bytes b;
  for (Int i = 0; i < n; ++i) {
    b.byte(byteOf(i));
    b.word64(8 + 17 * static_cast<std::uint64_t>(n - i));
    b.word64(1);
  }
  b.byte(byteOf(n));
  b.word64(8);
  b.word64(0);
  return b.done();
}
// Each level a 1 and as many levels as follow, ended by the 0 that stops the
// innermost.
ByteString repeated(Int n) {
  Bytes b;
  for (Int i = 0; i <= n; ++i) b.byte(1);
  b.byte(0);
  return b.done();
}

// A reader of chains, named through `delay`, built on first use.
template <G::Get<Level> (*Make)(const G::Get<Level>& self)>
G::Get<Level> chain() {
  static const G::Get<Level> g = Make(G::delay([] { return g; }));
  return g;
}
G::Get<std::vector<Level>> kidsOf(const G::Get<Level>& self) { return G::getListOf(self); }

// As the design notes show a hand-written instance.
G::Get<Level> handWritten(const G::Get<Level>& self) { return G::liftA2(level, G::getWord8(), kidsOf(self)); }
G::Get<Level> listOfLists(const G::Get<Level>& self) {
  return G::fmap([](std::vector<Level> kids) { return level(0, std::move(kids)); }, kidsOf(self));
}
G::Get<Level> throughABind(const G::Get<Level>& self) {
  return G::opGreaterGreaterEqual(G::getWord8(), [self](Word8 v) {
    return G::fmap([v](std::vector<Level> kids) { return level(v, std::move(kids)); }, kidsOf(self));
  });
}
G::Get<Level> throughOptionals(const G::Get<Level>& self) {
  return G::liftA2(
      [](Word8 v, std::optional<Level> inner) {
        std::vector<Level> kids;
        if (inner) kids.push_back(std::move(*inner));
        return level(v, std::move(kids));
      },
      G::getWord8(), G::getMaybeOf(self));
}
G::Get<Level> failingFirst(const G::Get<Level>& self) {
  return G::liftA2(level, G::getWord8(), G::opLessBarGreater(G::failDesc<std::vector<Level>>("no"), kidsOf(self)));
}
G::Get<Level> failingSecond(const G::Get<Level>& self) {
  return G::liftA2(level, G::getWord8(), G::opLessBarGreater(kidsOf(self), G::failDesc<std::vector<Level>>("no")));
}
G::Get<Level> lookingAhead(const G::Get<Level>& self) {
  using Kids = std::optional<std::vector<Level>>;
  return G::liftA2(level, G::getWord8(),
                   G::fmap([](Kids kids) { return std::move(*kids); },
                           G::lookAheadM(G::fmap([](std::vector<Level> kids) { return Kids(std::move(kids)); },
                                                 kidsOf(self)))));
}
G::Get<Level> labelled(const G::Get<Level>& self) {
  return G::liftA2(level, G::getWord8(), G::label("kids", kidsOf(self)));
}
G::Get<Level> isolating(const G::Get<Level>& self) {
  return G::liftA2(level, G::getWord8(), G::getNested(G::getWord64be(), kidsOf(self)));
}
// A 1, then as many levels as follow: `many` stops at the 0, which fails
// each level's next attempt and is left over.
G::Get<Level> repeating(const G::Get<Level>& self) {
  return G::opGreaterGreaterEqual(G::getWord8(), [self](Word8 t) {
    if (t != 1) return G::failDesc<Level>("not a level");
    return G::fmap([](std::vector<Level> kids) { return level(1, std::move(kids)); }, G::many(self));
  });
}

// The read of `input` in chunks of `step` bytes (the whole input for 0).
G::Result<Level> readIn(const G::Get<Level>& g, const ByteString& input, Int step) {
  Int first = step == 0 ? input.size() : step;
  auto r = G::runGetPartial(g, BS::take(first, input));
  for (Int at = first; r.isPartial(); at += step) {
    auto next = r.partial().continuation(at < input.size() ? BS::take(step, BS::drop(at, input)) : ByteString());
    r = std::move(next);
  }
  return r;
}

struct Case {
  const char* what;
  G::Get<Level> (*reader)();
  ByteString (*input)(Int n);
  Word8 (*v)(Int level);
  Int left = 0;  // bytes left over
  Int depth = 10000;
  Int cutDepth = 10000;  // levels of the input cut short
};

// The chain a read gave: "" when it is `depth` levels deep, with `left`
// bytes left over; otherwise what is wrong.
std::string readFault(G::Result<Level> r, const Case& c, Int depth, Int left) {
  if (!r.isDone()) return r.isFail() ? r.fail().message : "Partial";
  Level l = std::move(std::get<2>(r.value).value);
  std::string fault = chainFault(l, depth, c.v);
  if (fault.empty() && r.done().remaining.size() != left)
    fault = std::to_string(r.done().remaining.size()) + " bytes left over";
  dismantle(std::move(l));
  return fault;
}

constexpr std::initializer_list<Int> everyFeed = {0, 1, 7, 4096};

// Read whole and in chunks: the chain `depth` levels deep, with what is
// left over.
void readsWhole(const Case& c, Int depth) {
  ByteString input = c.input(depth);
  for (Int step : everyFeed)
    EXPECT_EQ(readFault(readIn(c.reader(), input, step), c, depth, c.left), "") << c.what << " in chunks of " << step;
}

// Cut short in its innermost level, read as the whole input cut so reads:
// the same failure, or for `many` the chain one level shorter.
void readsCutShort(const Case& c, Int depth) {
  ByteString input = c.input(depth);
  ByteString cut = BS::take(input.size() - 1 - c.left, input);
  G::Result<Level> whole = readIn(c.reader(), cut, 0);
  std::string failure = whole.isFail() ? whole.fail().message : "";
  for (Int step : everyFeed) {
    G::Result<Level> r = readIn(c.reader(), cut, step);
    if (failure.empty())
      EXPECT_EQ(readFault(std::move(r), c, depth - 1, 0), "") << c.what << " cut short, in chunks of " << step;
    else
      EXPECT_EQ(r.isFail() ? r.fail().message : "", failure) << c.what << " cut short, in chunks of " << step;
  }
}

// A million levels; under AddressSanitizer, which makes every step many
// times slower, 10^5.
#if defined(__SANITIZE_ADDRESS__)
constexpr Int deepest = 100000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr Int deepest = 100000;
#else
constexpr Int deepest = 1000000;
#endif
#else
constexpr Int deepest = 1000000;
#endif

TEST(GrainpackDeepReaders, AMillionLevelsWholeAndInChunks) {
  readsWhole({"a hand-written instance", chain<handWritten>, listed, byteOf}, deepest);
  readsWhole({"a list of lists", chain<listOfLists>, lists, none}, deepest);
  // A described type that holds itself reads the same way, without a native
  // frame a level.
  using grainpack_late::Late;
  Late l = grainpack_late::lateChain(deepest);
  ByteString b = S::encode(l);
  grainpack_late::dismantle(std::move(l));
  for (Int step : everyFeed) {
    Int first = step == 0 ? b.size() : step;
    auto r = G::runGetPartial(S::get<Late>(), BS::take(first, b));
    for (Int at = first; r.isPartial(); at += step) {
      auto next = r.partial().continuation(at < b.size() ? BS::take(step, BS::drop(at, b)) : ByteString());
      r = std::move(next);
    }
    ASSERT_TRUE(r.isDone()) << "a described type in chunks of " << step;
    Late back = std::move(std::get<2>(r.value).value);
    r = decltype(r){G::Fail{}};
    EXPECT_TRUE(S::encode(back) == b) << "a described type in chunks of " << step;
    grainpack_late::dismantle(std::move(back));
  }
}

// 10^4 levels, deeper than the native stack allowed them to nest, read
// whole and in chunks, and cut short; fewer where a read costs the depth
// times the bytes inside, cut short in chunks: a region that fails gives
// back every byte that arrived during it as one input (so do alternatives
// that fail at every level), a label goes in front of those of the readers
// inside it, and `many`, whose attempt after a deep value waits for input,
// copies the value when it goes on (the `Partial` may be applied again).
TEST(GrainpackDeepReaders, EveryCombinatorAtAnyDepth) {
  const Case cases[] = {
      {"through a bind", chain<throughABind>, listed, byteOf},
      {"through optionals", chain<throughOptionals>, optional, byteOf},
      {"after an alternative that fails", chain<failingFirst>, listed, byteOf, 0, 10000, 2000},
      {"before an alternative that fails", chain<failingSecond>, listed, byteOf, 0, 10000, 2000},
      {"looking ahead", chain<lookingAhead>, listed, byteOf},
      {"labelled", chain<labelled>, listed, byteOf, 0, 10000, 3000},
      {"isolated", chain<isolating>, isolated, byteOf},
      {"repeated", chain<repeating>, repeated, one, 1, 4000, 2000},
  };
  for (const Case& c : cases) {
    readsWhole(c, c.depth);
    readsCutShort(c, c.cutDepth);
  }
}

// The whole input as `runGet` reads it, deeper still: "" when it gives a
// chain `depth` levels deep with `left` bytes left over.
std::string wholeFault(const G::Get<Level>& g, const ByteString& input, Word8 (*v)(Int), Int depth, Int left) {
  auto r = G::runGetState(g, input, 0);
  if (r.isLeft()) return r.left();
  // Moved out: right() gives a const view, whose copy nests a frame a level.
  Level l = std::move(std::get<1>(r.value).value.first);
  std::string fault = chainFault(l, depth, v);
  if (fault.empty() && r.right().second.size() != left) fault = "bytes left over";
  dismantle(std::move(l));
  return fault;
}

// The continuations around each level, on the way back up and when a
// failure passes out through alternatives.
TEST(GrainpackDeepReaders, WholeAtAnyDepth) {
  EXPECT_EQ(wholeFault(chain<throughOptionals>(), optional(1000000), byteOf, 1000000, 0), "");
  // The innermost failure, or that of the alternative tried at each level.
  ByteString input = listed(100000);
  ByteString cut = BS::take(input.size() - 1, input);
  EXPECT_EQ(wholeFault(chain<failingFirst>(), cut, byteOf, 0, 0), "too few bytes\nFrom:\tdemandInput\n\n");
  EXPECT_EQ(wholeFault(chain<failingSecond>(), cut, byteOf, 0, 0), "Failed reading: no\nEmpty call stack\n");
  // Each level of `many` ends where its next attempt fails.
  EXPECT_EQ(wholeFault(chain<repeating>(), repeated(100000), one, 100000, 1), "");
  EXPECT_EQ(wholeFault(chain<repeating>(), BS::take(100000, repeated(100000)), one, 99999, 0), "");
}

}  // namespace deep_reader_tests

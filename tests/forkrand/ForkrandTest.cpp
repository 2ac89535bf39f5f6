/*
 * Checks the 64-bit generator: construction, outputs, text form, splitting, bounded and integer
 * draws, and its use through the System::Random interface. Expected states are written as
 * stepped(g, k), so a test fails if a draw uses more or fewer steps than it should, even when its
 * value is right. Here each plain draw costs one step, whatever its width, and narrower results
 * are cut from the one 64-bit output. To reach extreme outputs, some tests invert the mixing
 * function and build a generator that yields a chosen word. The process-wide cell is shared by
 * several tests and never reset, so they rely on relations between its states and not on fixed
 * values.
 */
#include <System/Random/Forkrand.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace tarnik;

using namespace System::Random::Forkrand;
using Control::Exception::ErrorCall;
using Control::Exception::SrcLoc;

namespace {

constexpr ForkrandGen gen0 = mkForkrandGen(0);
constexpr Word64 kAllOnes = std::numeric_limits<Word64>::max();

// Unsigned arithmetic wraps modulo 2^64, just as the generator's own steps do.
ForkrandGen stepped(const ForkrandGen& g, Word64 steps) { return ForkrandGen{g.seed + steps * g.gamma, g.gamma}; }

TEST(Forkrand, MakingGenerators) {
  EXPECT_EQ(gen0, (ForkrandGen{0, 0xe220a8397b1dcdaf}));
  // 0x943ff9fc99de8f03 has 23 transitions, so its gamma takes the correction.
  EXPECT_EQ(mkForkrandGen(12), (ForkrandGen{0x88f52b3844a8b035, 0x3e955356337425a9}));
  // The gamma for seed s is mixed from s + goldenGamma. The XOR constant is even, so the corrected
  // gamma stays odd.
  EXPECT_EQ(gammaMix64(12 + goldenGamma), 0x943ff9fc99de8f03 ^ 0xaaaaaaaaaaaaaaaa);
  EXPECT_EQ(mkForkrandGen(2), (ForkrandGen{0x3abf2a20650683e7, 0x975835de1c9756cf}));
  // Setting the low bit turns 4 into 5. An odd gamma passes unchanged, which is why the round trip
  // through unseedForkrandGen below holds for odd gammas.
  EXPECT_EQ(seedForkrandGen(5, 4), (ForkrandGen{5, 5}));
  EXPECT_EQ(unseedForkrandGen(seedForkrandGen(5, 4)), (std::pair<Word64, Word64>{5, 5}));
  EXPECT_EQ(seedForkrandGen(5, 5), (ForkrandGen{5, 5}));
  EXPECT_EQ(seedForkrandGenPrime({7, 8}), (ForkrandGen{7, 9}));
  // The constructor trusts its caller: an even gamma stays.
  EXPECT_EQ(unseedForkrandGen(ForkrandGen{1, 2}), (std::pair<Word64, Word64>{1, 2}));
  for (const ForkrandGen& g : {gen0, mkForkrandGen(12), ForkrandGen{3, kAllOnes}})
    EXPECT_EQ(seedForkrandGenPrime(unseedForkrandGen(g)), g);
  // Zero mixes to zero; StepsWrapAround depends on this.
  EXPECT_EQ(outputMix64(0), 0u);
}

TEST(Forkrand, Outputs) {
  auto [w1, g1] = nextWord64(gen0);
  auto [w2, g2] = nextWord64(g1);
  auto [w3, g3] = nextWord64(g2);
  EXPECT_EQ(w1, 0x9474f0eb06d79fd8u);
  EXPECT_EQ(w2, 0xf89e0ce996962508u);
  EXPECT_EQ(w3, 0xccccc18cf3dc6f98u);
  // gen0 has seed 0, so after one step its seed equals its gamma.
  EXPECT_EQ(g1, (ForkrandGen{0xe220a8397b1dcdaf, 0xe220a8397b1dcdaf}));
  EXPECT_EQ(g3, stepped(gen0, 3));

  // The 32-bit draw takes the low half of 0x9474f0eb06d79fd8. The pair below gives the high half
  // first, then the low half, and both calls cost one step.
  EXPECT_EQ(nextWord32(gen0), (std::pair<Word32, ForkrandGen>{0x06d79fd8, g1}));
  EXPECT_EQ(nextTwoWord32(gen0), (std::tuple<Word32, Word32, ForkrandGen>{0x9474f0eb, 0x06d79fd8, g1}));
  EXPECT_EQ(nextInt(gen0), (std::pair<Int, ForkrandGen>{static_cast<Int>(0x9474f0eb06d79fd8), g1}));
  auto [d, gd] = nextDouble(gen0);
  EXPECT_EQ(d, 0.5799093793674203);
  // Dropping 11 bits leaves 53, which a double holds exactly; the divisor is 2^53.
  EXPECT_EQ(d, static_cast<double>(0x9474f0eb06d79fd8 >> 11) / 9007199254740992.0);
  EXPECT_EQ(gd, g1);
  auto [f, gf] = nextFloat(gen0);
  // The low half 0x06d79fd8 shifted right by 8 is 0x06d79f, or 448415; the divisor is 2^24.
  EXPECT_EQ(f, 448415.0f / 16777216.0f);
  EXPECT_EQ(gf, g1);
}

TEST(Forkrand, TextForm) {
  using Text::Show::show;
  using Text::Show::showsPrec;
  EXPECT_EQ(show(gen0), "ForkrandGen 0 16294208416658607535");
  std::string out;
  // Precedence 10 still prints without parentheses; they begin at 11.
  showsPrec(10, ForkrandGen{1, 3}, out);
  EXPECT_EQ(out, "ForkrandGen 1 3");
  // showsPrec and showList append to out, so it is emptied between checks.
  out.clear();
  showsPrec(11, ForkrandGen{1, 3}, out);
  EXPECT_EQ(out, "(ForkrandGen 1 3)");
  out.clear();
  Text::Show::showList(std::vector<ForkrandGen>{{1, 3}, {kAllOnes, 5}}, out);
  EXPECT_EQ(out, "[ForkrandGen 1 3,ForkrandGen 18446744073709551615 5]");
  Control::DeepSeq::rnf(gen0);
}

TEST(Forkrand, Parse) {
  using Text::Read::readsPrec;
  using Parses = Text::Read::Parses<ForkrandGen>;
  for (Int d = 0; d <= 10; ++d) {
    EXPECT_EQ(readsPrec<ForkrandGen>(d, "ForkrandGen 1 3"), (Parses{{ForkrandGen{1, 3}, ""}})) << d;
    // Extra parentheses and leading spaces are accepted, and the unread text comes back with its
    // own leading space.
    EXPECT_EQ(readsPrec<ForkrandGen>(d, " ( (ForkrandGen 1 3)) rest"), (Parses{{ForkrandGen{1, 3}, " rest"}})) << d;
  }
  EXPECT_TRUE(readsPrec<ForkrandGen>(11, "ForkrandGen 1 3").empty());
  EXPECT_EQ(readsPrec<ForkrandGen>(11, "(ForkrandGen 1 3)"), (Parses{{ForkrandGen{1, 3}, ""}}));
  // An even gamma is no parse, not a correction.
  EXPECT_TRUE(readsPrec<ForkrandGen>(0, "ForkrandGen 1 2").empty());
  // Showing does not check the gamma but reading does, so the text of a generator with gamma 8
  // does not read back.
  EXPECT_TRUE(readsPrec<ForkrandGen>(0, Text::Show::show(ForkrandGen{7, 8})).empty());
  // Tokens are read whole: 3.5 is not taken as 3 with .5 left over, nor ForkrandGenX as
  // ForkrandGen followed by X.
  for (const char* bad : {"ForkrandGen 1", "forkrandGen 1 3", "ForkrandGenX 1 3", "ForkrandGen 1 3.5", "(ForkrandGen 1 3"})
    EXPECT_TRUE(Text::Read::reads<ForkrandGen>(bad).empty()) << bad;
  // Every text form of an odd gamma reads back.
  for (const ForkrandGen& g : {gen0, mkForkrandGen(12), ForkrandGen{kAllOnes, kAllOnes}, ForkrandGen{0, 1}})
    EXPECT_EQ(Text::Read::read<ForkrandGen>(Text::Show::show(g)), g);
  EXPECT_EQ(Text::Read::read<std::vector<ForkrandGen>>("[ForkrandGen 1 3, (ForkrandGen 0 5)]"),
            (std::vector<ForkrandGen>{{1, 3}, {0, 5}}));
}

// The inverse of outputMix64, to build generators with chosen outputs.
Word64 inverseOf(Word64 odd) {
  // An odd number squared is 1 modulo 8, so the start has 3 correct bits, and rounds give 6, 12,
  // 24, 48, 96: five already cover 64. For odd = 3, the first round gives x = 3 * (2 - 9) = -21,
  // and 3 * -21 = -63, which is 1 modulo 64.
  Word64 x = odd;  // Newton's iteration doubles the correct low bits each time
  for (int i = 0; i < 6; ++i) x *= 2 - odd * x;
  return x;
}
Word64 unmix64(Word64 z) {
  // A shift-XOR by 33 undoes itself: applied twice it leaves z ^ (z >> 66), and no bit of a 64-bit
  // word survives that shift. The multiplications are undone by multiplying with the inverses, in
  // the reverse of the mixing order.
  z ^= z >> 33;
  z *= inverseOf(0xc4ceb9fe1a85ec53);
  z ^= z >> 33;
  z *= inverseOf(0xff51afd7ed558ccd);
  return z ^ (z >> 33);
}
// A generator whose next output is w.
ForkrandGen yielding(Word64 w) { return ForkrandGen{unmix64(w) - 1, 1}; }

TEST(Forkrand, FloatingDrawsStayBelowOne) {
  // Tests the helper first: yielding starts one below the unmixed word with gamma 1, so the next
  // step lands on it. The checks below mean nothing if this fails, hence ASSERT.
  ASSERT_EQ(nextWord64(yielding(kAllOnes)).first, kAllOnes);
  // The largest output gives (2^53 - 1) / 2^53. Converting all 64 bits without the shift would
  // round up to 2^64 and yield 1.0.
  EXPECT_EQ(nextDouble(yielding(kAllOnes)).first, 1.0 - 0x1.0p-53);
  EXPECT_EQ(nextFloat(yielding(kAllOnes)).first, 1.0f - 0x1.0p-24f);
  EXPECT_EQ(nextDouble(yielding(0)).first, 0.0);
  // nextFloat reads only the low half of the output.
  EXPECT_EQ(nextFloat(yielding(0xffffffff00000000)).first, 0.0f);
  EXPECT_EQ(nextFloat(yielding(0x00000000ffffffff)).first, 1.0f - 0x1.0p-24f);
}

TEST(Forkrand, StepsWrapAround) {
  // The seed 2^64 - 1 plus gamma 1 wraps to 0, and the output is mixed from that new seed.
  auto [w, next] = nextWord64(ForkrandGen{kAllOnes, 1});
  EXPECT_EQ(w, 0u);
  EXPECT_EQ(next, (ForkrandGen{0, 1}));
}

TEST(Forkrand, Split) {
  auto [first, second] = splitForkrandGen(gen0);
  EXPECT_EQ(first, (ForkrandGen{0xc4415072f63b9b5e, 0xe220a8397b1dcdaf}));
  EXPECT_EQ(second, (ForkrandGen{0x9474f0eb06d79fd8, 0xd49ffe2f0ef90131}));
  // Splitting uses two steps of the parent, and the first half carries on from there with the same
  // gamma.
  EXPECT_EQ(first, stepped(gen0, 2));
  EXPECT_EQ(second.seed, nextWord64(gen0).first);
}

TEST(Forkrand, BoundedDraws) {
  const ForkrandGen g = mkForkrandGen(2);
  // These raw words are what the worked cases below are traced from, so a change in them stops the
  // test.
  ASSERT_EQ(nextWord64(g).first, 0xe2bd623e9a61d83fu);
  ASSERT_EQ(nextWord64(stepped(g, 1)).first, 0x14be66ff8f571cdau);
  // Mask 7: the first value, 7, is rejected; the second gives 2.
  EXPECT_EQ(bitmaskWithRejection64Prime(5, g), (std::pair<Word64, ForkrandGen>{2, stepped(g, 2)}));
  // The version without Prime excludes its bound, so 6 here means the same draw as 5 above. The
  // low three bits of 0x3f are 7, which is too large; those of 0xda are 2.
  EXPECT_EQ(bitmaskWithRejection64(6, g), (std::pair<Word64, ForkrandGen>{2, stepped(g, 2)}));
  // Range 0: the 32-bit draw masks with 1 and rejects odd words; the 64-bit
  // one masks with 0.
  EXPECT_EQ(bitmaskWithRejection32Prime(0, g), (std::pair<Word32, ForkrandGen>{0, stepped(g, 2)}));
  EXPECT_EQ(bitmaskWithRejection64Prime(0, g), (std::pair<Word64, ForkrandGen>{0, stepped(g, 1)}));
  EXPECT_EQ(bitmaskWithRejection64(1, g), (std::pair<Word64, ForkrandGen>{0, stepped(g, 1)}));
  EXPECT_EQ(bitmaskWithRejection32(1, g), (std::pair<Word32, ForkrandGen>{0, stepped(g, 2)}));
  // Full ranges never reject.
  for (Word64 s : {Word64{0}, Word64{1}, Word64{99}}) {
    ForkrandGen h = mkForkrandGen(s);
    EXPECT_EQ(bitmaskWithRejection64Prime(kAllOnes, h), nextWord64(h));
    EXPECT_EQ(bitmaskWithRejection32Prime(0xffffffff, h), nextWord32(h));
  }
}

TEST(Forkrand, BoundedDrawsCoverTheirRange) {
  for (Word64 n : {Word64{1}, Word64{2}, Word64{3}, Word64{5}, Word64{6}, Word64{17}}) {
    // One counter for each possible value; the ASSERT_LT checks below come before the counters are
    // indexed, so x and y cannot run past the end.
    std::vector<int> seen64(n), seen32(n);
    // Both start from the same state but advance separately, because the two widths may reject
    // different words and use different numbers of steps.
    ForkrandGen g = mkForkrandGen(n), h = g;
    for (int i = 0; i < 2000; ++i) {
      auto [x, g2] = bitmaskWithRejection64(n, g);
      auto [y, h2] = bitmaskWithRejection32(static_cast<Word32>(n), h);
      ASSERT_LT(x, n);
      ASSERT_LT(y, n);
      ++seen64[x];
      ++seen32[y];
      g = g2;
      h = h2;
    }
    for (Word64 v = 0; v < n; ++v) {
      // Each value must turn up more than half as often as an even spread would give: for n = 17,
      // 2000 / 17 is 117 and the limit is 58. The seeds are fixed, so the counts are the same on
      // every run.
      EXPECT_GT(seen64[v], 2000 / static_cast<int>(n) / 2) << v << " of " << n;
      EXPECT_GT(seen32[v], 2000 / static_cast<int>(n) / 2) << v << " of " << n;
    }
  }
}

// Runs f, which must throw ErrorCall with this text and a single stack entry; line fills both line
// slots of that entry. Any other exception passes through to the test framework.
void expectBitmaskError(const std::function<void()>& f, const std::string& text, Int line) {
  try {
    f();
    ADD_FAILURE() << "no error";
  } catch (const ErrorCall& e) {
    EXPECT_EQ(e.text(), text);
    // A failed ASSERT returns from this helper only, which is enough to keep the next line from
    // indexing an empty stack.
    ASSERT_EQ(e.callStack().size(), 1u);
    EXPECT_EQ(e.callStack()[0], (SrcLoc{"error", "forkrand-0.1.0-3f9c2a7e", "System.Random.Forkrand",
                                        "src/System/Random/Forkrand", line, 28, line, 33}));
  }
}

TEST(Forkrand, BitmaskOfZeroFails) {
  expectBitmaskError([] { bitmaskWithRejection32(0, gen0); }, "bitmaskWithRejection32 0", 294);
  expectBitmaskError([] { bitmaskWithRejection64(0, gen0); }, "bitmaskWithRejection64 0", 308);
}

// The shift is done on an Integer because shifting a 64-bit word by 64 is undefined in C++.
Integer twoTo64() { return Integer(1) << 64; }

TEST(Forkrand, IntegerDraws) {
  const ForkrandGen g = mkForkrandGen(1);
  // The lead words are outputs[0] and outputs[2]. The first ends in 5 and is odd, so its masked
  // bit is 1; the third ends in 2 and gives 0, which makes the second attempt just outputs[3].
  const Word64 outputs[] = {0xe0e39dee72a8b9f5, 0x7283ec7a13ca219b, 0x7b237e9a12dbbbe2, 0xfc5b64733d5c296c};
  for (Word64 k = 0; k < 4; ++k) ASSERT_EQ(nextWord64(stepped(g, k)).first, outputs[k]);
  // Range 2^64: two words per attempt, the lead one masked with 1. The first
  // attempt gives 2^64 + outputs[1], above the range; the second is taken.
  EXPECT_EQ(nextInteger(0, twoTo64(), g), (std::pair<Integer, ForkrandGen>{outputs[3], stepped(g, 4)}));
  EXPECT_EQ(nextInteger(twoTo64(), 0, g), (std::pair<Integer, ForkrandGen>{outputs[3], stepped(g, 4)}));
  // Range 2^64 - 1: one unmasked word, never rejected.
  EXPECT_EQ(nextInteger(0, twoTo64() - 1, g), (std::pair<Integer, ForkrandGen>{outputs[0], stepped(g, 1)}));
  // Equal bounds need no randomness and leave g as it is, unlike nextIntegerPrime(0, g) below,
  // which takes one step.
  EXPECT_EQ(nextInteger(5, 5, g), (std::pair<Integer, ForkrandGen>{5, g}));
  auto [r, g7] = nextIntegerPrime(7, g);
  EXPECT_EQ(nextInteger(10, 3, g), (std::pair<Integer, ForkrandGen>{r + 3, g7}));
  EXPECT_EQ(nextInteger(3, 10, g), (std::pair<Integer, ForkrandGen>{r + 3, g7}));
  EXPECT_EQ(nextIntegerPrime(0, g), (std::pair<Integer, ForkrandGen>{0, stepped(g, 1)}));
  // Negative bounds.
  auto [neg, gn] = nextInteger(-5, -20, g);
  // The bounds are swapped when the first is larger: from -20 to -5 the range is 15, and the draw
  // is added to -20.
  EXPECT_EQ(neg, Integer(-20) + nextIntegerPrime(15, g).first);
  EXPECT_EQ(gn, nextIntegerPrime(15, g).second);
}

TEST(Forkrand, IntegerDrawsStayInLargeRanges) {
  // The span is about 1.5 * 2^200, so a value needs more than three 64-bit words. Roughly two
  // thirds of it lies below zero, so 500 draws should show both signs.
  Integer lo = -(Integer(1) << 200), hi = (Integer(1) << 199) + 12345;
  ForkrandGen g = mkForkrandGen(77);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 500; ++i) {
    auto [x, next] = nextInteger(lo, hi, g);
    ASSERT_GE(x, lo);
    ASSERT_LE(x, hi);
    sawNegative |= x.sign() < 0;
    sawPositive |= x.sign() > 0;
    g = next;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

// A value of two words drawn in order, with a range that is not looked at.
struct TwoWords {
  Word64 a, b;
  bool operator==(const TwoWords&) const = default;
};

}  // namespace

// The unnamed namespace is closed around these specializations because they must be declared in a
// scope that encloses the primary template. They also have to come before the first use with
// TwoWords.
template <>
struct System::Random::Uniform<TwoWords> {
  template <StatefulGen H>
  static TwoWords uniformM(H& h) {
    // Drawing a in its own statement makes it plain that the first word goes to a and the second
    // to b.
    Word64 a = uniformWord64(h);
    return {a, uniformWord64(h)};
  }
};

template <>
struct System::Random::Random<TwoWords> : RandomDefaults<TwoWords> {
  // Ignores the bounds and draws as random does, so randomRs must produce the same values as
  // randoms for any range.
  template <RandomGenerator G>
  static std::pair<TwoWords, G> randomR(const std::pair<TwoWords, TwoWords>&, const G& g) {
    return random(g);
  }
};

namespace {

TEST(Forkrand, DrawingValuesOfAType) {
  using namespace System::Random;
  const Word64 w[] = {0x9474f0eb06d79fd8, 0xf89e0ce996962508, 0xccccc18cf3dc6f98, nextWord64(stepped(gen0, 3)).first};
  EXPECT_EQ(random<TwoWords>(gen0), (std::pair<TwoWords, ForkrandGen>{{w[0], w[1]}, stepped(gen0, 2)}));
  const TwoWords range{0, 0};
  // Both sequences start from gen0, so the second element must begin at the third word, where the
  // first element stopped.
  for (const auto& xs : {randoms<TwoWords>(gen0), randomRs<TwoWords>(std::pair{range, range}, gen0)}) {
    auto it = xs.begin();
    EXPECT_EQ(*it, (TwoWords{w[0], w[1]}));
    EXPECT_EQ(*++it, (TwoWords{w[2], w[3]}));
  }
  GenCell<ForkrandGen> cell(gen0);
  AtomicGen<ForkrandGen> h(cell);
  EXPECT_EQ(uniformM<TwoWords>(h), (TwoWords{w[0], w[1]}));
  // Drawing through the handle advances the cell itself: two words, two steps.
  EXPECT_EQ(cell.read(), stepped(gen0, 2));
}

TEST(Forkrand, RandomInterface) {
  using namespace System::Random;
  EXPECT_EQ(genWord64(gen0), nextWord64(gen0));
  EXPECT_EQ(genWord32(gen0), nextWord32(gen0));
  EXPECT_EQ(genWord64R(5, gen0), bitmaskWithRejection64Prime(5, gen0));
  EXPECT_EQ(genWord32R(5, gen0), bitmaskWithRejection32Prime(5, gen0));
  EXPECT_EQ(System::Random::split(gen0), splitForkrandGen(gen0));
  auto [words, after] = runStateGen(gen0, [](StateGen<ForkrandGen>& h) {
    Word64 a = uniformWord64(h);
    // The 32-bit draw uses up the whole second output and keeps its low half, so the final state
    // is two steps on.
    Word32 b = uniformWord32(h);
    return std::pair<Word64, Word32>{a, b};
  });
  EXPECT_EQ(words.first, 0x9474f0eb06d79fd8u);
  EXPECT_EQ(words.second, static_cast<Word32>(0xf89e0ce996962508u));
  EXPECT_EQ(after, stepped(gen0, 2));
}

TEST(Forkrand, GeneratorCell) {
  using System::Random::AtomicGen;
  using System::Random::GenCell;
  GenCell<ForkrandGen> cell(gen0);
  AtomicGen<ForkrandGen> h(cell);
  EXPECT_EQ(System::Random::uniformWord64(h), 0x9474f0eb06d79fd8u);
  EXPECT_EQ(cell.read(), stepped(gen0, 1));
  // modify stores the first part of the returned pair and hands back the second. A split moves the
  // state two steps, from 1 to 3.
  EXPECT_EQ(cell.modify(splitForkrandGen), splitForkrandGen(stepped(gen0, 1)).second);
  EXPECT_EQ(cell.read(), stepped(gen0, 3));
  // A successor must keep the gamma; the cell is left as it was.
  EXPECT_THROW(cell.modify([](const ForkrandGen& g) { return std::pair{ForkrandGen{g.seed, g.gamma + 2}, 0}; }),
               ErrorCall);
  EXPECT_EQ(cell.read(), stepped(gen0, 3));
}

TEST(Forkrand, ProcessWideGenerator) {
  System::Random::GenCell<ForkrandGen>& cell = theForkrandGen();
  EXPECT_EQ(&cell, &theForkrandGen());
  // Other tests may already have moved this cell, so the expected halves are computed from the
  // state found now.
  ForkrandGen before = cell.read();
  ForkrandGen fresh = newForkrandGen();
  EXPECT_EQ(fresh, splitForkrandGen(before).second);
  EXPECT_EQ(cell.read(), splitForkrandGen(before).first);
  EXPECT_NE(newForkrandGen(), fresh);
  EXPECT_EQ(cell.read().gamma, before.gamma);
}

// 8 threads drawing from the process-wide generator never see one state twice.
template <class Draw>
void expectDistinctDraws(Draw draw) {
  // Draws kDraws values on each thread and looks for repeats. draw is shared by reference, so it
  // must allow concurrent calls, and its results need < and == for the sorting and the search.
  constexpr int kThreads = 8, kDraws = 100000;
  using Value = decltype(draw());
  std::vector<std::vector<Value>> drawn(kThreads);
  std::vector<std::thread> threads;
  for (auto& out : drawn) {
    threads.emplace_back([&out, &draw] {
      out.reserve(kDraws);
      for (int i = 0; i < kDraws; ++i) out.push_back(draw());
    });
  }
  // All threads must finish before their vectors are read and before draw goes out of scope.
  for (auto& t : threads) t.join();
  std::vector<Value> all;
  for (const auto& out : drawn) all.insert(all.end(), out.begin(), out.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
  // 8 * 100000 values: confirms that no draw was lost before the absence of repeats is taken to
  // mean anything.
  EXPECT_EQ(all.size(), std::size_t{kThreads} * kDraws);
}

TEST(Forkrand, ConcurrentDrawsFromTheProcessWideGenerator) {
  // With an odd gamma the cell passes through 2^64 states before one recurs, so a repeat among
  // these draws means two threads used the same state.
  Word64 gamma = theForkrandGen().read().gamma;
  expectDistinctDraws([] { return unseedForkrandGen(newForkrandGen()); });
  // One step at a time, as the temporary-name code advances it.
  expectDistinctDraws([] {
    // Each draw makes a new handle on the same cell. The mixing can be inverted, as unmix64 shows,
    // so equal words would mean equal states.
    System::Random::AtomicGen<ForkrandGen> h(theForkrandGen());
    return System::Random::uniformWord64(h);
  });
  EXPECT_EQ(theForkrandGen().read().gamma, gamma);
}

}  // namespace

/*
 * Checks the 32-bit generator against fixed values and against itself. Many expectations compare
 * the returned generator with stepped(g, k), the start state moved on by k gammas, so they pin
 * down how many steps a draw uses as well as its value. A 64-bit result takes two steps here, high
 * word first, and a rejected attempt uses up its steps too. The process-wide cell keeps its state
 * between tests, so the tests that use it compare with a state read just before, or look for
 * repeats.
 */
#include <System/Random/Forkrand.hpp>
#include <System/Random/Forkrand32.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace tarnik;

using Control::Exception::ErrorCall;
using Control::Exception::SrcLoc;

// Named, so that its using-directive stays out of the 64-bit tests beside it.
namespace forkrand32_tests {

using namespace System::Random::Forkrand32;

constexpr ForkrandGen gen0 = mkForkrandGen(0);

// The state expected after the given number of steps: the seed wraps modulo 2^32 and the gamma
// stays as it is.
ForkrandGen stepped(const ForkrandGen& g, Word32 steps) {
  return ForkrandGen{static_cast<Word32>(g.seed + steps * g.gamma), g.gamma};
}

// Finds the smallest k for which stepped(from, k) equals to, trying 0, 1, 2 and so on up to a cap
// of 1000.
Word32 stepsBetween(const ForkrandGen& from, const ForkrandGen& to) {
  Word32 k = 0;
  while (stepped(from, k) != to && k < 1000) ++k;
  return k;
}

TEST(Forkrand32, MakingGenerators) {
  EXPECT_EQ(gen0, (ForkrandGen{0, 0x7452d6d9}));
  // 0x7e21dc27 has 11 transitions, so its gamma takes the correction.
  EXPECT_EQ(mkForkrandGen(10), (ForkrandGen{0xe9250490, 0xd48b768d}));
  // The XOR constant has a 0 in its low bit, so the correction keeps an odd gamma odd.
  EXPECT_EQ(0x7e21dc27u ^ 0xaaaaaaaau, 0xd48b768du);
  // Seeding sets the low bit of the gamma: 4 becomes 5, and a gamma of 5 stays 5.
  EXPECT_EQ(seedForkrandGen(5, 4), (ForkrandGen{5, 5}));
  EXPECT_EQ(unseedForkrandGen(seedForkrandGen(5, 4)), (std::pair<Word32, Word32>{5, 5}));
  EXPECT_EQ(seedForkrandGenPrime({5, 5}), (ForkrandGen{5, 5}));
  EXPECT_EQ(outputMix32(0), 0u);
}

TEST(Forkrand32, Outputs) {
  const Word32 outputs[] = {0xa937c296, 0xbc48f3b1, 0x3c59d639};
  for (Word32 k = 0; k < 3; ++k) EXPECT_EQ(nextWord32(stepped(gen0, k)), (std::pair{outputs[k], stepped(gen0, k + 1)}));
  EXPECT_EQ(nextWord64(gen0), (std::pair<Word64, ForkrandGen>{0xa937c296bc48f3b1, stepped(gen0, 2)}));
  EXPECT_EQ(nextTwoWord32(gen0), (std::tuple<Word32, Word32, ForkrandGen>{outputs[0], outputs[1], stepped(gen0, 2)}));
  EXPECT_EQ(nextInt(gen0), (std::pair<Int, ForkrandGen>{static_cast<Int>(0xa937c296bc48f3b1), stepped(gen0, 2)}));
  // The shift keeps the top 53 bits, which a double holds exactly, so scaling by 2^-53 gives a
  // value below 1.
  EXPECT_EQ(nextDouble(gen0).first, static_cast<double>(0xa937c296bc48f3b1 >> 11) * 0x1.0p-53);
  EXPECT_EQ(nextDouble(gen0).second, stepped(gen0, 2));
  // 11089858 is 0xa937c2, the top 24 bits of the first output; a float costs one step, not two.
  EXPECT_EQ(nextFloat(gen0), (std::pair<float, ForkrandGen>{11089858.0f * 0x1.0p-24f, stepped(gen0, 1)}));
  // The output is mixed from the seed after the step: 0xffffffff + 1 wraps to 0, and 0 mixes to 0.
  EXPECT_EQ(nextWord32(ForkrandGen{0xffffffff, 1}), (std::pair<Word32, ForkrandGen>{0, ForkrandGen{0, 1}}));
}

TEST(Forkrand32, Split) {
  // The first half is gen0 two steps on, 2 * 0x7452d6d9 = 0xe8a5adb2, with its gamma kept. The
  // second half takes gen0's first output as its seed.
  EXPECT_EQ(splitForkrandGen(gen0),
            (std::pair<ForkrandGen, ForkrandGen>{ForkrandGen{0xe8a5adb2, 0x7452d6d9}, ForkrandGen{0xa937c296, 0x49ee9fe5}}));
}

TEST(Forkrand32, TextFormAndParse) {
  using Parses = Text::Read::Parses<ForkrandGen>;
  EXPECT_EQ(Text::Show::show(gen0), "ForkrandGen 0 1951586009");
  std::string out;
  Text::Show::showsPrec(11, ForkrandGen{1, 3}, out);
  EXPECT_EQ(out, "(ForkrandGen 1 3)");
  EXPECT_EQ(Text::Read::readsPrec<ForkrandGen>(10, "ForkrandGen 1 3"), (Parses{{ForkrandGen{1, 3}, ""}}));
  // At precedence 11 the parentheses are required, as in showsPrec above, so the bare form gives
  // no parse.
  EXPECT_TRUE(Text::Read::readsPrec<ForkrandGen>(11, "ForkrandGen 1 3").empty());
  EXPECT_EQ(Text::Read::readsPrec<ForkrandGen>(11, "(ForkrandGen 1 3)"), (Parses{{ForkrandGen{1, 3}, ""}}));
  EXPECT_TRUE(Text::Read::reads<ForkrandGen>("ForkrandGen 1 2").empty());
  for (const ForkrandGen& g : {gen0, mkForkrandGen(10), ForkrandGen{0xffffffff, 0xffffffff}})
    EXPECT_EQ(Text::Read::read<ForkrandGen>(Text::Show::show(g)), g);
  Control::DeepSeq::rnf(gen0);
}

TEST(Forkrand32, BoundedDraws) {
  // Range 0 masks with 1 in both widths: odd words are rejected.
  for (Word32 s = 0; s < 20; ++s) {
    ForkrandGen g = mkForkrandGen(s);
    // These count the steps up to the first even word. The 64-bit draw looks at every second word,
    // because the low half of each pair decides whether the value is odd.
    Word32 steps32 = 1, steps64 = 2;
    while (nextWord32(stepped(g, steps32 - 1)).first % 2 == 1) ++steps32;
    while (nextWord32(stepped(g, steps64 - 1)).first % 2 == 1) steps64 += 2;
    EXPECT_EQ(bitmaskWithRejection32Prime(0, g), (std::pair<Word32, ForkrandGen>{0, stepped(g, steps32)}));
    EXPECT_EQ(bitmaskWithRejection64Prime(0, g), (std::pair<Word64, ForkrandGen>{0, stepped(g, steps64)}));
    EXPECT_EQ(bitmaskWithRejection64Prime(~Word64{0}, g), nextWord64(g));
    EXPECT_EQ(bitmaskWithRejection32Prime(~Word32{0}, g), nextWord32(g));
    // The modulus keeps the 32-bit bound above zero, which would raise an error: 2^40 % (2^32 - 1)
    // is 256, while a plain cast of 2^40 would give 0.
    for (Word64 n : {Word64{1}, Word64{7}, Word64{1000}, Word64{1} << 40}) {
      auto [x, g64] = bitmaskWithRejection64(n, g);
      auto [y, g32] = bitmaskWithRejection32(static_cast<Word32>(n % 0xffffffff), g);
      EXPECT_LT(x, n);
      EXPECT_LT(y, static_cast<Word32>(n % 0xffffffff));
      EXPECT_EQ(stepsBetween(g, g64) % 2, 0u);  // two steps per 64-bit attempt
    }
  }
}

TEST(Forkrand32, BitmaskOfZeroFails) {
  const std::pair<std::function<void()>, std::pair<std::string, Int>> cases[] = {
      {[] { bitmaskWithRejection32(0, gen0); }, {"bitmaskWithRejection32 0", 276}},
      {[] { bitmaskWithRejection64(0, gen0); }, {"bitmaskWithRejection64 0", 289}},
  };
  for (const auto& [f, expected] : cases) {
    try {
      f();
      ADD_FAILURE() << "no error";
    } catch (const ErrorCall& e) {
      EXPECT_EQ(e.text(), expected.first);
      // ASSERT leaves the test here if the stack is empty, before the next line indexes it.
      ASSERT_EQ(e.callStack().size(), 1u);
      EXPECT_EQ(e.callStack()[0], (SrcLoc{"error", "forkrand-0.1.0-3f9c2a7e", "System.Random.Forkrand32",
                                          "src/System/Random/Forkrand32", expected.second, 28, expected.second, 33}));
    }
  }
}

TEST(Forkrand32, IntegerDrawsUse32BitDigits) {
  const ForkrandGen g = mkForkrandGen(3);
  Word32 w[8];
  // The raw words of the first eight steps, from which the expected integers below are put
  // together by hand.
  for (Word32 k = 0; k < 8; ++k) w[k] = nextWord32(stepped(g, k)).first;
  // Range 2^32 - 1: one unmasked digit.
  EXPECT_EQ(nextInteger(0, Integer(0xffffffffu), g), (std::pair<Integer, ForkrandGen>{w[0], stepped(g, 1)}));
  // Range 2^64 - 1: two digits, the first most significant.
  EXPECT_EQ(nextIntegerPrime(Integer(~Word64{0}), g),
            (std::pair<Integer, ForkrandGen>{Word64{w[0]} << 32 | w[1], stepped(g, 2)}));
  // Range 2^32: the lead digit masked with 1; attempts of two steps until the value fits.
  Integer range = Integer(1) << 32;
  Word32 k = 0;
  while (Integer(Word64{w[k] & 1u} << 32 | w[k + 1]) > range) k += 2;
  EXPECT_EQ(nextIntegerPrime(range, g),
            (std::pair<Integer, ForkrandGen>{Word64{w[k] & 1u} << 32 | w[k + 1], stepped(g, k + 2)}));
  // Equal bounds return at once with the generator untouched, whereas nextIntegerPrime with range
  // 0 still spends one step.
  EXPECT_EQ(nextInteger(5, 5, g), (std::pair<Integer, ForkrandGen>{5, g}));
  EXPECT_EQ(nextIntegerPrime(0, g), (std::pair<Integer, ForkrandGen>{0, stepped(g, 1)}));
  auto [r, g7] = nextIntegerPrime(7, g);
  // Bounds may come in either order: 10 and 3 give the range 7, and the draw is added to the lower
  // bound 3.
  EXPECT_EQ(nextInteger(10, 3, g), (std::pair<Integer, ForkrandGen>{r + 3, g7}));
}

TEST(Forkrand32, RandomInterface) {
  using namespace System::Random;
  EXPECT_EQ(genWord64(gen0), nextWord64(gen0));
  EXPECT_EQ(genWord32(gen0), nextWord32(gen0));
  // The bound is inclusive: 1000 itself can be drawn, as with the Prime functions.
  EXPECT_EQ(genWord64R(1000, gen0), bitmaskWithRejection64Prime(1000, gen0));
  EXPECT_EQ(genWord32R(1000, gen0), bitmaskWithRejection32Prime(1000, gen0));
  EXPECT_EQ(System::Random::split(gen0), splitForkrandGen(gen0));
}

TEST(Forkrand32, ProcessWideGenerator) {
  auto& cell = theForkrandGen();
  ForkrandGen before = cell.read();
  // The draw splits the stored state, returns the second half and leaves the first in the cell, so
  // the state must be read beforehand.
  EXPECT_EQ(newForkrandGen(), splitForkrandGen(before).second);
  EXPECT_EQ(cell.read(), splitForkrandGen(before).first);
  // The two modules' cells are separate.
  EXPECT_NE(static_cast<const void*>(&cell),
            static_cast<const void*>(&System::Random::Forkrand::theForkrandGen()));
}

TEST(Forkrand32, ConcurrentDrawsFromTheProcessWideGenerator) {
  constexpr int kThreads = 8, kDraws = 100000;
  std::vector<std::vector<std::pair<Word32, Word32>>> drawn(kThreads);
  std::vector<std::thread> threads;
  // Each thread fills its own vector, and drawn has its full size before the threads start, so the
  // captured references stay valid.
  for (auto& out : drawn) {
    threads.emplace_back([&out] {
      for (int i = 0; i < kDraws; ++i) out.push_back(unseedForkrandGen(newForkrandGen()));
    });
  }
  for (auto& t : threads) t.join();
  std::vector<std::pair<Word32, Word32>> all;
  for (const auto& out : drawn) all.insert(all.end(), out.begin(), out.end());
  // Sorting puts equal (seed, gamma) pairs side by side, so one pass finds a state handed out
  // twice.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

}  // namespace forkrand32_tests

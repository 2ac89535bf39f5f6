#pragma once
// The 32-bit twin of System.Random.Forkrand: the same splittable generator
// over a state of two 32-bit words with 32-bit mixers, the same operations,
// and a process-wide generator of its own.

#include <bit>
#include <cstdint>
#include <tuple>
#include <utility>

#include <Control/DeepSeq.hpp>
#include <Data/Integer.hpp>
#include <System/Random.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace System::Random::Forkrand32 {

using Data::Int::Int;
using Data::Integer::Integer;
using Data::Word::Word32;
using Data::Word::Word64;

struct ForkrandGen {
  Word32 seed;
  Word32 gamma;  // odd; the constructor trusts its caller
  bool operator==(const ForkrandGen&) const = default;
};

inline constexpr Word32 goldenGamma = 0x9e3779b9;

// The output function (MurmurHash3's 32-bit finalizer); 0 gives 0.
constexpr Word32 outputMix32(Word32 z) noexcept {
  z = (z ^ (z >> 16)) * 0x85ebca6b;
  z = (z ^ (z >> 13)) * 0xc2b2ae35;
  return z ^ (z >> 16);
}

// A new gamma from a word: always odd, and with at least 12 places where
// neighbouring bits differ.
constexpr Word32 gammaMix32(Word32 z) noexcept {
  z = (z ^ (z >> 16)) * 0x69ad6ccb;
  z = (z ^ (z >> 13)) * 0xcd9ab5b3;
  z = (z ^ (z >> 16)) | 1;
  return std::popcount(static_cast<Word32>(z ^ (z >> 1))) < 12 ? z ^ 0xaaaaaaaa : z;
}

// One step: the output and the next generator.
constexpr std::pair<Word32, ForkrandGen> nextWord32(const ForkrandGen& g) noexcept {
  Word32 seed = g.seed + g.gamma;
  return {outputMix32(seed), ForkrandGen{seed, g.gamma}};
}

// Two steps, the first output in the high half.
constexpr std::pair<Word64, ForkrandGen> nextWord64(const ForkrandGen& g) noexcept {
  auto [hi, g1] = nextWord32(g);
  auto [lo, g2] = nextWord32(g1);
  return {Word64{hi} << 32 | lo, g2};
}

// Two steps, the first output first.
constexpr std::tuple<Word32, Word32, ForkrandGen> nextTwoWord32(const ForkrandGen& g) noexcept {
  auto [w1, g1] = nextWord32(g);
  auto [w2, g2] = nextWord32(g1);
  return {w1, w2, g2};
}

// Two steps, as nextWord64.
constexpr std::pair<Int, ForkrandGen> nextInt(const ForkrandGen& g) noexcept {
  auto [w, next] = nextWord64(g);
  return {static_cast<Int>(w), next};
}

// Two steps: the top 53 bits of nextWord64 times 2^-53.
constexpr std::pair<double, ForkrandGen> nextDouble(const ForkrandGen& g) noexcept {
  auto [w, next] = nextWord64(g);
  return {static_cast<double>(w >> 11) * 0x1.0p-53, next};
}

// One step: its top 24 bits times 2^-24.
constexpr std::pair<float, ForkrandGen> nextFloat(const ForkrandGen& g) noexcept {
  auto [w, next] = nextWord32(g);
  return {static_cast<float>(w >> 8) * 0x1.0p-24f, next};
}

constexpr std::pair<ForkrandGen, ForkrandGen> splitForkrandGen(const ForkrandGen& g) noexcept {
  Word32 s1 = g.seed + g.gamma, s2 = s1 + g.gamma;
  return {ForkrandGen{s2, g.gamma}, ForkrandGen{outputMix32(s1), gammaMix32(s2)}};
}

constexpr ForkrandGen mkForkrandGen(Word32 s) noexcept {
  return ForkrandGen{outputMix32(s), gammaMix32(s + goldenGamma)};
}

constexpr ForkrandGen seedForkrandGen(Word32 seed, Word32 gamma) noexcept { return ForkrandGen{seed, gamma | 1}; }
constexpr ForkrandGen seedForkrandGenPrime(const std::pair<Word32, Word32>& sg) noexcept {
  return seedForkrandGen(sg.first, sg.second);
}
constexpr std::pair<Word32, Word32> unseedForkrandGen(const ForkrandGen& g) noexcept { return {g.seed, g.gamma}; }

// Bit mask with rejection, as in System.Random.Forkrand, over this module's
// draws: one step per 32-bit attempt, two per 64-bit attempt; both masks
// cover range OR 1.
std::pair<Word32, ForkrandGen> bitmaskWithRejection32(Word32 n, const ForkrandGen& g);
std::pair<Word32, ForkrandGen> bitmaskWithRejection32Prime(Word32 range, const ForkrandGen& g);
std::pair<Word64, ForkrandGen> bitmaskWithRejection64(Word64 n, const ForkrandGen& g);
std::pair<Word64, ForkrandGen> bitmaskWithRejection64Prime(Word64 range, const ForkrandGen& g);

// As in System.Random.Forkrand, with the range written in 32-bit digits.
std::pair<Integer, ForkrandGen> nextInteger(const Integer& lo, const Integer& hi, const ForkrandGen& g);
std::pair<Integer, ForkrandGen> nextIntegerPrime(const Integer& range, const ForkrandGen& g);

// A generator from a fresh operating-system seed, its two halves folded by
// exclusive or.
ForkrandGen initForkrandGen();
// This module's process-wide generator, created on first use.
GenCell<ForkrandGen>& theForkrandGen();
ForkrandGen newForkrandGen();

}  // namespace System::Random::Forkrand32

namespace System::Random {

template <>
struct RandomGen<Forkrand32::ForkrandGen> {
  using G = Forkrand32::ForkrandGen;
  static std::pair<Word64, G> genWord64(const G& g) noexcept { return Forkrand32::nextWord64(g); }
  static std::pair<Word32, G> genWord32(const G& g) noexcept { return Forkrand32::nextWord32(g); }
  static std::pair<Word64, G> genWord64R(Word64 hi, const G& g) {
    return Forkrand32::bitmaskWithRejection64Prime(hi, g);
  }
  static std::pair<Word32, G> genWord32R(Word32 hi, const G& g) {
    return Forkrand32::bitmaskWithRejection32Prime(hi, g);
  }
  static std::pair<G, G> split(const G& g) noexcept { return Forkrand32::splitForkrandGen(g); }
};

}  // namespace System::Random

// "ForkrandGen <seed> <gamma>" in decimal, in parentheses above precedence
// 10. The parse takes the word "ForkrandGen" and two words read at precedence
// 11, in any number of parentheses, and drops every parse with an even gamma.
namespace Text::Show {
template <>
struct Show<System::Random::Forkrand32::ForkrandGen> : ShowDefaults<System::Random::Forkrand32::ForkrandGen> {
  static void showsPrec(Int d, const System::Random::Forkrand32::ForkrandGen& g, std::string& out);
};
}  // namespace Text::Show

namespace Text::Read {
template <>
struct Read<System::Random::Forkrand32::ForkrandGen> : ReadDefaults<System::Random::Forkrand32::ForkrandGen> {
  static ReadPrec<System::Random::Forkrand32::ForkrandGen> readPrec();
};
}  // namespace Text::Read

// Both fields are plain words: a generator is always evaluated.
template <>
struct Control::DeepSeq::NFData<System::Random::Forkrand32::ForkrandGen> : Control::DeepSeq::Evaluated {};

}  // namespace tarnik

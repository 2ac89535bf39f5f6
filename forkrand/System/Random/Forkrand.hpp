#pragma once
// A pure, splittable pseudo-random generator over 64-bit words.
//
// A generator is the pair (seed, gamma) with an odd gamma. One step adds
// gamma to seed and mixes the new seed into the output, so output k of
// (seed, gamma) is outputMix64(seed + k * gamma). Every draw takes exactly
// the steps its comment names and returns the value with the generator
// reached; a generator is never changed.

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

namespace System::Random::Forkrand {

using Data::Int::Int;
using Data::Integer::Integer;
using Data::Word::Word32;
using Data::Word::Word64;

struct ForkrandGen {
  Word64 seed;
  Word64 gamma;  // odd; the constructor trusts its caller
  bool operator==(const ForkrandGen&) const = default;
};

inline constexpr Word64 goldenGamma = 0x9e3779b97f4a7c15;

// The output function (MurmurHash3's 64-bit finalizer); 0 gives 0.
constexpr Word64 outputMix64(Word64 z) noexcept {
  z = (z ^ (z >> 33)) * 0xff51afd7ed558ccd;
  z = (z ^ (z >> 33)) * 0xc4ceb9fe1a85ec53;
  return z ^ (z >> 33);
}

// A new gamma from a word: always odd, and with at least 24 places where
// neighbouring bits differ.
constexpr Word64 gammaMix64(Word64 z) noexcept {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  z = (z ^ (z >> 31)) | 1;
  return std::popcount(z ^ (z >> 1)) < 24 ? z ^ 0xaaaaaaaaaaaaaaaa : z;
}

// One step: the output and the next generator.
constexpr std::pair<Word64, ForkrandGen> nextWord64(const ForkrandGen& g) noexcept {
  Word64 seed = g.seed + g.gamma;
  return {outputMix64(seed), ForkrandGen{seed, g.gamma}};
}

// The low 32 bits of one step's output.
constexpr std::pair<Word32, ForkrandGen> nextWord32(const ForkrandGen& g) noexcept {
  auto [w, next] = nextWord64(g);
  return {static_cast<Word32>(w), next};
}

// One step: its high 32 bits, then its low 32 bits.
constexpr std::tuple<Word32, Word32, ForkrandGen> nextTwoWord32(const ForkrandGen& g) noexcept {
  auto [w, next] = nextWord64(g);
  return {static_cast<Word32>(w >> 32), static_cast<Word32>(w), next};
}

constexpr std::pair<Int, ForkrandGen> nextInt(const ForkrandGen& g) noexcept {
  auto [w, next] = nextWord64(g);
  return {static_cast<Int>(w), next};
}

// The top 53 bits of one step's output, times 2^-53: in [0, 1 - 2^-53].
constexpr std::pair<double, ForkrandGen> nextDouble(const ForkrandGen& g) noexcept {
  auto [w, next] = nextWord64(g);
  return {static_cast<double>(w >> 11) * 0x1.0p-53, next};
}

// Bits 8 to 31 of one step's output, times 2^-24: in [0, 1 - 2^-24].
constexpr std::pair<float, ForkrandGen> nextFloat(const ForkrandGen& g) noexcept {
  auto [w, next] = nextWord64(g);
  return {static_cast<float>((w & 0xffffffff) >> 8) * 0x1.0p-24f, next};
}

// First: the parent two steps on, with its gamma. Second: a new seed (the
// parent's first output) and a new gamma.
constexpr std::pair<ForkrandGen, ForkrandGen> splitForkrandGen(const ForkrandGen& g) noexcept {
  Word64 s1 = g.seed + g.gamma, s2 = s1 + g.gamma;
  return {ForkrandGen{s2, g.gamma}, ForkrandGen{outputMix64(s1), gammaMix64(s2)}};
}

constexpr ForkrandGen mkForkrandGen(Word64 s) noexcept {
  return ForkrandGen{outputMix64(s), gammaMix64(s + goldenGamma)};
}

// The generator (seed, gamma OR 1).
constexpr ForkrandGen seedForkrandGen(Word64 seed, Word64 gamma) noexcept { return ForkrandGen{seed, gamma | 1}; }
constexpr ForkrandGen seedForkrandGenPrime(const std::pair<Word64, Word64>& sg) noexcept {
  return seedForkrandGen(sg.first, sg.second);
}
constexpr std::pair<Word64, Word64> unseedForkrandGen(const ForkrandGen& g) noexcept { return {g.seed, g.gamma}; }

// Uniform draws by bit mask with rejection: words are drawn, masked to the
// bits the range needs and drawn again while above it. The primed forms take
// an inclusive bound; the others an exclusive one, and raise the error
// "bitmaskWithRejection32 0" / "bitmaskWithRejection64 0" for 0.
std::pair<Word32, ForkrandGen> bitmaskWithRejection32(Word32 n, const ForkrandGen& g);
std::pair<Word32, ForkrandGen> bitmaskWithRejection32Prime(Word32 range, const ForkrandGen& g);
std::pair<Word64, ForkrandGen> bitmaskWithRejection64(Word64 n, const ForkrandGen& g);
std::pair<Word64, ForkrandGen> bitmaskWithRejection64Prime(Word64 range, const ForkrandGen& g);

// A value between the two bounds, both included, in either order; equal
// bounds give the bound and g itself.
std::pair<Integer, ForkrandGen> nextInteger(const Integer& lo, const Integer& hi, const ForkrandGen& g);
// A value in [0, range] for range >= 0: one attempt draws one masked word for
// the top 64 bits of range and one word for each further 64 bits, most
// significant first, until the value is not above range.
std::pair<Integer, ForkrandGen> nextIntegerPrime(const Integer& range, const ForkrandGen& g);

// A generator from a fresh operating-system seed.
ForkrandGen initForkrandGen();
// The process-wide generator, created on first use from a fresh seed.
GenCell<ForkrandGen>& theForkrandGen();
// Atomically keeps the first half of the process-wide generator's split and
// returns the second.
ForkrandGen newForkrandGen();

}  // namespace System::Random::Forkrand

namespace System::Random {

template <>
struct RandomGen<Forkrand::ForkrandGen> {
  using G = Forkrand::ForkrandGen;
  static std::pair<Word64, G> genWord64(const G& g) noexcept { return Forkrand::nextWord64(g); }
  static std::pair<Word32, G> genWord32(const G& g) noexcept { return Forkrand::nextWord32(g); }
  static std::pair<Word64, G> genWord64R(Word64 hi, const G& g) { return Forkrand::bitmaskWithRejection64Prime(hi, g); }
  static std::pair<Word32, G> genWord32R(Word32 hi, const G& g) { return Forkrand::bitmaskWithRejection32Prime(hi, g); }
  static std::pair<G, G> split(const G& g) noexcept { return Forkrand::splitForkrandGen(g); }
};

}  // namespace System::Random

// "ForkrandGen <seed> <gamma>" in decimal, in parentheses above precedence
// 10. The parse takes the word "ForkrandGen" and two words read at precedence
// 11, in any number of parentheses, and drops every parse with an even gamma.
namespace Text::Show {
template <>
struct Show<System::Random::Forkrand::ForkrandGen> : ShowDefaults<System::Random::Forkrand::ForkrandGen> {
  static void showsPrec(Int d, const System::Random::Forkrand::ForkrandGen& g, std::string& out);
};
}  // namespace Text::Show

namespace Text::Read {
template <>
struct Read<System::Random::Forkrand::ForkrandGen> : ReadDefaults<System::Random::Forkrand::ForkrandGen> {
  static ReadPrec<System::Random::Forkrand::ForkrandGen> readPrec();
};
}  // namespace Text::Read

// Both fields are plain words: a generator is always evaluated.
template <>
struct Control::DeepSeq::NFData<System::Random::Forkrand::ForkrandGen> : Control::DeepSeq::Evaluated {};

}  // namespace tarnik

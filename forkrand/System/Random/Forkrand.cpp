/*
 * Draws bounded numbers from a 64-bit splittable generator and keeps one generator for the whole
 * process. The exclusive bounds are turned into inclusive ones, and the inclusive draws mask
 * random words and retry until one fits. State is passed by value, so a caller continues with the
 * returned generator; only the process-wide cell changes in place.
 */
#include <System/Random/Forkrand.hpp>

#include <vector>

#include <Data/Lazy.hpp>
#include <System/Random/Forkrand/Init.hpp>
#include <System/Random/Forkrand/GenText.hpp>

namespace tarnik {

namespace System::Random::Forkrand {

namespace {

using Control::Exception::ErrorCall;
using Control::Exception::SrcLoc;

ErrorCall bitmaskError(const char* text, Int line) {
  return ErrorCall(text, {SrcLoc{"error", "forkrand-0.1.0-3f9c2a7e", "System.Random.Forkrand",
                                 "src/System/Random/Forkrand", line, 28, line, 33}});
}

}  // namespace

std::pair<Word32, ForkrandGen> bitmaskWithRejection32(Word32 n, const ForkrandGen& g) {
  // Without this test n - 1 would wrap to the largest word and the draw would cover the full
  // range.
  if (n == 0) throw Data::Lazy::once([] { return bitmaskError("bitmaskWithRejection32 0", 294); });
  return bitmaskWithRejection32Prime(n - 1, g);
}

std::pair<Word32, ForkrandGen> bitmaskWithRejection32Prime(Word32 range, const ForkrandGen& g) {
  // OR 1 keeps the shift below 32, as a shift by the full width is undefined. Range 5 has 29
  // leading zeros, so the mask is 7 and draws of 6 and 7 are rejected.
  Word32 mask = ~Word32{0} >> std::countl_zero(range | 1);
  Word64 seed = g.seed;
  Word32 x;
  do {
    seed += g.gamma;
    x = static_cast<Word32>(outputMix64(seed)) & mask;
  } while (x > range);
  return {x, ForkrandGen{seed, g.gamma}};
}

std::pair<Word64, ForkrandGen> bitmaskWithRejection64(Word64 n, const ForkrandGen& g) {
  if (n == 0) throw Data::Lazy::once([] { return bitmaskError("bitmaskWithRejection64 0", 308); });
  return bitmaskWithRejection64Prime(n - 1, g);
}

std::pair<Word64, ForkrandGen> bitmaskWithRejection64Prime(Word64 range, const ForkrandGen& g) {
  // Zero is handled apart and gives mask 0, so the first word is accepted after one step; the
  // 32-bit form uses mask 1 there and may retry.
  Word64 mask = range == 0 ? 0 : ~Word64{0} >> std::countl_zero(range);
  Word64 seed = g.seed;
  Word64 x;
  do {
    seed += g.gamma;
    x = outputMix64(seed) & mask;
  } while (x > range);
  return {x, ForkrandGen{seed, g.gamma}};
}

std::pair<Integer, ForkrandGen> nextInteger(const Integer& lo, const Integer& hi, const ForkrandGen& g) {
  if (lo == hi) return {lo, g};
  const Integer& low = lo < hi ? lo : hi;
  auto [r, next] = nextIntegerPrime(lo < hi ? hi - lo : lo - hi, g);
  return {low + r, next};
}

std::pair<Integer, ForkrandGen> nextIntegerPrime(const Integer& range, const ForkrandGen& g) {
  mpz_srcptr z = range.mpz();
  // Zero has no limbs in GMP, yet one word is still drawn; mpz_getlimbn then returns 0 for the
  // absent limb.
  std::size_t words = mpz_size(z) == 0 ? 1 : mpz_size(z);  // k + 1
  Word64 top = mpz_getlimbn(z, static_cast<mp_size_t>(words - 1));
  Word64 mask = top == 0 ? 0 : ~Word64{0} >> std::countl_zero(top);
  std::vector<Word64> digits(words);  // most significant first
  ForkrandGen gen = g;
  Integer acc;
  for (;;) {
    for (std::size_t i = 0; i < words; ++i) {
      auto [w, next] = nextWord64(gen);
      // Just the leading word is masked. For range 2^64 there are two words and the mask is 1, so
      // about half the attempts are rejected.
      digits[i] = i == 0 ? w & mask : w;
      gen = next;
    }
    mpz_import(acc.mpz(), words, 1, sizeof(Word64), 0, 0, digits.data());
    if (acc <= range) return {acc, gen};
  }
}

ForkrandGen initForkrandGen() { return mkForkrandGen(forkrand_init()); }

GenCell<ForkrandGen>& theForkrandGen() {
  static GenCell<ForkrandGen> cell(initForkrandGen());
  return cell;
}

ForkrandGen newForkrandGen() { return theForkrandGen().modify(splitForkrandGen); }

}  // namespace System::Random::Forkrand

namespace Text::Show {
using System::Random::Forkrand::ForkrandGen;

void Show<ForkrandGen>::showsPrec(Int d, const ForkrandGen& g, std::string& out) {
  System::Random::Forkrand::GenText::showGen(d, g, out);
}
}  // namespace Text::Show

namespace Text::Read {
using System::Random::Forkrand::ForkrandGen;

ReadPrec<ForkrandGen> Read<ForkrandGen>::readPrec() {
  return Data::Lazy::once([] { return System::Random::Forkrand::GenText::readGen<ForkrandGen>(); });
}
}  // namespace Text::Read

}  // namespace tarnik

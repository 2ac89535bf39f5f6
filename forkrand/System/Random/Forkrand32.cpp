/*
 * Does bounded and big-integer draws for the generator with 32-bit state, and holds a process-wide
 * generator separate from the 64-bit one. Masked draws repeat until they fall within the range,
 * and the state reached is returned beside the value. Text output and parsing go through templates
 * shared with the 64-bit generator.
 */
#include <System/Random/Forkrand32.hpp>

#include <vector>

#include <Data/Lazy.hpp>
#include <System/Random/Forkrand/Init.hpp>
#include <System/Random/Forkrand/GenText.hpp>

namespace tarnik {

namespace System::Random::Forkrand32 {

namespace {

using Control::Exception::ErrorCall;
using Control::Exception::SrcLoc;

ErrorCall bitmaskError(const char* text, Int line) {
  return ErrorCall(text, {SrcLoc{"error", "forkrand-0.1.0-3f9c2a7e", "System.Random.Forkrand32",
                                 "src/System/Random/Forkrand32", line, 28, line, 33}});
}

}  // namespace

std::pair<Word32, ForkrandGen> bitmaskWithRejection32(Word32 n, const ForkrandGen& g) {
  if (n == 0) throw Data::Lazy::once([] { return bitmaskError("bitmaskWithRejection32 0", 276); });
  return bitmaskWithRejection32Prime(n - 1, g);
}

std::pair<Word32, ForkrandGen> bitmaskWithRejection32Prime(Word32 range, const ForkrandGen& g) {
  // Range 9 has 28 leading zeros, so the mask is 15 and draws of 10 to 15 are repeated. Range 0
  // gives mask 1, so a draw of 1 is repeated too.
  Word32 mask = ~Word32{0} >> std::countl_zero(range | 1);
  Word32 seed = g.seed;
  Word32 x;
  do {
    seed += g.gamma;
    x = outputMix32(seed) & mask;
  } while (x > range);
  return {x, ForkrandGen{seed, g.gamma}};
}

std::pair<Word64, ForkrandGen> bitmaskWithRejection64(Word64 n, const ForkrandGen& g) {
  if (n == 0) throw Data::Lazy::once([] { return bitmaskError("bitmaskWithRejection64 0", 289); });
  return bitmaskWithRejection64Prime(n - 1, g);
}

std::pair<Word64, ForkrandGen> bitmaskWithRejection64Prime(Word64 range, const ForkrandGen& g) {
  Word64 mask = ~Word64{0} >> std::countl_zero(range | 1);
  ForkrandGen gen = g;
  Word64 x;
  do {
    auto [w, next] = nextWord64(gen);
    // The second step fills the low half, so for a range below 2^32 the first output is masked
    // away, though its step is still taken.
    x = w & mask;
    gen = next;
  } while (x > range);
  return {x, gen};
}

std::pair<Integer, ForkrandGen> nextInteger(const Integer& lo, const Integer& hi, const ForkrandGen& g) {
  if (lo == hi) return {lo, g};
  const Integer& low = lo < hi ? lo : hi;
  auto [r, next] = nextIntegerPrime(lo < hi ? hi - lo : lo - hi, g);
  return {low + r, next};
}

std::pair<Integer, ForkrandGen> nextIntegerPrime(const Integer& range, const ForkrandGen& g) {
  mpz_srcptr z = range.mpz();
  // The size is counted in bits because a 64-bit limb can hold one or two 32-bit digits.
  std::size_t bits = range.sign() == 0 ? 1 : mpz_sizeinbase(z, 2);
  std::size_t words = (bits + 31) / 32;  // k + 1
  std::size_t lead = 32 * (words - 1);
  // Picks the leading 32-bit digit out of its limb. Range 2^32 has 33 bits, so words is 2, lead is
  // 32, and limb 0 shifted by 32 gives 1.
  auto top = static_cast<Word32>(mpz_getlimbn(z, static_cast<mp_size_t>(lead / 64)) >> (lead % 64));
  Word32 mask = top == 0 ? 0 : ~Word32{0} >> std::countl_zero(top);
  std::vector<Word32> digits(words);  // most significant first
  ForkrandGen gen = g;
  Integer acc;
  for (;;) {
    for (std::size_t i = 0; i < words; ++i) {
      auto [w, next] = nextWord32(gen);
      digits[i] = i == 0 ? w & mask : w;
      gen = next;
    }
    // The order argument 1 means most significant word first, matching digits; the import replaces
    // the value of a rejected attempt.
    mpz_import(acc.mpz(), words, 1, sizeof(Word32), 0, 0, digits.data());
    if (acc <= range) return {acc, gen};
  }
}

ForkrandGen initForkrandGen() {
  std::uint64_t s = forkrand_init();
  // The exclusive or lets both halves of the seed count: 0x0000000100000003 becomes 2.
  return mkForkrandGen(static_cast<Word32>(s) ^ static_cast<Word32>(s >> 32));
}

GenCell<ForkrandGen>& theForkrandGen() {
  // A function-local static is initialized once, even when several threads make the first call
  // together.
  static GenCell<ForkrandGen> cell(initForkrandGen());
  return cell;
}

ForkrandGen newForkrandGen() { return theForkrandGen().modify(splitForkrandGen); }

}  // namespace System::Random::Forkrand32

namespace Text::Show {
using System::Random::Forkrand32::ForkrandGen;

void Show<ForkrandGen>::showsPrec(Int d, const ForkrandGen& g, std::string& out) {
  System::Random::Forkrand::GenText::showGen(d, g, out);
}
}  // namespace Text::Show

namespace Text::Read {
using System::Random::Forkrand32::ForkrandGen;

ReadPrec<ForkrandGen> Read<ForkrandGen>::readPrec() {
  return Data::Lazy::once([] { return System::Random::Forkrand::GenText::readGen<ForkrandGen>(); });
}
}  // namespace Text::Read

}  // namespace tarnik

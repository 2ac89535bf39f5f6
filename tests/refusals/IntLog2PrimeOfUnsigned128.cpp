// The base-2 logarithm of an Int given an unsigned 128-bit integer, which
// under -std=c++20 is no unsigned integral type and converts, truncated, to
// an Int (2^70 would give -1).
// Expect: intLog2Prime_takes_a_signed_Int_call_wordLog2Prime_for_an_unsigned_word<
#include <Math/NumberTheory/Logarithms.hpp>

namespace L = tarnik::Math::NumberTheory::Logarithms;

int main() {
  __extension__ typedef unsigned __int128 Word128;
  const Word128 n = Word128{1} << 70;
#ifdef TARNIK_FIXTURE_FIXED
  return static_cast<int>(L::wordLog2Prime(static_cast<L::Word>(n >> 64)) + 64) - 70;
#else
  return static_cast<int>(L::intLog2Prime(n)) - 70;  // refused here
#endif
}

// The base-2 logarithm of a word given an unsigned 128-bit integer, which
// C++ would truncate to its low 64 bits (2^70 would give -1).
// Expect: wordLog2Prime_takes_a_word_of_at_most_64_bits_convert_a_wider_or_floating_value_yourself<
#include <Math/NumberTheory/Logarithms.hpp>

namespace L = tarnik::Math::NumberTheory::Logarithms;

int main() {
  __extension__ typedef unsigned __int128 Word128;
  const Word128 n = Word128{1} << 70;
#ifdef TARNIK_FIXTURE_FIXED
  return static_cast<int>(L::wordLog2Prime(static_cast<L::Word>(n >> 64)) + 64) - 70;
#else
  return static_cast<int>(L::wordLog2Prime(n)) - 70;  // refused here
#endif
}

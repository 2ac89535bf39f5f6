// The base-2 logarithm of a word given a class that converts to an
// __int128, which C++ would then truncate to its low 64 bits (2^100 would
// give a 0 and fail).
// Expect: wordLog2_takes_a_word_of_at_most_64_bits_convert_a_wider_or_floating_value_yourself<Wide>
#include <Math/NumberTheory/Logarithms.hpp>

namespace L = tarnik::Math::NumberTheory::Logarithms;

__extension__ typedef __int128 Int128;

struct Wide {
  Int128 value;
  operator Int128() const { return value; }
};

int main() {
  Wide w{Int128{1} << 100};
#ifdef TARNIK_FIXTURE_FIXED
  return static_cast<int>(L::wordLog2(static_cast<L::Word>(w.value >> 64)) + 64) - 100;
#else
  return static_cast<int>(L::wordLog2(w)) - 100;  // refused here
#endif
}

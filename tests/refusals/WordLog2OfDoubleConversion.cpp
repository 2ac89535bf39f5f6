// The base-2 logarithm of a word given a class that converts to a double,
// which C++ would then truncate to a word (1e300 is out of its range, so
// the result is undefined).
// Expect: wordLog2_takes_a_word_of_at_most_64_bits_convert_a_wider_or_floating_value_yourself<Reading>
#include <Math/NumberTheory/Logarithms.hpp>

namespace L = tarnik::Math::NumberTheory::Logarithms;

struct Reading {
  double value;
  operator double() const { return value; }
};

int main() {
  Reading r{1e300};
#ifdef TARNIK_FIXTURE_FIXED
  return static_cast<int>(L::wordLog2(static_cast<L::Word>(r.value / 1e290))) - 33;
#else
  return static_cast<int>(L::wordLog2(r)) - 33;  // refused here
#endif
}

// The decimal logarithm of an Int given an enumeration over an unsigned
// word, which C++ would convert to a negative Int from 2^63 on (10^19 would
// give 0).
// Expect: integerLog10Prime_takes_a_signed_Int_convert_an_unsigned_word_to_Integer<Limit>
#include <Math/NumberTheory/Logarithms.hpp>

#include <cstdint>

namespace L = tarnik::Math::NumberTheory::Logarithms;

enum Limit : std::uint64_t { tenTo19 = 10000000000000000000ULL };

int main() {
#ifdef TARNIK_FIXTURE_FIXED
  return static_cast<int>(L::integerLog10Prime(tarnik::Data::Integer::Integer(std::uint64_t{tenTo19}))) - 19;
#else
  return static_cast<int>(L::integerLog10Prime(tenTo19)) - 19;  // refused here
#endif
}

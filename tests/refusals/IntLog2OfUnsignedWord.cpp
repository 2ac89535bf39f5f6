// The base-2 logarithm of an Int given an unsigned word, which C++ would
// convert to a negative Int from 2^63 on.
// Expect: intLog2_takes_a_signed_Int_call_wordLog2_for_an_unsigned_word
#include <Math/NumberTheory/Logarithms.hpp>

#include <cstdint>

namespace L = tarnik::Math::NumberTheory::Logarithms;

int main() {
  std::uint64_t mask = std::uint64_t(1) << 63;
#ifdef TARNIK_FIXTURE_FIXED
  return static_cast<int>(L::wordLog2(mask)) - 63;
#else
  return static_cast<int>(L::intLog2(mask)) - 63;  // refused here
#endif
}

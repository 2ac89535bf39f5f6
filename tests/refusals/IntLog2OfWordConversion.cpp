// The base-2 logarithm of an Int given a class that converts to an unsigned
// word, and from it, silently, to an Int that is negative from 2^63 on.
// Expect: intLog2_takes_a_signed_Int_call_wordLog2_for_an_unsigned_word<Mask>
#include <Math/NumberTheory/Logarithms.hpp>

#include <cstdint>

namespace L = tarnik::Math::NumberTheory::Logarithms;

struct Mask {
  std::uint64_t bits;
  operator std::uint64_t() const { return bits; }
};

int main() {
  Mask top{std::uint64_t(1) << 63};
#ifdef TARNIK_FIXTURE_FIXED
  return static_cast<int>(L::wordLog2(top)) - 63;
#else
  return static_cast<int>(L::intLog2(top)) - 63;  // refused here
#endif
}

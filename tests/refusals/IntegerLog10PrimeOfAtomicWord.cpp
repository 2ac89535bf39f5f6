// The decimal logarithm of an Int given an atomic unsigned word, which
// converts to its word and then, silently, to a negative Int.
// Expect: integerLog10Prime_takes_a_signed_Int_convert_an_unsigned_word_to_Integer<std::atomic<
#include <Math/NumberTheory/Logarithms.hpp>

#include <atomic>
#include <cstdint>

namespace L = tarnik::Math::NumberTheory::Logarithms;

int main() {
  std::atomic<std::uint64_t> count{10000000000000000000ULL};
#ifdef TARNIK_FIXTURE_FIXED
  return static_cast<int>(L::integerLog10Prime(tarnik::Data::Integer::Integer(count.load()))) - 19;
#else
  return static_cast<int>(L::integerLog10Prime(count)) - 19;  // refused here
#endif
}

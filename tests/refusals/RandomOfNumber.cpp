// A number drawn through the random interface, which has no instance for
// numbers: the refusal names the generator's own draws.
// Expect: numbers_have_no_Random_instance_draw_with_forkrands_nextWord64_nextDouble_bitmaskWithRejection64_or_nextInteger_or_write_a_Random_instance<long
#include <System/Random.hpp>
#include <System/Random/Forkrand.hpp>

#include <cstdint>

using namespace tarnik;
namespace F = System::Random::Forkrand;

int main() {
  F::ForkrandGen g = F::mkForkrandGen(42);
#ifndef TARNIK_FIXTURE_FIXED
  auto [n, next] = System::Random::random<std::int64_t>(g);  // refused here
#else
  auto [n, next] = F::nextInt(g);
#endif
  return n == 0 && next.seed == 0 ? 1 : 0;
}

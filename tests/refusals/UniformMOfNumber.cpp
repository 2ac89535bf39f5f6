// A number drawn from a stateful generator through the uniform interface,
// which has no instance for numbers: the refusal names the word draws.
// Expect: numbers_have_no_Uniform_instance_draw_with_uniformWord64_or_uniformWord32_or_write_a_Uniform_instance<double>
#include <System/Random.hpp>
#include <System/Random/Forkrand.hpp>

using namespace tarnik;
namespace F = System::Random::Forkrand;

int main() {
  System::Random::StateGen<F::ForkrandGen> h(F::mkForkrandGen(42));
#ifndef TARNIK_FIXTURE_FIXED
  double x = System::Random::uniformM<double>(h);  // refused here
#else
  double x = static_cast<double>(System::Random::uniformWord64(h) >> 11) * 0x1.0p-53;
#endif
  return x < 1.0 ? 0 : 1;
}

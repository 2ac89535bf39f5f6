// A type of the user's drawn from a stateful generator without a uniform
// instance of its own.
// Expect: this_type_has_no_Uniform_instance_give_it_a_Uniform_instance<Coin>
#include <System/Random.hpp>
#include <System/Random/Forkrand.hpp>

using namespace tarnik;
namespace F = System::Random::Forkrand;

enum class Coin { Heads, Tails };
#ifdef TARNIK_FIXTURE_FIXED
template <>
struct System::Random::Uniform<Coin> {
  template <System::Random::StatefulGen H>
  static Coin uniformM(H& h) {
    return System::Random::uniformWord64(h) % 2 == 0 ? Coin::Heads : Coin::Tails;
  }
};
#endif

int main() {
  System::Random::StateGen<F::ForkrandGen> h(F::mkForkrandGen(42));
  Coin c = System::Random::uniformM<Coin>(h);  // refused here
  return c == Coin::Heads || c == Coin::Tails ? 0 : 1;
}

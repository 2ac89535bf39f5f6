// A type of the user's drawn as an endless list through the random
// interface without an instance of its own.
// Expect: this_type_has_no_Random_instance_give_it_a_Random_instance<Coin>
#include <System/Random.hpp>
#include <System/Random/Forkrand.hpp>

using namespace tarnik;
namespace F = System::Random::Forkrand;

enum class Coin { Heads, Tails };
#ifdef TARNIK_FIXTURE_FIXED
template <>
struct System::Random::Random<Coin> : System::Random::RandomDefaults<Coin> {
  template <System::Random::RandomGenerator G>
  static std::pair<Coin, G> random(const G& g) {
    auto [w, next] = System::Random::genWord64R(1, g);
    return {w == 0 ? Coin::Heads : Coin::Tails, next};
  }
};
#endif

int main() {
  auto coins = System::Random::randoms<Coin>(F::mkForkrandGen(42));  // refused here
  return Data::List::length(Data::List::take(3, coins)) == 3 ? 0 : 1;
}

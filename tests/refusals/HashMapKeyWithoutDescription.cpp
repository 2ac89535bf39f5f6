// A plain struct as a hash map's key: it has neither hashing nor equality.
// Expect: describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance
#include <Data/HashMap/Strict.hpp>
#ifdef TARNIK_FIXTURE_FIXED
#include <Data/Derive.hpp>
#endif

struct Coord {
  int x;
  int y;
};
#ifdef TARNIK_FIXTURE_FIXED
constexpr auto describe(std::type_identity<Coord>) {
  using tarnik::Data::Derive::field;
  return tarnik::Data::Derive::record("Coord", field("x", &Coord::x), field("y", &Coord::y));
}
#endif

namespace HM = tarnik::Data::HashMap::Strict;

int main() {
  HM::HashMap<Coord, int> m;  // refused here
  m = HM::insert(Coord{1, 2}, 3, std::move(m));
  return HM::lookup(Coord{1, 2}, m) ? 0 : 1;
}

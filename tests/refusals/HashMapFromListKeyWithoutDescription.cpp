// A hash map built from pairs whose key is a plain struct, its type left to
// `auto`: the builder refuses the key, naming both remedies.
// Expect: this_type_has_neither_hashing_nor_equality_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Cpp_eq_operator_and_a_Hashable_instance<Coord>
#include <Data/HashMap/Lazy.hpp>
#ifdef TARNIK_FIXTURE_FIXED
#include <Data/Derive.hpp>
#endif

#include <string>
#include <utility>
#include <vector>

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

namespace HM = tarnik::Data::HashMap::Lazy;

int main() {
  std::vector<std::pair<Coord, std::string>> names{{Coord{0, 0}, "origin"}, {Coord{1, 0}, "east"}};
  auto m = HM::fromList(names);  // refused here
  return HM::member(Coord{0, 0}, m) ? 0 : 1;
}

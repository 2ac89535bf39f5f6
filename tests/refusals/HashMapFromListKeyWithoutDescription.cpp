// A hash map built from pairs whose key is a plain struct, its type left to
// `auto`: the builder refuses the key.
// Expect: describe_T_with_describe_and_include_Data_Derive_hpp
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

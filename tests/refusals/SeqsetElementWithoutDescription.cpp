// An insertion-ordered set built from plain structs, its type left to
// `auto`: the builder refuses the element, naming both remedies.
// Expect: this_type_has_neither_hashing_nor_equality_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Cpp_eq_operator_and_a_Hashable_instance<Coord>
#include <Data/Seqset.hpp>
#ifdef TARNIK_FIXTURE_FIXED
#include <Data/Derive.hpp>
#endif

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

namespace SS = tarnik::Data::Seqset;

int main() {
  std::vector<Coord> visited{{0, 0}, {1, 0}, {0, 0}};
  auto once = SS::fromList(visited);  // refused here
  return SS::member(Coord{1, 0}, once) ? 0 : 1;
}

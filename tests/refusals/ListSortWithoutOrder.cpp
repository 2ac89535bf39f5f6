// Sorting a lazy list of plain structs, which have no order.
// Expect: describe_T_with_describe_and_include_Data_Derive_hpp
#include <Data/List.hpp>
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

namespace L = tarnik::Data::List;

int main() {
  L::List<Coord> xs = L::fromRange(std::vector<Coord>{{1, 0}, {0, 1}});
  L::List<Coord> sorted = L::sort(xs);  // refused here
  return L::head(sorted).x;
}

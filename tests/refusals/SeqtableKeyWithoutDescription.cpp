// A plain struct as the key of an insertion-ordered map: it has neither
// hashing nor equality.
// Expect: describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance
#include <Data/Seqtable/Seq.hpp>
#ifdef TARNIK_FIXTURE_FIXED
#include <Data/Derive.hpp>
#endif

#include <string>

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

namespace ST = tarnik::Data::Seqtable::Seq;

int main() {
  ST::Seqtable<Coord, std::string> route;  // refused here
  route = ST::insert(Coord{0, 0}, std::string("start"), std::move(route));
  return ST::member(Coord{0, 0}, route) ? 0 : 1;
}

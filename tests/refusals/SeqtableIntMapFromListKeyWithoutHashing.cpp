// The integer-map form of an insertion-ordered map built from pairs whose key
// has a C++ == and no hashing, its type left to `auto`: the builder refuses
// the key, naming the hashing remedy.
// Expect: this_type_has_no_hashing_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Hashable_instance<Coord>
#include <Data/Seqtable/IntMap.hpp>

#include <string>
#include <utility>
#include <vector>

struct Coord {
  int x;
  int y;
  friend bool operator==(const Coord&, const Coord&) = default;
};
#ifdef TARNIK_FIXTURE_FIXED
template <>
struct tarnik::Data::Hashable::Hashable<Coord> : tarnik::Data::Hashable::HashableDefaults<Coord> {
  static tarnik::Data::Int::Int hashWithSalt(tarnik::Data::Int::Int salt, const Coord& c) {
    return tarnik::Data::Hashable::hashWithSalt(tarnik::Data::Hashable::hashWithSalt(salt, c.x), c.y);
  }
};
#endif

namespace SI = tarnik::Data::Seqtable::IntMap;

int main() {
  std::vector<std::pair<Coord, std::string>> stops{{Coord{0, 0}, "depot"}, {Coord{2, 1}, "mill"}};
  auto route = SI::fromList(stops);  // refused here
  return SI::member(Coord{2, 1}, route) ? 0 : 1;
}

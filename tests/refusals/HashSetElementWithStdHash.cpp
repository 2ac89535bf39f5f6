// A hash set of a struct with a C++ == and a std::hash specialisation: the
// suite hashes through its own interface, which the struct lacks, and the
// refusal names the hashing remedy.
// Expect: describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance
#include <Data/HashSet.hpp>

#include <cstddef>
#include <functional>

struct Coord {
  int x;
  int y;
  friend bool operator==(const Coord&, const Coord&) = default;
};
template <>
struct std::hash<Coord> {
  std::size_t operator()(const Coord& c) const noexcept { return std::hash<int>()(c.x) * 31 + std::hash<int>()(c.y); }
};
#ifdef TARNIK_FIXTURE_FIXED
// The interface given by hand: the fields' hashes threaded through the salt.
template <>
struct tarnik::Data::Hashable::Hashable<Coord> : tarnik::Data::Hashable::HashableDefaults<Coord> {
  static tarnik::Data::Int::Int hashWithSalt(tarnik::Data::Int::Int salt, const Coord& c) {
    return tarnik::Data::Hashable::hashWithSalt(tarnik::Data::Hashable::hashWithSalt(salt, c.x), c.y);
  }
};
#endif

namespace HS = tarnik::Data::HashSet;

int main() {
  HS::HashSet<Coord> seen;  // refused here
  seen = HS::insert(Coord{1, 2}, seen);
  return HS::member(Coord{1, 2}, seen) ? 0 : 1;
}

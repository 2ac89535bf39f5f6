// A struct with a C++ == but no order as an ordered map's key.
// Expect: describe_T_with_describe_and_include_Data_Derive_hpp
#include <Data/Map.hpp>

#ifdef TARNIK_FIXTURE_FIXED
#include <compare>
#endif
#include <string>

struct Version {
  int major;
  int minor;
  friend bool operator==(const Version&, const Version&) = default;
#ifdef TARNIK_FIXTURE_FIXED
  friend auto operator<=>(const Version&, const Version&) = default;
#endif
};

namespace M = tarnik::Data::Map;

int main() {
  M::Map<Version, std::string> notes;  // refused here
  notes = M::insert(Version{1, 2}, std::string("first"), std::move(notes));
  return M::member(Version{1, 2}, notes) ? 0 : 1;
}

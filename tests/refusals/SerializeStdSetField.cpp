// A described record with a std::set field handed to encode: the suite's own
// set has a binary form.
// Expect: std_set_has_no_binary_form_use_Data_Set_Set<std::set<
#include <Data/Serialize.hpp>

#include <set>

using namespace tarnik;

struct Tags {
  Data::Int::Int owner = 0;
#ifndef TARNIK_FIXTURE_FIXED
  std::set<Data::Int::Int> ids;
#else
  Data::Set::Set<Data::Int::Int> ids;
#endif
};
constexpr auto describe(std::type_identity<Tags>) {
  return Data::Derive::record("Tags", Data::Derive::field("owner", &Tags::owner), Data::Derive::field("ids", &Tags::ids));
}

int main() {
  Tags t{7, {1, 2}};
  Data::ByteString::ByteString bytes = Data::Serialize::encode(t);  // refused here
  return bytes.size() == 8 + 8 + 2 * 8 ? 0 : 1;
}

// Reading a list of described records with a std::string field: decode is
// refused as encode is.
// Expect: std_string_has_no_binary_form_use_Data_Text_Text_with_Data_Serialize_Text_hpp_and_tarnik_grainstr_or_a_ByteString<std::
#include <Data/Serialize.hpp>
#include <Data/Serialize/Text.hpp>

#include <string>
#include <vector>

using namespace tarnik;

struct Entry {
  Data::Int::Int id = 0;
#ifndef TARNIK_FIXTURE_FIXED
  std::string label;
#else
  Data::Text::Text label;
#endif
};
constexpr auto describe(std::type_identity<Entry>) {
  return Data::Derive::record("Entry", Data::Derive::field("id", &Entry::id), Data::Derive::field("label", &Entry::label));
}

int main() {
  Data::ByteString::ByteString bytes;
  auto entries = Data::Serialize::decode<std::vector<Entry>>(bytes);  // refused here
  return entries.isLeft() ? 1 : 0;
}

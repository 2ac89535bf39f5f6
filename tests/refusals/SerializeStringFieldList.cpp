// A list of described records, one of whose fields is a std::string, handed
// to encode: the refusal names the field's type and the types it sits in.
// Expect: std_string_has_no_binary_form_use_Data_Text_Text_with_Data_Serialize_Text_hpp_and_tarnik_grainstr_or_a_ByteString<std::
#include <Data/Serialize.hpp>

#include <string>
#include <vector>

using namespace tarnik;

struct Entry {
  Data::Int::Int id = 0;
#ifndef TARNIK_FIXTURE_FIXED
  std::string label;
#else
  Data::ByteString::ByteString label;
#endif
};
constexpr auto describe(std::type_identity<Entry>) {
  return Data::Derive::record("Entry", Data::Derive::field("id", &Entry::id), Data::Derive::field("label", &Entry::label));
}

int main() {
  std::vector<Entry> entries(3);
  auto bytes = Data::Serialize::encode(entries);  // refused here
  return bytes.size() == 8 + 3 * 16 ? 0 : 1;
}

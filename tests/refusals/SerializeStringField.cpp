// A described record with a std::string field handed to encode: the field
// has no binary form; the suite's text type (or a byte string) has one.
// Expect: std_string_has_no_binary_form_use_Data_Text_Text_with_Data_Serialize_Text_hpp_and_tarnik_grainstr_or_a_ByteString<std::
#include <Data/Serialize.hpp>
#include <Data/Serialize/Text.hpp>

#include <string>

using namespace tarnik;

struct Person {
#ifndef TARNIK_FIXTURE_FIXED
  std::string name;
#else
  Data::Text::Text name;
#endif
  Data::Int::Int age = 0;
};
constexpr auto describe(std::type_identity<Person>) {
  return Data::Derive::record("Person", Data::Derive::field("name", &Person::name), Data::Derive::field("age", &Person::age));
}

int main() {
  Person p{{}, 42};
  Data::ByteString::ByteString bytes = Data::Serialize::encode(p);  // refused here
  return bytes.size() == 16 ? 0 : 1;
}

// A described record handed to toJSON, with a list of a type of the user's
// that is not described: the refusal names that type and the types it sits
// in, out to the record.
// Expect: this_type_has_no_JSON_form_describe_it_as_a_record_or_give_it_a_ToJSON_instance<Address,
#include <Data/Jsonic.hpp>

#include <string>
#include <vector>

using namespace tarnik;

struct Address {
  std::string city;
};
#ifdef TARNIK_FIXTURE_FIXED
constexpr auto describe(std::type_identity<Address>) {
  return Data::Derive::record("Address", Data::Derive::field("city", &Address::city));
}
#endif

struct Person {
  std::string name;
  std::vector<Address> addresses;
};
constexpr auto describe(std::type_identity<Person>) {
  return Data::Derive::record("Person", Data::Derive::field("name", &Person::name),
                              Data::Derive::field("addresses", &Person::addresses));
}

int main() {
  Person p{"Ada", {{"Leeds"}}};
  Data::Jsonic::Value v = Data::Jsonic::toJSON(p);  // refused here
  return v.lookup("name") ? 0 : 1;
}

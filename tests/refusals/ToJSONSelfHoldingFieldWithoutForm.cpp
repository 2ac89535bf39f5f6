// A described record that holds a list of itself, with a field of a type of
// the user's that is not described, handed to toJSON: the refusal names that
// type and the record it sits in.
// Expect: this_type_has_no_JSON_form_describe_it_as_a_record_or_give_it_a_ToJSON_instance<Place, Node>
#include <Data/Jsonic.hpp>

#include <string>
#include <vector>

using namespace tarnik;

struct Place {
  std::string city;
};
#ifdef TARNIK_FIXTURE_FIXED
constexpr auto describe(std::type_identity<Place>) {
  return Data::Derive::record("Place", Data::Derive::field("city", &Place::city));
}
#endif

struct Node {
  std::vector<Node> kids;
  Place place;
};
constexpr auto describe(std::type_identity<Node>) {
  return Data::Derive::record("Node", Data::Derive::field("kids", &Node::kids),
                              Data::Derive::field("place", &Node::place));
}

int main() {
  Node top{{Node{{}, {"Leeds"}}}, {"York"}};
  Data::Jsonic::Value v = Data::Jsonic::toJSON(top);  // refused here
  return v.lookup("kids") ? 0 : 1;
}

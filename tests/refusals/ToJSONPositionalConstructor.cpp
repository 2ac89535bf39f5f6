// A type described by position handed to toJSON in a list: its description
// names no fields, so the refusal asks to describe it as a record (or to
// give it a ToJSON instance).
// Expect: a_type_described_by_position_has_no_JSON_form_describe_it_as_a_record_or_give_it_a_ToJSON_instance<Point, std::vector<Point
#include <Data/Jsonic.hpp>

#include <vector>

using namespace tarnik;

struct Point {
  int x = 0, y = 0;
};
#ifndef TARNIK_FIXTURE_FIXED
constexpr auto describe(std::type_identity<Point>) { return Data::Derive::constructor("Point", &Point::x, &Point::y); }
#else
constexpr auto describe(std::type_identity<Point>) {
  return Data::Derive::record("Point", Data::Derive::field("x", &Point::x), Data::Derive::field("y", &Point::y));
}
#endif

int main() {
  Data::Jsonic::Value v = Data::Jsonic::toJSON(std::vector<Point>{{1, 2}});  // refused here
  return v.kind() == Data::Jsonic::Kind::Array ? 0 : 1;
}

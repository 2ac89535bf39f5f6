// Two described records compared, with a field of a type of the user's that
// has no equality: the refusal names that type and the record it sits in
// (so do `compare`, `hash`, `read` and `rnf`, each by its own refusal).
// Expect: this_type_has_no_equality_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Cpp_eq_operator_or_an_Eq_instance<Colour, Point>
#include <Data/Derive.hpp>

using namespace tarnik;

struct Colour {
  int rgb = 0;
#ifdef TARNIK_FIXTURE_FIXED
  friend bool operator==(const Colour&, const Colour&) = default;
#endif
};

struct Point {
  int x = 0;
  Colour colour;
};
constexpr auto describe(std::type_identity<Point>) {
  return Data::Derive::record("Point", Data::Derive::field("x", &Point::x), Data::Derive::field("colour", &Point::colour));
}

int main() {
  Point a{1, {255}}, b{1, {0}};
  return Data::Eq::opEqualEqual(a, b) ? 1 : 0;  // refused here
}

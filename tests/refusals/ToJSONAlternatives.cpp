// Described alternatives handed to toJSON: no JSON form is made up for a
// choice between types, so the refusal asks for a ToJSON instance.
// Expect: described_alternatives_have_no_JSON_form_give_the_type_a_ToJSON_instance<Shape>
#include <Data/Jsonic.hpp>

#include <variant>

using namespace tarnik;

struct Circle {
  double radius = 1;
};
constexpr auto describe(std::type_identity<Circle>) {
  return Data::Derive::record("Circle", Data::Derive::field("radius", &Circle::radius));
}

class Shape {
 public:
  using Variant = std::variant<Circle, double>;
  template <class A>
  Shape(A a) : held_(std::move(a)) {}
  const Variant& variant() const { return held_; }

 private:
  Variant held_;
};
constexpr auto describe(std::type_identity<Shape>) { return Data::Derive::alternatives(&Shape::variant); }
#ifdef TARNIK_FIXTURE_FIXED
template <>
struct tarnik::Data::Jsonic::ToJSON<Shape> {
  static Value toJSON(const Shape& s) {
    return std::visit([](const auto& a) { return Data::Jsonic::toJSON(a); }, s.variant());
  }
};
#endif

int main() {
  Data::Jsonic::Value v = Data::Jsonic::toJSON(Shape(Circle{2}));  // refused here
  return v.kind() == Data::Jsonic::Kind::Object ? 0 : 1;
}

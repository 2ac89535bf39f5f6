// Alternatives that hold a map of themselves, one of whose alternatives has a
// std::string field, handed to decode: the refusal names the field's type
// and the types it sits in, out to the one asked for.
// Expect: std_string_has_no_binary_form_use_Data_Text_Text_with_Data_Serialize_Text_hpp_and_tarnik_grainstr_or_a_ByteString<std::
#include <Data/Serialize.hpp>

#include <string>
#include <utility>
#include <variant>

using namespace tarnik;

struct Value;
struct Leaf {
#ifndef TARNIK_FIXTURE_FIXED
  std::string name;
#else
  Data::ByteString::ByteString name;
#endif
};
constexpr auto describe(std::type_identity<Leaf>) { return Data::Derive::constructor("Leaf", &Leaf::name); }
struct Branch {
  Data::Map::Map<Data::Int::Int, Value> items;
};
constexpr auto describe(std::type_identity<Branch>) { return Data::Derive::constructor("Branch", &Branch::items); }
struct Value {
  template <class A>
  Value(A a) : v(std::move(a)) {}  // NOLINT: an alternative is a Value
  std::variant<Leaf, Branch> v;
  const std::variant<Leaf, Branch>& variant() const noexcept { return v; }
};
constexpr auto describe(std::type_identity<Value>) { return Data::Derive::alternatives(&Value::variant); }

int main() {
  Data::ByteString::ByteString bytes;
  auto value = Data::Serialize::decode<Value>(bytes);  // refused here
  return value.isLeft() ? 0 : 1;
}

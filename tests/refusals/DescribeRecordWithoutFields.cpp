// A struct without fields described as a record by its name alone: the
// refusal says to write the type.
// Expect: a_record_without_fields_needs_its_type_write_record_with_the_type_as_template_argument
#include <Data/Derive.hpp>

#include <string>

using namespace tarnik;

struct Empty {};
#ifndef TARNIK_FIXTURE_FIXED
constexpr auto describe(std::type_identity<Empty>) { return Data::Derive::record("Empty"); }  // refused here
#else
constexpr auto describe(std::type_identity<Empty>) { return Data::Derive::record<Empty>("Empty"); }
#endif

int main() { return Text::Show::show(Empty{}) == "Empty {}" ? 0 : 1; }

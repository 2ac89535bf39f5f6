// A struct without fields described as a constructor by its name alone: with
// no member pointer there is nothing to take the type from, so the refusal
// says to write the type.
// Expect: a_constructor_without_fields_needs_its_type_write_constructor_with_the_type_as_template_argument
#include <Data/Derive.hpp>

#include <string>

using namespace tarnik;

struct Joker {};
#ifndef TARNIK_FIXTURE_FIXED
constexpr auto describe(std::type_identity<Joker>) { return Data::Derive::constructor("Joker"); }  // refused here
#else
constexpr auto describe(std::type_identity<Joker>) { return Data::Derive::constructor<Joker>("Joker"); }
#endif

int main() { return Text::Show::show(Joker{}) == "Joker" ? 0 : 1; }

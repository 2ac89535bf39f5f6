// Described alternatives read in a list, their class with no constructor
// from an alternative: the reader builds the class from the alternative it
// read, so the refusal names that alternative, then the types it sits in.
// Expect: the_reader_builds_the_type_from_the_alternative_it_read_give_it_a_constructor_from_this_one<Joker, Drawn, std::vector<Drawn
#include <Data/Derive.hpp>

#include <variant>
#include <vector>

using namespace tarnik;

struct Joker {};
constexpr auto describe(std::type_identity<Joker>) { return Data::Derive::constructor<Joker>("Joker"); }

class Drawn {
 public:
  using Variant = std::variant<Joker, Data::Int::Int>;
#ifndef TARNIK_FIXTURE_FIXED
  Drawn() = default;
#else
  template <class A>
  Drawn(A a) : held_(std::move(a)) {}
#endif
  const Variant& variant() const { return held_; }

 private:
  Variant held_;
};
constexpr auto describe(std::type_identity<Drawn>) { return Data::Derive::alternatives(&Drawn::variant); }

int main() {
  std::vector<Drawn> hand = Text::Read::read<std::vector<Drawn>>("[Joker,7]");  // refused here
  return hand.size() == 2 ? 0 : 1;
}

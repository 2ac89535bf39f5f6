// A described record that holds a list of itself, with a field of a type of
// the user's that has no text form, handed to show: the refusal names that
// type and the record it sits in.
// Expect: this_type_has_no_text_form_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Show_instance<Colour, Node>
#include <Data/Derive.hpp>

#include <string>
#include <vector>

using namespace tarnik;

enum class Colour { Red, Black };
#ifdef TARNIK_FIXTURE_FIXED
constexpr auto describe(std::type_identity<Colour>) { return Data::Derive::enumeration("Colour", {"Red", "Black"}); }
#endif

struct Node {
  std::vector<Node> kids;
  Colour colour = Colour::Red;
};
constexpr auto describe(std::type_identity<Node>) {
  return Data::Derive::record("Node", Data::Derive::field("kids", &Node::kids),
                              Data::Derive::field("colour", &Node::colour));
}

int main() {
  Node top{{Node{{}, Colour::Black}}, Colour::Red};
  std::string text = Text::Show::show(top);  // refused here
  return text.empty() ? 1 : 0;
}

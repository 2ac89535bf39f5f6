// A described record that holds a list of itself, handed to encode: refused
// naming the record, with the nesting kept in a Data::Tree::Tree as the
// remedy (its reader nests as deep as its input).
// Expect: this_type_holds_itself_and_has_no_binary_form_keep_the_nesting_in_a_Data_Tree_Tree<Node>
#include <Data/Serialize.hpp>

#include <vector>

using namespace tarnik;

#ifndef TARNIK_FIXTURE_FIXED
struct Node {
  Data::Int::Int value = 0;
  std::vector<Node> kids;
};
constexpr auto describe(std::type_identity<Node>) {
  return Data::Derive::record("Node", Data::Derive::field("value", &Node::value), Data::Derive::field("kids", &Node::kids));
}
#else
using Node = Data::Tree::Tree<Data::Int::Int>;
#endif

int main() {
#ifndef TARNIK_FIXTURE_FIXED
  Node top{1, {Node{2, {}}}};
#else
  Node top = Data::Tree::Node<Data::Int::Int>(1, {Data::Tree::Node<Data::Int::Int>(2)});
#endif
  auto bytes = Data::Serialize::encode(top);  // refused here
  return bytes.size() > 0 ? 0 : 1;
}

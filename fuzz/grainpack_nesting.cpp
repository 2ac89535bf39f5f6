// Binary reads of described alternatives that hold themselves, through a
// sequence whose subtrees come before the field after it and through a map,
// from seeds nested thousands of levels deep, and their mutations: each
// level must cost memory in proportion to its bytes. (The nesting goes
// through the suite's persistent containers, whose values are let go
// without a native frame per level; a std::vector's would nest one.)
#include <variant>

#include <Data/Map.hpp>
#include <Data/Sequence.hpp>
#include <Grainpack.hpp>

using namespace tarnik;
using Data::Word::Word16;
using Data::Word::Word8;

namespace shapes {
namespace D = Data::Derive;
struct Node;
struct Leaf {
  Word16 v = 0;
};
constexpr auto describe(std::type_identity<Leaf>) { return D::constructor("Leaf", &Leaf::v); }
struct Branch {
  Data::Sequence::Seq<Node> kids;
  Word8 mark = 0;
};
constexpr auto describe(std::type_identity<Branch>) { return D::constructor("Branch", &Branch::kids, &Branch::mark); }
struct Table {
  Data::Map::Map<Word8, Node> byKey;
};
constexpr auto describe(std::type_identity<Table>) { return D::constructor("Table", &Table::byKey); }
struct Node {
  std::variant<Leaf, Branch, Table> v;
  const std::variant<Leaf, Branch, Table>& variant() const noexcept { return v; }
  template <class A>
  Node(A a) : v(std::move(a)) {}  // NOLINT: an alternative is a Node
};
constexpr auto describe(std::type_identity<Node>) { return D::alternatives(&Node::variant); }
}  // namespace shapes

// A level is about ten bytes (a tag, a count, a key) and holds three open
// frames while it is read; a runner that may suspend keeps them as a stack
// its continuations share: about 140 bytes a byte of input, however it is
// chunked, where the whole read takes about 35.
constexpr std::int64_t kHeapPerByte = 192;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::readAgree<shapes::Node>(fuzz::bytes(data, size), kHeapPerByte);
  return 0;
}

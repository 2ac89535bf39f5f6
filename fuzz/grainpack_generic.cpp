// Binary reads of described records and alternatives, and the round trip
// of values built from the input.
#include <Grainpack.hpp>

using namespace tarnik;
using fuzz::ByteString;
using Data::Word::Word16;
using Data::Word::Word8;

namespace shapes {
enum class Kind { A, B, C };
constexpr auto describe(std::type_identity<Kind>) { return Data::Derive::enumeration("Kind", {"A", "B", "C"}); }
struct Point {
  Data::Int::Int32 x = 0;
  double y = 0;
  Data::Int::Int64 z = 0;
};
constexpr auto describe(std::type_identity<Point>) {
  return Data::Derive::record("Point", Data::Derive::field("x", &Point::x), Data::Derive::field("y", &Point::y),
                              Data::Derive::field("z", &Point::z));
}
struct Leaf {
  Kind kind{};
};
constexpr auto describe(std::type_identity<Leaf>) { return Data::Derive::constructor("Leaf", &Leaf::kind); }
struct Branch {
  std::vector<Point> points;
  std::optional<Word16> tag;
};
constexpr auto describe(std::type_identity<Branch>) {
  return Data::Derive::constructor("Branch", &Branch::points, &Branch::tag);
}
class Shape {
 public:
  using Variant = std::variant<Leaf, Branch>;
  template <class V>
  Shape(V v) : v_(std::move(v)) {}  // NOLINT
  const Variant& variant() const noexcept { return v_; }

 private:
  Variant v_;
};
constexpr auto describe(std::type_identity<Shape>) { return Data::Derive::alternatives(&Shape::variant); }
}  // namespace shapes

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteString input = fuzz::bytes(data, size);
  fuzz::readAgree<std::vector<shapes::Shape>>(input);
  fuzz::readAgree<std::vector<shapes::Point>>(input);

  // Values made from the input's first bytes write and read back to the same
  // bytes; a few cover every variant, and more would only slow the runs.
  std::vector<shapes::Shape> made;
  for (std::size_t i = 0; i + 1 < size && made.size() < 8; i += 2) {
    if (data[i] & 1)
      made.emplace_back(shapes::Leaf{static_cast<shapes::Kind>(data[i + 1] % 3)});
    else
      made.emplace_back(shapes::Branch{{shapes::Point{data[i + 1], data[i] * 0.5, -data[i + 1]}},
                                       data[i] & 2 ? std::optional<Word16>(data[i + 1]) : std::nullopt});
  }
  ByteString b = fuzz::S::encode(made);
  auto back = fuzz::S::decode<std::vector<shapes::Shape>>(b);
  FUZZ_CHECK(back.isRight() && fuzz::S::encode(back.right()) == b);
  return 0;
}

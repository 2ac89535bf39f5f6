// `read` of lists, tuples (nested too), optional and either values, the
// small types inside them, and described types of every kind.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <Check.hpp>
#include <Data/Derive.hpp>
#include <Data/Either.hpp>
#include <Data/Text.hpp>
#include <Reads.hpp>

using namespace tarnik;
using Data::Int::Int;

namespace described {

enum class Suit { Hearts, Spades };
// The type_identity argument only carries the type: an unqualified call finds this overload by
// argument-dependent lookup, because Suit, its template argument, lives in this namespace. The
// names stand in the order of the enumerators.
constexpr auto describe(std::type_identity<Suit>) { return Data::Derive::enumeration("Suit", {"Hearts", "Spades"}); }

struct Point {
  Int x = 0;
  Int y = 0;
};
constexpr auto describe(std::type_identity<Point>) {
  return Data::Derive::record("Point", Data::Derive::field("x", &Point::x), Data::Derive::field("y", &Point::y));
}

struct Card {
  Suit suit{};
  Int rank = 0;
};
// Unlike in Point, no field names are given: the members go by position, suit and then rank.
constexpr auto describe(std::type_identity<Card>) { return Data::Derive::constructor("Card", &Card::suit, &Card::rank); }

struct Joker {};
constexpr auto describe(std::type_identity<Joker>) { return Data::Derive::constructor<Joker>("Joker"); }

// Every kind of alternative, and one that holds a list of the type itself.
class Mixed {
 public:
  using Variant = std::variant<Joker, Card, Point, Suit, Int, Data::Text::Text, std::vector<Mixed>>;
  // There is no default constructor: a Mixed starts from a value that the variant's converting
  // constructor can match to one alternative.
  template <class A>
  Mixed(A a) : v_(std::move(a)) {}
  const Variant& variant() const noexcept { return v_; }

 private:
  // The variant can hold a vector of the class being defined because std::vector accepts an
  // incomplete element type; a Mixed held directly would have no finite size.
  Variant v_;
};
constexpr auto describe(std::type_identity<Mixed>) { return Data::Derive::alternatives(&Mixed::variant); }

// Described types compare through their text forms.
template <class T>
void roundTrip(std::string_view s) {
  // Point, Card, Joker and Mixed define no ==. Equal text counts as an equal value, so a
  // difference that show leaves out would go unnoticed.
  fuzz::readRoundTrip<T>(s, [](const T& a, const T& b) { return Text::Show::show(a) == Text::Show::show(b); });
}

}  // namespace described

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view s = fuzz::text(data, size);
  fuzz::readRoundTrip<std::vector<Int>>(s);
  fuzz::readRoundTrip<std::vector<std::vector<bool>>>(s);
  fuzz::readRoundTrip<std::pair<Int, bool>>(s);
  fuzz::readRoundTrip<std::tuple<Int, std::string>>(s);
  fuzz::readRoundTrip<std::tuple<std::tuple<Int, Int>, Int>>(s);
  fuzz::readRoundTrip<std::tuple<std::tuple<std::tuple<Int, Int>, Int>, Int>>(s);
  fuzz::readRoundTrip<std::tuple<Data::Unit::Unit, Data::Ord::Ordering, char32_t>>(s);
  fuzz::readRoundTrip<std::optional<Int>>(s);
  // An empty outer optional and a full one around an empty inner are different values, which the
  // text form has to keep apart.
  fuzz::readRoundTrip<std::optional<std::optional<std::tuple<Int, Int>>>>(s);
  fuzz::readRoundTrip<Data::Either::Either<Int, std::string>>(s);
  fuzz::readRoundTrip<std::vector<std::optional<std::pair<Int, Data::Either::Either<bool, std::vector<Int>>>>>>(s);
  described::roundTrip<described::Mixed>(s);
  described::roundTrip<std::vector<described::Card>>(s);
  described::roundTrip<std::optional<described::Point>>(s);
  return 0;
}

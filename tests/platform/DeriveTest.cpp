#include <Data/Derive.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "support/Errors.hpp"

using namespace tarnik;

namespace shapes {

enum class Suit { Hearts, Spades };
constexpr auto describe(std::type_identity<Suit>) { return Data::Derive::enumeration("Suit", {"Hearts", "Spades"}); }

// Neither == nor <=>: equality and ordering come from the description.
struct Point {
  Data::Int::Int x = 0;
  Data::Int::Int y = 0;
};
constexpr auto describe(std::type_identity<Point>) {
  return Data::Derive::record("Point", Data::Derive::field("x", &Point::x), Data::Derive::field("y", &Point::y));
}

// A record with a field that may be unordered (NaN).
struct Sample {
  double at = 0;
  double value = 0;
};
constexpr auto describe(std::type_identity<Sample>) {
  return Data::Derive::record("Sample", Data::Derive::field("at", &Sample::at),
                              Data::Derive::field("value", &Sample::value));
}

struct Card {
  Suit suit{};
  Data::Int::Int rank = 0;
  bool operator==(const Card&) const = default;
};
constexpr auto describe(std::type_identity<Card>) { return Data::Derive::constructor("Card", &Card::suit, &Card::rank); }

struct Joker {
  bool operator==(const Joker&) const = default;
};
constexpr auto describe(std::type_identity<Joker>) { return Data::Derive::constructor<Joker>("Joker"); }

class Hand {
 public:
  using Variant = std::variant<Joker, Card>;
  template <class V>
  Hand(V v) : v_(std::move(v)) {}
  const Variant& variant() const noexcept { return v_; }
  bool operator==(const Hand&) const = default;

 private:
  Variant v_;
};
constexpr auto describe(std::type_identity<Hand>) { return Data::Derive::alternatives(&Hand::variant); }

// Has no reader, so a constructor holding it has none either.
struct Opaque {
  bool operator==(const Opaque&) const = default;
};
struct Boxed {
  Opaque inside;
  bool operator==(const Boxed&) const = default;
};
constexpr auto describe(std::type_identity<Boxed>) { return Data::Derive::constructor("Boxed", &Boxed::inside); }

}  // namespace shapes

using shapes::Card;
using shapes::Hand;
using shapes::Joker;
using shapes::Point;
using shapes::Sample;
using shapes::Suit;

TEST(Derive, TextFormsFollowTheDescription) {
  EXPECT_EQ(Text::Show::show(Suit::Spades), "Spades");
  EXPECT_EQ(Text::Show::show(Point{1, -2}), "Point {x = 1, y = -2}");
  std::string out;
  Text::Show::showsPrec(11, Point{1, 2}, out);
  EXPECT_EQ(out, "(Point {x = 1, y = 2})");
  EXPECT_EQ(Text::Show::show(Card{Suit::Hearts, -3}), "Card Hearts (-3)");
  EXPECT_EQ(Text::Show::show(std::vector<Hand>{Joker{}, Card{Suit::Spades, 7}}), "[Joker,Card Spades 7]");
  out.clear();
  Text::Show::showsPrec(11, Hand(Joker{}), out);
  EXPECT_EQ(out, "Joker");
  out.clear();
  Text::Show::showsPrec(11, Hand(Card{Suit::Spades, 7}), out);
  EXPECT_EQ(out, "(Card Spades 7)");
}

TEST(Derive, ReadersTakeTheTextFormsBack) {
  EXPECT_EQ(Text::Read::read<Suit>(" ((Hearts)) "), Suit::Hearts);
  EXPECT_EQ(Text::Read::readMaybe<Suit>("hearts"), std::nullopt);
  Point p = Text::Read::read<Point>("(Point { x = 4 , y = -5 })");
  EXPECT_EQ(p.x, 4);
  EXPECT_EQ(p.y, -5);
  EXPECT_EQ(Text::Read::read<Card>("Card Spades (-1)"), (Card{Suit::Spades, -1}));
  EXPECT_EQ(Text::Read::read<std::vector<Hand>>("[Joker, (Card Hearts 2)]"),
            (std::vector<Hand>{Joker{}, Card{Suit::Hearts, 2}}));
  EXPECT_EQ(Text::Read::readMaybe<Card>("Card Spades"), std::nullopt);
  EXPECT_EQ(Text::Read::readMaybe<std::optional<Hand>>("Just Card Spades 1"), std::nullopt);
  EXPECT_EQ(Text::Read::readMaybe<std::optional<Hand>>("Just Joker"), std::optional<Hand>(Joker{}));
  static_assert(Text::Show::IsShow<shapes::Boxed> == false);
  static_assert(Text::Read::IsRead<shapes::Boxed> == false);
}

TEST(Derive, EqualityAndOrderingByFieldsInOrder) {
  EXPECT_TRUE(Data::Eq::opEqualEqual(Point{1, 2}, Point{1, 2}));
  EXPECT_TRUE(Data::Eq::opSlashEqual(Point{1, 2}, Point{1, 3}));
  EXPECT_EQ(Data::Ord::compare(Point{1, 9}, Point{2, 0}), Data::Ord::LT);
  EXPECT_EQ(Data::Ord::compare(Point{2, 1}, Point{2, 0}), Data::Ord::GT);
  EXPECT_EQ(Data::Ord::compare(Point{2, 0}, Point{2, 0}), Data::Ord::EQ);
  EXPECT_EQ(Data::Ord::compare(Card{Suit::Hearts, 9}, Card{Suit::Spades, 1}), Data::Ord::LT);
  // `<` decides by the last differing field's own `<`; the other relations
  // come from `<`, so a NaN leaves x <= y and y <= x both true.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Sample x{1, nan}, y{1, 2};
  EXPECT_FALSE(Data::Ord::opLess(x, y) || Data::Ord::opLess(y, x));
  EXPECT_TRUE(Data::Ord::opLessEqual(x, y) && Data::Ord::opLessEqual(y, x));
  EXPECT_FALSE(Data::Ord::opGreater(x, y));
  EXPECT_TRUE(Data::Ord::opGreaterEqual(x, y));
  EXPECT_EQ(Data::Ord::max(x, y).value, 2.0);
  EXPECT_TRUE(Data::Ord::opLess(Sample{0, nan}, Sample{1, nan}));
  EXPECT_EQ(Data::Ord::compare(x, y), Data::Ord::GT);
}

TEST(Derive, BoundsAndEnumeration) {
  EXPECT_EQ(Data::Enum::minBound<Suit>(), Suit::Hearts);
  EXPECT_EQ(Data::Enum::maxBound<Suit>(), Suit::Spades);
  std::vector<Suit> all;
  for (Suit s : Data::Enum::enumFrom(Suit::Hearts)) all.push_back(s);
  EXPECT_EQ(all, (std::vector<Suit>{Suit::Hearts, Suit::Spades}));
  auto e = testsupport::errorOf([] { Data::Enum::succ(Suit::Spades); });
  EXPECT_STREQ(e.what(), "succ{Suit}: tried to take `succ' of last tag in enumeration");
  EXPECT_TRUE(e.callStack().empty());
  e = testsupport::errorOf([] { Data::Enum::toEnum<Suit>(2); });
  EXPECT_STREQ(e.what(), "toEnum{Suit}: tag (2) is outside of enumeration's range (0,1)");
}

TEST(Derive, HashingAndDeepEvaluation) {
  using Data::Hashable::hashWithSalt;
  EXPECT_EQ(hashWithSalt(7, Suit::Spades), hashWithSalt(7, Data::Int::Int{1}));
  EXPECT_EQ(hashWithSalt(7, Card{Suit::Spades, 3}), hashWithSalt(hashWithSalt(7, Suit::Spades), Data::Int::Int{3}));
  EXPECT_NE(Data::Hashable::hash(Hand(Card{Suit::Hearts, 0})), Data::Hashable::hash(Hand(Joker{})));
  Control::DeepSeq::rnf(Hand(Card{Suit::Hearts, 0}));
  static_assert(Control::DeepSeq::IsNFData<Point>);
}

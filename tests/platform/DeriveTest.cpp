/*
 * Exercises the operations that come from a type's describe overload: text form, reader, equality,
 * ordering, bounds, enumeration, hashing and deep evaluation. The shapes namespace pairs small
 * types with constexpr describe functions that take std::type_identity, so argument-dependent
 * lookup can find them from the type alone. The tests then call the class functions on those types
 * and compare results, error texts and call stacks. Types without an operator== of their own are
 * compared through opEqualEqual, and static_asserts pin down which types must not gain a reader or
 * a text form.
 */
#include <Data/Derive.hpp>
#include <Data/Text.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "support/Errors.hpp"

using namespace tarnik;

namespace shapes {

enum class Suit { Hearts, Spades };
// Names stand in enumerator order because the tag picks the name: Spades has tag 1 and takes the
// second one. No raisedAt is given here, so errors about Suit carry an empty call stack.
constexpr auto describe(std::type_identity<Suit>) { return Data::Derive::enumeration("Suit", {"Hearts", "Spades"}); }

// Neither == nor <=>: equality and ordering come from the description.
struct Point {
  Data::Int::Int x = 0;
  Data::Int::Int y = 0;
};
// The order of the fields is significant: it is the order in the text form and the order of
// comparison, so x decides before y.
constexpr auto describe(std::type_identity<Point>) {
  return Data::Derive::record("Point", Data::Derive::field("x", &Point::x), Data::Derive::field("y", &Point::y));
}

// A record with a field that may be unordered (NaN).
struct Sample {
  double at = 0;
  double value = 0;
};
// The field that may be NaN comes last, so it only matters between samples whose at is equal.
constexpr auto describe(std::type_identity<Sample>) {
  return Data::Derive::record("Sample", Data::Derive::field("at", &Sample::at),
                              Data::Derive::field("value", &Sample::value));
}

// Has its own == but no <=>, so ordering can only come from the description.
struct Card {
  Suit suit{};
  Data::Int::Int rank = 0;
  bool operator==(const Card&) const = default;
};
// Fields are given by position without names, which yields "Card Hearts (-3)" rather than the
// braces of a record.
constexpr auto describe(std::type_identity<Card>) { return Data::Derive::constructor("Card", &Card::suit, &Card::rank); }

struct Joker {
  bool operator==(const Joker&) const = default;
};
// With no member pointer to deduce the class from, the type has to be named as a template
// argument.
constexpr auto describe(std::type_identity<Joker>) { return Data::Derive::constructor<Joker>("Joker"); }

class Hand {
 public:
  using Variant = std::variant<Joker, Card>;
  // Left implicit so that a Joker or a Card can stand directly as an element of a
  // std::vector<Hand> list.
  template <class V>
  Hand(V v) : v_(std::move(v)) {}
  const Variant& variant() const noexcept { return v_; }
  bool operator==(const Hand&) const = default;

 private:
  Variant v_;
};
// The wrapper leaves no trace in the text: Hand(Joker{}) shows as "Joker". Reading goes the other
// way and builds a Hand from whichever alternative matched.
constexpr auto describe(std::type_identity<Hand>) { return Data::Derive::alternatives(&Hand::variant); }

// Has no reader, so a constructor holding it has none either.
struct Opaque {
  bool operator==(const Opaque&) const = default;
};
struct Boxed {
  Opaque inside;
  bool operator==(const Boxed&) const = default;
};
// Describing a type is not enough: the field's type has to support an operation too. Boxed
// therefore gets neither a text form nor a reader, which the static_asserts in the reader test
// check.
constexpr auto describe(std::type_identity<Boxed>) { return Data::Derive::constructor("Boxed", &Boxed::inside); }

// Fewer names than enumerators: Large has no name.
enum class Size { Small, Medium, Large };
constexpr auto describe(std::type_identity<Size>) {
  return Data::Derive::enumeration("Size", {"Small", "Medium"}).raisedAt({"main", "Shapes", "Shapes.hs", 4, 3, 9});
}

// Every kind of alternative: a constructor, a record, an enumeration and
// plain types, read by their own readers.
class Mixed {
 public:
  using Variant = std::variant<Joker, Point, Suit, Data::Int::Int, Data::Text::Text>;
  template <class A>
  Mixed(A a) : v_(std::move(a)) {}
  const Variant& variant() const noexcept { return v_; }

 private:
  Variant v_;
};
// Mixed has no operator== at all, so the tests compare its values through the derived
// opEqualEqual.
constexpr auto describe(std::type_identity<Mixed>) { return Data::Derive::alternatives(&Mixed::variant); }

// Alternatives that hold themselves through a plain alternative, a list of
// themselves: "[1,[-2],[]]".
class Nest {
 public:
  using Variant = std::variant<Data::Int::Int, std::vector<Nest>>;
  template <class A>
  Nest(A a) : v_(std::move(a)) {}
  const Variant& variant() const noexcept { return v_; }

 private:
  Variant v_;
};
constexpr auto describe(std::type_identity<Nest>) { return Data::Derive::alternatives(&Nest::variant); }

// Alternatives whose class cannot be built from them: no reader.
class Sealed {
 public:
  // The sole way to make one by value is empty, which leaves the variant holding its first
  // alternative, a Joker.
  Sealed() = default;
  const std::variant<Joker, Data::Int::Int>& variant() const noexcept { return v_; }

 private:
  std::variant<Joker, Data::Int::Int> v_;
};
constexpr auto describe(std::type_identity<Sealed>) { return Data::Derive::alternatives(&Sealed::variant); }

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
  // Precedence 11 is that of a constructor's argument, where a form made of several parts needs
  // parentheses. A lone name such as Joker stays bare at the same precedence.
  Text::Show::showsPrec(11, Point{1, 2}, out);
  EXPECT_EQ(out, "(Point {x = 1, y = 2})");
  // A negative number is parenthesised as a constructor argument but not as a record field, where
  // it follows an equals sign.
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
  // Surplus parentheses and spaces are accepted, although show never writes them here.
  EXPECT_EQ(Text::Read::read<Suit>(" ((Hearts)) "), Suit::Hearts);
  EXPECT_EQ(Text::Read::readMaybe<Suit>("hearts"), std::nullopt);
  Point p = Text::Read::read<Point>("(Point { x = 4 , y = -5 })");
  EXPECT_EQ(p.x, 4);
  EXPECT_EQ(p.y, -5);
  EXPECT_EQ(Text::Read::read<Card>("Card Spades (-1)"), (Card{Suit::Spades, -1}));
  EXPECT_EQ(Text::Read::read<std::vector<Hand>>("[Joker, (Card Hearts 2)]"),
            (std::vector<Hand>{Joker{}, Card{Suit::Hearts, 2}}));
  EXPECT_EQ(Text::Read::readMaybe<Card>("Card Spades"), std::nullopt);
  // After Just, an alternative with arguments of its own needs parentheses; Joker has none and
  // reads without them.
  EXPECT_EQ(Text::Read::readMaybe<std::optional<Hand>>("Just Card Spades 1"), std::nullopt);
  EXPECT_EQ(Text::Read::readMaybe<std::optional<Hand>>("Just Joker"), std::optional<Hand>(Joker{}));
  static_assert(Text::Show::IsShow<shapes::Boxed> == false);
  static_assert(Text::Read::IsRead<shapes::Boxed> == false);
}

TEST(Derive, EqualityAndOrderingByFieldsInOrder) {
  EXPECT_TRUE(Data::Eq::opEqualEqual(Point{1, 2}, Point{1, 2}));
  EXPECT_TRUE(Data::Eq::opSlashEqual(Point{1, 2}, Point{1, 3}));
  // x settles it: 1 is less than 2, so the larger y of the first point is not consulted.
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
  // x <= y holds through the negated `<`, so max yields its second argument, whose value is 2.
  EXPECT_EQ(Data::Ord::max(x, y).value, 2.0);
  EXPECT_TRUE(Data::Ord::opLess(Sample{0, nan}, Sample{1, nan}));
  // Ordering has no unordered result: x is neither less than nor equal to y, which leaves GT.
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
  // An enumeration value hashes as its tag, here 1.
  EXPECT_EQ(hashWithSalt(7, Suit::Spades), hashWithSalt(7, Data::Int::Int{1}));
  // Fields are chained in order, each hash serving as the salt of the next.
  EXPECT_EQ(hashWithSalt(7, Card{Suit::Spades, 3}), hashWithSalt(hashWithSalt(7, Suit::Spades), Data::Int::Int{3}));
  EXPECT_NE(Data::Hashable::hash(Hand(Card{Suit::Hearts, 0})), Data::Hashable::hash(Hand(Joker{})));
  Control::DeepSeq::rnf(Hand(Card{Suit::Hearts, 0}));
  static_assert(Control::DeepSeq::IsNFData<Point>);
}

namespace derive_tests {

using shapes::Mixed;
using shapes::Size;

TEST(Derive, AValueWithoutANameRaisesInEveryDerivedOperation) {
  struct Case {
    const char* message;
    std::function<void()> call;
  };
  const Size large = Size::Large;
  // A scoped enum has int as its underlying type by default, so -1 is a representable value of
  // Size without being an enumerator.
  const Size below = static_cast<Size>(-1);
  // The prefix names the operation that found the bad tag, so enumFrom reports under fromEnum.
  // pred(large) raises although tag 1 has a name, because the argument's own tag is checked. The
  // lambdas capture large and below by reference, and both outlive the loop.
  const Case cases[] = {
      {"show{Size}: tag (2) is outside of enumeration's range (0,1)", [&] { Text::Show::show(large); }},
      {"show{Size}: tag (-1) is outside of enumeration's range (0,1)", [&] { Text::Show::show(below); }},
      {"show{Size}: tag (2) is outside of enumeration's range (0,1)",
       [&] { Text::Show::show(std::vector<Size>{Size::Small, large}); }},
      {"succ{Size}: tag (2) is outside of enumeration's range (0,1)", [&] { Data::Enum::succ(large); }},
      {"pred{Size}: tag (2) is outside of enumeration's range (0,1)", [&] { Data::Enum::pred(large); }},
      {"fromEnum{Size}: tag (-1) is outside of enumeration's range (0,1)", [&] { Data::Enum::fromEnum(below); }},
      {"fromEnum{Size}: tag (2) is outside of enumeration's range (0,1)", [&] { Data::Enum::enumFrom(large); }},
      {"hash{Size}: tag (2) is outside of enumeration's range (0,1)", [&] { Data::Hashable::hash(large); }},
      {"hashWithSalt{Size}: tag (2) is outside of enumeration's range (0,1)",
       [&] { Data::Hashable::hashWithSalt(1, large); }},
      {"toEnum{Size}: tag (2) is outside of enumeration's range (0,1)", [] { Data::Enum::toEnum<Size>(2); }},
  };
  for (const Case& c : cases) {
    auto e = testsupport::errorOf(c.call);
    EXPECT_STREQ(e.what(), c.message);
    EXPECT_EQ(e.callStack(),
              (Control::Exception::CallStack{{"error", "main", "Shapes", "Shapes.hs", 4, 3, 4, 9}}))
        << c.message;
  }
  // The values with names are untouched, and the enum's own relations take
  // any value.
  EXPECT_EQ(Text::Show::show(Data::Enum::succ(Size::Small)), "Medium");
  // Ordering compares the tags, 1 < 2, and needs no name; rnf likewise has to accept the nameless
  // value.
  EXPECT_TRUE(Data::Ord::opLess(Size::Medium, large));
  Control::DeepSeq::rnf(large);
}

TEST(Derive, EveryAlternativeReadsBackWhatItsTextFormWrites) {
  using Data::Eq::opEqualEqual;
  // The values include a negative number, which needs parentheses as an argument, and a text whose
  // quotes must be escaped.
  const Mixed values[] = {Joker{}, Point{3, -4}, Suit::Spades, Data::Int::Int{42}, Data::Int::Int{-42},
                        Data::Text::pack("a \"b\"")};
  for (const Mixed& x : values) {
    std::string text = Text::Show::show(x);
    EXPECT_TRUE(opEqualEqual(Text::Read::read<Mixed>(text), x)) << text;
    // As an argument of a constructor (precedence 11), and in a list.
    std::string just = Text::Show::show(std::optional<Mixed>(x));
    EXPECT_TRUE(opEqualEqual(*Text::Read::read<std::optional<Mixed>>(just), x)) << just;
    std::string list = Text::Show::show(std::vector<Mixed>{x, x});
    // Checking the second element shows that the reader of the first stopped exactly at the comma.
    EXPECT_TRUE(opEqualEqual(Text::Read::read<std::vector<Mixed>>(list)[1], x)) << list;
  }
  EXPECT_EQ(Text::Show::show(std::optional<Mixed>(Data::Int::Int{-42})), "Just (-42)");
  EXPECT_TRUE(opEqualEqual(Text::Read::read<Mixed>(" ((7)) "), Mixed(Data::Int::Int{7})));
  EXPECT_TRUE(opEqualEqual(Text::Read::read<Mixed>("(Spades)"), Mixed(Suit::Spades)));
  // The reader is more lenient than show, which writes "Just (-7)". The two stars unwrap
  // readMaybe's own optional and then the one that was read.
  EXPECT_TRUE(opEqualEqual(**Text::Read::readMaybe<std::optional<Mixed>>("Just -7"), Mixed(Data::Int::Int{-7})));
  // Input left over after a complete value, here the 3, makes the whole read fail.
  EXPECT_FALSE(Text::Read::readMaybe<std::optional<Mixed>>("Just Point {x = 1, y = 2} 3"));
  EXPECT_FALSE(Text::Read::readMaybe<Mixed>("Clubs"));
}

TEST(Derive, AlternativesHoldingThemselvesThroughAPlainAlternativeReadBack) {
  using shapes::Nest;
  using Data::Eq::opEqualEqual;
  std::vector<Nest> inner{Data::Int::Int{-2}};
  Nest x = std::vector<Nest>{Data::Int::Int{1}, inner, std::vector<Nest>{}};
  EXPECT_EQ(Text::Show::show(x), "[1,[-2],[]]");
  EXPECT_TRUE(opEqualEqual(Text::Read::read<Nest>(" [1, ([-2]), [ ]] "), x));
  // Deep text reads on fresh stacks.
  Nest deep = Data::Int::Int{7};
  // Each round wraps the value in one more list, giving 2000 opening brackets, the 7 and 2000
  // closing ones. push_back with a move keeps a round cheap; a braced list would copy the whole
  // tree, since the elements of an initializer_list are const.
  for (int i = 0; i < 2000; ++i) {
    std::vector<Nest> level;
    level.push_back(std::move(deep));
    deep = std::move(level);
  }
  EXPECT_TRUE(opEqualEqual(Text::Read::read<Nest>(Text::Show::show(deep)), deep));
}

// Sealed has a text form but no reader: showing only needs variant(), while reading must construct
// the class from an alternative.
static_assert(Text::Read::IsRead<Mixed> && !Text::Read::IsRead<shapes::Sealed>);
static_assert(Text::Show::IsShow<shapes::Sealed>);

}  // namespace derive_tests

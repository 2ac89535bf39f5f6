// The Pretty interface.
#include <gtest/gtest.h>

// Before every header that brings in Data/Text.hpp.
#include <Data/List/NonEmpty.hpp>
#include <Data/Functor/Const.hpp>
#include <Data/Functor/Identity.hpp>

#include <cstring>

#include <Layoutic/Internal/Debug.hpp>
#include <Layoutic/Symbols/Ascii.hpp>
#include <Layoutic/Symbols/Unicode.hpp>
#include <Layoutic/Util.hpp>

#include "Support.hpp"

namespace tarnik::layoutictest {
namespace {

// Turns values of many types into documents and compares either the tree or the rendered text. The
// tree is used where the kind of node matters, such as a Char for one digit and a Text for two,
// and the text where a width or a surrounding group decides the layout. The helper fixes the
// annotation type to int, so that all results have the type D and fit in one table.
template <class T>
D pr(const T& x) {
  return Layoutic::pretty<int>(x);
}

TEST(Pretty, NumbersAreOneNode) {
  EXPECT_EQ(structure(pr(7)), "Char '7'");
  EXPECT_EQ(structure(pr(42)), "Text 2 \"42\"");
  EXPECT_EQ(structure(pr(-5)), "Text 2 \"-5\"");
  EXPECT_EQ(structure(pr(0)), "Char '0'");
  // std::int8_t is usually a character type underneath, so this shows that it prints as a number.
  // It is also the lowest value of the type, whose positive counterpart does not fit in it.
  EXPECT_EQ(structure(pr(static_cast<std::int8_t>(-128))), "Text 4 \"-128\"");
  EXPECT_EQ(structure(pr(UINT64_MAX)), "Text 20 \"18446744073709551615\"");
  EXPECT_EQ(structure(pr(INT64_MIN)), "Text 20 \"-9223372036854775808\"");
  EXPECT_EQ(structure(pr(*Data::Integer::Integer::fromString("123456789012345678901234567890"))),
            "Text 30 \"123456789012345678901234567890\"");
  EXPECT_EQ(structure(pr(-1.5)), "Text 4 \"-1.5\"");
  // Negative zero compares equal to zero, so its sign would be lost if it were chosen by a
  // comparison with 0.
  EXPECT_EQ(structure(pr(-0.0)), "Text 4 \"-0.0\"");
  EXPECT_EQ(structure(pr(-1.0f / 0.0f)), "Text 9 \"-Infinity\"");
}

TEST(Pretty, ValuesRender) {
  // A list leaves out absent optionals, and a list of characters becomes plain text without
  // brackets. "xs = [1, 2, 3]" takes 14 columns and breaks at 8, with the later lines aligned at
  // column 5, where the bracket stands. A newline in a text becomes a break that a group turns
  // into a space, whereas a carriage return stays as it is. viaShow quotes and escapes the string,
  // so its newline makes no break.
  struct Case {
    const char* name;
    D doc;
    Int width;
    std::string expected;
  } cases[] = {
      {"unit", pr(Data::Unit::Unit{}), 80, "()"},
      {"bools", pr(std::vector<bool>{true, false}), 80, "[True, False]"},
      {"absent", pr(std::optional<int>()), 80, ""},
      {"present", pr(std::optional<int>(3)), 80, "3"},
      {"optionals", pr(std::vector<std::optional<int>>{1, std::nullopt, 2}), 80, "[1, 2]"},
      {"list fits", pr(std::vector<int>{1, 2, 3}), 80, "[1, 2, 3]"},
      {"list aligned", opLessGreater(txt("xs = "), pr(std::vector<int>{1, 2, 3})), 8,
       "xs = [ 1\n     , 2\n     , 3 ]"},
      {"empty list", pr(std::vector<int>{}), 80, "[]"},
      {"nested lists", pr(std::vector<std::vector<int>>{{1}, {2, 3}}), 80, "[[1], [2, 3]]"},
      {"strings", pr(std::vector<std::string>{"ab", "cd"}), 80, "[ab, cd]"},
      {"pair fits", pr(std::pair<int, bool>{1, true}), 80, "(1, True)"},
      {"pair breaks", nest(2, opLessGreater(txt("p"), opLessGreater(hardline<int>(), pr(std::pair<int, bool>{1, true})))),
       6, "p\n  ( 1\n  , True )"},
      {"triple", pr(std::tuple<int, int, int>{1, 2, 3}), 80, "(1, 2, 3)"},
      {"text with newline", group(pr(Data::Text::pack("a\nb"))), 80, "a b"},
      {"text broken", nest(2, pr(Data::Text::pack("a\nb"))), 80, "a\n  b"},
      {"newline char", group(pr(U'\n')), 80, " "},
      {"carriage return", pr(U'\r'), 80, "\r"},
      {"chars", pr(std::vector<char32_t>{U'h', U'i'}), 80, "hi"},
      {"non-empty", pr(Data::List::NonEmpty::NonEmpty<int>{Lazy<int>(1), Data::List::List<int>{2, 3}}), 80, "[1, 2, 3]"},
      {"viaShow", viaShow<int>(std::string("a\nb")), 80, "\"a\\nb\""},
      {"identity", pr(Data::Functor::Identity::Identity<int>{5}), 80, "5"},
      {"identity of strings", pr(Data::Functor::Identity::Identity<std::vector<std::string>>{{"a", "b"}}), 80, "[a, b]"},
      {"identities", pr(std::vector<Data::Functor::Identity::Identity<bool>>{{true}, {false}}), 80, "[True, False]"},
      {"const", pr(Data::Functor::Const::Const<std::string, int>{"k"}), 80, "k"},
      {"consts", pr(std::vector<Data::Functor::Const::Const<int, bool>>{{1}, {2}}), 80, "[1, 2]"},
      {"no voids", pr(std::vector<Data::Void::Void>{}), 80, "[]"},
  };
  for (const auto& c : cases) EXPECT_EQ(pretty(c.width, c.doc), c.expected) << c.name;
  // The newline splits the text into two empty pieces around one break, and the pieces stay in the
  // tree as Empty.
  EXPECT_EQ(structure(pr(Data::Text::pack("\n"))), "Cat Empty (Cat (FlatAlt Line (Char ' ')) Empty)");
  EXPECT_EQ(pr(Data::Text::pack("")).kind(), DocKind::Empty);
  // The length picks the node, so a text of one character becomes a Char and not a Text of length
  // 1.
  EXPECT_EQ(pr(Data::Text::pack("x")).kind(), DocKind::Char);
}

}  // namespace
}  // namespace tarnik::layoutictest

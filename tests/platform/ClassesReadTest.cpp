// Lifted equality, ordering and text forms, and the text forms of the
// platform's type constructors.
#include <Data/Functor/Classes.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <Data/Functor/Compose.hpp>
#include <Data/Functor/Const.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Functor/Product.hpp>
#include <Data/Functor/Sum.hpp>
#include <Data/Proxy.hpp>
#include <Control/Exception.hpp>

#include "ClassesTesting.hpp"

namespace {

TEST(Read, ReadsBackWhatIsShown) {
  // Blanks around the list and its elements are skipped, and a negative element needs no
  // parentheses inside brackets.
  EXPECT_EQ(read<List<int>>(" [1, -2,3 ] "), (List<int>{1, -2, 3}));
  EXPECT_EQ(read<List<List<int>>>("[[1],[]]"), (List<List<int>>{{1}, {}}));
  // A list of characters is read from a quoted string with its escapes resolved, not from
  // brackets, so the element type chooses the list syntax.
  EXPECT_EQ(read<List<char32_t>>("\"a\\\"\""), (List<char32_t>{U'a', U'"'}));
  EXPECT_EQ(read<NonEmpty<int>>("1 :| [2]"), opColonBar(1, List<int>{2}));
  // Extra parentheses are accepted at any depth, and -1 may stand bare to the left of the
  // operator.
  EXPECT_EQ(read<NonEmpty<int>>("((-1 :| []))"), opColonBar(-1, List<int>{}));
  EXPECT_EQ(read<std::optional<NonEmpty<int>>>("Just (-1 :| [])"), std::optional(opColonBar(-1, List<int>{})));
  // As a constructor's argument a negative number has to be parenthesised, unlike the list element
  // above.
  EXPECT_EQ(read<Identity<int>>("Identity (-3)"), Identity<int>{-3});
  EXPECT_EQ((read<Const<std::string, int>>("Const \"c\"")), (Const<std::string, int>{"c"}));
  EXPECT_EQ(read<Proxy<int>>("(Proxy)"), Proxy<int>{});
  EXPECT_EQ((read<Compose<List<>, Maybe, int>>("Compose [Just 1,Nothing]")),
            (Compose<List<>, Maybe, int>{List<std::optional<int>>{1, std::nullopt}}));
  EXPECT_EQ((read<Product<Maybe, List<>, int>>("Pair Nothing [2]")),
            (Product<Maybe, List<>, int>{std::optional<int>(), List<int>{2}}));
  // The constructor name picks the side, so the text after InL is read as an optional and the text
  // after InR as a list.
  EXPECT_EQ((read<Sum<Maybe, List<>, int>>("InL (Just 4)")), (Sum<Maybe, List<>, int>(InL<std::optional<int>>{4})));
  EXPECT_EQ((read<Sum<Maybe, List<>, int>>("InR []")), (Sum<Maybe, List<>, int>(InR<List<int>>{List<int>{}})));
  EXPECT_EQ(read<std::vector<Identity<int>>>("[Identity 1,Identity 2]"),
            (std::vector<Identity<int>>{{1}, {2}}));
}

TEST(Read, RespectsPrecedence) {
  // Holds the number of parses: 0 means that the text was rejected at that precedence, 1 that it
  // was read in exactly one way.
  struct Case {
    std::size_t got, want;
  };
  // Precedence 11 is that of a constructor's argument. There "Just 5" needs parentheses, while
  // "Nothing" and "Proxy" take no argument and need none, and a pair brings its own. The operator
  // form already needs them at 6. "Identity Identity 1" fails even at 0, because the inner value
  // is itself read at 11.
  const Case cases[] = {
      {readsPrec1<std::optional<int>>(11, "Just 5").size(), 0},
      {readsPrec1<std::optional<int>>(11, "(Just 5)").size(), 1},
      {readsPrec1<std::optional<int>>(11, "Nothing").size(), 1},
      {readsPrec1<Identity<Identity<int>>>(0, "Identity Identity 1").size(), 0},
      {readsPrec1<Identity<Identity<int>>>(0, "Identity (Identity 1)").size(), 1},
      {readsPrec1<NonEmpty<int>>(6, "1 :| []").size(), 0},
      {readsPrec1<NonEmpty<int>>(6, "(1 :| [])").size(), 1},
      {readsPrec1<Proxy<int>>(11, "Proxy").size(), 1},
      {readsPrec2<Either<int, int>>(11, "Left 1").size(), 0},
      {readsPrec2<Either<int, int>>(11, "(Left 1)").size(), 1},
      {readsPrec2<std::pair<int, char32_t>>(11, "(1,'a')").size(), 1},
  };
  // The table holds only counts, so the index is what identifies a failing case.
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
  // Unread text comes back beside the value, leading blank included, and it is up to the caller to
  // accept or refuse it.
  auto parses = readsPrec1<std::optional<int>>(0, "Just 5 rest");
  ASSERT_EQ(parses.size(), 1u);
  EXPECT_EQ(parses[0].first, 5);
  EXPECT_EQ(parses[0].second, " rest");
  // Here the argument is missing, so there is no parse at all and read throws.
  EXPECT_THROW(read<Identity<int>>("Identity"), Control::Exception::ErrorCall);
}

TEST(Read1, ReadsThroughTheGivenElementReaders) {
  namespace RP = Text::ParserCombinators::ReadPrec;
  // Elements are read as numbers and doubled.
  auto doubled = RP::fmap([](int x) { return 2 * x; }, Text::Read::Read<int>::readPrec());
  // The list reader is built from the doubling reader, so elements inside brackets are doubled
  // too. The lifted readers take both because an element type may have a list syntax of its own,
  // as characters do.
  auto doubledList = Text::Read::list(doubled);
  // Getting 8 instead of 4 proves that the supplied reader was used and not int's own.
  EXPECT_EQ(RP::readPrec_to_S(Read1<Maybe>::liftReadPrec(doubled, doubledList), 0, "Just 4")[0].first, 8);
  EXPECT_EQ(RP::readPrec_to_S(Read1<List<>>::liftReadPrec(doubled, doubledList), 0, "[1,2]")[0].first,
            (List<int>{2, 4}));
  // Two component types take two pairs of readers, in the order element, list, element, list.
  auto pairs = RP::readPrec_to_S(Read2<Data::Functor::PairOf<>>::liftReadPrec2(doubled, doubledList, doubled,
                                                                               doubledList),
                                 0, "(1,2)");
  EXPECT_EQ(pairs[0].first, (std::pair<int, int>(2, 4)));
  // The list-of-parses forms give the same.
  auto rp = [](Int d, std::string_view s) { return Text::Read::Read<int>::readsPrec(d, s); };
  auto rl = [](std::string_view s) { return Text::Read::Read<int>::readList(s); };
  // These readers are the plain ones for int, so 3 stays 3; only the doubled parsers above change
  // values.
  auto eithers = Read2<Data::Functor::EitherOf<>>::liftReadsPrec2(rp, rl, rp, rl, 0, "Right 3");
  ASSERT_EQ(eithers.size(), 1u);
  EXPECT_EQ(eithers[0].first, (Either<int, int>(Right{3})));
  auto lists = Read1<Maybe>::liftReadList(rp, rl, "[Just 1,Nothing]");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].first, (std::vector<std::optional<int>>{1, std::nullopt}));
}

TEST(Read1, DerivesTheParserFormsFromTheListOfParsesForm) {
  // The parser form is run back into a list of parses at precedence 0, and the first value is
  // compared.
  EXPECT_EQ(Text::ParserCombinators::ReadPrec::readPrec_to_S(readPrec1<Box<int>>(), 0, "box 7")[0].first, Box<int>{7});
  auto rp = [](Int d, std::string_view s) { return Text::Read::Read<int>::readsPrec(d, s); };
  auto rl = [](std::string_view s) { return Text::Read::Read<int>::readList(s); };
  // Reads a list whose elements are boxes, so the brackets belong to the outer list; -2 needs
  // parentheses as an argument.
  auto boxes = Read1<Box<>>::liftReadList(rp, rl, "[box 1, box (-2)]");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, (std::vector<Box<int>>{{1}, {-2}}));
  // The nested box needs no parentheses here, unlike "Identity Identity 1", which gives no parse.
  EXPECT_EQ((readsPrec1<Compose<Box<>, Box<>, int>>(0, "Compose box box 3")[0].first.getCompose),
            (Box<Box<int>>{{3}}));
}

}  // namespace

// Building documents: structure of the primitives and golden layouts of the
// combinators.
#include <gtest/gtest.h>

#include <Layoutic/Internal/Debug.hpp>

#include "../support/Errors.hpp"
#include "Support.hpp"

namespace tarnik::layoutictest {
namespace {

using testsupport::errorOf;


TEST(Primitives, ConcatenationBuildsWithoutSimplifying) {
  D x = ch(U'x'), y = ch(U'y'), z = ch(U'z');
  EXPECT_EQ(structure(opLessGreater(D::Empty(), x)), "Cat Empty (Char 'x')");
  EXPECT_EQ(mempty<int>().kind(), DocKind::Empty);
  EXPECT_EQ(hcat(std::vector<D>{}).kind(), DocKind::Empty);
  EXPECT_TRUE(hcat(std::vector<D>{x}).same(x));
  EXPECT_EQ(structure(hcat(std::vector<D>{x, y, z})), "Cat (Char 'x') (Cat (Char 'y') (Char 'z'))");
  EXPECT_EQ(structure(opLessPlusGreater(x, y)), "Cat (Char 'x') (Cat (Char ' ') (Char 'y'))");
  EXPECT_TRUE(opLessPlusGreater(x, y).node().as<D::Node::Cat>().right.node().as<D::Node::Cat>().left.same(spaceDoc<int>()));
  int calls = 0;
  auto f = [&](D a, D b) {
    ++calls;
    return opLessGreater(a, b);
  };
  EXPECT_EQ(concatWith(f, std::vector<D>{}).kind(), DocKind::Empty);
  EXPECT_TRUE(concatWith(f, std::vector<D>{x}).same(x));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(nest(0, x).same(x));
  EXPECT_EQ(structure(nest(-2, x)), "Nest (-2) (Char 'x')");
}

TEST(Primitives, TextWithoutNewlines) {
  struct Case {
    const char* text;
    std::string expected;
  } cases[] = {
      {"", "Empty"},
      {"a", "Char 'a'"},
      {"\u00e9", "Char '\\233'"},
      {"ab", "Text 2 \"ab\""},
      {"\u00e9\u00e9", "Text 2 \"\\233\\233\""},
  };
  for (const auto& c : cases) EXPECT_EQ(structure(unsafeTextWithoutNewlines<int>(Data::Text::pack(c.text))), c.expected);
}

TEST(Primitives, Repetition) {
  D a = ch(U'a');
  D ab = D::Text(2, Data::Text::pack("ab"));
  EXPECT_EQ(stimes(0, a).kind(), DocKind::Empty);
  EXPECT_EQ(stimes(-3, a).kind(), DocKind::Empty);
  EXPECT_TRUE(stimes(1, a).same(a));
  EXPECT_EQ(structure(stimes(3, a)), "Text 3 \"aaa\"");
  EXPECT_EQ(structure(stimes(2, ab)), "Text 4 \"abab\"");
  EXPECT_EQ(structure(stimes(3, hardline<int>())), "Cat Line (Cat Line Line)");
  EXPECT_EQ(stimes(5, D::Empty()).kind(), DocKind::Empty);
  EXPECT_EQ(structure(stimes(2, D::Text(0, Data::Text::Text()))), "Text 0 \"\"");
  EXPECT_EQ(structure(stimes(2, D::Char(0xd800))), "Text 2 \"\\65533\\65533\"");
  // Counts beyond the size of a text raise instead of wrapping.
  EXPECT_EQ(errorOf([&] { stimes(INT64_MAX, ab); }).text(), "overflow");
  EXPECT_EQ(errorOf([&] { stimes(INT64_MAX / 2, D::Char(0x10000)); }).text(), "overflow");
  EXPECT_EQ(errorOf([&] { stimes(UINT64_MAX, a); }).text(), "overflow");
  EXPECT_EQ(errorOf([&] { stimes(INT64_MAX, D::Text(2, Data::Text::Text())); }).text(), "overflow");
}

TEST(Grouping, ChangesUponFlattening) {
  using R = FlattenResult<D>;
  auto kind = [](const D& d) { return changesUponFlattening(d).kind; };
  D failing = D::delay([]() -> D { throw std::runtime_error("examined"); });
  EXPECT_EQ(kind(opLessGreater(D::Fail(), failing)), R::Kind::NeverFlat);
  auto r = changesUponFlattening(opLessGreater(ch(U'a'), line<int>()));
  ASSERT_TRUE(r.isFlattened());
  EXPECT_EQ(structure(*r.value), "Cat (Char 'a') (Char ' ')");
  EXPECT_EQ(kind(D::Nest(4, hardline<int>())), R::Kind::NeverFlat);
  EXPECT_EQ(kind(D::Nest(4, ch(U'x'))), R::Kind::AlreadyFlat);
  D u = D::Union(opLessGreater(ch(U'a'), line<int>()), ch(U'b'));
  EXPECT_EQ(structure(*changesUponFlattening(u).value), "Cat (Char 'a') (FlatAlt Line (Char ' '))");
  EXPECT_EQ(structure(flatten(u)), "Cat (Char 'a') (Char ' ')");
  EXPECT_TRUE(changesUponFlattening(column<int>([](Int) { return D::Empty(); })).isFlattened());
}

TEST(Grouping, Group) {
  D abc = D::Text(3, Data::Text::pack("abc"));
  EXPECT_TRUE(group(abc).same(abc));
  D withLine = opLessGreater(ch(U'a'), hardline<int>());
  EXPECT_TRUE(group(withLine).same(withLine));
  EXPECT_EQ(structure(group(line<int>())), "Union (Char ' ') (FlatAlt Line (Char ' '))");
  D never = D::FlatAlt(ch(U'x'), hardline<int>());
  EXPECT_TRUE(group(never).same(never));
  D u = group(line<int>());
  EXPECT_TRUE(group(u).same(u));
  // A flattened FlatAlt keeps the whole FlatAlt as the second alternative:
  // inside an enclosing group it still renders its first branch.
  D alt = D::FlatAlt(txt("long"), opLessGreater(txt("s"), line<int>()));
  EXPECT_EQ(structure(group(alt)),
            "Union (Cat (Char 's') (Char ' ')) (FlatAlt (Text 4 \"long\") (Cat (Char 's') (FlatAlt Line (Char ' '))))");
}

TEST(Annotations, AlterAndRemove) {
  D ax = annotate(1, ch(U'x'));
  EXPECT_EQ(structure(unAnnotate<int>(opLessGreater(ax, annotate(2, hardline<int>())))), "Cat (Char 'x') Line");
  auto twice = alterAnnotations<int>([](const Lazy<int>& a) { return Data::List::List<int>{a.force(), a.force() + 10}; }, ax);
  EXPECT_EQ(structure(twice), "Annotated 1 (Annotated 11 (Char 'x'))");
  EXPECT_EQ(structure(alterAnnotations<int>([](const Lazy<int>&) { return Data::List::List<int>(); }, D::Nest(0, ax))),
            "Nest 0 (Char 'x')");
  int calls = 0;
  D re = reAnnotate<int>([&](int a) {
    ++calls;
    return a * 2;
  }, opLessGreater(D::Fail(), ax));
  EXPECT_EQ(calls, 0);
  D col = reAnnotate<int>([](int a) { return a + 100; }, column<int>([](Int) { return annotate(5, ch(U'c')); }));
  EXPECT_EQ(structure(col), "Column [(10,Annotated 105 (Char 'c'))]");
  EXPECT_EQ(structure(replaceAnnotations(7, opLessGreater(ax, annotate(3, ch(U'y'))))),
            "Cat (Annotated 7 (Char 'x')) (Annotated 7 (Char 'y'))");
}

TEST(Debug, SamplesAndTextForm) {
  using Layoutic::Internal::Debug::diagPrime;
  int calls = 0;
  D col = column<int>([&](Int c) {
    ++calls;
    return txt(std::to_string(c));
  });
  auto none = diagPrime<int>({}, {}, {}, col);
  EXPECT_EQ(::tarnik::Text::Show::show(none), "Column []");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(::tarnik::Text::Show::show(diagPrime<int>({0, 40}, {}, {}, col)), "Column [(0,Char '0'),(40,Text 2 \"40\")]");
  EXPECT_EQ(structure(pageWidth<int>([](PageWidth) { return D::Empty(); })),
            "WithPageWidth [(AvailablePerLine 80 1.0,Empty)]");
  EXPECT_EQ(structure(nesting<int>([](Int n) { return txt(std::to_string(n)); })), "Nesting [(10,Text 2 \"10\")]");
  EXPECT_EQ(structure(D::Text(9, Data::Text::pack("ab"))), "Text 9 \"ab\"");
}

TEST(PageGeometry, TextFormEqualityOrder) {
  using ::tarnik::Text::Show::show;
  using ::tarnik::Text::Show::showsPrec;
  PageWidth w80 = AvailablePerLine{80, 1.0};
  EXPECT_EQ(show(defaultPageWidth()), "AvailablePerLine 80 1.0");
  EXPECT_EQ(show(PageWidth(Unbounded{})), "Unbounded");
  EXPECT_EQ(show(PageWidth(AvailablePerLine{-5, 0.5})), "AvailablePerLine (-5) 0.5");
  std::string s;
  showsPrec(11, defaultLayoutOptions(), s);
  EXPECT_EQ(s, "(LayoutOptions {layoutPageWidth = AvailablePerLine 80 1.0})");
  EXPECT_TRUE(w80 == defaultPageWidth());
  EXPECT_FALSE(w80 == PageWidth(AvailablePerLine{80, 0.5}));
  EXPECT_FALSE(w80 == PageWidth(Unbounded{}));
  PageWidth nan = AvailablePerLine{80, std::nan("")};
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(compare(nan, w80) > 0);
  EXPECT_FALSE(nan < w80);
  EXPECT_FALSE(nan > w80);
  EXPECT_TRUE(compare(w80, PageWidth(Unbounded{})) < 0);
  EXPECT_TRUE(compare(PageWidth(AvailablePerLine{79, 2.0}), PageWidth(AvailablePerLine{80, 0.1})) < 0);
  EXPECT_EQ(show(FusionDepth::Deep), "Deep");
  std::string l;
  ::tarnik::Text::Show::showList(std::vector<FusionDepth>{FusionDepth::Shallow, FusionDepth::Deep}, l);
  EXPECT_EQ(l, "[Shallow,Deep]");
  EXPECT_TRUE(FusionDepth::Shallow < FusionDepth::Deep);
}

// A braced list of documents serves every list combinator as a vector does.
TEST(Lists, BracedListsAsVectors) {
  D a = txt("a"), b = txt("b");
  const std::vector<D> ab{a, b};
  EXPECT_EQ(pretty(80, hcat({a, b})), pretty(80, hcat(ab)));
  EXPECT_EQ(pretty(80, hsep({a, b})), "a b");
  EXPECT_EQ(pretty(80, vsep({a, b})), "a\nb");
  EXPECT_EQ(pretty(80, vcat({a, b})), pretty(80, vcat(ab)));
  EXPECT_EQ(pretty(1, fillSep({a, b})), pretty(1, fillSep(ab)));
  EXPECT_EQ(pretty(1, fillCat({a, b})), pretty(1, fillCat(ab)));
  EXPECT_EQ(pretty(80, cat({a, b})), "ab");
  EXPECT_EQ(pretty(1, sep({a, b})), "a\nb");
  EXPECT_EQ(punctuate(txt(","), {a, b}).size(), 2u);
  EXPECT_EQ(pretty(80, concatWith([](D x, D y) { return opLessPlusGreater(x, y); }, {a, b})), "a b");
  EXPECT_EQ(pretty(80, encloseSep(txt("<"), txt(">"), txt("|"), {a, b})), "<a|b>");
  EXPECT_EQ(pretty(80, list({a, b})), "[a, b]");
  EXPECT_EQ(pretty(80, tupled({a, b})), "(a, b)");
}

}  // namespace
}  // namespace tarnik::layoutictest

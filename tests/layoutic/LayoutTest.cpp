// The three layout algorithms: widths, ribbons, first-break rules.
#include <gtest/gtest.h>

#include "Support.hpp"

namespace tarnik::layoutictest {
namespace {

// Runs small documents through the pretty, smart and compact layouts and compares the rendered
// text, or the token stream where indentation and annotations are the point. Widths are picked on
// both sides of a limit, so an error of one column changes a result. Where a document's body is a
// function, it records what the layout passes to it in a local variable that is read after the
// layout has run.
D words3() { return sep(std::vector<D>{txt("alpha"), txt("beta"), txt("gamma")}); }

TEST(Layout, GroupsAtSeveralWidths) {
  // The flat form takes 5 + 1 + 4 + 1 + 5 = 16 columns, so it fits at 16 and breaks at 15. Zero
  // and negative widths break the group but still give the full text.
  struct Case {
    Int width;
    std::string expected;
  } cases[] = {
      {80, "alpha beta gamma"},
      {16, "alpha beta gamma"},
      {15, "alpha\nbeta\ngamma"},
      {0, "alpha\nbeta\ngamma"},
      {-3, "alpha\nbeta\ngamma"},
  };
  for (const auto& c : cases) EXPECT_EQ(pretty(c.width, words3()), c.expected) << c.width;
}

TEST(Layout, FlatFormOfExactlyTheWidthFits) {
  D d = group(opLessGreater(txt(std::string(79, 'x')), opLessGreater(line<int>(), txt("y"))));
  EXPECT_EQ(pretty(81, d), std::string(79, 'x') + " y");
  EXPECT_EQ(pretty(80, d) , std::string(79, 'x') + "\ny");
  // The flattened line counts as one column even at the very end: 80 characters and the trailing
  // space need 81.
  EXPECT_EQ(pretty(81, group(opLessGreater(txt(std::string(80, 'x')), line<int>()))), std::string(80, 'x') + " ");
}

TEST(Layout, RibbonLimitsTextOnAnIndentedLine) {
  // A line indented by 10 may hold text up to column 50 with ribbon 0.5.
  auto at = [](Int n) {
    // Half of 80 leaves 40 columns of text after the indentation. With n = 38 the space and y make
    // exactly 40, while 39 needs 41 and breaks.
    D g = group(opLessGreater(txt(std::string(static_cast<std::size_t>(n), 'x')), opLessGreater(line<int>(), txt("y"))));
    return nest(10, opLessGreater(hardline<int>(), g));
  };
  EXPECT_EQ(pretty(80, at(38), 0.5), "\n          " + std::string(38, 'x') + " y");
  EXPECT_EQ(pretty(80, at(39), 0.5), "\n          " + std::string(39, 'x') + "\n          y");
  // Ribbons above 1 act as 1, negative ones as 0, NaN and infinities clamp.
  D g = group(opLessGreater(txt("ab"), opLessGreater(line<int>(), txt("cd"))));
  EXPECT_EQ(pretty(80, g, 3.0), "ab cd");
  EXPECT_EQ(pretty(80, g, -1.0), "ab\ncd");
  EXPECT_EQ(pretty(80, g, std::nan("")), "ab\ncd");
  EXPECT_EQ(pretty(80, g, INFINITY), "ab cd");
  EXPECT_EQ(pretty(INT64_MAX, g, 1e300), "ab cd");
  EXPECT_EQ(pretty(INT64_MIN, g, -INFINITY), "ab\ncd");
}

TEST(Layout, RemainingWidth) {
  EXPECT_EQ(remainingWidth(80, 1.0, 0, 0), 80);
  // The result is the smaller of two distances: to the page edge, 80 - 10 = 70, and to the
  // ribbon's end, 10 + 40 - 10 = 40. At column 60 the ribbon's end lies behind, which gives -10.
  EXPECT_EQ(remainingWidth(80, 0.5, 10, 10), 40);
  EXPECT_EQ(remainingWidth(80, 0.5, 10, 60), -10);
  EXPECT_EQ(remainingWidth(-5, 1.0, 0, 0), -5);
  // A ribbon of 1.5 columns is cut down to 1, not rounded to 2.
  EXPECT_EQ(remainingWidth(10, 0.15, 0, 0), 1);
  // Wraps rather than overflows.
  EXPECT_EQ(remainingWidth(INT64_MAX, 2.0, 0, INT64_MIN), -1);
}

TEST(Layout, EmptyLinesLoseIndentation) {
  D d = nest(4, opLessGreater(hardline<int>(), opLessGreater(hardline<int>(), D::Char(U'x'))));
  S s = layoutPretty(defaultLayoutOptions(), d);
  // The first break is followed by another and loses its 4, while the second comes before text and
  // keeps it.
  S expected = S::SLine(0, S::SLine(4, S::SChar(U'x', S::SEmpty())));
  EXPECT_TRUE(s == expected);
  EXPECT_TRUE(layoutPretty(defaultLayoutOptions(), hardline<int>()) == S::SLine(0, S::SEmpty()));
  // An annotation token right after a break counts as text.
  D a = nest(2, opLessGreater(hardline<int>(), annotate(7, hardline<int>())));
  S sa = layoutPretty(defaultLayoutOptions(), a);
  EXPECT_TRUE(sa == S::SLine(2, S::SAnnPush(Lazy<int>(7), S::SLine(2, S::SAnnPop(S::SEmpty())))));
}

TEST(Layout, EndsAndFailures) {
  // The unary plus turns each lambda into a plain function pointer; without it the three would
  // have different types and the list could not be deduced.
  for (auto layout : {+[](const D& d) { return layoutPretty(defaultLayoutOptions(), d); },
                      +[](const D& d) { return layoutSmart(defaultLayoutOptions(), d); },
                      +[](const D& d) { return layoutCompact(d); }}) {
    EXPECT_EQ(layout(D::Empty()).kind(), StreamKind::SEmpty);
    EXPECT_EQ(layout(D::Fail()).kind(), StreamKind::SFail);
  }
  // A Fail in the first alternative makes the layout take the second.
  EXPECT_EQ(pretty(80, D::Union(D::Fail(), txt("b"))), "b");
}

TEST(Layout, SmartLooksAtDeeperLines) {
  // The flat first line fits, but the next, deeper line overflows.
  D body = nest(4, opLessGreater(hardline<int>(), txt(std::string(20, 'z'))));
  D d = opLessGreater(txt("f"), D::Union(opLessGreater(txt(" x"), body),
                                         opLessGreater(hardline<int>(), opLessGreater(txt("x"), body))));
  // "f x" takes 3 of 15 columns, but the line after it takes 4 + 20 = 24. The pretty layout stops
  // looking at the first break and keeps the first alternative; the smart one goes on into the
  // deeper line and takes the second, although that overflows too.
  EXPECT_EQ(pretty(15, d), "f x\n    " + std::string(20, 'z'));
  EXPECT_EQ(smart(15, d), "f\nx\n    " + std::string(20, 'z'));
}

TEST(Layout, UnboundedFlattensUnlessItFails) {
  D g = group(opLessGreater(txt(std::string(500, 'a')), opLessGreater(line<int>(), txt("b"))));
  LayoutOptions o{Unbounded{}};
  EXPECT_EQ(Render::String::renderString(layoutPretty(o, g)), std::string(500, 'a') + " b");
  EXPECT_EQ(Render::String::renderString(layoutSmart(o, g)), std::string(500, 'a') + " b");
  D failing = D::Union(opLessGreater(txt("a"), D::Fail()), txt("b"));
  EXPECT_EQ(Render::String::renderString(layoutPretty(o, failing)), "b");
  // Here the Fail comes after a hard break, beyond the point where fitting stops looking, so the
  // first alternative is chosen and rendering reaches the failure.
  D laterFail = D::Union(opLessGreater(txt("a"), opLessGreater(hardline<int>(), D::Fail())), txt("b"));
  EXPECT_THROW(Render::String::renderString(layoutPretty(o, laterFail)), Control::Exception::ErrorCall);
}

TEST(Layout, NestingSeesPendingIndentation) {
  Int seen = -1;
  // The function sees the level 4 although no break has been laid out yet; the start value of -1
  // would show that it was never called.
  D d = nest(4, nesting<int>([&](Int i) {
               seen = i;
               return D::Empty();
             }));
  pretty(80, d);
  EXPECT_EQ(seen, 4);
}

TEST(Layout, PageWidthSeenByEachAlgorithm) {
  std::vector<std::string> seen;
  D d = pageWidth<int>([&](PageWidth w) {
    seen.push_back(::tarnik::Text::Show::show(w));
    return D::Empty();
  });
  pretty(30, d);
  compact(d);
  // compact takes no options and passes Unbounded; the two entries also show that each layout
  // called the function once.
  EXPECT_EQ(seen, (std::vector<std::string>{"AvailablePerLine 30 1.0", "Unbounded"}));
}

TEST(Layout, CompactIgnoresWidthIndentationAndAnnotations) {
  D d = nest(4, opLessGreater(txt("a"), opLessGreater(hardline<int>(), txt("b"))));
  EXPECT_EQ(compact(d), "a\nb");
  EXPECT_EQ(compact(annotate(1, d)), "a\nb");
  // The compact layout takes the broken form of a group, even though no width forces it to.
  EXPECT_EQ(compact(words3()), "alpha\nbeta\ngamma");
}

}  // namespace
}  // namespace tarnik::layoutictest

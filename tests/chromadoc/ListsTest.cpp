// The list combinators over any range and over lazy lists; documents as a
// monoid; the rendering as a function of the text that follows.
#include <Text/PrettyPrint/ANSI/Tintra.hpp>

#include <support/Errors.hpp>

#include <gtest/gtest.h>

#include <deque>
#include <forward_list>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace tarnik;
using namespace tarnik::Text::PrettyPrint::ANSI::Tintra;
using Data::List::List;

std::string rendered(Int w, const Doc& d) { return displayS(renderPretty(1.0f, w, d))(""); }

// The first n tokens' texts of a layout, without reading further.
std::string prefix(const SimpleDoc& s0, int n) {
  std::string out;
  const SimpleDoc* s = &s0;
  for (int i = 0; i < n && s->kind() != SKind::SEmpty; ++i, s = &s->rest()) {
    if (s->kind() == SKind::SText) out += s->text();
    if (s->kind() == SKind::SChar) out += static_cast<char>(s->ch());
    if (s->kind() == SKind::SLine) out += '\n';
  }
  return out;
}

// Every list combinator gives the same layout for the same documents,
// however they are held.
TEST(Lists, EveryRangeFoldsAlike) {
  const std::vector<std::string> words = {"ab", "c", "def"};
  std::vector<Doc> vec;
  for (const auto& w : words) vec.push_back(text(w));
  const List<Doc> lazy = Data::List::fromRange(vec);
  const std::deque<Doc> deq(vec.begin(), vec.end());
  const std::forward_list<Doc> fwd(vec.begin(), vec.end());

  struct Combinator {
    const char* name;
    std::function<Doc(const std::vector<Doc>&)> onVector;
    std::function<Doc(const List<Doc>&)> onList;
    std::function<Doc(const std::deque<Doc>&)> onDeque;
    std::function<Doc(const std::forward_list<Doc>&)> onForward;
    const char* wide;    // at width 80
    const char* narrow;  // at width 4
  };
  // One generic callable per row, tried on each way of holding the list.
  auto row = [](const char* name, auto g, const char* wide, const char* narrow) {
    return Combinator{name, g, g, g, g, wide, narrow};
  };
  const std::vector<Combinator> table = {
      row("hsep", [](const auto& ds) { return hsep(ds); }, "ab c def", "ab c def"),
      row("vsep", [](const auto& ds) { return vsep(ds); }, "ab\nc\ndef", "ab\nc\ndef"),
      row("fillSep", [](const auto& ds) { return fillSep(ds); }, "ab c def", "ab c\ndef"),
      row("sep", [](const auto& ds) { return sep(ds); }, "ab c def", "ab\nc\ndef"),
      row("hcat", [](const auto& ds) { return hcat(ds); }, "abcdef", "abcdef"),
      row("vcat", [](const auto& ds) { return vcat(ds); }, "ab\nc\ndef", "ab\nc\ndef"),
      row("fillCat", [](const auto& ds) { return fillCat(ds); }, "abcdef", "abc\ndef"),
      row("cat", [](const auto& ds) { return cat(ds); }, "abcdef", "ab\nc\ndef"),
      row("list", [](const auto& ds) { return list(ds); }, "[ab,c,def]", "[ab\n,c\n,def]"),
      row("tupled", [](const auto& ds) { return tupled(ds); }, "(ab,c,def)", "(ab\n,c\n,def)"),
      row("semiBraces", [](const auto& ds) { return semiBraces(ds); }, "{ab;c;def}", "{ab\n;c\n;def}"),
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    for (Int w : {80, 4}) {
      std::string want = w == 80 ? c.wide : c.narrow;
      EXPECT_EQ(rendered(w, c.onVector(vec)), want);
      EXPECT_EQ(rendered(w, c.onList(lazy)), want);
      EXPECT_EQ(rendered(w, c.onDeque(deq)), want);
      EXPECT_EQ(rendered(w, c.onForward(fwd)), want);
    }
  }
  EXPECT_EQ(rendered(80, fold([](Doc a, Doc b) { return a + char_(U'-') + b; }, lazy)), "ab-c-def");
  EXPECT_EQ(rendered(80, fold([](Doc a, Doc b) { return a + char_(U'-') + b; }, deq)), "ab-c-def");
  EXPECT_EQ(rendered(80, hcat(punctuate(comma(), lazy))), "ab,c,def");
  EXPECT_EQ(rendered(80, hcat(punctuate(comma(), fwd))), "ab,c,def");
}

TEST(Lists, EmptyAndSingleLists) {
  const List<Doc> none;
  const Doc d = text("x");
  const List<Doc> one{d};
  EXPECT_EQ(hsep(none).kind(), DocKind::Empty);
  EXPECT_EQ(vcat(one).ref(), d.ref());  // no Cat around a single document
  EXPECT_EQ(sep(none).kind(), DocKind::Union);
  EXPECT_EQ(rendered(80, list(none)), "[]");
  EXPECT_EQ(rendered(80, tupled(one)), "(x)");
  EXPECT_TRUE(Data::List::null(punctuate(comma(), none)));
  EXPECT_EQ(Data::List::head(punctuate(comma(), one)).ref(), d.ref());
  EXPECT_TRUE(punctuate(comma(), std::vector<Doc>{}).empty());
}

// A lazy list is folded as the layout reaches it: an endless one lays out
// as far as it is read.
TEST(Lists, LazyListsAreFoldedOnDemand) {
  const List<Doc> endless = Data::List::repeat(text("ab"));
  EXPECT_EQ(prefix(renderPretty(1.0f, 80, vsep(endless)), 5), "ab\nab\nab");
  EXPECT_EQ(prefix(renderPretty(1.0f, 80, hcat(punctuate(comma(), endless))), 4), "ab,ab,");
  EXPECT_EQ(prefix(renderCompact(list(endless)), 4), "[ab\n,");
  int built = 0;
  const List<Doc> counted = Data::List::map(
      [&built](Int i) {
        ++built;
        return int_(i);
      },
      Data::List::iterate([](Int i) { return i + 1; }, Int(0)));
  Doc d = hsep(counted);
  EXPECT_LE(built, 2);
  prefix(renderPretty(1.0f, 80, d), 5);
  EXPECT_LE(built, 4);
}

TEST(Lists, LongLazyListsCostNoStack) {
  const List<Doc> ds = Data::List::replicate(Int(1'000'000), text("w"));
  EXPECT_EQ(rendered(80, fillSep(punctuate(comma(), ds))).size(), 3'000'000u - 2);
}

TEST(Lists, DocumentsFormAMonoid) {
  namespace S = Data::Semigroup;
  namespace M = Data::Monoid;
  Doc a = text("a"), b = text("b"), c = text("c");
  Doc ab = S::opLessGreater(a, b);
  ASSERT_EQ(ab.kind(), DocKind::Cat);  // one Cat node
  EXPECT_EQ(ab.as<PairNode>().first.ref(), a.ref());
  EXPECT_EQ(rendered(80, S::opLessGreater(S::opLessGreater(a, b), c)), rendered(80, S::opLessGreater(a, S::opLessGreater(b, c))));
  EXPECT_EQ(rendered(80, S::opLessGreater(M::mempty<Doc>(), a)), "a");
  EXPECT_EQ(M::mempty<Doc>().kind(), DocKind::Empty);
  // sconcat folds from the right with no Empty at the end; mconcat is hcat.
  Doc s = S::sconcat(std::vector<Doc>{a, b, c});
  EXPECT_EQ(s.as<PairNode>().second.as<PairNode>().second.ref(), c.ref());
  EXPECT_EQ(M::mconcat(std::vector<Doc>{a}).ref(), a.ref());
  EXPECT_EQ(M::mconcat(std::vector<Doc>{}).kind(), DocKind::Empty);
  EXPECT_EQ(rendered(80, S::stimes(3, a)), "aaa");
  EXPECT_THROW(S::stimes(0, a), Control::Exception::ErrorCall);
}

TEST(Display, ShowSPrependsToTheText) {
  ShowS f = displayS(renderPretty(1.0f, 80, hsep({text("a"), text("b")})));
  EXPECT_EQ(f("!"), "a b!");
  EXPECT_EQ(f(""), "a b");  // the same function, applied again
  // Composes as text continuations do.
  ShowS g = displayS(renderPretty(1.0f, 80, text("x")));
  EXPECT_EQ(g(f("?")), "xa b?");
  // Nothing is walked before the function is applied: a stream that fails
  // makes a function that raises only when applied.
  ShowS bad = displayS(SText(1, "a", Data::Lazy::ready(SFail())));
  EXPECT_THROW(bad("tail"), Control::Exception::ErrorCall);
  std::string out = "pre ";
  EXPECT_THROW(displaySTo(SText(1, "a", Data::Lazy::ready(SFail())), out), Control::Exception::ErrorCall);
  EXPECT_EQ(out, "pre a");
  // A long stream renders in one loop.
  std::vector<Doc> ds(1'000'000, char_(U'z'));
  EXPECT_EQ(displayS(renderPretty(1.0f, 80, vcat(ds)))(".").size(), 2'000'000u);
}

}  // namespace

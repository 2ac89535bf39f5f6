// Long cases: a million annotations and tokens.
// The tree form, the stack machine and the two markup tutorials.
#include <gtest/gtest.h>

#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/Maybe.hpp>
#include <Control/Monad/Trans/State/Strict.hpp>
#include <Data/Maybe.hpp>

#include <Layoutic/Render/String.hpp>
#include <Layoutic/Render/Tutorials/StackMachineTutorial.hpp>
#include <Layoutic/Render/Tutorials/TreeRenderingTutorial.hpp>
#include <Layoutic/Render/Util/SimpleDocTree.hpp>
#include <Layoutic/Render/Util/StackMachine.hpp>

#include "../support/Errors.hpp"
#include "../support/LoggingIO.hpp"
#include "Support.hpp"

namespace tarnik::layoutictest {
namespace {

using Control::Exception::SrcLoc;
using testsupport::errorOf;
namespace Tree = Layoutic::Render::Util::SimpleDocTree;
namespace SM = Layoutic::Render::Util::StackMachine;
TEST(Tree, ConversionAndFailures) {
  using T = Tree::SimpleDocTree<int>;
  auto show = [](const T& t) { return ::tarnik::Text::Show::show(t); };
  // No tokens give STEmpty and a single token stands alone. The list node appears when there are
  // several siblings.
  EXPECT_EQ(show(Tree::treeForm(S::SEmpty())), "STEmpty");
  EXPECT_EQ(show(Tree::treeForm(chars("a"))), "STChar 'a'");
  EXPECT_EQ(show(Tree::treeForm(chars("ab"))), "STConcat [STChar 'a',STChar 'b']");
  EXPECT_EQ(show(Tree::treeForm(S::SAnnPush(Lazy<int>(1), S::SAnnPop(S::SEmpty())))), "STAnn 1 STEmpty");
  // The first pop closes annotation 2 around "x", the second closes annotation 1 around that and
  // "y", and the break lies outside both, so it becomes a sibling at the top.
  S nested = S::SAnnPush(Lazy<int>(1), S::SAnnPush(Lazy<int>(2), chars("x", S::SAnnPop(chars("y", S::SAnnPop(S::SLine(-1, S::SEmpty())))))));
  EXPECT_EQ(show(Tree::treeForm(nested)),
            "STConcat [STAnn 1 (STConcat [STAnn 2 (STChar 'x'),STChar 'y']),STLine (-1)]");
  // Annotations are listed from the outside in, in the order of their pushes.
  EXPECT_EQ(Tree::toList(Tree::treeForm(nested)), (std::vector<int>{1, 2}));
  // The unmatched pop ends the conversion, and it is reported as leftover input. The SFail behind
  // it is not reached, or the other message would appear.
  EXPECT_EQ(errorOf([] { Tree::treeForm(S::SAnnPop(S::SFail())); }).text(), notConsumed);
  // An annotation that is not closed cannot be built, so its push counts as unread input even
  // though "a" converted.
  EXPECT_EQ(errorOf([] { Tree::treeForm(chars("a", S::SAnnPush(Lazy<int>(1), S::SEmpty()))); }).text(), notConsumed);
  // Looking for the annotation's contents reads the SFail token, and its own error wins over the
  // one for leftover input.
  EXPECT_EQ(errorOf([] { Tree::treeForm(S::SAnnPush(Lazy<int>(1), S::SFail())); }).text(), uncaughtFail);
  // Removing an annotation leaves its child where it was: the inner list is not merged into the
  // outer one.
  EXPECT_EQ(show(Tree::unAnnotateST<int>(Tree::treeForm(nested))),
            "STConcat [STConcat [STChar 'x',STChar 'y'],STLine (-1)]");
  // The function may return several annotations for one. They nest in list order with the first
  // outermost, so 1 becomes 1 around 11.
  auto two = Tree::alterAnnotationsST<int>([](int a) { return std::vector<int>{a, a + 10}; },
                                            Tree::treeForm(S::SAnnPush(Lazy<int>(1), chars("x", S::SAnnPop(S::SEmpty())))));
  EXPECT_EQ(show(two), "STAnn 1 (STAnn 11 (STChar 'x'))");
  // The two trees come from separate conversions, so they are compared by content and not by being
  // the same object.
  EXPECT_TRUE(Tree::treeForm(nested) == Tree::treeForm(nested));
  // The first function turns text into output and the second wraps output already produced for an
  // annotation's contents, so the inner pair is finished before the outer one is added. The break
  // of -1 arrives as a plain "\n".
  std::string out = Tree::renderSimplyDecorated<std::string>(
      [](const Data::Text::Text& t) { return Data::Text::unpack(t); },
      [](int a, std::string inner) { return "<" + std::to_string(a) + ">" + inner + "</>"; }, Tree::treeForm(nested));
  EXPECT_EQ(out, "<1><2>x</>y</>\n");
}

TEST(Tree, MillionTokensConvertAndRender) {
  constexpr int n = 1000000;
  std::vector<D> parts;
  // An annotated character lays out as push, character and pop, so half a million parts make
  // 1500000 tokens.
  for (int i = 0; i < n / 2; ++i) parts.push_back(annotate(i, ch(U'x')));
  S s = layoutPretty(defaultLayoutOptions(), hcat(parts));
  auto t = Tree::treeForm(s);
  // The length of a tree is its number of annotations, not of its nodes or characters.
  EXPECT_EQ(Tree::length(t), n / 2);
  std::string out = Tree::renderSimplyDecorated<std::string>([](const Data::Text::Text& x) { return Data::Text::unpack(x); },
                                                              [](int, std::string inner) { return inner; }, t);
  EXPECT_EQ(out, std::string(n / 2, 'x'));
}

TEST(Tree, EffectfulRenderingAndTraversal) {
  using Maybe = Data::Maybe::Maybe;
  S s = S::SAnnPush(Lazy<int>(1), chars("x", S::SAnnPush(Lazy<int>(2), S::SAnnPop(S::SAnnPop(S::SLine(0, S::SEmpty()))))));
  auto t = Tree::treeForm(s);
  std::vector<int> seen;
  // Maybe is represented by std::optional, so the function returns an optional and the whole
  // traversal does too.
  auto tr = Tree::traverse<Maybe, int>([&](int a) {
    seen.push_back(a);
    return std::optional<int>(a * 10);
  }, t);
  ASSERT_TRUE(tr.has_value());
  // The shape of the tree is kept and the annotations are replaced. The push that is popped at
  // once appears as an annotation over STEmpty.
  EXPECT_EQ(::tarnik::Text::Show::show(*tr), "STConcat [STAnn 10 (STConcat [STChar 'x',STAnn 20 STEmpty]),STLine 0]");
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  // One missing result makes the whole traversal empty, although annotation 1 succeeded.
  EXPECT_FALSE((Tree::traverse<Maybe, int>([](int a) { return a == 2 ? std::nullopt : std::optional<int>(a); }, t)));
  std::vector<std::string> texts;
  auto out = Tree::renderSimplyDecoratedA<Maybe, std::string>(
      [&](const Data::Text::Text& x) {
        texts.push_back(Data::Text::unpack(x));
        return std::optional<std::string>(Data::Text::unpack(x));
      },
      [](int a, std::optional<std::string> inner) {
        return inner ? std::optional<std::string>("<" + std::to_string(a) + ">" + *inner) : inner;
      },
      t);
  // The annotation function adds an opening mark and no closing one, so nothing follows "x<2>"
  // except the break.
  EXPECT_EQ(out, std::optional<std::string>("<1>x<2>\n"));
  // The empty contents of annotation 2 do not lead to a call of the text function; otherwise an
  // empty string would stand between the two entries.
  EXPECT_EQ(texts, (std::vector<std::string>{"x", "\n"}));
  // Streams traverse their pushes in order.
  seen.clear();
  // Here the result is a stream again: pushes carry the new annotations, while the other tokens
  // and the pairing stay as they were.
  auto ts = Layoutic::traverse<Maybe, int>([&](int a) {
    seen.push_back(a);
    return std::optional<int>(a + 1);
  }, s);
  ASSERT_TRUE(ts.has_value());
  EXPECT_EQ(::tarnik::Text::Show::show(*ts), "SAnnPush 2 (SChar 'x' (SAnnPush 3 (SAnnPop (SAnnPop (SLine 0 SEmpty)))))");
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

// In MaybeT over IO making an action runs it: a traversal stops at the first
// failing annotation and makes no action after it.
TEST(Tree, TraversalsStopAtTheFirstFailureInMaybeTOverIO) {
  using IO = Control::Monad::IO::IO;
  using MIO = Control::Monad::Trans::Maybe::MaybeT<IO>;
  // Annotations 2 and 3 are neighbours inside 1, so a failure at 2 has a later sibling that must
  // not be visited.
  S s = S::SAnnPush(Lazy<int>(1), chars("x", S::SAnnPush(Lazy<int>(2), S::SAnnPop(S::SAnnPush(Lazy<int>(3),
                                                                                     S::SAnnPop(S::SAnnPop(S::SEmpty())))))));
  // The number is logged whether or not the action succeeds, so the log shows which actions were
  // made, the failing one included.
  auto sayFailingAt = [](LoggingIO& io, int bad) {
    return [&io, bad](int a) {
      return Control::Monad::Trans::Maybe::MaybeT<IO, int>{
          io.say(std::to_string(a), a == bad ? std::optional<int>() : std::optional<int>(a * 10))};
    };
  };
  auto onTree = [&](int bad) {
    // bad is captured by value because this inner function is called after onTree has returned,
    // when the parameter no longer exists.
    return [&, bad](LoggingIO& io) {
      auto r = Tree::traverse<MIO, int>(sayFailingAt(io, bad), Tree::treeForm(s));
      // No annotation is numbered 0, so that value stands for a run without failure.
      EXPECT_EQ(r.runMaybeT.has_value(), bad == 0);
      if (r.runMaybeT) {
        EXPECT_EQ(::tarnik::Text::Show::show(*r.runMaybeT),
                  "STAnn 10 (STConcat [STChar 'x',STAnn 20 STEmpty,STAnn 30 STEmpty])");
      }
    };
  };
  auto onStream = [&](int bad) {
    return [&, bad](LoggingIO& io) {
      auto r = Layoutic::traverse<MIO, int>(sayFailingAt(io, bad), s);
      EXPECT_EQ(r.runMaybeT.has_value(), bad == 0);
    };
  };
  // The last column is the expected log. With 2 failing it ends at "2": the failing action is made
  // and annotation 3 is not.
  expectLogs({
      {"tree, no failure", onTree(0), {"1", "2", "3"}},
      {"tree, the outer annotation fails", onTree(1), {"1"}},
      {"tree, an inner annotation fails", onTree(2), {"1", "2"}},
      {"stream, no failure", onStream(0), {"1", "2", "3"}},
      {"stream, the first push fails", onStream(1), {"1"}},
      {"stream, a later push fails", onStream(2), {"1", "2"}},
  });
}

// A subtree shared by two places has its annotations at the same addresses;
// each place gets the results of its own annotations.
TEST(Tree, TraversalOfASharedSubtree) {
  using T = Tree::SimpleDocTree<int>;
  T shared = T::STAnn(1, T::STChar(U'x'));
  // The counter makes successive calls return different values for the same annotation: 1 * 10 + 0
  // gives 10, then 1 * 10 + 1 gives 11. Results stored by address would repeat one of them.
  int next = 0;
  auto r = Tree::traverse<Data::Maybe::Maybe, int>([&next](int a) { return std::optional<int>(a * 10 + next++); },
                                                   T::STConcat({shared, shared}));
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(::tarnik::Text::Show::show(*r), "STConcat [STAnn 10 (STChar 'x'),STAnn 11 (STChar 'x')]");
}

// The stream; the tree rebuilds through the fold the test above runs at this size.
TEST(Tree, MillionAnnotationsTraverseInTheStateMonad) {
  namespace St = Control::Monad::Trans::State::Strict;
  constexpr int n = 1000000;
  std::vector<D> parts;
  for (int i = 0; i < n; ++i) parts.push_back(annotate(i, ch(U'x')));
  S s = layoutPretty(defaultLayoutOptions(), hcat(parts));
  // The action returns the annotation unchanged and adds one to the state, so the state ends as
  // the number of annotations visited.
  auto count = [](int a) { return St::state<int, Control::Monad::Identity>([a](int k) { return std::pair<int, int>(a, k + 1); }); };
  // Starting from 0, the final state must be a million. Actions that nested a native call per
  // annotation would be that deep here.
  EXPECT_EQ(St::execState(Layoutic::traverse<St::State<int>, int>(count, s), 0), n);
}

TEST(Tree, UniqueParser) {
  using P = Tree::UniqueParser<std::string, char>;
  // The parser takes a single expected letter off the front and returns it with the remaining
  // input. On empty input or another letter it returns nothing, so the caller still has the input
  // it passed in.
  auto letter = [](char c) {
    return P{[c](const std::string& s) -> std::optional<std::pair<char, std::string>> {
      if (s.empty() || s[0] != c) return std::nullopt;
      return std::pair<char, std::string>{c, s.substr(1)};
    }};
  };
  auto m = Tree::many(letter('a'));
  // many succeeds with an empty result when nothing matches and leaves the input untouched, while
  // some demands at least one match and fails on the same input.
  EXPECT_EQ(m.runParser("bcd")->first.size(), 0u);
  EXPECT_EQ(m.runParser("bcd")->second, "bcd");
  EXPECT_FALSE(Tree::some(letter('a')).runParser("bcd"));
  // Repetition takes as many letters as match: three from "aaab", with "b" remaining.
  auto three = m.runParser("aaab");
  EXPECT_EQ(std::string(three->first.begin(), three->first.end()), "aaa");
  EXPECT_EQ(three->second, "b");
  // The second alternative restarts where the first began.
  auto ab = Tree::bind(letter('a'), [&](char) { return letter('b'); });
  // On "abc" the first alternative reads "a" and "b" and then fails at "c". The second takes "a"
  // from the original input, which leaves "bc" and not "c".
  auto alt = Tree::opLessBarGreater(Tree::bind(ab, [&](char) { return letter('x'); }), letter('a'));
  EXPECT_EQ(alt.runParser("abc")->second, "bc");
  // Both alternatives would match. The first one's success settles it, so one "a" is consumed.
  EXPECT_EQ(Tree::opLessBarGreater(letter('a'), letter('a')).runParser("ab")->second, "b");
  int ran = 0;
  // This parser succeeds on whatever input it gets and counts its runs, so the zero below shows
  // that the right side is not started once the left has failed.
  P counted{[&](const std::string& s) -> std::optional<std::pair<char, std::string>> {
    ++ran;
    return std::pair<char, std::string>{'x', s};
  }};
  auto fails = Tree::UniqueParser<std::string, std::function<char(char)>>{
      [](const std::string&) { return std::optional<std::pair<std::function<char(char)>, std::string>>(); }};
  EXPECT_FALSE(Tree::opLessStarGreater(fails, counted).runParser("a"));
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE((Tree::fail<std::string, char>("message").runParser("a")));
}

TEST(StackMachine, SimplyDecorated) {
  // The annotations close in reverse order of opening, so the markers must nest as 1 around 2.
  S s = S::SAnnPush(Lazy<int>(1), S::SAnnPush(Lazy<int>(2), chars("x", S::SAnnPop(S::SAnnPop(S::SLine(0, S::SEmpty()))))));
  std::vector<std::string> texts;
  auto out = SM::renderSimplyDecorated<std::string>(
      [&](const Data::Text::Text& t) {
        texts.push_back(Data::Text::unpack(t));
        return Data::Text::unpack(t);
      },
      [](int a) { return "<" + std::to_string(a) + ">"; }, [](int a) { return "</" + std::to_string(a) + ">"; }, s);
  EXPECT_EQ(out, "<1><2>x</2></1>\n");
  // The text function is called from the end of the stream backwards: the break first, then "x",
  // and last an empty string. The output above is still in stream order.
  EXPECT_EQ(texts, (std::vector<std::string>{"\n", "x", ""}));
  auto text = [](const Data::Text::Text& t) { return Data::Text::unpack(t); };
  auto open = [](int) { return std::string("("); };
  // The pop meets no open style, which is reported as an unpaired terminator, while a push without
  // a pop is reported below as unconsumed input.
  EXPECT_EQ(errorOf([&] { SM::renderSimplyDecorated<std::string>(text, open, open, S::SAnnPop(S::SEmpty())); }).text(),
            "An unpaired style terminator was encountered. This is a bug in the layout algorithm! Please report this as a "
            "bug");
  EXPECT_EQ(errorOf([&] { SM::renderSimplyDecorated<std::string>(text, open, open, S::SAnnPush(Lazy<int>(1), S::SEmpty())); })
                .text(),
            notConsumed);
  // The head of the list is the top of the stack. Starting from 9, the pushes give 2, 1, 9; the
  // pop returns 2 and leaves 1, 9.
  auto m = SM::then(SM::pushStyle<std::string>(1), SM::then(SM::pushStyle<std::string>(2), SM::unsafePopStyle<std::string, int>()));
  auto [r, w, st] = m.run(Data::List::List<int>{9});
  EXPECT_EQ(r, 2);
  EXPECT_EQ(Data::List::toVector(st), (std::vector<int>{1, 9}));
  // Output of successive steps is joined in the order they run, "a" before "b".
  auto ww = SM::execStackMachine(Data::List::List<int>(), SM::then(SM::writeOutput<int>(std::string("a")), SM::writeOutput<int>(std::string("b"))));
  EXPECT_EQ(ww.first, "ab");
}

TEST(Tutorials, MarkupByStackAndByTree) {
  namespace Stk = Layoutic::Render::Tutorials::StackMachineTutorial;
  namespace Trr = Layoutic::Render::Tutorials::TreeRenderingTutorial;
  {
    using H = Stk::SimpleHtml;
    auto w = [](std::string_view s) { return fromString<H>(s); };
    Doc<H> d = Stk::paragraph(opLessGreater(Stk::bold(w("a")), Stk::italics(w("b<&"))));
    auto render = [](const Doc<H>& x) {
      return Data::Text::Lazy::unpack(Stk::render(layoutPretty(defaultLayoutOptions(), x)));
    };
    EXPECT_EQ(render(d), "<p><strong>a</strong><em>b<&</em></p>");
    // The annotation carries its colour, and the markup writes it into the opening tag, while the
    // closing tag is a plain one.
    EXPECT_EQ(render(Stk::color(Stk::Color::Green, w("x"))), "<span style=\"color: #0f0\">x</span>");
    using SH = SimpleDocStream<H>;
    // The stream ends while bold is still on the style stack, so the count in the message is 1.
    auto e = errorOf([] { Stk::render(SH::SAnnPush(Lazy<H>(H::Bold()), SH::SEmpty())); });
    EXPECT_EQ(e.text(), "There are 1 unpaired styles! Please report this as a bug.");
    EXPECT_EQ(e.callStack(), (std::vector<SrcLoc>{{"error", "layoutic-0.1.0-3f9c2a7e",
                                                   "Layoutic.Render.Tutorials.StackMachineTutorial",
                                                   "src/Layoutic/Render/Tutorials/StackMachineTutorial", 136, 14, 136, 19}}));
    // The opposite imbalance fails earlier, at the pop itself, with the message of the popping
    // panic.
    EXPECT_EQ(errorOf([] { Stk::render(SH::SAnnPop(SH::SEmpty())); }).text(),
              "Popped an empty style stack! Please report this as a bug.");
  }
  {
    using H = Trr::SimpleHtml;
    auto w = [](std::string_view s) { return fromString<H>(s); };
    Doc<H> d = Trr::paragraph(opLessGreater(Trr::bold(w("a")), Trr::italics(w("b"))));
    auto render = [](const Doc<H>& x) {
      return Data::Text::Lazy::unpack(Trr::render(layoutPretty(defaultLayoutOptions(), x)));
    };
    EXPECT_EQ(render(d), "<p><strong>a</strong><em>b</em></p>");
    EXPECT_EQ(render(Trr::color(Trr::Color::Blue, w("x"))), "<span style=\"color: #00f\">x</span>");
    // An annotation around an empty document still produces both of its tags.
    EXPECT_EQ(render(Trr::headline(Doc<H>::Empty())), "<h1></h1>");
    using SH = SimpleDocStream<H>;
    // The same unclosed push that the stack version reports by count fails here with the tree
    // conversion's message for unconsumed input.
    EXPECT_EQ(errorOf([] { Trr::render(SH::SAnnPush(Lazy<H>(H::Bold()), SH::SEmpty())); }).text(), notConsumed);
  }
}

}  // namespace
}  // namespace tarnik::layoutictest

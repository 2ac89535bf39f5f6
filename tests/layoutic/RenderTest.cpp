// Renderers, panics, stream passes and the tree form.
#include <gtest/gtest.h>

#include <unistd.h>

#include <Layoutic/Render/String.hpp>
#include <Layoutic/Render/Text.hpp>
#include <Layoutic/Render/Tutorials/StackMachineTutorial.hpp>
#include <Layoutic/Render/Tutorials/TreeRenderingTutorial.hpp>
#include <Layoutic/Render/Util/Panic.hpp>
#include <Layoutic/Render/Util/SimpleDocTree.hpp>
#include <Layoutic/Render/Util/StackMachine.hpp>

#include "../support/Errors.hpp"
#include "Support.hpp"

namespace tarnik::layoutictest {
namespace {

using Control::Exception::SrcLoc;
using testsupport::errorOf;
namespace Panic = Layoutic::Render::Util::Panic;
namespace Tree = Layoutic::Render::Util::SimpleDocTree;
namespace SM = Layoutic::Render::Util::StackMachine;

SrcLoc panicAt(std::int64_t line, std::int64_t col) {
  return SrcLoc{"error", "layoutic-0.1.0-3f9c2a7e", "Layoutic.Render.Util.Panic", "src/Layoutic/Render/Util/Panic",
                line, col, line, col + 5};
}

const std::string uncaughtFail =
    "\u00bbSFail\u00ab must not appear in a rendered \u00bbSimpleDocStream\u00ab. This is a bug in the layout algorithm! "
    "Please report this as a bug";
const std::string notConsumed =
    "Conversion from SimpleDocStream to SimpleDocTree left unconsumed input! Please report this as a bug";

TEST(Panic, TextsAndCallSites) {
  struct Case {
    void (*raise)();
    std::string text;
    SrcLoc at;
  } cases[] = {
      {Panic::panicUncaughtFail, uncaughtFail, panicAt(13, 21)},
      {Panic::panicUnpairedPop,
       "An unpaired style terminator was encountered. This is a bug in the layout algorithm! Please report this as a bug",
       panicAt(18, 20)},
      {Panic::panicSimpleDocTreeConversionFailed,
       "Conversion from SimpleDocStream to SimpleDocTree failed! Please report this as a bug", panicAt(24, 38)},
      {Panic::panicInputNotFullyConsumed, notConsumed, panicAt(30, 30)},
      {Panic::panicPeekedEmpty, "Peeked an empty style stack! Please report this as a bug.", panicAt(38, 15)},
      {Panic::panicPoppedEmpty, "Popped an empty style stack! Please report this as a bug.", panicAt(38, 15)},
  };
  for (const auto& c : cases) {
    for (int twice = 0; twice < 2; ++twice) {
      auto e = errorOf(c.raise);
      EXPECT_EQ(e.text(), c.text);
      EXPECT_EQ(e.callStack(), std::vector<SrcLoc>{c.at});
    }
  }
}

S chars(std::string_view s, S rest = S::SEmpty()) {
  for (auto it = s.rbegin(); it != s.rend(); ++it) rest = S::SChar(static_cast<char32_t>(*it), rest);
  return rest;
}

TEST(Render, PlainRenderersAgreeOnTokens) {
  struct Case {
    S stream;
    std::string expected;
  } cases[] = {
      {S::SEmpty(), ""},
      {S::SLine(0, S::SEmpty()), "\n"},
      {S::SLine(-3, S::SEmpty()), "\n"},
      {S::SLine(3, chars("x")), "\n   x"},
      {S::SText(7, Data::Text::pack("ab"), chars(" ")), "ab "},
      {S::SText(0, Data::Text::Text(), S::SEmpty()), ""},
      {S::SAnnPush(Lazy<int>(1), chars("a", S::SAnnPop(S::SAnnPop(chars("b"))))), "ab"},
      {S::SChar(0xd800, S::SEmpty()), "\xef\xbf\xbd"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Render::String::renderString(c.stream), c.expected);
    EXPECT_EQ(Data::Text::unpack(Render::Text::renderStrict(c.stream)), c.expected);
    std::string shown = Layoutic::renderShowS(c.stream)("!");
    EXPECT_EQ(shown, c.expected + "!");
  }
}

TEST(Render, FailureDeliversThePrefixFirst) {
  S s = chars("ab", S::SFail());
  std::string out;
  auto e = errorOf([&] { Layoutic::renderShowSTo(s, out); });
  EXPECT_EQ(e.text(), uncaughtFail);
  EXPECT_EQ(out, "ab");
  auto lazy = Render::Text::renderLazy(s);
  ASSERT_FALSE(lazy.isEmpty());
  EXPECT_EQ(Data::Text::unpack(lazy.firstChunk()), "ab");
  EXPECT_EQ(errorOf([&] { lazy.rest().isEmpty(); }).text(), uncaughtFail);
  EXPECT_EQ(errorOf([&] { Render::String::renderString(S::SFail()); }).text(), uncaughtFail);
}

TEST(Render, LongStreamsRenderInChunks) {
  constexpr int n = 1000000;
  S s = S::SEmpty();
  for (int i = 0; i < n; ++i) s = S::SChar(U'x', s);
  EXPECT_EQ(Render::String::renderString(s), std::string(n, 'x'));
  auto lazy = Render::Text::renderLazy(s);
  EXPECT_EQ(Data::Text::Lazy::length(lazy), n);
  EXPECT_GT(Data::Text::Lazy::toChunks(lazy).size(), 1u);
}

// What renderIO writes through a handle on a temporary file.
std::string writtenByRenderIO(S s) {
  char name[] = "/tmp/layoutic-renderio-XXXXXX";
  int fd = mkstemp(name);
  if (fd < 0) return "mkstemp failed";
  unlink(name);
  int reader = dup(fd);
  {
    auto h = System::IO::fdToHandle(fd);
    try {
      Render::Text::renderIO(h, std::move(s));
    } catch (...) {
      System::IO::hClose(h);
      close(reader);
      throw;
    }
    System::IO::hClose(h);
  }
  std::string out;
  char buf[65536];
  lseek(reader, 0, SEEK_SET);
  for (ssize_t k; (k = read(reader, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(k));
  close(reader);
  return out;
}

TEST(Render, RenderIOWritesTokenByToken) {
  EXPECT_EQ(writtenByRenderIO(S::SEmpty()), "");
  EXPECT_EQ(writtenByRenderIO(chars("a", S::SLine(2, S::SAnnPush(Lazy<int>(1), S::SText(2, Data::Text::pack("bc"), S::SAnnPop(S::SLine(-1, S::SEmpty()))))))),
            "a\n  bc\n");
  EXPECT_EQ(errorOf([] { writtenByRenderIO(S::SFail()); }).text(), uncaughtFail);
  // A long document is written while it is laid out.
  std::vector<D> lines(200000, txt("0123456789"));
  std::string out = writtenByRenderIO(layoutPretty(defaultLayoutOptions(), vsep(lines)));
  EXPECT_EQ(out.size(), 200000u * 11 - 1);
}

TEST(Render, DocumentTextForm) {
  EXPECT_EQ(::tarnik::Text::Show::show(opLessGreater(D::Char(U'a'), opLessGreater(hardline<int>(), D::Char(U'b')))),
            "a\nb");
  EXPECT_EQ(::tarnik::Text::Show::show(D::Empty()), "");
}

TEST(Passes, RemoveTrailingWhitespace) {
  auto strip = [](S s) { return ::tarnik::Text::Show::show(removeTrailingWhitespace(s)); };
  auto show = [](S s) { return ::tarnik::Text::Show::show(s); };
  EXPECT_EQ(strip(chars("a  ", S::SLine(4, S::SLine(4, chars("b"))))),
            show(chars("a", S::SLine(0, S::SLine(4, chars("b"))))));
  S abSpaces = S::SText(4, Data::Text::pack("ab  "), S::SEmpty());
  EXPECT_EQ(strip(abSpaces), show(S::SText(2, Data::Text::pack("ab"), S::SEmpty())));
  EXPECT_EQ(strip(S::SText(4, Data::Text::pack("ab  "), chars("z"))),
            show(S::SText(2, Data::Text::pack("ab"), S::SText(2, Data::Text::pack("  "), chars("z")))));
  EXPECT_EQ(strip(S::SLine(2, chars(" x"))), show(S::SLine(3, chars("x"))));
  EXPECT_EQ(strip(chars("a", S::SLine(2, S::SLine(5, S::SEmpty())))), show(chars("a", S::SLine(0, S::SLine(0, S::SEmpty())))));
  // Inside an annotation nothing is stripped; what was withheld before it is emitted.
  S ann = chars("a ", S::SAnnPush(Lazy<int>(1), chars(" ", S::SLine(3, S::SAnnPop(chars(" "))))));
  EXPECT_EQ(strip(ann), show(chars("a ", S::SAnnPush(Lazy<int>(1), chars(" ", S::SLine(3, S::SAnnPop(S::SEmpty())))))));
  auto e = errorOf([&] { Render::String::renderString(removeTrailingWhitespace(S::SAnnPop(S::SEmpty()))); });
  EXPECT_EQ(e.text(), "Tried skipping spaces in unannotated data! Please report this as a bug in 'layoutic'.");
  EXPECT_EQ(e.callStack(), (std::vector<SrcLoc>{{"error", "layoutic-0.1.0-3f9c2a7e", "Layoutic.Internal",
                                                 "src/Layoutic/Internal", 1677, 22, 1677, 27}}));
}

TEST(Passes, AlterAnnotationsKeepsPairs) {
  S s = S::SAnnPush(Lazy<int>(1), S::SAnnPush(Lazy<int>(2), chars("x", S::SAnnPop(S::SAnnPop(S::SEmpty())))));
  auto odd = alterAnnotationsS<std::string>(
      [](int a) { return a % 2 ? std::optional<std::string>(std::to_string(a)) : std::nullopt; }, s);
  EXPECT_EQ(::tarnik::Text::Show::show(odd), "SAnnPush \"1\" (SChar 'x' (SAnnPop SEmpty))");
  EXPECT_EQ(::tarnik::Text::Show::show(unAnnotateS<int>(s)), "SChar 'x' SEmpty");
  EXPECT_EQ(::tarnik::Text::Show::show(reAnnotateS<int>([](int a) { return a * 10; }, s)),
            "SAnnPush 10 (SAnnPush 20 (SChar 'x' (SAnnPop (SAnnPop SEmpty))))");
  EXPECT_EQ(errorOf([&] { Render::String::renderString(alterAnnotationsS<int>([](int a) { return std::optional<int>(a); },
                                                                                S::SAnnPop(S::SEmpty()))); })
                .text(),
            "Peeked an empty style stack! Please report this as a bug.");
}

TEST(Stream, FoldsEqualityAndOrder) {
  S s = S::SAnnPush(Lazy<int>(3), chars("x", S::SAnnPush(Lazy<int>(5), S::SAnnPop(S::SAnnPop(S::SEmpty())))));
  EXPECT_EQ(Data::List::toVector(Layoutic::toList(s)), (std::vector<int>{3, 5}));
  EXPECT_EQ(Layoutic::length(s), 2);
  EXPECT_EQ(Layoutic::maximum(s), 5);
  EXPECT_EQ(Layoutic::sum(s), 8);
  EXPECT_EQ(Layoutic::foldr([](int a, std::string acc) { return std::to_string(a) + acc; }, std::string(), s), "35");
  S plain = S::SText(3, Data::Text::pack("abc"), S::SEmpty());
  EXPECT_TRUE(Layoutic::null(plain));
  EXPECT_EQ(errorOf([&] { Layoutic::foldr1([](int a, int b) { return a + b; }, plain); }).text(), "foldr1: empty structure");
  EXPECT_EQ(errorOf([&] { Layoutic::maximum(plain); }).text(), "maximum: empty structure");
  // `null` stops at the first push without computing the rest.
  S lazyRest = S::SAnnPush(Lazy<int>(1), S::delay([]() -> S { throw std::runtime_error("rest"); }));
  EXPECT_FALSE(Layoutic::null(lazyRest));
  EXPECT_FALSE(S::SLine(2, S::SEmpty()) == S::SLine(3, S::SEmpty()));
  EXPECT_FALSE(S::SFail() == S::SEmpty());
  EXPECT_FALSE(plain == S::SText(3, Data::Text::pack("abd"), S::SEmpty()));
  EXPECT_TRUE(Layoutic::compare(S::SFail(), chars("a")) < 0);
  EXPECT_TRUE(Layoutic::compare(chars("ab"), chars("ac")) < 0);
  EXPECT_EQ(::tarnik::Text::Show::show(S::SText(2, Data::Text::pack("ab"), S::SEmpty())), "SText 2 \"ab\" SEmpty");
}

TEST(Tree, ConversionAndFailures) {
  using T = Tree::SimpleDocTree<int>;
  auto show = [](const T& t) { return ::tarnik::Text::Show::show(t); };
  EXPECT_EQ(show(Tree::treeForm(S::SEmpty())), "STEmpty");
  EXPECT_EQ(show(Tree::treeForm(chars("a"))), "STChar 'a'");
  EXPECT_EQ(show(Tree::treeForm(chars("ab"))), "STConcat [STChar 'a',STChar 'b']");
  EXPECT_EQ(show(Tree::treeForm(S::SAnnPush(Lazy<int>(1), S::SAnnPop(S::SEmpty())))), "STAnn 1 STEmpty");
  S nested = S::SAnnPush(Lazy<int>(1), S::SAnnPush(Lazy<int>(2), chars("x", S::SAnnPop(chars("y", S::SAnnPop(S::SLine(-1, S::SEmpty())))))));
  EXPECT_EQ(show(Tree::treeForm(nested)),
            "STConcat [STAnn 1 (STConcat [STAnn 2 (STChar 'x'),STChar 'y']),STLine (-1)]");
  EXPECT_EQ(Tree::toList(Tree::treeForm(nested)), (std::vector<int>{1, 2}));
  EXPECT_EQ(errorOf([] { Tree::treeForm(S::SAnnPop(S::SFail())); }).text(), notConsumed);
  EXPECT_EQ(errorOf([] { Tree::treeForm(chars("a", S::SAnnPush(Lazy<int>(1), S::SEmpty()))); }).text(), notConsumed);
  EXPECT_EQ(errorOf([] { Tree::treeForm(S::SAnnPush(Lazy<int>(1), S::SFail())); }).text(), uncaughtFail);
  EXPECT_EQ(show(Tree::unAnnotateST<int>(Tree::treeForm(nested))),
            "STConcat [STConcat [STChar 'x',STChar 'y'],STLine (-1)]");
  auto two = Tree::alterAnnotationsST<int>([](int a) { return std::vector<int>{a, a + 10}; },
                                            Tree::treeForm(S::SAnnPush(Lazy<int>(1), chars("x", S::SAnnPop(S::SEmpty())))));
  EXPECT_EQ(show(two), "STAnn 1 (STAnn 11 (STChar 'x'))");
  EXPECT_TRUE(Tree::treeForm(nested) == Tree::treeForm(nested));
  std::string out = Tree::renderSimplyDecorated<std::string>(
      [](const Data::Text::Text& t) { return Data::Text::unpack(t); },
      [](int a, std::string inner) { return "<" + std::to_string(a) + ">" + inner + "</>"; }, Tree::treeForm(nested));
  EXPECT_EQ(out, "<1><2>x</>y</>\n");
}

TEST(Tree, UniqueParser) {
  using P = Tree::UniqueParser<std::string, char>;
  auto letter = [](char c) {
    return P{[c](const std::string& s) -> std::optional<std::pair<char, std::string>> {
      if (s.empty() || s[0] != c) return std::nullopt;
      return std::pair<char, std::string>{c, s.substr(1)};
    }};
  };
  auto m = Tree::many(letter('a'));
  EXPECT_EQ(m.runParser("bcd")->first.size(), 0u);
  EXPECT_EQ(m.runParser("bcd")->second, "bcd");
  EXPECT_FALSE(Tree::some(letter('a')).runParser("bcd"));
  auto three = m.runParser("aaab");
  EXPECT_EQ(std::string(three->first.begin(), three->first.end()), "aaa");
  EXPECT_EQ(three->second, "b");
  // The second alternative restarts where the first began.
  auto ab = Tree::bind(letter('a'), [&](char) { return letter('b'); });
  auto alt = Tree::opLessBarGreater(Tree::bind(ab, [&](char) { return letter('x'); }), letter('a'));
  EXPECT_EQ(alt.runParser("abc")->second, "bc");
  EXPECT_EQ(Tree::opLessBarGreater(letter('a'), letter('a')).runParser("ab")->second, "b");
  int ran = 0;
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
  S s = S::SAnnPush(Lazy<int>(1), S::SAnnPush(Lazy<int>(2), chars("x", S::SAnnPop(S::SAnnPop(S::SLine(0, S::SEmpty()))))));
  std::vector<std::string> texts;
  auto out = SM::renderSimplyDecorated<std::string>(
      [&](const Data::Text::Text& t) {
        texts.push_back(Data::Text::unpack(t));
        return Data::Text::unpack(t);
      },
      [](int a) { return "<" + std::to_string(a) + ">"; }, [](int a) { return "</" + std::to_string(a) + ">"; }, s);
  EXPECT_EQ(out, "<1><2>x</2></1>\n");
  EXPECT_EQ(texts, (std::vector<std::string>{"\n", "x", ""}));
  auto text = [](const Data::Text::Text& t) { return Data::Text::unpack(t); };
  auto open = [](int) { return std::string("("); };
  EXPECT_EQ(errorOf([&] { SM::renderSimplyDecorated<std::string>(text, open, open, S::SAnnPop(S::SEmpty())); }).text(),
            "An unpaired style terminator was encountered. This is a bug in the layout algorithm! Please report this as a "
            "bug");
  EXPECT_EQ(errorOf([&] { SM::renderSimplyDecorated<std::string>(text, open, open, S::SAnnPush(Lazy<int>(1), S::SEmpty())); })
                .text(),
            notConsumed);
  auto m = SM::then(SM::pushStyle<std::string>(1), SM::then(SM::pushStyle<std::string>(2), SM::unsafePopStyle<std::string, int>()));
  auto [r, w, st] = m.run(Data::List::List<int>{9});
  EXPECT_EQ(r, 2);
  EXPECT_EQ(Data::List::toVector(st), (std::vector<int>{1, 9}));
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
    EXPECT_EQ(render(Stk::color(Stk::Color::Green, w("x"))), "<span style=\"color: #0f0\">x</span>");
    using SH = SimpleDocStream<H>;
    auto e = errorOf([] { Stk::render(SH::SAnnPush(Lazy<H>(H::Bold()), SH::SEmpty())); });
    EXPECT_EQ(e.text(), "There are 1 unpaired styles! Please report this as a bug.");
    EXPECT_EQ(e.callStack(), (std::vector<SrcLoc>{{"error", "layoutic-0.1.0-3f9c2a7e",
                                                   "Layoutic.Render.Tutorials.StackMachineTutorial",
                                                   "src/Layoutic/Render/Tutorials/StackMachineTutorial", 136, 14, 136, 19}}));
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
    EXPECT_EQ(render(Trr::headline(Doc<H>::Empty())), "<h1></h1>");
    using SH = SimpleDocStream<H>;
    EXPECT_EQ(errorOf([] { Trr::render(SH::SAnnPush(Lazy<H>(H::Bold()), SH::SEmpty())); }).text(), notConsumed);
  }
}

TEST(Render, DeepAnnotationsRenderEverywhere) {
  constexpr int n = 100000;
  namespace Trr = Layoutic::Render::Tutorials::TreeRenderingTutorial;
  using H = Trr::SimpleHtml;
  Doc<H> d = Doc<H>::Char(U'z');
  for (int i = 0; i < n; ++i) d = Trr::bold(d);
  auto stream = [&] { return layoutPretty(defaultLayoutOptions(), d); };
  EXPECT_EQ(Render::String::renderString(stream()), "z");
  EXPECT_EQ(Data::Text::unpack(Render::Text::renderStrict(stream())), "z");
  auto html = Data::Text::Lazy::unpack(Trr::render(stream()));
  EXPECT_EQ(html.size(), static_cast<std::size_t>(n) * 17 + 1);
}

}  // namespace
}  // namespace tarnik::layoutictest

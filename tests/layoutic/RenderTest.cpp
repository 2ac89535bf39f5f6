// Renderers, panics and stream passes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <Layoutic/Render/String.hpp>
#include <Layoutic/Render/Text.hpp>
#include <Layoutic/Render/Tutorials/TreeRenderingTutorial.hpp>
#include <Layoutic/Render/Util/Panic.hpp>
#include <Layoutic/Render/Util/SimpleDocTree.hpp>

#include "../support/Errors.hpp"
#include "Support.hpp"

namespace tarnik::layoutictest {
namespace {

using Control::Exception::SrcLoc;
using testsupport::errorOf;
namespace Panic = Layoutic::Render::Util::Panic;

SrcLoc panicAt(std::int64_t line, std::int64_t col) {
  return SrcLoc{"error", "layoutic-0.1.0-3f9c2a7e", "Layoutic.Render.Util.Panic", "src/Layoutic/Render/Util/Panic",
                line, col, line, col + 5};
}


TEST(Panic, TextsAndCallSites) {
  struct Case {
    void (*raise)();
    std::string text;
    // The peeked and popped cases expect the same position, 38:15, so the text is what tells those
    // two apart.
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
    // The second round shows that raising leaves nothing behind: a call stack that grew between
    // raises would hold two entries and fail the comparison with the single expected one.
    for (int twice = 0; twice < 2; ++twice) {
      auto e = errorOf(c.raise);
      EXPECT_EQ(e.text(), c.text);
      EXPECT_EQ(e.callStack(), std::vector<SrcLoc>{c.at});
    }
  }
}

TEST(Render, PlainRenderersAgreeOnTokens) {
  struct Case {
    S stream;
    // A negative indentation writes a bare newline. The length in SText(7, "ab") does not affect
    // the output. A lone surrogate comes out as the three UTF-8 bytes of U+FFFD. Annotations write
    // nothing, and these renderers do not check pairing: one push with two pops still gives "ab".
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
    // renderShowS returns a function that takes the text to follow the document, so "!" has to
    // come directly after the rendered part.
    std::string shown = Layoutic::renderShowS(c.stream)("!");
    EXPECT_EQ(shown, c.expected + "!");
  }
}

TEST(Render, FailureDeliversThePrefixFirst) {
  S s = chars("ab", S::SFail());
  std::string out;
  // The output is passed by reference, so what was written before the exception can still be
  // inspected after it.
  auto e = errorOf([&] { Layoutic::renderShowSTo(s, out); });
  EXPECT_EQ(e.text(), uncaughtFail);
  EXPECT_EQ(out, "ab");
  auto lazy = Render::Text::renderLazy(s);
  // Asking whether the lazy text is empty must not raise, because two characters precede the
  // failure. The failure belongs to the remainder and surfaces when that is examined.
  ASSERT_FALSE(lazy.isEmpty());
  EXPECT_EQ(Data::Text::unpack(lazy.firstChunk()), "ab");
  EXPECT_EQ(errorOf([&] { lazy.rest().isEmpty(); }).text(), uncaughtFail);
  // With no prefix to deliver, the failure is raised directly by the render call.
  EXPECT_EQ(errorOf([&] { Render::String::renderString(S::SFail()); }).text(), uncaughtFail);
}

// Texts, indentations and multi-byte characters around and beyond the size
// of the renderer's internal buffer (8 KiB), in every order.
TEST(Render, PiecesAcrossBufferBoundaries) {
  // The size is a byte count for Text and an indentation for Line. Char ignores it, which is why
  // the table gives 0 there.
  struct Piece {
    enum { Text, Line, Char } kind;
    std::size_t size;
  };
  // Pieces are walked from last to first because a token is constructed with the stream that
  // follows it. The expected text is prepended in the same step, so both describe the same order.
  auto build = [](const std::vector<Piece>& ps, std::string& expected) {
    S s = S::SEmpty();
    std::string tail;
    for (auto it = ps.rbegin(); it != ps.rend(); ++it) {
      switch (it->kind) {
        case Piece::Text: {
          // Distinct bytes, so a copy from a wrong offset shows.
          std::string t(it->size, ' ');
          // The letters step by 7 modulo 26 and repeat after 26 bytes, and the size shifts the
          // start: size 3 gives "dkr", from offsets 3, 10 and 17.
          for (std::size_t k = 0; k < t.size(); ++k) t[k] = static_cast<char>('a' + (k * 7 + it->size) % 26);
          s = S::SText(static_cast<Int>(it->size), Data::Text::pack(t), s);
          tail = t + tail;
          break;
        }
        case Piece::Line:
          s = S::SLine(static_cast<Int>(it->size), s);
          tail = "\n" + std::string(it->size, ' ') + tail;
          break;
        case Piece::Char:
          // This character takes two bytes in UTF-8, so after 8191 bytes of text it would straddle
          // the 8192 mark.
          s = S::SChar(U'\u00e9', s);
          tail = "\u00e9" + tail;
          break;
      }
    }
    expected = tail;
    return s;
  };
  // The sums matter more than the single sizes. 8128 + 64 fills 8192 exactly, while 8127 + 1 + 48
  // reaches 8176 and the following 64 bytes cross the limit. The 20000 entries exceed two whole
  // buffers by themselves. The small sizes sit on and beside 8, 16 and 64.
  std::vector<std::vector<Piece>> cases = {
      {{Piece::Text, 8191}, {Piece::Char, 0}, {Piece::Text, 1}},
      {{Piece::Text, 8192}, {Piece::Text, 8192}},
      {{Piece::Text, 8193}, {Piece::Line, 3}},
      {{Piece::Text, 3}, {Piece::Text, 20000}, {Piece::Text, 5}},
      {{Piece::Text, 8190}, {Piece::Line, 20000}, {Piece::Char, 0}},
      {{Piece::Line, 8191}, {Piece::Char, 0}, {Piece::Char, 0}},
      {{Piece::Text, 17}, {Piece::Text, 16}, {Piece::Text, 15}},
      {{Piece::Text, 1}, {Piece::Text, 2}, {Piece::Text, 3}, {Piece::Text, 4}, {Piece::Text, 5}, {Piece::Text, 7},
       {Piece::Text, 8}, {Piece::Text, 9}, {Piece::Text, 63}, {Piece::Text, 64}, {Piece::Text, 65}},
      {{Piece::Text, 8127}, {Piece::Line, 48}, {Piece::Text, 64}, {Piece::Line, 49}, {Piece::Char, 0}},
      {{Piece::Text, 8128}, {Piece::Text, 64}, {Piece::Line, 47}, {Piece::Text, 16}},
      {{Piece::Text, 8129}, {Piece::Char, 0}, {Piece::Line, 0}, {Piece::Text, 65}, {Piece::Text, 8}},
  };
  for (const auto& ps : cases) {
    std::string expected;
    S s = build(ps, expected);
    // s keeps its hold on the stream here and is rendered again further down, so this call must
    // leave it intact.
    EXPECT_EQ(Render::String::renderString(s), expected);
    // A stream nothing else holds is taken apart as it is rendered.
    std::string again;
    EXPECT_EQ(Render::String::renderString(build(ps, again)), expected);
    // Starting from a non-empty string shows that renderShowSTo appends and does not overwrite.
    std::string out = "before";
    Layoutic::renderShowSTo(s, out);
    EXPECT_EQ(out, "before" + expected);
  }
}

// What was rendered before a failure is in the output, however much of it
// is still waiting to be appended.
TEST(Render, FailureAfterMuchOutputKeepsAllOfIt) {
  // 10000 bytes are more than the 8 KiB buffer, so the failure comes after a large piece as well
  // as after the short "ab" that follows it.
  std::string prefix(10000, 'p');
  std::string out;
  S failing = S::SText(10000, Data::Text::pack(prefix), chars("ab", S::SFail()));
  EXPECT_EQ(errorOf([&] { Layoutic::renderShowSTo(failing, out); }).text(), uncaughtFail);
  EXPECT_EQ(out, prefix + "ab");
  out.clear();
  // Here the exception comes from computing the rest of the stream, not from an SFail token. It
  // must pass through with its own type, and "xyz" must still arrive.
  S raising = chars("xyz", S::delay([]() -> S { throw std::runtime_error("late"); }));
  EXPECT_THROW(Layoutic::renderShowSTo(raising, out), std::runtime_error);
  EXPECT_EQ(out, "xyz");
}

TEST(Render, LongStreamsRenderInChunks) {
  constexpr int n = 1000000;
  S s = S::SEmpty();
  // The stream is a chain of a million cells, so a renderer that made a nested native call per
  // token would risk exhausting the stack.
  for (int i = 0; i < n; ++i) s = S::SChar(U'x', s);
  EXPECT_EQ(Render::String::renderString(s), std::string(n, 'x'));
  auto lazy = Render::Text::renderLazy(s);
  EXPECT_EQ(Data::Text::Lazy::length(lazy), n);
  // More than one chunk shows that the lazy text was not gathered into a single block first.
  EXPECT_GT(Data::Text::Lazy::toChunks(lazy).size(), 1u);
}

// What renderIO writes through a handle on a temporary file.
std::string writtenByRenderIO(S s) {
  // mkstemp replaces the X characters in place, so the name has to be a writable array.
  char name[] = "/tmp/layoutic-renderio-XXXXXX";
  int fd = mkstemp(name);
  if (fd < 0) return "mkstemp failed";
  // Removing the name at once leaves the file usable through its open descriptors, and the system
  // frees it when the last one closes, on the failing path too.
  unlink(name);
  // The second descriptor keeps the nameless file reachable once the handle has been closed.
  int reader = dup(fd);
  {
    auto h = System::IO::fdToHandle(fd);
    try {
      Render::Text::renderIO(h, std::move(s));
    } catch (...) {
      // A failing render must still close both the handle and the reader before the exception goes
      // on to the caller, where the test inspects its text.
      System::IO::hClose(h);
      close(reader);
      throw;
    }
    System::IO::hClose(h);
  }
  std::string out;
  char buf[65536];
  // A duplicated descriptor shares its file offset with the original, so after writing it stands
  // behind the data and has to be rewound. Reading comes after hClose so that output buffered in
  // the handle has been flushed.
  lseek(reader, 0, SEEK_SET);
  // read returns 0 at the end of the file and -1 on an error, and either one ends the loop.
  for (ssize_t k; (k = read(reader, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(k));
  close(reader);
  return out;
}

TEST(Render, RenderIOWritesTokenByToken) {
  EXPECT_EQ(writtenByRenderIO(S::SEmpty()), "");
  // The break of 2 writes a newline and two spaces, the annotation tokens write nothing, and the
  // break of -1 writes a newline alone.
  EXPECT_EQ(writtenByRenderIO(chars("a", S::SLine(2, S::SAnnPush(Lazy<int>(1), S::SText(2, Data::Text::pack("bc"), S::SAnnPop(S::SLine(-1, S::SEmpty()))))))),
            "a\n  bc\n");
  EXPECT_EQ(errorOf([] { writtenByRenderIO(S::SFail()); }).text(), uncaughtFail);
  // A long document is written while it is laid out.
  std::vector<D> lines(200000, txt("0123456789"));
  std::string out = writtenByRenderIO(layoutPretty(defaultLayoutOptions(), vsep(lines)));
  // There are 200000 lines of 10 characters with 199999 newlines between them, 2199999 bytes in
  // total.
  EXPECT_EQ(out.size(), 200000u * 11 - 1);
}

TEST(Render, DocumentTextForm) {
  // Showing a document yields its laid-out text, unlike showing a stream, which prints the
  // constructors.
  EXPECT_EQ(::tarnik::Text::Show::show(opLessGreater(D::Char(U'a'), opLessGreater(hardline<int>(), D::Char(U'b')))),
            "a\nb");
  EXPECT_EQ(::tarnik::Text::Show::show(D::Empty()), "");
}

TEST(Passes, RemoveTrailingWhitespace) {
  // Both sides are compared in their shown form, so token boundaries and stored lengths count, not
  // just the resulting text.
  auto strip = [](S s) { return ::tarnik::Text::Show::show(removeTrailingWhitespace(s)); };
  auto show = [](S s) { return ::tarnik::Text::Show::show(s); };
  // The two spaces before the break go. The first break drops its indentation to 0 because its
  // line stays empty, while the second keeps 4 because "b" follows.
  EXPECT_EQ(strip(chars("a  ", S::SLine(4, S::SLine(4, chars("b"))))),
            show(chars("a", S::SLine(0, S::SLine(4, chars("b"))))));
  S abSpaces = S::SText(4, Data::Text::pack("ab  "), S::SEmpty());
  EXPECT_EQ(strip(abSpaces), show(S::SText(2, Data::Text::pack("ab"), S::SEmpty())));
  // Spaces at the end of a text are held back until the next token decides. Since "z" follows,
  // they return as a text token of their own, and the first text's length shrinks from 4 to 2.
  EXPECT_EQ(strip(S::SText(4, Data::Text::pack("ab  "), chars("z"))),
            show(S::SText(2, Data::Text::pack("ab"), S::SText(2, Data::Text::pack("  "), chars("z")))));
  // A space right after a break is counted into the indentation: 2 + 1 gives a break of 3.
  EXPECT_EQ(strip(S::SLine(2, chars(" x"))), show(S::SLine(3, chars("x"))));
  EXPECT_EQ(strip(chars("a", S::SLine(2, S::SLine(5, S::SEmpty())))), show(chars("a", S::SLine(0, S::SLine(0, S::SEmpty())))));
  // Inside an annotation nothing is stripped; what was withheld before it is emitted.
  S ann = chars("a ", S::SAnnPush(Lazy<int>(1), chars(" ", S::SLine(3, S::SAnnPop(chars(" "))))));
  EXPECT_EQ(strip(ann), show(chars("a ", S::SAnnPush(Lazy<int>(1), chars(" ", S::SLine(3, S::SAnnPop(S::SEmpty())))))));
  // The plain renderer accepts an unpaired pop, so this error comes from the whitespace pass,
  // which fails on a pop outside an annotation.
  auto e = errorOf([&] { Render::String::renderString(removeTrailingWhitespace(S::SAnnPop(S::SEmpty()))); });
  EXPECT_EQ(e.text(), "Tried skipping spaces in unannotated data! Please report this as a bug in 'layoutic'.");
  EXPECT_EQ(e.callStack(), (std::vector<SrcLoc>{{"error", "layoutic-0.1.0-3f9c2a7e", "Layoutic.Internal",
                                                 "src/Layoutic/Internal", 1677, 22, 1677, 27}}));
}

TEST(Passes, AlterAnnotationsKeepsPairs) {
  S s = S::SAnnPush(Lazy<int>(1), S::SAnnPush(Lazy<int>(2), chars("x", S::SAnnPop(S::SAnnPop(S::SEmpty())))));
  // Dropping a push means dropping its matching pop too. Annotation 2 is the inner one, so the
  // first of the two pops goes and the second stays with "1".
  auto odd = alterAnnotationsS<std::string>(
      [](int a) { return a % 2 ? std::optional<std::string>(std::to_string(a)) : std::nullopt; }, s);
  EXPECT_EQ(::tarnik::Text::Show::show(odd), "SAnnPush \"1\" (SChar 'x' (SAnnPop SEmpty))");
  EXPECT_EQ(::tarnik::Text::Show::show(unAnnotateS<int>(s)), "SChar 'x' SEmpty");
  EXPECT_EQ(::tarnik::Text::Show::show(reAnnotateS<int>([](int a) { return a * 10; }, s)),
            "SAnnPush 10 (SAnnPush 20 (SChar 'x' (SAnnPop (SAnnPop SEmpty))))");
  // There is no push, so the function is not called. The pass finds no record of an open
  // annotation when it reaches the pop.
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
  // The fold combines from the right: "5" is put before the empty string, then "3" before "5".
  // Folding from the left with the same step would give "53".
  EXPECT_EQ(Layoutic::foldr([](int a, std::string acc) { return std::to_string(a) + acc; }, std::string(), s), "35");
  S plain = S::SText(3, Data::Text::pack("abc"), S::SEmpty());
  // As a container a stream holds its annotations, so one with text but no push counts as empty.
  EXPECT_TRUE(Layoutic::null(plain));
  EXPECT_EQ(errorOf([&] { Layoutic::foldr1([](int a, int b) { return a + b; }, plain); }).text(), "foldr1: empty structure");
  EXPECT_EQ(errorOf([&] { Layoutic::maximum(plain); }).text(), "maximum: empty structure");
  // `null` stops at the first push without computing the rest.
  S lazyRest = S::SAnnPush(Lazy<int>(1), S::delay([]() -> S { throw std::runtime_error("rest"); }));
  EXPECT_FALSE(Layoutic::null(lazyRest));
  EXPECT_FALSE(S::SLine(2, S::SEmpty()) == S::SLine(3, S::SEmpty()));
  EXPECT_FALSE(S::SFail() == S::SEmpty());
  EXPECT_FALSE(plain == S::SText(3, Data::Text::pack("abd"), S::SEmpty()));
  // The order follows the constructors first, with SFail ahead of a character, and then compares
  // contents, as in "ab" before "ac".
  EXPECT_TRUE(Layoutic::compare(S::SFail(), chars("a")) < 0);
  EXPECT_TRUE(Layoutic::compare(chars("ab"), chars("ac")) < 0);
  EXPECT_EQ(::tarnik::Text::Show::show(S::SText(2, Data::Text::pack("ab"), S::SEmpty())), "SText 2 \"ab\" SEmpty");
}

TEST(Render, DeepAnnotationsRenderEverywhere) {
  constexpr int n = 100000;
  namespace Trr = Layoutic::Render::Tutorials::TreeRenderingTutorial;
  using H = Trr::SimpleHtml;
  Doc<H> d = Doc<H>::Char(U'z');
  for (int i = 0; i < n; ++i) d = Trr::bold(d);
  // Layout runs anew for each renderer, so none of them receives a stream that an earlier one has
  // worked on.
  auto stream = [&] { return layoutPretty(defaultLayoutOptions(), d); };
  EXPECT_EQ(Render::String::renderString(stream()), "z");
  EXPECT_EQ(Data::Text::unpack(Render::Text::renderStrict(stream())), "z");
  auto html = Data::Text::Lazy::unpack(Trr::render(stream()));
  // One level of bold adds 8 bytes for the opening tag and 9 for the closing one, and the final 1
  // is the "z".
  EXPECT_EQ(html.size(), static_cast<std::size_t>(n) * 17 + 1);
}

}  // namespace
}  // namespace tarnik::layoutictest

// Readers behind runs of parentheses: the same parses as a walk over every
// depth, in work that grows with the length of the run, not its power.
#include <Text/Read.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <Control/Exception.hpp>
#include <support/Errors.hpp>

using namespace tarnik;

using namespace Text::Read;
using Data::Int::Int;
namespace RPrec = Text::ParserCombinators::ReadPrec;

namespace {

using P = ReadPrec<std::string>;
using Out = Parses<std::string>;

// The walk over every depth, as a reference: p at each depth of "(", each
// parse kept when as many ")" follow it.
P everyDepth(P p) {
  // Depth 0 runs p at the caller's precedence d, while inside parentheses the precedence falls
  // back to 0. Parses come out shallowest depth first, then in p's own order, and duplicates are
  // kept. For "((1))" and a number reader, p runs at "((1))", "(1))" and "1))"; the last place
  // yields the parse, which then needs two ")".
  return P([p](Prec d, std::string_view s, Out& out) {
    for (std::size_t depth = 0;; ++depth) {
      Out inner;
      p.run(depth == 0 ? d : 0, s, inner);
      for (auto& [x, rest] : inner) {
        std::optional<std::string_view> after = rest;
        // A missing ")" empties after, which ends the loop and drops this parse without touching
        // the others.
        for (std::size_t k = 0; k < depth && after; ++k) after = tarnik::Text::Read::detail::expectPunc(*after, ")");
        if (after) out.emplace_back(x, *after);
      }
      auto open = tarnik::Text::Read::detail::expectPunc(s, "(");
      if (!open) return;
      // The walk goes one "(" deeper and runs p afresh there. Nested wrapped readers repeat this
      // over the same run, so the cost multiplies with nesting, and the texts compared against
      // this reference stay short.
      s = *open;
    }
  });
}

// Small grammars in the shape of the readers, built over either walk.
struct Grammar {
  // The parenthesis walk under test is injected here. Two grammars differing in wrap alone must
  // agree on every parse, so a difference points at the walk and not at the readers.
  std::function<P(P)> wrap;

  P num() const {
    return wrap(P([](Prec, std::string_view s, Out& out) {
      auto r = Text::Read::Lex::lexFront(s);
      if (!r) return;
      if (auto n = std::get_if<Text::Read::Lex::Number>(&r->first.value)) out.emplace_back(n->digits, r->second);
    }));
  }
  // The reader itself starts with "(", so it competes with its wrapper for the same characters. On
  // "(())" the body fails at the first "(" and succeeds one deeper, leaving the last ")" to the
  // wrapper.
  P unit() const {
    return wrap(P([](Prec, std::string_view s, Out& out) {
      auto open = tarnik::Text::Read::detail::expectPunc(s, "(");
      if (!open) return;
      if (auto close = tarnik::Text::Read::detail::expectPunc(*open, ")")) out.emplace_back("()", *close);
    }));
  }
  // Both components run at precedence 0, and each parse of a is continued with each parse of b
  // from where a stopped. The results are therefore ordered by a's parses first and b's second. A
  // left component that is itself a pair begins right behind this "(", so a run of "(" can be
  // split between the two in several ways.
  P pair(P a, P b) const {
    return wrap(P([a, b](Prec, std::string_view s, Out& out) {
      auto open = tarnik::Text::Read::detail::expectPunc(s, "(");
      if (!open) return;
      Out first;
      a.run(0, *open, first);
      for (auto& [x, r1] : first) {
        auto comma = tarnik::Text::Read::detail::expectPunc(r1, ",");
        if (!comma) continue;
        Out second;
        b.run(0, *comma, second);
        for (auto& [y, r2] : second)
          if (auto close = tarnik::Text::Read::detail::expectPunc(r2, ")")) out.emplace_back("(" + x + "," + y + ")", *close);
      }
    }));
  }
  // e, and e taking one ")" more: two parses with different rests.
  P greedy(P e) const {
    // The "^" makes the parse that took the extra ")" visible in the value. On "1)" the results
    // are "1" with ")" left and "1^" with nothing left. Inside "(1)" the wrapper can close the
    // first but not the second, so the walk must judge parses by their own rests.
    return wrap(P([e](Prec d, std::string_view s, Out& out) {
      Out inner;
      e.run(d, s, inner);
      for (auto& [x, r] : inner) {
        out.emplace_back(x, r);
        if (auto close = tarnik::Text::Read::detail::expectPunc(r, ")")) out.emplace_back(x + "^", *close);
      }
    }));
  }
  // At the outer precedence 7 the bare form is refused, yet behind a parenthesis the precedence is
  // 0 and the same form is accepted.
  P low(P e) const { return wrap(RPrec::prec(5, std::move(e))); }
  // With two wrappers a run of n pairs can be shared out in n + 1 ways. "(1)" around a number thus
  // parses twice, with the parenthesis taken by the outer or by the inner wrapper, and both parses
  // have to be kept.
  P twice(P e) const { return wrap(wrap(std::move(e))); }
};

// A rest is a suffix of text, so its length is enough to identify it, and the result holds no
// views into text.
std::vector<std::pair<std::string, std::size_t>> parsesOf(const P& p, Prec d, const std::string& text) {
  Out out;
  p.run(d, text, out);
  std::vector<std::pair<std::string, std::size_t>> found;
  for (auto& [x, rest] : out) found.emplace_back(x, rest.size());
  return found;
}

std::vector<std::function<P(const Grammar&)>> shapes() {
  return {
      [](const Grammar& g) { return g.num(); },
      [](const Grammar& g) { return g.pair(g.num(), g.num()); },
      [](const Grammar& g) { return g.pair(g.pair(g.num(), g.num()), g.num()); },
      [](const Grammar& g) { return g.pair(g.pair(g.pair(g.num(), g.num()), g.num()), g.num()); },
      [](const Grammar& g) { return g.pair(g.unit(), g.pair(g.num(), g.unit())); },
      [](const Grammar& g) { return g.greedy(g.pair(g.greedy(g.num()), g.num())); },
      [](const Grammar& g) { return g.pair(g.twice(g.num()), g.greedy(g.pair(g.num(), g.num()))); },
      [](const Grammar& g) { return g.twice(g.pair(g.twice(g.num()), g.num())); },
      [](const Grammar& g) { return g.low(g.pair(g.low(g.num()), g.num())); },
      [](const Grammar& g) { return RPrec::opPlusPlusPlus(g.pair(g.num(), g.num()), g.greedy(g.num())); },
  };
}

// The vectors are compared whole, so order and number of duplicate parses count as well as values.
// Precedence 0 admits the low shape bare; 7 forces it behind parentheses.
TEST(ReadParens, SameParsesInTheSameOrderAsEveryDepth) {
  Grammar shared{[](P p) { return parens(std::move(p)); }};
  Grammar reference{[](P p) { return everyDepth(std::move(p)); }};
  std::vector<std::string> texts;
  // Runs of "(" around cores, closed fully, short or long.
  for (std::string core : {"1", "(1,2)", "((1,2),3)", "(((1,2),3),4)", "((),(1,()))", "(1,2))", "((1),((2)))"})
    for (int n = 0; n < 7; ++n)
      for (int m = n - 2; m <= n + 2; ++m)
        if (m >= 0) texts.push_back(std::string(n, '(') + core + std::string(m, ')'));
  // And noise of the same tokens.
  std::mt19937 rng(13);
  // Parentheses are listed more than once to be drawn more often. The fixed seed repeats the same
  // 3000 texts on each run, with lengths of 0 to 17 tokens.
  const char* tokens[] = {"(", "(", ")", ")", ",", "1", "2", " ", "x", "()"};
  for (int i = 0; i < 3000; ++i) {
    std::string t;
    for (int len = static_cast<int>(rng() % 18); len > 0; --len) t += tokens[rng() % std::size(tokens)];
    texts.push_back(t);
  }
  auto all = shapes();
  for (std::size_t i = 0; i < all.size(); ++i) {
    P ours = all[i](shared);
    P theirs = all[i](reference);
    for (const std::string& t : texts)
      for (Prec d : {0, 7}) ASSERT_EQ(parsesOf(ours, d, t), parsesOf(theirs, d, t)) << "shape " << i << " at " << d << ": " << t;
  }
}

// A reader that counts how often it runs.
struct CountedReads {
  Int n;
  bool operator==(const CountedReads&) const = default;
};
// Shared by the reader below and the tests, since readPrec takes no argument to carry a counter.
// It is not reset by reading, so a test sets it to 0 before each measured read.
std::size_t countedRuns = 0;

}  // namespace

template <>
struct Text::Read::Read<CountedReads> : ReadDefaults<CountedReads> {
  static ReadPrec<CountedReads> readPrec() {
    auto ints = Read<Int>::readPrec();
    // The count is taken inside the function given to parens, so it grows with each place parens
    // tries, not with the building of the reader.
    return parens(ReadPrec<CountedReads>([ints](Prec, std::string_view s, Parses<CountedReads>& out) {
      ++countedRuns;
      Parses<Int> found;
      ints.run(11, s, found);
      for (auto& [x, rest] : found) out.emplace_back(CountedReads{x}, rest);
    }));
  }
};

namespace {

std::string around(std::size_t n, const std::string& core) { return std::string(n, '(') + core + std::string(n, ')'); }

TEST(ReadParens, InnerReadersRunOncePerPlaceOfTheRun) {
  using T2 = std::tuple<std::tuple<CountedReads, Int>, Int>;
  using T3 = std::tuple<std::tuple<std::tuple<CountedReads, Int>, Int>, Int>;
  // The bound is linear: 6020 runs for n = 2000, where merely two nested readers trying each depth
  // on their own would make about two million.
  for (std::size_t n : {100u, 2000u}) {
    countedRuns = 0;
    EXPECT_EQ(read<T2>(around(n, "((7,2),3)")), T2({CountedReads{7}, 2}, 3));
    EXPECT_LE(countedRuns, 3 * n + 20) << n;
    countedRuns = 0;
    // Nothing closes the outer run here, so the refusal has to stay within the same bound as a
    // success.
    EXPECT_EQ(readMaybe<T3>(std::string(n, '(') + "(((7,2),3),4)"), std::nullopt);
    EXPECT_LE(countedRuns, 3 * n + 20) << n;
  }
}

TEST(ReadParens, NestedTuplesBehindLongRuns) {
  EXPECT_EQ((read<std::tuple<Int, std::string>>(around(8000, "(1,\"a\")"))), (std::tuple<Int, std::string>(1, "a")));
  using T2 = std::tuple<std::tuple<Int, Int>, Int>;
  using T3 = std::tuple<std::tuple<std::tuple<Int, Int>, Int>, Int>;
  EXPECT_EQ(read<T2>(around(800, "((1,2),3)")), T2({1, 2}, 3));
  EXPECT_EQ(readMaybe<T2>(std::string(800, '(') + "((1,2),3)"), std::nullopt);
  EXPECT_EQ(read<T3>(around(400, "(((1,2),3),4)")), T3({{1, 2}, 3}, 4));
  // Pairs read as nested tuples do, with the same shapes.
  EXPECT_EQ((read<std::pair<std::pair<Int, Int>, Int>>(around(400, "((1,2),3)"))),
            (std::pair<std::pair<Int, Int>, Int>({1, 2}, 3)));
  // Found by fuzzing: 96 bytes that used to run for seconds.
  std::string found = std::string(91, '(') + "\x03\x28\xff\x5f\xfc";
  EXPECT_EQ(testsupport::errorOf([&] { read<T3>(found); }).what(), std::string("Prelude.read: no parse"));
  // A hundred thousand parentheses.
  const std::size_t n = 100000;
  EXPECT_EQ(read<T3>(around(n, "(((1,2),3),4)")), T3({{1, 2}, 3}, 4));
  // One ")" is lacking, which shows only at the very end of the text; the next case fails at the
  // core instead, where x is no number.
  EXPECT_EQ(readMaybe<T3>(std::string(n, '(') + "(((1,2),3),4)" + std::string(n - 1, ')')), std::nullopt);
  EXPECT_EQ(readMaybe<T3>(around(n, "(((1,2),3),x)")), std::nullopt);
  EXPECT_EQ(read<std::vector<T2>>(around(n, "[((1,2),3),(((4,5)),6)]")), (std::vector<T2>{T2({1, 2}, 3), T2({4, 5}, 6)}));
  // The argument of Just carries a run of its own, so two separate runs of n are read, one by the
  // optional's reader and one by the tuple's.
  EXPECT_EQ(read<std::optional<T2>>(around(n, "Just " + around(n, "((1,2),3)"))), T2({1, 2}, 3));
}

}  // namespace

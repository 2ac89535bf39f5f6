// The continuation form of parsers: functor, applicative and monad laws on
// small parsers, the sharing of `<$` and `*>`, repetitions.
#include <Argwise/Builder.hpp>
#include <Argwise/Common.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tarnik;
using namespace tarnik::Argwise::Builder;
using Argwise::Common::parseWords;
namespace F = Data::Functor;
namespace Ap = Control::Applicative;
namespace M = Control::Monad;
using PM = ParserM<>;
using Strings = std::vector<std::string>;

// The outcome of parsing the words, as text: the value, or "error".
template <class A>
std::string parsed(const ParserM<A>& m, const Strings& ws) {
  // Converts the continuation form back to an ordinary parser and runs the engine on it. The kind
  // of failure is dropped, so two parsers count as equal when they give the same value or both
  // fail.
  auto r = parseWords(defaultPrefs(), info(fromM(m), idm()), ws).first;
  if (auto* a = std::get_if<A>(&r)) return Text::Show::show(*a);
  return "error";
}

// Has no default, so a parse without the option fails. The variant below falls back on d and can
// finish without any words.
Parser<Int> intOpt(const char* name) { return option(auto_<Int>(), long_(name)); }
Parser<Int> intOptOr(const char* name, Int d) { return option(auto_<Int>(), long_(name) | value(d)); }

// No words, one option, both in order, both reversed, and an option that a and b do not know. The
// laws must hold for sets that fail as well, where both sides give "error".
const std::vector<Strings> wordSets = {{}, {"--a", "1"}, {"--a", "2", "--b", "5"}, {"--b", "5", "--a", "2"}, {"--c", "1"}};

TEST(ParserMonad, FunctorAndApplicativeLaws) {
  auto a = oneM(intOptOr("a", 0));
  auto b = oneM(intOptOr("b", 10));
  auto plus1 = [](Int x) { return x + 1; };
  auto twice = [](Int x) { return 2 * x; };
  for (const auto& ws : wordSets) {
    SCOPED_TRACE(ws.size());
    EXPECT_EQ(parsed(F::fmap([](Int x) { return x; }, a), ws), parsed(a, ws));
    EXPECT_EQ(parsed(F::fmap([&](Int x) { return twice(plus1(x)); }, a), ws),
              parsed(F::fmap(twice, F::fmap(plus1, a)), ws));
    // The factor 100 keeps the operands apart: --a 2 --b 5 gives 205, while swapped operands would
    // give 502.
    auto sum = Ap::liftA2([](Int x, Int y) { return x * 100 + y; }, a, b);
    // The inner function is wrapped in std::function so that the mapped parser carries a type that
    // can be named and applied.
    auto viaAp = Ap::opLessStarGreater(
        F::fmap([](Int x) { return std::function<Int(Int)>([x](Int y) { return x * 100 + y; }); }, a), b);
    EXPECT_EQ(parsed(sum, ws), parsed(viaAp, ws));
    EXPECT_EQ(parsed(Ap::opStarGreater(a, b), ws), parsed(Ap::liftA2([](Int, Int y) { return y; }, a, b), ws));
    EXPECT_EQ(parsed(Ap::opLessStar(a, b), ws), parsed(Ap::liftA2([](Int x, Int) { return x; }, a, b), ws));
    // Replacing the value does not skip the parser: a must still succeed on its words before 7
    // comes out.
    EXPECT_EQ(parsed(F::opLessDollar(Int(7), a), ws), parsed(F::fmap([](Int) { return Int(7); }, a), ws));
  }
  EXPECT_EQ(parsed(Ap::pure<PM>(Int(4)), {}), "4");
  // Sequenced: the second parser is reached only once the first has its value.
  auto minus = Ap::liftA2([](Int x, Int y) { return x - y; }, oneM(intOpt("a")), oneM(intOpt("b")));
  // The order of the words matters in this form. An ordinary Parser built with liftA2 from the
  // same two options takes them either way round.
  EXPECT_EQ(parsed(minus, {"--a", "5", "--b", "1"}), "4");
  EXPECT_EQ(parsed(minus, {"--b", "1", "--a", "5"}), "error");
}

TEST(ParserMonad, MonadLaws) {
  auto a = oneM(intOptOr("a", 0));
  // The next parser depends on the first value: with a = 1 it reads --b, else --c.
  auto k = [](Int x) { return x == 1 ? oneM(intOptOr("b", 10)) : oneM(intOptOr("c", 20)); };
  auto h = [](Int y) { return PM::pure(y * 3); };
  for (const auto& ws : wordSets) {
    SCOPED_TRACE(ws.size());
    // Right identity: binding to pure adds no step that could consume or reject a word.
    EXPECT_EQ(parsed(PM::bind(a, [](Int x) { return PM::pure(x); }), ws), parsed(a, ws));
    EXPECT_EQ(parsed(PM::bind(PM::bind(a, k), h), ws), parsed(PM::bind(a, [&](Int x) { return PM::bind(k(x), h); }), ws));
  }
  for (Int x : {1, 2}) EXPECT_EQ(parsed(PM::bind(PM::pure(x), k), {}), parsed(k(x), {}));
  // With a = 1 the continuation picks --b, which reads 4. With a = 2, on the next line, it picks
  // --c, and --b is then a word nothing takes.
  EXPECT_EQ(parsed(M::opGreaterGreaterEqual(a, k), {"--a", "1", "--b", "4"}), "4");
  EXPECT_EQ(parsed(M::opGreaterGreaterEqual(a, k), {"--a", "2", "--b", "4"}), "error");
  // --a is absent, so its default 0 lets the sequence go on to --b. The first value is then
  // dropped.
  EXPECT_EQ(parsed(M::opGreaterGreater(a, oneM(intOptOr("b", 10))), {"--b", "4"}), "4");
  EXPECT_EQ(parsed(M::Monad<PM>::return_(Int(9)), {}), "9");
}

// `<$` and `*>` build the rest of the parse once, however often the engine
// continues with a value; `fmap` calls the continuation each time.
TEST(ParserMonad, SharedContinuations) {
  auto a = oneM(intOpt("a"));
  struct Case {
    const char* name;
    // Takes the continuation that builds the rest of the parse and returns the untyped tree, so
    // each operation can be examined without running the engine.
    std::function<UParser(std::function<UParser(const Int&)>)> run;
    // How often the continuation is expected to run when the tree is continued with three values.
    int calls;
  };
  const std::vector<Case> cases = {
      {"<$", [&](auto k) { return runParserM(F::opLessDollar(Int(1), a), k); }, 1},
      {"*>", [&](auto k) { return runParserM(Ap::opStarGreater(a, PM::pure(Int(1))), k); }, 1},
      {">>", [&](auto k) { return runParserM(M::opGreaterGreater(a, PM::pure(Int(1))), k); }, 1},
      {"fmap", [&](auto k) { return runParserM(F::fmap([](Int x) { return x; }, a), k); }, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    UParser u = c.run([&](const Int& x) {
      ++calls;
      return NilP(box(x));
    });
    // Checked first because the cont member used below belongs to a bind node.
    ASSERT_EQ(u->kind, PKind::BindP);
    // Plays the part of the engine by continuing the same node with three values. Only the calls
    // matter, so the trees returned are dropped: an operation that ignores the value can reuse one
    // tree, while fmap needs a new one each time.
    for (Int v : {5, 6, 7}) u->cont(box(v));
    EXPECT_EQ(calls, c.calls);
  }
}

TEST(ParserMonad, Repetitions) {
  auto xs = [](const Strings& ws) {
    return parsed(manyM(option(auto_<Int>(), short_(U'x'))), ws);
  };
  EXPECT_EQ(xs({}), "[]");
  // The value may be attached to the short name, as in -x2, and the results keep the order of the
  // words.
  EXPECT_EQ(xs({"-x", "1", "-x2", "-x", "3"}), "[1,2,3]");
  EXPECT_EQ(parsed(someM(option(auto_<Int>(), short_(U'x'))), {}), "error");
  // A repetition followed by what depends on it.
  auto counted = PM::bind(manyM(flagPrime(true, short_(U'v'))), [](const std::vector<bool>& vs) { return PM::pure(Int(vs.size())); });
  EXPECT_EQ(parsed(counted, {"-v", "-vv"}), "3");
  // A long input checks that the depth of native calls does not grow with the number of
  // repetitions.
  Strings many(100'000, "-v");
  EXPECT_EQ(parsed(counted, many), "100000");
  // Here the last continuation returns a typed parser directly, so the result is 4 + 1 with no
  // fromM in between.
  EXPECT_EQ(Text::Show::show(std::get<Int>(parseWords(defaultPrefs(), info(runParserM(oneM(intOpt("a")), [](Int x) {
                                                                           return pure(x + 1);
                                                                         }),
                                                                         idm()),
                                                      {"--a", "4"})
                                              .first)),
            "5");
}

}  // namespace

// Parse results and failure reports as functor, applicative and monad.
#include <Argwise.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Support.hpp"

namespace {

using namespace tarnik;
using namespace argwise_test;
using namespace tarnik::Argwise;
namespace F = Data::Functor;
namespace Ap = Control::Applicative;
namespace M = Control::Monad;
using R = ParserResult<>;
using Fn = std::function<int(int)>;

// A failure whose report names it and counts how often it is built.
ParserFailure<ParserHelp> failure(const std::string& name, int* built = nullptr) {
  // The report is built only when the function gets a program name. The name is captured by value,
  // but built is a bare pointer, so the counter it points to must outlive the failure and its
  // copies.
  return {[name, built](const std::string& prog) {
    // A null counter means that nobody is counting, which is the case for most failures here.
    if (built) ++*built;
    return std::tuple(Help::usageHelp(Help::stringChunk(name + " " + prog)), ExitFailure(3), Int(70));
  }};
}
template <class A>
ParserResult<A> failed(const std::string& name) {
  // The type A appears only in the result: a failure holds no value, so the same report can stand
  // in for a result of any type.
  return Failure<A>(failure(name));
}
template <class A>
ParserResult<A> completing() {
  // The third way a parse can end: neither a value nor an error, but a request for completions
  // that is answered once the program name is known.
  return CompletionInvoked<A>(CompletionResult{[](const std::string& p) { return "c " + p; }});
}

// The outcome as a comparable text: functions are applied to 10 first.
std::string outcome(const ParserResult<int>& r) { return shown(r); }
// Functions cannot be compared, so a successful one is applied to 10 and its result shown: plus1
// reads as "Success 11". Failures and completions pass through map unchanged.
std::string outcome(const ParserResult<Fn>& r) { return outcome(r.map([](const Fn& f) { return f(10); })); }

TEST(ParserResults, Functor) {
  auto plus1 = [](int x) { return x + 1; };
  auto twice = [](int x) { return x * 2; };
  // One result of each kind. Only the success is changed by the mapping; the other two must keep
  // their text, with exit code 3 and width 70 intact.
  const std::vector<ParserResult<int>> cases = {Success(4), failed<int>("f"), completing<int>()};
  const std::vector<std::string> mapped = {"Success 5", "Failure (ParserFailure(f <program>,ExitFailure 3,70))",
                                           "CompletionInvoked (CompletionResult _)"};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& r = cases[i];
    EXPECT_EQ(outcome(F::fmap(plus1, r)), mapped[i]);
    EXPECT_EQ(outcome(F::fmap([](int x) { return x; }, r)), outcome(r));
    // Composition on 4: 5 after plus1, then 10 after twice, whether mapped in one step or in two.
    EXPECT_EQ(outcome(F::fmap([&](int x) { return twice(plus1(x)); }, r)),
              outcome(F::fmap(twice, F::fmap(plus1, r))));
  }
  EXPECT_EQ(outcome(F::opLessDollar(7, Success(4))), "Success 7");
  // Replacing the value of a failure leaves the failure alone, so the 7 never appears.
  EXPECT_EQ(outcome(F::opLessDollar(7, failed<int>("g"))), outcome(failed<int>("g")));
}

TEST(ParserResults, ApplicativeTable) {
  Fn plus1 = [](int x) { return x + 1; };
  // Each row pairs a left and a right operand with the outcome of the three operators. The
  // leftmost operand that is not a success decides all three, whether it is a failure or a
  // completion.
  struct Case {
    ParserResult<Fn> fs;
    ParserResult<int> xs;
    std::string ap, then, before;  // `<*>`, `*>`, `<*`
  };
  const std::string fF = "Failure (ParserFailure(F <program>,ExitFailure 3,70))";
  const std::string fX = "Failure (ParserFailure(X <program>,ExitFailure 3,70))";
  const std::string c = "CompletionInvoked (CompletionResult _)";
  const std::vector<Case> cases = {
      {Success(plus1), Success(4), "Success 5", "Success 4", "Success 11"},
      {failed<Fn>("F"), Success(4), fF, fF, fF},
      {Success(plus1), failed<int>("X"), fX, fX, fX},
      {failed<Fn>("F"), failed<int>("X"), fF, fF, fF},
      {completing<Fn>(), failed<int>("X"), c, c, c},
      {Success(plus1), completing<int>(), c, c, c},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(outcome(Ap::opLessStarGreater(k.fs, k.xs)), k.ap);
    EXPECT_EQ(outcome(Ap::opStarGreater(k.fs, k.xs)), k.then);
    // This operator keeps the left operand, which is a function. The outcome is therefore plus1
    // applied to 10, "Success 11", and not a result computed from 4.
    EXPECT_EQ(outcome(Ap::opLessStar(k.fs, k.xs)), k.before);
    // liftA2 with plain application has to agree with the operator for applying functions in every
    // row.
    EXPECT_EQ(outcome(Ap::liftA2([](const Fn& f, int x) { return f(x); }, k.fs, k.xs)), k.ap);
  }
  EXPECT_EQ(outcome(Ap::pure<R>(3)), "Success 3");
  // Identity and homomorphism.
  for (const auto& x : {Success(4), failed<int>("X")})
    EXPECT_EQ(outcome(Ap::opLessStarGreater(Ap::pure<R>(Fn([](int v) { return v; })), x)), outcome(x));
  // Applying a wrapped function to a wrapped 1 must equal wrapping the 2 computed directly.
  EXPECT_EQ(outcome(Ap::opLessStarGreater(Ap::pure<R>(plus1), Ap::pure<R>(1))), outcome(Ap::pure<R>(plus1(1))));
}

TEST(ParserResults, Monad) {
  int calls = 0;
  // Triples a positive number and fails on others. The counter shows whether a bind reached it at
  // all.
  auto k = [&](int x) {
    ++calls;
    return x > 0 ? Success(x * 3) : failed<int>("k");
  };
  EXPECT_EQ(outcome(M::opGreaterGreaterEqual(failed<int>("f"), k)), outcome(failed<int>("f")));
  EXPECT_EQ(outcome(M::opGreaterGreaterEqual(completing<int>(), k)), outcome(completing<int>()));
  // Neither the failure nor the completion has called k. The check has to stand before the laws
  // below, which do call it.
  EXPECT_EQ(calls, 0);
  // Left identity, right identity, associativity.
  for (int a : {2, -2}) EXPECT_EQ(outcome(M::opGreaterGreaterEqual(R::pure(a), k)), outcome(k(a)));
  // For the success 4 the chain runs through 12 in k to 13 in h. For the other two kinds both
  // sides must stop before k and keep the first outcome.
  for (const auto& m : {Success(4), failed<int>("f"), completing<int>()}) {
    EXPECT_EQ(outcome(M::opGreaterGreaterEqual(m, [](int x) { return R::pure(x); })), outcome(m));
    auto h = [](int x) { return x > 20 ? failed<int>("h") : Success(x + 1); };
    EXPECT_EQ(outcome(M::opGreaterGreaterEqual(M::opGreaterGreaterEqual(m, k), h)),
              outcome(M::opGreaterGreaterEqual(m, [&](int x) { return M::opGreaterGreaterEqual(k(x), h); })));
  }
  EXPECT_EQ(outcome(M::opGreaterGreater(Success(1), Success(2))), "Success 2");
  // The helpers stop at the first failure.
  calls = 0;
  // 1 succeeds and -1 fails, so 2 is never tried and the count below is two. The report is that of
  // the failing element, with no partial list.
  auto all = M::mapM<R>(k, std::vector<int>{1, -1, 2});
  EXPECT_EQ(shown(all), "Failure (ParserFailure(k <program>,ExitFailure 3,70))");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(shown(M::mapM<R>(k, std::vector<int>{1, 2})), "Success [3,6]");
}

TEST(ParserResults, OverFailure) {
  // Works on its own copy of the help and returns it changed, so the failure it came from is not
  // touched.
  auto addHeader = [](ParserHelp h) {
    h.helpHeader = Help::stringChunk("head");
    return h;
  };
  EXPECT_EQ(outcome(overFailure(addHeader, Success(1))), "Success 1");
  EXPECT_EQ(outcome(overFailure(addHeader, completing<int>())), outcome(completing<int>()));
  // Only the help inside the failure is reworked: the header is set above the usage, separated by
  // a blank line, while the exit code and the width stay the same.
  EXPECT_EQ(outcome(overFailure(addHeader, failed<int>("u"))),
            "Failure (ParserFailure(head\n\nu <program>,ExitFailure 3,70))");
}

TEST(ParserFailures, Functor) {
  int built = 0;
  ParserFailure<ParserHelp> f = failure("x", &built);
  // Mapping only adds a step to be taken after the report is built. The program name is still
  // unknown, so the counter must stay at 0.
  auto lengths = F::fmap([](const ParserHelp& h) { return Help::renderHelp(80, h).size(); }, f);
  EXPECT_EQ(built, 0);  // nothing before a program name
  auto [n, code, cols] = lengths.execFailure("ab");
  // The report for this name is "x ab", which is 4 characters long. With "abcd" it becomes "x
  // abcd" and 6.
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(code, ExitFailure(3));
  EXPECT_EQ(cols, 70);
  EXPECT_EQ(built, 1);
  auto [m, code2, cols2] = lengths.execFailure("abcd");  // another name, another report
  EXPECT_EQ(m, 6u);
  // The second call built the report anew. Keeping the first one would give the wrong text for
  // another program name.
  EXPECT_EQ(built, 2);
  // Only the help is replaced by the string. The exit code still comes from the original failure,
  // as the second check below shows.
  auto replaced = F::opLessDollar(std::string("r"), f);
  EXPECT_EQ(std::get<0>(replaced.execFailure("p")), "r");
  EXPECT_EQ(std::get<1>(replaced.execFailure("p")), ExitFailure(3));
  EXPECT_EQ(shown(F::fmap([](const ParserHelp& h) { return h; }, f)), shown(f));
}

// Readers through the platform's interfaces: a failure stops, the later
// real error wins a choice.
TEST(ReaderInterfaces, MonadAlternativeAndFail) {
  using RM = ReadM<>;
  // Runs a reader on one word and turns the outcome into text. The return type is spelled out
  // because the branches return both string literals and std::string.
  auto read = [](const ReadM<Int>& r, const std::string& w) -> std::string {
    auto out = r.unReadM(w);
    if (auto* e = std::get_if<ParseError>(&out)) {
      if (auto* m = e->get<ErrorMsg>()) return "error " + m->message;
      return e->is<UnknownError>() ? "unknown" : "other";
    }
    return std::to_string(std::get<Int>(out));
  };
  auto number = auto_<Int>();
  // Fails on any word, so it shows which of two readers was reached and whose error is reported.
  auto bad = M::fail<RM, Int>("no");
  auto twice = F::fmap([](Int x) { return 2 * x; }, number);
  struct Case {
    const char* name;
    ReadM<Int> r;
    // The expected outcomes for two words: "7", which the number reader accepts, and "x", which it
    // rejects.
    std::string on7, onX;
  };
  // Both operands of a combination read the same word, so 7 + 14 gives 21. In a sequence the first
  // error is kept, since the second reader is not reached. In a choice the later error wins,
  // except that empty does not displace a real one.
  const std::vector<Case> cases = {
      {"fmap", twice, "14", "error cannot parse value `x'"},
      {"pure", Ap::pure<RM>(Int(5)), "5", "5"},
      {"<*>", Ap::liftA2([](Int a, Int b) { return a + b; }, number, twice), "21", "error cannot parse value `x'"},
      {"<* failing second", Ap::opLessStar(number, bad), "error no", "error cannot parse value `x'"},
      {"*>", Ap::opStarGreater(number, Ap::pure<RM>(Int(1))), "1", "error cannot parse value `x'"},
      {">>=", RM::bind(number, [](Int x) { return x > 5 ? RM::pure(x) : M::fail<RM, Int>("small"); }), "7",
       "error cannot parse value `x'"},
      {"empty <|> r", Ap::opLessBarGreater(Ap::empty<RM, Int>(), number), "7", "error cannot parse value `x'"},
      {"r <|> empty", Ap::opLessBarGreater(number, Ap::empty<RM, Int>()), "7", "error cannot parse value `x'"},
      {"fail <|> fail", Ap::opLessBarGreater(bad, M::fail<RM, Int>("later")), "error later", "error later"},
      {"mplus", M::mplus(number, Ap::pure<RM>(Int(0))), "7", "0"},
      {"mzero", M::mzero<RM, Int>(), "unknown", "unknown"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read(c.r, "7"), c.on7) << c.name;
    EXPECT_EQ(read(c.r, "x"), c.onX) << c.name;
  }
}

// Parsers through the platform's interfaces build the same trees as the
// module's own operations.
TEST(ParserInterfaces, FunctorApplicativeAlternative) {
  using PT = Parser<>;
  auto run = [](const auto& p, const std::vector<std::string>& ws) -> std::string {
    using A = typename std::decay_t<decltype(p)>::arg;
    auto r = Argwise::Common::parseWords(defaultPrefs(), info(p, idm()), ws).first;
    if (auto* a = std::get_if<A>(&r)) return Text::Show::show(*a);
    return "error";
  };
  // Neither option has a default, so a missing one makes the parse fail. This lets the choice
  // below fall to b and makes some fail without words.
  auto a = option(auto_<Int>(), long_("a"));
  auto b = option(auto_<Int>(), long_("b"));
  EXPECT_EQ(run(F::fmap([](Int x) { return x + 1; }, a), {"--a", "1"}), "2");
  EXPECT_EQ(run(F::opLessDollar(Int(9), a), {"--a", "1"}), "9");
  EXPECT_EQ(run(Ap::pure<PT>(Int(3)), {}), "3");
  // The words come in the opposite order to the parsers, yet each value reaches its own operand: 5
  // - 1 gives 4.
  EXPECT_EQ(run(Ap::liftA2([](Int x, Int y) { return x - y; }, a, b), {"--b", "1", "--a", "5"}), "4");
  // Fn takes a plain int, so b is first mapped from Int to int to fit the function's parameter.
  EXPECT_EQ(run(Ap::opLessStarGreater(F::fmap([](Int x) { return Fn([x](int y) { return x * y; }); }, a),
                                      F::fmap([](Int y) { return int(y); }, b)),
                {"--a", "3", "--b", "2"}),
            "6");
  EXPECT_EQ(run(Ap::opStarGreater(a, b), {"--a", "3", "--b", "2"}), "2");
  EXPECT_EQ(run(Ap::opLessStar(a, b), {"--a", "3", "--b", "2"}), "3");
  EXPECT_EQ(run(Ap::opLessBarGreater(a, b), {"--b", "2"}), "2");
  // The outer parentheses keep the comma between the template arguments from being read as a
  // separator of macro arguments.
  EXPECT_EQ((Ap::empty<PT, Int>().kind()), PKind::NilP);
  EXPECT_EQ(run(Ap::opLessBarGreater((Ap::empty<PT, Int>()), a), {"--a", "4"}), "4");
  EXPECT_EQ(run(Ap::many(a), {"--a", "1", "--a", "2"}), "[1,2]");
  // With no words some has nothing to collect and fails, where many would give an empty list.
  EXPECT_EQ(run(Ap::some(a), {}), "error");
}

}  // namespace

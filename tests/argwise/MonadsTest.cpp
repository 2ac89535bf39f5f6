// The parse computations as monads: `P` and `Completion`, their choices,
// the operations of `MonadP`, and the engine run in each.
#include <Argwise.hpp>
#include <Argwise/Internal.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tarnik;
using namespace tarnik::Argwise;
using namespace tarnik::Argwise::Internal;
namespace AI = tarnik::Argwise::Internal;
namespace F = Data::Functor;
namespace Ap = Control::Applicative;
namespace M = Control::Monad;
using Strings = std::vector<std::string>;
using PP = AI::P<>;
using CC = AI::Completion<>;
using MP = MonadP<PP>;
using MC = MonadP<CC>;

// Turns an error into a short text that tests can compare. Only the kinds used here are told
// apart, with the payload that matters for each; the rest fall through to "other".
std::string describe(const ParseError& e) {
  if (auto* m = e.get<ErrorMsg>()) return "ErrorMsg " + m->message;
  if (e.is<UnknownError>()) return "UnknownError";
  if (auto* m = e.get<MissingError>()) return m->start == IsCmdStart::CmdStart ? "Missing start" : "Missing cont";
  if (auto* u = e.get<UnexpectedError>()) return "Unexpected " + u->word;
  if (auto* x = e.get<ExpectsArgError>()) return "ExpectsArg " + x->option;
  return "other";
}

// The outcome and the command names on the final stack, outermost first.
template <class A>
std::string ran(const AI::P<A>& m, const ParserPrefs& pr = defaultPrefs()) {
  // runP hands back the stack next to the outcome, on failure too, so both go into one text. A
  // value 1 reached inside command b of command a reads "1 /a /b".
  auto [o, stack] = runP(m, pr);
  std::string out = o.isLeft() ? describe(o.left()) : Text::Show::show(o.right());
  for (const auto& n : contextNames(stack)) out += " /" + n;
  return out;
}

// How a completion run ended.
template <class A>
std::string ended(const AI::Completion<A>& m) {
  // A completion run ends in one of three ways. The two kinds of stop are asked for first, because
  // result() may be dereferenced only when neither of them holds.
  auto r = m.runCompletion(defaultPrefs());
  if (r.parser()) return "ComplParser";
  if (r.option()) return "ComplOption";
  const auto& o = *r.result();
  return o.isLeft() ? describe(o.left()) : Text::Show::show(o.right());
}

// The least description a command can be entered with. These tests look only at the name passed
// along with it.
ParserInfoU cmdInfo() { return info(pure(Int(0)), idm()).u; }
ParseError msg(const char* m) { return ErrorMsg{m}; }

TEST(ParseMonadP, Operations) {
  EXPECT_EQ(ran(PP::pure(Int(1))), "1");
  EXPECT_EQ(ran(MP::exitContext()), "()");  // on an empty stack
  EXPECT_EQ(ran(M::opGreaterGreater(MP::enterContext("a", cmdInfo()), MP::enterContext("b", cmdInfo()))), "() /a /b");
  // Leaving a context removes the command entered last, so b goes and a stays.
  EXPECT_EQ(ran(M::opGreaterGreater(MP::enterContext("a", cmdInfo()),
                                    M::opGreaterGreater(MP::enterContext("b", cmdInfo()), MP::exitContext()))),
            "() /a");
  ParserPrefs pr = prefs(columns(33));
  EXPECT_EQ(ran(F::fmap([](const ParserPrefs& p) { return p.prefColumns; }, MP::getPrefs()), pr), "33");
  EXPECT_EQ(ran(MP::errorP<Int>(msg("e"))), "ErrorMsg e");
  // In this computation the completer plays no part and the error is what comes out. The same
  // operation in Completion stops with the completer instead.
  EXPECT_EQ(ran(MP::missingArgP<Int>(ExpectsArgError{"-o"}, Types::Completer{})), "ExpectsArg -o");
  // Leaving with a value gives that value. Without one, as on the next line, the result is a
  // MissingError that carries the given command position.
  EXPECT_EQ(ran(MP::exitP<Int>(IsCmdStart::CmdCont, ArgPolicy::Intersperse, emptyU(), Int(4))), "4");
  EXPECT_EQ(ran(MP::exitP<Int>(IsCmdStart::CmdStart, ArgPolicy::Intersperse, emptyU(), std::nullopt)), "Missing start");
  // A failure keeps the stack it left.
  EXPECT_EQ(ran(M::opGreaterGreater(MP::enterContext("a", cmdInfo()), MP::errorP<Int>(msg("x")))), "ErrorMsg x /a");
}

// The rule behind the table: the first success wins, and of two failures the later one is kept,
// unless it is the UnknownError of empty, which never displaces a real error.
TEST(ParseMonadP, ChoiceTable) {
  struct Case {
    const char* name;
    AI::P<Int> a, b;
    std::string want;
  };
  auto e1 = MP::errorP<Int>(msg("e1"));
  auto e2 = MP::errorP<Int>(msg("e2"));
  auto none = Ap::empty<PP, Int>();
  // Enters c and then fails. The second alternative goes on from the stack the first one left, so
  // the value 3 comes out with c still on it.
  auto enterFail = M::opGreaterGreater(MP::enterContext("c", cmdInfo()), e1);
  const std::vector<Case> cases = {
      {"failure then empty", e1, none, "ErrorMsg e1"},
      {"empty then failure", none, e1, "ErrorMsg e1"},
      {"two failures", e1, e2, "ErrorMsg e2"},
      {"empty twice", none, none, "UnknownError"},
      {"value first", PP::pure(Int(1)), e1, "1"},
      {"value second", e1, PP::pure(Int(2)), "2"},
      {"stack kept", enterFail, PP::pure(Int(3)), "3 /c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ran(Ap::opLessBarGreater(c.a, c.b)), c.want) << c.name;
    EXPECT_EQ(ran(M::mplus(c.a, c.b)), c.want) << c.name;
  }
  // The second alternative is not run after a success.
  int runs = 0;
  // Built from a bare function so that the counter moves only when the computation is run, not
  // when the choice is put together.
  AI::P<Int> counted{[&runs](ContextStack s, const ParserPrefs&) {
    ++runs;
    // The size or value is worked out before the pair is constructed, and std::move by itself
    // moves nothing, so the stack is handed over whole.
    return std::pair(succeeded(Int(9)), std::move(s));
  }};
  ran(Ap::opLessBarGreater(PP::pure(Int(1)), counted));
  EXPECT_EQ(runs, 0);
}

TEST(ParseMonadP, LawsAndRepetition) {
  // The two steps for the laws: k doubles a positive number and fails on others, while h enters a
  // command named after its argument, so the order of effects can be read from the stack.
  auto k = [](Int x) { return x > 0 ? PP::pure(x * 2) : MP::errorP<Int>(msg("neg")); };
  auto h = [](Int x) { return M::opGreaterGreater(MP::enterContext(std::to_string(x), cmdInfo()), PP::pure(x + 1)); };
  for (Int a : {3, -3}) EXPECT_EQ(ran(PP::bind(PP::pure(a), k)), ran(k(a)));
  // The laws are tried on a plain value, a failure, and a value with a changed stack. For h(1) the
  // associativity check goes 2, then 4 through k, then 5 through h, with commands 1 and 4 entered
  // on both sides.
  for (const auto& m : {PP::pure(Int(5)), MP::errorP<Int>(msg("m")), h(1)}) {
    EXPECT_EQ(ran(PP::bind(m, [](Int x) { return PP::pure(x); })), ran(m));
    EXPECT_EQ(ran(PP::bind(PP::bind(m, k), h)), ran(PP::bind(m, [&](Int x) { return PP::bind(k(x), h); })));
    EXPECT_EQ(ran(F::fmap([](Int x) { return x; }, m)), ran(m));
  }
  // h(5) gives 6 and h(1) gives 2, hence 4. The names show that the left operand also ran its
  // effects first.
  EXPECT_EQ(ran(Ap::liftA2([](Int a, Int b) { return a - b; }, h(5), h(1))), "4 /5 /1");  // left operand first
  // An action that takes one command off the stack while there is one.
  AI::P<Int> pop{[](ContextStack s, const ParserPrefs&) {
    // This failure is what ends a repetition; without it many would have no last step.
    if (s.empty()) return std::pair(failed<Int>(msg("empty")), std::move(s));
    s.erase(s.begin());
    // s.size() is evaluated as an argument before the pair's constructor takes the stack, so it
    // counts the commands that remain after the erase.
    return std::pair(succeeded(Int(s.size())), std::move(s));
  }};
  auto three = M::opGreaterGreater(
      MP::enterContext("a", cmdInfo()),
      M::opGreaterGreater(MP::enterContext("b", cmdInfo()), MP::enterContext("c", cmdInfo())));
  // Three commands are entered, and each pop reports how many are left: 2, 1, 0. The fourth pop
  // fails, which many turns into the end of the list, and no name is left to print.
  EXPECT_EQ(ran(M::opGreaterGreater(three, Ap::many(pop))), "[2,1,0]");
  EXPECT_EQ(ran(Ap::many(pop)), "[]");
  // some needs one success, so the failure of the first pop comes through instead of an empty
  // list.
  EXPECT_EQ(ran(Ap::some(pop)), "ErrorMsg empty");
  // A long chain of binds runs without deep native recursion.
  std::vector<Int> xs(1'000'000, 1);
  // Folds a million ones, each through its own bind. If every bind held a native stack frame while
  // the next one ran, a chain of this length would exhaust the stack.
  auto total = M::foldM<PP>([](Int acc, Int x) { return PP::pure(acc + x); }, Int(0), xs);
  EXPECT_EQ(ran(total), "1000000");
}

TEST(ParseMonadCompletion, OperationsAndChoice) {
  EXPECT_EQ(ended(CC::pure(Int(1))), "1");
  EXPECT_EQ(ended(M::opGreaterGreater(MC::enterContext("a", cmdInfo()), MC::exitContext())), "()");
  // Leaving a parser is a stop here, even with the value 4 at hand: the run ends with the parser
  // to complete from and the value is not used.
  EXPECT_EQ(ended(MC::exitP<Int>(IsCmdStart::CmdStart, ArgPolicy::Intersperse, emptyU(), Int(4))), "ComplParser");
  // The missing argument yields its completer, and the error given with it is not reported.
  EXPECT_EQ(ended(MC::missingArgP<Int>(msg("m"), Types::Completer{})), "ComplOption");
  EXPECT_EQ(ended(MC::errorP<Int>(msg("e"))), "ErrorMsg e");
  // A stop ends every sequence.
  int calls = 0;
  // Counts its calls, so that the check for zero below proves that neither a stop nor a failure
  // reaches the continuation. The bind that does call it must come after that check.
  auto k = [&](Int x) {
    ++calls;
    return CC::pure(x + 1);
  };
  EXPECT_EQ(ended(CC::bind(MC::exitP<Int>(IsCmdStart::CmdCont, ArgPolicy::Intersperse, emptyU(), std::nullopt), k)),
            "ComplParser");
  EXPECT_EQ(ended(CC::bind(MC::errorP<Int>(msg("e")), k)), "ErrorMsg e");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ended(CC::bind(CC::pure(Int(1)), k)), "2");
  struct Case {
    AI::Completion<Int> a, b;
    std::string want;
  };
  auto stop = MC::exitP<Int>(IsCmdStart::CmdCont, ArgPolicy::Intersperse, emptyU(), std::nullopt);
  auto e1 = MC::errorP<Int>(msg("e1"));
  auto e2 = MC::errorP<Int>(msg("e2"));
  auto none = Ap::empty<CC, Int>();
  // A stop wins as soon as it is reached: on the left it is not replaced by the value on the
  // right, and on the right it is reached because the left failed. Without a stop the rules are
  // those of P.
  for (const auto& c : std::vector<Case>{{stop, CC::pure(Int(1)), "ComplParser"},
                                         {e1, stop, "ComplParser"},
                                         {e1, e2, "ErrorMsg e2"},
                                         {e1, none, "ErrorMsg e1"},
                                         {none, CC::pure(Int(2)), "2"}})
    EXPECT_EQ(ended(Ap::opLessBarGreater(c.a, c.b)), c.want);
  // A failure on the first round ends the repetition with an empty list, but a stop is no failure:
  // it passes through many and ends the whole run.
  EXPECT_EQ(ended(Ap::many(e1)), "[]");
  EXPECT_EQ(ended(Ap::many(stop)), "ComplParser");
  // runCompletion answers only for a stop.
  EXPECT_FALSE(runCompletion(CC::pure(Int(1)), defaultPrefs()));
  // A failure counts as no answer, just as a finished value does.
  EXPECT_FALSE(runCompletion(e1, defaultPrefs()));
  EXPECT_TRUE(runCompletion(stop, defaultPrefs()));
}

TEST(ParseMonadCompletion, ComplResultStopsFromTheLeft) {
  using CR = ComplResult<>;
  auto value = CR::pure(Int(2));
  ComplResult<Int> parser(ComplParser{SomeParser{emptyU()}, ArgPolicy::Intersperse});
  ComplResult<Int> option(ComplOption{Types::Completer{}});
  // The letters come back as const char*. Comparing with a std::string below makes the check one
  // of contents and not of pointers.
  auto kind = [](const ComplResult<Int>& r) { return r.parser() ? "P" : r.option() ? "O" : "R"; };
  // Both sides are stops, and the left one is the outcome. On the next line the left side is a
  // plain value, so the run reaches the option on the right, although its value would have been
  // dropped.
  EXPECT_EQ(kind(Ap::opStarGreater(parser, option)), std::string("P"));
  EXPECT_EQ(kind(Ap::opLessStar(value, option)), std::string("O"));
  EXPECT_EQ(*Ap::liftA2([](Int a, Int b) { return a * b; }, value, CR::pure(Int(5))).result(), 10);
  EXPECT_EQ(kind(CR::bind(option, [](Int x) { return CR::pure(x); })), std::string("O"));
}

// The engine, written once, runs in both computations.
TEST(ParseMonadEngine, RunsInBoth) {
  // A command go that itself needs --n. This gives the engine a nested parser, so errors can arise
  // at the top level or inside the command.
  auto sub = info(option(auto_<Int>(), long_("n")), idm());
  auto prog = info(subparser(command("go", sub)), idm());
  EXPECT_EQ(ran(Common::runParserInfo<PP>(prog, {"go", "--n", "4"})), "4");
  // The failure arises inside go, so go is still on the stack. The engine puts the option's name
  // before the reader's own message.
  EXPECT_EQ(ran(Common::runParserInfo<PP>(prog, {"go", "--n", "x"})), "ErrorMsg option --n: cannot parse value `x' /go");
  // With no words the command is never entered, so the stack is empty and the missing item is
  // reported at the start of its command line.
  EXPECT_EQ(ran(Common::runParserInfo<PP>(prog, {})), "Missing start");
  // The stack goes on from what was entered before.
  EXPECT_EQ(ran(M::opGreaterGreater(MP::enterContext("outer", cmdInfo()),
                                    Common::runParserInfo<PP>(prog, {"go", "--n"}))),
            "ExpectsArg --n /outer /go");
  auto opt = info(option(auto_<Int>(), long_("n") | completeWith({"10", "20"})), idm());
  // The words end where --n wants its value, which makes the value the thing to complete. With the
  // value 3 present, further down, the run ends at the parser instead.
  EXPECT_EQ(ended(Common::runParserInfo<CC>(opt, {"--n"})), "ComplOption");
  auto r = runCompletion(Common::runParserInfo<CC>(opt, {"--n"}), defaultPrefs());
  // Asserted, not just expected, because the std::get below would throw on the other alternative.
  ASSERT_TRUE(r && std::holds_alternative<Types::Completer>(*r));
  // The completer filters its list by the prefix typed so far: "1" keeps 10 and drops 20.
  EXPECT_EQ(std::get<Types::Completer>(*r)("1"), Strings{"10"});
  EXPECT_EQ(ended(Common::runParserInfo<CC>(opt, {"--n", "3"})), "ComplParser");
  EXPECT_EQ(ended(Common::runParserInfo<CC>(opt, {"--m"})), "Unexpected --m");
  // The step and the runner, with the words they leave.
  auto two = apply([](Int a, Int b) { return a + b; }, option(auto_<Int>(), long_("a")), option(auto_<Int>(), long_("b")));
  // Shows only the second half of the step's result, the remaining words: --a has taken "1" and
  // "x" is untouched.
  EXPECT_EQ(ran(F::fmap([](const auto& step) { return step.second; },
                        Common::runParserStep<PP>(ArgPolicy::Intersperse, two.untyped(), "--a", {"1", "x"}))),
            "[\"x\"]");
  // A parser that needs nothing returns its value with both words left over. runParserFully, on
  // the next check, treats a leftover word as an error.
  EXPECT_EQ(ran(Common::runParser<PP>(ArgPolicy::Intersperse, IsCmdStart::CmdStart, pure(Int(7)), {"w", "v"})),
            "(7,[\"w\",\"v\"])");
  EXPECT_EQ(ran(Common::runParserFully<PP>(ArgPolicy::Intersperse, pure(Int(7)), {"w"})), "Unexpected w");
  // hoistMaybe, hoistEither and runReadM in either computation.
  EXPECT_EQ(ran(hoistMaybe<PP>(std::optional<Int>())), "UnknownError");
  // An empty optional turns into the same UnknownError that empty gives, so in a choice it yields
  // to a real error.
  EXPECT_EQ(ended(hoistMaybe<CC>(std::optional<Int>(5))), "5");
  EXPECT_EQ(ran(hoistEither<PP>(failed<Int>(msg("h")))), "ErrorMsg h");
  EXPECT_EQ(ran(runReadM<PP>(auto_<Int>(), "12")), "12");
  EXPECT_EQ(ended(runReadM<CC>(auto_<Int>(), "z")), "ErrorMsg cannot parse value `z'");
}

// The lazy sequences through the platform's interfaces.
TEST(ParseMonadSequences, ListTAndNondetTInterfaces) {
  using LT = AI::ListT<>;
  using NT = AI::NondetT<>;
  auto xs = Ap::opLessBarGreater(LT::pure(Int(1)), LT::pure(Int(2)));
  auto ys = Ap::opLessBarGreater(LT::pure(Int(10)), LT::pure(Int(20)));
  EXPECT_EQ(runListT(F::fmap([](Int x) { return x * 3; }, xs)), (std::vector<Int>{3, 6}));
  // Function-major order.
  EXPECT_EQ(runListT(Ap::liftA2([](Int x, Int y) { return x + y; }, xs, ys)), (std::vector<Int>{11, 21, 12, 22}));
  EXPECT_EQ(runListT(M::opGreaterGreaterEqual(xs, [](Int x) { return LT::pure(-x); })), (std::vector<Int>{-1, -2}));
  EXPECT_TRUE(runListT(M::mzero<LT, Int>()).empty());
  // mzero adds no element, so joining it on the left leaves the sequence as it was.
  EXPECT_EQ(runListT(M::mplus(M::mzero<LT, Int>(), xs)), (std::vector<Int>{1, 2}));
  // A bind in the backtracking computation keeps the cut flag threaded.
  auto one = NT::pure(Int(1));
  // The cut commits to the branch it stands in. The flag has to pass through the bind for the
  // alternative 2 to be dropped by the choice below, which leaves a single result.
  auto cutThenOne = M::opGreaterGreaterEqual(AI::cut(), [](const Unit&) { return NT::pure(Int(1)); });
  EXPECT_EQ(disamb(false, opLessBangGreater(cutThenOne, NT::pure(Int(2)))), std::optional<Int>(1));
  // With false, disamb answers only when there is exactly one result, and here there are two. With
  // true, on the next line, it takes the first.
  EXPECT_EQ(disamb(false, Ap::opLessBarGreater(one, NT::pure(Int(2)))), std::nullopt);
  EXPECT_EQ(disamb(true, Ap::opLessBarGreater(one, NT::pure(Int(2)))), std::optional<Int>(1));
  EXPECT_EQ(disamb(false, F::fmap([](Int x) { return x + 1; }, one)), std::optional<Int>(2));
}

}  // namespace

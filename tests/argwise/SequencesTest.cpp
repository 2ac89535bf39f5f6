// Lazy backtracking sequences, the cut and disambiguation; the parse
// computations' context stack and failures.
#include <Argwise/Common.hpp>
#include <Argwise/Internal.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tarnik;
using namespace tarnik::Argwise::Internal;
using Data::Unit::Unit;

// Builds a one-answer sequence that logs x when it is stepped, not when it is built, so the log
// shows which alternatives a consumer reached. The log is held by reference and must outlive the
// sequence.
NondetT<int> yieldWith(int x, std::vector<int>& log) {
  return liftNondetT([x, &log] {
    log.push_back(x);
    return x;
  });
}

TEST(Sequences, Disamb) {
  std::vector<int> log;
  // Enumerated twice below: each disamb call steps the sequence afresh and repeats its effects,
  // hence the clear between them.
  auto both = opLessBarGreater(yieldWith(1, log), yieldWith(2, log));
  EXPECT_EQ(disamb(false, both), std::nullopt);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));  // the second answer's effects ran
  log.clear();
  EXPECT_EQ(disamb(true, both), std::optional<int>(1));
  EXPECT_EQ(log, std::vector<int>{1});  // the second was never stepped
  // The cut runs before the 1 is yielded, so the right side is dropped and 1 is the only answer.
  // Without a cut, as in the next check, both answers remain and the result is ambiguous.
  auto cutFirst = opLessBangGreater(bind(cut(), [](const Unit&) { return pureNondetT(1); }), pureNondetT(2));
  EXPECT_EQ(disamb(false, cutFirst), std::optional<int>(1));
  EXPECT_EQ(disamb(false, opLessBangGreater(pureNondetT(1), pureNondetT(2))), std::nullopt);
  // A cut earlier in the enumeration suppresses a later right side too.
  auto early = opLessBarGreater(bind(cut(), [](const Unit&) { return emptyNondetT<int>(); }),
                                opLessBangGreater(emptyNondetT<int>(), pureNondetT(3)));
  // Empty here because no answer is left, not because there are two: both left sides yield nothing
  // and the cut removes the 3.
  EXPECT_EQ(disamb(false, early), std::nullopt);
  EXPECT_EQ(disamb(false, hoistMaybe(std::optional<int>(4))), std::optional<int>(4));
}

ListT<int> naturals(int from) {
  // The recursive call sits inside the step function, so each tail is built only when its cell is
  // stepped. The list has no end; callers must bound it with takeListT before running it.
  return {[from] { return TStep<int>(std::pair(from, naturals(from + 1))); }};
}

TEST(Sequences, TakeStopsStepping) {
  EXPECT_EQ(runListT(takeListT(2, naturals(0))), (std::vector<int>{0, 1}));
  int stepped = 0;
  ListT<int> counting{[&stepped] {
    ++stepped;
    return TStep<int>();
  }};
  // Taking zero must not step the source even once, which the counter shows.
  EXPECT_TRUE(runListT(takeListT(0, counting)).empty());
  EXPECT_EQ(stepped, 0);
  // bind joins the inner lists in source order, so 1, 2, 3 gives 1, 1, 2, 2, 3, 3.
  auto doubled = bind(takeListT(3, naturals(1)), [](const int& x) { return opLessBarGreater(pureListT(x), pureListT(x)); });
  EXPECT_EQ(runListT(doubled), (std::vector<int>{1, 1, 2, 2, 3, 3}));
  EXPECT_EQ(runListT(fmap([](const int& x) { return x * 10; }, takeListT(2, naturals(1)))),
            (std::vector<int>{10, 20}));
}

TEST(Sequences, ContextStack) {
  using namespace tarnik::Argwise::Types;
  ParserInfoU none;
  none.infoParser = NilP(box(0));
  // Neither context is exited before the error, so both are still on the stack that runP returns
  // beside the failure.
  auto [out, stack] = runP(
      [&](Argwise::Internal::Run& run) -> Value {
        run.exitContext();  // on an empty stack: nothing
        run.enterContext("a", none);
        run.enterContext("b", none);
        run.errorP(ErrorMsg{"e"});
      },
      ParserPrefs{});
  ASSERT_TRUE(std::holds_alternative<ParseError>(out));
  // contextNames lists the outermost context first, the reverse of the stack's own order.
  EXPECT_EQ(contextNames(stack), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(stack.front().name, "b");  // innermost first
  auto done = runCompletion([](Argwise::Internal::Run& run) -> Value { return run.exitP(IsCmdStart::CmdCont, ArgPolicy::Intersperse, NilP(box(1)), box(1)); },
                            ParserPrefs{});
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(done->index(), 0u);  // completion stops even with a result
  // A computation that returns normally, or fails through errorP as in the next check, leaves no
  // completion.
  EXPECT_FALSE(runCompletion([](Argwise::Internal::Run&) -> Value { return box(1); }, ParserPrefs{}).has_value());
  EXPECT_FALSE(runCompletion([](Argwise::Internal::Run& run) -> Value { run.errorP(UnknownError{}); }, ParserPrefs{}).has_value());
  // The first function rewrites the message of a failed read: "m" becomes "x: m". The reader fails
  // on whatever input it gets, so "w" plays no part.
  URead reader = withReadM([](const std::string& m) { return "x: " + m; },
                           [](const std::string&) -> ReadResult { return ParseError(ErrorMsg{"m"}); });
  EXPECT_EQ(std::get<ParseError>(reader("w")).get<ErrorMsg>()->message, "x: m");
}

}  // namespace

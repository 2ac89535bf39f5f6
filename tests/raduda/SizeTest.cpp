// Compiled alone: the size algebra is tested through its names brought in unqualified.
#include <Data/Raduda/Fusion/Bundle/Size.hpp>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>
#include <support/Errors.hpp>

#include <limits>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

using namespace tarnik;

namespace {

using namespace Data::Raduda::Fusion::Bundle::Size;
using Control::Exception::ErrorCall;
using Data::Raduda::Fusion::Util::Deferred;

constexpr Int maxInt = std::numeric_limits<Int>::max();

// A number that raises when demanded.
Deferred<Int> bomb() {
  // The throw sits inside the delayed function, so building the number is harmless and forcing it
  // raises. A runtime_error also tells this failure apart from the errors the size functions raise
  // themselves.
  return Deferred<Int>::delay([]() -> Int { throw std::runtime_error("demanded"); });
}

using testsupport::errorOf;

// Builds the source location expected in a call stack. Start and end share one line, so a caller
// gives the line once and then the two columns.
Control::Exception::SrcLoc at(Int line, Int from, Int to) {
  return {"error", "raduda-0.1.0-3f9c2a7e", "Data.Raduda.Fusion.Bundle.Size", "./Data/Raduda/Fusion/Bundle/Size",
          line, from, line, to};
}

TEST(Size, Equality) {
  EXPECT_TRUE(Size(Exact{3}) == Size(Exact{3}));
  EXPECT_FALSE(Size(Exact{3}) == Size(Max{3}));
  EXPECT_TRUE(Size(Unknown{}) == Size(Unknown{}));
  EXPECT_FALSE(Size(Max{2}) == Size(Max{3}));
}

TEST(Size, Addition) {
  struct Case {
    Size a, b, sum;
  };
  // A sum is exact when both operands are. One Max makes it a bound, as Exact 3 + Max 4 gives Max
  // 7, and an Unknown operand makes it Unknown.
  for (const Case& c : {Case{Exact{3}, Exact{4}, Exact{7}}, Case{Exact{3}, Max{4}, Max{7}}, Case{Max{3}, Exact{4}, Max{7}},
                        Case{Max{1}, Max{1}, Max{2}}, Case{Exact{3}, Unknown{}, Unknown{}}, Case{Max{3}, Unknown{}, Unknown{}}}) {
    EXPECT_EQ(show(c.a + c.b), show(c.sum)) << show(c.a) << " + " << show(c.b);
  }
  // An unknown first operand never looks at the second.
  EXPECT_TRUE((Size(Unknown{}) + Size(Exact{bomb()})).isUnknown());
  // The largest Int plus 1 wraps to the smallest, and the message reports that wrapped value.
  auto e = errorOf([] { return Size(Exact{maxInt}) + Size(Exact{1}); });
  EXPECT_EQ(e.text(), "Data.Raduda.Fusion.Bundle.Size.checkedAdd: overflow: -9223372036854775808");
  EXPECT_EQ(e.callStack(), Control::Exception::CallStack{at(56, 7, 12)});
}

TEST(Size, Subtraction) {
  struct Case {
    Size a, b, difference;
  };
  // A Max on the right may stand for 0, so it takes nothing off: Exact 3 - Max 5 is Max 3, with no
  // underflow. The two Unknown rows differ: Exact 3 - Unknown is Unknown, while Max 3 - Unknown
  // keeps its bound.
  for (const Case& c : {Case{Exact{5}, Exact{3}, Exact{2}}, Case{Exact{3}, Max{5}, Max{3}}, Case{Exact{3}, Unknown{}, Unknown{}},
                        Case{Max{5}, Exact{3}, Max{2}}, Case{Max{3}, Max{5}, Max{3}}, Case{Max{3}, Unknown{}, Max{3}},
                        Case{Unknown{}, Exact{1}, Unknown{}}}) {
    EXPECT_EQ(show(c.a - c.b), show(c.difference)) << show(c.a) << " - " << show(c.b);
  }
  // Two exact numbers are checked: 3 - 5 gives -2 and raises.
  auto e = errorOf([] { return Size(Exact{3}) - Size(Exact{5}); });
  EXPECT_EQ(e.text(), "Data.Raduda.Fusion.Bundle.Size.checkedSubtract: underflow: -2");
  EXPECT_EQ(e.callStack(), Control::Exception::CallStack{at(65, 7, 12)});
}

TEST(Size, Negate) {
  EXPECT_EQ(show(negate(Exact{0})), "Exact 0");
  // Negation behaves like subtraction from an exact 0, so a negative number passes and becomes 4,
  // while the 1 below underflows to -1.
  EXPECT_EQ(show(negate(Exact{-4})), "Exact 4");
  EXPECT_EQ(errorOf([] { return negate(Exact{1}); }).text(), "Data.Raduda.Fusion.Bundle.Size.checkedSubtract: underflow: -1");
  // Something between 0 and 7 taken from 0 leaves a bound of 0, and no error.
  EXPECT_EQ(show(negate(Max{7})), "Max 0");
  EXPECT_TRUE(negate(Unknown{}).isUnknown());
}

TEST(Size, UndefinedArithmeticRaises) {
  auto mul = errorOf([] { return Size(Exact{1}) * Size(Exact{2}); });
  EXPECT_EQ(mul.text(), "raduda: internal error * for Bundle.size isn't defined");
  EXPECT_EQ(mul.callStack(), Control::Exception::CallStack{at(47, 12, 17)});
  // The operand would raise its own error if demanded; getting the message of abs shows that its
  // number is not looked at.
  auto a = errorOf([] { return abs(Size(Exact{bomb()})); });
  EXPECT_EQ(a.text(), "raduda: internal error abs for Bundle.size isn't defined");
  EXPECT_EQ(a.callStack(), Control::Exception::CallStack{at(48, 12, 17)});
  auto s = errorOf([] { return signum(Size(Unknown{})); });
  EXPECT_EQ(s.text(), "raduda: internal error signum for Bundle.size isn't defined");
  EXPECT_EQ(s.callStack(), Control::Exception::CallStack{at(49, 12, 17)});
  // Integer conversion is the one operation here that is defined, and it gives an exact hint.
  EXPECT_EQ(show(fromInteger(7)), "Exact 7");
}

TEST(Size, LargerAndSmaller) {
  struct Case {
    Size a, b, larger, smaller;
  };
  // For larger, an exact number wins over a bound when it reaches that bound: Exact 5 beats Max 5,
  // but Exact 4 against Max 5 gives Max 5. For smaller, a mixed pair is always a bound, and an
  // Unknown operand leaves the other number as a bound. The mirrored rows check that operand order
  // does not matter.
  for (const Case& c : {
           Case{Exact{5}, Max{5}, Exact{5}, Max{5}},
           Case{Exact{4}, Max{5}, Max{5}, Max{4}},
           Case{Max{5}, Exact{5}, Exact{5}, Max{5}},
           Case{Max{6}, Exact{5}, Max{6}, Max{5}},
           Case{Exact{2}, Exact{9}, Exact{9}, Exact{2}},
           Case{Max{2}, Max{9}, Max{9}, Max{2}},
           Case{Unknown{}, Exact{4}, Unknown{}, Max{4}},
           Case{Exact{4}, Unknown{}, Unknown{}, Max{4}},
           Case{Max{4}, Unknown{}, Unknown{}, Max{4}},
           Case{Unknown{}, Unknown{}, Unknown{}, Unknown{}},
       }) {
    EXPECT_EQ(show(larger(c.a, c.b)), show(c.larger)) << show(c.a) << ", " << show(c.b);
    EXPECT_EQ(show(smaller(c.a, c.b)), show(c.smaller)) << show(c.a) << ", " << show(c.b);
  }
}

// A number that has already failed: combining it must not raise yet.
TEST(Size, AFailedNumberRaisesOnlyWhenTheResultIsDemanded) {
  Deferred<Int> failed = bomb();
  // Forcing it first puts the cell in the evaluated state with a failure inside, so code that
  // reads evaluated numbers at once would raise too early.
  EXPECT_THROW(failed.force(), std::runtime_error);
  ASSERT_TRUE(failed.isEvaluated());
  for (const Size& s : {smaller(Exact{failed}, Exact{3}), smaller(Max{3}, Max{failed}), smallerThan(2, Exact{failed}),
                        larger(Max{failed}, Max{3})}) {
    // The combined number is still pending although one input has already been evaluated.
    EXPECT_FALSE(s.number().isEvaluated());
    EXPECT_THROW(s.number().force(), std::runtime_error);
  }
}

TEST(Size, MinimaStayDeferred) {
  // Two exact operands settle the kind without their numbers. That would not work for larger with
  // Exact and Max, where the comparison of the numbers picks the kind.
  Size s = smaller(Exact{bomb()}, Exact{3});
  EXPECT_TRUE(s.isExact());
  EXPECT_FALSE(s.number().isEvaluated());
  EXPECT_THROW(s.number().force(), std::runtime_error);
  EXPECT_TRUE(smallerThan(2, Max{bomb()}).isMax());
  EXPECT_TRUE(larger(Max{bomb()}, Max{bomb()}).isMax());
  EXPECT_TRUE(clampedSubtract(Exact{bomb()}, Exact{1}).isExact());
  // The bound of an unknown-and-known pair is the known operand's own number.
  Deferred<Int> n = bomb();
  EXPECT_TRUE(smaller(Unknown{}, Max{n}).isMax());
}

TEST(Size, CapsAndClampedSubtraction) {
  // The cap keeps the kind of the hint: Exact 5 becomes Exact 3, and Max 2 is already below it.
  EXPECT_EQ(show(smallerThan(3, Exact{5})), "Exact 3");
  EXPECT_EQ(show(smallerThan(3, Max{2})), "Max 2");
  // An unknown hint stays unknown under a cap, whereas smaller turns Unknown and Exact 4 into Max
  // 4.
  EXPECT_TRUE(smallerThan(3, Unknown{}).isUnknown());

  struct Case {
    Size a, b, result;
  };
  // Where the minus operator would raise, this stops at 0: Exact 2 less 5 is Exact 0. A bound used
  // up completely is exact too, since at most 3 less exactly 3 can only be 0, while Max 3 less 2
  // leaves Max 1.
  for (const Case& c : {Case{Max{3}, Exact{3}, Exact{0}}, Case{Max{3}, Exact{2}, Max{1}}, Case{Exact{2}, Exact{5}, Exact{0}},
                        Case{Exact{5}, Exact{2}, Exact{3}}, Case{Exact{5}, Max{2}, Max{5}}, Case{Max{5}, Max{2}, Max{5}},
                        Case{Exact{5}, Unknown{}, Unknown{}}, Case{Unknown{}, Exact{1}, Unknown{}}}) {
    EXPECT_EQ(show(clampedSubtract(c.a, c.b)), show(c.result)) << show(c.a) << ", " << show(c.b);
  }
}

TEST(Size, Bounds) {
  EXPECT_EQ(show(toMax(Exact{3})), "Max 3");
  EXPECT_EQ(show(toMax(Max{3})), "Max 3");
  EXPECT_TRUE(toMax(Unknown{}).isUnknown());
  EXPECT_EQ(lowerBound(Exact{4}), 4);
  // A bound from above promises nothing from below, so 0 is the most that can be said.
  EXPECT_EQ(lowerBound(Max{9}), 0);
  EXPECT_EQ(lowerBound(Unknown{}), 0);
  EXPECT_EQ(upperBound(Exact{4}), 4);
  EXPECT_EQ(upperBound(Max{9}), 9);
  // No number can bound an unknown size, hence an empty optional rather than a large value.
  EXPECT_EQ(upperBound(Unknown{}), std::nullopt);
}

TEST(Size, TextForm) {
  EXPECT_EQ(show(Exact{5}), "Exact 5");
  EXPECT_EQ(show(Max{0}), "Max 0");
  EXPECT_EQ(show(Unknown{}), "Unknown");
  EXPECT_EQ(show(Exact{-1}), "Exact (-1)");
  std::string out;
  // showsPrec appends, so the three results collect in one string. At precedence 11 a hint with a
  // number gets parentheses around the whole, and Unknown, having no argument, gets none.
  showsPrec(11, Max{3}, out);
  showsPrec(11, Exact{-2}, out);
  showsPrec(11, Unknown{}, out);
  EXPECT_EQ(out, "(Max 3)(Exact (-2))Unknown");
  std::string list;
  showList({Exact{1}, Unknown{}, Max{-3}}, list);
  EXPECT_EQ(list, "[Exact 1,Unknown,Max (-3)]");
}

}  // namespace

namespace {

// Hints and their numbers are copied and moved by hand: every kind keeps its
// number, an inline number is copied, and a deferred one stays one shared cell
// (computed once whichever copy demands it, raising only when demanded).
TEST(Size, CopiesAndMovesKeepTheKindAndShareDeferredNumbers) {
  int runs = 0;
  // The counter exposes each evaluation of the function behind the number.
  Deferred<Int> counted = Deferred<Int>::delay([&runs]() -> Int { return ++runs, 7; });
  struct Case {
    Size hint;
    const char* text;
  };
  for (const Case& c : std::initializer_list<Case>{{Exact{3}, "Exact 3"},
                                                    {Max{4}, "Max 4"},
                                                    {Unknown{}, "Unknown"},
                                                    {Exact{counted}, "Exact 7"},
                                                    {Max{counted}, "Max 7"}}) {
    Size copy = c.hint;
    // The move takes from a separate copy, because c.hint is still needed as the reference for the
    // checks below.
    Size source = c.hint;
    Size moved = std::move(source);
    // Starting from Unknown makes the assignment change the kind as well as the number.
    Size assigned = Unknown{};
    assigned = copy;
    for (const Size* s : {&copy, &moved, &assigned}) {
      EXPECT_EQ(s->isExact(), c.hint.isExact()) << c.text;
      EXPECT_EQ(s->isMax(), c.hint.isMax()) << c.text;
      EXPECT_EQ(show(*s), c.text);
    }
  }
  // Both deferred rows hold the same cell, and all their copies were shown, yet the function ran
  // once.
  EXPECT_EQ(runs, 1);

  Deferred<Int> failing = bomb();
  Size hint = Exact{failing};
  Size copy = hint;
  Size moved = std::move(copy);
  EXPECT_FALSE(hint.number().isEvaluated());
  EXPECT_THROW(moved.number().force(), std::runtime_error);
  // Forcing through the moved hint has evaluated the cell that the first hint holds too, so the
  // failure is shared.
  EXPECT_TRUE(hint.number().isEvaluated());
  Deferred<Int> inlineNumber = Int{5};
  Deferred<Int> movedNumber = std::move(inlineNumber);
  EXPECT_EQ(movedNumber.force(), 5);
}

}  // namespace

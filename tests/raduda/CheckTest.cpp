/*
 * Checks the argument checks and error reports used by the array code. A check takes the caller's
 * file, line and function name, a kind, the values to test and a result; it returns that result on
 * success and throws an ErrorCall on failure. The kind decides whether the test runs at all, and
 * the tests compare message texts and call stacks exactly, so a change of wording or of a recorded
 * position shows up here.
 */
#include <Data/Raduda/Internal/Check.hpp>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>
#include <support/Errors.hpp>

#include <string>

using namespace tarnik;

namespace {

namespace Chk = Data::Raduda::Internal::Check;
using Control::Exception::ErrorCall;
using Control::Exception::SrcLoc;

const char* const checkedFile = "./Data/Raduda/Generic";

using testsupport::errorOf;

// The line is the part that varies between entries: 87 for ordinary errors and failed checks, 92
// for internal errors.
SrcLoc checkEntry(std::int64_t line) {
  return SrcLoc{"error", "raduda-0.1.0-3f9c2a7e", "Data.Raduda.Internal.Check", "./Data/Raduda/Internal/Check",
                line, 5, line, 12};
}

TEST(Check, OnlyBoundsChecksRun) {
  EXPECT_TRUE(Chk::doChecks(Chk::Checks::Bounds));
  EXPECT_FALSE(Chk::doChecks(Chk::Checks::Unsafe));
  EXPECT_FALSE(Chk::doChecks(Chk::Checks::Internal));
  EXPECT_TRUE(Chk::Checks::Bounds == Chk::Checks::Bounds);
  EXPECT_TRUE(Chk::Checks::Bounds != Chk::Checks::Unsafe);
}

TEST(Check, MessagesWritePairsAndTriplesWithoutSpaces) {
  EXPECT_EQ(Chk::checkIndex_msg(-1, 3), "index out of bounds (-1,3)");
  EXPECT_EQ(Chk::checkIndex_msg(5, 3), "index out of bounds (5,3)");
  EXPECT_EQ(Chk::checkLength_msg(-2), "negative length -2");
  // The triple is start, length of the slice, length of the array.
  EXPECT_EQ(Chk::checkSlice_msg(2, 5, 4), "invalid slice (2,5,4)");
  EXPECT_EQ(Chk::checkSlice_msg(-1, 0, 5), "invalid slice (-1,0,5)");
}

TEST(Check, IndexBounds) {
  struct Case {
    std::int64_t i, n;
    bool passes;
  };
  // An index passes when 0 <= i < n: 2 of 3 passes and 3 of 3 fails. An empty array has no valid
  // index, so (0,0) fails too.
  for (Case c : {Case{0, 3, true}, Case{2, 3, true}, Case{3, 3, false}, Case{-1, 3, false}, Case{0, 0, false}}) {
    if (c.passes) {
      // The 7 is the guarded result, handed back unchanged when the check passes.
      EXPECT_EQ(Chk::checkIndex(checkedFile, 10, Chk::Checks::Bounds, "index", c.i, c.n, 7), 7) << c.i << " " << c.n;
    } else {
      auto e = errorOf([&] { Chk::checkIndex(checkedFile, 10, Chk::Checks::Bounds, "(!)", c.i, c.n, 7); });
      EXPECT_EQ(e.text(), std::string(checkedFile) + ":10 ((!)): " + Chk::checkIndex_msg(c.i, c.n));
      // The stack names the position inside the check module; the caller's place appears in the
      // text instead.
      EXPECT_EQ(e.callStack(), Control::Exception::CallStack{checkEntry(87)});
    }
  }
}

TEST(Check, LengthAndSlice) {
  // Zero is a valid length; the first negative one is rejected.
  EXPECT_EQ(Chk::checkLength(checkedFile, 1, Chk::Checks::Bounds, "new", 0, 1), 1);
  EXPECT_EQ(errorOf([] { Chk::checkLength(checkedFile, 1, Chk::Checks::Bounds, "new", -1, 1); }).text(),
            "./Data/Raduda/Generic:1 (new): negative length -1");

  struct Case {
    std::int64_t i, m, n;
    bool passes;
  };
  // A slice needs i >= 0, m >= 0 and i + m <= n. (5,0,5) is an empty slice at the very end and
  // passes, while (2,4,5) would reach 6 and fails. The smallest integer is written as -max - 1
  // because its magnitude does not fit a signed literal.
  for (Case c : {Case{0, 0, 0, true}, Case{5, 0, 5, true}, Case{2, 3, 5, true}, Case{2, 4, 5, false},
                 Case{-1, 0, 5, false}, Case{0, -1, 5, false},
                 // n - i must not overflow into a pass.
                 Case{-9223372036854775807 - 1, 1, 9223372036854775807, false}}) {
    if (c.passes) {
      EXPECT_EQ(Chk::checkSlice(checkedFile, 2, Chk::Checks::Bounds, "slice", c.i, c.m, c.n, 3), 3);
    } else {
      EXPECT_EQ(errorOf([&] { Chk::checkSlice(checkedFile, 2, Chk::Checks::Bounds, "slice", c.i, c.m, c.n, 3); }).text(),
                "./Data/Raduda/Generic:2 (slice): " + Chk::checkSlice_msg(c.i, c.m, c.n));
    }
  }
}

TEST(Check, DisabledKindsPassAnything) {
  // The arguments below would all fail under Bounds; with these kinds the result 4 comes back
  // untested.
  for (Chk::Checks k : {Chk::Checks::Unsafe, Chk::Checks::Internal}) {
    EXPECT_EQ(Chk::checkIndex(checkedFile, 1, k, "x", -1, 0, 4), 4);
    EXPECT_EQ(Chk::checkLength(checkedFile, 1, k, "x", -1, 4), 4);
    EXPECT_EQ(Chk::checkSlice(checkedFile, 1, k, "x", -1, -1, -1, 4), 4);
    EXPECT_EQ(Chk::check(checkedFile, 1, k, "x", "never", false, 4), 4);
  }
}

TEST(Check, ErrorTexts) {
  auto e = errorOf([] { Chk::error("./Data/Raduda/Fusion/Stream/Monadic", 256, "head", "empty stream"); });
  EXPECT_EQ(e.text(), "./Data/Raduda/Fusion/Stream/Monadic:256 (head): empty stream");
  EXPECT_EQ(e.callStack(), Control::Exception::CallStack{checkEntry(87)});
  // The displayed form is the text followed by the call stack, whereas text() leaves the stack
  // out.
  EXPECT_EQ(e.displayException(),
            "./Data/Raduda/Fusion/Stream/Monadic:256 (head): empty stream\nCallStack:\n"
            "  error, called at ./Data/Raduda/Internal/Check:87:5 in raduda-0.1.0-3f9c2a7e:Data.Raduda.Internal.Check");

  auto i = errorOf([] { Chk::internalError("./Data/Raduda/Generic/Mutable", 12, "grow", "bad"); });
  EXPECT_EQ(i.text(),
            "*** Internal error in package raduda ***\n"
            "*** Please submit a bug report at https://tarnik.dev/issues\n"
            "./Data/Raduda/Generic/Mutable:12 (grow): bad\n");
  EXPECT_EQ(i.callStack(), Control::Exception::CallStack{checkEntry(92)});

  EXPECT_EQ(errorOf([] { Chk::checkError(checkedFile, 3, Chk::Checks::Bounds, "x", "m"); }).text(), "./Data/Raduda/Generic:3 (x): m");
  // checkError raises even for a kind whose checks are off: the kind selects the wording here, not
  // whether to fail.
  EXPECT_EQ(errorOf([] { Chk::checkError(checkedFile, 3, Chk::Checks::Unsafe, "x", "m"); }).text(), "./Data/Raduda/Generic:3 (x): m");
  // The Internal kind uses the internal error layout, recognised by its closing newline.
  EXPECT_EQ(errorOf([] { Chk::checkError(checkedFile, 3, Chk::Checks::Internal, "x", "m"); }).text().back(), '\n');
}

}  // namespace

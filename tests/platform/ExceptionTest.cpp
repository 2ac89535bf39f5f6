/*
 * Raises exceptions through the throwing helpers and checks the exact text, call stack and fields
 * they carry, and which handler type catches each kind. The texts are compared whole, so a change
 * to punctuation or line breaks in the formatting shows up here.
 */
#include <Control/Exception.hpp>

#include <gtest/gtest.h>

#include <cerrno>

using namespace tarnik;

using namespace Control::Exception;

namespace {

SrcLoc checkLoc() {
  return {"error", "raduda-0.1.0.0-t4rn1k", "Data.Raduda.Internal.Check", "./Data/Raduda/Internal/Check", 87, 5, 87, 12};
}

TEST(Exceptions, ErrorCallKeepsTheExactTextAndStack) {
  try {
    throwError("./Data/Raduda/Generic:257 ((!)): index out of bounds (5,3)", {checkLoc()});
  } catch (const ErrorCall& e) {
    EXPECT_STREQ(e.what(), "./Data/Raduda/Generic:257 ((!)): index out of bounds (5,3)");
    ASSERT_EQ(e.callStack().size(), 1u);
    EXPECT_EQ(e.callStack()[0], checkLoc());
    // The stack entry is built from the location's function, file, start line and column, package
    // and module; the end position, 87:12, is not printed.
    EXPECT_EQ(e.displayException(),
              "./Data/Raduda/Generic:257 ((!)): index out of bounds (5,3)\n"
              "CallStack:\n"
              "  error, called at ./Data/Raduda/Internal/Check:87:5 in "
              "raduda-0.1.0.0-t4rn1k:Data.Raduda.Internal.Check");
  }
  // Without a call stack the display is the bare text, with no heading after it.
  EXPECT_EQ(ErrorCall("plain").displayException(), "plain");
}

TEST(Exceptions, PatternMatchFailShowsFileSpanAndConstruct) {
  PatternMatchFail e("src/Data/Scientific", "1063:16-74", "d : ds'");
  EXPECT_STREQ(e.what(), "src/Data/Scientific:1063:16-74|d : ds'");
  EXPECT_EQ(e.construct(), "d : ds'");
}

TEST(Exceptions, KindsAreCaughtApart) {
  // Handlers are tried from top to bottom, so the general SomeException clause has to come last.
  // The std::string return type makes the checks below compare characters, not pointers.
  auto caught = [](auto raise) -> std::string {
    try {
      raise();
    } catch (const IOError&) {
      return "io";
    } catch (const ErrorCall&) {
      return "error";
    } catch (const SomeException&) {
      return "other";
    }
    return "none";
  };
  EXPECT_EQ(caught([] { throwIOError(IOErrorType::NoSuchThing, "openFile", "no such file", ENOENT, "/x"); }), "io");
  EXPECT_EQ(caught([] { throwError("e"); }), "error");
  EXPECT_EQ(caught([] { throwArith(ArithException::Underflow); }), "other");
  EXPECT_EQ(caught([] { throwLoop(); }), "other");
}

TEST(Exceptions, IOErrorText) {
  IOError full(IOErrorType::NoSuchThing, "openFile", "No such file or directory", ENOENT, "/tmp/x");
  // The order is path, location, kind, then the description in brackets.
  EXPECT_STREQ(full.what(), "/tmp/x: openFile: does not exist (No such file or directory)");
  EXPECT_EQ(full.errnum(), ENOENT);
  IOError bare(IOErrorType::UserError, "", "");
  // Empty parts drop out together with their colons and brackets, leaving only the words for the
  // kind.
  EXPECT_STREQ(bare.what(), "user error");
  // throwErrno takes its error from errno, so this is set immediately before the call; EACCES
  // becomes PermissionDenied.
  errno = EACCES;
  try {
    throwErrno("createDirectory", "/root/d");
  } catch (const IOError& e) {
    EXPECT_EQ(e.kind(), IOErrorType::PermissionDenied);
    EXPECT_EQ(e.path(), std::optional<std::string>("/root/d"));
  }
}

}  // namespace

#pragma once
// The platform's errors.
//
// `ErrorCall` is the error of a failed precondition: an exact text and the
// call stack recorded where it was raised (innermost entry first).
// `PatternMatchFail` is an impossible case, `IOError` an input/output failure,
// `ArithException` an arithmetic failure and `NonTermination` a deferred value
// that demanded itself. All derive from `SomeException`, so a caller can catch
// one kind apart from the others or all of them at once.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace tarnik {

namespace Control::Exception {

// One entry of a call stack: where a function was called.
struct SrcLoc {
  std::string function;
  std::string package;
  std::string module;
  std::string file;
  std::int64_t startLine = 0;
  std::int64_t startColumn = 0;
  std::int64_t endLine = 0;
  std::int64_t endColumn = 0;
  bool operator==(const SrcLoc&) const = default;
};

using CallStack = std::vector<SrcLoc>;

// "<function>, called at <file>:<line>:<column> in <package>:<module>"
std::string showSrcLoc(const SrcLoc& loc);
// "CallStack:" followed by one indented line per entry, innermost first;
// empty for an empty stack.
std::string prettyCallStack(const CallStack& stack);

class SomeException : public std::exception {
 public:
  // The text a program prints for an uncaught error: for an `ErrorCall`, the
  // text followed by a line feed and the call stack when there is one.
  virtual std::string displayException() const { return what(); }
};

class ErrorCall : public SomeException {
 public:
  explicit ErrorCall(std::string text, CallStack stack = {});
  const char* what() const noexcept override { return text_.c_str(); }
  const std::string& text() const noexcept { return text_; }
  const CallStack& callStack() const noexcept { return stack_; }
  std::string displayException() const override;

 private:
  std::string text_;
  CallStack stack_;
};

// An impossible case: the file, the span and the construct, shown as
// "<file>:<span>|<construct>".
class PatternMatchFail : public SomeException {
 public:
  PatternMatchFail(std::string file, std::string span, std::string construct);
  const char* what() const noexcept override { return text_.c_str(); }
  const std::string& file() const noexcept { return file_; }
  const std::string& span() const noexcept { return span_; }
  const std::string& construct() const noexcept { return construct_; }

 private:
  std::string file_, span_, construct_, text_;
};

enum class IOErrorType {
  AlreadyExists,
  NoSuchThing,
  ResourceBusy,
  ResourceExhausted,
  EOF_,
  IllegalOperation,
  PermissionDenied,
  UserError,
  UnsatisfiedConstraints,
  SystemError,
  ProtocolError,
  OtherError,
  InvalidArgument,
  InappropriateType,
  HardwareFault,
  UnsupportedOperation,
  TimeExpired,
  ResourceVanished,
  Interrupted,
};

// The description of a kind, such as "does not exist" for `NoSuchThing`.
std::string describeIOErrorType(IOErrorType kind);
// The kind an operating-system error number stands for.
IOErrorType ioErrorTypeOfErrno(int errnum);

class IOError : public SomeException {
 public:
  IOError(IOErrorType kind, std::string location, std::string description,
          std::optional<int> errnum = std::nullopt, std::optional<std::string> path = std::nullopt);
  // "<path>: <location>: <kind description> (<description>)", each part
  // present only when known.
  const char* what() const noexcept override { return text_.c_str(); }
  IOErrorType kind() const noexcept { return kind_; }
  const std::string& location() const noexcept { return location_; }
  const std::string& description() const noexcept { return description_; }
  std::optional<int> errnum() const noexcept { return errnum_; }
  const std::optional<std::string>& path() const noexcept { return path_; }

 private:
  IOErrorType kind_;
  std::string location_, description_;
  std::optional<int> errnum_;
  std::optional<std::string> path_;
  std::string text_;
};

class ArithException : public SomeException {
 public:
  enum Kind { Overflow, Underflow, LossOfPrecision, DivideByZero, Denormal, RatioZeroDenominator };
  explicit ArithException(Kind kind) noexcept : kind_(kind) {}
  // "arithmetic overflow", "arithmetic underflow", "loss of precision",
  // "divide by zero", "denormal", "Ratio has zero denominator".
  const char* what() const noexcept override;
  Kind kind() const noexcept { return kind_; }
  bool operator==(const ArithException& o) const noexcept { return kind_ == o.kind_; }

 private:
  Kind kind_;
};

// A deferred value whose computation demanded the value itself: "<<loop>>".
class NonTermination : public SomeException {
 public:
  const char* what() const noexcept override;
};

[[noreturn]] void throwError(std::string text, CallStack stack = {});
[[noreturn]] void throwPatternMatchFail(std::string file, std::string span, std::string construct);
[[noreturn]] void throwIOError(IOErrorType kind, std::string location, std::string description,
                               std::optional<int> errnum = std::nullopt,
                               std::optional<std::string> path = std::nullopt);
// The `IOError` of a failed system call, from `errno` as it stands.
[[noreturn]] void throwErrno(std::string location, std::optional<std::string> path = std::nullopt);
[[noreturn]] void throwArith(ArithException::Kind kind);
[[noreturn]] void throwLoop();

}  // namespace Control::Exception

}  // namespace tarnik

/*
 * Builds the texts of the platform's exceptions and raises them. The messages of PatternMatchFail
 * and IOError are put together once, in the constructor, and kept, so that what() can hand out a
 * pointer without allocating; ErrorCall adds its call stack only when displayException is asked
 * for it. A failed system call goes through throwErrno, which turns errno into an IOErrorType and
 * a system description, and the IOError constructor joins these with the location and path. The
 * throw functions at the end move their arguments into the exception.
 */
#include <Control/Exception.hpp>

#include <cerrno>
#include <cstring>

namespace tarnik {

namespace Control::Exception {

std::string showSrcLoc(const SrcLoc& loc) {
  return loc.function + ", called at " + loc.file + ":" + std::to_string(loc.startLine) + ":" +
         std::to_string(loc.startColumn) + " in " + loc.package + ":" + loc.module;
}

std::string prettyCallStack(const CallStack& stack) {
  if (stack.empty()) return {};
  std::string out = "CallStack:";
  for (const SrcLoc& loc : stack) out += "\n  " + showSrcLoc(loc);
  return out;
}

ErrorCall::ErrorCall(std::string text, CallStack stack) : text_(std::move(text)), stack_(std::move(stack)) {}

std::string ErrorCall::displayException() const {
  // Without a stack the result equals what(), with no trailing line feed.
  if (stack_.empty()) return text_;
  return text_ + "\n" + prettyCallStack(stack_);
}

PatternMatchFail::PatternMatchFail(std::string file, std::string span, std::string construct)
    : file_(std::move(file)), span_(std::move(span)), construct_(std::move(construct)) {
  // Reads the members because the parameters have already been moved from.
  text_ = file_ + ":" + span_ + "|" + construct_;
}

std::string describeIOErrorType(IOErrorType kind) {
  // There is no default case, so a compiler can warn when a new enumerator has no text here.
  switch (kind) {
    case IOErrorType::AlreadyExists: return "already exists";
    case IOErrorType::NoSuchThing: return "does not exist";
    case IOErrorType::ResourceBusy: return "resource busy";
    case IOErrorType::ResourceExhausted: return "resource exhausted";
    case IOErrorType::EOF_: return "end of file";
    case IOErrorType::IllegalOperation: return "illegal operation";
    case IOErrorType::PermissionDenied: return "permission denied";
    case IOErrorType::UserError: return "user error";
    case IOErrorType::UnsatisfiedConstraints: return "unsatisfied constraints";
    case IOErrorType::SystemError: return "system error";
    case IOErrorType::ProtocolError: return "protocol error";
    case IOErrorType::OtherError: return "failed";
    case IOErrorType::InvalidArgument: return "invalid argument";
    case IOErrorType::InappropriateType: return "inappropriate type";
    case IOErrorType::HardwareFault: return "hardware fault";
    case IOErrorType::UnsupportedOperation: return "unsupported operation";
    case IOErrorType::TimeExpired: return "timeout";
    case IOErrorType::ResourceVanished: return "resource vanished";
    case IOErrorType::Interrupted: return "interrupted";
  }
  // Reached only by a value that is none of the enumerators; it reads the same as OtherError.
  return "failed";
}

IOErrorType ioErrorTypeOfErrno(int errnum) {
  switch (errnum) {
    case EEXIST: return IOErrorType::AlreadyExists;
    case ENOENT: case ENOTDIR: case ENXIO: case ESRCH: return IOErrorType::NoSuchThing;
    case EBUSY: case ETXTBSY: return IOErrorType::ResourceBusy;
    case ENOMEM: case ENOSPC: case EMFILE: case ENFILE: case EAGAIN: case EDQUOT: return IOErrorType::ResourceExhausted;
    case EACCES: case EPERM: case EROFS: return IOErrorType::PermissionDenied;
    case EINVAL: case EBADF: case ENAMETOOLONG: case ELOOP: return IOErrorType::InvalidArgument;
    case EISDIR: case ENOTTY: case ESPIPE: return IOErrorType::InappropriateType;
    case EIO: return IOErrorType::HardwareFault;
    case ENOSYS: case EOPNOTSUPP: return IOErrorType::UnsupportedOperation;
    case ETIMEDOUT: return IOErrorType::TimeExpired;
    case EPIPE: case ECONNRESET: return IOErrorType::ResourceVanished;
    case EINTR: return IOErrorType::Interrupted;
    case EPROTO: return IOErrorType::ProtocolError;
    // Takes every number not listed above, 0 included, so the function never fails.
    default: return IOErrorType::OtherError;
  }
}

IOError::IOError(IOErrorType kind, std::string location, std::string description, std::optional<int> errnum,
                 std::optional<std::string> path)
    : kind_(kind),
      location_(std::move(location)),
      description_(std::move(description)),
      errnum_(errnum),
      path_(std::move(path)) {
  // A path that is present but empty still adds ": ", while an empty location or description adds
  // nothing. Path "a.txt", location "open", NoSuchThing and description "gone" give "a.txt: open:
  // does not exist (gone)". The error number is not part of the text.
  if (path_) text_ += *path_ + ": ";
  if (!location_.empty()) text_ += location_ + ": ";
  text_ += describeIOErrorType(kind_);
  if (!description_.empty()) text_ += " (" + description_ + ")";
}

const char* ArithException::what() const noexcept {
  // Each case returns a string literal, so the pointer stays valid after the exception is
  // destroyed.
  switch (kind_) {
    case Overflow: return "arithmetic overflow";
    case Underflow: return "arithmetic underflow";
    case LossOfPrecision: return "loss of precision";
    case DivideByZero: return "divide by zero";
    case Denormal: return "denormal";
    case RatioZeroDenominator: return "Ratio has zero denominator";
  }
  return "arithmetic error";
}

const char* NonTermination::what() const noexcept { return "<<loop>>"; }

void throwError(std::string text, CallStack stack) { throw ErrorCall(std::move(text), std::move(stack)); }

void throwPatternMatchFail(std::string file, std::string span, std::string construct) {
  throw PatternMatchFail(std::move(file), std::move(span), std::move(construct));
}

void throwIOError(IOErrorType kind, std::string location, std::string description, std::optional<int> errnum,
                  std::optional<std::string> path) {
  throw IOError(kind, std::move(location), std::move(description), errnum, std::move(path));
}

void throwErrno(std::string location, std::optional<std::string> path) {
  // Copied before anything else, since later library calls may change errno; the kind, the
  // description and the stored number then all come from the same value.
  int e = errno;
  throw IOError(ioErrorTypeOfErrno(e), std::move(location), std::strerror(e), e, std::move(path));
}

void throwArith(ArithException::Kind kind) { throw ArithException(kind); }

void throwLoop() { throw NonTermination(); }

}  // namespace Control::Exception

}  // namespace tarnik

/*
 * Builds the failure texts of the array checks and raises them as exceptions. The header's index,
 * length and slice checks call in here only once their condition has failed, so a passing check
 * builds no string. Both raising functions share one text builder and differ in header lines and
 * call-stack entry.
 */
#include <Data/Raduda/Internal/Check.hpp>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::Raduda::Internal::Check {

namespace {

using Control::Exception::SrcLoc;

// The one line number serves both ends of the span, so 87 gives 87:5 to 87:12.
SrcLoc checkEntry(std::int64_t line) {
  return SrcLoc{"error", packageId, "Data.Raduda.Internal.Check", "./Data/Raduda/Internal/Check", line, 5, line, 12};
}

std::string errorText(std::string_view file, Int line, std::string_view location, std::string_view message) {
  std::string text(file);
  text += ':';
  text += std::to_string(line);
  text += " (";
  text += location;
  text += "): ";
  text += message;
  return text;
}

}  // namespace

std::string checkIndex_msg(Int i, Int n) {
  return "index out of bounds (" + std::to_string(i) + "," + std::to_string(n) + ")";
}

std::string checkLength_msg(Int n) { return "negative length " + std::to_string(n); }

// For example (3,5,6) is rejected because only 6 - 3 = 3 elements remain from index 3.
std::string checkSlice_msg(Int i, Int m, Int n) {
  return "invalid slice (" + std::to_string(i) + "," + std::to_string(m) + "," + std::to_string(n) + ")";
}

void error(std::string_view file, Int line, std::string_view location, std::string_view message) {
  Control::Exception::throwError(errorText(file, line, location, message), {checkEntry(87)});
}

void internalError(std::string_view file, Int line, std::string_view location, std::string_view message) {
  std::string text = "*** Internal error in package raduda ***\n";
  text += "*** Please submit a bug report at https://tarnik.dev/issues\n";
  text += errorText(file, line, location, message);
  text += '\n';
  Control::Exception::throwError(std::move(text), {checkEntry(92)});
}

// No else is needed: internalError does not return, so only the other kinds reach error.
void checkError(std::string_view file, Int line, Checks kind, std::string_view location, std::string_view message) {
  if (kind == Checks::Internal) internalError(file, line, location, message);
  error(file, line, location, message);
}

}  // namespace Data::Raduda::Internal::Check

}  // namespace tarnik

/*
 * Holds the non-template parts of the difference list: the helpers that raise its errors, and the
 * conversion of UTF-8 text to code points.
 */
#include <Data/Snocrope/Internal.hpp>

#include <Data/Text.hpp>

namespace tarnik {

namespace Data::Snocrope::Internal {

namespace detail {

namespace {

// One line number serves as both start and end of the reported location, so a span covers columns
// only.
[[noreturn]] void raise(const char* message, std::int64_t line, std::int64_t startColumn, std::int64_t endColumn) {
  throw Control::Exception::ErrorCall(
      message, {{"error", "snocrope-0.1.0-3f9c2a7e", "Data.Snocrope.Internal", "./Data/Snocrope/Internal", line,
                 startColumn, line, endColumn}});
}

}  // namespace

void emptyHead() { raise("Data.Snocrope.head: empty Snocrope", 385, 9, 14); }
void emptyTail() { raise("Data.Snocrope.tail: empty Snocrope", 408, 9, 14); }
void negativeMultiplier() { raise("Data.Snocrope.stimes: negative multiplier", 674, 11, 16); }

// "some" gives a message starting "Data.Snocrope.some:"; unlike raise, no source location is
// attached.
void someOfElements(const char* operation) {
  throw Control::Exception::ErrorCall(std::string("Data.Snocrope.") + operation +
                                      ": a Snocrope with elements has no finite result");
}

}  // namespace detail

Snocrope<char32_t> fromString(std::string_view utf8) {
  Data::Text::Text t = Data::Text::pack(utf8);
  // Copies out every code point now, so nothing is decoded later on demand.
  std::vector<char32_t> chars(t.begin(), t.end());
  return fromList(Data::List::fromRange(chars));
}

}  // namespace Data::Snocrope::Internal

}  // namespace tarnik

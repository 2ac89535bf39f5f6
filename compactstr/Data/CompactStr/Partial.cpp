/*
 * Turns the optional results of the Internal lookups into plain values: each function asks uncons,
 * unsnoc or indexMaybe once and throws an ErrorCall through raise when nothing comes back. No
 * bound is tested here, so those lookups decide what counts as empty or out of range.
 */
#include <Data/CompactStr/Partial.hpp>

namespace tarnik {

namespace Data::CompactStr::Partial {

namespace {

// The one line number fills both the start and the end of the reported location.
[[noreturn]] void raise(const char* message, std::int64_t line, std::int64_t startColumn, std::int64_t endColumn) {
  throw Control::Exception::ErrorCall(
      message, {{"error", "compactstr-0.1.0-3f9c2a7e", "Data.CompactStr.Partial", "src/Data/CompactStr/Partial",
                 line, startColumn, line, endColumn}});
}

}  // namespace

Char head(const CompactStr& t) {
  auto r = Internal::uncons(t);
  if (!r) raise("head: empty CompactStr", 45, 15, 20);
  return r->first;
}

CompactStr tail(const CompactStr& t) {
  auto r = Internal::uncons(t);
  if (!r) raise("tail: empty CompactStr", 57, 15, 20);
  return r->second;
}

CompactStr init(const CompactStr& t) {
  auto r = Internal::unsnoc(t);
  if (!r) raise("init: empty CompactStr", 69, 15, 20);
  return r->first;
}

Char last(const CompactStr& t) {
  auto r = Internal::unsnoc(t);
  if (!r) raise("last: empty CompactStr", 82, 15, 20);
  return r->second;
}

Char index(const CompactStr& t, Int i) {
  auto r = Internal::indexMaybe(t, i);
  if (!r) raise("index: not within CompactStr", 96, 27, 32);
  return *r;
}

}  // namespace Data::CompactStr::Partial

}  // namespace tarnik

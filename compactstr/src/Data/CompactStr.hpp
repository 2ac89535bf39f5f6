/*
 * Builds each prefix and suffix operation as one half of a split: splitAt and span serve the
 * front, splitAtEnd and spanEnd the back, and the other half is dropped. The remaining wrappers
 * rename or adapt an internal operation, and none looks at the bytes itself.
 */
#pragma once
// Compact Unicode strings: the public face, with the cutting and testing
// wrappers over the internal operations.

#include <Data/CompactStr/Internal.hpp>

namespace tarnik {

namespace Data::CompactStr {

using namespace Internal;

inline CompactStr take(Int k, const CompactStr& t) { return splitAt(k, t).first; }
inline CompactStr drop(Int k, const CompactStr& t) { return splitAt(k, t).second; }
inline CompactStr takeEnd(Int k, const CompactStr& t) { return splitAtEnd(k, t).second; }
inline CompactStr dropEnd(Int k, const CompactStr& t) { return splitAtEnd(k, t).first; }
template <class P>
CompactStr takeWhile(P p, const CompactStr& t) {
  return span(std::move(p), t).first;
}
template <class P>
CompactStr dropWhile(P p, const CompactStr& t) {
  return span(std::move(p), t).second;
}
template <class P>
CompactStr takeWhileEnd(P p, const CompactStr& t) {
  return spanEnd(std::move(p), t).second;
}
template <class P>
CompactStr dropWhileEnd(P p, const CompactStr& t) {
  return spanEnd(std::move(p), t).first;
}
template <class P>
std::pair<CompactStr, CompactStr> break_(P p, const CompactStr& t) {
  // The lambda borrows p, which lives until this function returns, and negates it, so the first
  // piece ends just before the first character for which p holds.
  return span([&p](Char c) { return !p(c); }, t);
}
template <class P>
std::pair<CompactStr, CompactStr> breakEnd(P p, const CompactStr& t) {
  return spanEnd([&p](Char c) { return !p(c); }, t);
}
template <class P>
bool any(P p, const CompactStr& t) {
  return find(std::move(p), t).has_value();
}
// `!?`
inline std::optional<Char> opBangQuery(const CompactStr& t, Int i) { return indexMaybe(t, i); }
inline CompactStr pack(std::u32string_view chars) { return fromString(chars); }
inline List<Char> unpack(const CompactStr& t) { return toString(t); }

}  // namespace Data::CompactStr

}  // namespace tarnik

/*
 * Re-exports the string type and its operations from the internal namespace and adds short forms
 * that return one half of a split or turn a predicate round. The cuts by count rest on splitAt and
 * splitAtEnd, the cuts by predicate on span and spanEnd, so their edge cases are settled there.
 * Each wrapper computes both halves and drops one, so a caller that needs both should call the
 * split itself.
 */
#pragma once
// Compact Unicode strings: the public face, with the cutting and testing
// wrappers over the internal operations.

#include <Data/CompactStr/Internal.hpp>

namespace tarnik {

namespace Data::CompactStr {

using Internal::all;
using Internal::append;
using Internal::Char;
using Internal::CompactStr;
using Internal::compactStrDataType;
using Internal::concat;
using Internal::cons;
using Internal::cp2ch;
using Internal::decodeStringShortPrime;
using Internal::dropAround;
using Internal::empty;
using Internal::encodedSize;
using Internal::encodeStringShort;
using Internal::filter;
using Internal::find;
using Internal::findIndex;
using Internal::foldl;
using Internal::foldl1;
using Internal::foldl1Prime;
using Internal::foldlPrime;
using Internal::foldr;
using Internal::foldr1;
using Internal::forEachCodePoint;
using Internal::fromByteString;
using Internal::fromByteStringUnsafe;
using Internal::fromLitAsciiAddrHash;
using Internal::fromLitMUtf8AddrHash;
using Internal::fromShortByteString;
using Internal::fromShortByteStringUnsafe;
using Internal::fromString;
using Internal::fromStringLit;
using Internal::fromText;
using Internal::fromUtf8;
using Internal::indexEndMaybe;
using Internal::indexMaybe;
using Internal::Int;
using Internal::intercalate;
using Internal::intersperse;
using Internal::isAscii;
using Internal::isPrefixOf;
using Internal::isSuffixOf;
using Internal::isValidUtf8;
using Internal::Lazy;
using Internal::length;
using Internal::List;
using Internal::null;
using Internal::packConstr;
using Internal::replaceSurrogate;
using Internal::replicate;
using Internal::reverse;
using Internal::ShortByteString;
using Internal::singleton;
using Internal::singletonPrime;
using Internal::snoc;
using Internal::span;
using Internal::spanEnd;
using Internal::spanEndOffset;
using Internal::spanOffset;
using Internal::split;
using Internal::splitAt;
using Internal::splitAtEnd;
using Internal::stripPrefix;
using Internal::stripSuffix;
using Internal::throwGunfold;
using Internal::toBuilder;
using Internal::toByteString;
using Internal::toShortByteString;
using Internal::toString;
using Internal::toText;
using Internal::uncons;
using Internal::unsnoc;
using Internal::writeUtf8;

// k counts characters, not bytes: take(2, "héllo") gives "hé", which is three bytes long. With k
// at or below zero take is empty and drop returns t; with k past the end it is the other way
// round.
inline CompactStr take(Int k, const CompactStr& t) { return splitAt(k, t).first; }
inline CompactStr drop(Int k, const CompactStr& t) { return splitAt(k, t).second; }
// The kept part is the second half here, as the cut is counted from the end: takeEnd(1, "abc") is
// "c" and dropEnd(1, "abc") is "ab".
inline CompactStr takeEnd(Int k, const CompactStr& t) { return splitAtEnd(k, t).second; }
inline CompactStr dropEnd(Int k, const CompactStr& t) { return splitAtEnd(k, t).first; }
template <class P>
CompactStr takeWhile(P p, const CompactStr& t) {
  return Internal::span(std::move(p), t).first;
}
template <class P>
CompactStr dropWhile(P p, const CompactStr& t) {
  return Internal::span(std::move(p), t).second;
}
template <class P>
CompactStr takeWhileEnd(P p, const CompactStr& t) {
  // spanEnd puts the matching run at the end of the string in its second half, hence second here
  // and first in dropWhileEnd.
  return Internal::spanEnd(std::move(p), t).second;
}
template <class P>
CompactStr dropWhileEnd(P p, const CompactStr& t) {
  return Internal::spanEnd(std::move(p), t).first;
}
template <class P>
std::pair<CompactStr, CompactStr> break_(P p, const CompactStr& t) {
  // Capturing p by reference is enough, since the result holds two strings and no predicate, so
  // nothing refers to p after the return.
  return Internal::span([&p](Char c) { return !p(c); }, t);
}
template <class P>
std::pair<CompactStr, CompactStr> breakEnd(P p, const CompactStr& t) {
  return Internal::spanEnd([&p](Char c) { return !p(c); }, t);
}
template <class P>
bool any(P p, const CompactStr& t) {
  // Only the presence of a match counts, so the character found is dropped.
  return Internal::find(std::move(p), t).has_value();
}
// `!?`
inline std::optional<Char> opBangQuery(const CompactStr& t, Int i) { return indexMaybe(t, i); }
// Surrogates are replaced on the way in, so unpack(pack(s)) can differ from s when s holds any.
inline CompactStr pack(std::u32string_view chars) { return fromString(chars); }
inline Data::List::List<Char> unpack(const CompactStr& t) { return toString(t); }

}  // namespace Data::CompactStr

}  // namespace tarnik

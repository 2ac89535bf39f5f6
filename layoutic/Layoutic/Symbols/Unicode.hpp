/*
 * Supplies typographic marks as one-character documents, and the quotation pairs built from them.
 * As with the ASCII symbols, each mark is a local static per annotation type, created on first use
 * and returned by value. Several marks open one pair and close another, so changing a mark's code
 * point alters every enclosure that calls it.
 */
#pragma once
// Typographic quotation marks, guillemets and a few signs as documents.

#include <Layoutic/Internal.hpp>

namespace tarnik {

namespace Layoutic::Symbols::Unicode {

using Internal::Doc;

template <class A>
Doc<A> b99dquote() {
  static const Doc<A> d = Doc<A>::Char(U'\x201e');
  return d;
}
// U+201C closes the pair in `d9966quotes` but opens the one in `d6699quotes`.
template <class A>
Doc<A> t66dquote() {
  static const Doc<A> d = Doc<A>::Char(U'\x201c');
  return d;
}
template <class A>
Doc<A> t99dquote() {
  static const Doc<A> d = Doc<A>::Char(U'\x201d');
  return d;
}
template <class A>
Doc<A> b9quote() {
  static const Doc<A> d = Doc<A>::Char(U'\x201a');
  return d;
}
// U+2018 likewise has two roles: it closes in `s96quotes` and opens in `s69quotes`.
template <class A>
Doc<A> t6quote() {
  static const Doc<A> d = Doc<A>::Char(U'\x2018');
  return d;
}
template <class A>
Doc<A> t9quote() {
  static const Doc<A> d = Doc<A>::Char(U'\x2019');
  return d;
}
template <class A>
Doc<A> rdGuillemet() {
  // In a U literal the escape is the whole code point, here U+00BB, not a byte of its UTF-8 form.
  static const Doc<A> d = Doc<A>::Char(U'\xbb');
  return d;
}
template <class A>
Doc<A> ldGuillemet() {
  static const Doc<A> d = Doc<A>::Char(U'\xab');
  return d;
}
template <class A>
Doc<A> rsGuillemet() {
  static const Doc<A> d = Doc<A>::Char(U'\x203a');
  return d;
}
template <class A>
Doc<A> lsGuillemet() {
  static const Doc<A> d = Doc<A>::Char(U'\x2039');
  return d;
}
template <class A>
Doc<A> bullet() {
  static const Doc<A> d = Doc<A>::Char(U'\x2022');
  return d;
}
template <class A>
Doc<A> endash() {
  static const Doc<A> d = Doc<A>::Char(U'\x2013');
  return d;
}
// U+20AC takes three bytes in UTF-8, yet `fuse` counts any Char as length 1, so widths must not be
// derived from byte counts.
template <class A>
Doc<A> euro() {
  static const Doc<A> d = Doc<A>::Char(U'\x20ac');
  return d;
}
template <class A>
Doc<A> cent() {
  static const Doc<A> d = Doc<A>::Char(U'\xa2');
  return d;
}
template <class A>
Doc<A> yen() {
  static const Doc<A> d = Doc<A>::Char(U'\xa5');
  return d;
}
template <class A>
Doc<A> pound() {
  static const Doc<A> d = Doc<A>::Char(U'\xa3');
  return d;
}
// Low marks open and high marks close: U+201E, x, U+201C.
template <class A>
Doc<A> d9966quotes(Doc<A> x) {
  return Doc<A>::Cat(Unicode::b99dquote<A>(), Doc<A>::Cat(std::move(x), Unicode::t66dquote<A>()));
}
template <class A>
Doc<A> d6699quotes(Doc<A> x) {
  return Doc<A>::Cat(Unicode::t66dquote<A>(), Doc<A>::Cat(std::move(x), Unicode::t99dquote<A>()));
}
template <class A>
Doc<A> s96quotes(Doc<A> x) {
  return Doc<A>::Cat(Unicode::b9quote<A>(), Doc<A>::Cat(std::move(x), Unicode::t6quote<A>()));
}
template <class A>
Doc<A> s69quotes(Doc<A> x) {
  return Doc<A>::Cat(Unicode::t6quote<A>(), Doc<A>::Cat(std::move(x), Unicode::t9quote<A>()));
}
// The points face the content: U+00BB comes first and U+00AB last, the reverse of
// `dGuillemetsOut`.
template <class A>
Doc<A> dGuillemetsIn(Doc<A> x) {
  return Doc<A>::Cat(Unicode::rdGuillemet<A>(), Doc<A>::Cat(std::move(x), Unicode::ldGuillemet<A>()));
}
template <class A>
Doc<A> dGuillemetsOut(Doc<A> x) {
  return Doc<A>::Cat(Unicode::ldGuillemet<A>(), Doc<A>::Cat(std::move(x), Unicode::rdGuillemet<A>()));
}
template <class A>
Doc<A> sGuillemetsIn(Doc<A> x) {
  return Doc<A>::Cat(Unicode::rsGuillemet<A>(), Doc<A>::Cat(std::move(x), Unicode::lsGuillemet<A>()));
}
// The points face away from the content: U+2039, x, U+203A.
template <class A>
Doc<A> sGuillemetsOut(Doc<A> x) {
  return Doc<A>::Cat(Unicode::lsGuillemet<A>(), Doc<A>::Cat(std::move(x), Unicode::rsGuillemet<A>()));
}

}  // namespace Layoutic::Symbols::Unicode

}  // namespace tarnik

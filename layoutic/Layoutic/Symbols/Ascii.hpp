/*
 * Supplies single-character documents and functions that put a document between two of them. Each
 * character function keeps one function-local static per annotation type A, built on its first
 * call, and returns it by value. The enclosures fetch their delimiters from these functions and
 * move their argument into the inner of two Cat nodes, adding no line break or indentation of
 * their own.
 */
#pragma once
// ASCII punctuation and bracket documents, and the enclosures built on them.

#include <Layoutic/Internal.hpp>

namespace tarnik {

namespace Layoutic::Symbols::Ascii {

using Internal::Doc;

template <class A>
Doc<A> squote() {
  // C++ runs the initialiser of a local static once, even when first calls race, so no extra
  // locking is needed.
  static const Doc<A> d = Doc<A>::Char(U'\x27');
  return d;
}
template <class A>
Doc<A> dquote() {
  static const Doc<A> d = Doc<A>::Char(U'\x22');
  return d;
}
template <class A>
Doc<A> lparen() {
  static const Doc<A> d = Doc<A>::Char(U'\x28');
  return d;
}
template <class A>
Doc<A> rparen() {
  static const Doc<A> d = Doc<A>::Char(U'\x29');
  return d;
}
// The less-than sign U+003C, not a typographic angle bracket.
template <class A>
Doc<A> langle() {
  static const Doc<A> d = Doc<A>::Char(U'\x3c');
  return d;
}
template <class A>
Doc<A> rangle() {
  static const Doc<A> d = Doc<A>::Char(U'\x3e');
  return d;
}
template <class A>
Doc<A> lbracket() {
  static const Doc<A> d = Doc<A>::Char(U'\x5b');
  return d;
}
template <class A>
Doc<A> rbracket() {
  static const Doc<A> d = Doc<A>::Char(U'\x5d');
  return d;
}
template <class A>
Doc<A> lbrace() {
  static const Doc<A> d = Doc<A>::Char(U'\x7b');
  return d;
}
template <class A>
Doc<A> rbrace() {
  static const Doc<A> d = Doc<A>::Char(U'\x7d');
  return d;
}
template <class A>
Doc<A> semi() {
  static const Doc<A> d = Doc<A>::Char(U'\x3b');
  return d;
}
template <class A>
Doc<A> colon() {
  static const Doc<A> d = Doc<A>::Char(U'\x3a');
  return d;
}
template <class A>
Doc<A> comma() {
  static const Doc<A> d = Doc<A>::Char(U'\x2c');
  return d;
}
// A Char node rather than a line document, so layout is offered no break here; `reflow` joins its
// words with `softline` instead.
template <class A>
Doc<A> space() {
  static const Doc<A> d = Doc<A>::Char(U'\x20');
  return d;
}
template <class A>
Doc<A> dot() {
  static const Doc<A> d = Doc<A>::Char(U'\x2e');
  return d;
}
template <class A>
Doc<A> slash() {
  static const Doc<A> d = Doc<A>::Char(U'\x2f');
  return d;
}
template <class A>
Doc<A> equals() {
  static const Doc<A> d = Doc<A>::Char(U'\x3d');
  return d;
}
template <class A>
Doc<A> pipe() {
  static const Doc<A> d = Doc<A>::Char(U'\x7c');
  return d;
}
// The document `fromString` makes of a backslash.
template <class A>
Doc<A> backslash() {
  static const Doc<A> d = Internal::fromString<A>("\\");
  return d;
}
// U+0027 both opens and closes, so nested uses look alike at every level: applied twice to a it
// gives ''a''.
template <class A>
Doc<A> squotes(Doc<A> x) {
  return Doc<A>::Cat(Ascii::squote<A>(), Doc<A>::Cat(std::move(x), Ascii::squote<A>()));
}
template <class A>
Doc<A> dquotes(Doc<A> x) {
  return Doc<A>::Cat(Ascii::dquote<A>(), Doc<A>::Cat(std::move(x), Ascii::dquote<A>()));
}
// The nodes lean right: for Char a the result is Cat('(', Cat('a', ')')). `fuse` can then merge
// from the left, '(' with 'a' and that run with ')', into one Text of length 3.
template <class A>
Doc<A> parens(Doc<A> x) {
  return Doc<A>::Cat(Ascii::lparen<A>(), Doc<A>::Cat(std::move(x), Ascii::rparen<A>()));
}
template <class A>
Doc<A> angles(Doc<A> x) {
  return Doc<A>::Cat(Ascii::langle<A>(), Doc<A>::Cat(std::move(x), Ascii::rangle<A>()));
}
// An Empty argument still gets both delimiters, printing as [].
template <class A>
Doc<A> brackets(Doc<A> x) {
  return Doc<A>::Cat(Ascii::lbracket<A>(), Doc<A>::Cat(std::move(x), Ascii::rbracket<A>()));
}
template <class A>
Doc<A> braces(Doc<A> x) {
  return Doc<A>::Cat(Ascii::lbrace<A>(), Doc<A>::Cat(std::move(x), Ascii::rbrace<A>()));
}

}  // namespace Layoutic::Symbols::Ascii

}  // namespace tarnik

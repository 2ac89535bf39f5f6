/*
 * Writes a map as text and reads it back, and lets the generic class instances reach both. Writing
 * walks the entries with a cursor and appends straight to the caller's string. Reading builds a
 * parser from smaller ones: a pair parser, a list of such pairs, then the word before the list,
 * and the parsed pairs go through fromList. The Show and Read instances plug in the element types'
 * own instances, while Show1 and Read1 take the value's writer or reader from the caller. Eq1 and
 * Ord1 only forward to the lifted comparisons.
 */
#pragma once
// Text form and reading: "fromList [(k,v),...]" in entry order, in
// parentheses above precedence 10.

#include <Data/Functor/Classes.hpp>
#include <Data/HashMap/Internal/Compare.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

// The map's text with the given key and value writers ((precedence, x, out)),
// each called at precedence 0.
template <class SK, class SV, class K, class V>
void liftShowsPrec2(const SK& sk, const SV& sv, Int d, const HashMap<K, V>& m, std::string& out) {
  // At d = 10 the text is bare; at d = 11, as for a constructor's argument, a map holding 1 -> 2
  // comes out as "(fromList [(1,2)])". The test is repeated at the end and must stay the same
  // there, or the parentheses no longer match.
  if (d > 10) out += '(';
  out += "fromList [";
  EntryCursor<K, V> c(m);
  bool first = true;
  // An empty map skips the loop and gives "fromList []".
  while (const L<K, V>* e = c.next()) {
    if (!first) out += ',';
    first = false;
    out += '(';
    sk(Int{0}, e->key, out);
    out += ',';
    // Writing forces the value, so showing a map runs each deferred computation in it.
    sv(Int{0}, e->value.force(), out);
    out += ')';
  }
  out += ']';
  if (d > 10) out += ')';
}

namespace detail {
// "(" key "," value ")", the two read by rk and rv at precedence 0.
template <class K, class V>
tarnik::Text::Read::ReadPrec<std::pair<K, V>> readPairWith(tarnik::Text::Read::ReadPrec<K> rk, tarnik::Text::Read::ReadPrec<V> rv) {
  namespace RP = tarnik::Text::ParserCombinators::ReadPrec;
  using tarnik::Text::Read::expectP;
  using tarnik::Text::Read::Lex::Punc;
  using tarnik::Data::Unit::Unit;
  // Traced on "(1,2)": "(" is consumed, k = 1 is read, then ",", then v = 2, and ")" completes the
  // pair (1, 2). The lambdas capture by copy because they run later, when the parser is applied,
  // after this function has returned.
  return tarnik::Text::Read::parens(RP::bind(expectP(Punc{"("}), [rk, rv](Unit) {
    // reset is needed since the surrounding parser runs at precedence 10; without it a key that
    // needs a lower precedence would be refused although the pair's own punctuation already
    // delimits it.
    return RP::bind(RP::reset(rk), [rv](const K& k) {
      return RP::bind(expectP(Punc{","}), [rv, k](Unit) {
        return RP::bind(RP::reset(rv), [k](const V& v) {
          return RP::fmap([k, v](Unit) { return std::pair<K, V>(k, v); }, expectP(Punc{")"}));
        });
      });
    });
  }));
}
}  // namespace detail

// The parser of the map's text: "fromList" and a list of pairs, bare at
// precedence 10 or less, in any parentheses at any precedence.
template <class K, class V>
tarnik::Text::Read::ReadPrec<HashMap<K, V>> liftReadPrec(tarnik::Text::Read::ReadPrec<V> rv) {
  namespace RP = tarnik::Text::ParserCombinators::ReadPrec;
  // Only the value parser is a parameter; the key parser comes from K's Read instance.
  auto pairs = tarnik::Text::Read::list(detail::readPairWith<K, V>(tarnik::Text::Read::Read<K>::readPrec(), std::move(rv)));
  return tarnik::Text::Read::parens(
      RP::prec(10, RP::bind(tarnik::Text::Read::expectP(tarnik::Text::Read::Lex::Ident{"fromList"}), [pairs](tarnik::Data::Unit::Unit) {
                 // The text is not trusted to be in entry order: the map is rebuilt from the
                 // pairs, so they may be listed in another order than the one the writer uses.
                 return RP::fmap([](const std::vector<std::pair<K, V>>& ps) { return Internal::fromList(ps); }, pairs);
               })));
}

}  // namespace Data::HashMap::Internal

// Both element writers get the precedence passed on by liftShowsPrec2, which is 0 inside a pair.
template <class K, class V>
  requires tarnik::Text::Show::IsShow<K> && tarnik::Text::Show::IsShow<V>
struct tarnik::Text::Show::Show<tarnik::Data::HashMap::Internal::HashMap<K, V>>
    : tarnik::Text::Show::ShowDefaults<tarnik::Data::HashMap::Internal::HashMap<K, V>> {
  static void showsPrec(tarnik::Data::Int::Int d, const tarnik::Data::HashMap::Internal::HashMap<K, V>& m, std::string& out) {
    tarnik::Data::HashMap::Internal::liftShowsPrec2(
        [](tarnik::Data::Int::Int p, const K& k, std::string& o) { tarnik::Text::Show::Show<K>::showsPrec(p, k, o); },
        [](tarnik::Data::Int::Int p, const V& v, std::string& o) { tarnik::Text::Show::Show<V>::showsPrec(p, v, o); }, d, m, out);
  }
};

// Unlike Show, this needs K to be hashable, because reading has to build a new map.
template <class K, class V>
  requires tarnik::Text::Read::IsRead<K> && tarnik::Text::Read::IsRead<V> && tarnik::Data::Hashable::IsHashable<K>
struct tarnik::Text::Read::Read<tarnik::Data::HashMap::Internal::HashMap<K, V>>
    : tarnik::Text::Read::ReadDefaults<tarnik::Data::HashMap::Internal::HashMap<K, V>> {
  static tarnik::Text::Read::ReadPrec<tarnik::Data::HashMap::Internal::HashMap<K, V>> readPrec() {
    return tarnik::Data::HashMap::Internal::liftReadPrec<K, V>(tarnik::Text::Read::Read<V>::readPrec());
  }
};

// The one-parameter forms over the values; keys use their own instances.
template <class K>
struct tarnik::Data::Functor::Classes::Show1<tarnik::Data::HashMap::Internal::HashMap<K>>
    : tarnik::Data::Functor::Classes::Show1Defaults<tarnik::Data::HashMap::Internal::HashMap<K>> {
  // The list writer goes unnamed: the map's list holds pairs, not bare values, so liftShowsPrec2
  // writes the brackets and commas itself.
  template <class SP, class SL, class V>
  static void liftShowsPrec(const SP& sp, const SL&, tarnik::Data::Int::Int d, const tarnik::Data::HashMap::Internal::HashMap<K, V>& m,
                            std::string& out) {
    tarnik::Data::HashMap::Internal::liftShowsPrec2(
        [](tarnik::Data::Int::Int p, const K& k, std::string& o) { tarnik::Text::Show::Show<K>::showsPrec(p, k, o); }, sp, d, m, out);
  }
};
template <class K>
struct tarnik::Data::Functor::Classes::Read1<tarnik::Data::HashMap::Internal::HashMap<K>>
    : tarnik::Data::Functor::Classes::Read1Defaults<tarnik::Data::HashMap::Internal::HashMap<K>> {
  // The reader for a list of A is likewise ignored, since the list in the text is one of pairs.
  template <class A>
  static auto liftReadPrec(tarnik::Text::Read::ReadPrec<A> rp, tarnik::Text::Read::ReadPrec<std::vector<A>>) {
    return tarnik::Data::HashMap::Internal::liftReadPrec<K, A>(std::move(rp));
  }
};
template <class K>
struct tarnik::Data::Functor::Classes::Eq1<tarnik::Data::HashMap::Internal::HashMap<K>> {
  // The two maps may differ in value type; eq is what relates an A to a B. The call is fully
  // qualified because a bare liftEq would find this member instead.
  template <class E, class A, class B>
  static bool liftEq(const E& eq, const tarnik::Data::HashMap::Internal::HashMap<K, A>& a,
                     const tarnik::Data::HashMap::Internal::HashMap<K, B>& b) {
    return tarnik::Data::HashMap::Internal::liftEq(eq, a, b);
  }
};
template <class K>
struct tarnik::Data::Functor::Classes::Ord1<tarnik::Data::HashMap::Internal::HashMap<K>> {
  template <class C, class A, class B>
  static tarnik::Data::Ord::Ordering liftCompare(const C& c, const tarnik::Data::HashMap::Internal::HashMap<K, A>& a,
                                         const tarnik::Data::HashMap::Internal::HashMap<K, B>& b) {
    return tarnik::Data::HashMap::Internal::liftCompare(c, a, b);
  }
};

}  // namespace tarnik

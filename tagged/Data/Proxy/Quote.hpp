#pragma once
// Quoters that turn type names written in text into `Proxy` values,
// patterns and types while a program is built.
//
// `pr` reads a comma-separated list: no name gives the empty type-level
// list, one name a type constructor (upper-case first letter) or a type
// variable, several names the type-level list of those constructors; each
// piece keeps only its first word. `pr1` takes the whole text as one name
// and gives the one-element type-level list of it. Their declaration
// quoters are undefined: using either in declaration position raises the
// undefined-value error.

#include <string>

#include <Language/Quote.hpp>

namespace tarnik {

namespace Data::Proxy::Quote {

// The first word: leading white space dropped, then everything up to the
// next white space.
std::string strip(const std::string& s);

// The type `pr` reads from s.
Language::Quote::Type proxyArgument(const std::string& s);
// The type `pr1` reads from s; raises "Empty string passed to pr1" for an
// empty s.
Language::Quote::Type proxyArgument1(const std::string& s);

// `Proxy` applied to t, as a type, an expression with that signature and a
// pattern with that signature.
Language::Quote::Type proxyType(Language::Quote::Type t);
Language::Quote::Exp proxyExp(Language::Quote::Type t);
Language::Quote::Pat proxyPat(Language::Quote::Type t);

const Language::Quote::QuasiQuoter& pr();
const Language::Quote::QuasiQuoter& pr1();

}  // namespace Data::Proxy::Quote

}  // namespace tarnik

/*
 * Turns the text of a quotation into a type and wraps it in `Proxy` as an expression, a pattern or
 * a type. Text goes first through `proxyArgument` or `proxyArgument1`, which build the type, and
 * then through `proxyExp`, `proxyPat` or `proxyType`. The two quoters `pr` and `pr1` differ in the
 * parser they call and in the source position their declaration error reports.
 */
#include <Data/Proxy/Quote.hpp>

#include <vector>

#include <Control/Exception.hpp>
#include <Data/Char.hpp>
#include <Data/Lazy.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace Data::Proxy::Quote {

namespace Q = Language::Quote;
using Control::Exception::SrcLoc;

namespace {

const char* const package = "tagged-0.1.0-3f9c2a7e";
const char* const basePackage = "platform-0.1.0-3f9c2a7e";

bool isWhite(char32_t c) { return tarnik::Data::Char::isSpace(c); }

// The code point at i, and the index after it.
char32_t next(const std::string& s, std::size_t& i) { return tarnik::Data::Utf8::decodeLenient(s, i); }

// Empty text counts as not upper-case, so `next` is never asked to decode past the end.
bool startsUpper(const std::string& s) {
  std::size_t i = 0;
  return !s.empty() && tarnik::Data::Char::isUpper(next(s, i));
}

Q::Type named(const std::string& piece) {
  return startsUpper(piece) ? Q::conT(Q::mkName(piece)) : Q::varT(Q::mkName(piece));
}

// Applies the promoted cons to one argument at a time, giving head : tail.
Q::Type cons(Q::Type head, Q::Type tail) { return Q::appT(Q::appT(Q::promotedConsT(), std::move(head)), std::move(tail)); }

[[noreturn]] void undefinedAt(tarnik::Data::Int::Int line, tarnik::Data::Int::Int from, tarnik::Data::Int::Int to) {
  throw Control::Exception::ErrorCall(
      "Prelude.undefined", {SrcLoc{"undefined", package, "Data.Proxy.Quote", "src/Data/Proxy/Quote", line, from, line, to}});
}

}  // namespace

std::string strip(const std::string& s) {
  std::size_t i = 0;
  std::size_t start = s.size();
  while (i < s.size()) {
    // `next` moves i past the code point, so its start is saved first. If all of s is white space,
    // start stays at s.size() and the result is empty.
    std::size_t at = i;
    if (!isWhite(next(s, i))) {
      start = at;
      break;
    }
  }
  std::size_t end = start;
  for (std::size_t j = start; j < s.size();) {
    if (isWhite(next(s, j))) break;
    // end follows the last code point that is not white, so "  ab cd" gives start 2, end 4 and the
    // result "ab".
    end = j;
  }
  return s.substr(start, end - start);
}

Q::Type proxyArgument(const std::string& s) {
  std::vector<std::string> pieces;
  if (!s.empty()) {
    std::size_t from = 0;
    for (;;) {
      std::size_t comma = s.find(',', from);
      if (comma == std::string::npos) {
        // A trailing comma adds no piece: "A,B," gives two. An empty stretch between commas does
        // give one, so "A,,B" gives three.
        if (from < s.size()) pieces.push_back(s.substr(from));
        break;
      }
      pieces.push_back(s.substr(from, comma - from));
      from = comma + 1;
    }
  }
  for (auto& p : pieces) p = strip(p);
  if (pieces.empty()) return Q::promotedNilT();
  if (pieces.size() == 1 && !pieces[0].empty()) return named(pieces[0]);
  Q::Type list = Q::promotedNilT();
  // Consing from the back keeps the written order: for "A,B" the list is first B : [], then A : (B
  // : []). Every name here becomes a constructor, whatever the case of its first letter.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) list = cons(Q::conT(Q::mkName(*it)), list);
  return list;
}

Q::Type proxyArgument1(const std::string& s) {
  if (s.empty())
    throw Control::Exception::ErrorCall(
        "Empty string passed to pr1", {SrcLoc{"error", package, "Data.Proxy.Quote", "src/Data/Proxy/Quote", 88, 10, 88, 15}});
  // The text is neither split nor stripped, so commas and white space become part of the name.
  return cons(named(s), Q::promotedNilT());
}

Q::Type proxyType(Q::Type t) { return Q::appT(Q::conT(Q::mkNameG_tc(basePackage, "Data.Proxy", "Proxy")), std::move(t)); }
Q::Exp proxyExp(Q::Type t) { return Q::sigE(Q::conE(Q::mkNameG_d(basePackage, "Data.Proxy", "Proxy")), proxyType(std::move(t))); }
Q::Pat proxyPat(Q::Type t) {
  return Q::sigP(Q::conP(Q::mkNameG_d(basePackage, "Data.Proxy", "Proxy"), {}, {}), proxyType(std::move(t)));
}

const Q::QuasiQuoter& pr() {
  // The four functions serve expressions, patterns, types and declarations, in that order. The
  // last spells out its return type because its body returns nothing, and a deduced void would not
  // fit the declaration slot.
  return tarnik::Data::Lazy::once([] {
    return Q::QuasiQuoter{[](const std::string& s) { return proxyExp(proxyArgument(s)); },
                          [](const std::string& s) { return proxyPat(proxyArgument(s)); },
                          [](const std::string& s) { return proxyType(proxyArgument(s)); },
                          [](const std::string&) -> std::vector<Q::Dec> { undefinedAt(58, 79, 88); }};
  });
}

const Q::QuasiQuoter& pr1() {
  return tarnik::Data::Lazy::once([] {
    return Q::QuasiQuoter{[](const std::string& s) { return proxyExp(proxyArgument1(s)); },
                          [](const std::string& s) { return proxyPat(proxyArgument1(s)); },
                          [](const std::string& s) { return proxyType(proxyArgument1(s)); },
                          [](const std::string&) -> std::vector<Q::Dec> { undefinedAt(82, 80, 89); }};
  });
}

}  // namespace Data::Proxy::Quote

}  // namespace tarnik

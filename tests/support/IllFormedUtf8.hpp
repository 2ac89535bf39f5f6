#pragma once
// Ill-formed UTF-8 and what the suite's replacing decoders make of it. Every
// decoder that takes bytes gives `asBytes`: one U+FFFD for each maximal
// ill-formed subpart. A text made from a string gives `asString`, which
// differs only where a surrogate's three bytes stand: a string may carry a
// surrogate, and a text stores that one character as one U+FFFD.
#include <string>
#include <vector>

namespace tarnik {

namespace testsupport {

struct IllFormedUtf8 {
  const char* name;
  std::string bytes;
  std::u32string asBytes;
  std::u32string asString;
};

inline const std::vector<IllFormedUtf8>& illFormedUtf8() {
  static const std::vector<IllFormedUtf8> cases = [] {
    std::vector<IllFormedUtf8> v = {
        {"surrogate", "a\xED\xA0\x80z", U"a\uFFFD\uFFFD\uFFFDz", U"a\uFFFDz"},
        {"low surrogate", "\xED\xBF\xBF", U"\uFFFD\uFFFD\uFFFD", U"\uFFFD"},
        {"surrogate cut off by the end", "\xED\xA0", U"\uFFFD\uFFFD", {}},
        {"last before the surrogates", "\xED\x9F\xBF", U"\uD7FF", {}},
        {"two-byte form cut off by the end", "x\xC3", U"x\uFFFD", {}},
        {"two-byte form cut short", "\xC3(", U"\uFFFD(", {}},
        {"three-byte form cut off by the end", "x\xE2\x82", U"x\uFFFD", {}},
        {"three-byte form cut short", "\xE2\x82" "A", U"\uFFFDA", {}},
        {"three-byte lead alone", "\xE2" "AB", U"\uFFFDAB", {}},
        {"four-byte form cut off by the end", "\xF0\x9F\x98", U"\uFFFD", {}},
        {"four-byte form cut short", "\xF0\x9F\x98!", U"\uFFFD!", {}},
        {"overlong two-byte forms (C0, C1)", "\xC0\x80\xC1\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD", {}},
        {"overlong three-byte forms", "\xE0\x80\x80\xE0\x9F\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", {}},
        {"overlong four-byte form", "\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD", {}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", {}},
        {"leads F5 to FF", "\xF5\x80\xF8\x88\x80\x80\x80\xFE\xFF",
         U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", {}},
        {"lone continuation bytes", "a\x80\xBF" "b", U"a\uFFFD\uFFFDb", {}},
        {"parts of every length in a row", "a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d",
         U"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd", {}},
        {"well-formed at the edges", "\xC2\x80\xE0\xA0\x80\xF4\x8F\xBF\xBF\xEF\xBF\xBD",
         U"\u0080\u0800\U0010FFFF\uFFFD", {}},
    };
    for (auto& c : v)
      if (c.asString.empty()) c.asString = c.asBytes;
    return v;
  }();
  return cases;
}

}  // namespace testsupport

}  // namespace tarnik

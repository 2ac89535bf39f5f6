#pragma once
// Edit distance: insertions, deletions, substitutions and exchanges of
// neighbours each cost 1. An exchange is found by looking ahead one element
// on both sides, so overlapping exchanges cost less than in the restricted
// form.
#include <Data/Int.hpp>
#include <Data/Utf8.hpp>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <vector>

namespace tarnik {

namespace Argwise::Help::Levenshtein {

using Data::Int::Int;

// Computed row by row; each row needs only the one above it.
template <class Eq, class Seq>
Int editDistance(Eq eq, const Seq& a, const Seq& b) {
  const std::size_t m = std::size(a), n = std::size(b);
  std::vector<Int> prev(n + 1), cur(n + 1);
  for (std::size_t j = 0; j <= n; ++j) prev[j] = static_cast<Int>(j);
  for (std::size_t i = 1; i <= m; ++i) {
    cur[0] = static_cast<Int>(i);
    for (std::size_t j = 1; j <= n; ++j) {
      const auto& ai = a[i - 1];
      const auto& bj = b[j - 1];
      if (i < m && j < n && eq(a[i], bj) && eq(ai, b[j])) {
        cur[j] = prev[j - 1];
      } else if (eq(ai, bj)) {
        cur[j] = prev[j - 1];
      } else {
        cur[j] = 1 + std::min({cur[j - 1], prev[j - 1], prev[j]});
      }
    }
    std::swap(prev, cur);
  }
  return prev[n];
}

// Over the characters of two texts (code points; a combining mark is one of
// its own), not their bytes. A byte that starts no character counts as one,
// U+FFFD, so any word a program is given has a distance.
inline Int editDistance(std::string_view a, std::string_view b) {
  return editDistance([](char32_t x, char32_t y) { return x == y; }, Data::Utf8::codePoints(a),
                      Data::Utf8::codePoints(b));
}

}  // namespace Argwise::Help::Levenshtein

}  // namespace tarnik

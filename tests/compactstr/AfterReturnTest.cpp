// Lazy folds and splits of compact strings made with a caller's function that
// holds state, forced after the call has returned.
#include "support/AfterReturn.hpp"

#include <Data/CompactStr.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnik {
namespace compactstr_after_return_tests {

namespace I = Data::CompactStr::Internal;
using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::List::List;
using I::Char;
using testsupport::heldBias;
using Pieces = std::vector<std::u32string>;
using Force = std::function<Pieces()>;

std::u32string chars(const List<Char>& cs) {
  std::u32string out;
  for (Char c : cs) out.push_back(c);
  return out;
}

// Each step keeps the deferred accumulator unforced inside its result.
[[gnu::noinline]] Force foldlCase() {
  Lazy<List<Char>> r = I::foldl(
      [b = heldBias()](const List<Char>& acc, Char c) { return Data::List::cons(Char(c + *b - 1000), acc); },
      Lazy<List<Char>>(List<Char>()), I::fromString(U"abc"));
  return [r] { return Pieces{chars(r.force())}; };
}
// f keeps the deferred rest inside the list it gives.
[[gnu::noinline]] Force foldrCase() {
  List<Char> r = I::foldr(
      [b = heldBias()](Char c, Lazy<List<Char>> rest) {
        return Data::List::cons(Char(c + *b - 999), List<Char>::delay([rest] { return rest.force(); }));
      },
      Lazy<List<Char>>(List<Char>()), I::fromString(U"abc"));
  return [r] { return Pieces{chars(r)}; };
}
[[gnu::noinline]] Force splitCase() {
  List<I::CompactStr> parts = I::split([b = heldBias()](Char c) { return c + *b == U',' + 1000; }, I::fromString(U"ab,c,,d"));
  return [parts] {
    Pieces out;
    for (const I::CompactStr& p : parts) out.push_back(chars(I::toString(p)));
    return out;
  };
}

TEST(AfterReturn, DeferredResultsOwnTheirFunction) {
  testsupport::expectAfterReturn<Pieces>({
      {"foldl", foldlCase, {U"cba"}},
      {"foldr", foldrCase, {U"bcd"}},
      {"split", splitCase, {U"ab", U"c", U"", U"d"}},
  });
}

}  // namespace compactstr_after_return_tests
}  // namespace tarnik

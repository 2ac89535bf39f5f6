/*
 * Runs list searches over a lazily produced list of 100,000 counted elements and checks two things
 * per case: the number the reader returns, and the peak `E::most`, which has to stay below 100.
 * Each reader takes its list by value and moves it onward, because a handle left on the first cell
 * would keep every cell made after it reachable.
 */
#include <Data/List.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "../support/LiveElements.hpp"

// Named, so that its using-directive and helpers stay out of the files beside it.
namespace list_streaming_tests {

using namespace tarnik;
using namespace Data::List;

using E = testsupport::LiveElement;

constexpr Int kCount = 100'000;

// 0, 1, ..., kCount - 1, each cell made as it is first read.
List<E> counting() {
  return unfoldr(
      [](Int i) -> std::optional<std::pair<E, Int>> {
        // Tested before an element is made, so the last one is kCount - 1 = 99,999.
        if (i == kCount) return std::nullopt;
        return std::pair(E(i), i + 1);
      },
      Int{0});
}

bool isLast(const E& x) { return x.n == kCount - 1; }
bool beforeLast(const E& x) { return x.n < kCount - 1; }

TEST(ListStreaming, SearchesLetGoOfTheCellsTheyPass) {
  struct Case {
    const char* name;
    // Reads what it makes of the list, holding no cell it has passed.
    std::function<Int(List<E>)> read;
    Int expected;
  };
  const Case cases[] = {
      {"filter", [](List<E> xs) { return length(filter(isLast, std::move(xs))); }, 1},
      {"dropWhile", [](List<E> xs) { return length(dropWhile(beforeLast, std::move(xs))); }, 1},
      {"find", [](List<E> xs) { return find(isLast, std::move(xs))->n; }, kCount - 1},
      {"span, the prefix read while the rest waits",
       [](List<E> xs) {
         auto [prefix, rest] = span(beforeLast, std::move(xs));
         Int n = length(std::move(prefix));
         // Both lengths go into one number: 99,999 before the split and 1 after give 10 * 99,999 +
         // 1 = 999,991.
         return 10 * n + length(std::move(rest));
       },
       10 * (kCount - 1) + 1},
      {"span, the rest read with the prefix dropped",
       [](List<E> xs) {
         auto [prefix, rest] = span(beforeLast, std::move(xs));
         // An unread prefix must still be able to yield its 99,999 elements, so holding it would
         // keep them reachable while the rest is read.
         prefix = List<E>();
         return length(std::move(rest));
       },
       1},
      {"break_, the prefix read while the rest waits",
       [](List<E> xs) {
         auto [prefix, rest] = break_(isLast, std::move(xs));
         Int n = length(std::move(prefix));
         return 10 * n + length(std::move(rest));
       },
       10 * (kCount - 1) + 1},
      {"partition, one side read while the other waits",
       [](List<E> xs) {
         auto [yes, no] = partition(beforeLast, std::move(xs));
         Int n = length(std::move(yes));
         return 10 * n + length(std::move(no));
       },
       10 * (kCount - 1) + 1},
      {"partition, one side read with the other dropped",
       [](List<E> xs) {
         auto [yes, no] = partition([](const E& x) { return x.n % 2 == 0; }, std::move(xs));
         no = List<E>();
         return length(std::move(yes));
       },
       kCount / 2},
  };
  for (const Case& c : cases) {
    // Restarted before `counting()` builds the list, so one case's peak does not carry into the
    // next.
    E::startCounting();
    EXPECT_EQ(c.read(counting()), c.expected) << c.name;
    EXPECT_LT(E::most, 100) << c.name;
  }
}

}  // namespace list_streaming_tests

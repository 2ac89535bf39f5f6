// Lists whose elements are known when their cell is built: an element's cell
// shares its block with the list cell, and either may outlive the other.
#include <Data/List.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <Control/Exception.hpp>

using namespace tarnik;

// Named, so that its using-directive and helpers stay out of the files beside it.
namespace list_cell_tests {

using namespace Data::List;
using Data::Lazy::Lazy;

namespace {

constexpr Int kMillion = 1'000'000;

// An element that counts its live copies, and owns heap memory so that the
// sanitizer build sees one destroyed twice or never.
struct Tracked {
  static inline std::atomic<int> live{0};
  explicit Tracked(int n) : text(std::to_string(n) + std::string(24, '.')) { ++live; }
  Tracked(const Tracked& o) : text(o.text) { ++live; }
  Tracked(Tracked&& o) noexcept : text(std::move(o.text)) { ++live; }
  Tracked& operator=(const Tracked&) = default;
  ~Tracked() { --live; }
  int n() const { return std::stoi(text); }
  std::string text;
};

// The ways of building a list of known elements 0 .. count-1.
const std::vector<std::pair<const char*, std::function<List<Tracked>(int)>>>& builders() {
  static const std::vector<std::pair<const char*, std::function<List<Tracked>(int)>>> all{
      {"unfoldr",
       [](int count) {
         return unfoldr(
             [count](int i) {
               return i < count ? std::optional<std::pair<Tracked, int>>({Tracked(i), i + 1}) : std::nullopt;
             },
             0);
       }},
      {"fromGenerator",
       [](int count) {
         return fromGenerator(
             [i = 0, count]() mutable { return i < count ? std::optional<Tracked>(Tracked(i++)) : std::nullopt; });
       }},
      {"cons",
       [](int count) {
         List<Tracked> xs;
         for (int i = count - 1; i >= 0; --i) xs = cons(Tracked(i), std::move(xs));
         return xs;
       }},
      {"fromVector",
       [](int count) {
         std::vector<Tracked> v;
         for (int i = 0; i < count; ++i) v.emplace_back(i);
         return fromVector(std::move(v));
       }},
  };
  return all;
}

std::vector<Lazy<Tracked>> heads(const List<Tracked>& xs) {
  std::vector<Lazy<Tracked>> out;
  for (auto it = xs.begin(); it != std::default_sentinel; ++it) out.push_back(it.rest().cell()->head);
  return out;
}

TEST(ListCell, ElementsAndListsOutliveEachOther) {
  for (const auto& [name, build] : builders()) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Tracked::live.load(), 0);
    {
      // The list goes first: each element stays readable through its handle.
      auto xs = build(100);
      auto hs = heads(xs);
      xs = List<Tracked>();
      ASSERT_EQ(hs.size(), 100u);
      for (int i = 0; i < 100; ++i) EXPECT_EQ(hs[i]->n(), i);
      EXPECT_EQ(Tracked::live.load(), 100);
    }
    EXPECT_EQ(Tracked::live.load(), 0);
    {
      // The elements' handles go first: the list still reads them.
      auto xs = build(100);
      heads(xs);
      Int total = 0;
      for (const Tracked& t : xs) total += t.n();
      EXPECT_EQ(total, 99 * 100 / 2);
    }
    EXPECT_EQ(Tracked::live.load(), 0);
  }
}

TEST(ListCell, AnElementIsUniqueOnlyOnceItsListIsGone) {
  for (const auto& [name, build] : builders()) {
    SCOPED_TRACE(name);
    auto xs = build(2);
    Lazy<Tracked> first = xs.cell()->head;
    EXPECT_FALSE(first.isUnique());
    xs = List<Tracked>();
    EXPECT_TRUE(first.isUnique());
    const char* data = first->text.data();
    Tracked taken = std::move(first).consume();
    EXPECT_EQ(taken.text.data(), data);
    EXPECT_EQ(taken.n(), 0);
  }
  EXPECT_EQ(Tracked::live.load(), 0);
}

TEST(ListCell, ProducersRunOncePerCellAcrossThreads) {
  for (int round = 0; round < 10; ++round) {
    std::atomic<int> calls{0};
    auto xs = unfoldr(
        [&calls](Int i) {
          calls.fetch_add(1, std::memory_order_relaxed);
          return i < 10'000 ? std::optional<std::pair<Int, Int>>({i, i + 1}) : std::nullopt;
        },
        Int(0));
    std::vector<std::thread> threads;
    std::vector<Int> totals(8);
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([t, xs, &totals] { totals[t] = foldlPrime(std::plus<>(), Int(0), xs); });
    xs = List<Int>();
    for (auto& t : threads) t.join();
    for (Int total : totals) EXPECT_EQ(total, Int(10'000) * 9'999 / 2);
    EXPECT_EQ(calls.load(), 10'001);
  }
}

TEST(ListCell, AFailingProducerRaisesOnEveryDemand) {
  int calls = 0;
  auto xs = unfoldr(
      [&calls](int i) -> std::optional<std::pair<Tracked, int>> {
        ++calls;
        if (i == 3) throw std::runtime_error("no fourth");
        return std::pair<Tracked, int>(Tracked(i), i + 1);
      },
      0);
  EXPECT_EQ(opBangBang(xs, 2).n(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_THROW(opBangBang(xs, 3), std::runtime_error);
  EXPECT_EQ(calls, 4);
  xs = List<Tracked>();
  EXPECT_EQ(Tracked::live.load(), 0);
}

TEST(ListCell, AProducerDemandingItsOwnCellIsALoop) {
  struct Holder {
    List<int> xs;
  };
  auto holder = std::make_shared<Holder>();
  holder->xs = fromGenerator([h = holder.get()] { return std::optional<int>(head(h->xs)); });
  EXPECT_THROW(head(holder->xs), Control::Exception::NonTermination);
  EXPECT_THROW(head(holder->xs), Control::Exception::NonTermination);
  holder->xs = List<int>();
}

// A node is its cons's two handles, the empty node none: it must hold and
// release exactly what a cons would, and tell the two states apart.
TEST(ListCell, ANodeHoldsItsConsOrNothing) {
  using N = List<Tracked>::Node;
  EXPECT_FALSE(N());
  EXPECT_FALSE(N(std::nullopt).has_value());
  {
    N n(Cons<Tracked>{Lazy<Tracked>(Tracked(7)), List<Tracked>()});
    ASSERT_TRUE(n.has_value());
    N copy = n;
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->head.sameCell(n->head));
    EXPECT_EQ((*copy).head->n(), 7);
    EXPECT_EQ(copy->tail.cell(), nullptr);
    N moved = std::move(n);
    EXPECT_TRUE(moved);
    EXPECT_FALSE(n);
    copy = N();
    moved = N(std::nullopt);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Tracked::live.load(), 0);
  }
  // The empty list's node, and a list's last node, read as nothing.
  EXPECT_FALSE(List<Tracked>().force());
  EXPECT_FALSE(fromGenerator([] { return std::optional<Tracked>(); }).force());
  EXPECT_EQ(Tracked::live.load(), 0);
}

TEST(ListCell, AMillionCellsAndTheirElementsAreReleasedWithoutRecursion) {
  auto count = [](Int i) { return i < kMillion ? std::optional<std::pair<Int, Int>>({i, i + 1}) : std::nullopt; };
  {
    auto xs = unfoldr(count, Int(0));
    EXPECT_EQ(length(xs), kMillion);
  }
  {
    // Every element held apart from the list, then the list dropped first.
    auto xs = unfoldr(count, Int(0));
    std::vector<Lazy<Int>> hs;
    hs.reserve(kMillion);
    for (auto it = xs.begin(); it != std::default_sentinel; ++it) hs.push_back(it.rest().cell()->head);
    xs = List<Int>();
    EXPECT_EQ(*hs.back(), kMillion - 1);
  }
  {
    List<Int> built;
    for (Int i = 0; i < kMillion; ++i) built = cons(i, std::move(built));
    EXPECT_EQ(head(built), kMillion - 1);
  }
  SUCCEED();
}

}  // namespace

}  // namespace list_cell_tests

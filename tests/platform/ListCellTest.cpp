// List cells that keep a known small element themselves: the element's
// handle is a view of the list cell and must keep it alive, however the
// cell is copied, moved out or dropped.
#include <Data/List.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace tarnik;

using namespace Data::List;
using Data::Lazy::Lazy;

namespace {

constexpr Int kMillion = 1'000'000;

std::vector<Int> v(const List<Int>& xs) { return toVector(xs); }

// Every way of building a list from known values, each giving 7, 8, 9.
template <class T>
std::vector<std::pair<const char*, List<T>>> builtFromValues(T a, T b, T c) {
  return {
      {"initializer list", List<T>{a, b, c}},
      {"cons", cons(a, cons(b, singleton(c)))},
      {"consList", consList(a, consList(b, consList(c, List<T>())))},
      {"fromVector", fromVector(std::vector<T>{a, b, c})},
      {"unfoldr", unfoldr(
                      [a, b, c](int i) {
                        const T xs[] = {a, b, c};
                        return i < 3 ? std::optional(std::pair(xs[i], i + 1)) : std::nullopt;
                      },
                      0)},
      {"fromGenerator", fromGenerator([a, b, c, i = 0]() mutable {
         const T xs[] = {a, b, c};
         return i < 3 ? std::optional(xs[i++]) : std::nullopt;
       })},
  };
}

template <class T>
void headsOutliveTheirList(T a, T b, T c) {
  for (auto& [how, xs] : builtFromValues(a, b, c)) {
    SCOPED_TRACE(how);
    std::vector<Lazy<T>> heads;
    for (const Cons<T>* cell = xs.cell(); cell; cell = cell->tail.cell()) heads.push_back(cell->head);
    // Reading the same head twice gives the same cell.
    EXPECT_TRUE(xs.cell()->head.sameCell(heads[0]));
    xs = List<T>();
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_EQ(heads[0].force(), a);
    EXPECT_EQ(heads[1].force(), b);
    EXPECT_EQ(heads[2].force(), c);
    EXPECT_TRUE(heads[2].hasValue());
    // The last handle on the first cell takes its element out.
    EXPECT_EQ(std::move(heads[0]).consume(), a);
  }
}

TEST(ListCell, HeadsOutliveTheListsTheyWereReadFrom) {
  headsOutliveTheirList<Int>(7, 8, 9);
  headsOutliveTheirList<char>('x', 'y', 'z');
  headsOutliveTheirList<double>(0.5, -1.0, 2.25);
  headsOutliveTheirList<bool>(true, false, true);
  // Elements too large to keep in the cell take their own.
  headsOutliveTheirList<std::string>("seven", std::string(40, 'e'), "");
  headsOutliveTheirList<std::pair<Int, Int>>({1, 2}, {3, 4}, {5, 6});
}

TEST(ListCell, CellsTakenOutOfAListKeepTheirElement) {
  // The only handle: the cell is moved out.
  auto xs = cons(Int(1), singleton(Int(2)));
  List<Int>::Node moved = std::move(xs).consume();
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->head.force(), 1);
  EXPECT_EQ(v(moved->tail), (std::vector<Int>{2}));
  // A shared cell is copied out; the copy stays whole once the list is gone.
  auto ys = unfoldr([](Int n) { return n < 3 ? std::optional(std::pair(n * 10, n + 1)) : std::nullopt; }, Int(0));
  auto keep = ys;
  List<Int>::Node copied = std::move(ys).consume();
  keep = List<Int>();
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->head.force(), 0);
  // A cell taken out and put back into a list of its own.
  auto again = List<Int>(Lazy<List<Int>::Node>(std::move(copied)));
  copied.reset();
  EXPECT_EQ(head(again), 0);
  EXPECT_EQ(v(again), (std::vector<Int>{0, 10, 20}));
  // A delayed list hands over the cell of the list it computes.
  auto delayed = List<Int>::delay([] { return cons(Int(5), List<Int>()); });
  EXPECT_EQ(head(delayed), 5);
  Lazy<Int> five = delayed.cell()->head;
  delayed = List<Int>();
  EXPECT_EQ(five.force(), 5);
}

TEST(ListCell, ElementsSharedByTakeAndCycle) {
  auto xs = List<Int>{1, 2, 3};
  // Transformations that keep the element share it with the source.
  auto firstOfTake = take(2, xs).cell()->head;
  EXPECT_TRUE(firstOfTake.sameCell(xs.cell()->head));
  auto cycled = take(7, cycle(xs));
  xs = List<Int>();
  EXPECT_EQ(v(cycled), (std::vector<Int>{1, 2, 3, 1, 2, 3, 1}));
  EXPECT_EQ(firstOfTake.force(), 1);
}

TEST(ListCell, HeadsCopiedAndDroppedFromEightThreads) {
  for (int round = 0; round < 20; ++round) {
    auto xs = unfoldr([](Int n) { return n < 5000 ? std::optional(std::pair(n, n + 1)) : std::nullopt; }, Int(0));
    std::vector<std::thread> threads;
    std::vector<Int> totals(8);
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([t, xs, &totals] {
        std::vector<Lazy<Int>> heads;
        for (const Cons<Int>* c = xs.cell(); c; c = c->tail.cell()) heads.push_back(c->head);
        for (auto& h : heads) totals[t] += h.force();
      });
    xs = List<Int>();
    for (auto& t : threads) t.join();
    for (Int total : totals) EXPECT_EQ(total, Int(5000) * 4999 / 2);
  }
}

TEST(ListCell, AMillionCellsReadAndDroppedWithTheirHeads) {
  auto xs = unfoldr([](Int n) { return n < kMillion ? std::optional(std::pair(n, n + 1)) : std::nullopt; }, Int(0));
  EXPECT_EQ(length(xs), kMillion);
  std::vector<Lazy<Int>> heads;
  heads.reserve(kMillion);
  for (const Cons<Int>* c = xs.cell(); c; c = c->tail.cell()) heads.push_back(c->head);
  // The heads now hold every cell; the cells go as the last heads do.
  xs = List<Int>();
  EXPECT_EQ(heads.back().force(), kMillion - 1);
  heads.clear();
  SUCCEED();
}

}  // namespace

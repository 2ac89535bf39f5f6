#include <Control/Comonad/Store.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <Data/List/NonEmpty.hpp>
#include <memory>

using namespace tarnik;

// Named, so that its using-directive stays out of the files beside it.
namespace store_tests {

using namespace tarnik::Control::Comonad::Store;
using Data::List::Int;
using Data::List::toVector;

namespace {

auto squared = [](Int t) { return t * t; };

// One step of the rule-30 automaton on a ring of cells: the store reads
// cell i (modulo the length), extend applies the rule at every position,
// and the new generation is read back position by position.
std::vector<Int> step(std::shared_ptr<const std::vector<Int>> cells) {
  const Int n = static_cast<Int>(cells->size());
  auto w = store([cells, n](const Int& i) { return (*cells)[static_cast<std::size_t>(((i % n) + n) % n)]; }, Int{0});
  auto rule = [](const auto& s) {
    Int l = peeks([](Int i) { return i - 1; }, s);
    Int c = extract(s);
    Int r = peeks([](Int i) { return i + 1; }, s);
    return l ^ (c | r);
  };
  auto next = extend(rule, w);
  std::vector<Int> out;
  out.reserve(static_cast<std::size_t>(n));
  for (Int i = 0; i < n; ++i) out.push_back(extract(seek(i, next)));
  return out;
}

std::vector<Int> stepByHand(const std::vector<Int>& cells) {
  const std::size_t n = cells.size();
  std::vector<Int> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = cells[(i + n - 1) % n] ^ (cells[i] | cells[(i + 1) % n]);
  return out;
}

}  // namespace

TEST(Store, FocusSeekAndPeek) {
  auto w = store(squared, Int{5});
  EXPECT_EQ(extract(w), 25);
  EXPECT_EQ(extract(seek(Int{3}, w)), 9);
  EXPECT_EQ(pos(seeks([](Int t) { return t + 2; }, w)), 7);
  EXPECT_EQ(peek(Int{4}, w), extract(seek(Int{4}, w)));
  EXPECT_EQ(peeks([](Int t) { return t - 1; }, w), 16);
  EXPECT_EQ(toVector(experiment([](Int t) { return Data::List::List<Int>{t, t + 1}; }, w)), (std::vector<Int>{25, 36}));
  auto [f, s] = runStore(w);
  EXPECT_EQ(f(6), 36);
  EXPECT_EQ(s, 5);

  // seek never computes the store it moves.
  StoreT<Int, Identity<>, Int> broken{
      Data::Lazy::Lazy<Data::Functor::Apply<Identity<>, std::function<Int(const Int&)>>>::delay(
          []() -> Data::Functor::Apply<Identity<>, std::function<Int(const Int&)>> {
            throw std::runtime_error("undefined store");
          }),
      0};
  EXPECT_EQ(pos(seek(Int{9}, broken)), 9);
  EXPECT_THROW(extract(seek(Int{9}, broken)), std::runtime_error);
}

TEST(Store, ComonadLawsAndRefocusedStores) {
  auto w = store(squared, Int{3});
  auto d = duplicate(w);
  EXPECT_EQ(pos(extract(d)), 3);
  EXPECT_EQ(extract(extract(d)), 9);
  // The store a stored function returns for t has the position t.
  EXPECT_EQ(pos(peek(Int{7}, d)), 7);
  EXPECT_EQ(extract(peek(Int{7}, d)), 49);
  // extract . duplicate = id and fmap extract . duplicate = id, read at a
  // few positions; duplicate . duplicate = fmap duplicate . duplicate.
  auto back = Data::Functor::fmap([](const StoreT<Int, Identity<>, Int>& s) { return extract(s); }, d);
  auto dd = duplicate(d);
  auto fd = Data::Functor::fmap([](const StoreT<Int, Identity<>, Int>& s) { return duplicate(s); }, d);
  for (Int t : {Int{-2}, Int{0}, Int{11}}) {
    EXPECT_EQ(peek(t, back), t * t);
    EXPECT_EQ(peek(t, extract(d)), t * t);
    EXPECT_EQ(extract(peek(Int{1}, peek(t, dd))), extract(peek(Int{1}, peek(t, fd))));
  }
  // lower reads every stored function at the position.
  using NE = Data::List::NonEmpty::NonEmpty<std::function<Int(const Int&)>>;
  using W = Data::List::NonEmpty::NonEmpty<>;
  NE gs{Data::Lazy::Lazy<std::function<Int(const Int&)>>(std::function<Int(const Int&)>([](const Int& s) { return s + 1; })),
        Data::List::List<std::function<Int(const Int&)>>{std::function<Int(const Int&)>([](const Int& s) { return s * 10; })}};
  StoreT<Int, W, Int> ws{Data::Lazy::Lazy<NE>(gs), 4};
  auto lowered = lower(ws);
  EXPECT_EQ(lowered.head.force(), 5);
  EXPECT_EQ(toVector(lowered.tail), (std::vector<Int>{40}));
}

TEST(Store, ComonadApplyCombinesPositions) {
  using SS = StoreT<std::string, Identity<>, std::string>;
  auto a = store([](const std::string& t) { return std::function<std::string(std::string)>([t](std::string x) { return t + ":" + x; }); },
                 std::string("ab"));
  SS b = store([](const std::string& t) { return "<" + t + ">"; }, std::string("cd"));
  auto c = Control::Comonad::opLessAtGreater(a, b);
  EXPECT_EQ(pos(c), "abcd");
  EXPECT_EQ(extract(c), "abcd:<abcd>");
  EXPECT_EQ(pos(Control::Comonad::opAtGreater(b, b)), "cdcd");
  EXPECT_EQ(extract(Control::Comonad::opLessAt(b, store([](const std::string&) { return 1; }, std::string("x")))), "<cdx>");
}

TEST(Store, AutomatonStepOverManyCells) {
  const Int n = 100000;
  std::vector<Int> cells(n, 0);
  cells[n / 2] = 1;
  cells[7] = 1;
  auto viaStore = cells;
  for (int generation = 0; generation < 3; ++generation) {
    viaStore = step(std::make_shared<const std::vector<Int>>(viaStore));
    cells = stepByHand(cells);
  }
  EXPECT_EQ(viaStore, cells);
}

// A store converts to the uniform type the tag names (its functions wrapped)
// without computing anything: the conversion happens when the store is read.
TEST(Store, ConvertsToTheUniformTypeWhenRead) {
  int calls = 0;
  auto w = store([&calls](const Int& t) { ++calls; return t + 1; }, Int{2});
  auto tenfold = extend([](const auto& s) { return extract(s) * 10; }, w);
  StoreT<Int, Identity<>, Int> uniform = seek(Int{5}, tenfold);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(pos(uniform), 5);
  EXPECT_EQ(extract(uniform), 60);
  EXPECT_EQ(peek(Int{0}, uniform), 10);
  EXPECT_EQ(extract(seek(Int{1}, tenfold)), 20);

  auto look = [](const Int& t) { return t; };
  using L = decltype(look);
  StoreT<Int, Identity<>, Int, L> broken(
      Data::Lazy::Lazy<Data::Functor::Apply<Identity<>, L>>::delay(
          []() -> Data::Functor::Apply<Identity<>, L> { throw std::runtime_error("undefined store"); }),
      0);
  StoreT<Int, Identity<>, Int> converted = seek(Int{9}, broken);
  EXPECT_EQ(pos(converted), 9);
  EXPECT_THROW(extract(converted), std::runtime_error);
}

// wfix over a store: the function at each position reads the fixed points
// at other positions through the deferred structure (a factorial here).
TEST(Store, FixedPointReadsOtherPositions) {
  using Cell = Data::Lazy::Lazy<StoreT<Int, Identity<>, Int>>;
  using Fix = std::function<Int(const Cell&)>;
  auto rules = store(
      [](const Int& t) {
        return Fix([t](const Cell& r) { return t == 0 ? Int{1} : t * peek(t - 1, r.force()); });
      },
      Int{10});
  EXPECT_EQ(Control::Comonad::wfix(rules), 3628800);
  EXPECT_EQ(Control::Comonad::wfix(seek(Int{0}, rules)), 1);
}

}  // namespace store_tests

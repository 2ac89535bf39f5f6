// Each thread makes its queue of pending releases on first need: a long
// chain dropped on a new thread must still be freed without recursion (a
// recursing release would overflow the thread's smaller stack).
#include <Data/Node.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace tarnik;

namespace {

std::atomic<long> chainCellsAlive{0};

struct ChainCell : Data::Node::Counted {
  explicit ChainCell(Data::Node::Ref<ChainCell> n) : next(std::move(n)) { ++chainCellsAlive; }
  ~ChainCell() override { --chainCellsAlive; }
  Data::Node::Ref<ChainCell> next;
};

Data::Node::Ref<ChainCell> chainOfCells(int n) {
  Data::Node::Ref<ChainCell> c;
  for (int i = 0; i < n; ++i) c = Data::Node::make<ChainCell>(std::move(c));
  return c;
}

TEST(NodeQueue, AChainDroppedOnANewThreadDoesNotRecurse) {
  Data::Node::Ref<ChainCell> built = chainOfCells(1'000'000);
  std::thread([c = std::move(built)]() mutable { c.reset(); }).join();
  EXPECT_EQ(chainCellsAlive, 0);
  std::thread([] { chainOfCells(1'000'000).reset(); }).join();
  EXPECT_EQ(chainCellsAlive, 0);
}

}  // namespace

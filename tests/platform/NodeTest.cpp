/*
 * Checks reference-counted nodes and the handles that own them: copying shares a node, moving
 * hands it over, and dropping the last handle destroys it. Constructors and destructors of the
 * test nodes keep one shared count of live objects. The tests compare it with exact numbers, so
 * each must release its nodes before the next one starts.
 */
#include <Data/Node.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace tarnik;

using Data::Node::Counted;
using Data::Node::make;
using Data::Node::Ref;

namespace {

// Atomic because the last test destroys nodes on whichever thread drops the final handle.
std::atomic<long> alive{0};

struct Cell : Counted {
  explicit Cell(int v, Ref<Cell> n = nullptr) : value(v), next(std::move(n)) { ++alive; }
  ~Cell() override { --alive; }
  int value;
  Ref<Cell> next;
};

struct Tree : Counted {
  Tree(Ref<Tree> l, Ref<Tree> r) : left(std::move(l)), right(std::move(r)) { ++alive; }
  ~Tree() override { --alive; }
  Ref<Tree> left, right;
};

struct Base : Counted {
  virtual int kind() const { return 0; }
};
struct Derived : Base {
  int kind() const override { return 1; }
};

}  // namespace

TEST(Node, HandlesCountAndReleaseTheirNode) {
  {
    Ref<Cell> a = make<Cell>(1);
    EXPECT_TRUE(a.isUnique());
    Ref<Cell> b = a;
    EXPECT_FALSE(a.isUnique());
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == make<Cell>(1));  // equal contents, another node
    b.reset();
    EXPECT_TRUE(a.isUnique());
    // A move leaves the source empty and the count as it was.
    Ref<Cell> c = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(c->value, 1);
  }
  EXPECT_EQ(alive, 0);
}

TEST(Node, ConvertsToTheBaseHandle) {
  Ref<Derived> d = make<Derived>();
  Ref<Base> b = d;
  EXPECT_EQ(b->kind(), 1);
  EXPECT_FALSE(d.isUnique());
  Ref<Base> moved = std::move(d);
  EXPECT_FALSE(d);
  EXPECT_TRUE(moved == b);
}

TEST(Node, DroppingAMillionCellChainDoesNotRecurse) {
  Ref<Cell> list;
  // Moving the old head into the new cell leaves each cell with one owner, so dropping the head
  // frees the whole chain.
  for (int i = 0; i < 1'000'000; ++i) list = make<Cell>(i, std::move(list));
  EXPECT_EQ(alive, 1'000'000);
  list.reset();
  EXPECT_EQ(alive, 0);
}

TEST(Node, DroppingADeepTreeDoesNotRecurse) {
  // Left-deep with a leaf hanging right of every level: both children queue.
  Ref<Tree> t;
  for (int i = 0; i < 1'000'000; ++i) t = make<Tree>(std::move(t), make<Tree>(nullptr, nullptr));
  t.reset();
  EXPECT_EQ(alive, 0);
}

TEST(Node, SharedTailSurvivesTheDroppedHead) {
  Ref<Cell> tail = make<Cell>(2);
  {
    Ref<Cell> head = make<Cell>(1, tail);
    EXPECT_FALSE(tail.isUnique());
  }
  EXPECT_TRUE(tail.isUnique());
  EXPECT_EQ(alive, 1);
}

TEST(Node, ThreadsReleasingOneNodeFreeItOnce) {
  for (int round = 0; round < 100; ++round) {
    Ref<Cell> shared = make<Cell>(round, make<Cell>(round));
    std::vector<std::thread> threads;
    // The copy is captured on this thread, so the count is raised before the original handle is
    // dropped below.
    for (int t = 0; t < 8; ++t) threads.emplace_back([copy = shared]() mutable { copy.reset(); });
    shared.reset();
    for (auto& t : threads) t.join();
    EXPECT_EQ(alive, 0);
  }
}

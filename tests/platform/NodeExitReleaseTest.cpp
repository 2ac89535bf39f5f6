// Once a thread's queue of pending releases is gone (its thread-locals being
// destroyed; for the main thread, the statics after main returns) a long chain
// dropped then must still be freed without recursion. Each case runs in a child
// process that must exit normally: a recursing release overflows its stack.
#include <Data/Node.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using namespace tarnik;

namespace {

struct ExitChainNode : Data::Node::Counted {
  explicit ExitChainNode(Data::Node::Ref<ExitChainNode> n) : next(std::move(n)) {}
  Data::Node::Ref<ExitChainNode> next;
};

Data::Node::Ref<ExitChainNode> exitChainOf(int n) {
  Data::Node::Ref<ExitChainNode> c;
  for (int i = 0; i < n; ++i) c = Data::Node::make<ExitChainNode>(std::move(c));
  return c;
}

// A nested release makes the thread's queue, so that it exists, and is
// destroyed, before the holders the cases fill.
void makeReleaseQueue() { exitChainOf(2).reset(); }

Data::Node::Ref<ExitChainNode> chainHeldByStatic;
thread_local Data::Node::Ref<ExitChainNode> chainHeldByThreadLocal;

TEST(NodeExitReleaseDeathTest, AStaticChainIsFreedAfterMainReturns) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        makeReleaseQueue();
        chainHeldByStatic = exitChainOf(1'000'000);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(NodeExitReleaseDeathTest, AThreadLocalChainIsFreedWhenItsThreadEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::thread([] {
          // Touched first, so destroyed after the queue.
          chainHeldByThreadLocal = nullptr;
          makeReleaseQueue();
          chainHeldByThreadLocal = exitChainOf(1'000'000);
        }).join();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

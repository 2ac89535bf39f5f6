// A read on a thread whose own stack is small and already partly used: the
// read gets the room its runner needs all the same.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <Data/Lazy.hpp>
#include <Data/Serialize.hpp>

#include "../support/StackTesting.hpp"

namespace grainpack_small_stack_tests {

using namespace tarnik;
namespace G = Data::Serialize::Get;
namespace BS = Data::ByteString;
using Data::Int::Int;
using Data::Word::Word8;

// A level: a byte, then a list of the levels below it (at most one).
struct Nest {
  Word8 v = 0;
  std::vector<Nest> inner;
};
Nest nest(Word8 v, std::vector<Nest> inner) { return Nest{v, std::move(inner)}; }
const G::Get<Nest>& reader() {
  static const G::Get<Nest> g = G::liftA2(nest, G::getWord8(), G::getListOf(G::delay([] { return g; })));
  return g;
}
BS::ByteString nestBytes(Int n) {
  std::vector<unsigned char> b;
  for (Int i = 0; i <= n; ++i) {
    b.push_back(static_cast<unsigned char>(i));
    for (int k = 0; k < 7; ++k) b.push_back(0);
    b.push_back(i < n ? 1 : 0);
  }
  return BS::pack(b);
}
Int depthOf(const Nest& x) {
  Int d = 0;
  for (const Nest* at = &x; !at->inner.empty(); at = &at->inner[0]) ++d;
  return d;
}

// Runs f on a new thread with a stack of `size` bytes, `used` of them taken
// by a frame below which f runs.
void onSmallStack(std::size_t size, std::size_t used, const std::function<void()>& f) {
  struct Job {
    std::size_t used;
    const std::function<void()>* f;
  } job{used, &f};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, size);
  pthread_t t;
  auto run = [](void* p) -> void* {
    auto* j = static_cast<Job*>(p);
    auto* taken = static_cast<volatile char*>(__builtin_alloca(j->used));
    for (std::size_t i = 0; i < j->used; i += 4096) taken[i] = 1;
    (*j->f)();
    taken[0] = 0;
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&t, &attr, run, &job), 0);
  pthread_attr_destroy(&attr);
  pthread_join(t, nullptr);
}

// A read 100 levels deep, on a thread of 128 KiB with 60 KB in use and on
// one of 64 KiB; and `withStackRoom` there, which runs off the thread's own
// stack, smaller than the room it promises.
TEST(GrainpackSmallThreadStack, AReadHasTheRoomItsRunnerNeeds) {
  for (std::size_t size : {std::size_t{128} << 10, std::size_t{64} << 10}) {
    std::size_t used = size == (std::size_t{128} << 10) ? 60'000 : 16'000;
    Int depth = -1;
    bool onOwnStack = true;
    onSmallStack(size, used, [&] {
      auto r = G::runGet(reader(), nestBytes(100));
      if (r.isRight()) depth = depthOf(r.right());
      Data::Lazy::withStackRoom([&] {
        onOwnStack = stack_testing::ownStack().holds(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
      });
    });
    EXPECT_EQ(depth, 100) << size;
    EXPECT_FALSE(onOwnStack) << size;
  }
}

}  // namespace grainpack_small_stack_tests

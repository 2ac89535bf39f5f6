// The seeding routine against a stand-in random device and clocks: this
// program interposes fopen, fclose, gettimeofday, clock and getpid, serving
// made-up values while a test asks for them and passing every other call on.

#include <System/Random/Forkrand.hpp>
#include <System/Random/Forkrand/Init.hpp>
#include <System/Random/Forkrand32.hpp>

#include <dlfcn.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <set>
#include <thread>
#include <vector>

using namespace tarnik;

namespace {

// Real passes the open on, Missing fails it with ENOENT, and Serving hands out a temporary file
// holding the bytes in `stand`.
enum class Device { Real, Missing, Serving };

// Constant-initialised: the interposed functions may run before any
// constructor of this program.
struct Stand {
  Device device = Device::Real;
  unsigned char bytes[16] = {};
  std::size_t size = 0;
  // One switch for gettimeofday, clock and getpid together; a test that sets it must fill in now,
  // cpu and pid as well.
  bool clocks = false;
  timeval now = {};
  clock_t cpu = 0;
  pid_t pid = 0;
  std::atomic<int> opens{0}, closes{0};
  // The stream last opened on the device, so that closing any other file does not count in
  // `closes`.
  std::atomic<FILE*> open{nullptr};
};
constinit Stand stand;

// RTLD_NEXT skips this program's own definition and finds the following one in the search order;
// calling the function by its plain name from the wrapper would recurse without end.
template <class F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Serves the device as `Serving` bytes, or as missing, until the test ends.
class StandIn {
 public:
  // At most 16 bytes: the copy goes straight into the fixed array of `stand`.
  StandIn(Device device, std::initializer_list<unsigned char> bytes = {}) {
    stand.device = device;
    stand.size = 0;
    for (unsigned char b : bytes) stand.bytes[stand.size++] = b;
  }
  // The counters run on across tests, which is why the tests compare differences and not totals.
  ~StandIn() {
    stand.device = Device::Real;
    stand.clocks = false;
  }
};

}  // namespace

extern "C" FILE* fopen(const char* path, const char* mode) {
  static auto real = next<FILE* (*)(const char*, const char*)>("fopen");
  if (std::strcmp(path, "/dev/urandom") != 0) return real(path, mode);
  // Counted before the switch, so an open that fails as Missing counts too.
  ++stand.opens;
  FILE* f = nullptr;
  switch (stand.device) {
    case Device::Real:
      f = real(path, mode);
      break;
    case Device::Missing:
      errno = ENOENT;
      return nullptr;
    case Device::Serving:
      f = std::tmpfile();
      std::fwrite(stand.bytes, 1, stand.size, f);
      // Moves back to the first byte; reading from the position after the write would find end of
      // file at once.
      std::rewind(f);
      break;
  }
  stand.open = f;
  return f;
}

extern "C" int fclose(FILE* f) {
  static auto real = next<int (*)(FILE*)>("fclose");
  FILE* expected = f;
  // A failed exchange overwrites `expected`, hence the copy of f. Setting null on success keeps a
  // later stream at the same address from counting as the device.
  if (f != nullptr && stand.open.compare_exchange_strong(expected, nullptr)) ++stand.closes;
  return real(f);
}

extern "C" int gettimeofday(struct timeval* __restrict tv, void* __restrict tz) noexcept {
  static auto real = next<int (*)(struct timeval*, void*)>("gettimeofday");
  if (!stand.clocks) return real(tv, tz);
  *tv = stand.now;
  return 0;
}

extern "C" clock_t clock() noexcept {
  static auto real = next<clock_t (*)()>("clock");
  return stand.clocks ? stand.cpu : real();
}

extern "C" pid_t getpid() noexcept {
  static auto real = next<pid_t (*)()>("getpid");
  return stand.clocks ? stand.pid : real();
}

namespace {

namespace F64 = System::Random::Forkrand;
namespace F32 = System::Random::Forkrand32;
using System::Random::GenCell;
using System::Random::Forkrand::Init::initialSeed;

TEST(Seeding, ShortReadGivesTheFixedSeed) {
  // Lengths 0, 3 and 7 all fall short of the eight bytes a seed takes, 7 by just one.
  for (auto bytes : {std::initializer_list<unsigned char>{}, {1, 2, 3}, {1, 2, 3, 4, 5, 6, 7}}) {
    StandIn device(Device::Serving, bytes);
    int opens = stand.opens, closes = stand.closes;
    EXPECT_EQ(forkrand_init(), 0xfeed1000u);
    EXPECT_EQ(initialSeed(), 0xfeed1000u);
    // One open for each of the two calls above, and each is matched by a close even though the
    // read came up short.
    EXPECT_EQ(stand.opens - opens, 2);
    EXPECT_EQ(stand.closes - closes, 2);
  }
}

TEST(Seeding, GeneratorsFromTheFixedSeed) {
  StandIn device(Device::Serving, {9, 9});
  F64::ForkrandGen g = F64::initForkrandGen();
  EXPECT_EQ(g, (F64::ForkrandGen{0xb58ea970092fcec2, 0x4d9d55f7b6775ce1}));
  // The 32-bit module folds the seed to 0xfeed1000 itself.
  EXPECT_EQ(F32::initForkrandGen(), (F32::ForkrandGen{0xc161c57c, 0x3c04d6dd}));
  // A process-wide cell created from that generator.
  GenCell<F64::ForkrandGen> cell(g);
  // modify returns the second generator of the split and keeps the first. The kept one has the old
  // gamma and a seed two gammas further on: 0xb58ea970092fcec2 + 2 * 0x4d9d55f7b6775ce1 =
  // 0x50c9555f761e8884 modulo 2^64.
  EXPECT_EQ(cell.modify(F64::splitForkrandGen), (F64::ForkrandGen{0x1b1687cdd648da51, 0x8f4931ba4ca07c13}));
  EXPECT_EQ(cell.read(), (F64::ForkrandGen{0x50c9555f761e8884, 0x4d9d55f7b6775ce1}));
}

TEST(Seeding, EightBytesAreOneLittleEndianWord) {
  // The two trailing 0xff bytes must leave no trace in the seed. Each open serves a new file, so
  // all the calls below read from the first byte.
  StandIn device(Device::Serving, {0xef, 0xcd, 0xab, 0x89, 0x67, 0x45, 0x23, 0x01, 0xff, 0xff});
  EXPECT_EQ(initialSeed(), 0x0123456789abcdefu);
  EXPECT_EQ(F64::initForkrandGen(), F64::mkForkrandGen(0x0123456789abcdef));
  // The fold is an exclusive or of the two halves: 0x01234567 ^ 0x89abcdef = 0x88888888.
  EXPECT_EQ(F32::initForkrandGen(), F32::mkForkrandGen(0x88888888));
}

TEST(Seeding, WithoutTheDeviceTheClocksAndProcessIdAreMixed) {
  StandIn device(Device::Missing);
  stand.clocks = true;
  stand.now = timeval{1700000000, 123456};
  stand.cpu = 98765;
  const pid_t pids[] = {4321, 4322, -2};
  std::uint64_t seeds[3];
  for (int i = 0; i < 3; ++i) {
    stand.pid = pids[i];
    seeds[i] = forkrand_init();
  }
  EXPECT_EQ(seeds[0], (std::uint64_t{1700000000} ^ 123456 ^ (std::uint64_t{98765} << 16) ^ (std::uint64_t{4321} << 32)));
  // Process ids make the seeds differ in bits 32 to 63 only.
  EXPECT_EQ(seeds[0] ^ seeds[1], std::uint64_t{4321 ^ 4322} << 32);
  // A negative id counts as its low 32 bits, 0xfffffffe; the shift by 32 drops any sign extension
  // above them.
  EXPECT_EQ(seeds[0] ^ seeds[2], std::uint64_t{4321 ^ 0xfffffffeu} << 32);
  stand.now.tv_usec = 123457;
  // The id is still -2 from the last round, so seeds[2] is the one to compare with. 123456 ^
  // 123457 is 1: a single bit changes.
  EXPECT_EQ(forkrand_init() ^ seeds[2], std::uint64_t{123456 ^ 123457});
}

TEST(Seeding, TheRealDeviceIsOpenedAndClosedOnEveryCall) {
  int opens = stand.opens, closes = stand.closes;
  std::uint64_t a = initialSeed(), b = initialSeed();
  EXPECT_NE(a, b);
  EXPECT_EQ(stand.opens - opens, 2);
  EXPECT_EQ(stand.closes - closes, 2);
}

// Each process-wide cell is made on its first demand, from one seed, also
// when 8 threads demand it at once: the 8 generators handed out are those of
// 8 successive splits of the seeded generator. Run in a fresh process.
template <class Gen, class Split>
bool firstDemandsSplitOneSeededCell(Gen (*newGen)(), Split split, Gen seeded) {
  int opens = stand.opens;
  // The threads spin on this flag so that their first demands fall close together, not one after
  // another as the threads start.
  std::atomic<bool> go{false};
  // Sized before any thread starts: each thread writes through a reference to its own element,
  // which must not move.
  std::vector<Gen> handedOut(8);
  std::vector<std::thread> threads;
  for (Gen& out : handedOut) {
    threads.emplace_back([&] {
      while (!go) std::this_thread::yield();
      out = newGen();
    });
  }
  go = true;
  for (auto& t : threads) t.join();
  // Sets, because the order in which the threads get their generators is open.
  std::set<std::pair<std::uint64_t, std::uint64_t>> got, expected;
  for (const Gen& g : handedOut) got.insert({g.seed, g.gamma});
  for (int i = 0; i < 8; ++i) {
    // Follows what the cell does: the first part stays for the next split, the second is handed
    // out.
    auto [kept, given] = split(seeded);
    expected.insert({given.seed, given.gamma});
    seeded = kept;
  }
  std::fprintf(stderr, "%d seeding(s), %s\n", stand.opens - opens, got == expected ? "as expected" : "other generators");
  return stand.opens - opens == 1 && got == expected;
}

TEST(SeedingDeathTest, ProcessWideCellsAreSeededOnFirstDemand) {
  // In this style the child runs the test program anew up to the statement, so cells already
  // seeded by other tests in the parent do not count.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        StandIn device(Device::Serving, {1, 2, 3});
        bool ok64 = firstDemandsSplitOneSeededCell(F64::newForkrandGen, F64::splitForkrandGen,
                                                   F64::ForkrandGen{0xb58ea970092fcec2, 0x4d9d55f7b6775ce1});
        bool ok32 = firstDemandsSplitOneSeededCell(F32::newForkrandGen, F32::splitForkrandGen,
                                                   F32::ForkrandGen{0xc161c57c, 0x3c04d6dd});
        std::exit(ok64 && ok32 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace

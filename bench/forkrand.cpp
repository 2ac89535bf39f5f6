// Drawing 10^8 64-bit words: the generator's nextWord64, threading the
// returned generator, against a hand-written loop of the same algorithm and
// against std::mt19937_64.
#include <System/Random/Forkrand.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

using namespace tarnik;

namespace F = System::Random::Forkrand;

constexpr int kDraws = 100000000;

// Each iteration restarts from seed 42 and so draws the same words. Folding them into acc keeps
// every draw's result in use up to DoNotOptimize.
static void forkrandNextWord64(benchmark::State& state) {
  for (auto _ : state) {
    F::ForkrandGen g = F::mkForkrandGen(42);
    std::uint64_t acc = 0;
    for (int i = 0; i < kDraws; ++i) {
      auto [w, next] = F::nextWord64(g);
      acc ^= w;
      // Without this step each draw would return the same word, and the even number of draws would
      // XOR to 0.
      g = next;
    }
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(forkrandNextWord64)->Unit(benchmark::kMillisecond);

static void handWrittenLoop(benchmark::State& state) {
  for (auto _ : state) {
    F::ForkrandGen start = F::mkForkrandGen(42);
    // Seed and gamma come from the library's own constructor, so both loops start from the same
    // state.
    std::uint64_t seed = start.seed, gamma = start.gamma, acc = 0;
    for (int i = 0; i < kDraws; ++i) {
      seed += gamma;
      // Mixing works on a copy; seed itself only ever advances by gamma, wrapping modulo 2^64.
      std::uint64_t z = seed;
      z = (z ^ (z >> 33)) * 0xff51afd7ed558ccd;
      z = (z ^ (z >> 33)) * 0xc4ceb9fe1a85ec53;
      acc ^= z ^ (z >> 33);
    }
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(handWrittenLoop)->Unit(benchmark::kMillisecond);

static void mersenneTwister64(benchmark::State& state) {
  for (auto _ : state) {
    // Seeding the engine is timed too, but happens once per 10^8 draws.
    std::mt19937_64 engine(42);
    std::uint64_t acc = 0;
    for (int i = 0; i < kDraws; ++i) acc ^= engine();
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(mersenneTwister64)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Logarithms of a 10^6-bit integer: integerLog2 and integerLog10 against
// GMP's digit-count estimate mpz_sizeinbase (exact in base 2, possibly one
// too large in base 10).
#include <Math/NumberTheory/Logarithms.hpp>

#include <benchmark/benchmark.h>

using namespace tarnik;

namespace L = Math::NumberTheory::Logarithms;
using Data::Integer::Integer;

static Integer millionBits() {
  gmp_randstate_t state;
  gmp_randinit_mt(state);
  gmp_randseed_ui(state, 1);
  Integer n;
  mpz_urandomb(n.mpz(), state, 1000000);
  mpz_setbit(n.mpz(), 999999);
  gmp_randclear(state);
  return n;
}

static void integerLog2(benchmark::State& state) {
  Integer n = millionBits();
  for (auto _ : state) benchmark::DoNotOptimize(L::integerLog2(n));
}
BENCHMARK(integerLog2);

static void sizeInBase2(benchmark::State& state) {
  Integer n = millionBits();
  for (auto _ : state) benchmark::DoNotOptimize(mpz_sizeinbase(n.mpz(), 2));
}
BENCHMARK(sizeInBase2);

static void integerLog10(benchmark::State& state) {
  Integer n = millionBits();
  for (auto _ : state) benchmark::DoNotOptimize(L::integerLog10(n));
}
BENCHMARK(integerLog10)->Unit(benchmark::kMicrosecond);

static void sizeInBase10(benchmark::State& state) {
  Integer n = millionBits();
  for (auto _ : state) benchmark::DoNotOptimize(mpz_sizeinbase(n.mpz(), 10));
}
BENCHMARK(sizeInBase10);

BENCHMARK_MAIN();

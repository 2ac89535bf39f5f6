// Logarithms of a 10^6-bit integer: integerLog2 and integerLog10 against
// GMP's digit-count estimate mpz_sizeinbase (exact in base 2, possibly one
// too large in base 10). And integerLog10Prime of an Int over 10^7 values of
// every bit length, against a bit-length and table method and a
// divide-by-10 loop, each called as a function as the library's is.
#include <Math/NumberTheory/Logarithms.hpp>

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

using namespace tarnik;

namespace L = Math::NumberTheory::Logarithms;
using Data::Integer::Integer;

// The generator is seeded with a constant, so each benchmark that calls this measures the same
// integer.
static Integer millionBits() {
  gmp_randstate_t state;
  gmp_randinit_mt(state);
  gmp_randseed_ui(state, 1);
  Integer n;
  mpz_urandomb(n.mpz(), state, 1000000);
  // mpz_urandomb may leave high bits zero. Setting bit 999999, the top one, fixes the length at
  // exactly 1000000 bits, so the base-2 logarithm is 999999.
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

namespace {

using Data::Int::Int;
using Word = std::uint64_t;

// 10^7 positive values, their bit lengths 1 to 63 in turn.
const std::vector<Int>& machineValues() {
  // Built on the first call and shared afterwards. overMachineValues calls this before its timed
  // loop, so the construction is not measured.
  static const std::vector<Int> values = [] {
    std::vector<Int> v(10000000);
    Word x = 0x9E3779B97F4A7C15u;
    for (std::size_t i = 0; i < v.size(); ++i) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      unsigned bits = 1 + static_cast<unsigned>(i % 63);
      // Keeps the top `bits` bits of x and forces the highest of them to one. With bits = 3, x >>
      // 61 lies in 0 to 7 and the OR with 4 leaves 4 to 7. Since bits runs from 1 to 63, both
      // shifts are defined and the sign bit stays clear.
      v[i] = static_cast<Int>((x >> (64 - bits)) | (Word{1} << (bits - 1)));
    }
    return v;
  }();
  return values;
}

[[gnu::noinline]] Int tableLog10(Int n) {
  // The last entry, 10^19, still fits in 64 unsigned bits; one more would wrap.
  static constexpr std::array<Word, 20> powers = [] {
    std::array<Word, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
  }();
  if (n <= 0) return 0;
  auto u = static_cast<Word>(n);
  // 1233 / 4096 approximates log10(2), so t is the logarithm or one too many, and the table
  // settles which. 999 and 1000 both have 10 bits, giving t = 12330 >> 12 = 3; 999 is below
  // powers[3] and yields 2, while 1000 yields 3.
  Int t = (64 - std::countl_zero(u)) * 1233 >> 12;
  return t - (u < powers[static_cast<std::size_t>(t)]);
}

// Anything below 10, zero and negatives included, skips the loop and gives 0, in agreement with
// tableLog10.
[[gnu::noinline]] Int divideLog10(Int n) {
  Int r = 0;
  for (; n >= 10; n /= 10) ++r;
  return r;
}

template <class F>
void overMachineValues(benchmark::State& state, F f) {
  const std::vector<Int>& v = machineValues();
  for (auto _ : state) {
    // Summing makes every result count, so no call can be dropped as unused.
    Int sum = 0;
    for (Int n : v) sum += f(n);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<Int>(v.size()));
}

}  // namespace

static void integerLog10PrimeInt(benchmark::State& state) {
  overMachineValues(state, [](Int n) { return L::integerLog10Prime(n); });
}
BENCHMARK(integerLog10PrimeInt)->Unit(benchmark::kMillisecond);

static void bitLengthAndTable(benchmark::State& state) {
  overMachineValues(state, [](Int n) { return tableLog10(n); });
}
BENCHMARK(bitLengthAndTable)->Unit(benchmark::kMillisecond);

static void divideBy10Loop(benchmark::State& state) {
  overMachineValues(state, [](Int n) { return divideLog10(n); });
}
BENCHMARK(divideBy10Loop)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

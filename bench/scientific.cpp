// Decimal numbers against the standard library in the same binary, on 10^6
// doubles from 1e-30 to 1e18 spelled in their shortest digits (coefficients
// within 64 bits): reading text on to a double
// (scientificP and toRealFloat vs std::from_chars), formatScientific vs
// std::to_chars, and the byte builder vs std::to_chars into one buffer.
//
// Rounding (round and floor) of prices with 2 to 4 fraction digits and of
// numbers with 20; whole numbers to bounded integers; comparison and hashing
// of prices.
//
// The repetend search on its own, with the peak of GMP's memory (counted
// through GMP's allocation functions): 1/(3 × 10^k), whose k zeros come
// before a one-digit repetend, and 1/p for the primes 99991 and 999983,
// whose periods are 49995 and 999982 digits. What to compare is the rows'
// ratios: peaks at k = 64000 and 16000, times for p = 999983 and 99991.
#include <Data/ByteString/Builder/Scientific.hpp>
#include <Data/Scientific.hpp>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace tarnik;
using Data::Scientific::FPFormat;
using Data::Scientific::Scientific;
using Data::Int::Int;
using Data::Integer::Integer;

namespace {

std::vector<double> sampleDoubles() {
  std::vector<double> xs;
  std::mt19937_64 gen(42);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 17);  // coefficients of at most 18 digits
  for (int i = 0; i < 1'000'000; ++i) xs.push_back(mantissa(gen) * std::pow(10.0, exponent(gen)) * (i % 3 ? 1 : -1));
  return xs;
}

std::vector<std::string> sampleTexts() {
  std::vector<std::string> ts;
  char buf[64];
  for (double x : sampleDoubles()) {
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    ts.emplace_back(buf, r.ptr);
  }
  return ts;
}

std::vector<Scientific> sampleValues() {
  std::vector<Scientific> vs;
  for (double x : sampleDoubles()) vs.push_back(Data::Scientific::fromFloatDigits(x));
  return vs;
}

void BM_parseScientificToDouble(benchmark::State& state) {
  auto texts = sampleTexts();
  auto parser = Data::Scientific::scientificP();
  Text::ParserCombinators::ReadP::Parses<Scientific> parses;
  for (auto _ : state)
    for (const std::string& t : texts) {
      parses.clear();
      parser.run(t, parses);
      for (auto& [v, rest] : parses)
        if (rest.empty()) benchmark::DoNotOptimize(Data::Scientific::toRealFloat<double>(v));
    }
}
BENCHMARK(BM_parseScientificToDouble)->Unit(benchmark::kMillisecond);

void BM_fromChars(benchmark::State& state) {
  auto texts = sampleTexts();
  for (auto _ : state)
    for (const std::string& t : texts) {
      double x;
      std::from_chars(t.data(), t.data() + t.size(), x);
      benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_fromChars)->Unit(benchmark::kMillisecond);

void BM_formatScientific(benchmark::State& state) {
  auto values = sampleValues();
  for (auto _ : state)
    for (const Scientific& s : values)
      benchmark::DoNotOptimize(Data::Scientific::formatScientific(FPFormat::Generic, std::nullopt, s));
}
BENCHMARK(BM_formatScientific)->Unit(benchmark::kMillisecond);

void BM_toCharsString(benchmark::State& state) {
  auto xs = sampleDoubles();
  char buf[64];
  for (auto _ : state)
    for (double x : xs) {
      auto r = std::to_chars(buf, buf + sizeof buf, x);
      benchmark::DoNotOptimize(std::string(buf, r.ptr));
    }
}
BENCHMARK(BM_toCharsString)->Unit(benchmark::kMillisecond);

// Each number a builder of its own, joined by concat and run into chunks.
// One untimed pass first: the run's memory is then the process's already,
// as it is for the buffer of std::to_chars.
template <class Piece>
std::size_t runPieces(const std::vector<Scientific>& values, Piece piece) {
  namespace BL = Data::ByteString::Builder;
  std::vector<BL::Builder> parts;
  parts.reserve(2 * values.size());
  for (const Scientific& s : values) {
    parts.push_back(piece(s));
    parts.push_back(BL::word8(' '));
  }
  std::size_t n = 0;
  for (const auto& c : Data::ByteString::Lazy::toChunks(BL::toLazyByteString(BL::concat(parts))))
    n += static_cast<std::size_t>(c.size());
  return n;
}

void BM_byteBuilder(benchmark::State& state) {
  auto values = sampleValues();
  auto piece = [](const Scientific& s) { return Data::ByteString::Builder::Scientific::scientificBuilder(s); };
  benchmark::DoNotOptimize(runPieces(values, piece));
  for (auto _ : state) benchmark::DoNotOptimize(runPieces(values, piece));
}
BENCHMARK(BM_byteBuilder)->Unit(benchmark::kMillisecond);

// Each number and separator appended one at a time by the builder's only
// owner, then run into chunks.
template <class Piece>
std::size_t runAppended(const std::vector<Scientific>& values, Piece piece) {
  namespace BL = Data::ByteString::Builder;
  BL::Builder b;
  for (const Scientific& s : values) {
    b = BL::append(std::move(b), piece(s));
    b = BL::append(std::move(b), BL::word8(' '));
  }
  std::size_t n = 0;
  for (const auto& c : Data::ByteString::Lazy::toChunks(BL::toLazyByteString(std::move(b))))
    n += static_cast<std::size_t>(c.size());
  return n;
}

void BM_byteBuilderAppended(benchmark::State& state) {
  auto values = sampleValues();
  auto piece = [](const Scientific& s) { return Data::ByteString::Builder::Scientific::scientificBuilder(s); };
  benchmark::DoNotOptimize(runAppended(values, piece));
  for (auto _ : state) benchmark::DoNotOptimize(runAppended(values, piece));
}
BENCHMARK(BM_byteBuilderAppended)->Unit(benchmark::kMillisecond);

// The same run with the builder's own decimal writer for Ints (the
// coefficients) in place of the numbers: what the builder costs per piece.
void BM_int64DecBuilder(benchmark::State& state) {
  auto values = sampleValues();
  auto piece = [](const Scientific& s) { return Data::ByteString::Builder::int64Dec(s.smallCoefficient()); };
  benchmark::DoNotOptimize(runPieces(values, piece));
  for (auto _ : state) benchmark::DoNotOptimize(runPieces(values, piece));
}
BENCHMARK(BM_int64DecBuilder)->Unit(benchmark::kMillisecond);

void BM_toCharsBuffer(benchmark::State& state) {
  auto xs = sampleDoubles();
  std::vector<char> out(40'000'000);
  for (auto _ : state) {
    char* p = out.data();
    for (double x : xs) {
      p = std::to_chars(p, out.data() + out.size(), x).ptr;
      *p++ = ' ';
    }
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_toCharsBuffer)->Unit(benchmark::kMillisecond);

// Rounding: prices with 2 to 4 fraction digits (coefficients within an Int)
// and numbers with 20 fraction digits and an integral part from 1 to 10^6
// (coefficients of GMP), a third of them negative, rounded to an Int and to
// an Integer.
std::vector<Scientific> samplePrices() {
  std::vector<Scientific> xs;
  std::mt19937_64 gen(7);
  std::uniform_int_distribution<Int> cents(1, 99'999'999), digits(2, 4);
  for (int i = 0; i < 1'000'000; ++i) {
    Int d = digits(gen), c = cents(gen) / (d == 2 ? 100 : d == 3 ? 10 : 1);
    xs.push_back(Scientific(Integer(i % 3 ? c : -c), -d));
  }
  return xs;
}

std::vector<Scientific> sampleLongFractions() {
  std::vector<Scientific> xs;
  std::mt19937_64 gen(11);
  std::uniform_int_distribution<Int> whole(1, 999'999), half(0, 9'999'999'999);
  const Integer tenTo10 = Data::Integer::pow(Integer(10), Int{10});
  for (int i = 0; i < 1'000'000; ++i) {
    Integer c = (Integer(whole(gen)) * tenTo10 + Integer(half(gen))) * tenTo10 + Integer(half(gen));
    xs.push_back(Scientific(i % 3 ? c : -c, -20));
  }
  return xs;
}

template <class F>
void roundEach(benchmark::State& state, const std::vector<Scientific>& xs, F f) {
  for (auto _ : state)
    for (const Scientific& x : xs) benchmark::DoNotOptimize(f(x));
}

template <class T>
void BM_roundPrices(benchmark::State& state) {
  roundEach(state, samplePrices(), [](const Scientific& x) { return Data::Scientific::round<T>(x); });
}
template <class T>
void BM_floorPrices(benchmark::State& state) {
  roundEach(state, samplePrices(), [](const Scientific& x) { return Data::Scientific::floor<T>(x); });
}
template <class T>
void BM_roundLongFractions(benchmark::State& state) {
  roundEach(state, sampleLongFractions(), [](const Scientific& x) { return Data::Scientific::round<T>(x); });
}
template <class T>
void BM_floorLongFractions(benchmark::State& state) {
  roundEach(state, sampleLongFractions(), [](const Scientific& x) { return Data::Scientific::floor<T>(x); });
}
BENCHMARK_TEMPLATE(BM_roundPrices, Int)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_roundPrices, Integer)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_floorPrices, Int)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_floorPrices, Integer)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_roundLongFractions, Int)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_roundLongFractions, Integer)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_floorLongFractions, Int)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_floorLongFractions, Integer)->Unit(benchmark::kMillisecond);

// Whole numbers as data writes them, a third negative: within an Int, plain
// (300), with fraction zeros (300.00) or with an exponent (3e2), up to 10^9;
// and GMP coefficients from 2^63 to 2^64 - 1, plain or with two fraction
// zeros, converted to a Word64.
std::vector<Scientific> sampleWholeNumbers() {
  std::vector<Scientific> xs;
  std::mt19937_64 gen(13);
  std::uniform_int_distribution<Int> whole(1, 999'999'999);
  for (int i = 0; i < 1'000'000; ++i) {
    Int c = whole(gen);
    if (i % 3 == 0) c = -c;
    xs.push_back(i % 4 == 0 ? Scientific(Integer(c * 100), -2)
                 : i % 4 == 1 && c % 100 == 0 ? Scientific(Integer(c / 100), 2)
                                            : Scientific(Integer(c), 0));
  }
  return xs;
}

std::vector<Scientific> sampleWideWholeNumbers() {
  std::vector<Scientific> xs;
  std::mt19937_64 gen(17);
  for (int i = 0; i < 1'000'000; ++i) {
    Integer c(gen() | (std::uint64_t{1} << 63));
    xs.push_back(i % 2 ? Scientific(c * Integer(100), -2) : Scientific(c, 0));
  }
  return xs;
}

template <class T>
void BM_boundedWhole(benchmark::State& state) {
  roundEach(state, sampleWholeNumbers(), [](const Scientific& x) { return Data::Scientific::toBoundedInteger<T>(x); });
}
template <class T>
void BM_boundedWide(benchmark::State& state) {
  roundEach(state, sampleWideWholeNumbers(),
            [](const Scientific& x) { return Data::Scientific::toBoundedInteger<T>(x); });
}
BENCHMARK_TEMPLATE(BM_boundedWhole, Int)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_boundedWhole, std::int32_t)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_boundedWide, std::uint64_t)->Unit(benchmark::kMillisecond);

// Comparison and hashing, which normalise both operands: neighbouring prices.
void BM_comparePrices(benchmark::State& state) {
  const std::vector<Scientific> xs = samplePrices();
  for (auto _ : state)
    for (std::size_t i = 1; i < xs.size(); ++i) benchmark::DoNotOptimize(Data::Scientific::compare(xs[i - 1], xs[i]));
}
BENCHMARK(BM_comparePrices)->Unit(benchmark::kMillisecond);

void BM_hashPrices(benchmark::State& state) {
  roundEach(state, samplePrices(), [](const Scientific& x) { return Data::Scientific::hash(x); });
}
BENCHMARK(BM_hashPrices)->Unit(benchmark::kMillisecond);

// GMP's live bytes and their peak while `tracking`.
namespace gmpheap {
bool tracking = false;
long live = 0;
long peak = 0;
void count(long bytes) {
  if (!tracking) return;
  live += bytes;
  peak = std::max(peak, live);
}
void* allocate(std::size_t n) {
  void* p = std::malloc(n);
  if (!p) std::abort();
  count(static_cast<long>(n));
  return p;
}
void* reallocate(void* p, std::size_t old, std::size_t n) {
  void* q = std::realloc(p, n);
  if (!q) std::abort();
  count(static_cast<long>(n) - static_cast<long>(old));
  return q;
}
void release(void* p, std::size_t n) {
  count(-static_cast<long>(n));
  std::free(p);
}
// The peak of a call of f, over what was live before it.
template <class F>
long peakOf(F f) {
  live = peak = 0;
  tracking = true;
  f();
  tracking = false;
  return peak;
}
}  // namespace gmpheap

// Times f, then counts GMP's peak over one more call.
template <class F>
void timeWithPeak(benchmark::State& state, F f) {
  for (auto _ : state) benchmark::DoNotOptimize(f());
  state.counters["gmp_peak_bytes"] = static_cast<double>(gmpheap::peakOf([&] { benchmark::DoNotOptimize(f()); }));
}

Data::Ratio::Rational repetendAfterZeros(Int k) {
  return Data::Ratio::opPercent(Integer(1), Integer(3) * Data::Integer::pow(Integer(10), k));
}

void BM_repetendAfterZeros(benchmark::State& state) {
  auto r = repetendAfterZeros(state.range(0));
  timeWithPeak(state, [&] { return Data::Scientific::fromRationalRepetendUnlimited(r); });
}
BENCHMARK(BM_repetendAfterZeros)->Arg(16000)->Arg(64000)->Arg(999999)->Unit(benchmark::kMillisecond);

// Limited to k + 10 digits, which the expansion ends before.
void BM_repetendAfterZerosLimited(benchmark::State& state) {
  auto r = repetendAfterZeros(state.range(0));
  Int limit = state.range(0) + 10;
  timeWithPeak(state, [&] { return Data::Scientific::fromRationalRepetendLimited(limit, r); });
}
BENCHMARK(BM_repetendAfterZerosLimited)->Arg(16000)->Arg(64000)->Arg(999999)->Unit(benchmark::kMillisecond);

void BM_repetendOfPrime(benchmark::State& state) {
  auto r = Data::Ratio::opPercent(Integer(1), Integer(state.range(0)));
  timeWithPeak(state, [&] { return Data::Scientific::fromRationalRepetendUnlimited(r); });
}
BENCHMARK(BM_repetendOfPrime)->Arg(99991)->Arg(999983)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A heap that keeps what it frees, large blocks included: each side works
  // on memory the process has touched already (the builder's nodes and
  // buffers, the strings, to_chars's buffer).
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  mp_set_memory_functions(gmpheap::allocate, gmpheap::reallocate, gmpheap::release);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Reading a 60000x28x28 unsigned-byte IDX file (47 MB, in the page cache)
// into an unboxed Int array and writing it back, against fread and fwrite of
// the same bytes. Throughput is file bytes per second.
//
// Freed memory stays in the process (as in the other benchmarks): on this
// machine the first touch of a fresh page costs about 30 us, so a fresh
// 376 MB element array costs seconds whatever fills it. Run with --fresh to
// return memory to the system between iterations.
#include <Data/IDX.hpp>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

using namespace tarnik;
namespace IDX = Data::IDX;

namespace {

constexpr std::int64_t items = 60000, rows = 28, columns = 28;
constexpr std::int64_t fileSize = 4 + 3 * 4 + items * rows * columns;

const std::string& dataFile() {
  static const std::string path = [] {
    std::string p = "/tmp/digitfile-bench-" + std::to_string(getpid()) + ".idx";
    std::vector<unsigned char> b = {0, 0, 8, 3};
    for (std::int64_t d : {items, rows, columns})
      for (int k = 3; k >= 0; --k) b.push_back(static_cast<unsigned char>(d >> (8 * k)));
    std::uint32_t x = 12345;
    for (std::int64_t i = 0; i < items * rows * columns; ++i) {
      x = x * 1103515245u + 12345u;
      b.push_back(static_cast<unsigned char>(x >> 24));
    }
    FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
    std::atexit([] { std::remove(dataFile().c_str()); std::remove((dataFile() + ".out").c_str()); });
    return p;
  }();
  return path;
}

void BM_decodeIDXFile(benchmark::State& state) {
  const std::string& path = dataFile();
  for (auto _ : state) {
    std::optional<IDX::IDXData> d = IDX::decodeIDXFile(path).force();
    if (!d) state.SkipWithError("no data");
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(state.iterations() * fileSize);
}
BENCHMARK(BM_decodeIDXFile)->Unit(benchmark::kMillisecond);

void BM_fread(benchmark::State& state) {
  const std::string& path = dataFile();
  for (auto _ : state) {
    std::vector<unsigned char> buf(static_cast<std::size_t>(fileSize));
    FILE* f = std::fopen(path.c_str(), "rb");
    if (std::fread(buf.data(), 1, buf.size(), f) != buf.size()) state.SkipWithError("short read");
    std::fclose(f);
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(state.iterations() * fileSize);
}
BENCHMARK(BM_fread)->Unit(benchmark::kMillisecond);

void BM_encodeIDXFile(benchmark::State& state) {
  std::optional<IDX::IDXData> d = IDX::decodeIDXFile(dataFile()).force();
  const std::string out = dataFile() + ".out";
  for (auto _ : state) IDX::encodeIDXFile(*d, out);
  state.SetBytesProcessed(state.iterations() * fileSize);
}
BENCHMARK(BM_encodeIDXFile)->Unit(benchmark::kMillisecond);

void BM_fwrite(benchmark::State& state) {
  std::vector<unsigned char> buf(static_cast<std::size_t>(fileSize));
  {
    FILE* f = std::fopen(dataFile().c_str(), "rb");
    if (std::fread(buf.data(), 1, buf.size(), f) != buf.size()) state.SkipWithError("short read");
    std::fclose(f);
  }
  const std::string out = dataFile() + ".out";
  for (auto _ : state) {
    FILE* f = std::fopen(out.c_str(), "wb");
    std::fwrite(buf.data(), 1, buf.size(), f);
    std::fclose(f);
  }
  state.SetBytesProcessed(state.iterations() * fileSize);
}
BENCHMARK(BM_fwrite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bool fresh = false;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--fresh") fresh = true;
  if (!fresh) {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

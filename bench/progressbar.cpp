// A progress step (`incProgress` on a bar redrawn at most 10 times a second)
// vs an atomic add, on one thread and on four; an update under the bar's lock
// that draws nothing vs an add under a mutex; drawing a progress bar line to
// /dev/null vs snprintf of the same line. Run the four-thread rows on two
// cores (taskset -c 0,1).
#include <System/ProgressBar.hpp>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <string>

using namespace tarnik;
using namespace System::ProgressBar;

namespace {

System::IO::Handle devNullHandle() {
  static const System::IO::Handle h = System::IO::fdToHandle(open("/dev/null", O_WRONLY));
  return h;
}

void BM_atomicAdd(benchmark::State& state) {
  static std::atomic<Int> done{0};
  for (auto _ : state) done.fetch_add(1, std::memory_order_relaxed);
}
BENCHMARK(BM_atomicAdd)->Threads(1)->Threads(4)->UseRealTime();

void BM_incProgress(benchmark::State& state) {
  static const ProgressBar<int> bar = [] {
    Style<int> st = defStyle<int>();
    st.styleWidth = ConstantWidth{60};
    return hNewProgressBar(devNullHandle(), st, 10.0, Progress<int>{0, std::numeric_limits<Int>::max(), 0});
  }();
  for (auto _ : state) incProgress(bar, 1);
}
BENCHMARK(BM_incProgress)->Threads(1)->Threads(4)->UseRealTime();

void BM_mutexAdd(benchmark::State& state) {
  std::mutex m;
  Int done = 0;
  for (auto _ : state) {
    std::lock_guard lock(m);
    benchmark::DoNotOptimize(++done);
  }
}
BENCHMARK(BM_mutexAdd);

void BM_updateProgress(benchmark::State& state) {
  Style<int> st = defStyle<int>();
  st.styleWidth = ConstantWidth{60};
  auto bar = hNewProgressBar(devNullHandle(), st, 10.0, Progress<int>{0, std::numeric_limits<Int>::max(), 0});
  for (auto _ : state)
    updateProgress(bar, [](Progress<int> p) {
      ++p.progressCustom;
      return p;
    });
}
BENCHMARK(BM_updateProgress);

void BM_drawBar(benchmark::State& state) {
  Style<int> st = defStyle<int>();
  st.styleWidth = ConstantWidth{60};
  auto bar = hNewProgressBar(devNullHandle(), st, std::numeric_limits<double>::quiet_NaN(),
                             Progress<int>{0, 1'000'000'000, 0});
  for (auto _ : state) incProgress(bar, 1);
}
BENCHMARK(BM_drawBar);

void BM_snprintfLine(benchmark::State& state) {
  FILE* devNull = std::fopen("/dev/null", "w");
  long done = 0;
  const long todo = 1'000'000'000;
  char line[128];
  for (auto _ : state) {
    ++done;
    int k = static_cast<int>(done * 53 / todo);
    std::string bar(static_cast<std::size_t>(k), '=');
    if (k < 53) bar += '>' + std::string(static_cast<std::size_t>(52 - k), '.');
    int n = std::snprintf(line, sizeof line, "[%s] %3ld%%\r", bar.c_str(), done * 100 / todo);
    std::fwrite(line, 1, static_cast<std::size_t>(n), devNull);
    std::fflush(devNull);
  }
  std::fclose(devNull);
}
BENCHMARK(BM_snprintfLine);

}  // namespace

BENCHMARK_MAIN();

// Drawing a progress bar line to /dev/null vs snprintf of the same line.
#include <System/ProgressBar.hpp>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <string>

using namespace tarnik;
using namespace System::ProgressBar;

namespace {

void BM_drawBar(benchmark::State& state) {
  Style<int> st = defStyle<int>();
  st.styleWidth = ConstantWidth{60};
  auto bar = hNewProgressBar(System::IO::fdToHandle(open("/dev/null", O_WRONLY)), st,
                             std::numeric_limits<double>::quiet_NaN(), Progress<int>{0, 1'000'000'000, 0});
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

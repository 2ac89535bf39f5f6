// Document layout: a nested grouped document of n items laid out and
// rendered at width 80 by each algorithm (time per item should stay flat as
// n grows); fusion of a 10^5-node document. Rendering a long stream against
// string appends is in layoutic_render.cpp.
#include <Layoutic.hpp>
#include <Layoutic/Render/String.hpp>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "support/CountedAllocations.hpp"

using namespace tarnik;
using namespace tarnik::Layoutic;

namespace {

using D = Doc<int>;

// Items in groups of ten, nested: every level is a group of its parts,
// indented by 2 when broken.
D nestedDocument(long n) {
  std::vector<D> level;
  level.reserve(static_cast<std::size_t>(n));
  for (long i = 0; i < n; ++i) {
    level.push_back(group(opLessGreater(fromString<int>("item"),
                                        opLessGreater(line<int>(), pretty<int>(i)))));
  }
  while (level.size() > 1) {
    std::vector<D> up;
    for (std::size_t i = 0; i < level.size(); i += 10) {
      std::vector<D> chunk(level.begin() + static_cast<long>(i),
                           level.begin() + static_cast<long>(std::min(level.size(), i + 10)));
      up.push_back(group(nest(2, vsep(chunk))));
    }
    level = std::move(up);
  }
  return level.front();
}

// Bytes the heap has handed out and not yet taken back.
double liveHeapMiB() {
  struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

void reportMemory(benchmark::State& state) {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peakRSS_MiB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}

template <class Layout>
void layoutAndRender(benchmark::State& state, Layout layout) {
  long n = state.range(0);
  double before = liveHeapMiB();
  D d = nestedDocument(n);
  // The document as built, before a layout forces the flattened copies its
  // groups hold.
  state.counters["document_MiB"] = liveHeapMiB() - before;
  std::size_t size = 0;
  for (auto _ : state) {
    std::string out = Render::String::renderString(layout(d));
    size = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_item"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                                 benchmark::Counter::kInvert);
  state.counters["bytes"] = static_cast<double>(size);
  reportMemory(state);
}

void BM_layoutPretty(benchmark::State& state) {
  layoutAndRender(state, [](const D& d) { return layoutPretty(defaultLayoutOptions(), d); });
}
void BM_layoutSmart(benchmark::State& state) {
  layoutAndRender(state, [](const D& d) { return layoutSmart(defaultLayoutOptions(), d); });
}
void BM_layoutCompact(benchmark::State& state) {
  layoutAndRender(state, [](const D& d) { return layoutCompact(d); });
}
BENCHMARK(BM_layoutPretty)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_layoutSmart)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_layoutCompact)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// 10^5 nodes: runs of characters between line breaks and annotations.
D fusable() {
  std::vector<D> parts;
  for (int i = 0; i < 100'000 / 4; ++i) {
    parts.push_back(opLessGreater(D::Char(U'a'), opLessGreater(D::Char(U'b'), D::Text(2, Data::Text::pack("cd")))));
    parts.push_back(i % 16 == 0 ? hardline<int>() : D::Empty());
  }
  return hcat(parts);
}

void BM_fuseThenRender(benchmark::State& state) {
  D d = fusable();
  for (auto _ : state) {
    std::string out = Render::String::renderString(layoutPretty(defaultLayoutOptions(), fuse(FusionDepth::Deep, d)));
    benchmark::DoNotOptimize(out);
  }
  reportMemory(state);
}
void BM_renderUnfused(benchmark::State& state) {
  D d = fusable();
  for (auto _ : state) {
    std::string out = Render::String::renderString(layoutPretty(defaultLayoutOptions(), d));
    benchmark::DoNotOptimize(out);
  }
  reportMemory(state);
}
BENCHMARK(BM_fuseThenRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_renderUnfused)->Unit(benchmark::kMillisecond);

}  // namespace

// glibc gives a freed block at the top of the heap back to the system and
// maps large blocks afresh, after thresholds that depend on what the process
// freed before. Whether a benchmark's output string costs a page fault per
// 4 KiB on every iteration then depends on which benchmarks ran earlier; so
// the heap keeps what it has, for every benchmark alike.
int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Document layout: a nested grouped document of n items laid out and
// rendered at width 80 by each algorithm (time per item should stay flat as
// n grows); fusion of a 10^5-node document; rendering a 10^6-token stream
// to a string against std::string appends of the same tokens, the stream
// built back to front and as a layout makes it.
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

long minorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

// Page faults per iteration since `before`.
void reportFaultsSince(benchmark::State& state, long before) {
  state.counters["faults"] =
      benchmark::Counter(static_cast<double>(minorFaults() - before), benchmark::Counter::kAvgIterations);
}

void reportMemory(benchmark::State& state) {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peakRSS_MiB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}

template <class Layout>
void layoutAndRender(benchmark::State& state, Layout layout) {
  long n = state.range(0);
  D d = nestedDocument(n);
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

constexpr int tokens = 1'000'000;

// A laid-out, fully evaluated stream: words, spaces and indented breaks.
SimpleDocStream<int> tokenStream() {
  using S = SimpleDocStream<int>;
  S s = S::SEmpty();
  Data::Text::Text word = Data::Text::pack("word");
  for (int i = tokens; i-- > 0;) {
    switch (i % 4) {
      case 0: s = S::SText(4, word, s); break;
      case 1: s = S::SChar(U' ', s); break;
      case 2: s = S::SText(4, word, s); break;
      default: s = S::SLine(4, s); break;
    }
  }
  return s;
}

// The same tokens, each made when the one before it is read, as a layout
// makes them; all made before the timing.
SimpleDocStream<int> producedStream(int i) {
  using S = SimpleDocStream<int>;
  return S::delay([i]() -> S {
    static const Data::Text::Text word = Data::Text::pack("word");
    if (i == tokens) return S::SEmpty();
    switch (i % 4) {
      case 0:
      case 2: return S::SText(4, word, producedStream(i + 1));
      case 1: return S::SChar(U' ', producedStream(i + 1));
      default: return S::SLine(4, producedStream(i + 1));
    }
  });
}

template <class Make>
void renderStream(benchmark::State& state, Make make) {
  auto s = make();
  Render::String::renderString(s);
  long faults = minorFaults();
  for (auto _ : state) {
    std::string out = Render::String::renderString(s);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * tokens);
  reportFaultsSince(state, faults);
}

void BM_renderStream(benchmark::State& state) { renderStream(state, tokenStream); }
void BM_renderProducedStream(benchmark::State& state) { renderStream(state, [] { return producedStream(0); }); }
BENCHMARK(BM_renderStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_renderProducedStream)->Unit(benchmark::kMillisecond);

void BM_stringAppends(benchmark::State& state) {
  std::vector<std::string> parts;
  for (int i = 0; i < tokens; ++i) parts.push_back(i % 4 == 1 ? " " : i % 4 == 3 ? "\n    " : "word");
  long faults = minorFaults();
  for (auto _ : state) {
    std::string out;
    for (const auto& p : parts) out += p;
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * tokens);
  reportFaultsSince(state, faults);
}
BENCHMARK(BM_stringAppends)->Unit(benchmark::kMillisecond);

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

// Rendering a 10^6-token stream to a string against std::string appends of
// the same tokens. The streams are built before any benchmark runs and live
// until the end, so no row measures the heap that another row left behind:
//  - BackToFront: built from the last token to the first in a fresh heap;
//  - AsLayout: each token made when the one before it is read, as a layout
//    makes them (all made before the timing);
//  - Scattered: built back to front where the free blocks of a cell's size
//    lie in random order, as in a heap that earlier work fragmented.
// A walk that reads the tokens and writes nothing shows what reading the
// cells alone costs.
#include <Layoutic.hpp>
#include <Layoutic/Render/String.hpp>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace tarnik;
using namespace tarnik::Layoutic;

namespace {

using S = SimpleDocStream<int>;

constexpr int tokens = 1'000'000;

// Words, spaces and indented breaks.
S backToFront() {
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

S produced(int i) {
  return S::delay([i]() -> S {
    static const Data::Text::Text word = Data::Text::pack("word");
    if (i == tokens) return S::SEmpty();
    switch (i % 4) {
      case 0:
      case 2: return S::SText(4, word, produced(i + 1));
      case 1: return S::SChar(U' ', produced(i + 1));
      default: return S::SLine(4, produced(i + 1));
    }
  });
}

// The produced stream with all its tokens made.
S madeProduced() {
  S s = produced(0);
  benchmark::DoNotOptimize(Render::String::renderString(s));
  return s;
}

// Fills the heap with blocks of a token cell's size, frees every other one
// in random order and builds the stream into those holes.
S scattered() {
  constexpr std::size_t cellBytes = sizeof(Data::Lazy::detail::SettledCell<StreamNode<int>>);
  std::vector<void*> blocks(2 * static_cast<std::size_t>(tokens));
  for (auto& b : blocks) b = std::malloc(cellBytes);
  std::vector<std::size_t> holes;
  holes.reserve(tokens);
  for (std::size_t k = 1; k < blocks.size(); k += 2) holes.push_back(k);
  std::shuffle(holes.begin(), holes.end(), std::mt19937_64(21));
  for (auto k : holes) {
    std::free(blocks[k]);
    blocks[k] = nullptr;
  }
  S s = backToFront();
  for (auto* b : blocks) std::free(b);
  return s;
}

std::vector<std::string> appendedParts() {
  std::vector<std::string> parts;
  parts.reserve(tokens);
  for (int i = 0; i < tokens; ++i) parts.push_back(i % 4 == 1 ? " " : i % 4 == 3 ? "\n    " : "word");
  return parts;
}

struct Inputs {
  S backToFront = ::backToFront();
  S asLayout = madeProduced();
  S scattered = ::scattered();
  std::vector<std::string> parts = appendedParts();
};
Inputs* inputs = nullptr;

long minorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

void reportFaultsSince(benchmark::State& state, long before) {
  state.counters["faults"] =
      benchmark::Counter(static_cast<double>(minorFaults() - before), benchmark::Counter::kAvgIterations);
}

void renderStream(benchmark::State& state, const S& s) {
  long faults = minorFaults();
  for (auto _ : state) {
    std::string out = Render::String::renderString(s);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * tokens);
  reportFaultsSince(state, faults);
}

void BM_renderStreamBackToFront(benchmark::State& state) { renderStream(state, inputs->backToFront); }
void BM_renderStreamAsLayout(benchmark::State& state) { renderStream(state, inputs->asLayout); }
void BM_renderStreamScattered(benchmark::State& state) { renderStream(state, inputs->scattered); }

// Only reads each token's kind and rest: what the walk over the cells costs
// without writing anything.
void BM_walkStreamBackToFront(benchmark::State& state) {
  for (auto _ : state) {
    long texts = 0;
    for (const S* p = &inputs->backToFront; p != nullptr;) {
      const auto& n = p->node();
      texts += n.kind() == StreamKind::SText;
      p = n.restOf();
    }
    benchmark::DoNotOptimize(texts);
  }
  state.SetItemsProcessed(state.iterations() * tokens);
}

void BM_stringAppends(benchmark::State& state) {
  long faults = minorFaults();
  for (auto _ : state) {
    std::string out;
    for (const auto& p : inputs->parts) out += p;
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * tokens);
  reportFaultsSince(state, faults);
}

BENCHMARK(BM_stringAppends)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_renderStreamBackToFront)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_renderStreamAsLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_renderStreamScattered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_walkStreamBackToFront)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The heap keeps what it frees and serves the output strings from itself,
  // so no iteration page-faults afresh.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  inputs = new Inputs;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete inputs;
  return 0;
}

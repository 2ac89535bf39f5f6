// The walks over a described record that holds a list of itself (the tests'
// `RoseShape`), 10^5 levels deep ("Deep"), against the same walks over a
// value of the same size one level deep, a root with 10^5 - 1 leaves
// ("Wide"): what a level of nesting costs over a leaf. A deep walk nests a
// few native frames per level and goes on to fresh stacks (threads) as the
// thread's runs low, so the times are wall-clock times. The counter `peak_per_node` is the growth of resident
// memory at its peak over one walk, per node, the result included, taken in
// a fresh process (this program run with `--peak <walk> <deep|wide>`), whose
// stack and heap no earlier walk has touched.
#include <Data/Derive.hpp>
#include <Data/Jsonic.hpp>

#include "../tests/support/SelfHolding.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

using namespace tarnik;

using Data::Int::Int;

namespace {

using tarnik::selfholding::Rose;
using tarnik::selfholding::RoseShape;

constexpr Int kNodes = 100000;

Rose deep(Int last) { return RoseShape::chain(kNodes, last); }
Rose wide(Int last) {
  Rose r{0, std::vector<Rose>(kNodes - 1)};
  r.kids.back().label = last;
  return r;
}
void dismantle(Rose& r) { RoseShape::dismantle(r); }

// Two values that differ only in their innermost (or last) label, and, for
// reading, the text of the first (made before the measure: it touches the
// stack as deep as the walks do).
struct Inputs {
  Rose a, b;
  std::string text;

  Inputs(bool isDeep, bool withText)
      : a(isDeep ? deep(1) : wide(1)), b(isDeep ? deep(2) : wide(2)), text(withText ? Text::Show::show(a) : "") {}
  Inputs(const Inputs&) = delete;
  Inputs& operator=(const Inputs&) = delete;
  ~Inputs() {
    dismantle(a);
    dismantle(b);
  }
};

using Walk = void (*)(const Inputs&);
struct Named {
  std::string_view name;
  Walk walk;
};
const Named walks[] = {
    {"show", [](const Inputs& in) { benchmark::DoNotOptimize(Text::Show::show(in.a)); }},
    {"read",
     [](const Inputs& in) {
       Rose r = Text::Read::read<Rose>(in.text);
       dismantle(r);
     }},
    {"equal", [](const Inputs& in) { benchmark::DoNotOptimize(Data::Eq::opEqualEqual(in.a, in.b)); }},
    {"compare", [](const Inputs& in) { benchmark::DoNotOptimize(Data::Ord::compare(in.a, in.b)); }},
    {"hash", [](const Inputs& in) { benchmark::DoNotOptimize(Data::Hashable::hash(in.a)); }},
    {"rnf", [](const Inputs& in) { Control::DeepSeq::rnf(in.a); }},
    {"toJSON", [](const Inputs& in) { benchmark::DoNotOptimize(Data::Jsonic::toJSON(in.a)); }},
};
Walk walkNamed(std::string_view name) {
  for (const Named& w : walks)
    if (w.name == name) return w.walk;
  std::abort();
}

long statusKB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == field) {
      long kb = 0;
      status >> kb;
      return kb;
    }
  return 0;
}

// The child's part: bytes per node the walk adds to resident memory at its peak.
int peakChild(std::string_view name, bool isDeep) {
  Inputs in(isDeep, name == "read");
  long before = statusKB("VmRSS:");
  walkNamed(name)(in);
  std::printf("%f\n", static_cast<double>(statusKB("VmHWM:") - before) * 1024 / kNodes);
  return 0;
}

std::string self;

double peakPerNode(std::string_view name, bool isDeep) {
  std::string command = self + " --peak " + std::string(name) + (isDeep ? " deep" : " wide");
  FILE* child = popen(command.c_str(), "r");
  double bytes = -1;
  if (child) {
    if (std::fscanf(child, "%lf", &bytes) != 1) bytes = -1;
    pclose(child);
  }
  return bytes;
}

void run(benchmark::State& state, std::string_view name, bool isDeep) {
  Inputs in(isDeep, name == "read");
  Walk walk = walkNamed(name);
  for (auto _ : state) walk(in);
  state.SetItemsProcessed(state.iterations() * kNodes);
  state.counters["peak_per_node"] = peakPerNode(name, isDeep);
}

void registerAll() {
  for (const Named& w : walks)
    for (bool isDeep : {true, false})
      benchmark::RegisterBenchmark((std::string(isDeep ? "Deep/" : "Wide/") + std::string(w.name)).c_str(),
                                   [name = w.name, isDeep](benchmark::State& s) { run(s, name, isDeep); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--peak")
    return peakChild(argv[2], std::string_view(argv[3]) == "deep");
  self = argv[0];
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

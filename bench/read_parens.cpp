// Reading nested tuples behind a run of n "(" (and n ")" after them), for
// n doubling from 1024: the time per run should double with n. The fitted
// complexity is printed at the end; the list of flat pairs is the common
// case, to see what the sharing costs where there is nothing to share.
#include <Text/Read.hpp>

#include <benchmark/benchmark.h>

#include <string>
#include <tuple>
#include <vector>

using namespace tarnik;

using Data::Int::Int;

namespace {

std::string around(std::size_t n, const std::string& core) { return std::string(n, '(') + core + std::string(n, ')'); }

template <class T>
void readBehind(benchmark::State& state, const std::string& core) {
  const std::string text = around(static_cast<std::size_t>(state.range(0)), core);
  for (auto _ : state) benchmark::DoNotOptimize(Text::Read::read<T>(text));
  state.SetComplexityN(state.range(0));
}

void pairOfIntAndString(benchmark::State& state) { readBehind<std::tuple<Int, std::string>>(state, "(1,\"a\")"); }
void twoLevels(benchmark::State& state) { readBehind<std::tuple<std::tuple<Int, Int>, Int>>(state, "((1,2),3)"); }
void threeLevels(benchmark::State& state) {
  readBehind<std::tuple<std::tuple<std::tuple<Int, Int>, Int>, Int>>(state, "(((1,2),3),4)");
}

void listOfPairs(benchmark::State& state) {
  std::string text = "[";
  for (int i = 0; i < 10000; ++i) text += (i ? ",(" : "(") + std::to_string(i) + "," + std::to_string(i * 7) + ")";
  text += "]";
  for (auto _ : state) benchmark::DoNotOptimize(Text::Read::read<std::vector<std::tuple<Int, Int>>>(text));
}

}  // namespace

BENCHMARK(pairOfIntAndString)->RangeMultiplier(2)->Range(1 << 10, 1 << 15)->Complexity(benchmark::oN);
BENCHMARK(twoLevels)->RangeMultiplier(2)->Range(1 << 10, 1 << 15)->Complexity(benchmark::oN);
BENCHMARK(threeLevels)->RangeMultiplier(2)->Range(1 << 10, 1 << 15)->Complexity(benchmark::oN);
BENCHMARK(listOfPairs);

BENCHMARK_MAIN();

// splitOn of a text of 10^6 characters, as a lazy list and as UTF-8 text,
// vs a hand-written std::string_view loop over the same text.
#include <Data/List/Split.hpp>

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

using namespace tarnik;
using Data::List::List;

namespace {

std::u32string sampleText() {
  std::u32string t;
  const std::u32string words[] = {U"alpha", U"be", U"gamma", U"delta", U"epsilonzeta"};
  for (std::size_t i = 0; t.size() < 1'000'000; ++i) {
    t += words[i % 5];
    t += U", ";
  }
  return t;
}

void BM_splitOn(benchmark::State& state) {
  std::u32string text = sampleText();
  List<char32_t> input = Data::List::fromRange(text);
  List<char32_t> sep({U',', U' '});
  for (auto _ : state) {
    std::int64_t pieces = 0, chars = 0;
    for (const List<char32_t>& p : Data::List::Split::splitOn(sep, input)) {
      ++pieces;
      chars += Data::List::length(p);
    }
    benchmark::DoNotOptimize(pieces + chars);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_splitOn)->Unit(benchmark::kMillisecond);

// The same split of UTF-8 text held contiguously.
void BM_splitOnText(benchmark::State& state) {
  std::string text;
  for (char32_t c : sampleText()) text += static_cast<char>(c);
  for (auto _ : state) {
    std::vector<std::string> pieces = Data::List::Split::splitOn(std::string_view(", "), std::string_view(text));
    benchmark::DoNotOptimize(pieces.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_splitOnText)->Unit(benchmark::kMillisecond);

void BM_stringViewLoop(benchmark::State& state) {
  std::string text;
  for (char32_t c : sampleText()) text += static_cast<char>(c);
  std::string_view sep = ", ";
  for (auto _ : state) {
    std::vector<std::string_view> pieces;
    std::string_view rest = text;
    for (;;) {
      std::size_t at = rest.find(sep);
      pieces.push_back(rest.substr(0, at));
      if (at == std::string_view::npos) break;
      rest.remove_prefix(at + sep.size());
    }
    benchmark::DoNotOptimize(pieces.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_stringViewLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// splitOn of a text of 10^6 characters, as a lazy list and as UTF-8 text,
// vs a hand-written std::string_view loop over the same text; chunksOf and
// splitPlaces over the same text as a lazy list, built before and made as
// it is read, with Int and with Integer counts; splitOn of many short lists.
#include <Data/List/Split.hpp>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <utility>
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

// Every piece read to its end, each let go of once read: the number of
// pieces and of their elements.
std::int64_t readAll(List<List<char32_t>> pieces) {
  std::int64_t n = 0;
  for (auto c = std::move(pieces).consume(); c;) {
    n += 1 + Data::List::length(std::move(c->head).consume());
    List<List<char32_t>> rest = std::move(c->tail);
    c = std::move(rest).consume();
  }
  return n;
}

// The text as a list built before the runs, or made cell by cell as it is read.
template <bool kMadeAsRead>
List<char32_t> textList(const std::u32string& text) {
  if constexpr (kMadeAsRead)
    return Data::List::unfoldr(
        [&text](std::size_t i) -> std::optional<std::pair<char32_t, std::size_t>> {
          if (i == text.size()) return std::nullopt;
          return std::pair(text[i], i + 1);
        },
        std::size_t{0});
  else
    return Data::List::fromRange(text);
}

template <bool kMadeAsRead>
void BM_chunksOf7(benchmark::State& state) {
  std::u32string text = sampleText();
  List<char32_t> built = Data::List::fromRange(text);
  for (auto _ : state)
    benchmark::DoNotOptimize(readAll(Data::List::Split::chunksOf(7, kMadeAsRead ? textList<true>(text) : built)));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_chunksOf7<false>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_chunksOf7<true>)->Unit(benchmark::kMillisecond);

// Pieces of 1 to 12 characters in turn.
template <bool kMadeAsRead>
void BM_splitPlaces(benchmark::State& state) {
  std::u32string text = sampleText();
  List<char32_t> built = Data::List::fromRange(text);
  List<std::int64_t> counts = Data::List::cycle(List<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  for (auto _ : state)
    benchmark::DoNotOptimize(readAll(Data::List::Split::splitPlaces(counts, kMadeAsRead ? textList<true>(text) : built)));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_splitPlaces<false>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_splitPlaces<true>)->Unit(benchmark::kMillisecond);

// The same pieces with counts of any size, as a list built before.
void BM_splitPlacesInteger(benchmark::State& state) {
  std::u32string text = sampleText();
  List<char32_t> built = Data::List::fromRange(text);
  List<Data::Integer::Integer> counts =
      Data::List::cycle(List<Data::Integer::Integer>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  for (auto _ : state) benchmark::DoNotOptimize(readAll(Data::List::Split::splitPlaces(counts, built)));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_splitPlacesInteger)->Unit(benchmark::kMillisecond);

// Many short lists, as a line of a few comma-separated fields each: the
// split's own cost per call and per piece.
void BM_splitOnShort(benchmark::State& state) {
  std::vector<List<char32_t>> lines;
  const std::u32string shapes[] = {U"ab,cd,ef", U"x,,yz,", U"name,age,1234567", U"plain"};
  for (std::size_t i = 0; i < 100'000; ++i) lines.push_back(Data::List::fromRange(shapes[i % 4]));
  List<char32_t> comma({U','});
  for (auto _ : state) {
    std::int64_t n = 0;
    for (const List<char32_t>& line : lines) n += readAll(Data::List::Split::splitOn(comma, line));
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_splitOnShort)->Unit(benchmark::kMillisecond);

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

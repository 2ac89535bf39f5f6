// Select-graphic-rendition sequences: building them with setSGRCode against
// fmt::format and snprintf of the same text, and writing 10^6 of them to a
// buffered handle against fmt::print and fwrite on a fully buffered FILE.
// The counter allocs/seq counts heap allocations per sequence: a short
// sequence fits the string's inline storage and allocates nothing; a long one
// allocates its text once.
#include <System/Console/ANSI.hpp>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <fcntl.h>
#include <unistd.h>

using namespace tarnik;

using enum System::Console::ANSI::Types::Color;
using enum System::Console::ANSI::Types::ColorIntensity;
using enum System::Console::ANSI::Types::ConsoleLayer;
using enum System::Console::ANSI::Types::BlinkSpeed;
using enum System::Console::ANSI::Types::Underlining;
using enum System::Console::ANSI::Types::ConsoleIntensity;

namespace {
// Running total of heap allocations for the whole process, raised by the replaced operator new
// below. The benchmarks do not reset it: they read it before and after their loop and use the
// difference.
std::atomic<long> allocations{0};
}

// Never inlined, so that the compiler does not pair the allocation with free.
[[gnu::noinline]] void* operator new(std::size_t n) {
  // Relaxed order is enough, since only the total matters and no other data is published through
  // it.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for exhausted memory and throw, so an empty
  // request asks for one byte.
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
// Both forms must release with free because the memory came from malloc.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace System::Console::ANSI;

namespace {

constexpr long kSequences = 1000000;

// Three sequences of growing length: one parameter, five (palette), seven
// (RGB, longer than the inline storage of a string).
const SGR kShort[] = {SetColor{Foreground, Vivid, Red}};
// Matches the literal text for which == 1 below: 0;1;38;5;200 between "\033[" and "m", 15
// characters in all, just what a libstdc++ string holds inline.
const SGR kPalette[] = {Reset{}, SetConsoleIntensity{BoldIntensity}, SetPaletteColor{Foreground, 200}};
// The green channel 0.5 stands for 0.5 * 255 = 127.5, written as 128 in the literals for which ==
// 2. That text has 19 characters, so it needs the heap.
const SGR kRGB[] = {Reset{}, SetRGBColor{Background, Data::Colour::sRGB(1.0f, 0.5f, 0.0f)}};

// Call this right after the timed loop, with `before` read just ahead of it. The right-hand side
// of the assignment is evaluated first, so whatever the counter map allocates for its new entry is
// not counted.
void reportAllocations(benchmark::State& state, long before, long sequences) {
  state.counters["allocs/seq"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(sequences);
}

void buildSetSGRCode(benchmark::State& state, std::span<const SGR> sgrs) {
  long before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(setSGRCode(sgrs));
  reportAllocations(state, before, state.iterations());
}
BENCHMARK_CAPTURE(buildSetSGRCode, short, kShort);
BENCHMARK_CAPTURE(buildSetSGRCode, palette, kPalette);
BENCHMARK_CAPTURE(buildSetSGRCode, rgb, kRGB);

// The value of `which` picks the same text as kShort (0), kPalette (1) or kRGB (anything else).
// The numbers are repeated by hand, so a change to those arrays must be made here and in the other
// literal variants too.
void buildFmt(benchmark::State& state, int which) {
  long before = allocations.load();
  for (auto _ : state) {
    if (which == 0) {
      benchmark::DoNotOptimize(fmt::format("\033[{}m", 91));
    } else if (which == 1) {
      benchmark::DoNotOptimize(fmt::format("\033[{};{};{};{};{}m", 0, 1, 38, 5, 200));
    } else {
      benchmark::DoNotOptimize(fmt::format("\033[{};{};{};{};{};{}m", 0, 48, 2, 255, 128, 0));
    }
  }
  reportAllocations(state, before, state.iterations());
}
BENCHMARK_CAPTURE(buildFmt, short, 0);
BENCHMARK_CAPTURE(buildFmt, palette, 1);
BENCHMARK_CAPTURE(buildFmt, rgb, 2);

// Formats into a stack buffer and creates no string, so no allocation counter is reported. The
// longest text, 19 characters and its terminator, fits well within 64 bytes.
void buildSnprintf(benchmark::State& state, int which) {
  char buf[64];
  for (auto _ : state) {
    int n;
    if (which == 0) {
      n = std::snprintf(buf, sizeof buf, "\033[%dm", 91);
    } else if (which == 1) {
      n = std::snprintf(buf, sizeof buf, "\033[%d;%d;%d;%d;%dm", 0, 1, 38, 5, 200);
    } else {
      n = std::snprintf(buf, sizeof buf, "\033[%d;%d;%d;%d;%d;%dm", 0, 48, 2, 255, 128, 0);
    }
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK_CAPTURE(buildSnprintf, short, 0);
BENCHMARK_CAPTURE(buildSnprintf, palette, 1);
BENCHMARK_CAPTURE(buildSnprintf, rgb, 2);

// 10^6 sequences per iteration to a block-buffered handle on /dev/null.
void writeHSetSGR(benchmark::State& state, std::span<const SGR> sgrs) {
  System::IO::Handle h = System::IO::fdToHandle(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  System::IO::hSetBuffering(h, System::IO::BlockBuffering{});
  long before = allocations.load();
  for (auto _ : state) {
    for (long i = 0; i < kSequences; ++i) hSetSGR(h, sgrs);
    // Flushing inside the timed iteration charges each one for the bytes it left in the buffer;
    // the FILE variants do the same with fflush.
    System::IO::hFlush(h);
  }
  // One iteration writes kSequences sequences, so 3 iterations divide the count by 3000000.
  reportAllocations(state, before, state.iterations() * kSequences);
}
BENCHMARK_CAPTURE(writeHSetSGR, short, kShort)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeHSetSGR, palette, kPalette)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeHSetSGR, rgb, kRGB)->Unit(benchmark::kMillisecond);

// The caller closes the stream. setvbuf has to come before any output on it, and the null buffer
// leaves the library to provide the 8192 bytes.
std::FILE* devNull() {
  std::FILE* f = std::fopen("/dev/null", "w");
  std::setvbuf(f, nullptr, _IOFBF, 8192);
  return f;
}

void writeFmtPrint(benchmark::State& state, int which) {
  std::FILE* f = devNull();
  for (auto _ : state) {
    for (long i = 0; i < kSequences; ++i) {
      if (which == 0) {
        fmt::print(f, "\033[{}m", 91);
      } else if (which == 1) {
        fmt::print(f, "\033[{};{};{};{};{}m", 0, 1, 38, 5, 200);
      } else {
        fmt::print(f, "\033[{};{};{};{};{};{}m", 0, 48, 2, 255, 128, 0);
      }
    }
    std::fflush(f);
  }
  std::fclose(f);
}
BENCHMARK_CAPTURE(writeFmtPrint, short, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeFmtPrint, palette, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeFmtPrint, rgb, 2)->Unit(benchmark::kMillisecond);

void writeSnprintf(benchmark::State& state, int which) {
  std::FILE* f = devNull();
  char buf[64];
  for (auto _ : state) {
    for (long i = 0; i < kSequences; ++i) {
      int n;
      if (which == 0) {
        n = std::snprintf(buf, sizeof buf, "\033[%dm", 91);
      } else if (which == 1) {
        n = std::snprintf(buf, sizeof buf, "\033[%d;%d;%d;%d;%dm", 0, 1, 38, 5, 200);
      } else {
        n = std::snprintf(buf, sizeof buf, "\033[%d;%d;%d;%d;%d;%dm", 0, 48, 2, 255, 128, 0);
      }
      // snprintf returns the length without the terminator, so exactly the sequence is written and
      // no zero byte follows it.
      std::fwrite(buf, 1, static_cast<std::size_t>(n), f);
    }
    std::fflush(f);
  }
  std::fclose(f);
}
BENCHMARK_CAPTURE(writeSnprintf, short, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeSnprintf, palette, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeSnprintf, rgb, 2)->Unit(benchmark::kMillisecond);

}  // namespace

// Stays outside the unnamed namespace, because the main it defines must be the program's entry
// point.
BENCHMARK_MAIN();

// The option parser against CLI11 doing the same job in the same binary:
// parsing a command line of 10^4 words against 100 options (50 taking a
// value, 50 switches, each may repeat) and 10 subcommands that collect
// their positional words; and rendering the help text of 500 options.
// Then a program's options declared as one record (`construct`): parsing a
// line of 30 words against 100 of them, start-up (declaring and parsing an
// empty line) for 10, 100 and 1000, and the help text of 100.
#include <Argwise.hpp>

#include <array>
#include <type_traits>
#include <utility>

#include <CLI/CLI.hpp>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace tarnik;
using namespace tarnik::Argwise;

namespace {

// Split in half everywhere: indices 0 to 49 name both a value option and a switch.
constexpr int kOptions = 100;
constexpr int kCommands = 10;

// 4000 option words (2000 value options, 2000 switches, some short), a
// command, then positional words up to 10^4 in all.
std::vector<std::string> commandLine() {
  std::vector<std::string> ws;
  // Each turn adds three words, so the loop ends after 2000 turns with 6000 words. As k runs
  // through 0 to 49, each option and each switch occurs 40 times.
  for (int i = 0; ws.size() < 6000; ++i) {
    int k = i % (kOptions / 2);
    ws.push_back("--opt-" + std::to_string(k));
    ws.push_back("value" + std::to_string(i));
    ws.push_back("--flag-" + std::to_string(k));
  }
  // This is word 6001, so the fill up to 10000 adds 3999 positional words, the number both parse
  // benchmarks check for.
  ws.push_back("cmd-3");
  while (ws.size() < 10000) ws.push_back("file" + std::to_string(ws.size()));
  return ws;
}

// The member order matters: construct passes the results of its parsers in this order. `options`
// mixes the values given to --opt-N with the names of the switches seen.
struct Parsed {
  std::vector<std::string> options;
  std::vector<std::string> files;
};

ParserInfo<Parsed> argwiseProgram() {
  Parser<std::string> any = empty<std::string>();
  // Counting down and putting each new pair in front leaves opt-0, flag-0, opt-1 and so on as the
  // order of the alternatives, with the empty parser last. The switch yields its own name as a
  // string so that it has the same type as a value option and fits the same alternation.
  for (int i = kOptions / 2; i-- > 0;) {
    any = strOption(long_("opt-" + std::to_string(i)) | metavar("VALUE") | help("A value")) ||
          (flagPrime(std::string("flag-") + std::to_string(i), long_("flag-" + std::to_string(i)) | help("A switch")) ||
           any);
  }
  // Starts as a modifier that adds nothing and gathers one command per turn. Each command is
  // converted to this common type first, as the join needs both sides alike.
  Mod<CommandFields, std::vector<std::string>> commands;
  for (int c = 0; c < kCommands; ++c) {
    auto files = many(strArgument(metavar("FILE")));
    commands = Builder::Internal::opLessGreater(
        commands, command("cmd-" + std::to_string(c), info(files, progDesc("Command " + std::to_string(c))))
                      .to<CommandFields, std::vector<std::string>>());
  }
  return info(construct<Parsed>(many(any), subparser(commands)));
}

// The program and the words are built once, outside the loop, so only parsing is timed. The check
// reads `files` only after success() is known to hold a result.
void BM_ParseArgwise(benchmark::State& state) {
  auto program = argwiseProgram();
  auto words = commandLine();
  for (auto _ : state) {
    auto r = execParserPure(defaultPrefs(), program, words);
    if (!r.success() || r.success()->files.size() != 3999) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_ParseArgwise)->Unit(benchmark::kMillisecond);

// CLI11 keeps references to the variables it fills, so the vectors get their full size before any
// option is bound; growing them later would move the elements.
void BM_ParseCLI11(benchmark::State& state) {
  CLI::App app("bench");
  std::vector<std::vector<std::string>> values(kOptions / 2);
  std::vector<int> counts(kOptions / 2);
  for (int i = 0; i < kOptions / 2; ++i) {
    // Each occurrence takes exactly one word, which keeps an option from swallowing the words
    // after its value, and take_all keeps the values of all 40 occurrences.
    app.add_option("--opt-" + std::to_string(i), values[static_cast<std::size_t>(i)], "A value")
        ->take_all()
        ->allow_extra_args(false)
        ->expected(1);
    // Bound to an int, the flag counts its occurrences instead of recording only that it was seen.
    app.add_flag("--flag-" + std::to_string(i), counts[static_cast<std::size_t>(i)], "A switch");
  }
  std::vector<std::vector<std::string>> files(kCommands);
  for (int c = 0; c < kCommands; ++c) {
    auto* sub = app.add_subcommand("cmd-" + std::to_string(c), "Command " + std::to_string(c));
    sub->add_option("files", files[static_cast<std::size_t>(c)], "Files");
  }
  app.require_subcommand(1);
  auto words = commandLine();
  // The vector overload of CLI11's parse expects the words last first, since it takes them from
  // the back.
  std::vector<std::string> reversed(words.rbegin(), words.rend());
  for (auto _ : state) {
    // parse consumes the vector it is given, so each iteration needs a fresh copy, and that copy
    // is part of the time measured.
    std::vector<std::string> args = reversed;
    app.parse(args);
    // Index 3 belongs to cmd-3, the command in the line. The exact count would also expose words
    // piling up from one iteration to the next.
    if (files[3].size() != 3999) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(files);
  }
}
BENCHMARK(BM_ParseCLI11)->Unit(benchmark::kMillisecond);

constexpr int kHelpOptions = 500;

// Chains the options in front of a parser that yields 0, dropping their strings, so the program's
// result is a plain int while the help still lists every option. Counting down puts option-0
// first.
void BM_HelpArgwise(benchmark::State& state) {
  Parser<int> p = pure(0);
  for (int i = kHelpOptions; i-- > 0;)
    p = opStarGreater(strOption(long_("option-" + std::to_string(i)) | metavar("VALUE") | value(std::string()) |
                                help("Sets the value of option number " + std::to_string(i) +
                                     ", which matters a great deal in a long description")),
                      p);
  auto program = info(p, progDesc("A program with many options."));
  for (auto _ : state) {
    // Asks for the help text directly, with no words parsed. Building the failure and rendering it
    // are both timed.
    auto f = parserFailure(defaultPrefs(), program.u, ShowHelpText{}, {});
    auto text = renderFailure(f, "bench").first;
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_HelpArgwise)->Unit(benchmark::kMillisecond);

void BM_HelpCLI11(benchmark::State& state) {
  CLI::App app("A program with many options.", "bench");
  std::vector<std::string> values(kHelpOptions);
  for (int i = 0; i < kHelpOptions; ++i)
    app.add_option("--option-" + std::to_string(i),
                   values[static_cast<std::size_t>(i)],
                   "Sets the value of option number " + std::to_string(i) +
                       ", which matters a great deal in a long description");
  for (auto _ : state) {
    std::string text = app.help();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_HelpCLI11)->Unit(benchmark::kMillisecond);

// A record of N options, half taking a value, half switches, filled from
// the values in order.
template <std::size_t N>
struct Record {
  // N is expected to be even: each array holds N / 2 entries. The flags start false, so a default
  // record is ready for CLI11 to fill.
  std::array<std::string, N / 2> values;
  std::array<bool, N / 2> flags{};
  Record() = default;
  // Sorts the arguments by type: each bool goes to the next flag, anything else to the next value.
  // The two counters are independent, so only the order within a kind matters, and neither kind
  // may have more than N / 2 arguments.
  template <class... Xs>
  explicit Record(const Xs&... xs) {
    std::size_t i = 0, j = 0;
    auto put = [&](const auto& x) {
      // The choice must be made at compile time, since assigning a string to a flag would not
      // compile.
      if constexpr (std::is_same_v<std::decay_t<decltype(x)>, bool>)
        flags[j++] = x;
      else
        values[i++] = x;
    };
    // A braced list is evaluated left to right, which keeps i and j in step with the argument
    // order. The comma turns each void call into an int element.
    [[maybe_unused]] int each[] = {(put(xs), 0)...};
  }
};

std::string valueName(std::size_t i) { return "opt-" + std::to_string(i); }
std::string flagName(std::size_t i) { return "flag-" + std::to_string(i); }
// The empty default makes the option optional, so a line that leaves it out, even an empty one,
// still parses.
Parser<std::string> valueOption(std::size_t i) {
  return strOption(long_(valueName(i)) | metavar("VALUE") | value(std::string()) |
                   help("Sets the value of option number " + std::to_string(i)));
}
Parser<bool> flagOption(std::size_t i) { return switch_(long_(flagName(i)) | help("Turns on switch " + std::to_string(i))); }

// The two expansions put all value options before all switches. For N = 10 the parsers are opt-0
// to opt-4, then flag-0 to flag-4, ten arguments for the record's constructor.
template <std::size_t N, std::size_t... I>
ParserInfo<Record<N>> recordProgram(std::index_sequence<I...>) {
  return info(construct<Record<N>>(valueOption(I)..., flagOption(I)...), progDesc("A program with many options."));
}
template <std::size_t N>
ParserInfo<Record<N>> recordProgram() {
  return recordProgram<N>(std::make_index_sequence<N / 2>{});
}

// Binds the options to the elements of r by reference, so r must stay in place for as long as app
// parses.
template <std::size_t N>
void cli11Record(CLI::App& app, Record<N>& r) {
  for (std::size_t i = 0; i < N / 2; ++i) {
    app.add_option("--" + valueName(i), r.values[i], "Sets the value of option number " + std::to_string(i));
    app.add_flag("--" + flagName(i), r.flags[i], "Turns on switch " + std::to_string(i));
  }
}

// 10 options with their values and 10 switches, spread over the record.
std::vector<std::string> thirtyWords() {
  std::vector<std::string> ws;
  for (std::size_t i = 0; i < 10; ++i) {
    // Picks the options 2, 7, up to 47 and the switches 1, 6, up to 46, all below the 50 of each
    // kind in a record of 100. The last turn gives opt-47 the text value9, which the benchmarks
    // look for.
    ws.push_back("--" + valueName(i * 5 + 2));
    ws.push_back("value" + std::to_string(i));
    ws.push_back("--" + flagName(i * 5 + 1));
  }
  return ws;
}

void BM_RecordParseArgwise(benchmark::State& state) {
  auto program = recordProgram<100>();
  auto words = thirtyWords();
  for (auto _ : state) {
    auto r = execParserPure(defaultPrefs(), program, words);
    if (!r.success() || r.success()->values[47] != "value9") state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_RecordParseArgwise)->Unit(benchmark::kMicrosecond);

void BM_RecordParseCLI11(benchmark::State& state) {
  CLI::App app("A program with many options.", "bench");
  Record<100> r;
  cli11Record(app, r);
  auto words = thirtyWords();
  std::vector<std::string> reversed(words.rbegin(), words.rend());
  for (auto _ : state) {
    std::vector<std::string> args = reversed;
    app.parse(args);
    if (r.values[47] != "value9") state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_RecordParseCLI11)->Unit(benchmark::kMicrosecond);

// What a program does before it runs: declares its options and parses its
// (here empty) command line.
template <std::size_t N>
void BM_RecordStartArgwise(benchmark::State& state) {
  // The program is declared inside the loop on purpose, as declaring the options is part of the
  // start-up cost.
  for (auto _ : state) {
    auto r = execParserPure(defaultPrefs(), recordProgram<N>(), {});
    if (!r.success()) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK_TEMPLATE(BM_RecordStartArgwise, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RecordStartArgwise, 100)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RecordStartArgwise, 1000)->Unit(benchmark::kMicrosecond);

template <std::size_t N>
void BM_RecordStartCLI11(benchmark::State& state) {
  for (auto _ : state) {
    CLI::App app("A program with many options.", "bench");
    Record<N> r;
    // The app and the record are new in each iteration, so declaring, parsing and destroying are
    // all timed, as in the variant above.
    cli11Record(app, r);
    std::vector<std::string> args;
    app.parse(args);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK_TEMPLATE(BM_RecordStartCLI11, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RecordStartCLI11, 100)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RecordStartCLI11, 1000)->Unit(benchmark::kMicrosecond);

void BM_RecordHelpArgwise(benchmark::State& state) {
  auto program = recordProgram<100>();
  for (auto _ : state) {
    auto f = parserFailure(defaultPrefs(), program.u, ShowHelpText{}, {});
    auto text = renderFailure(f, "bench").first;
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_RecordHelpArgwise)->Unit(benchmark::kMicrosecond);

// The layout alone: the same help document, built once, laid out and
// rendered at its width.
void BM_RecordHelpLayoutArgwise(benchmark::State& state) {
  auto program = recordProgram<100>();
  auto f = parserFailure(defaultPrefs(), program.u, ShowHelpText{}, {});
  // Runs the failure once to get the help structure and the width; the loop then repeats only the
  // layout and the conversion to text.
  auto [h, status, cols] = f.execFailure("bench");
  benchmark::DoNotOptimize(status);
  auto doc = Help::Types::helpText(h);
  for (auto _ : state) {
    namespace T = Text::PrettyPrint::ANSI::Tintra::Internal;
    // displayS returns a function that puts the text in front of a given tail; the empty tail
    // yields the text alone.
    auto text = T::displayS(T::renderFits(T::fits1, 1.0f, cols, doc))({});
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_RecordHelpLayoutArgwise)->Unit(benchmark::kMicrosecond);

void BM_RecordHelpCLI11(benchmark::State& state) {
  CLI::App app("A program with many options.", "bench");
  Record<100> r;
  cli11Record(app, r);
  for (auto _ : state) {
    std::string text = app.help();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_RecordHelpCLI11)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

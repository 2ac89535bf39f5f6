// The option parser against CLI11 doing the same job in the same binary:
// parsing a command line of 10^4 words against 100 options (50 taking a
// value, 50 switches, each may repeat) and 10 subcommands that collect
// their positional words; and rendering the help text of 500 options.
#include <Argwise.hpp>

#include <CLI/CLI.hpp>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace tarnik;
using namespace tarnik::Argwise;

namespace {

constexpr int kOptions = 100;
constexpr int kCommands = 10;

// 4000 option words (2000 value options, 2000 switches, some short), a
// command, then positional words up to 10^4 in all.
std::vector<std::string> commandLine() {
  std::vector<std::string> ws;
  for (int i = 0; ws.size() < 6000; ++i) {
    int k = i % (kOptions / 2);
    ws.push_back("--opt-" + std::to_string(k));
    ws.push_back("value" + std::to_string(i));
    ws.push_back("--flag-" + std::to_string(k));
  }
  ws.push_back("cmd-3");
  while (ws.size() < 10000) ws.push_back("file" + std::to_string(ws.size()));
  return ws;
}

struct Parsed {
  std::vector<std::string> options;
  std::vector<std::string> files;
};

ParserInfo<Parsed> argwiseProgram() {
  Parser<std::string> any = empty<std::string>();
  for (int i = kOptions / 2; i-- > 0;) {
    any = strOption(long_("opt-" + std::to_string(i)) | metavar("VALUE") | help("A value")) ||
          (flagPrime(std::string("flag-") + std::to_string(i), long_("flag-" + std::to_string(i)) | help("A switch")) ||
           any);
  }
  Mod<CommandFields, std::vector<std::string>> commands;
  for (int c = 0; c < kCommands; ++c) {
    auto files = many(strArgument(metavar("FILE")));
    commands = Builder::Internal::opLessGreater(
        commands, command("cmd-" + std::to_string(c), info(files, progDesc("Command " + std::to_string(c))))
                      .to<CommandFields, std::vector<std::string>>());
  }
  return info(construct<Parsed>(many(any), subparser(commands)));
}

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

void BM_ParseCLI11(benchmark::State& state) {
  CLI::App app("bench");
  std::vector<std::vector<std::string>> values(kOptions / 2);
  std::vector<int> counts(kOptions / 2);
  for (int i = 0; i < kOptions / 2; ++i) {
    app.add_option("--opt-" + std::to_string(i), values[static_cast<std::size_t>(i)], "A value")
        ->take_all()
        ->allow_extra_args(false)
        ->expected(1);
    app.add_flag("--flag-" + std::to_string(i), counts[static_cast<std::size_t>(i)], "A switch");
  }
  std::vector<std::vector<std::string>> files(kCommands);
  for (int c = 0; c < kCommands; ++c) {
    auto* sub = app.add_subcommand("cmd-" + std::to_string(c), "Command " + std::to_string(c));
    sub->add_option("files", files[static_cast<std::size_t>(c)], "Files");
  }
  app.require_subcommand(1);
  auto words = commandLine();
  std::vector<std::string> reversed(words.rbegin(), words.rend());
  for (auto _ : state) {
    std::vector<std::string> args = reversed;
    app.parse(args);
    if (files[3].size() != 3999) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(files);
  }
}
BENCHMARK(BM_ParseCLI11)->Unit(benchmark::kMillisecond);

constexpr int kHelpOptions = 500;

void BM_HelpArgwise(benchmark::State& state) {
  Parser<int> p = pure(0);
  for (int i = kHelpOptions; i-- > 0;)
    p = opStarGreater(strOption(long_("option-" + std::to_string(i)) | metavar("VALUE") | value(std::string()) |
                                help("Sets the value of option number " + std::to_string(i) +
                                     ", which matters a great deal in a long description")),
                      p);
  auto program = info(p, progDesc("A program with many options."));
  for (auto _ : state) {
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

}  // namespace

BENCHMARK_MAIN();

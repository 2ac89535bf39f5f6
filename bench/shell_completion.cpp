// Shell completion as the shells run it: the bash, zsh and fish scripts
// completing a line of 1,000, 8,000 and 10^4 characters before the cursor,
// of two-byte characters in one word, of short words in quotes and with
// escapes, of substitutions and redirections, or (zsh) of words with $$
// before quotes. Each shell times its own
// completion function (bash and zsh by their clocks, fish by runs of date),
// in a shell started for each line. The program the scripts ask is the
// shell's `true` (so the figure is the script's own reading of the line),
// and once this program itself, whose answer ends the whole request.
// Counters: the time at each length, and the ratio of 8,000 to 1,000
// characters (linear is 8). Apart, lines of 20 and 160 words typed quoted
// whose text is a redirection operator ('>'), which fish has to tell from
// the operator (ratio of 160 to 20, linear is 8).
#include <Argwise.hpp>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tarnik;
using namespace tarnik::Argwise;

namespace {

namespace fs = std::filesystem;

// When a script asks it, this program answers as one with a few options
// and positional words would.
int answer(int argc, char** argv) {
  struct Args {
    bool verbose;
    std::vector<std::string> words;
  };
  Parser<Args> args = construct<Args>(switch_(long_("verbose") | help("Say more")),
                                      many(strArgument(metavar("WORD") | completeWith({"alpha", "beta"}))));
  execParser(info(args), argc, argv);
  return 0;
}

std::string self() { return fs::read_symlink("/proc/self/exe").string(); }

std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

std::string sq(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool have(const std::string& shell) { return !run("command -v " + shell + " 2>/dev/null").empty(); }

// The scripts for the program "prog" at the given path, in a folder that
// lives as long as the benchmark program.
struct Scripts {
  fs::path dir;
  Scripts() {
    char tmpl[] = "/tmp/argwise-bench-XXXXXX";
    dir = mkdtemp(tmpl);
  }
  ~Scripts() { fs::remove_all(dir); }
  std::string write(const std::string& kind, const std::string& path) {
    using namespace Argwise::BashCompletion;
    auto lines = kind == "bash"  ? bashScriptLines(path, "prog")
                 : kind == "zsh" ? zshScriptLines(path, "prog")
                                 : fishScriptLines(path, "prog");
    fs::path file = dir / (kind + "-" + std::to_string(std::hash<std::string>{}(path)));
    std::ofstream out(file);
    for (const auto& l : lines) out << l << '\n';
    return file.string();
  }
};
Scripts& scripts() {
  static Scripts s;
  return s;
}

// The shell's command that sources the script and prints how many
// microseconds its completion of $LINE (the cursor at its end) took.
std::string timed(const std::string& shell, const std::string& script) {
  if (shell == "bash")
    return "bash -c " + sq("source " + sq(script) +
                           "; COMP_LINE=$LINE; COMP_POINT=${#COMP_LINE}; s=$EPOCHREALTIME; _prog prog ''; "
                           "e=$EPOCHREALTIME; echo $(( ${e/./} - ${s/./} ))");
  if (shell == "zsh")
    return "zsh -f -c " + sq("zmodload zsh/datetime; compadd() { :; }; compdef() { :; }; source " + sq(script) +
                             "; words=(${(z)LINE} ''); CURRENT=$#words; PREFIX=''; s=$EPOCHREALTIME; _prog; "
                             "e=$EPOCHREALTIME; print $(( (e - s) * 1e6 ))");
  // fish has no clock of its own: a run of date between two others is
  // taken off.
  return "fish --no-config -c " + sq("source " + sq(script) +
                                     "; set s (date +%s%N); set m (date +%s%N); complete -C $LINE >/dev/null; "
                                     "set e (date +%s%N); math --scale 0 \"($e - 2 * $m + $s) / 1000\"");
}

double completionSeconds(const std::string& shell, const std::string& script, const std::string& line) {
  setenv("LINE", line.c_str(), 1);
  return std::strtod(run("LC_ALL=C.UTF-8 " + timed(shell, script)).c_str(), nullptr) / 1e6;
}

enum class Kind { TwoByte, Quoted, Commands, Dollars };

// "prog ", then about n characters, then a blank: two-byte characters in
// one word, short words quoted and escaped as the shell writes them,
// substitutions of a few words and redirections, or $$ before quotes.
std::string line(const std::string& shell, Kind kind, std::size_t n) {
  std::string unit = kind == Kind::TwoByte  ? "\xc3\xa9"
                     : kind == Kind::Commands ? "$(echo a 'b c') 2>/dev/null x "
                     : kind == Kind::Dollars  ? "$$'a b' \\$$'c' $$$\"d\" "
                     : shell == "fish"        ? "'a b' \"c\\\"d\" e\\ f \\x41\\cA "
                                              : "'a b' \"c\\\"d\" e\\ f $'\\x41\\cA' ";
  std::size_t chars = kind == Kind::TwoByte ? 1 : unit.size();
  std::string s = "prog ";
  for (std::size_t i = 0; i < n / chars; ++i) s += unit;
  return s + " ";
}

void BM_Completion(benchmark::State& state, const std::string& shell, Kind kind) {
  if (!have(shell)) {
    state.SkipWithError((shell + " is not installed").c_str());
    return;
  }
  std::string stub = scripts().write(shell, "true"), whole = scripts().write(shell, self());
  std::array<double, 3> t{};
  const std::array<std::size_t, 3> sizes{1000, 8000, 10000};
  double full = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < sizes.size(); ++i) t[i] += completionSeconds(shell, stub, line(shell, kind, sizes[i]));
    double w = completionSeconds(shell, whole, line(shell, kind, 10000));
    full += w;
    state.SetIterationTime(w);
  }
  auto ms = [&](double s) { return benchmark::Counter(1e3 * s / static_cast<double>(state.iterations())); };
  state.counters["ms_1000"] = ms(t[0]);
  state.counters["ms_8000"] = ms(t[1]);
  state.counters["ms_10000"] = ms(t[2]);
  state.counters["ms_10000_whole"] = ms(full);
  state.counters["ratio_8000_1000"] = t[1] / t[0];
}

// "prog " and n words '>'.
std::string operatorWords(int n) {
  std::string s = "prog ";
  for (int i = 0; i < n; ++i) s += "'>' ";
  return s;
}

void BM_OperatorWords(benchmark::State& state, const std::string& shell) {
  if (!have(shell)) {
    state.SkipWithError((shell + " is not installed").c_str());
    return;
  }
  std::string stub = scripts().write(shell, "true");
  double few = 0, many = 0;
  for (auto _ : state) {
    few += completionSeconds(shell, stub, operatorWords(20));
    double t = completionSeconds(shell, stub, operatorWords(160));
    many += t;
    state.SetIterationTime(t);
  }
  auto ms = [&](double s) { return benchmark::Counter(1e3 * s / static_cast<double>(state.iterations())); };
  state.counters["ms_20"] = ms(few);
  state.counters["ms_160"] = ms(many);
  state.counters["ratio_160_20"] = many / few;
}

BENCHMARK_CAPTURE(BM_Completion, bash_two_byte, std::string("bash"), Kind::TwoByte)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Completion, bash_quoted, std::string("bash"), Kind::Quoted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Completion, bash_commands, std::string("bash"), Kind::Commands)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Completion, zsh_two_byte, std::string("zsh"), Kind::TwoByte)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Completion, zsh_quoted, std::string("zsh"), Kind::Quoted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Completion, zsh_commands, std::string("zsh"), Kind::Commands)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Completion, zsh_dollars, std::string("zsh"), Kind::Dollars)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Completion, fish_two_byte, std::string("fish"), Kind::TwoByte)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Completion, fish_quoted, std::string("fish"), Kind::Quoted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Completion, fish_commands, std::string("fish"), Kind::Commands)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_OperatorWords, bash, std::string("bash"))->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_OperatorWords, zsh, std::string("zsh"))->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_OperatorWords, fish, std::string("fish"))->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]).rfind("--bash-completion-", 0) == 0) return answer(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

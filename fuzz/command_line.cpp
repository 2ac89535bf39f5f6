// Command lines, as words split at NUL bytes, against a parser with options,
// flags, arguments and subcommands: every outcome is a value, a report that
// renders, or a completion answer, and completion of the same words never
// fails.
#include <cstdint>
#include <string>
#include <vector>

#include <Argwise.hpp>
#include <Check.hpp>

using namespace tarnik;
using namespace tarnik::Argwise;

namespace {

// The parsers given to construct<Opts> follow the order of these fields, so a field moved here
// must move there too.
struct Opts {
  bool verbose;
  int count;
  std::vector<std::string> files;
  int command;
};

ParserInfo<Opts> program() {
  auto sub = info(withHelper(option(auto_<int>(), long_("level") | short_('l') | value(0))), progDesc("Sub"));
  // `command` is 1 after "run", the level after "sub", and 0 when no subcommand is given.
  auto p = construct<Opts>(
      switch_(short_('v') | long_("verbose") | help("More")),
      option(auto_<int>(), short_('c') | long_("count") | value(1) | showDefault() | completeWith({"1", "2"})),
      many(strArgument(metavar("FILE"))),
      hsubparser(command("run", info(pure(1), progDesc("Run"))) | command("sub", sub)) || pure(0));
  return info(withHelper(p), progDesc("Fuzzed"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first input and shared by the later ones.
  static const ParserInfo<Opts> prog = program();
  std::string_view in = fuzz::text(data, size);
  if (in.empty()) return 0;
  unsigned char mode = static_cast<unsigned char>(in[0]);
  in.remove_prefix(1);
  std::vector<std::string> words;
  std::size_t start = 0;
  // The end of the input closes the last word as a NUL would, so `words` is never empty: "a", NUL,
  // "b" gives two words, and nothing after the mode byte gives one empty word.
  for (std::size_t i = 0; i <= in.size(); ++i) {
    if (i == in.size() || in[i] == '\0') {
      words.emplace_back(in.substr(start, i - start));
      start = i + 1;
    }
  }
  ParserPrefs pr = defaultPrefs();
  pr.prefDisambiguate = mode & 1;
  // Shares bits with the other settings. Mode 11 gives disambiguation, backtracking value 5 % 3 =
  // 2, help on error and 80 columns.
  pr.prefBacktrack = static_cast<Backtracking>((mode >> 1) % 3);
  pr.prefShowHelpOnError = mode & 8;
  pr.prefHelpShowGlobal = mode & 16;
  pr.prefColumns = (mode & 32) ? 20 : 80;

  ParserResult<Opts> r = execParserPure(pr, prog, words);
  if (auto* f = r.failure()) {
    // Rendering is itself the test, so the text is dropped.
    auto [text, status] = renderFailure(*f, "prog");
    (void)text;
  } else if (auto* c = r.completion()) {
    std::string answer = c->execCompletion("prog");
    FUZZ_CHECK(answer.empty() || answer.back() == '\n');
  }
  // Runs whatever the parse gave. Half the word count is always a valid index, as there is at
  // least one word.
  auto candidates = BashCompletion::listCandidates(prog.u, pr, BashCompletion::Enriched(mode % 50, 40), words,
                                                   static_cast<Int>(words.size() / 2));
  for (const auto& c : candidates) FUZZ_CHECK(c.find('\n') == std::string::npos);
  return 0;
}

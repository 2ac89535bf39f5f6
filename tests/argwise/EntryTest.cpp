// The entry points: which report, which stream, which exit status.
#include <Argwise.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Support.hpp"

namespace {

using namespace tarnik;
using namespace argwise_test;
using namespace tarnik::Argwise;
using Strings = std::vector<std::string>;

// What one run of the program left behind. The status is the exit code, or -1 when the process did
// not exit normally, for example when a signal ended it.
struct Outcome {
  std::string out, err;
  int status;
};

// Runs the example program with the words (already quoted for sh); its
// standard error goes through a file of this process's own, as the test
// cases run in processes side by side.
Outcome runTasks(const std::string& words) {
  const std::string errFile = "/tmp/argwise-entry-err-" + std::to_string(getpid());
  // popen captures standard output only, so standard error is sent to the file. The command line
  // goes through the shell, which splits the words.
  std::string cmd = std::string(TASKS_PROGRAM) + " " + words + " 2>" + errFile;
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  // pclose waits for the program to end, so the error file is complete when it is opened below.
  // The pipe has been read to its end before this, so the program is not stopped by a full or
  // closed pipe.
  int st = pclose(p);
  // pclose returns a wait status, not an exit code; WEXITSTATUS has a meaning only when WIFEXITED
  // holds.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  FILE* e = fopen(errFile.c_str(), "r");
  while ((n = fread(buf.data(), 1, buf.size(), e)) > 0) r.err.append(buf.data(), n);
  fclose(e);
  std::remove(errFile.c_str());
  return r;
}

TEST(Entry, StreamsAndStatuses) {
  Outcome ok = runTasks("add water");
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out, "verbose=0 color=auto add priority=1 water\n");
  EXPECT_EQ(ok.err, "");

  Outcome helpRun = runTasks("--help");
  EXPECT_EQ(helpRun.status, 0);
  EXPECT_EQ(helpRun.err, "");
  // The length given to substr is that of the expected text, 53 characters here, so a change to
  // the usage line must change both. The same holds for the 63 and 42 below.
  EXPECT_EQ(helpRun.out.substr(0, 53), "Usage: tasks [-v|--verbose] [--color WHEN] COMMAND\n\n ");
  EXPECT_EQ(helpRun.out.back(), '\n');

  Outcome bad = runTasks("--colr");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err.substr(0, 63), "Invalid option `--colr'\n\nDid you mean this?\n    --color\n\nUsage:");

  // "add" lacks its WORDS, so the command reports the error itself, with its own usage line and
  // description instead of the program's.
  Outcome sub = runTasks("add");
  EXPECT_EQ(sub.status, 1);
  EXPECT_EQ(sub.err,
            "Missing: WORDS\n\nUsage: tasks add [-p|--priority N] WORDS\n\n  Add a task\n");

  // A command named after -h is described, not run: its missing WORDS are no error, and the text
  // goes to standard output with status 0.
  Outcome helpCmd = runTasks("-h add");
  EXPECT_EQ(helpCmd.status, 0);
  EXPECT_EQ(helpCmd.out.substr(0, 42), "Usage: tasks add [-p|--priority N] WORDS\n\n");

  // The index counts from the program name, so index 1 is the word "--v", to which "--verbose" is
  // the one candidate.
  Outcome completion = runTasks("--bash-completion-index 1 --bash-completion-word tasks --bash-completion-word --v");
  EXPECT_EQ(completion.status, 0);
  EXPECT_EQ(completion.out, "--verbose\n");
}

// A subcommand that can finish hands the words it cannot use back to the
// program (backtracking, the default), where a word left over is reported
// against the program's usage, with no suggestion; one that cannot finish
// fails itself, with its own usage and the suggestions its options give.
TEST(Entry, SubcommandsHandBackWhatTheyCannotUse) {
  const std::string top = "Usage: tasks [-v|--verbose] [--color WHEN] COMMAND\n\n  Keeps a list of tasks.\n";
  const std::string add = "Usage: tasks add [-p|--priority N] WORDS\n\n  Add a task\n";
  // The usage at the end shows who reported. In the second row x already fills WORDS, so "add" can
  // finish and hands "--priorty" back. In the third the misspelt option comes before x, so "add"
  // cannot finish and reports it with a suggestion.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"list --al", "Invalid option `--al'\n\n" + top},
      {"add x --priorty 3", "Invalid option `--priorty'\n\n" + top},
      {"add --priorty 3 x", "Invalid option `--priorty'\n\nDid you mean this?\n    --priority\n\n" + add},
  };
  for (const auto& [words, err] : cases) {
    Outcome r = runTasks(words);
    EXPECT_EQ(r.status, 1) << words;
    EXPECT_EQ(r.err, err) << words;
  }
}

Parser<std::string> fileArg() { return strArgument(metavar("FILE") | help("The file")); }

TEST(Entry, MissingAtTheStart) {
  EXPECT_EQ(report(info(fileArg()), {}), std::pair(std::string("Missing: FILE\n\nUsage: prog FILE"), ExitFailure(1)));
  // With this preference an empty command line gets the full help in place of the "Missing:" line,
  // but the status remains that of a failure.
  auto [text, code] = report(info(fileArg()), {}, prefs(showHelpOnEmpty()));
  EXPECT_EQ(text, "Usage: prog FILE\n\nAvailable options:\n  FILE                     The file");
  EXPECT_EQ(code, ExitFailure(1));
  // failureCode replaces the failure status for this parser; the second word is there only to make
  // the parse fail.
  EXPECT_EQ(report(info(fileArg(), failureCode(7)), {"a", "b"}).second, ExitFailure(7));
}

TEST(Entry, ErrorsAndInfo) {
  // A reader that fails with an empty message. For an option the report still names it, so "option
  // --n: " is left with nothing after the colon.
  auto empty = option(eitherReader<int>([](const std::string&) -> std::variant<std::string, int> {
                        return std::string();
                      }),
                      long_("n"));
  EXPECT_EQ(report(info(empty), {"--n", "1"}).first, "option --n: \n\nUsage: prog --n ARG");
  auto emptyArg = argument(eitherReader<int>([](const std::string&) -> std::variant<std::string, int> {
                             return std::string();
                           }),
                           metavar("N"));
  // For an argument the empty message leaves no error paragraph at all, and the report starts at
  // the usage line.
  EXPECT_EQ(report(info(emptyArg, progDesc("Desc")), {"1"}).first, "Usage: prog N\n\n  Desc");
  auto ver = opLessStarStarGreater(fileArg(), infoOption<std::string>("version 1", long_("version")));
  // The information option wins over the missing FILE: its text is the whole report, without a
  // usage line, and the status is success.
  EXPECT_EQ(report(info(ver), {"--version"}), std::pair(std::string("version 1"), ExitSuccess()));
  EXPECT_EQ(report(info(fileArg()), {"a", "b"}).first, "Invalid argument `b'\n\nUsage: prog FILE");
}

TEST(Entry, UsageHangsLongNames) {
  auto p = construct<std::pair<std::string, std::string>>(
      strOption(long_("first-option-with-a-long-name") | metavar("VALUE")),
      strOption(long_("second-option-with-a-long-name") | metavar("VALUE")));
  // One character apart, to pin the point where the layout changes. With 27, the second option
  // hangs under the first at column 7 + 27 + 1 = 35. With 28, both options move below the name,
  // indented by 9.
  std::string name27(27, 'n'), name28(28, 'n');
  // Neither option takes the bare "x", so it is reported as invalid ahead of the two missing
  // options, and the report carries the usage under test.
  EXPECT_EQ(report(info(p), {"x"}, defaultPrefs(), name27).first,
            "Invalid argument `x'\n\nUsage: " + name27 +
                " --first-option-with-a-long-name VALUE\n" + std::string(35, ' ') +
                "--second-option-with-a-long-name VALUE");
  EXPECT_EQ(report(info(p), {"x"}, defaultPrefs(), name28).first,
            "Invalid argument `x'\n\nUsage: " + name28 + " \n         --first-option-with-a-long-name VALUE\n" +
                "         --second-option-with-a-long-name VALUE");
}

struct Sub {
  bool inner;
};
struct Top {
  bool outer;
  Sub sub;
};

TEST(Entry, SubcommandReportsAndGlobals) {
  auto sub = info(construct<Sub>(switch_(long_("inner") | help("Inner flag"))), progDesc("The sub"));
  auto p = construct<Top>(switch_(long_("outer") | help("Outer flag")), hsubparser(command("cmd", sub)));
  auto top = info(p, progDesc("Top"));
  // With backtracking the command hands the word back to the program.
  EXPECT_EQ(report(top, {"cmd", "--bad"}).first, "Invalid option `--bad'\n\nUsage: prog [--outer] COMMAND\n\n  Top");
  // Without backtracking the command keeps the word it cannot use, so the usage and description
  // are its own.
  EXPECT_EQ(report(top, {"cmd", "--bad"}, prefs(noBacktrack())).first,
            "Invalid option `--bad'\n\nUsage: prog cmd [--inner]\n\n  The sub");
  // The outer parser's options are added under their own heading, after the command's text.
  EXPECT_EQ(report(top, {"cmd", "--bad"}, prefs(noBacktrack() | helpShowGlobals())).first,
            "Invalid option `--bad'\n\nUsage: prog cmd [--inner]\n\n  The sub\n\n"
            "Global options:\n  --outer                  Outer flag");
  // No command has been entered here, so the preference adds no section of global options.
  EXPECT_EQ(report(top, {"--bad"}, prefs(helpShowGlobals())).first, "Invalid option `--bad'\n\nUsage: prog [--outer] COMMAND\n\n  Top");
  // A word close to the command's option, left over: no suggestion in any
  // mode; without backtracking the command keeps it and is described.
  const std::string sub1 = "Invalid option `--inne'\n\nUsage: prog cmd [--inner]\n\n  The sub";
  EXPECT_EQ(report(top, {"cmd", "--inne"}).first, "Invalid option `--inne'\n\nUsage: prog [--outer] COMMAND\n\n  Top");
  EXPECT_EQ(report(top, {"cmd", "--inne"}, prefs(noBacktrack())).first, sub1);
  EXPECT_EQ(report(top, {"cmd", "--inne"}, prefs(subparserInline())).first, sub1);
  // "--inne" is a prefix of "--inner" alone, so with disambiguation the very words refused above
  // are accepted.
  EXPECT_TRUE(execParserPure(prefs(disambiguate()), top, {"cmd", "--inne"}).success());
  // The command's parser declares no help option; hsubparser supplies the one that answers here
  // and is listed last.
  auto [text, code] = report(top, {"cmd", "--help"});
  EXPECT_EQ(code, ExitSuccess());
  EXPECT_EQ(text,
            "Usage: prog cmd [--inner]\n\n  The sub\n\nAvailable options:\n"
            "  --inner                  Inner flag\n  -h,--help                Show this help text");
}

TEST(Entry, HelpOptionWithAWord) {
  auto sub = info(switch_(long_("inner")), progDesc("The sub"));
  auto p = withHelper(subparser(command("cmd", sub)));
  // The word after -h selects the command to describe, so the usage shown is that of "cmd" and not
  // that of the program.
  EXPECT_EQ(report(info(p), {"-h", "cmd"}).first, "Usage: prog cmd [--inner]\n\n  The sub");
  // A name that matches no command falls back to the program's own help and is not reported as an
  // error.
  EXPECT_EQ(report(info(p), {"--help=nosuch"}).first,
            "Usage: prog COMMAND\n\nAvailable options:\n  -h,--help                Show this help text\n\n"
            "Available commands:\n  cmd                      The sub");
}

TEST(Entry, HelperWithSettings) {
  // The settings replace the standard ones: only "--aide" is listed, with its own help text and
  // without "-h".
  auto h = helperWith<std::string>(long_("aide") | help("Montre l'aide"));
  auto p = opLessStarStarGreater(fileArg(), h);
  EXPECT_EQ(report(info(p), {"--aide"}).first,
            "Usage: prog FILE\n\nAvailable options:\n  FILE                     The file\n"
            "  --aide                   Montre l'aide");
  auto r = Argwise::Common::parseWords(defaultPrefs(), info(p), {"f"}).first;
  // When the helper is not used it leaves the value of the parser on its left unchanged.
  EXPECT_EQ(std::get<std::string>(r), "f");
  // An empty information text is an empty report, with success.
  auto quiet = opLessStarStarGreater(fileArg(), infoOption<std::string>("", long_("quiet")));
  EXPECT_EQ(report(info(quiet), {"--quiet"}), std::pair(std::string(), ExitSuccess()));
}

}  // namespace

// The generated completion scripts, sourced in real bash, zsh and fish, for
// the example program; and completion as a person uses it, in interactive
// shells on a terminal: candidates that would run commands if the shell
// read them unquoted are inserted and run, and must execute nothing.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pty.h>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

// n characters of two bytes.
std::string eAcutes(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\xc3\xa9";
  return s;
}

bool have(const char* shell) { return capture(std::string("command -v ") + shell + " 2>/dev/null").size() > 0; }

std::string sq(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class ShellCompletion : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/argwise-shells-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // A path that shell code must not take apart or run.
    fs::path odd = dir / "my dir $(touch pwned) 'q'";
    fs::create_directories(odd);
    program = (odd / "tasks").string();
    fs::copy_file(TASKS_PROGRAM, program);
    fs::permissions(program, fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string script(const std::string& kind) {
    std::string file = (dir / ("tasks." + kind)).string();
    if (!fs::exists(file)) capture(sq(program) + " --" + kind + "-completion-script " + sq(program) + " > " + sq(file));
    return file;
  }
  // The replies bash gets for the line with the cursor at its end, where
  // readline's own word (what it replaces) is the given one, after the
  // given shell commands.
  std::string bash(const std::string& line, const std::string& word, const std::string& setup = ":") {
    std::string s = script("bash");
    // COMP_POINT counts characters.
    return capture("cd " + sq(dir.string()) + " && LC_ALL=C.UTF-8 bash -c " +
                   sq(setup + "; source " + sq(s) + "; COMP_LINE=" + sq(line) + "; COMP_POINT=${#COMP_LINE}; "
                      "complete -p tasks >/dev/null && _tasks tasks " + sq(word) +
                      " 2>/dev/null; printf '%s\\n' \"${COMPREPLY[@]}\""));
  }
  std::string zsh(const std::string& words) {
    std::string s = script("zsh");
    std::string harness = (dir / "harness.zsh").string();
    std::ofstream(harness) << "compadd() {\n"
                              "  local -a a; a=(\"$@\")\n"
                              "  local i dname=\"\"\n"
                              "  for ((i = 1; i <= $#a; i++)); do [[ $a[i] == -d ]] && dname=$a[i+1]; done\n"
                              "  local idx=${a[(i)--]}\n"
                              "  if [[ -n $dname ]]; then print -r -- \"${a[idx+1]}|${(P)dname}\"; "
                              "else print -r -- \"${a[idx+1]}\"; fi\n"
                              "}\n"
                              "compdef() { }\n"
                              "words=(\"${(@)argv[2,-1]}\")\n"
                              "CURRENT=$#words\n"
                              "PREFIX=$words[CURRENT]\n"
                              "source $1\n"
                              "_tasks\n";
    return capture("cd " + sq(dir.string()) + " && zsh " + sq(harness) + " " + sq(s) + " " + words);
  }
  std::string fish(const std::string& line) {
    std::string s = script("fish");
    return capture("cd " + sq(dir.string()) + " && fish -c " + sq("source " + sq(s) + "; complete -C " + sq(line)));
  }
  bool ranNothing() { return !fs::exists(dir / "pwned") && !fs::exists(fs::current_path() / "pwned"); }
  // The words a program is given, when bash runs "tasks" and the line as a
  // command, or asks for completion at the end of the line and a blank
  // (without the program name and the empty word at the cursor). The
  // command's $$ is written back as typed, as completion keeps it.
  std::vector<std::string> bashCommandWords(const std::string& line) { return commandWords("bash", line); }
  std::vector<std::string> commandWords(const std::string& shell, const std::string& line) {
    auto words = recorded("LC_ALL=C.UTF-8 " + shell + " -c " + sq(sq(recorder()) + " \"$$\" " + line));
    if (words.empty()) return {"(" + shell + " ran nothing)"};
    const std::string pid = words.front();
    words.erase(words.begin());
    for (auto& w : words)
      for (auto at = w.find(pid); at != std::string::npos; at = w.find(pid, at + 2)) w.replace(at, pid.size(), "$$");
    return words;
  }
  std::vector<std::string> bashCompletionWords(const std::string& line) {
    std::string s = (dir / "recorder.bash").string();
    if (!fs::exists(s)) capture(sq(program) + " --bash-completion-script " + sq(recorder()) + " > " + sq(s));
    auto args = recorded("LC_ALL=C.UTF-8 bash -c " +
                         sq("source " + sq(s) + "; COMP_LINE=" + sq("tasks " + line + " ") +
                            "; COMP_POINT=${#COMP_LINE}; _tasks tasks ''"));
    std::vector<std::string> words;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
      if (args[i] == "--bash-completion-word") words.push_back(args[++i]);
    if (words.size() < 2) return {"(no words)"};
    return {words.begin() + 1, words.end() - 1};
  }
  // The same for zsh, the words those of the line as zsh splits it.
  std::vector<std::string> zshCompletionWords(const std::string& line) {
    std::string s = (dir / "recorder.zsh").string();
    if (!fs::exists(s)) capture(sq(program) + " --zsh-completion-script " + sq(recorder()) + " > " + sq(s));
    auto args = recorded("LC_ALL=C.UTF-8 LINE=" + sq(line) + " zsh -f -c " +
                         sq("compadd() { :; }; compdef() { :; }; source " + sq(s) +
                            "; words=(tasks ${(z)LINE} ''); CURRENT=$#words; PREFIX=''; _tasks"));
    std::vector<std::string> words;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
      if (args[i] == "--bash-completion-word") words.push_back(args[++i]);
    if (words.size() < 2) return {"(no words)"};
    return {words.begin() + 1, words.end() - 1};
  }
  // The words the fish script hands the program for the line with the
  // cursor at its end and a blank (without the program name); "(bad
  // index)" unless the index is the number of words before the cursor.
  std::vector<std::string> fishCompletionWords(const std::string& line) {
    std::string s = (dir / "recorder.fish").string();
    if (!fs::exists(s)) capture(sq(program) + " --fish-completion-script " + sq(recorder()) + " > " + sq(s));
    auto args = recorded("fish --no-config -c " + sq("source " + sq(s) + "; complete -C " + sq("tasks " + line + " ")));
    std::vector<std::string> words;
    std::string index;
    for (std::size_t i = 0; i < args.size(); ++i)
      if (args[i].rfind("--bash-completion-word=", 0) == 0)
        words.push_back(args[i].substr(23));
      else if (args[i] == "--bash-completion-index" && i + 1 < args.size())
        index = args[++i];
    if (words.empty() || index != std::to_string(words.size())) return {"(bad index)"};
    return {words.begin() + 1, words.end()};
  }
  // A program that writes its arguments, each followed by a NUL byte.
  std::string recorder() {
    fs::path p = fs::path(program).parent_path() / "record";
    if (!fs::exists(p)) {
      std::ofstream(p) << "#!/bin/sh\nfor a; do printf '%s\\0' \"$a\"; done > " << sq((dir / "args").string()) << "\n";
      fs::permissions(p, fs::perms::owner_all);
    }
    return p.string();
  }
  std::vector<std::string> recorded(const std::string& command) {
    fs::remove(dir / "args");
    capture("cd " + sq(dir.string()) + " && " + command + " 2>/dev/null");
    std::ifstream in(dir / "args", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    std::istringstream parts(all);
    for (std::string p; std::getline(parts, p, '\0');) out.push_back(p);
    return out;
  }

  fs::path dir;
  std::string program;
};

TEST_F(ShellCompletion, Bash) {
  if (!have("bash")) GTEST_SKIP() << "no bash";
  EXPECT_EQ(bash("tasks --co", "--co"), "--color\n");
  EXPECT_EQ(bash("tasks --color ", ""), "always\nauto\nnever\n");
  EXPECT_EQ(bash("tasks ", ""), "-v\n--verbose\n--color\nlist\nadd\n-h\n--help\n");
  EXPECT_EQ(bash("tasks add --pr", "--pr"), "--priority\n");
  // readline's word begins after "=" or an open quote: only the rest of a
  // candidate is its reply, quoted for where it goes.
  EXPECT_EQ(bash("tasks --color=a", "a"), "always\nauto\n");
  EXPECT_EQ(bash("tasks -v --color \"a", "a"), "always\nauto\n");
  // A word that would glob stays a word; candidates are not expanded either.
  EXPECT_EQ(bash("tasks * ", ""), "\n");
  // Characters of more than one byte before the cursor.
  EXPECT_EQ(bash("tasks add \xc3\xa9t\xc3\xa9 --pr", "--pr"), "--priority\n");
  // A long line is read in pieces; readline's word is found at its end.
  const std::string e9000 = eAcutes(9000);
  EXPECT_EQ(bash("tasks add '" + e9000 + "' --pr", "--pr"), "--priority\n");
  EXPECT_EQ(bash("tasks --color \"" + e9000 + "\" $'l", "l"), "list\n");
  EXPECT_EQ(bash("tasks --color $'a", "a"), "always\nauto\n");
  // A substitution is a word, or part of one, as bash counts them, and is
  // never run; nothing is offered inside one.
  for (std::string w : {"$(touch pwned)", "$(echo $(touch pwned))", "x$(touch pwned)y", "`touch pwned`",
                        "\"$(echo \")\")\"", "\"a`touch pwned`b\"", "${x:-a b}", "$((1 + (2)))", "<(touch pwned)",
                        "$'it\\'s \\x41'", "$\"a b\""})
    EXPECT_EQ(bash("tasks --color " + w + " l", "l"), "list\n") << w;
  // A redirection and its target are no words: the word after one is
  // completed as the command will get it, and a target is not completed.
  EXPECT_EQ(bash("tasks 2>/dev/null a", "a"), "add\n");
  EXPECT_EQ(bash("tasks >log add --pr", "--pr"), "--priority\n");
  // Nothing is offered where the cursor is in no word of the command: a
  // redirection's target (joined to its operator, after a blank, not begun
  // yet), a comment, a here-document.
  for (auto [line, word] : {std::pair{"tasks --color >a", "a"}, std::pair{"tasks --color 2> a", "a"},
                            std::pair{"tasks --color <<", ""}, std::pair{"tasks # l", "l"},
                            std::pair{"tasks <<EOF l\nx\nl", "l"}, std::pair{"tasks <<EOF\na\\\nEOF\nl", "l"},
                            std::pair{"tasks <<-EOF\n\ta\\\n\tEOF\nl", "l"}})
    EXPECT_EQ(bash(line, word), "\n") << line;
  // Without interactive comments a # is a word's.
  EXPECT_EQ(bash("tasks --color #a l", "l", "shopt -u interactive_comments"), "list\n");
  EXPECT_EQ(bash("tasks --color $(echo a", "a"), "\n");
  EXPECT_EQ(bash("tasks --color $(touch pwned)", "pwned)"), "\n");
  EXPECT_TRUE(ranNothing());
}

// Every escape of $'...' is decoded as bash decodes it, also where the
// line is read in pieces: a NUL ends the quoted text, and the word goes on
// after it.
TEST_F(ShellCompletion, BashWordsAreTheCommandsWords) {
  if (!have("bash")) GTEST_SKIP() << "no bash";
  const std::string x600(600, 'x'), e9000 = eAcutes(9000);
  const std::vector<std::string> lines = {
      // Control characters: letters of either case, punctuation, a
      // backslash (one or two), a quote made plain by it, \c at the end of
      // the quoted text, a character of two bytes (its first byte).
      "$'\\cA' $'\\ca' $'\\c[' $'\\c?' $'\\c~' $'\\c1' $'\\c{'",
      "$'\\c\\\\' $'\\c\\\\x' $'\\c\\y' $'\\c\\'x' $'\\c\\\\\\'x'",
      "$'a\\c'b $'\\c' $'\\c\\''",
      "$'\\c\xc3\xa9'",
      // A NUL from any escape ends the quoted text.
      "$'x\\c@y' $'x\\c y' a$'x\\0y'b a$'x\\x00y'b $'x\\u0000y'z $'x\\U00000000y' $'x\\400y' a$'\\0'\"b\"c",
      "$'x\\0\\'y' z $'\\x0'x $'\\000\\x41'",
      // Characters by number, in the locale's encoding, beyond Unicode too.
      "$'\\u00e9\\U0001F600\\ud800' $'x\\U7fffffffy' $'x\\UFFFFFFFFy' $'\\u110000' $'\\U0000004'",
      "$'\\1\\12\\123\\1234\\777' $'\\x41\\x4g\\xg' $'\\u'x $'\\U'",
      "$'\\e\\E\\q\\?\\%\\\\\\'\\\"' $'\\a\\b\\f\\n\\r\\t\\v'",
      // printf's own characters stay plain.
      "'%s%%\\' \"\\\\a%\" b\\%c $'%d\\x25s'",
      // Escapes and quotes where the line is read in pieces.
      x600 + "$'\\cA\\u00e9' '" + x600 + "' \"" + x600 + "\\\"\" " + x600 + "\\ " + x600 + "$'\\x41'",
      e9000 + " $'\\cA' '" + e9000 + " b' " + e9000 + "$'\\U0001F600'",
      // A line continuation between words, in a word, in quotes.
      "a \\\n b", "a\\\nb c", "\"a\\\nb\" 'c\\\nd'",
      // Redirections and their targets, at the start, in the middle and at
      // the end, with and without a blank before the target; a number or
      // {name} before the operator is its file descriptor unless quoted.
      "2>/dev/null a", ">log a", "> log a b", "a </dev/null", "a < /dev/null b", "a 2>&1", "&>/dev/null a",
      "a &>>log b", "a>log b", "a >>log >|log2 <>log3 b", "a <<<here b", "a <<< 'x y' b", "{fd}>log a",
      "3>log a 2>&- b", "\"2\">log a", "2\\>x a", "a2>log b", "x=1>log b",
      // Here-documents: the delimiter, quoted or not, and the body are no
      // words; <<- strips tabs; two on one line.
      "a <<EOF b\nx y\nEOF\n", "a <<-'E F' b\n\t$(x)\n\tE F\n", "a <<A <<B b\n1\nA\n2\nB\n",
      "a <<EOF b\nEOF x\nEOF\n",
      // Comments, and # inside a word.
      "a #b c\n", "a b#c '#d' \\#e",
      // $$ before a quote, a $'...', a $"...", a substitution's opening, in
      // double quotes and with line continuations inside.
      "t $$\"a b\"", "$$$$'x'", "$$'\\'' x' --col", "$$$\"a\" a$$\"b\" $$", "\"$$\" \"a$$\"b \"\\$$\"'a b'",
      "$$\\'a b", "\"$$(echo a b)\" \"$${x}\" $${x} \"$$[1]\" $$[1] c",
      "$\\\n'a\\tb' c", "$\\\n$'a b' c", "$\\\n\\\n\"x y\" c", "\"$\\\n$\" c", "$$\\\n'a b' c",
      // A line continuation inside an operator.
      "a >\\\n>log b", "a &\\\n>\\\n>log b", "a 2\\\n>log b", "a <\\\n<\\\n<x b",
      "a <\\\n<\\\n-EOF b\n\tEOF\n", "a <<\\\nEOF b\nEOF\n",
      // In a here-document whose delimiter is unquoted a backslash-newline
      // joins lines, and the line they make may be the delimiter; a
      // backslash before it is taken by one before it.
      "a <<EOF b\nx\\\nEOF\nEOF\n", "a <<EOF b\nx\\\\\nEOF\n", "a <<EOF b\nx\\\\\\\nEOF\nEOF\n",
      "a <<EOF b\n\\\nEOF\n", "a <<EOF b\nE\\\nOF\n", "a <<EOF b\nx\\\ny\\\nEOF\nEOF\n",
      "a <<EOF b\n$(echo \\\nEOF)\nEOF\n", "a <<EOF b\n'x\\\nEOF\nEOF\n",
      "a <<'EOF' b\nx\\\nEOF\n", "a <<\"EOF\" b\nx\\\nEOF\n", "a <<\\EOF b\nx\\\nEOF\n",
      "a <<E\"O\"F b\nx\\\nEOF\n", "a <<$'E\\tF' b\nx\\\nE\tF\n", "a <<E\\\nOF b\nx\\\nEOF\nEOF\n",
      "a <<$$ b\nx\n$$\n", "a <<-EOF b\n\tx\\\n\tEOF\n\tEOF\n", "a <<-EOF b\n\t\\\n\tEOF\n",
      "a <<-'EOF' b\n\tx\\\n\tEOF\n", "a <<A <<'B' b\n1\\\nA\nA\n2\\\nB\n",
  };
  for (const auto& line : lines)
    EXPECT_EQ(bashCompletionWords(line), bashCommandWords(line)) << line.substr(0, 100) << " (" << line.size() << " bytes)";
  EXPECT_TRUE(ranNothing());
}

// A substitution is one word, or part of one, kept as typed (less its line
// continuations): it ends where bash ends it, not at a ) of a case pattern
// or in a comment.
TEST_F(ShellCompletion, BashSubstitutionsAreWordsAsTyped) {
  if (!have("bash")) GTEST_SKIP() << "no bash";
  using Words = std::vector<std::string>;
  struct {
    std::string line;
    Words words;
  } cases[] = {
      {"$[1 + 2] x", {"$[1 + 2]", "x"}},
      {"\"a$[1 + \"2\"]b\" x", {"a$[1 + \"2\"]b", "x"}},
      {"$[ [1] + $(echo ']') ]x y", {"$[ [1] + $(echo ']') ]x", "y"}},
      {"$(case a in a) echo;; esac) x", {"$(case a in a) echo;; esac)", "x"}},
      {"$(case a in (a) touch pwned;; esac) x", {"$(case a in (a) touch pwned;; esac)", "x"}},
      {"$(case a in a|b) case b in (b) ;; esac;; *) ;; esac) x",
       {"$(case a in a|b) case b in (b) ;; esac;; *) ;; esac)", "x"}},
      {"$(case $(echo a) in\n a) echo ')' ;& esac) x", {"$(case $(echo a) in\n a) echo ')' ;& esac)", "x"}},
      {"$(if :; then case a in a) :;; esac; fi) x", {"$(if :; then case a in a) :;; esac; fi)", "x"}},
      {"$(echo case a in a) x", {"$(echo case a in a)", "x"}},
      {"$(echo a # )\n) b", {"$(echo a # )\n)", "b"}},
      {"\"$(echo a # \")\n)\" b", {"$(echo a # \")\n)", "b"}},
      {"$(echo $(echo # )\n) ) b", {"$(echo $(echo # )\n) )", "b"}},
      {"$(echo a#) b", {"$(echo a#)", "b"}},
      {"$(echo $# ${#x}) b", {"$(echo $# ${#x})", "b"}},
      {"`echo a # ` b", {"`echo a # `", "b"}},
      // esac is a pattern after a ( or a |; a case statement begins after
      // coproc (and its name), a function's name or its ().
      {"$(case esac in (esac) echo;; esac) x", {"$(case esac in (esac) echo;; esac)", "x"}},
      {"$(case a in a|esac) :;; (esac) :;; esac) x", {"$(case a in a|esac) :;; (esac) :;; esac)", "x"}},
      {"$(case a in esac) x", {"$(case a in esac)", "x"}},
      {"$(coproc case a in a) :;; esac) x", {"$(coproc case a in a) :;; esac)", "x"}},
      {"$(coproc n case a in a) :;; esac) x", {"$(coproc n case a in a) :;; esac)", "x"}},
      {"$(function f case a in a) :;; esac) x", {"$(function f case a in a) :;; esac)", "x"}},
      {"$(f ( ) case a in a) :;; esac) x", {"$(f ( ) case a in a) :;; esac)", "x"}},
      {"$(echo coproc case a in a) x", {"$(echo coproc case a in a)", "x"}},
      {"$(for case in a; do :; done) x", {"$(for case in a; do :; done)", "x"}},
      // $$ before a quote in a substitution.
      {"$(echo $$'\\'' x') b", {"$(echo $$'\\'' x')", "b"}},
      {"\"${x:-$$'a b'}\" b", {"${x:-$$'a b'}", "b"}},
      // Line continuations are dropped, as bash drops them, but in single
      // quotes and comments.
      {"$(echo a \\\n# )\n) b", {"$(echo a # )\n)", "b"}},
      {"$(cas\\\ne a in a) :;\\\n; es\\\nac) b", {"$(case a in a) :;; esac)", "b"}},
      {"$(echo $\\\n{x:-)} 'a\\\nb' \"c\\\nd\") b", {"$(echo ${x:-)} 'a\\\nb' \"cd\")", "b"}},
      {"$(echo a #x\\\n) b", {"$(echo a #x\\\n)", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(bashCompletionWords(c.line), c.words) << c.line;
  EXPECT_TRUE(ranNothing());
}

TEST_F(ShellCompletion, Zsh) {
  if (!have("zsh")) GTEST_SKIP() << "no zsh";
  EXPECT_EQ(zsh("tasks --co"), "--color|--color (When to use colours)\n");
  EXPECT_EQ(zsh("tasks l"), "list|list                -- List the tasks\n");
  EXPECT_EQ(zsh("tasks --color a"), "always\nauto\n");
  EXPECT_EQ(zsh("tasks --color=a"), "--color=always\n--color=auto\n");
  // The typed quoting is removed before the program sees the words.
  EXPECT_EQ(zsh("tasks \\\"list\\\" -"), "-a|-a (Show finished tasks too)\n--all|--all (Show finished tasks too)\n"
                                          "-h|-h (Show this help text)\n--help|--help (Show this help text)\n");
  // zsh's own words hold substitutions whole; they reach the program as
  // typed.
  for (std::string w : {"$(touch pwned)", "x$(touch pwned)y", "`touch pwned`", "${x:-a b}", "$'it\\'s'"})
    EXPECT_EQ(zsh("tasks --color " + sq(w) + " l"), "list|list                -- List the tasks\n") << w;
  EXPECT_TRUE(ranNothing());
}

// zsh reads $$ as one unit wherever it stands, and so does the script: the
// second $ opens no quote, escaped or in quotes or not; an escape takes the
// first $ of a pair.
TEST_F(ShellCompletion, ZshWordsAreTheCommandsWords) {
  if (!have("zsh")) GTEST_SKIP() << "no zsh";
  const std::vector<std::string> lines = {
      "$$'q' $$$'q' $$$$'q' $$$$$'q' $$'' $$ a$$'b c'd $$'a'$$'b'",
      "\\$$'q' \\\\$$'q' '\\'$$'q' \"\\$$'q'\" $$\\'q",
      "'$$'q \"$$'q'\" \"$$\"'q' $'$$' $'a$$'b $'\\$$'q $'\\C-$$' $$'\\x41' $$\"q\"",
      "\"$$(echo a)\" $${x} \"$${x}\" x$$ $$'y'",
      // The words without a $$ as (Q) gives them.
      "'a b' \"c\\\"d\" e\\ f $'\\x41\\cA'",
  };
  for (const auto& line : lines) EXPECT_EQ(zshCompletionWords(line), commandWords("zsh -f", line)) << line;
  // A substitution is handed as typed, less the quoting (Q) takes out of it.
  using Words = std::vector<std::string>;
  EXPECT_EQ(zshCompletionWords("$(echo $$'q') `echo $$'q'` ${x:-$$'q'} $(($$ + 1))"),
            (Words{"$(echo $$'q')", "`echo $$'q'`", "${x:-$$q}", "$(($$ + 1))"}));
  EXPECT_TRUE(ranNothing());
}

TEST_F(ShellCompletion, Fish) {
  if (!have("fish")) GTEST_SKIP() << "no fish";
  EXPECT_EQ(fish("tasks --col"), "--color\tWhen to use colours\n");
  EXPECT_EQ(fish("tasks --color n"), "never\n");
  EXPECT_EQ(fish("tasks --color=n"), "--color=never\n");
  EXPECT_EQ(fish("tasks a"), "add\tAdd a task\n");
  for (std::string w : {"$(touch pwned)", "(touch pwned)", "x$(touch pwned)y", "\"$(touch pwned)\""})
    EXPECT_EQ(fish("tasks --color " + w + " l"), "list\tList the tasks\n") << w;
  EXPECT_EQ(fish("tasks 2>/dev/null a"), "add\tAdd a task\n");
  // The words are fish's tokens: a redirection and its target are none, a
  // token may hold a line break, an operator's text typed quoted is a word.
  using Words = std::vector<std::string>;
  struct {
    std::string line;
    Words words;
  } cases[] = {
      {"2>/dev/null a", {"a"}},
      {">log a b", {"a", "b"}},
      {"a <in b", {"a", "b"}},
      {"a 2>&1 b >? x c 2>>y d &>z e 2>&- f", {"a", "b", "c", "d", "e", "f"}},
      {"a\\\n b", {"a", "b"}},
      {"(echo a # )\n) b", {"(echo a # )\n)", "b"}},
      {"$(echo a # )\n) b", {"$(echo a # )\n)", "b"}},
      {"'x\ny' b", {"x\ny", "b"}},
      {"\">\" a '2>' b", {">", "a", "2>", "b"}},
      {"'>' '>' '>' a", {">", ">", ">", "a"}},
      {"'>' > x c", {">", "c"}},
      {"a '2>' 2>x '>' >y z", {"a", "2>", ">", "z"}},
  };
  for (const auto& c : cases) EXPECT_EQ(fishCompletionWords(c.line), c.words) << c.line;
  EXPECT_TRUE(ranNothing());
}

// A shell on a terminal of its own, typed into as a person would.
class Terminal {
 public:
  Terminal(const std::vector<std::string>& argv, const fs::path& cwd, const std::vector<std::string>& env) {
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    winsize size{};
    size.ws_row = 50;
    size.ws_col = 250;
    pid_ = forkpty(&fd_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(cwd.c_str()) == 0) execvpe(args[0], args.data(), envp.data());
      _exit(127);
    }
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  ~Terminal() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }
  bool started() const { return pid_ > 0; }
  // The end of what the shell showed, for failure messages.
  std::string recent() const { return shown_.substr(shown_.size() > 300 ? shown_.size() - 300 : 0); }
  void type(const std::string& keys) {
    for (std::size_t done = 0; done < keys.size();) {
      ssize_t n = write(fd_, keys.data() + done, keys.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }
  // Reads what the shell shows until the text appears past what was waited
  // for before; false when it does not appear in time.
  bool waitFor(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    return waitForAll({text}, limit);
  }
  // Reads until the shell has shown nothing for a moment, and waits past it.
  void settle() {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    pollfd p{fd_, POLLIN, 0};
    char buf[4096];
    ssize_t n;
    while (std::chrono::steady_clock::now() < end && poll(&p, 1, 200) > 0 && (n = read(fd_, buf, sizeof buf)) > 0)
      shown_.append(buf, static_cast<std::size_t>(n));
    from_ = shown_.size();
  }
  // The same for several texts, in any order.
  bool waitForAll(const std::vector<std::string>& texts, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      std::size_t last = from_;
      bool all = true;
      for (const auto& text : texts) {
        auto at = shown_.find(text, from_);
        all = all && at != std::string::npos;
        if (all) last = std::max(last, at + text.size());
      }
      if (all) {
        from_ = last;
        return true;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[4096];
      ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0) return false;
      shown_.append(buf, static_cast<std::size_t>(n));
    }
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string shown_;
  std::size_t from_ = 0;
};

// Words that run a command, redirect, expand or glob when a shell reads
// them unquoted, and names a shell's own printing would take as options.
const std::vector<std::string> hostile = {
    "`touch pwned-1`",  "$(touch pwned-2)", "x$(touch pwned-3)y", "`touch pwned-4`/path/script",
    "a;touch pwned-5",  "b|touch pwned-6",  "c&touch pwned-7",    "d&&touch pwned-8",
    "e>pwned-9",        "<f",               "g)h(i",              "$HOME",
    "${PATH}",          "'q\"uote",         "back\\slash",        "~root",
    "!!",               "!-1",              "*",                  "?",
    "[ab]",             "{a,b}",            "#hash",              "a  b c",
    "-n",               "-e",               "-E",                 "-s",
    "caf\xc3\xa9 \xc3\xbc", "quote'",  "quote\"",
};

// The completion programs on PATH as "candidates" and "ship", their scripts
// installed in an interactive shell started in an empty working directory.
class InteractiveCompletion : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/argwise-terminal-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    for (const char* d : {"bin", "home", "work"}) fs::create_directories(dir / d);
    for (auto [from, name] : {std::pair{COMPLETION_PROGRAM, "candidates"}, std::pair{SHIP_PROGRAM, "ship"}}) {
      fs::copy_file(from, dir / "bin" / name);
      fs::permissions(dir / "bin" / name, fs::perms::owner_all);
    }
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string script(const std::string& kind, const std::string& name = "candidates") {
    std::string program = (dir / "bin" / name).string();
    return capture(sq(program) + " --" + kind + "-completion-script " + sq(program));
  }
  // The shell with both scripts: for zsh one from $fpath, the other sourced
  // after compinit; bash and fish source them.
  std::vector<std::string> shell(const std::string& kind) {
    fs::path home = dir / "home";
    if (kind == "bash") {
      std::ofstream(home / "bashrc") << "PS1='READY> '\n" << script("bash") << script("bash", "ship");
      return {"bash", "--noprofile", "--rcfile", (home / "bashrc").string(), "-i"};
    }
    if (kind == "zsh") {
      fs::create_directories(home / "functions");
      std::ofstream(home / "functions" / "_candidates") << script("zsh");
      std::ofstream(home / "ship.zsh") << script("zsh", "ship");
      std::ofstream(home / ".zshrc") << "PROMPT='READY> '\n"
                                     << "fpath=(" << sq((home / "functions").string()) << " $fpath)\n"
                                     << "autoload -U compinit && compinit -u -d " << sq((home / "zcompdump").string())
                                     << "\nsource " << sq((home / "ship.zsh").string()) << "\n";
      return {"zsh", "-i"};
    }
    std::ofstream(home / "scripts.fish") << script("fish") << script("fish", "ship");
    return {"fish", "--no-config", "--private", "-i", "-C",
            "function fish_prompt; printf 'READY> '; end; source " + sq((home / "scripts.fish").string())};
  }
  std::vector<std::string> environment() {
    std::vector<std::string> env = {"HOME=" + (dir / "home").string(),
                                    "PATH=" + (dir / "bin").string() + ":" + std::getenv("PATH"),
                                    "TERM=xterm",
                                    "LANG=C.UTF-8",
                                    "XDG_CONFIG_HOME=" + (dir / "home").string(),
                                    "XDG_DATA_HOME=" + (dir / "home").string(),
                                    "ZDOTDIR=" + (dir / "home").string(),
                                    "CANDIDATES=" + (dir / "candidates.txt").string(),
                                    "RECORD=" + record().string()};
    return env;
  }
  fs::path record() { return dir / "record"; }
  // What the program was given: the value of --file, then its words.
  std::vector<std::string> recorded() {
    std::ifstream in(record(), std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    std::istringstream parts(all);
    for (std::string p; std::getline(parts, p, '\0');) out.push_back(p);
    return out;
  }
  // Types the keys (TABs among them), runs the line and returns what the
  // program was given (nothing when it did not run).
  std::vector<std::string> runs(Terminal& t, const std::string& keys) {
    fs::remove(record());
    t.type(keys + "\r");
    for (int i = 0; i < 2000 && !fs::exists(record()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    bool ran = fs::exists(record());
    if (!ran) abandon(t);
    ready(t, keys);
    return ran ? recorded() : std::vector<std::string>{};
  }
  // Types the line, completes it with one TAB, runs it and returns what the
  // program was given.
  std::vector<std::string> complete(Terminal& t, const std::string& line) { return runs(t, line + "\t"); }
  // Types the keys and tells whether the shell then shows all the texts.
  // The line is then erased (^U, read in turn like any key, unlike ^C).
  bool shows(Terminal& t, const std::string& keys, const std::vector<std::string>& texts) {
    t.type(keys);
    bool seen = t.waitForAll(texts, std::chrono::seconds(10));
    t.type("\x15");
    ready(t, keys);
    return seen;
  }
  // ^C, and then nothing is typed until the shell is done with it.
  void abandon(Terminal& t) {
    t.type("\x03");
    t.settle();
  }
  // The next line is typed only once the shell reads again: after the
  // output of a marker command and the prompt that follows it.
  void ready(Terminal& t, const std::string& keys) {
    std::string marker = std::to_string(++lines);
    t.type("printf 'MA%sRK\\n' " + marker + "\r");
    EXPECT_TRUE(t.waitFor("MA" + marker + "RK") && t.waitFor("READY> ")) << keys << "\nshown: " << t.recent();
  }
  bool ranNothing() {
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.path().filename().string().rfind("pwned", 0) == 0) return false;
    return true;
  }
  // Empties the shell's working directory (which stays).
  void clearWork() {
    for (const auto& e : fs::directory_iterator(dir / "work")) fs::remove_all(e.path());
  }

  // Every hostile word offered alone by the data completer reaches the
  // program unchanged; every hostile file name offered for --file too.
  // fish inserts a candidate that begins with a tilde unquoted, and expands
  // it (which runs nothing); bash and zsh keep it as it is.
  void hostileWords(const std::string& kind, bool keepsTilde) {
    Terminal t(shell(kind), dir / "work", environment());
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("READY> ")) << "the shell did not start";
    for (const auto& word : hostile) {
      if (word[0] == '~' && !keepsTilde) continue;
      std::ofstream(dir / "candidates.txt") << word << "\n";
      EXPECT_EQ(complete(t, "candidates -- "), (std::vector<std::string>{"", word})) << word;
      EXPECT_TRUE(ranNothing()) << word;
    }
    // After "=" or ":" bash replaces only what follows them.
    for (auto [typed, word] : {std::pair{"k=", "k=v $(touch pwned-12)"}, std::pair{"x:", "x:y `touch pwned-13`"}}) {
      std::ofstream(dir / "candidates.txt") << word << "\n";
      EXPECT_EQ(complete(t, std::string("candidates -- ") + typed), (std::vector<std::string>{"", word})) << word;
      EXPECT_TRUE(ranNothing()) << word;
    }
    // The same words completed after an open quote, which the shell closes.
    std::vector<std::string> quotes = {"\"", "'"};
    if (kind != "fish") quotes.push_back("$'");
    for (const auto& q : quotes)
      for (const auto& word : hostile) {
        std::ofstream(dir / "candidates.txt") << word << "\n";
        EXPECT_EQ(complete(t, "candidates -- " + q), (std::vector<std::string>{"", word})) << q << word;
        EXPECT_TRUE(ranNothing()) << q << word;
      }
    for (const auto& name : hostile) {
      if (name.find('/') != std::string::npos || (name[0] == '~' && !keepsTilde)) continue;
      clearWork();
      std::ofstream(dir / "work" / name).put('x');
      EXPECT_EQ(complete(t, "candidates --file "), std::vector<std::string>{name}) << name;
      EXPECT_TRUE(ranNothing()) << name;
    }
    // A directory completes with its slash (zsh drops it again at the end
    // of the line).
    clearWork();
    fs::create_directories(dir / "work" / "dir $(touch pwned-10)");
    auto got = complete(t, "candidates --file ");
    EXPECT_TRUE(got == std::vector<std::string>{"dir $(touch pwned-10)/"} ||
                got == std::vector<std::string>{"dir $(touch pwned-10)"})
        << (got.empty() ? "nothing" : got[0]);
    EXPECT_TRUE(ranNothing());
    // A name in the home directory, completed after "~/", reaches the
    // program under the home directory.
    std::string inHome = "x$(touch pwned-11)y";
    std::ofstream(dir / "home" / inHome).put('x');
    EXPECT_EQ(complete(t, "candidates --file ~/x"), std::vector<std::string>{(dir / "home" / inHome).string()});
    EXPECT_TRUE(ranNothing());
  }

  // A program with subcommands, file arguments and option words, completed
  // as a person would: what is offered, read from the screen (bash lists
  // only at a second TAB), and what a completed line runs with.
  void commandLine(const std::string& kind, const std::string& list) {
    Terminal t(shell(kind), dir / "work", environment());
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("READY> ")) << "the shell did not start";
    fs::create_directories(dir / "work" / "sub dir");
    struct {
      std::string keys;
      std::vector<std::string> shown;
    } offers[] = {
        {"ship ", {"send", "stow", "--color", "--label"}},
        {"ship send ", {"dock", "deck"}},
        {"ship send dock ", {"dir/", "--help"}},
        {"ship stow top ", {"dir/", "--help"}},
        {"ship --color=", {"always", "never"}},
        {"ship 2>/dev/null send ", {"dock", "deck"}},
    };
    for (const auto& o : offers) EXPECT_TRUE(shows(t, o.keys + list, o.shown)) << o.keys;
    // A substitution or a quoted word before the cursor is one word, or
    // part of one, as the shell counts them; nothing in it runs. fish reads
    // backquotes, "${" and "<(" as it reads other characters.
    std::vector<std::string> before = {"$(touch pwned-20)", "$(echo $(touch pwned-21))", "x$(touch pwned-22)y",
                                       "\"$(touch pwned-23) x\"", "$'it\\'s here'"};
    if (kind != "fish")
      for (const char* w : {"`touch pwned-24`", "\"a`touch pwned-25`b\"", "${x:-a b}", "<(touch pwned-26)"})
        before.push_back(w);
    for (const auto& w : before) EXPECT_TRUE(shows(t, "ship --label " + w + " send " + list, {"dock", "deck"})) << w;
    // Completing in or right after a substitution runs nothing either
    // (zsh's TAB expands a whole substitution under the cursor by design,
    // before any completion function is asked).
    std::vector<std::string> at = {"x$(touch pwned-27"};
    if (kind != "zsh")
      for (const char* w : {"$(touch pwned-28)", "\"$(touch pwned-29)", "`touch pwned-30`"}) at.push_back(w);
    for (const auto& w : at) shows(t, "ship --label " + w + "\t", {});
    EXPECT_TRUE(ranNothing());
    using Got = std::vector<std::string>;
    struct {
      std::string keys;
      Got got;
    } lines[] = {
        {"ship se\tdock s\t", {"auto", "", "send", "dock", "sub dir/"}},
        {"ship st\ttop s\t", {"auto", "", "stow", "top", "sub dir/"}},
        {"ship --color=n\tsend dock x", {"never", "", "send", "dock", "x"}},
        {"ship --label \"two wo\tsend dock x", {"auto", "two words", "send", "dock", "x"}},
        {"ship --label 'two wo\tsend dock x", {"auto", "two words", "send", "dock", "x"}},
        {"ship --label two\\ wo\tsend dock x", {"auto", "two words", "send", "dock", "x"}},
        {"ship --label=\"two wo\tsend dock x", {"auto", "two words", "send", "dock", "x"}},
        {"ship --label \"two words\" se\tdock x", {"auto", "two words", "send", "dock", "x"}},
        {"ship --label caf\xc3\xa9 --co\tn\tsend dock x", {"never", "caf\xc3\xa9", "send", "dock", "x"}},
    };
    for (const auto& l : lines) {
      Got got = runs(t, l.keys);
      // zsh drops a directory's slash again at the end of the line.
      if (!got.empty() && got.back() == "sub dir") got.back() += "/";
      EXPECT_EQ(got, l.got) << l.keys;
    }
    EXPECT_TRUE(ranNothing());
  }

  fs::path dir;
  int lines = 0;
};

TEST_F(InteractiveCompletion, Bash) {
  if (!have("bash")) GTEST_SKIP() << "bash is not installed (scripts/setup.sh installs it)";
  hostileWords("bash", true);
}

TEST_F(InteractiveCompletion, Zsh) {
  if (!have("zsh")) GTEST_SKIP() << "zsh is not installed (scripts/setup.sh installs it)";
  hostileWords("zsh", true);
}

// What a real zsh hands the program for a $$ before a quote: $$ is one unit,
// as zsh reads it.
TEST_F(InteractiveCompletion, ZshReadsDollarDollarWhole) {
  if (!have("zsh")) GTEST_SKIP() << "zsh is not installed (scripts/setup.sh installs it)";
  // "record" completes by asking a program that writes the words it is
  // asked about.
  fs::path bin = dir / "bin", asked = bin / "asked", home = dir / "home";
  fs::copy_file(bin / "candidates", bin / "record");
  std::ofstream(asked) << "#!/bin/sh\nfor a; do printf '%s\\0' \"$a\"; done > \"$RECORD.part\"\n"
                          "mv \"$RECORD.part\" \"$RECORD\"\n";
  fs::permissions(asked, fs::perms::owner_all);
  auto argv = shell("zsh");
  // Loaded from $fpath, where the file is the body of a function.
  std::ofstream(home / "functions" / "_record")
      << capture(sq((bin / "record").string()) + " --zsh-completion-script " + sq(asked.string()));
  Terminal t(argv, dir / "work", environment());
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("READY> ")) << "the shell did not start";
  const std::string keys = "record $$'q' $$$'q' $$$$'q' \\$$'q' '$$'q \"$$'q'\" x\t";
  fs::remove(record());
  t.type(keys);
  for (int i = 0; i < 2000 && !fs::exists(record()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  t.type("\x15");
  ready(t, keys);
  std::vector<std::string> words;
  auto args = recorded();
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--bash-completion-word") words.push_back(args[++i]);
  EXPECT_EQ(words, (std::vector<std::string>{"record", "$$q", "$$q", "$$$$q", "$q", "$$q", "$$'q'", "x"}));
}

TEST_F(InteractiveCompletion, Fish) {
  if (!have("fish")) GTEST_SKIP() << "fish is not installed (scripts/setup.sh installs it)";
  hostileWords("fish", false);
}

TEST_F(InteractiveCompletion, BashCommandLine) {
  if (!have("bash")) GTEST_SKIP() << "bash is not installed (scripts/setup.sh installs it)";
  commandLine("bash", "\t\t");
}

TEST_F(InteractiveCompletion, ZshCommandLine) {
  if (!have("zsh")) GTEST_SKIP() << "zsh is not installed (scripts/setup.sh installs it)";
  commandLine("zsh", "\t");
}

TEST_F(InteractiveCompletion, FishCommandLine) {
  if (!have("fish")) GTEST_SKIP() << "fish is not installed (scripts/setup.sh installs it)";
  commandLine("fish", "\t");
}

}  // namespace

// The generated completion scripts, sourced in real bash, zsh and fish, for
// the example program.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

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
    capture(sq(program) + " --" + kind + "-completion-script " + sq(program) + " > " + sq(file));
    return file;
  }
  // The candidates bash offers for the words, the last one being completed.
  std::string bash(const std::string& words) {
    std::string s = script("bash");
    return capture("cd " + sq(dir.string()) + " && bash -c " +
                   sq("source " + sq(s) + "; COMP_WORDS=(" + words + "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
                      "complete -p tasks >/dev/null && _tasks; printf '%s\\n' \"${COMPREPLY[@]}\""));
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
                              "_run() { source $1 }\n"
                              "words=(\"${(@)argv[2,-1]}\")\n"
                              "CURRENT=$#words\n"
                              "_run $1\n";
    return capture("cd " + sq(dir.string()) + " && zsh " + sq(harness) + " " + sq(s) + " " + words);
  }
  std::string fish(const std::string& line) {
    std::string s = script("fish");
    return capture("cd " + sq(dir.string()) + " && fish -c " + sq("source " + sq(s) + "; complete -C " + sq(line)));
  }
  bool ranNothing() { return !fs::exists(dir / "pwned") && !fs::exists(fs::current_path() / "pwned"); }

  fs::path dir;
  std::string program;
};

TEST_F(ShellCompletion, Bash) {
  if (!have("bash")) GTEST_SKIP() << "no bash";
  EXPECT_EQ(bash("tasks --co"), "--color\n");
  EXPECT_EQ(bash("tasks --color ''"), "always\nauto\nnever\n");
  EXPECT_EQ(bash("tasks ''"), "-v\n--verbose\n--color\nlist\nadd\n-h\n--help\n");
  EXPECT_EQ(bash("tasks add --pr"), "--priority\n");
  // A word that would glob stays a word; candidates are not expanded either.
  EXPECT_EQ(bash("tasks '*' ''"), "\n");
  EXPECT_TRUE(ranNothing());
}

TEST_F(ShellCompletion, Zsh) {
  if (!have("zsh")) GTEST_SKIP() << "no zsh";
  EXPECT_EQ(zsh("tasks --co"), "--color|--color (When to use colours)\n");
  EXPECT_EQ(zsh("tasks l"), "list|list                -- List the tasks\n");
  EXPECT_EQ(zsh("tasks --color a"), "always\nauto\n");
  EXPECT_TRUE(ranNothing());
}

TEST_F(ShellCompletion, Fish) {
  if (!have("fish")) GTEST_SKIP() << "no fish";
  EXPECT_EQ(fish("tasks --col"), "--color\tWhen to use colours\n");
  EXPECT_EQ(fish("tasks --color n"), "never\n");
  EXPECT_EQ(fish("tasks a"), "add\tAdd a task\n");
  EXPECT_TRUE(ranNothing());
}

}  // namespace

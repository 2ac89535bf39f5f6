/*
 * Checks which handles are reported as supporting ANSI sequences and colour, depending on TERM and
 * INSIDE_EMACS. The fixture offers a terminal, the same terminal opened for reading only, and the
 * writing end of a pipe. EnvVar changes the process environment for one scope, so a case leaves
 * nothing behind for the next.
 */
#include <System/Console/ANSI.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

using namespace tarnik;

using namespace System::Console::ANSI;
using namespace System::IO;

namespace {

// Sets or removes an environment variable for the life of the object.
class EnvVar {
 public:
  // Copies the old value before setting the new one, since setenv may invalidate the pointer from
  // getenv.
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  // A variable that was unset before is removed again. Calls to set in between do not change what
  // is restored.
  ~EnvVar() { set(old_); }
  void set(const std::optional<std::string>& value) const {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Not copied, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

class Support : public ::testing::Test {
 protected:
  void SetUp() override {
    int master, slave;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    master_ = master;
    terminal_.emplace(fdToHandle(slave));
    // Opened by name to get a read-only descriptor on the same device. O_NOCTTY keeps it from
    // becoming the controlling terminal of the test process.
    readOnlyTerminal_.emplace(fdToHandle(::open(::ttyname(slave), O_RDONLY | O_NOCTTY)));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    pipe_.emplace(fdToHandle(fds[1]));
  }
  void TearDown() override { ::close(master_); }

  int master_ = -1;
  std::optional<Handle> terminal_, readOnlyTerminal_, pipe_;
};

TEST_F(Support, AnsiNeedsATerminalThatIsNotDumb) {
  struct Case {
    std::optional<std::string> term;
    bool onTerminal;
  };
  // Only the exact text "dumb" rules a terminal out: an unset or empty TERM and "Dumb" do not.
  const Case cases[] = {{std::nullopt, true}, {"xterm-256color", true}, {"dumb", false}, {"", true}, {"Dumb", true}};
  for (const Case& c : cases) {
    EnvVar term("TERM", c.term);
    EXPECT_EQ(hSupportsANSI(*terminal_), c.onTerminal) << c.term.value_or("(none)");
    EXPECT_FALSE(hSupportsANSI(*pipe_));
  }
}

TEST_F(Support, WithoutEmulationIsAlwaysPresent) {
  EnvVar term("TERM", "xterm");
  EXPECT_EQ(hSupportsANSIWithoutEmulation(*terminal_), std::optional<bool>(true));
  // Being a terminal is not enough: the handle must also be writable. The answer is still a
  // present false, not an empty optional.
  EXPECT_EQ(hSupportsANSIWithoutEmulation(*readOnlyTerminal_), std::optional<bool>(false));
  EXPECT_EQ(hSupportsANSIWithoutEmulation(*pipe_), std::optional<bool>(false));
  term.set("dumb");
  EXPECT_EQ(hSupportsANSIWithoutEmulation(*terminal_), std::optional<bool>(false));
}

TEST_F(Support, ColourInsideEmacsOnADumbTerminal) {
  struct Case {
    std::optional<std::string> term;
    std::optional<std::string> insideEmacs;
    bool onTerminal;
    bool onPipe;
  };
  // A pipe gets colour only when TERM is dumb and INSIDE_EMACS is set, where an empty value counts
  // as set. With xterm, INSIDE_EMACS changes nothing.
  const Case cases[] = {
      {"dumb", "", true, true},
      {"dumb", "29.1,comint", true, true},
      {"dumb", std::nullopt, false, false},
      {"xterm", "", true, false},
      {std::nullopt, "", true, false},
      {"xterm", std::nullopt, true, false},
  };
  for (const Case& c : cases) {
    EnvVar term("TERM", c.term);
    EnvVar emacs("INSIDE_EMACS", c.insideEmacs);
    SCOPED_TRACE(c.term.value_or("(none)") + " / " + c.insideEmacs.value_or("(none)"));
    EXPECT_EQ(hSupportsANSIColor(*terminal_), c.onTerminal);
    EXPECT_EQ(hSupportsANSIColor(*pipe_), c.onPipe);
  }
}

// A result remembered from the first call would fail the second or third check.
TEST_F(Support, TheEnvironmentIsReadOnEveryCall) {
  EnvVar term("TERM", "xterm");
  EXPECT_TRUE(hSupportsANSI(*terminal_));
  term.set("dumb");
  EXPECT_FALSE(hSupportsANSI(*terminal_));
  term.set("xterm");
  EXPECT_TRUE(hSupportsANSI(*terminal_));
}

}  // namespace

/*
 * Checks how terminal reports are parsed, read from standard input and requested. The grammar
 * tests hand literal strings to cursorPosition and layerColor. The ReportFromPipe tests put a pipe
 * in place of descriptor 0, so getReport and its relatives read bytes that the test wrote
 * beforehand. The FakeTerminal tests run queries against a pseudo-terminal, where a thread waits
 * for the request on the master side and writes the answer back. Both fixtures redirect the
 * process-wide standard input through StdinSwap and put it back before closing their own
 * descriptors.
 */
#include <System/Console/ANSI.hpp>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace tarnik;

using enum System::Console::ANSI::Types::Color;
using enum System::Console::ANSI::Types::ColorIntensity;
using enum System::Console::ANSI::Types::ConsoleLayer;
using enum System::Console::ANSI::Types::BlinkSpeed;
using enum System::Console::ANSI::Types::Underlining;
using enum System::Console::ANSI::Types::ConsoleIntensity;

using namespace System::Console::ANSI;
using namespace System::IO;
using Control::Exception::IOError;
using Control::Exception::IOErrorType;
using Position = std::pair<Int, Int>;

namespace {

// Least time a read without a complete report must take before it gives up. It serves only as a
// lower bound, so a slow machine does not break the tests.
constexpr auto kTimeLimit = std::chrono::microseconds(500000);

// Puts `fd` in the place of standard input for the life of the object, with
// standard input's handle in the given buffering mode.
class StdinSwap {
 public:
  // Descriptor 0 is duplicated before the body overwrites it. The new mode is set after dup2, when
  // descriptor 0 already refers to `fd`.
  StdinSwap(int fd, const BufferMode& mode) : saved_(::dup(0)), savedMode_(hGetBuffering(stdin_())) {
    ::dup2(fd, 0);
    hSetBuffering(stdin_(), mode);
  }
  // Puts the descriptor back before the mode, so the old mode is set on the original input.
  ~StdinSwap() {
    ::dup2(saved_, 0);
    ::close(saved_);
    hSetBuffering(stdin_(), savedMode_);
  }

 private:
  int saved_;
  BufferMode savedMode_;
};

// ---------------------------------------------------------------------------
// The report grammars.

TEST(ReportGrammars, CursorPosition) {
  struct Case {
    std::string input;
    // Empty when the input must be refused.
    std::optional<Position> value;
    std::string rest;
  };
  // Leading zeros are accepted (007 gives 7), and so is 0, but each number needs a digit and must
  // fit a signed 64-bit Int. Matching starts at the first character, and text after R comes back
  // as the rest.
  const Case cases[] = {
      {"\033[12;40R", Position{12, 40}, ""},
      {"\033[1;1Rtail", Position{1, 1}, "tail"},
      {"\033[007;0R", Position{7, 0}, ""},
      {"\033[9223372036854775807;1R", Position{9223372036854775807, 1}, ""},
      {"\033[9223372036854775808;1R", std::nullopt, ""},  // past Int
      {"\033[;5R", std::nullopt, ""},                     // a run without digits
      {"\033[5;R", std::nullopt, ""},
      {"\033[12;40", std::nullopt, ""},
      {"\033[12:40R", std::nullopt, ""},
      {"\033[ 12;40R", std::nullopt, ""},
      {"x\033[12;40R", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    auto m = cursorPosition(c.input);
    ASSERT_EQ(m.has_value(), c.value.has_value()) << c.input.substr(1);
    if (m) {
      EXPECT_EQ(m->value, *c.value);
      EXPECT_EQ(m->rest, c.rest);
    }
  }
}

TEST(ReportGrammars, LayerColor) {
  struct Case {
    ConsoleLayer layer;
    std::string input;
    std::optional<LayerColor> value;
  };
  const Case cases[] = {
      {Background, "\033]11;rgb:ffff/0000/8080\a", LayerColor{65535, 0, 32896}},
      {Foreground, "\033]10;rgb:ff/80/00\033\\", LayerColor{65280, 32768, 0}},
      {Foreground, "\033]10;rgb:1/2/3\a", LayerColor{4096, 8192, 12288}},
      {Foreground, "\033]10;rgb:ABC/abc/0F0\a", LayerColor{43968, 43968, 3840}},
      {Foreground, "\033]10;rgb:ff/fff/ff\a", std::nullopt},
      {Foreground, "\033]10;rgb:fffff/fffff/fffff\a", std::nullopt},
      {Foreground, "\033]10;rgb://\a", std::nullopt},
      {Foreground, "\033]10;rgb:ff/ff/fg\a", std::nullopt},
      {Foreground, "\033]10;rgb:ff/ff/ff", std::nullopt},
      {Foreground, "\033]11;rgb:ff/ff/ff\a", std::nullopt},  // the other layer
      {Background, "\033]10;rgb:ff/ff/ff\a", std::nullopt},
      {Foreground, "\033]10;rgba:ff/ff/ff\a", std::nullopt},
  };
  for (const Case& c : cases) {
    auto m = layerColor(c.layer, c.input);
    // The failure message drops the leading ESC, so printing it does not start a control sequence.
    ASSERT_EQ(m.has_value(), c.value.has_value()) << c.input.substr(1);
    if (m) {
      EXPECT_EQ(m->value, *c.value);
      EXPECT_EQ(m->rest, "");
    }
  }
  auto m = layerColor(Background, "\033]11;rgb:0/0/0\033\\\a and more");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->rest, "\a and more");
}

// ---------------------------------------------------------------------------
// Reading reports from standard input, here a pipe.

class ReportFromPipe : public ::testing::Test {
 protected:
  // Without buffering, the handle does not read ahead, so leftOver can find the unread bytes in
  // the pipe.
  void SetUp() override {
    ASSERT_EQ(::pipe(fds_), 0);
    swap_.emplace(fds_[0], NoBuffering{});
  }
  // Standard input is restored first, while the pipe is still open.
  void TearDown() override {
    swap_.reset();
    ::close(fds_[0]);
    closeWriter();
  }
  void send(const std::string& bytes) {
    ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // May be called twice: the -1 keeps TearDown from closing a descriptor number that a test has
  // already closed.
  void closeWriter() {
    if (fds_[1] >= 0) ::close(fds_[1]);
    fds_[1] = -1;
  }
  // Non-blocking mode ends the loop when the pipe is empty although the writer is still open. The
  // flag is shared with descriptor 0, which dup2 made from the same open file, so call this last
  // in a test.
  std::string leftOver() {
    ::fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    std::string s;
    char buf[256];
    ssize_t n;
    while ((n = ::read(fds_[0], buf, sizeof buf)) > 0) s.append(buf, static_cast<std::size_t>(n));
    return s;
  }

  int fds_[2] = {-1, -1};
  std::optional<StdinSwap> swap_;
};

TEST_F(ReportFromPipe, ReadsUpToTheFirstTerminator) {
  send("\033[12;40Rrest");
  EXPECT_EQ(getReportedCursorPosition(), "\033[12;40R");
  EXPECT_EQ(leftOver(), "rest");
}

// A foreground report begins ESC ]10, so the second 1 is the first mismatch. It is consumed and
// returned with what came before, and the bytes after it stay unread.
TEST_F(ReportFromPipe, StopsAtTheFirstCharacterThatDiffersFromTheStart) {
  send("\033]11;rgb:ffff/ffff/ffff\a");
  EXPECT_EQ(getReportedLayerColor(Foreground), "\033]11");
  EXPECT_EQ(leftOver(), ";rgb:ffff/ffff/ffff\a");
}

TEST_F(ReportFromPipe, TerminatorsInOrderOfPreference) {
  send("\033]10;rgb:1/2/3\033x\033\\");
  EXPECT_EQ(getReportedLayerColor(Foreground), "\033]10;rgb:1/2/3\033x\033\\");
  send("ab\033\\");
  EXPECT_EQ(getReport("a", {"\033\\", "b"}), "ab");
  EXPECT_EQ(leftOver(), "\033\\");
}

// An empty terminator, if it counted, would be complete straight after the s; reading goes on to
// the x instead.
TEST_F(ReportFromPipe, EmptyTerminatorsContributeNothing) {
  send("s12x");
  EXPECT_EQ(getReport("s", {"", "x"}), "s12x");
}

TEST_F(ReportFromPipe, ADifferingCharacterIsNotLookedUpAgain) {
  // The second ESC breaks off the first attempt at ST and does not begin
  // another, so the backslash after it ends nothing.
  send("\033[\033\033\\");
  auto start = std::chrono::steady_clock::now();
  // With no terminator recognised, the read runs into the time limit and the characters already
  // read are not returned.
  EXPECT_EQ(getReport("\033[", {"\033\\"}), "");
  EXPECT_GE(std::chrono::steady_clock::now() - start, kTimeLimit);
}

TEST_F(ReportFromPipe, NoAnswerWithinTheTimeLimitIsTheEmptyReport) {
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(getReportedCursorPosition(), "");
  EXPECT_GE(std::chrono::steady_clock::now() - start, kTimeLimit);
  // What arrives late stays for the next reader.
  send("\033[1;1R");
  EXPECT_EQ(getReportedCursorPosition(), "\033[1;1R");
}

// The digits fit the grammar so far, but no R follows. Bytes left in the pipe show that reading
// stopped at a length limit and did not drain the input.
TEST_F(ReportFromPipe, AnEndlessAnswerIsCutOff) {
  send("\033[" + std::string(3000, '1'));
  EXPECT_EQ(getReportedCursorPosition(), "");
  EXPECT_FALSE(leftOver().empty());
}

// The reader gets the two characters after ESC first and then the end of input, which must raise
// an error and not look like the empty report of a time-out.
TEST_F(ReportFromPipe, TheEndOfInputIsAFailure) {
  send("\033[1");
  closeWriter();
  try {
    getReportedCursorPosition();
    FAIL() << "no failure";
  } catch (const IOError& e) {
    EXPECT_EQ(e.kind(), IOErrorType::EOF_);
  }
}

TEST_F(ReportFromPipe, QueriesRestoreTheBufferingAfterAFailure) {
  // Differs from the fixture's NoBuffering, so a query that left its own mode behind would be
  // noticed.
  hSetBuffering(stdin_(), BlockBuffering{64});
  closeWriter();
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  // The reading end stays open until the query is over, because writing to a pipe without a reader
  // raises SIGPIPE.
  Handle h = fdToHandle(out[1]);
  EXPECT_THROW(hGetCursorPosition(h), IOError);
  EXPECT_EQ(hGetBuffering(stdin_()), BufferMode(BlockBuffering{64}));
  ::close(out[0]);
}

TEST(Report, AnEmptyListOfTerminatorsIsAnError) {
  try {
    getReport("\033[", std::span<const std::string>());
    FAIL() << "no error";
  } catch (const Control::Exception::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "getReport requires a list of terminating sequences.");
    ASSERT_EQ(e.callStack().size(), 1u);
    // Columns 18 to 23 cover the five letters of `error`, with the end column exclusive.
    EXPECT_EQ(e.callStack()[0],
              (Control::Exception::SrcLoc{"error", "chromadrive-0.1.0-3f9c2a7e", "System.Console.ANSI.Unix",
                                          "src/System/Console/ANSI/Unix", 106, 18, 106, 23}));
  }
}

// ---------------------------------------------------------------------------
// Queries against a pseudo-terminal whose master side plays the terminal.

class FakeTerminal : public ::testing::Test {
 protected:
  // The master is non-blocking so that output can drain it. The output handle gets a duplicate of
  // the slave, separate from the descriptor the fixture closes itself. The attributes are recorded
  // last, so that the baseline is the state after standard input was switched to the slave.
  void SetUp() override {
    ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
    out_.emplace(fdToHandle(::dup(slave_)));
    swap_.emplace(slave_, LineBuffering{});
    before_ = attributes();
  }
  void TearDown() override {
    // The thread uses the master descriptor, and destroying a joinable std::thread ends the
    // program, so it is joined before anything is closed.
    if (responder_.joinable()) responder_.join();
    swap_.reset();
    out_.reset();
    ::close(slave_);
    ::close(master_);
  }

  termios attributes() const {
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
  }
  // The terminal modes a query must leave as it found them.
  void expectModesRestored() const {
    termios now = attributes();
    // Compares the device's own flags, while the two checks below ask the handle; a query could
    // restore one and forget the other.
    EXPECT_EQ(now.c_lflag & (ECHO | ICANON), before_.c_lflag & (ECHO | ICANON));
    EXPECT_EQ(hGetBuffering(stdin_()), BufferMode(LineBuffering{}));
    EXPECT_TRUE(hGetEcho(stdin_()));
  }

  // Everything written to the terminal so far, waiting up to `wait`.
  std::string output(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) {
    std::string s;
    pollfd p{master_, POLLIN, 0};
    // Only the wait for the first byte is bounded by `wait`; after that the loop takes what is
    // there and stops when a read would block.
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return s;
    char buf[256];
    ssize_t n;
    while ((n = ::read(master_, buf, sizeof buf)) > 0) s.append(buf, static_cast<std::size_t>(n));
    return s;
  }

  // Answers `answer` once `request` has been written to the terminal.
  void answer(std::string request, std::string answer) {
    // Lets one test call this repeatedly. With the earlier thread finished, seen_ can be cleared
    // without the lock.
    if (responder_.joinable()) responder_.join();
    seen_.clear();
    responder_ = std::thread([this, request = std::move(request), answer = std::move(answer)] {
      // Bounds the thread's life, so that joining it returns even if the request never comes.
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (std::chrono::steady_clock::now() < until) {
        std::string got = output(std::chrono::milliseconds(50));
        std::lock_guard lock(mutex_);
        seen_ += got;
        // The request may arrive in pieces or after other output, such as echoed typing, so the
        // accumulated text is searched.
        if (seen_.find(request) != std::string::npos) {
          ASSERT_EQ(::write(master_, answer.data(), answer.size()), ssize_t(answer.size()));
          return;
        }
      }
    });
  }
  // Waits for the responder to finish, so the result holds what it read up to the request, or up
  // to its deadline.
  std::string seen() {
    if (responder_.joinable()) responder_.join();
    std::lock_guard lock(mutex_);
    return seen_;
  }

  int master_ = -1, slave_ = -1;
  std::optional<Handle> out_;
  std::optional<StdinSwap> swap_;
  termios before_{};
  std::thread responder_;
  std::mutex mutex_;
  std::string seen_;
};

// Reports count from 1 and results from 0, so 12;40 gives {11, 39} and 1;1 gives {0, 0}. The
// answer has no newline, so it can only be read while the terminal is out of canonical mode.
TEST_F(FakeTerminal, CursorPosition) {
  answer("\033[6n", "\033[12;40R");
  EXPECT_EQ(hGetCursorPosition(*out_), (Position{11, 39}));
  EXPECT_EQ(seen(), "\033[6n");
  expectModesRestored();

  answer("\033[6n", "\033[1;1R");
  EXPECT_EQ(hGetCursorPosition(*out_), (Position{0, 0}));
  expectModesRestored();
}

TEST_F(FakeTerminal, LayerColours) {
  answer("\033]11;?\033\\", "\033]11;rgb:ffff/0000/8080\a");
  EXPECT_EQ(hGetLayerColor(*out_, Background), (LayerColor{65535, 0, 32896}));
  expectModesRestored();

  answer("\033]10;?\033\\", "\033]10;rgb:ff/80/00\033\\");
  EXPECT_EQ(hGetLayerColor(*out_, Foreground), (LayerColor{65280, 32768, 0}));
  expectModesRestored();
}

// The mismatch at the second digit must yield no colour, not the colour of the wrong layer.
TEST_F(FakeTerminal, AnAnswerForTheOtherLayerIsNone) {
  answer("\033]10;?\033\\", "\033]11;rgb:ffff/ffff/ffff\a");
  EXPECT_EQ(hGetLayerColor(*out_, Foreground), std::nullopt);
  expectModesRestored();
}

TEST_F(FakeTerminal, NoAnswerTimesOutWithTheModesRestored) {
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(hGetCursorPosition(*out_), std::nullopt);
  EXPECT_GE(std::chrono::steady_clock::now() - start, kTimeLimit);
  // No responder runs here, so the request is still waiting on the master side.
  EXPECT_EQ(output(), "\033[6n");
  expectModesRestored();
}

TEST_F(FakeTerminal, AHostileAnswerIsBounded) {
  answer("\033[6n", "\033[" + std::string(3000, '7'));
  EXPECT_EQ(hGetCursorPosition(*out_), std::nullopt);
  expectModesRestored();
}

TEST_F(FakeTerminal, TheAnswerIsNotEchoed) {
  answer("\033[6n", "\033[3;4R");
  EXPECT_EQ(hGetCursorPosition(*out_), (Position{2, 3}));
  // Called only to join the responder, so that this thread alone reads the master. With ECHO on,
  // the answer would have come back there.
  seen();
  EXPECT_EQ(output(std::chrono::milliseconds(50)), "");
}

// Typed text left in the queue would be read ahead of the answer and differ from the start of a
// report.
TEST_F(FakeTerminal, InputTypedBeforeTheRequestIsDiscarded) {
  ASSERT_EQ(::write(master_, "typed ahead", 11), 11);
  answer("\033[6n", "\033[5;6R");
  EXPECT_EQ(hGetCursorPosition(*out_), (Position{4, 5}));
  // The typed text has no newline, and a terminal in canonical mode does not report an unfinished
  // line as readable, so the check is made without line buffering.
  hSetBuffering(stdin_(), NoBuffering{});
  EXPECT_FALSE(hReady(stdin_()));
  hSetBuffering(stdin_(), LineBuffering{});
}

TEST_F(FakeTerminal, AFailureRestoresTheModesAndGoesOn) {
  // Only the output handle is closed; standard input still works, and its modes must survive the
  // error.
  Handle closed = fdToHandle(::dup(slave_));
  hClose(closed);
  try {
    hGetCursorPosition(closed);
    FAIL() << "no failure";
  } catch (const IOError& e) {
    EXPECT_EQ(e.kind(), IOErrorType::IllegalOperation);
  }
  expectModesRestored();
}

// The size is the reported position of a cursor sent far beyond the corner, which a terminal stops
// at its last row and column. It stays counted from 1, so 24;80 gives {24, 80}.
TEST_F(FakeTerminal, TerminalSize) {
  answer("\033[6n", "\033[24;80R");
  EXPECT_EQ(hGetTerminalSize(*out_), (Position{24, 80}));
  std::string written = seen() + output(std::chrono::milliseconds(200));
  EXPECT_EQ(written, "\0337\033[10000;10000H\033[6n\0338");
  expectModesRestored();
}

TEST_F(FakeTerminal, TerminalSizeWithoutAnAnswer) {
  EXPECT_EQ(hGetTerminalSize(*out_), std::nullopt);
  // The cursor is restored even after a time-out. In the literal, \033 takes three octal digits,
  // so the 7 and the 8 after it are characters of their own.
  EXPECT_EQ(output(), "\0337\033[10000;10000H\033[6n\0338");
}

}  // namespace

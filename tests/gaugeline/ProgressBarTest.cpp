#include <System/ProgressBar.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <pty.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/Errors.hpp"

using namespace tarnik;
using namespace System::ProgressBar;
namespace L = Data::Text::Lazy;
using Data::Integer::Integer;

namespace {

using P = Progress<int>;

LazyText t(std::string_view s) { return L::pack(s); }
std::string str(const LazyText& x) { return L::unpack(x); }

Timing at(double startSeconds, double nowSeconds) {
  auto ps = [](double s) { return UTCTime{Integer(static_cast<std::int64_t>(std::llround(s * 1e3))) * Integer(1'000'000'000)}; };
  return Timing{ps(startSeconds), ps(nowSeconds)};
}
const Timing zero = at(0, 0);

Style<int> plainStyle(Int width) {
  Style<int> st = defStyle<int>();
  st.stylePostfix = Data::Monoid::mempty<Label<int>>();
  st.styleWidth = ConstantWidth{width};
  return st;
}

std::string line(const Style<int>& st, Int done, Int todo) { return str(renderProgressBar(st, P{done, todo, 0}, zero)); }

// Everything written to a handle, read back through a pipe.
struct Captured {
  Captured() {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    readFd = fds[0];
    handle.emplace(System::IO::fdToHandle(fds[1]));
  }
  ~Captured() { close(readFd); }
  std::string drain() {
    std::string out;
    char buf[4096];
    // The writer side stays open: read only what is there.
    for (;;) {
      fd_set set;
      FD_ZERO(&set);
      FD_SET(readFd, &set);
      timeval tv{0, 0};
      if (select(readFd + 1, &set, nullptr, nullptr, &tv) <= 0) break;
      ssize_t n = read(readFd, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }
  int readFd;
  std::optional<System::IO::Handle> handle;
};

}  // namespace

TEST(ProgressBarRender, WorkedExamples) {
  Style<int> st = plainStyle(12);
  struct Case {
    Int done, todo;
    const char* line;
  };
  for (const Case& c : std::vector<Case>{{0, 10, "[..........]"},
                                         {3, 10, "[===>......]"},
                                         {1, 3, "[===>......]"},
                                         {29, 30, "[=========>]"},
                                         {10, 10, "[==========]"},
                                         {15, 10, "[==========]"},
                                         {5, 0, "[..........]"},
                                         {-1, 10, "[>..........]"},
                                         {-3, -10, "[===>......]"}})
    EXPECT_EQ(line(st, c.done, c.todo), c.line) << c.done << "/" << c.todo;
  st.stylePostfix = msg<int>(t("ab"));
  EXPECT_EQ(line(st, 3, 10), "[==>....] ab");
}

TEST(ProgressBarRender, WidthsAndSpaces) {
  EXPECT_EQ(line(plainStyle(0), 3, 10), "[]");
  EXPECT_EQ(line(plainStyle(-5), 3, 10), "[]");
  EXPECT_EQ(line(plainStyle(3), 0, 10), "[.]");
  EXPECT_EQ(line(plainStyle(3), 9, 10), "[.]");
  EXPECT_EQ(line(plainStyle(3), 10, 10), "[=]");
  Style<int> st = plainStyle(12);
  st.stylePrefix = msg<int>(t(" "));  // a one-space label still gets its space
  EXPECT_EQ(line(st, 0, 10), "  [........]");
  st.stylePrefix = msg<int>(t("a label longer than the line"));
  EXPECT_EQ(line(st, 5, 10), "a label longer than the line []");
  // Characters count as one column each, whatever their display width.
  st.stylePrefix = msg<int>(t("\xF0\x9F\x98\x80"));
  EXPECT_EQ(line(st, 0, 10), "\xF0\x9F\x98\x80 [........]");
}

TEST(ProgressBarRender, WidthsCountCharactersNotBytes) {
  // Brackets, bar characters and labels of two to four bytes, combining
  // marks and a label made from bytes that are not UTF-8: each character is
  // one column, so every line is 20 characters, done = 1 of 3.
  Style<int> st = plainStyle(20);
  st.styleOpen = t("«");
  st.styleClose = t("»");
  st.styleDone = U'█';
  st.styleCurrent = U'▶';
  st.styleTodo = U'·';
  struct {
    const char *prefix, *postfix, *line;
  } cases[] = {
      {"naïve", "e\u0301", "naïve «███▶·····» e\u0301"},
      {"😀😀", "日本", "😀😀 «████▶·······» 日本"},
      {"\u0301\u0301\u0301", "", "\u0301\u0301\u0301 «████▶·········»"},
      {"\xFF", "", "\uFFFD «█████▶··········»"},
  };
  for (const auto& c : cases) {
    st.stylePrefix = fromString<int>(c.prefix);
    st.stylePostfix = fromString<int>(c.postfix);
    EXPECT_EQ(line(st, 1, 3), c.line) << c.prefix;
  }
}

TEST(ProgressBarRender, EscapesAreWrittenButTakeNoColumns) {
  Style<int> st = plainStyle(8);
  st.styleEscapeDone = [](const P&) { return t("<d>"); };
  st.styleEscapeTodo = [](const P& p) { return t(p.progressDone > 0 ? "<t>" : "<T>"); };
  EXPECT_EQ(line(st, 3, 6), "[<d>===><t>..]");
  EXPECT_EQ(line(st, 0, 6), "[<d><T>......]");
}

TEST(ProgressBarLabels, Percentage) {
  struct Case {
    Int done, todo;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{0, 100, "  0%"},   {5, 100, "  5%"},  {50, 100, " 50%"},
                                         {100, 100, "100%"}, {150, 100, "150%"}, {1000, 1, "100000%"},
                                         {1, 8, " 12%"},     {3, 8, " 38%"},     {199, 200, "100%"},
                                         {1, 200, "  0%"},   {-1, 4, "-25%"},    {1, -4, "-25%"},
                                         {0, 0, "100%"},     {7, 0, "100%"}})
    EXPECT_EQ(str(percentage<int>().runLabel(P{c.done, c.todo, 0}, zero)), c.text) << c.done << "/" << c.todo;
}

TEST(ProgressBarLabels, Exact) {
  struct Case {
    Int done, todo;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{5, 100, "  5/100"},
                                         {100, 100, "100/100"},
                                         {1234, 99, "1234/99"},
                                         {0, 0, "0/0"},
                                         {5, 0, "5/0"},
                                         {-5, 100, " -5/100"}})
    EXPECT_EQ(str(exact<int>().runLabel(P{c.done, c.todo, 0}, zero)), c.text);
}

TEST(ProgressBarLabels, Durations) {
  struct Case {
    double seconds;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{0, "00"},
                                         {5, "05"},
                                         {0.5, "00"},
                                         {1.5, "02"},
                                         {2.5, "02"},
                                         {59.5, "01:00"},
                                         {61, "01:01"},
                                         {3599, "59:59"},
                                         {3600, "01:00:00"},
                                         {3605, "01:00:05"},
                                         {3661, "01:01:01"},
                                         {86400, "24:00:00"},
                                         {360000, "100:00:00"},
                                         {-5, "-5"},
                                         {-65, "-1:-5"},
                                         {-3605, "-1:00:-5"}}) {
    Timing span = at(0, c.seconds);
    EXPECT_EQ(str(elapsedTime<int>(renderDuration).runLabel(P{0, 1, 0}, span)), c.text) << c.seconds;
  }
  EXPECT_EQ(str(elapsedTime<int>(renderDuration).runLabel(P{0, 1, 0}, at(0, 61.4))), "01:01");
}

TEST(ProgressBarLabels, Estimates) {
  struct Case {
    double elapsed;
    Int done, todo;
    const char* remaining;
    const char* total;
  };
  for (const Case& c : std::vector<Case>{{0.5, 1, 2, "?", "?"},
                                         {1, 1, 2, "?", "?"},
                                         {10, 25, 100, "30", "40"},
                                         {10, 1, 3, "20", "30"},
                                         {10, 5, 0, "00", "10"},
                                         {5, 0, 100, "?", "?"},
                                         {30, 150, 100, "-10", "20"},
                                         {3, 1, 10'000'000'000'000, "?", "?"}}) {
    Timing span = at(100, 100 + c.elapsed);
    P p{c.done, c.todo, 0};
    EXPECT_EQ(str(remainingTime<int>(renderDuration, t("?")).runLabel(p, span)), c.remaining) << c.elapsed;
    EXPECT_EQ(str(totalTime<int>(renderDuration, t("?")).runLabel(p, span)), c.total) << c.elapsed;
  }
}

TEST(ProgressBarLabels, Combining) {
  Label<int> a = msg<int>(t("ab")), b = msg<int>(t("c"));
  Label<int> none = Data::Monoid::mempty<Label<int>>();
  P p{1, 2, 0};
  auto text = [&](const Label<int>& l) { return str(l.runLabel(p, zero)); };
  EXPECT_EQ(text(Data::Semigroup::opLessGreater(a, b)), "abc");
  EXPECT_EQ(text(Data::Semigroup::opLessGreater(none, a)), "ab");
  EXPECT_EQ(text(Data::Semigroup::opLessGreater(a, none)), "ab");
  EXPECT_EQ(text(Data::Semigroup::sconcat(std::vector{a})), "ab");
  EXPECT_EQ(text(Data::Monoid::mconcat(std::vector<Label<int>>{})), "");
  EXPECT_EQ(text(Data::Monoid::mconcat(std::vector{a, b, a})), "abcab");
  EXPECT_EQ(text(Data::Semigroup::stimes(3, b)), "ccc");
  EXPECT_EQ(testsupport::errorOf([&] { Data::Semigroup::stimes(0, b); }).what(),
            std::string("stimes: positive multiplier expected"));
  EXPECT_EQ(text(fromString<int>("")), "");
  EXPECT_EQ(text(fromString<int>("x\xED\xA0\x80y")), "x\xEF\xBF\xBDy");
  // The right label is not run until its text is read.
  Label<int> failing{[](const P&, const Timing&) -> LazyText { throw std::runtime_error("not now"); }};
  LazyText combined = Data::Semigroup::opLessGreater(a, failing).runLabel(p, zero);
  EXPECT_EQ(str(L::fromStrict(combined.firstChunk())), "ab");
  EXPECT_THROW(str(combined), std::runtime_error);
  // Deep evaluation of a style never runs its labels.
  Style<int> st = defStyle<int>();
  st.stylePrefix = failing;
  Control::DeepSeq::rnf(st);
}

TEST(ProgressBarHandle, DrawsWithTheTerminatorsOfEachCase) {
  Captured out;
  Style<int> st = plainStyle(12);
  auto bar = hNewProgressBar(*out.handle, st, std::numeric_limits<double>::quiet_NaN(), P{3, 10, 0});
  EXPECT_EQ(out.drain(), "[===>......]\r");
  incProgress(bar, 7);
  EXPECT_EQ(out.drain(), "[==========]\n");
  incProgress(bar, 0);  // complete again: drawn again
  EXPECT_EQ(out.drain(), "[==========]\n");
  st.styleOnComplete = OnComplete::Clear;
  hNewProgressBar(*out.handle, st, 1.0, P{0, 0, 0});
  EXPECT_EQ(out.drain(), "[..........]\r\x1b[K");
  hNewProgressBar(*out.handle, st, 1.0, P{-1, 0, 0});
  EXPECT_EQ(out.drain(), "[..........]\r");
}

TEST(ProgressBarHandle, RefreshDelayLimitsDrawingButNeverCompletion) {
  Captured out;
  auto bar = hNewProgressBar(*out.handle, plainStyle(12), 0.0, P{0, 10, 0});  // delay +infinity
  out.drain();
  for (int i = 0; i < 9; ++i) incProgress(bar, 1);
  EXPECT_EQ(out.drain(), "");
  EXPECT_EQ(Control::Concurrent::MVar::takeMVar(bar.pbStateMv).stProgress.progressDone, 9);
  Control::Concurrent::MVar::putMVar(bar.pbStateMv, State<int>{P{9, 10, 0}, bar.pbStartTime});
  incProgress(bar, 1);
  EXPECT_EQ(out.drain(), "[==========]\n");
  auto fast = hNewProgressBar(*out.handle, plainStyle(12), -1.0, P{0, 10, 0});  // a negative delay
  out.drain();
  incProgress(fast, 5);
  EXPECT_EQ(out.drain(), "[=====>....]\r");
}

TEST(ProgressBarHandle, AFailingUpdateLeavesTheStateAsItWas) {
  Captured out;
  auto bar = hNewProgressBar(*out.handle, plainStyle(12), std::numeric_limits<double>::quiet_NaN(), P{1, 10, 0});
  EXPECT_THROW(updateProgress(bar, [](const P&) -> P { throw std::runtime_error("update failed"); }),
               std::runtime_error);
  incProgress(bar, 1);
  State<int> s = Control::Concurrent::MVar::takeMVar(bar.pbStateMv);
  EXPECT_EQ(s.stProgress.progressDone, 2);
  Control::Concurrent::MVar::putMVar(bar.pbStateMv, std::move(s));
  incProgress(bar, std::numeric_limits<Int>::max() - 2);
  s = Control::Concurrent::MVar::takeMVar(bar.pbStateMv);
  EXPECT_EQ(s.stProgress.progressDone, std::numeric_limits<Int>::max());
  Control::Concurrent::MVar::putMVar(bar.pbStateMv, std::move(s));
  incProgress(bar, 1);
  EXPECT_EQ(Control::Concurrent::MVar::takeMVar(bar.pbStateMv).stProgress.progressDone,
            std::numeric_limits<Int>::min());
}

TEST(ProgressBarHandle, ThreadsLoseNoIncrement) {
  Captured out;
  auto bar = hNewProgressBar(*out.handle, plainStyle(20), 10.0, P{0, 80'000, 0});
  std::atomic<bool> reading{true};
  std::thread reader([&] {
    while (reading) out.drain();
  });
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      for (int k = 0; k < 10'000; ++k) incProgress(bar, 1);
    });
  for (auto& th : threads) th.join();
  reading = false;
  reader.join();
  EXPECT_EQ(Control::Concurrent::MVar::takeMVar(bar.pbStateMv).stProgress.progressDone, 80'000);
}

TEST(ProgressBarHandle, TheWidthIsTheTerminalsOnStandardOutput) {
  // Standard output on a pseudo-terminal of 120 columns, the bar on another
  // pseudo-terminal: what the user sees is laid out for 120 columns.
  int outMaster, outSlave, barMaster, barSlave;
  winsize wide{40, 120, 0, 0}, narrow{40, 30, 0, 0};
  ASSERT_EQ(openpty(&outMaster, &outSlave, nullptr, nullptr, &wide), 0);
  ASSERT_EQ(openpty(&barMaster, &barSlave, nullptr, nullptr, &narrow), 0);
  std::fflush(stdout);
  int savedStdout = dup(STDOUT_FILENO);
  dup2(outSlave, STDOUT_FILENO);
  auto bar = hNewProgressBar(System::IO::fdToHandle(barSlave), defStyle<int>(), 1.0, P{1, 2, 0});
  dup2(savedStdout, STDOUT_FILENO);
  close(savedStdout);
  EXPECT_EQ(Render::widthOf(bar.pbStyle.styleWidth), 120);
  char buf[512];
  ssize_t n = read(barMaster, buf, sizeof buf);
  std::string seen(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  EXPECT_EQ(seen.size(), 121u);  // 120 columns and the carriage return
  EXPECT_EQ(seen.substr(seen.size() - 7), "]  50%\r");
  // Not a terminal: the number in the style stays.
  Captured out;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  savedStdout = dup(STDOUT_FILENO);
  dup2(pipeFds[1], STDOUT_FILENO);
  auto piped = hNewProgressBar(*out.handle, defStyle<int>(), 1.0, P{1, 2, 0});
  dup2(savedStdout, STDOUT_FILENO);
  close(savedStdout);
  close(pipeFds[0]);
  close(pipeFds[1]);
  EXPECT_EQ(Render::widthOf(piped.pbStyle.styleWidth), 50);
  EXPECT_EQ(out.drain().size(), 51u);
  close(outMaster);
  close(outSlave);
  close(barMaster);
}

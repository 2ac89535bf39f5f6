/*
 * Checks the progress bar from the pure rendering of a line up to steps and updates made by many
 * threads at once. The rendering and label tests compare text for given progress and times; the
 * handle tests draw into a pipe or pseudo-terminal and read back what was written. Bars share
 * their state through the cell pbStateMv: a test that takes the state out must put one back before
 * the next step or update, which would otherwise wait. The refresh delay is one over the rate
 * given at creation, and the tests use that to choose whether drawing happens. Later tests make
 * steps race with updates, with readers of the cell and with functions that throw, then check the
 * final counts.
 */
#include <System/ProgressBar.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fcntl.h>
#include <functional>
#include <future>
#include <limits>
#include <pty.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/Errors.hpp"
#include "support/Outcome.hpp"

using namespace tarnik;
using namespace System::ProgressBar;
namespace L = Data::Text::Lazy;
using Data::Integer::Integer;

namespace {

using P = Progress<int>;

LazyText t(std::string_view s) { return L::pack(s); }
std::string str(const LazyText& x) { return L::unpack(x); }

// Seconds are rounded to whole milliseconds and then scaled by 10^9 to picoseconds, so 0.5 becomes
// exactly 500 * 10^9 and the half-second cases below are true ties.
Timing at(double startSeconds, double nowSeconds) {
  auto ps = [](double s) { return UTCTime{Integer(static_cast<std::int64_t>(std::llround(s * 1e3))) * Integer(1'000'000'000)}; };
  return Timing{ps(startSeconds), ps(nowSeconds)};
}
const Timing zero = at(0, 0);

// Without the default postfix the whole width goes to the brackets and the bar, so expected lines
// can be counted by hand.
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
    // The write end belongs to the handle from here on; the read end stays a bare descriptor that
    // the destructor closes.
    handle.emplace(System::IO::fdToHandle(fds[1]));
  }
  ~Captured() { close(readFd); }
  std::string drain() {
    std::string out;
    char buf[4096];
    // The writer side stays open: read only what is there.
    for (;;) {
      // select overwrites the set with its result, so it is built afresh on every pass.
      fd_set set;
      FD_ZERO(&set);
      FD_SET(readFd, &set);
      timeval tv{0, 0};
      // A zero timeout makes this a poll. Calling read on an empty pipe whose writer is open would
      // block for good.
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

// The cell's state, taken and put back.
State<int> peek(const ProgressBar<int>& bar) {
  State<int> s = Control::Concurrent::MVar::takeMVar(bar.pbStateMv);
  Control::Concurrent::MVar::putMVar(bar.pbStateMv, s);
  return s;
}

// `seconds` before now on the wall clock.
UTCTime before(double seconds) {
  return Data::Time::Clock::addUTCTime(
      NominalDiffTime{Integer(-static_cast<std::int64_t>(std::llround(seconds * 1e6))) * Integer(1'000'000)},
      Data::Time::Clock::getCurrentTime());
}

// One handle for all the bars whose output nobody reads; unlike a pipe it cannot fill up and block
// a drawing thread.
const System::IO::Handle& devNull() {
  static const System::IO::Handle h = System::IO::fdToHandle(open("/dev/null", O_WRONLY));
  return h;
}

// Returns after every thread has joined, so a body may capture the caller's locals by reference.
// Each thread gets its own copy of the body and its index.
template <class F>
void onThreads(int count, F body) {
  std::vector<std::thread> threads;
  for (int i = 0; i < count; ++i) threads.emplace_back(body, i);
  for (auto& th : threads) th.join();
}

// One rate for each kind of delay: NaN, negative, +infinity, a tenth of a second and zero.
const double rates[] = {std::numeric_limits<double>::quiet_NaN(), -1.0, 0.0, 10.0,
                        std::numeric_limits<double>::infinity()};

}  // namespace

TEST(ProgressBarRender, WorkedExamples) {
  // Twelve columns less two brackets leave ten for the bar. For 29 of 30 that is 9.67, rounded
  // down to 9 done characters plus the current mark. Work of 0 is drawn as nothing done, and -3 of
  // -10 as 3 of 10. For -1 of 10 the expected line has the mark and ten dots, 13 characters in
  // all.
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
  // The postfix costs its two characters and a space, leaving 12 - 2 - 3 = 7 columns; 3/10 of 7 is
  // 2.1, so two are done.
  st.stylePostfix = msg<int>(t("ab"));
  EXPECT_EQ(line(st, 3, 10), "[==>....] ab");
}

TEST(ProgressBarRender, WidthsAndSpaces) {
  EXPECT_EQ(line(plainStyle(0), 3, 10), "[]");
  EXPECT_EQ(line(plainStyle(-5), 3, 10), "[]");
  EXPECT_EQ(line(plainStyle(3), 0, 10), "[.]");
  // One column is left inside the brackets. 9 of 10 covers 0.9 of it, which rounds down to none,
  // and with nothing done the current mark is left out as well.
  EXPECT_EQ(line(plainStyle(3), 9, 10), "[.]");
  EXPECT_EQ(line(plainStyle(3), 10, 10), "[=]");
  Style<int> st = plainStyle(12);
  st.stylePrefix = msg<int>(t(" "));  // a one-space label still gets its space
  // The label and its separating space take two columns, the brackets two, and eight remain.
  EXPECT_EQ(line(st, 0, 10), "  [........]");
  st.stylePrefix = msg<int>(t("a label longer than the line"));
  // No columns are left for the bar, yet the label is not cut and the brackets are still written,
  // so the line outgrows its width.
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
  // In the first case the prefix takes 5 + 1 columns, the postfix 1 + 2 and the brackets 2,
  // leaving 9: three done, the mark and five to do. An empty postfix takes no space either. The
  // byte 0xFF turns into one replacement character and counts as one column.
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
  // Eight columns leave six for the bar, and all six characters are there in both lines despite
  // the escapes.
  Style<int> st = plainStyle(8);
  st.styleEscapeDone = [](const P&) { return t("<d>"); };
  st.styleEscapeTodo = [](const P& p) { return t(p.progressDone > 0 ? "<t>" : "<T>"); };
  EXPECT_EQ(line(st, 3, 6), "[<d>===><t>..]");
  // Both escapes are written even when their part of the bar is empty, and <T> shows that the
  // function gets the current progress.
  EXPECT_EQ(line(st, 0, 6), "[<d><T>......]");
}

TEST(ProgressBarLabels, Percentage) {
  struct Case {
    Int done, todo;
    const char* text;
  };
  // The number is padded to three places and grows beyond them when needed. Ties go to the even
  // number: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38, 1 of 200 is 0.5 and gives 0.
  // Work of 0 reads as 100%, whatever is done.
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
  // Seconds are rounded first, ties to even, and split afterwards, so 59.5 carries into 01:00 and
  // does not give 00:60. Hours appear once they are not zero and may pass two digits. Negative
  // spans are split towards zero with a sign on each part that is not zero: -65 is -1 minute and
  // -5 seconds.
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
    // Starting at 100 and not at 0 shows that the labels use the difference of the two times.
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
  // Zero repeats are an error even though labels have an empty value that could stand for them.
  EXPECT_EQ(testsupport::errorOf([&] { Data::Semigroup::stimes(0, b); }).what(),
            std::string("stimes: positive multiplier expected"));
  EXPECT_EQ(text(fromString<int>("")), "");
  // The three bytes encode a surrogate, which is not valid text; together they become a single
  // replacement character, not three.
  EXPECT_EQ(text(fromString<int>("x\xED\xA0\x80y")), "x\xEF\xBF\xBDy");
  // The right label is not run until its text is read.
  Label<int> failing{[](const P&, const Timing&) -> LazyText { throw std::runtime_error("not now"); }};
  LazyText combined = Data::Semigroup::opLessGreater(a, failing).runLabel(p, zero);
  // Reading the first chunk alone must not reach the failing label; the next line reads the whole
  // text and does.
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
  // A NaN rate gives a NaN delay, with which every update draws, so each step below has its output
  // at once.
  auto bar = hNewProgressBar(*out.handle, st, std::numeric_limits<double>::quiet_NaN(), P{3, 10, 0});
  EXPECT_EQ(out.drain(), "[===>......]\r");
  incProgress(bar, 7);
  EXPECT_EQ(out.drain(), "[==========]\n");
  // A step of 0 on a finished bar still counts as completing it, so the line and its newline are
  // written again.
  incProgress(bar, 0);  // complete again: drawn again
  EXPECT_EQ(out.drain(), "[==========]\n");
  // The bar above keeps its own style; this changes just the bars made from `st` afterwards.
  st.styleOnComplete = OnComplete::Clear;
  // 0 of 0 counts as complete, although the bar is drawn empty. Clear then ends the line with a
  // carriage return and the sequence that erases to the end of the line.
  hNewProgressBar(*out.handle, st, 1.0, P{0, 0, 0});
  EXPECT_EQ(out.drain(), "[..........]\r\x1b[K");
  // -1 of 0 is short of the goal, so the line gets the plain carriage return even with Clear set.
  hNewProgressBar(*out.handle, st, 1.0, P{-1, 0, 0});
  EXPECT_EQ(out.drain(), "[..........]\r");
}

TEST(ProgressBarHandle, RefreshDelayLimitsDrawingButNeverCompletion) {
  Captured out;
  auto bar = hNewProgressBar(*out.handle, plainStyle(12), 0.0, P{0, 10, 0});  // delay +infinity
  // Making a bar draws it once, whatever the delay; that line is dropped here so that the checks
  // see the steps alone.
  out.drain();
  for (int i = 0; i < 9; ++i) incProgress(bar, 1);
  EXPECT_EQ(out.drain(), "");
  EXPECT_EQ(Control::Concurrent::MVar::takeMVar(bar.pbStateMv).stProgress.progressDone, 9);
  // The take above left the cell empty, and the next step would wait on it. The state put back
  // must carry the same 9 so that one step completes the work.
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
  // The update runs on the state taken from the cell; if a throw left the cell empty, the step
  // after it would wait for ever.
  EXPECT_THROW(updateProgress(bar, [](const P&) -> P { throw std::runtime_error("update failed"); }),
               std::runtime_error);
  incProgress(bar, 1);
  State<int> s = Control::Concurrent::MVar::takeMVar(bar.pbStateMv);
  EXPECT_EQ(s.stProgress.progressDone, 2);
  Control::Concurrent::MVar::putMVar(bar.pbStateMv, std::move(s));
  // 2 + (max - 2) lands exactly on the largest value, and the step after that wraps round to the
  // smallest.
  incProgress(bar, std::numeric_limits<Int>::max() - 2);
  s = Control::Concurrent::MVar::takeMVar(bar.pbStateMv);
  EXPECT_EQ(s.stProgress.progressDone, std::numeric_limits<Int>::max());
  Control::Concurrent::MVar::putMVar(bar.pbStateMv, std::move(s));
  incProgress(bar, 1);
  EXPECT_EQ(Control::Concurrent::MVar::takeMVar(bar.pbStateMv).stProgress.progressDone,
            std::numeric_limits<Int>::min());
}

namespace {

// The caller's value, whose move raises at the movesLeft-th move from now.
struct RaisingMove {
  static inline int movesLeft = 0;
  int v = 0;
  RaisingMove() = default;
  explicit RaisingMove(int x) : v(x) {}
  RaisingMove(const RaisingMove&) = default;
  RaisingMove(RaisingMove&& o) : v(o.v) {
    // Counts down and raises once, on reaching zero, where it stays; zero therefore also means
    // disarmed. Move assignment does not take part.
    if (movesLeft > 0 && --movesLeft == 0) throw std::runtime_error("move failed");
  }
  RaisingMove& operator=(const RaisingMove&) = default;
  RaisingMove& operator=(RaisingMove&&) = default;
};

}  // namespace

// A raise at each move an update makes of the caller's value in turn: the
// state is as it was and the bar goes on taking steps.
TEST(ProgressBarHandle, AMoveThatRaisesLeavesTheStateAsItWas) {
  Captured out;
  Style<RaisingMove> st = defStyle<RaisingMove>();
  st.styleWidth = ConstantWidth{12};
  // A rate of 0 gives an infinite delay and the work is far from done, so the updates and steps
  // below do not draw.
  auto bar = hNewProgressBar(*out.handle, st, 0.0, Progress<RaisingMove>{0, 100, RaisingMove{0}});
  // Each round lets the raise come one move later, until an update gets through with none; by then
  // every move construction in an update has failed once.
  for (int k = 1;; ++k) {
    SCOPED_TRACE("a raise at move " + std::to_string(k));
    RaisingMove::movesLeft = k;
    bool raised = false;
    try {
      updateProgress(bar, [](Progress<RaisingMove> p) {
        p.progressCustom.v += 1;
        return p;
      });
    } catch (const std::runtime_error&) {
      raised = true;
    }
    // Disarmed before the step, whose own moves must not raise.
    RaisingMove::movesLeft = 0;
    // An empty cell would keep the step waiting.
    auto step = std::async(std::launch::async, [&bar] { incProgress(bar, 1); });
    ASSERT_EQ(step.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    auto s = Control::Concurrent::MVar::takeMVar(bar.pbStateMv);
    // Every round adds its one step, raised or not. The custom value stays 0 until the first
    // update that succeeds, which is also the last round.
    EXPECT_EQ(s.stProgress.progressDone, k);
    EXPECT_EQ(s.stProgress.progressCustom.v, raised ? 0 : 1);
    Control::Concurrent::MVar::putMVar(bar.pbStateMv, std::move(s));
    if (!raised) break;
  }
  out.drain();
}

namespace bar_raise_tests {

// The caller's value, whose copies and moves, counted while armed, raise
// from the first-th to the last-th; each raise names its number.
struct Brittle {
  static inline bool armed = false;
  static inline int made = 0, first = 0, last = 0;
  int v = 0;
  explicit Brittle(int x) : v(x) {}
  Brittle(const Brittle& o) : v(o.v) { counted(); }
  Brittle(Brittle&& o) : v(o.v) { counted(); }
  Brittle& operator=(const Brittle& o) {
    // Counted before v is written, so an assignment that raises leaves its target unchanged.
    counted();
    v = o.v;
    return *this;
  }
  Brittle& operator=(Brittle&& o) {
    counted();
    v = o.v;
    return *this;
  }
  static void counted() {
    if (!armed) return;
    ++made;
    // With first = 1 and last = 0 the range is empty, and the type just counts.
    if (made >= first && made <= last) throw std::runtime_error("move " + std::to_string(made));
  }
};
using BP = Progress<Brittle>;

// An update of a bar whose work is 0 of 100, and what it adds without a raise.
struct BarOp {
  const char* name;
  double rate;
  std::function<void(const ProgressBar<Brittle>&)> run;
  Int done, custom;
};
void bumpCustom(const ProgressBar<Brittle>& bar) {
  updateProgress(bar, [](BP p) {
    p.progressCustom.v += 1;
    return p;
  });
}
// The rate picks the path: NaN draws on every call, 0 gives an infinite delay that keeps
// unfinished work from drawing. Adding 100 at once completes the work, which draws even so.
const BarOp barOps[] = {
    {"updateProgress, drawing", std::numeric_limits<double>::quiet_NaN(), bumpCustom, 0, 1},
    {"updateProgress, too early to draw", 0.0, bumpCustom, 0, 1},
    {"incProgress under the lock", std::numeric_limits<double>::quiet_NaN(),
     [](const ProgressBar<Brittle>& bar) { incProgress(bar, 1); }, 1, 0},
    {"incProgress completing the work", 0.0, [](const ProgressBar<Brittle>& bar) { incProgress(bar, 100); }, 100, 0},
};

ProgressBar<Brittle> brittleBar(double rate) {
  Style<Brittle> st = defStyle<Brittle>();
  st.styleWidth = ConstantWidth{12};
  return hNewProgressBar(devNull(), st, rate, BP{0, 100, Brittle(0)});
}

// Runs the update on a fresh bar with the raises armed from `first` to
// `last`, then a step: what propagated, then the state after the step (an
// empty cell keeps the step waiting).
std::string barOutcome(const BarOp& op, int first, int last) {
  // Made before arming, so that the moves of building the bar are not numbered and move 1 is the
  // first one of the update itself.
  ProgressBar<Brittle> bar = brittleBar(op.rate);
  Brittle::made = 0;
  Brittle::first = first;
  Brittle::last = last;
  Brittle::armed = true;
  std::string raised = "none";
  try {
    op.run(bar);
  } catch (const std::runtime_error& e) {
    raised = e.what();
  }
  // Everything from here on, the step and the take included, must neither raise nor add to the
  // count.
  Brittle::armed = false;
  incProgress(bar, 1);
  State<Brittle> s = Control::Concurrent::MVar::takeMVar(bar.pbStateMv);
  // For example, a raise at the second move gives `move 2; done 1, custom 0`, where the 1 comes
  // from the step after the update.
  return raised + "; done " + std::to_string(s.stProgress.progressDone) + ", custom " +
         std::to_string(s.stProgress.progressCustom.v);
}

}  // namespace bar_raise_tests

// A raise from the caller's value's moves or copies, at any of them and
// however many follow, leaves the bar's state as it was, the first raise
// propagates, and the next step completes.
TEST(ProgressBarHandle, MovesThatRaiseLeaveTheStateInTheCell) {
  using namespace bar_raise_tests;
  // The span is how many further moves raise after the n-th; 1 << 20 stands for all that follow.
  const struct {
    const char* name;
    int span;
  } patterns[] = {{"alone", 0}, {"and the next", 1}, {"and every later", 1 << 20}};
  for (const BarOp& op : barOps) {
    // A dry run with an empty range: nothing raises, and the number of moves is left in
    // Brittle::made.
    barOutcome(op, 1, 0);
    const int moves = Brittle::made;
    ASSERT_GE(moves, 1) << op.name;
    // The extra round, moves + 1, arms a raise beyond the last move, so the update must succeed
    // with its full result. For the step of 100 that is 101 done, the following step included.
    for (int n = 1; n <= moves + 1; ++n)
      for (const auto& r : patterns) {
        SCOPED_TRACE(std::string(op.name) + ": a raise at move " + std::to_string(n) + " " + r.name);
        std::string expected = n <= moves ? "move " + std::to_string(n) + "; done 1, custom 0"
                                          : "none; done " + std::to_string(op.done + 1) + ", custom " +
                                                std::to_string(op.custom);
        EXPECT_OUTCOME_WITHIN(([&op, n, &r] { return barOutcome(op, n, n + r.span); }),
                              (testsupport::OutcomeLimits{10}), "value:" + expected);
      }
  }
}

TEST(ProgressBarHandle, ThreadsLoseNoIncrement) {
  Captured out;
  auto bar = hNewProgressBar(*out.handle, plainStyle(20), 10.0, P{0, 80'000, 0});
  std::atomic<bool> reading{true};
  // A pipe holds a limited amount, and a full one would block a thread in the middle of drawing,
  // so the output is read throughout.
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
  // 8 threads of 10,000 steps make 80,000; a lost step would leave the count lower.
  EXPECT_EQ(Control::Concurrent::MVar::takeMVar(bar.pbStateMv).stProgress.progressDone, 80'000);
}

TEST(ProgressBarHandle, TheWidthIsTheTerminalsOnStandardOutput) {
  // Standard output on a pseudo-terminal of 120 columns, the bar on another
  // pseudo-terminal: what the user sees is laid out for 120 columns.
  int outMaster, outSlave, barMaster, barSlave;
  winsize wide{40, 120, 0, 0}, narrow{40, 30, 0, 0};
  ASSERT_EQ(openpty(&outMaster, &outSlave, nullptr, nullptr, &wide), 0);
  ASSERT_EQ(openpty(&barMaster, &barSlave, nullptr, nullptr, &narrow), 0);
  // Text still buffered for the real standard output has to leave before the descriptor is
  // swapped, or it could end up on the pseudo-terminal.
  std::fflush(stdout);
  int savedStdout = dup(STDOUT_FILENO);
  dup2(outSlave, STDOUT_FILENO);
  auto bar = hNewProgressBar(System::IO::fdToHandle(barSlave), defStyle<int>(), 1.0, P{1, 2, 0});
  // Standard output is restored before any check, so that test messages reach their usual place.
  // The width read during creation stays in the bar's style.
  dup2(savedStdout, STDOUT_FILENO);
  close(savedStdout);
  EXPECT_EQ(Render::widthOf(bar.pbStyle.styleWidth), 120);
  char buf[512];
  ssize_t n = read(barMaster, buf, sizeof buf);
  std::string seen(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  EXPECT_EQ(seen.size(), 121u);  // 120 columns and the carriage return
  // The closing bracket, a space, the percentage padded to four characters and the carriage return
  // are seven characters.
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

TEST(ProgressBarSteps, ThreadsLoseNoStepBesideUpdatesAndReaders) {
  // Steppers with steps of 1, 0, 2 and -1 (the last always under the lock),
  // an updater of the caller's data and a reader that takes the cell and
  // puts it back, at every kind of refresh delay.
  for (double rate : rates) {
    auto bar = hNewProgressBar(devNull(), plainStyle(20), rate, P{0, 1'000'000, 0});
    // The steps add up to 2 a round. Starting at a different place for each thread keeps different
    // kinds of steps meeting at the same time.
    const Int pattern[] = {1, 0, 2, -1};
    onThreads(6, [&](int i) {
      for (int k = 0; k < 1'000; ++k) {
        if (i < 4) {
          incProgress(bar, pattern[(i + k) % 4]);
        } else if (i == 4) {
          updateProgress(bar, [](P p) {
            ++p.progressCustom;
            return p;
          });
        } else {
          // Between the take and the put the cell is empty, so steps and updates arriving then
          // have to wait and must not be lost.
          Control::Concurrent::MVar::putMVar(bar.pbStateMv, Control::Concurrent::MVar::takeMVar(bar.pbStateMv));
        }
      }
    });
    State<int> s = peek(bar);
    // Each of the 4 steppers makes 250 rounds of 1 + 0 + 2 - 1 = 2, which is 2,000 in all.
    EXPECT_EQ(s.stProgress.progressDone, 4 * 250 * 2) << rate;
    EXPECT_EQ(s.stProgress.progressCustom, 1'000) << rate;
    EXPECT_EQ(s.stProgress.progressTodo, 1'000'000) << rate;
  }
}

TEST(ProgressBarSteps, TheStepThatCompletesTheWorkDraws) {
  for (double rate : {0.0, 10.0}) {
    Captured out;
    // The goal equals the 4 * 1,000 steps, so exactly one step reaches it, whichever thread makes
    // it.
    auto bar = hNewProgressBar(*out.handle, plainStyle(12), rate, P{0, 4'000, 0});
    out.drain();
    onThreads(4, [&](int) {
      for (int k = 0; k < 1'000; ++k) incProgress(bar, 1);
    });
    std::string drawn = out.drain();
    // Only the last step completes the work; a delay of +infinity draws nothing else.
    if (rate == 0.0) {
      EXPECT_EQ(drawn, "[==========]\n");
    }
    // The first newline is also the last character: the work completes once, and no late drawing
    // from another thread follows it.
    EXPECT_EQ(drawn.find('\n'), drawn.size() - 1) << rate;
    // The last 13 characters are the 12 columns of the finished bar and its newline.
    EXPECT_EQ(drawn.substr(drawn.size() > 13 ? drawn.size() - 13 : 0), "[==========]\n") << rate;
  }
}

TEST(ProgressBarSteps, AStateChangedUnderTheLockSetsWhenStepsDraw) {
  Captured out;
  auto bar = hNewProgressBar(*out.handle, plainStyle(12), 0.0, P{0, 100, 0});
  out.drain();
  for (int k = 0; k < 10; ++k) incProgress(bar, 1);
  // At 10 done the goal moves from 100 to 12. The two steps that follow must measure against the
  // new goal: 11 draws nothing, 12 completes the work.
  updateProgress(bar, [](P p) {
    p.progressTodo = 12;
    return p;
  });
  incProgress(bar, 1);
  EXPECT_EQ(out.drain(), "");
  incProgress(bar, 1);
  EXPECT_EQ(out.drain(), "[==========]\n");
  Control::Concurrent::MVar::takeMVar(bar.pbStateMv);
  // The state is replaced outright, count and goal both, and completion must now come at 10, after
  // steps of 9 and 1.
  Control::Concurrent::MVar::putMVar(bar.pbStateMv, State<int>{P{0, 10, 0}, bar.pbStartTime});
  incProgress(bar, 9);
  EXPECT_EQ(out.drain(), "");
  incProgress(bar, 1);
  EXPECT_EQ(out.drain(), "[==========]\n");

  // A delay of 1000 s: a last drawing just over 1000 s ago lets the next
  // step draw, even where the coarse clock still reads the delay as not
  // yet past; the drawing it makes holds the next one back.
  auto slow = hNewProgressBar(*out.handle, plainStyle(12), 1e-3, P{0, 10, 0});
  out.drain();
  incProgress(slow, 1);
  EXPECT_EQ(out.drain(), "");
  Control::Concurrent::MVar::takeMVar(slow.pbStateMv);
  // One millisecond more than the delay, so the step is due by a narrow margin.
  Control::Concurrent::MVar::putMVar(slow.pbStateMv, State<int>{P{1, 10, 0}, before(1000.001)});
  incProgress(slow, 2);
  EXPECT_EQ(out.drain(), "[===>......]\r");
  // The drawing just made reset the time of the last one, so this step is counted but not drawn.
  incProgress(slow, 1);
  EXPECT_EQ(out.drain(), "");
  EXPECT_EQ(peek(slow).stProgress.progressDone, 4);
}

namespace {

// m·10^e seconds from now on the wall clock, exactly.
UTCTime fromNow(Int m, Int e) {
  return Data::Time::Clock::addUTCTime(
      NominalDiffTime{Integer(m) * Data::Integer::pow(Integer(10), e) * Integer(1'000'000'000'000)},
      Data::Time::Clock::getCurrentTime());
}

}  // namespace

// Whether a step draws is the same through the lane as under the lock, for
// every delay and every last drawing: far past and far future ones, render
// times outside the nanosecond clock's range, delays beyond it.
TEST(ProgressBarSteps, StepsAndUpdatesDrawAlike) {
  const double inf = std::numeric_limits<double>::infinity();
  // The delays range over both infinities, NaN, zero, negative values and huge ones; one over the
  // smallest positive double overflows to +infinity. 1.1e-10 and 1e-10 give about 9.1 * 10^9 and
  // 10^10 seconds.
  const double rateTable[] = {0.0, -0.0, -2.0, -1e-10, -1e-300, -inf, std::numeric_limits<double>::quiet_NaN(), inf,
                              1e300, 10.0, 1e-9, 1.1e-10, 1e-10, 1e-300, std::numeric_limits<double>::denorm_min()};
  // The last drawing at m·10^e seconds from now.
  const struct {
    Int m, e;
  } lastDrawings[] = {{-1, 20}, {-1, 12}, {-105, 8}, {-5, 9}, {-1, 0}, {1, 0}, {5, 9}, {105, 8}, {1, 20}};
  // A signed 64-bit count of nanoseconds spans about 9.2 * 10^9 seconds either way, which 5 * 10^9
  // stays within and 105 * 10^8 exceeds.
  Captured out;
  for (double rate : rateTable) {
    auto bar = hNewProgressBar(*out.handle, plainStyle(12), rate, P{0, 10, 0});
    out.drain();
    for (const auto& last : lastDrawings) {
      const double dt = -static_cast<double>(last.m) * std::pow(10.0, static_cast<double>(last.e));
      // Drawing is due when the delay is below the time since the last drawing. At rate 1e-10 the
      // delay is 10^10 s: a drawing 1.05 * 10^10 s ago makes it due, one 5 * 10^9 s ago does not.
      const bool due = std::isnan(bar.pbRefreshDelay) || !(bar.pbRefreshDelay >= dt);
      SCOPED_TRACE("rate " + testing::PrintToString(rate) + ", last drawing " + testing::PrintToString(dt) +
                   " s ago");
      Control::Concurrent::MVar::takeMVar(bar.pbStateMv);
      Control::Concurrent::MVar::putMVar(bar.pbStateMv, State<int>{P{1, 10, 0}, fromNow(last.m, last.e)});
      // From 1 to 2 of 10 does not complete the work, so the delay alone decides whether it draws.
      incProgress(bar, 1);
      EXPECT_EQ(!out.drain().empty(), due) << "incProgress";
      EXPECT_EQ(peek(bar).stProgress.progressDone, 2);
      Control::Concurrent::MVar::takeMVar(bar.pbStateMv);
      // The same state again with a newly computed time, because the step may have drawn and
      // changed the time of the last drawing.
      Control::Concurrent::MVar::putMVar(bar.pbStateMv, State<int>{P{1, 10, 0}, fromNow(last.m, last.e)});
      updateProgress(bar, [](P p) {
        ++p.progressDone;
        return p;
      });
      EXPECT_EQ(!out.drain().empty(), due) << "updateProgress";
    }
  }
}

TEST(ProgressBarSteps, UpdatesSeeEveryEarlierStep) {
  for (double rate : rates) {
    auto bar = hNewProgressBar(devNull(), plainStyle(20), rate, P{0, 1'000'000, 0});
    std::atomic<int> unseen{0};
    onThreads(4, [&](int) {
      for (Int own = 1; own <= 300; ++own) {
        incProgress(bar, 1);
        // This thread's own steps came before; the others' may have too.
        updateProgress(bar, [&, own](P p) {
          // After its own-th step a thread must find at least `own` done; a smaller count means
          // the update ran on a state without steps that had already returned.
          if (p.progressDone < own) ++unseen;
          return p;
        });
      }
    });
    EXPECT_EQ(unseen, 0) << rate;
    Int seen = -1;
    updateProgress(bar, [&](P p) {
      seen = p.progressDone;
      return p;
    });
    // 4 threads of 300 steps, all finished before this last update reads the count.
    EXPECT_EQ(seen, 1'200) << rate;
  }
}

TEST(ProgressBarSteps, AFailingUpdateLeavesTheStepsBeforeIt) {
  for (double rate : rates) {
    auto bar = hNewProgressBar(devNull(), plainStyle(20), rate, P{0, 1'000'000, 7});
    std::atomic<int> raised{0};
    onThreads(4, [&](int i) {
      for (int k = 0; k < 1'000; ++k) {
        if (i < 3) {
          incProgress(bar, 1);
        } else {
          try {
            // The function changes its own copy of the progress before it throws; neither the
            // 1,000 nor the -1 may reach the bar, while the other threads' steps must stay.
            updateProgress(bar, [](P p) -> P {
              p.progressDone += 1'000;
              p.progressCustom = -1;
              throw std::runtime_error("update failed");
            });
          } catch (const std::runtime_error&) {
            ++raised;
          }
        }
      }
    });
    EXPECT_EQ(raised, 1'000) << rate;
    State<int> s = peek(bar);
    // Three threads of 1,000 steps each; the failed updates add nothing and take nothing back.
    EXPECT_EQ(s.stProgress.progressDone, 3'000) << rate;
    EXPECT_EQ(s.stProgress.progressCustom, 7) << rate;
    // Shows that the cell is still filled and usable after a thousand failures.
    incProgress(bar, 1);
    EXPECT_EQ(peek(bar).stProgress.progressDone, 3'001) << rate;
  }
}

TEST(ProgressBarSteps, StepsWaitWhileTheCellIsTaken) {
  // Steps made while the cell is out go onto the state put back, however
  // the thread and the put fall in time.
  auto bar = hNewProgressBar(devNull(), plainStyle(20), 0.0, P{0, 1'000'000, 0});
  for (int k = 0; k < 5; ++k) incProgress(bar, 1);
  State<int> s = Control::Concurrent::MVar::takeMVar(bar.pbStateMv);
  // Taking the cell must give a state with every finished step in it, even those that drew
  // nothing.
  EXPECT_EQ(s.stProgress.progressDone, 5);
  std::thread stepper([&] {
    for (int k = 0; k < 100; ++k) incProgress(bar, 1);
  });
  std::this_thread::yield();
  // The stepper's 100 steps go on top of this value and not on the 5 taken out, so 1,100 is
  // expected whether they run before or after the put.
  s.stProgress.progressDone = 1'000;
  Control::Concurrent::MVar::putMVar(bar.pbStateMv, s);
  stepper.join();
  EXPECT_EQ(peek(bar).stProgress.progressDone, 1'100);
}

TEST(ProgressBarSteps, ACopyWithAnotherDelayDrawsByItsOwn) {
  Captured out;
  auto bar = hNewProgressBar(*out.handle, plainStyle(12), 0.0, P{0, 10, 0});
  out.drain();
  // The copy shares the cell with the bar but has a delay of its own.
  ProgressBar<int> eager = bar;
  eager.pbRefreshDelay = std::numeric_limits<double>::quiet_NaN();
  incProgress(bar, 1);
  EXPECT_EQ(out.drain(), "");
  incProgress(eager, 1);
  // Two are done: the step through the first bar counts here, although it drew nothing.
  EXPECT_EQ(out.drain(), "[==>.......]\r");
  // A cell made apart from a bar takes every step under its lock.
  ProgressBar<int> apart{bar.pbStyle, Control::Concurrent::MVar::newMVar(State<int>{P{0, 10, 0}, bar.pbStartTime}),
                         std::numeric_limits<double>::quiet_NaN(), bar.pbStartTime, bar.pbHandle};
  // The NaN delay makes this step draw at once, so a bar put together from its fields works like
  // one from hNewProgressBar.
  incProgress(apart, 3);
  EXPECT_EQ(out.drain(), "[===>......]\r");
}

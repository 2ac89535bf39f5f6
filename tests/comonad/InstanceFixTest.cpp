// Every comonad instance under wfix, cfix, kfix and loop, one table of cases,
// each case in a child process: a fixed point that recursed without end would
// crash or take the memory there, and fails its case.
#include "Probes.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>

#include "Support.hpp"

namespace instance_fix_tests {

using comonad_probe::Applies;
using comonad_probe::Comonads;
using comonad_probe::contextOr0;
using comonad_probe::Environment;
using comonad_probe::Function;
using comonad_probe::Identity;
using comonad_probe::Int;
using comonad_probe::Keyed;
using comonad_probe::Lazy;
using comonad_probe::List;
using comonad_probe::OverLists;
using comonad_probe::OverOtherKinds;
using comonad_probe::Pair;
using comonad_probe::Rose;
using comonad_probe::Sided;
using comonad_probe::Stored;
using comonad_probe::Tagged;
using comonad_probe::Trace;
using comonad_probe::Wrapped;
using tarnik::Data::Functor::Apply;
namespace T = tarnik;
namespace CC = tarnik::Control::Comonad;

// What each function is handed: a function that ignores the structure, one
// that reads its context while its own value is positive (the values falling
// by one from 3, that is 3 + 2 + 1 where the context is the next position,
// 3 + 3 where it is the environment "abc"), or one that needs its own
// result at the focus.
enum class Reads { Nothing, Context, Itself };

// The outcomes that depend on the instance; "value:<n>" or "loop". Where C++
// cannot reach what the lazy definition gives (a pair, `Arg`, `Identity`,
// `Tagged` and what holds them compute their values with the structure, so a
// structure made from itself has no value), the definition's value is in
// the comment.
struct Expected {
  const char* wfixContext;
  const char* cfixIgnoring;
  const char* kfixIgnoring = "";
  const char* kfixContext = "";
  const char* loopContext = "";
  // cfix and kfix tie the knot in code: the focus is a function, each read
  // of it one more call.
  bool function = false;
};
template <class P>
constexpr Expected expected{};
// wfix 6, cfix 7 at the focus, kfix 3 at the focus.
template <>
constexpr Expected expected<Pair>{"loop", "loop", "loop", "loop", "value:9"};
// As the pair's.
template <>
constexpr Expected expected<Keyed>{"loop", "loop"};
template <>
constexpr Expected expected<Function>{"value:6", "value:7", "value:3", "value:6", "value:23", true};
// cfix 7, kfix 3.
template <>
constexpr Expected expected<Identity>{"", "loop", "loop", "", ""};
template <>
constexpr Expected expected<Tagged>{"", "loop"};
// The context of a list's kfix is its tail, its own.
template <>
constexpr Expected expected<List>{"value:6", "value:7", "value:3", "loop", "value:23"};
template <>
constexpr Expected expected<Rose>{"value:6", "value:7", "value:3", "loop", "value:23"};
// wfix 6; the side of cfix's value is its own.
template <>
constexpr Expected expected<Sided<true>>{"loop", "loop"};
template <>
constexpr Expected expected<Sided<false>>{"", "loop"};
// IdentityT adds no structure: every outcome is that of what it wraps.
template <class P>
constexpr Expected expected<Wrapped<P>> = expected<P>;
// The environment of a structure made from itself is its own, whose extend
// and `<@>` read it (the definition has no value). Over a list cfix and kfix
// have a value at the focus nonetheless, the shape being made without it.
template <>
constexpr Expected expected<Environment<Identity>>{"value:6", "loop", "loop", "loop", "value:9"};
template <>
constexpr Expected expected<Environment<Pair>> = expected<Environment<Identity>>;
template <>
constexpr Expected expected<Environment<Function>> = expected<Environment<Identity>>;
template <>
constexpr Expected expected<Environment<List>>{"value:6", "value:7", "value:3", "loop", "value:9"};
// The position of a store made from itself is its own.
template <>
constexpr Expected expected<Stored<Identity>>{"value:6", "loop", "loop", "loop", "value:13"};
template <>
constexpr Expected expected<Stored<List>> = expected<Stored<Identity>>;
// A traced value adds no structure to W's, whose fixed point it is, its
// functions knots tied in code.
template <>
constexpr Expected expected<Trace<Identity>>{"value:6", "value:7", "value:3", "value:6", "value:23", true};
template <>
constexpr Expected expected<Trace<List>> = expected<Trace<Identity>>;
template <>
constexpr Expected expected<Trace<Function>> = expected<Trace<Identity>>;
template <>
constexpr Expected expected<Trace<Wrapped<Identity>>> = expected<Trace<Identity>>;
// cfix 7, kfix 3 and 6 at the focus: a pair holds its values computed.
template <>
constexpr Expected expected<Trace<Pair>>{"value:6", "loop", "loop", "loop"};

// A context read of plain values.
struct Same {
  Int operator()(Int v) const { return v; }
};
constexpr Same same;
template <class P>
constexpr bool hasContext = requires { P::context(P::sample(), same); };

template <class P>
Int wfixOf(Reads reads) {
  using Fix = std::function<Int(const Lazy<Apply<typename P::W, Int>>&)>;
  auto x = T::Data::Functor::fmap(
      [reads](Int v) {
        return Fix([reads, v](const Lazy<Apply<typename P::W, Int>>& r) {
          if (reads == Reads::Itself) return CC::extract(r.force()) + 1;
          if (reads == Reads::Context && v > 0) return v + contextOr0<P>(r.force(), same);
          return v;
        });
      },
      P::sample());
  return CC::wfix(x);
}

template <class P>
Int cfixOf(Reads reads) {
  using WA = Apply<typename P::W, Int>;
  auto k = CC::cfix<typename P::W>([reads](const WA& w) { return reads == Reads::Itself ? CC::extract(w) + 1 : Int{7}; });
  return CC::extract(k.force());
}

template <class P>
Int kfixOf(Reads reads) {
  using WA = Apply<typename P::W, Int>;
  using Step = std::function<Int(const WA&)>;
  auto x = T::Data::Functor::fmap(
      [reads](Int v) {
        return Step([reads, v](const WA& w) {
          if (reads == Reads::Itself) return CC::extract(w) + 1;
          if (reads == Reads::Context && v > 0) return v + contextOr0<P>(w, same);
          return v;
        });
      },
      P::sample());
  return CC::extract(CC::kfix(x).force());
}

// The first output is the focused value plus the fed-back value at the focus
// (the focus's own second output, ten times its value: 3 + 30) or plus the
// context of the stage's input, whose fed-back values are the second outputs
// there. That input combines the structure with the fed-back one by `<@>`:
// a pair's or environment's "abc" twice (3 + 6), a store's position 0 twice,
// so that the store read at 1 holds the second output at position 1, whose
// stage's input is at 1 + 1, holding 1 (3 + 10); a list, tree or traced value
// reads the second output at the next position, ten times 2 (3 + 20). Or the
// second output needs itself.
template <class P>
Int loopOf(Reads reads) {
  using In = std::pair<Int, Lazy<Int>>;
  using Out = std::pair<Lazy<Int>, Lazy<Int>>;
  CC::Cokleisli<typename P::W, In, Out> f{[reads](const Apply<typename P::W, In>& w) {
    In here = CC::extract(w);
    Int b = here.first;
    Lazy<Int> fed = here.second;
    Lazy<Int> second = reads == Reads::Itself ? Lazy<Int>::delay([fed] { return fed.force() + 1; }) : Lazy<Int>(10 * b);
    if (reads == Reads::Context)
      return Out(Lazy<Int>::delay([b, w] { return b + contextOr0<P>(w, [](const In& p) { return p.second.force(); }); }),
                 second);
    return Out(Lazy<Int>::delay([b, fed] { return b + fed.force(); }), second);
  }};
  return CC::loop(f).runCokleisli(P::sample());
}

// The child processes' cases are plain functions, so that the death test
// around them is compiled once, not once per probe.
void expectEach(const std::string& name, Int (*run)(Reads), Reads reads, const std::string& outcome) {
  if (outcome.empty()) return;
  SCOPED_TRACE(name + ", reading " +
               (reads == Reads::Nothing ? "nothing" : reads == Reads::Context ? "the context" : "itself"));
  EXPECT_OUTCOME(([run, reads] { return run(reads); }), outcome);
}

template <class... P>
void wfixTable(std::tuple<P...>*) {
  (expectEach(P::name, wfixOf<P>, Reads::Nothing, "value:3"), ...);
  (expectEach(P::name, wfixOf<P>, Reads::Context, hasContext<P> ? expected<P>.wfixContext : ""), ...);
  (expectEach(P::name, wfixOf<P>, Reads::Itself, "loop"), ...);
}
template <class... P>
void cfixTable(std::tuple<P...>*) {
  (expectEach(P::name, cfixOf<P>, Reads::Nothing, expected<P>.cfixIgnoring), ...);
  (expectEach(P::name, cfixOf<P>, Reads::Itself, "loop"), ...);
}
template <class... P>
void kfixTable(std::tuple<P...>*) {
  (expectEach(P::name, kfixOf<P>, Reads::Nothing, expected<P>.kfixIgnoring), ...);
  (expectEach(P::name, kfixOf<P>, Reads::Context, hasContext<P> ? expected<P>.kfixContext : ""), ...);
  (expectEach(P::name, kfixOf<P>, Reads::Itself, "loop"), ...);
}
template <class... P>
void loopTable(std::tuple<P...>*) {
  (expectEach(P::name, loopOf<P>, Reads::Nothing, "value:33"), ...);
  (expectEach(P::name, loopOf<P>, Reads::Context, hasContext<P> ? expected<P>.loopContext : ""), ...);
  (expectEach(P::name, loopOf<P>, Reads::Itself, "loop"), ...);
}

// How wfix's and loop's held function reads the focus of what it is handed:
// on another thread while the call runs, the function waiting for that
// thread; during the call, catching the loop error, and again after the
// call; only after the call. None of these reads is the call needing its own
// result: each computes the fixed point once more (that focus is a fresh call
// of wfix), where the function, on that thread or in that later call, gives
// 5 (a caught loop error included). The comonad-apply loop feeds back that 5
// too.
enum class Visit { FromThread, CaughtThenAfter, OnlyAfter };

// The thread that reads for the call.
inline thread_local bool onHelper = false;

// read() on another thread, waited for; what it raises is raised here.
template <class Read>
Int readFromThread(const Read& read) {
  std::optional<Int> value;
  std::exception_ptr error;
  std::thread([&] {
    onHelper = true;
    try {
      value = read();
    } catch (...) {
      error = std::current_exception();
    }
  }).join();
  if (error) std::rethrow_exception(error);
  return *value;
}

// The held function's visit of its structure S, whose focus `focus` reads;
// it keeps the structure for a read after the call.
template <class S, class Focus>
struct Visitor {
  Visit visit;
  Focus focus;
  std::shared_ptr<std::optional<S>> kept = std::make_shared<std::optional<S>>();

  Int operator()(const S& s) const {
    if (onHelper) return 5;
    if (visit == Visit::FromThread) return readFromThread([&] { return focus(s); });
    *kept = s;
    if (visit == Visit::CaughtThenAfter) {
      try {
        return 900 + focus(s);
      } catch (const T::Control::Exception::NonTermination&) {
      }
    }
    return 5;
  }
  // The call's value, or the focus of the structure kept, read after it.
  Int outcome(Int call) const {
    if (visit == Visit::FromThread) return call;
    S s = **kept;
    return focus(s);
  }
};
template <class S, class Focus>
Visitor<S, Focus> visitor(Visit visit, Focus focus) {
  return {visit, focus};
}

template <class P>
Int wfixVisited(Visit visit) {
  using S = Lazy<Apply<typename P::W, Int>>;
  auto v = visitor<S>(visit, [](const S& r) { return Int(CC::extract(r.force())); });
  using Fix = std::function<Int(const S&)>;
  auto x = T::Data::Functor::fmap([v](Int) { return Fix(v); }, P::sample());
  return v.outcome(CC::wfix(x));
}

// Both outputs are what the visit of the fed-back value at the focus gives.
template <class P>
Int loopVisited(Visit visit) {
  using In = std::pair<Int, Lazy<Int>>;
  using Out = std::pair<Lazy<Int>, Lazy<Int>>;
  using S = Apply<typename P::W, In>;
  auto v = visitor<S>(visit, [](const S& w) { return CC::extract(w).second.force(); });
  CC::Cokleisli<typename P::W, In, Out> f{[v](const S& w) {
    Int seen = v(w);
    return Out(Lazy<Int>(seen), Lazy<Int>(seen));
  }};
  return v.outcome(CC::loop(f).runCokleisli(P::sample()));
}

void expectVisit(const std::string& name, Int (*run)(Visit), Visit visit, const std::string& outcome) {
  SCOPED_TRACE(name + (visit == Visit::FromThread        ? ", read from another thread"
                       : visit == Visit::CaughtThenAfter ? ", read caught, then after"
                                                         : ", read only after"));
  EXPECT_OUTCOME(([run, visit] { return run(visit); }), outcome);
}
constexpr Visit visits[] = {Visit::FromThread, Visit::CaughtThenAfter, Visit::OnlyAfter};

template <class... P>
void wfixVisits(std::tuple<P...>*) {
  for (Visit visit : visits) (expectVisit(P::name, wfixVisited<P>, visit, "value:5"), ...);
}
template <class... P>
void loopVisits(std::tuple<P...>*) {
  for (Visit visit : visits) (expectVisit(P::name, loopVisited<P>, visit, "value:5"), ...);
}

// cfix and kfix compute each position's value once. How f at the focus
// treats the structure it is handed, which it keeps: it gives 5 after
// nothing more (the kept structure is read after the call, here or on
// another thread), after reading its focus on a thread that it does not wait
// for (that read waits for f), or after reading its focus and catching the
// loop error (which leaves nothing behind); or it raises an error; or, on
// its first call only, it lets the loop error of that read through, and
// gives 5 on any later call (the kept structure is read after the call, here
// or on another thread, or by a thread that waited for the first call).
enum class Use {
  Keeps,
  KeepsForAThread,
  ReadsOnAThread,
  ReadsCaught,
  Raises,
  LoopsOnce,
  LoopsOnceForAThread,
  LoopsOnceWhileAThreadWaits
};
constexpr bool loopsOnce(Use use) {
  return use == Use::LoopsOnce || use == Use::LoopsOnceForAThread || use == Use::LoopsOnceWhileAThreadWaits;
}

// What the calls of f share with the test.
template <class S>
struct Calls {
  std::atomic<int> count{0};
  std::optional<S> kept;
  std::thread reader;
  std::atomic<bool> reading{false};
  std::string read;
};

// A read's value as text, or "loop" or "error".
template <class Read>
std::string attempt(const Read& read) {
  try {
    return std::to_string(read());
  } catch (const T::Control::Exception::NonTermination&) {
    return "loop";
  } catch (const std::exception&) {
    return "error";
  }
}

template <class S, class Focus>
struct Counted {
  Use use;
  Focus focus;
  std::shared_ptr<Calls<S>> calls = std::make_shared<Calls<S>>();

  Int operator()(const S& s) const {
    int call = ++calls->count;
    if (onHelper) return 5;
    calls->kept = s;
    if (use == Use::ReadsOnAThread || use == Use::LoopsOnceWhileAThreadWaits) {
      calls->reader = std::thread([calls = calls, focus = focus, s] {
        onHelper = true;
        calls->reading = true;
        calls->read = attempt([&] { return focus(s); });
      });
      while (!calls->reading) std::this_thread::yield();
      // Room for the read to start waiting; it gets the same either way.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (use == Use::ReadsCaught) {
      try {
        focus(s);
      } catch (const T::Control::Exception::NonTermination&) {
      }
    }
    if (use == Use::Raises) throw std::runtime_error("raised");
    if (loopsOnce(use) && call == 1) return focus(s);
    return 5;
  }
  // The focus of the fixed point as read first, then that of the structure
  // kept (as the thread read it, if f started one), and the calls of f.
  std::string outcome(const std::string& first) const {
    std::string second = "-";
    if (calls->reader.joinable()) {
      calls->reader.join();
      second = calls->read;
    } else if (calls->kept) {
      S s = *calls->kept;
      auto read = [&] { return attempt([&] { return focus(s); }); };
      if (use == Use::KeepsForAThread || use == Use::LoopsOnceForAThread)
        std::thread([&] { second = read(); }).join();
      else
        second = read();
    }
    return first + "," + second + " calls:" + std::to_string(calls->count.load());
  }
};
template <class S, class Focus>
Counted<S, Focus> counted(Use use, Focus focus) {
  return {use, focus};
}

template <class P>
std::string cfixCounted(Use use) {
  using WA = Apply<typename P::W, Int>;
  auto f = counted<WA>(use, [](const WA& w) { return Int(CC::extract(w)); });
  auto k = CC::cfix<typename P::W>([f](const WA& w) { return f(w); });
  return f.outcome(attempt([&] { return CC::extract(k.force()); }));
}

template <class P>
std::string kfixCounted(Use use) {
  using WA = Apply<typename P::W, Int>;
  auto f = counted<WA>(use, [](const WA& w) { return Int(CC::extract(w)); });
  using Step = std::function<Int(const WA&)>;
  auto x = T::Data::Functor::fmap([f](Int) { return Step(f); }, P::sample());
  auto u = CC::kfix(x);
  return f.outcome(attempt([&] { return CC::extract(u.force()); }));
}

// One call of f: its value, or its error, at the focus however it is read.
// A loop error that f lets through reaches the demand that ran f only: the
// next read, wherever it is, calls f again. Where the fixed point is a
// function, a read once the call has returned is the function applied once
// more, one more call. Where the instance has no fixed point (the loop
// error), f is never called.
std::string countedOutcome(Use use, const Expected& e, std::string_view ignoring) {
  if (ignoring == "loop") return "value:loop,- calls:0";
  if (loopsOnce(use)) return "value:loop,5 calls:2";
  const char* calls = e.function && use != Use::ReadsOnAThread ? "2" : "1";
  if (use == Use::Raises) return std::string("value:error,error calls:") + calls;
  return std::string("value:5,5 calls:") + calls;
}

void expectCounted(const std::string& name, std::string (*run)(Use), Use use, const Expected& e,
                   std::string_view ignoring) {
  static constexpr const char* names[] = {"keeps",
                                          "keeps for a thread",
                                          "reads on a thread",
                                          "reads, caught",
                                          "raises",
                                          "loops once",
                                          "loops once, read on a thread after",
                                          "loops once while a thread waits"};
  SCOPED_TRACE(name + ", f " + names[static_cast<int>(use)]);
  EXPECT_OUTCOME(([run, use] { return run(use); }), countedOutcome(use, e, ignoring));
}
constexpr Use uses[] = {Use::Keeps,  Use::KeepsForAThread, Use::ReadsOnAThread,       Use::ReadsCaught,
                        Use::Raises, Use::LoopsOnce,       Use::LoopsOnceForAThread, Use::LoopsOnceWhileAThreadWaits};

template <class... P>
void cfixCalls(std::tuple<P...>*) {
  for (Use use : uses) (expectCounted(P::name, cfixCounted<P>, use, expected<P>, expected<P>.cfixIgnoring), ...);
}
template <class... P>
void kfixCalls(std::tuple<P...>*) {
  for (Use use : uses) (expectCounted(P::name, kfixCounted<P>, use, expected<P>, expected<P>.kfixIgnoring), ...);
}

TEST(InstanceFixDeathTest, Wfix) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  wfixTable(static_cast<Comonads*>(nullptr));
  wfixTable(static_cast<OverLists*>(nullptr));
  wfixTable(static_cast<OverOtherKinds*>(nullptr));
  // The pair's environment is "abc", the definition's fixed point 3: the
  // structure handed over would hold the fixed point computed.
  using Fix = std::function<Int(const Lazy<std::pair<std::string, Int>>&)>;
  EXPECT_OUTCOME(([] {
                   return CC::wfix(std::pair<std::string, Fix>("abc", [](const Lazy<std::pair<std::string, Int>>& r) {
                     return static_cast<Int>(r.force().first.size());
                   }));
                 }),
                 "loop");
}

TEST(InstanceFixDeathTest, Cfix) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  cfixTable(static_cast<Comonads*>(nullptr));
  cfixTable(static_cast<OverLists*>(nullptr));
  cfixTable(static_cast<OverOtherKinds*>(nullptr));
}

TEST(InstanceFixDeathTest, Kfix) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  kfixTable(static_cast<Applies*>(nullptr));
  kfixTable(static_cast<OverLists*>(nullptr));
  kfixTable(static_cast<OverOtherKinds*>(nullptr));
}

TEST(InstanceFixDeathTest, Loop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  loopTable(static_cast<Applies*>(nullptr));
  loopTable(static_cast<OverLists*>(nullptr));
}

TEST(InstanceFixDeathTest, WfixFocusReadOnAnotherThreadOrAfterTheCall) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  wfixVisits(static_cast<Comonads*>(nullptr));
  wfixVisits(static_cast<OverLists*>(nullptr));
  wfixVisits(static_cast<OverOtherKinds*>(nullptr));
}

TEST(InstanceFixDeathTest, CfixComputesEachPositionOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  cfixCalls(static_cast<Comonads*>(nullptr));
  cfixCalls(static_cast<OverLists*>(nullptr));
  cfixCalls(static_cast<OverOtherKinds*>(nullptr));
}

TEST(InstanceFixDeathTest, KfixComputesEachPositionOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  kfixCalls(static_cast<Applies*>(nullptr));
  kfixCalls(static_cast<OverLists*>(nullptr));
  kfixCalls(static_cast<OverOtherKinds*>(nullptr));
}

TEST(InstanceFixDeathTest, LoopFocusReadOnAnotherThreadOrAfterTheCall) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  loopVisits(static_cast<Applies*>(nullptr));
  loopVisits(static_cast<OverLists*>(nullptr));
}

}  // namespace instance_fix_tests

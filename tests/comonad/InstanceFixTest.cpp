// Every comonad instance under wfix, cfix, kfix and loop, one table of cases,
// each case in a child process: a fixed point that recursed without end would
// crash or take the memory there, and fails its case.
#include "Probes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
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
constexpr Expected expected<Function>{"value:6", "value:7", "value:3", "value:6", "value:23"};
// cfix 7, kfix 3.
template <>
constexpr Expected expected<Identity>{"", "loop", "loop", "", ""};
template <>
constexpr Expected expected<Tagged>{"", "loop"};
// The context of a list's kfix is its tail, its own.
template <>
constexpr Expected expected<Wrapped<List>>{"value:6", "value:7", "value:3", "loop", "value:23"};
// As the pair's.
template <>
constexpr Expected expected<Wrapped<Pair>>{"loop", "loop", "loop", "loop", "value:9"};
template <>
constexpr Expected expected<List>{"value:6", "value:7", "value:3", "loop", "value:23"};
template <>
constexpr Expected expected<Rose>{"value:6", "value:7", "value:3", "loop", "value:23"};
// wfix 6; the side of cfix's value is its own.
template <>
constexpr Expected expected<Sided<true>>{"loop", "loop"};
template <>
constexpr Expected expected<Sided<false>>{"", "loop"};
// cfix 7, kfix 3; kfix's environment is its own.
template <>
constexpr Expected expected<Environment<Identity>>{"value:6", "loop", "loop", "loop", "value:9"};
template <>
constexpr Expected expected<Environment<Pair>>{"value:6", "loop", "loop", "loop", "value:9"};
// The position of a store made from itself is its own.
template <>
constexpr Expected expected<Stored<Identity>>{"value:6", "loop", "loop", "loop", "value:13"};
template <>
constexpr Expected expected<Stored<List>>{"value:6", "loop", "loop", "loop", "value:13"};
template <>
constexpr Expected expected<Trace<Identity>>{"value:6", "value:7", "value:3", "value:6", "value:23"};
// cfix 7, kfix 3 and 6: over a W other than the identity the focus of a
// traced value made from itself would be a function that calls itself.
template <>
constexpr Expected expected<Trace<List>>{"value:6", "loop", "loop", "loop", "value:23"};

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

template <class P, class Run>
void expectEach(Run run, Reads reads, const std::string& outcome) {
  if (outcome.empty()) return;
  SCOPED_TRACE(std::string(P::name) + ", reading " +
               (reads == Reads::Nothing ? "nothing" : reads == Reads::Context ? "the context" : "itself"));
  EXPECT_OUTCOME(([run, reads] { return run(reads); }), outcome);
}

template <class... P>
void wfixTable(std::tuple<P...>*) {
  (expectEach<P>(wfixOf<P>, Reads::Nothing, "value:3"), ...);
  (expectEach<P>(wfixOf<P>, Reads::Context, hasContext<P> ? expected<P>.wfixContext : ""), ...);
  (expectEach<P>(wfixOf<P>, Reads::Itself, "loop"), ...);
}
template <class... P>
void cfixTable(std::tuple<P...>*) {
  (expectEach<P>(cfixOf<P>, Reads::Nothing, expected<P>.cfixIgnoring), ...);
  (expectEach<P>(cfixOf<P>, Reads::Itself, "loop"), ...);
}
template <class... P>
void kfixTable(std::tuple<P...>*) {
  (expectEach<P>(kfixOf<P>, Reads::Nothing, expected<P>.kfixIgnoring), ...);
  (expectEach<P>(kfixOf<P>, Reads::Context, hasContext<P> ? expected<P>.kfixContext : ""), ...);
  (expectEach<P>(kfixOf<P>, Reads::Itself, "loop"), ...);
}
template <class... P>
void loopTable(std::tuple<P...>*) {
  (expectEach<P>(loopOf<P>, Reads::Nothing, "value:33"), ...);
  (expectEach<P>(loopOf<P>, Reads::Context, hasContext<P> ? expected<P>.loopContext : ""), ...);
  (expectEach<P>(loopOf<P>, Reads::Itself, "loop"), ...);
}

TEST(InstanceFixDeathTest, Wfix) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  wfixTable(static_cast<Comonads*>(nullptr));
  wfixTable(static_cast<OverLists*>(nullptr));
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
}

TEST(InstanceFixDeathTest, Kfix) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  kfixTable(static_cast<Applies*>(nullptr));
  kfixTable(static_cast<OverLists*>(nullptr));
}

TEST(InstanceFixDeathTest, Loop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  loopTable(static_cast<Applies*>(nullptr));
  loopTable(static_cast<OverLists*>(nullptr));
}

}  // namespace instance_fix_tests

#pragma once
// A general (non-direct) monad for tests that records its effects.
//
// An action is a function of a `Trace`: running it appends its effects to the
// trace's log in the order they happen, and counts the binds that run, so a
// test can check what ran, in which order and how often. Nothing happens
// until `run` is called; the same action may be run several times.
//
//   using R = RecordingMonad;
//   auto m = R::bind(R::record("read", 1), [](int x) { return R::record("write", x + 1); });
//   auto [value, trace] = R::run(m);   // value 2, trace.effects {"read", "write"}, trace.binds 1

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Unit.hpp>

namespace tarnik {

struct RecordingMonad {
  struct Trace {
    std::vector<std::string> effects;
    std::size_t binds = 0;
  };

  template <class A>
  struct apply {
    using tag = RecordingMonad;
    using arg = A;
    std::function<A(Trace&)> run;
  };
  static constexpr bool direct = false;

  template <class A>
  static apply<std::decay_t<A>> pure(A&& a) {
    return {[a = std::forward<A>(a)](Trace&) { return a; }};
  }

  template <class A, class K>
  static auto bind(apply<A> m, K k) -> std::invoke_result_t<K&, const A&> {
    using MB = std::invoke_result_t<K&, const A&>;
    return MB{[m = std::move(m), k = std::move(k)](Trace& t) mutable {
      A a = m.run(t);
      ++t.binds;
      return k(a).run(t);
    }};
  }

  // The action that records `effect` and yields `result`.
  template <class A>
  static apply<A> record(std::string effect, A result) {
    return {[effect = std::move(effect), result = std::move(result)](Trace& t) {
      t.effects.push_back(effect);
      return result;
    }};
  }
  static apply<Data::Unit::Unit> record(std::string effect) { return record(std::move(effect), Data::Unit::unit); }

  // Runs m from an empty trace.
  template <class A>
  static std::pair<A, Trace> run(const apply<A>& m) {
    Trace t;
    A a = m.run(t);
    return {std::move(a), std::move(t)};
  }
};

}  // namespace tarnik

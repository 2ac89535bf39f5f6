#pragma once
// Helpers for the stream and bundle tests: scripted streams whose steps are
// recorded, and ways to look at what a stream yields.

#include <Data/Raduda/Fusion/Stream/Monadic.hpp>
#include "Support.hpp"
#include <support/Errors.hpp>
#include <support/RecordingMonad.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnik {

namespace streamtest {

using namespace radudatest;
namespace S = Data::Raduda::Fusion::Stream::Monadic;
using Data::Raduda::Fusion::Util::force;
using Data::Raduda::Fusion::Util::Id;
using Int = std::int64_t;
using Rec = RecordingMonad;
using Log = std::vector<std::string>;

// One step of a script: yield a value, or skip.
struct Ev {
  bool yield;
  int value;
};
inline Ev Y(int v) { return {true, v}; }
inline Ev K() { return {false, 0}; }

inline std::vector<Ev> yields(std::vector<int> vs) {
  std::vector<Ev> out;
  for (int v : vs) out.push_back(Y(v));
  return out;
}

// The effect a scripted step records: "<name>:<value>" for a yield,
// "<name>:skip" and "<name>:done".
inline std::string pullText(const std::string& name, const std::vector<Ev>& script, std::size_t i) {
  if (i >= script.size()) return name + ":done";
  if (!script[i].yield) return name + ":skip";
  return name + ":" + std::to_string(script[i].value);
}

template <class M>
struct ScriptStep {
  std::shared_ptr<const std::vector<Ev>> script;
  std::string name;
  std::shared_ptr<Log> log;  // where steps in a direct monad record themselves

  using StepT = S::Step<int, std::size_t>;
  StepT make(std::size_t i) const {
    if (i >= script->size()) return StepT::done();
    if (!(*script)[i].yield) return StepT::skip(i + 1);
    return StepT::yield((*script)[i].value, i + 1);
  }
  auto operator()(std::size_t i) const {
    if constexpr (M::direct) {
      log->push_back(pullText(name, *script, i));
      return make(i);
    } else {
      return M::record(pullText(name, *script, i), make(i));
    }
  }
};

// A stream of ints following the script, recording each step under name.
template <class M>
auto scripted(std::vector<Ev> script, std::string name = "s", std::shared_ptr<Log> log = std::make_shared<Log>()) {
  using Step = ScriptStep<M>;
  return S::Stream<M, int, std::size_t, Step>{
      Step{std::make_shared<const std::vector<Ev>>(std::move(script)), std::move(name), std::move(log)}, 0};
}

// The values of a stream's elements, forcing each.
template <class Str>
auto values(const Str& s) {
  std::vector<Data::Raduda::Fusion::Util::ValueOf<S::ElemOf<Str>>> out;
  for (const auto& h : S::toList(s)) out.push_back(force(h));
  return out;
}

// The kinds of the first n steps of a stream in Id: "Y<value>", "K", "D".
template <class Str>
std::vector<std::string> steps(const Str& s, std::size_t n) {
  std::vector<std::string> out;
  auto state = s.init;
  for (std::size_t i = 0; i < n; ++i) {
    auto r = s.step(std::move(state));
    if (r.isDone()) {
      out.push_back("D");
      break;
    }
    if (r.isYield()) {
      if constexpr (requires { std::to_string(force(r.element())); })
        out.push_back("Y" + std::to_string(force(r.element())));
      else
        out.push_back("Y");
    } else {
      out.push_back("K");
    }
    state = std::move(r.state());
  }
  return out;
}

}  // namespace streamtest

}  // namespace tarnik

#pragma once
// Helpers for the bundle zip tests: bundles over scripted streams, hints and
// bounds that record when they are examined, a boxed test array for chunks to
// write into, and a driver that zips two to six bundles by arity and form.

#include "StreamTesting.hpp"

#include <Data/Raduda/Fusion/Bundle/Monadic.hpp>

#include <optional>
#include <sstream>
#include <tuple>

namespace tarnik {

namespace ziptest {

using namespace streamtest;
namespace BM = Data::Raduda::Fusion::Bundle::Monadic;
namespace Sz = Data::Raduda::Fusion::Bundle::Size;
using Data::Raduda::Fusion::Util::Deferred;
using Data::Raduda::Fusion::Util::ValueOf;
using Hint = Sz::Size;

// A boxed mutable array: its slots keep what is written deferred.
template <class T>
struct TestMVec {
  std::shared_ptr<std::vector<std::optional<Deferred<T>>>> slots;
  explicit TestMVec(std::size_t n) : slots(std::make_shared<std::vector<std::optional<Deferred<T>>>>(n)) {}
};

// An immutable array of ints.
struct TestVec {
  std::shared_ptr<const std::vector<int>> xs;
};

}  // namespace ziptest

template <class T>
struct Data::Raduda::Generic::Mutable::Base::MRaduda<ziptest::TestMVec<T>> {
  template <class PM, class H>
  static auto basicUnsafeWrite(const ziptest::TestMVec<T>& v, Int i, H x) {
    (*v.slots)[static_cast<std::size_t>(i)].emplace(Data::Raduda::Fusion::Util::toDeferred(std::move(x)));
    return PM::pure(Data::Unit::unit);
  }
};

template <>
struct Data::Raduda::Generic::Base::Raduda<ziptest::TestVec> {
  using MutableOf = ziptest::TestMVec<int>;
  static Int basicLength(const ziptest::TestVec& v) { return static_cast<Int>(v.xs->size()); }
  template <class M>
  static auto basicUnsafeIndexM(const ziptest::TestVec& v, Int i) {
    return M::pure((*v.xs)[static_cast<std::size_t>(i)]);
  }
};

namespace ziptest {

inline std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

inline Hint E(Int n) { return Sz::Exact{n}; }
inline Hint Mx(Int n) { return Sz::Max{n}; }
inline Hint U() { return Sz::Unknown{}; }

// A hint that records "h<i>" in log when it is examined.
inline Deferred<Hint> recordedHint(int i, Hint h, std::shared_ptr<Log> log) {
  return Deferred<Hint>::delay([i, h, log] {
    log->push_back("h" + std::to_string(i));
    return h;
  });
}

// A bound that records "b<i>" in log when it is read.
inline Deferred<Int> recordedBound(int i, Int n, std::shared_ptr<Log> log) {
  return Deferred<Int>::delay([i, n, log] {
    log->push_back("b" + std::to_string(i));
    return n;
  });
}

// The bundle of a scripted stream named name, with hint h.
template <class M>
auto bundle(std::vector<Ev> script, std::string name, std::shared_ptr<Log> log, Deferred<Hint> h = Hint(Sz::Unknown{})) {
  return BM::fromStream(scripted<M>(std::move(script), std::move(name), std::move(log)), std::move(h));
}

template <class M>
using ScriptBundle = decltype(bundle<M>({}, "", nullptr));

// The sum of an element's components: the same for the three forms of a zip
// whose function adds its arguments.
inline int digest(int x) { return x; }
template <class... Ts>
int digest(const std::tuple<Ts...>& t) {
  return std::apply([](const auto&... xs) { return (0 + ... + xs); }, t);
}
template <class A, class C>
int digest(const std::pair<A, C>& p) {
  return p.first + p.second;
}

struct Sum {
  int operator()(const auto&... xs) const { return (0 + ... + xs); }
};
// The monadic sum: in a recording monad it records "f".
template <class M>
struct SumM {
  auto operator()(const auto&... xs) const {
    if constexpr (M::direct)
      return (0 + ... + xs);
    else
      return M::record("f", (0 + ... + xs));
  }
};

enum class Form { Monadic, Pure, Tuple };

// k applied to the zip of the bundles b (two to six of them) in form F, with
// the adding function.
template <Form F, class Bn, class K>
auto withZip(const std::vector<Bn>& b, K k) {
  using M = typename Bn::Monad;
  if constexpr (F == Form::Monadic) {
    switch (b.size()) {
      case 2: return k(BM::zipWithM(SumM<M>{}, b[0], b[1]));
      case 3: return k(BM::zipWith3M(SumM<M>{}, b[0], b[1], b[2]));
      case 4: return k(BM::zipWith4M(SumM<M>{}, b[0], b[1], b[2], b[3]));
      case 5: return k(BM::zipWith5M(SumM<M>{}, b[0], b[1], b[2], b[3], b[4]));
      default: return k(BM::zipWith6M(SumM<M>{}, b[0], b[1], b[2], b[3], b[4], b[5]));
    }
  } else if constexpr (F == Form::Pure) {
    switch (b.size()) {
      case 2: return k(BM::zipWith(Sum{}, b[0], b[1]));
      case 3: return k(BM::zipWith3(Sum{}, b[0], b[1], b[2]));
      case 4: return k(BM::zipWith4(Sum{}, b[0], b[1], b[2], b[3]));
      case 5: return k(BM::zipWith5(Sum{}, b[0], b[1], b[2], b[3], b[4]));
      default: return k(BM::zipWith6(Sum{}, b[0], b[1], b[2], b[3], b[4], b[5]));
    }
  } else {
    switch (b.size()) {
      case 2: return k(BM::zip(b[0], b[1]));
      case 3: return k(BM::zip3(b[0], b[1], b[2]));
      case 4: return k(BM::zip4(b[0], b[1], b[2], b[3]));
      case 5: return k(BM::zip5(b[0], b[1], b[2], b[3], b[4]));
      default: return k(BM::zip6(b[0], b[1], b[2], b[3], b[4], b[5]));
    }
  }
}

// The steps of a stream in Id up to its end (at most limit): "K" for a Skip,
// show(element) for a Yield, "D" for Done.
template <class Str, class Show>
std::vector<std::string> walk(const Str& s, Show show, std::size_t limit = 64) {
  std::vector<std::string> out;
  auto state = s.init;
  for (std::size_t i = 0; i < limit; ++i) {
    auto r = s.step(std::move(state));
    if (r.isDone()) {
      out.push_back("D");
      break;
    }
    out.push_back(r.isYield() ? show(r.element()) : "K");
    state = std::move(r.state());
  }
  return out;
}

// Shows a chunk as "C<length>:<digest of what it writes at index 0>",
// writing into a fresh boxed array of elements T.
template <class T>
auto showChunk() {
  return [](const auto& c) {
    TestMVec<T> target(1);
    c.write(Id{}, target);
    return "C" + std::to_string(c.length) + ":" + std::to_string(digest((*target.slots)[0]->force()));
  };
}

// What the element stream and the chunk stream of a zip in Id do, and which
// input steps each traversal runs.
struct Trace {
  std::vector<std::string> elems;
  Log pulls;
  std::vector<std::string> chunks;
  Log chunkPulls;
};

template <class Z>
Trace trace(const Z& z, const std::shared_ptr<Log>& log) {
  using T = ValueOf<S::ElemOf<decltype(z.sElems)>>;
  Trace t;
  log->clear();
  t.elems = walk(z.sElems, [](const auto& h) { return "Y" + std::to_string(digest(force(h))); });
  t.pulls = *log;
  log->clear();
  t.chunks = walk(z.sChunks, showChunk<T>());
  t.chunkPulls = *log;
  log->clear();
  return t;
}

}  // namespace ziptest

}  // namespace tarnik

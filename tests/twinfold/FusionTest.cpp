// The array library's streams and bundles, and arrays of any representation.
#include <Control/Monad/IO.hpp>
#include <Data/Raduda/Primitive.hpp>
#include <Data/Twinfold.hpp>

#include <gtest/gtest.h>

#include "../support/LoggingIO.hpp"
#include "../support/RecordingMonad.hpp"

#include <memory>
#include <string>
#include <vector>

using namespace tarnik;
using namespace tarnik::Data::Twinfold;
using Data::List::Int;
using Data::These::These;

namespace {
namespace St = Data::Raduda::Fusion::Stream::Monadic;
namespace Bu = Data::Raduda::Fusion::Bundle::Monadic;
namespace Sz = Data::Raduda::Fusion::Bundle::Size;
namespace Fu = Data::Raduda::Fusion::Util;
using Id = Fu::Id;
using T = These<Int, Int>;

// A stream of the given elements that counts the steps run on it.
struct Counted {
  std::shared_ptr<std::vector<Int>> xs;
  std::shared_ptr<int> calls;
  St::Step<Int, std::size_t> operator()(std::size_t i) const {
    ++*calls;
    if (i < xs->size()) return St::Step<Int, std::size_t>::yield((*xs)[i], i + 1);
    return St::Step<Int, std::size_t>::done();
  }
};
St::Stream<Id, Int, std::size_t, Counted> counted(std::vector<Int> xs, std::shared_ptr<int> calls) {
  return {Counted{std::make_shared<std::vector<Int>>(std::move(xs)), std::move(calls)}, 0};
}

std::string text(const T& t) {
  return t.match([](Int a) { return "L" + std::to_string(a); }, [](Int b) { return "R" + std::to_string(b); },
                 [](Int a, Int b) { return "B" + std::to_string(a) + "," + std::to_string(b); });
}
std::string text(const std::pair<Int, Int>& p) { return std::to_string(p.first) + ":" + std::to_string(p.second); }

// The steps of a stream in Id until it ends: S for Skip, the element for
// Yield, D for Done.
template <class Str>
std::string trace(const Str& s) {
  std::string out;
  auto state = s.init;
  for (;;) {
    auto r = s.step(decltype(state)(state));
    if (r.isDone()) return out + "D";
    if (r.isSkip()) {
      out += "S ";
    } else {
      out += text(Fu::force(r.element())) + " ";
    }
    state = std::move(r.state());
  }
}
}  // namespace

TEST(StreamAlign, StepsOfTheMachine) {
  struct Case {
    std::vector<Int> left, right;
    std::string steps;
    int rightSteps;
  };
  std::vector<Case> cases = {
      {{}, {}, "S D", 1},
      {{1, 2}, {10}, "S B1,10 S L2 S D", 3},  // the right end is stepped again
      {{1}, {10, 20}, "S B1,10 S R20 D", 3},
      {{}, {7}, "S R7 D", 2},
  };
  for (const auto& c : cases) {
    auto lc = std::make_shared<int>(0), rc = std::make_shared<int>(0);
    EXPECT_EQ(trace(align(counted(c.left, lc), counted(c.right, rc))), c.steps);
    EXPECT_EQ(*rc, c.rightSteps);
    EXPECT_EQ(*lc, static_cast<int>(c.left.size()) + 1);
  }
  // The element is decided and h applied only when it is demanded.
  int calls = 0;
  auto s = alignWith([&calls](const T& t) { ++calls; return t.isThese(); }, St::fromList<Id>({Int(1)}), St::fromList<Id>({Int(2)}));
  auto first = s.step(decltype(s.init)(s.init));
  auto r = s.step(std::move(first.state()));
  ASSERT_TRUE(r.isYield());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Fu::force(r.element()));
  EXPECT_EQ(calls, 1);
}

TEST(StreamAlign, EffectsOfTheStepsInOrder) {
  // In a general monad each step's effect happens when the consumer runs it;
  // the right input's final step runs again for every further left element.
  using R = RecordingMonad;
  struct Rec {
    std::string side;
    std::shared_ptr<std::vector<Int>> xs;
    R::apply<St::Step<Int, std::size_t>> operator()(std::size_t i) const {
      using S = St::Step<Int, std::size_t>;
      return R::record(side + std::to_string(i), i < xs->size() ? S::yield((*xs)[i], i + 1) : S::done());
    }
  };
  auto stream = [](std::string side, std::vector<Int> xs) {
    return St::Stream<R, Int, std::size_t, Rec>{Rec{std::move(side), std::make_shared<std::vector<Int>>(std::move(xs))}, 0};
  };
  auto [cells, trace] = R::run(St::toList(align(stream("l", {1, 2, 3}), stream("r", {10}))));
  std::vector<std::string> got;
  for (const auto& c : cells) got.push_back(text(Fu::force(c)));
  EXPECT_EQ(got, (std::vector<std::string>{"B1,10", "L2", "L3"}));
  EXPECT_EQ(trace.effects, (std::vector<std::string>{"l0", "r0", "l1", "r1", "l2", "r1", "l3", "r1"}));
}

TEST(StreamAlign, EffectsInTheDirectIOMonad) {
  using IO = Control::Monad::IO::IO;
  // A stream in IO whose steps write "<side><index>" to the log.
  struct Logged {
    LoggingIO* io;
    std::string side;
    std::size_t n;
    St::Step<Int, std::size_t> operator()(std::size_t i) const {
      using S = St::Step<Int, std::size_t>;
      return io->say(side + std::to_string(i), i < n ? S::yield(Int(i), i + 1) : S::done());
    }
  };
  auto stream = [](LoggingIO& io, std::string side, std::size_t n) {
    return St::Stream<IO, Int, std::size_t, Logged>{Logged{&io, std::move(side), n}, 0};
  };
  expectLogs({
      {"left longer", [&](LoggingIO& io) { St::toList(align(stream(io, "l", 2), stream(io, "r", 1))); },
       {"l0", "r0", "l1", "r1", "l2", "r1"}},
      {"right longer", [&](LoggingIO& io) { St::toList(align(stream(io, "l", 1), stream(io, "r", 2))); },
       {"l0", "r0", "l1", "r1", "r2"}},
      {"zip", [&](LoggingIO& io) { St::toList(zip(stream(io, "l", 3), stream(io, "r", 1))); }, {"l0", "r0", "l1", "r1"}},
  });
}

TEST(StreamAlign, ZipEndsWithTheShorterInput) {
  auto lc = std::make_shared<int>(0), rc = std::make_shared<int>(0);
  EXPECT_EQ(trace(zip(counted({1, 2, 3}, lc), counted({10}, rc))), "S 1:10 S D");
  EXPECT_EQ(*lc, 2);  // 2 is read and dropped, 3 never
  auto nilS = nil<StreamOf<Id>, Int>();
  EXPECT_TRUE(nilS.step(Data::Unit::Unit{}).isDone());
  EXPECT_EQ(St::toList(zipWith([](Int a, Int b) { return a * b; }, St::fromList<Id>({Int(2), Int(3)}), St::fromList<Id>({Int(5), Int(7), Int(9)}))).size(), 2u);
}

TEST(BundleAlign, HintsAndChunks) {
  auto withHint = [](Sz::Size h) { return Bu::sized(Bu::fromList<Id>({Int(1), Int(2), Int(3)}), Bu::SizeHint(h)); };
  using Sz::Exact;
  using Sz::Max;
  using Sz::Unknown;
  struct Case {
    Sz::Size a, b, aligned, zipped;
  };
  std::vector<Case> cases = {
      {Exact{3}, Max{5}, Max{5}, Max{3}},
      {Exact{5}, Max{5}, Exact{5}, Max{5}},
      {Exact{3}, Unknown{}, Unknown{}, Max{3}},
      {Exact{3}, Exact{4}, Exact{4}, Exact{3}},
      {Unknown{}, Unknown{}, Unknown{}, Unknown{}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bu::size(align(withHint(c.a), withHint(c.b))), c.aligned) << Sz::show(c.a) << " " << Sz::show(c.b);
    EXPECT_EQ(Bu::size(Zip<BundleOf<Id>>::zip(withHint(c.a), withHint(c.b))), c.zipped) << Sz::show(c.a) << " " << Sz::show(c.b);
  }
  // Made from arrays, the aligned bundle has no source array; its chunks
  // write one element each, so an array filled from it has every element.
  auto xs = Data::Raduda::fromList<Int>({1, 2, 3});
  auto ys = Data::Raduda::fromList<Int>({10});
  auto a = align(Data::Raduda::Generic::stream(xs), Data::Raduda::Generic::stream(ys));
  EXPECT_FALSE(a.sRaduda.has_value());
  EXPECT_EQ(Bu::size(a), Sz::Size(Exact{3}));
  std::vector<std::string> filled;
  for (const T& t : Data::Raduda::toList(Data::Raduda::Generic::unstream<Data::Raduda::Raduda<T>>(a))) filled.push_back(text(t));
  EXPECT_EQ(filled, (std::vector<std::string>{"B1,10", "L2", "L3"}));
  auto n = nil<BundleOf<Id>, Int>();
  EXPECT_EQ(Bu::size(n), Sz::Size(Exact{0}));
  EXPECT_TRUE(n.sElems.step(Data::Unit::Unit{}).isDone());
  EXPECT_TRUE(n.sChunks.step(Data::Unit::Unit{}).isDone());
}

// With this library's names in scope, argument-dependent lookup also finds
// the bundle module's zip and zipWith: a call by the bare name resolves to one
// of them, and this library's own qualified names give the same bundles.
TEST(BundleZip, BareAndQualifiedNamesResolve) {
  namespace PB = Data::Raduda::Fusion::Bundle;
  auto xs = [] { return Bu::sized(PB::fromList(std::vector<Int>{1, 2, 3}), Bu::SizeHint(Sz::Exact{3})); };
  auto ys = [] { return Bu::sized(PB::fromList(std::vector<Int>{10, 20}), Bu::SizeHint(Sz::Max{5})); };
  using Pairs = std::vector<std::pair<Int, Int>>;
  const Pairs pairs{{1, 10}, {2, 20}};
  const std::vector<Int> sums{11, 22};
  auto plus = [](Int a, Int b) { return a + b; };

  auto z = zip(xs(), ys());
  EXPECT_EQ(Data::List::toVector(PB::toList(z)), pairs);
  EXPECT_EQ(Bu::size(z), Sz::Size(Sz::Max{3}));
  EXPECT_EQ(Data::List::toVector(PB::toList(zipWith(plus, xs(), ys()))), sums);

  auto q = Data::Twinfold::zip(xs(), ys());
  EXPECT_EQ(Data::List::toVector(PB::toList(q)), pairs);
  EXPECT_EQ(Bu::size(q), Sz::Size(Sz::Max{3}));
  EXPECT_EQ(Data::List::toVector(PB::toList(Data::Twinfold::zipWith(plus, xs(), ys()))), sums);
  EXPECT_EQ(Data::List::toVector(PB::toList(Zip<BundleOf<Id>>::zip(xs(), ys()))), pairs);
}

TEST(ArrayAlign, AnyRepresentation) {
  namespace P = Data::Raduda::Primitive;
  auto xs = P::fromList(std::vector<Int>{1, 2, 3});
  auto ys = P::fromList(std::vector<Int>{10});
  auto sums = alignRadudaWith([](const T& t) { return t.match([](Int a) { return a; }, [](Int b) { return b; }, [](Int a, Int b) { return a + b; }); }, xs, ys);
  EXPECT_EQ(Data::List::toVector(P::toList(sums)), (std::vector<Int>{11, 2, 3}));
  auto fromSlice = alignRadudaWith([](const T& t) { return t.isThese() ? t.here() * t.there() : -1; }, P::slice(1, 2, xs), P::fromList(std::vector<Int>{5, 6, 7}));
  EXPECT_EQ(Data::List::toVector(P::toList(fromSlice)), (std::vector<Int>{10, 18, -1}));
}

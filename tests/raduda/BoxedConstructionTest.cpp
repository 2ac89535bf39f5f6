// Making boxed arrays: what each constructor allocates, which values it
// evaluates, how the monadic ones run their actions, and arrays built from
// their own prefix or suffix.
#include <Control/Monad.hpp>
#include <Control/Monad/ST.hpp>
#include <Data/Raduda.hpp>
#include <Data/Raduda/Mutable.hpp>

#include "../support/Errors.hpp"
#include "BoxedProbe.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <forward_list>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace tarnik;

namespace {

namespace R = Data::Raduda;
namespace RM = Data::Raduda::Mutable;
using ST = Control::Monad::ST::ST;
using Data::Raduda::Fusion::Util::Id;
using Int = std::int64_t;
using namespace boxedprobe;
using Ints = std::vector<int>;
using Longs = std::vector<Int>;

TEST(BoxedConstruction, EmptyIsSharedAndSingletonKeepsItsElementDeferred) {
  auto a = R::empty<int>();
  auto b = R::empty<int>();
  EXPECT_EQ(R::length(a), 0);
  EXPECT_TRUE(Data::Primitive::Array::sameArray(a.array, b.array));

  auto s = R::singleton(boxedprobe::failing<int>());
  EXPECT_EQ(R::length(s), 1);
  EXPECT_EQ(s.array.size(), 1);
  EXPECT_EQ(failure([&] { (void)R::head(s).force(); }), "probe failure: element");
}

TEST(BoxedConstruction, UnfoldsAndEnumerationsGrowTheirBuffer) {
  auto none = R::unfoldr([](const int&) { return std::optional<std::pair<int, int>>(); }, 0);
  EXPECT_EQ(R::length(none), 0);
  EXPECT_EQ(none.array.size(), 0);
  auto five = R::unfoldr(
      [](const int& k) { return k < 5 ? std::optional<std::pair<int, int>>({k * 10, k + 1}) : std::nullopt; }, 0);
  EXPECT_EQ(values(five), (Ints{0, 10, 20, 30, 40}));
  EXPECT_EQ(five.array.size(), 8);

  EXPECT_EQ(R::length(R::enumFromTo(1, 0)), 0);
  auto upTo5 = R::enumFromTo(1, 5);
  EXPECT_EQ(values(upTo5), (Ints{1, 2, 3, 4, 5}));
  EXPECT_EQ(upTo5.array.size(), 8);
}

TEST(BoxedConstruction, EnumFromNIsAChainOfDeferredSums) {
  EXPECT_EQ(values(R::enumFromN(Int{10}, 3)), (Longs{10, 11, 12}));
  for (Int n : {0, -2}) {
    auto e = R::enumFromN(Int{10}, n);
    EXPECT_EQ(e.length, 0);
    EXPECT_EQ(e.array.size(), 0);
  }
  auto v = R::enumFromN(Int{1}, 3);
  EXPECT_FALSE(boxedprobe::deferredAt(v, 0));
  EXPECT_TRUE(boxedprobe::deferredAt(v, 1));
  EXPECT_TRUE(boxedprobe::deferredAt(v, 2));
  // A chain of a million sums forced from its end.
  const Int n = 1000000;
  auto big = R::enumFromN(Int{0}, n);
  EXPECT_EQ(R::last(big).force(), n - 1);
}

TEST(BoxedConstruction, MonadicProducersRunTheirActionsInOrder) {
  std::vector<std::string> log;
  auto act = [&log] {
    log.push_back("a");
    return int(log.size());
  };
  Data::Raduda::Fusion::Util::Deferred<R::Raduda<int>> none = R::replicateM<Id, int>(-1, act);
  EXPECT_EQ(R::length(none.force()), 0);
  EXPECT_TRUE(log.empty());
  auto three = R::replicateM<Id, int>(3, act);
  EXPECT_EQ(values(three.force()), (Ints{1, 2, 3}));
  EXPECT_EQ(log.size(), 3u);

  std::vector<Int> calls;
  auto gen = R::generateM<Id, Int>(3, [&](Int i) {
    calls.push_back(i);
    return i * i;
  });
  EXPECT_EQ(calls, (Longs{0, 1, 2}));
  EXPECT_EQ(values(gen.force()), (Longs{0, 1, 4}));

  int steps = 0;
  auto endsAfter4 = [&](const int& k) {
    ++steps;
    return k < 4 ? std::optional<std::pair<int, int>>({k, k + 1}) : std::nullopt;
  };
  auto four = R::unfoldrNM<Id, int>(10, endsAfter4, 0).force();
  EXPECT_EQ(values(four), (Ints{0, 1, 2, 3}));
  EXPECT_EQ(four.array.size(), 10);
  steps = 0;
  EXPECT_EQ(R::length(R::unfoldrNM<Id, int>(0, endsAfter4, 0).force()), 0);
  EXPECT_EQ(steps, 0);
  auto forever = [&](const int& k) {
    ++steps;
    return std::optional<std::pair<int, int>>({k, k + 1});
  };
  EXPECT_EQ(values(R::unfoldrNM<Id, int>(3, forever, 7).force()), (Ints{7, 8, 9}));
  EXPECT_EQ(steps, 3);
  steps = 0;
  auto exact = R::unfoldrExactNM<Id, int>(
      4,
      [&](const int& k) {
        ++steps;
        return std::pair<int, int>(k, k * 2);
      },
      1);
  EXPECT_EQ(values(exact.force()), (Ints{1, 2, 4, 8}));
  EXPECT_EQ(steps, 4);
}

TEST(BoxedConstruction, ConcatCreateAndForceAllocateExactly) {
  EXPECT_EQ(R::length(R::concat(std::vector<R::Raduda<int>>{})), 0);
  auto joined = R::concat(std::vector<R::Raduda<int>>{R::fromList({1, 2}), R::empty<int>(), R::fromList({3})});
  EXPECT_EQ(values(joined), (Ints{1, 2, 3}));
  EXPECT_EQ(joined.array.size(), 3);

  auto made = R::create([] {
    auto mv = RM::generate<ST, int>(10, [](Int i) { return int(i); });
    return RM::slice(2, 3, mv);
  });
  EXPECT_EQ(made.offset, 2);
  EXPECT_EQ(made.length, 3);
  EXPECT_EQ(made.array.size(), 10);
  auto compact = R::force(made);
  EXPECT_EQ(compact.offset, 0);
  EXPECT_EQ(compact.array.size(), 3);
  EXPECT_EQ(values(compact), (Ints{2, 3, 4}));

  auto both = R::createT([] { return std::vector<RM::MRaduda<int>>{RM::replicate<ST, int>(2, 5)}; });
  ASSERT_EQ(both.size(), 1u);
  EXPECT_EQ(values(both[0]), (Ints{5, 5}));
}

TEST(BoxedConstruction, CountedFormsAndJoins) {
  Probes p;
  auto r = R::replicate(3, p.element(0, 4));
  EXPECT_EQ(values(r), (Ints{4, 4, 4}));
  EXPECT_EQ(p.count(0), 1);
  EXPECT_EQ(R::length(R::replicate(-1, 4)), 0);

  int calls = 0;
  auto g = R::generate(3, [&](Int i) {
    ++calls;
    return int(i) + 1;
  });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(R::opBang(g, 2).force(), 3);
  EXPECT_EQ(calls, 1);

  EXPECT_EQ(values(R::iterateN(4, [](const int& x) { return x * 3; }, 1)), (Ints{1, 3, 9, 27}));
  EXPECT_EQ(values(R::enumFromStepN(1, 2, 3)), (Ints{1, 3, 5}));
  EXPECT_EQ(values(R::enumFromThenTo(1, 4, 10)), (Ints{1, 4, 7, 10}));
  auto xs = R::fromList({1, 2});
  EXPECT_EQ(values(R::cons(0, xs)), (Ints{0, 1, 2}));
  EXPECT_EQ(values(R::snoc(xs, 3)), (Ints{1, 2, 3}));
  EXPECT_EQ(values(R::opPlusPlus(xs, R::empty<int>())), (Ints{1, 2}));
}

TEST(BoxedConstruction, StandardContainersInAndOut) {
  std::vector<int> xs{3, 1, 2};
  auto v = R::fromRange(xs);
  EXPECT_EQ(v.array.size(), 3);  // a sized range is allocated exactly
  EXPECT_EQ(R::toVector(v), xs);
  // A range without a size goes through the list fill.
  auto unsized = R::fromRange(std::forward_list<int>{3, 1, 2});
  EXPECT_EQ(R::toVector(unsized), xs);
  EXPECT_EQ(unsized.array.size(), 4);
  EXPECT_EQ(R::toVector(R::slice(1, 2, v)), (Ints{1, 2}));
  // A range of slots keeps them deferred.
  Probes p;
  auto slots = std::vector<R::Slot<int>>{p.element(0, 5), boxedprobe::failing<int>()};
  auto d = R::fromRange(slots);
  EXPECT_EQ(R::length(d), 2);
  EXPECT_EQ(p.total(), 0);
  EXPECT_EQ(R::opBang(d, 0).force(), 5);
  EXPECT_EQ(failure([&] { (void)R::toVector(d); }), "probe failure: element");
}

// What the prefix function sees, and its results, table-driven by direction.
TEST(BoxedConstruct, ElementsAreDeferredApplicationsToThePrefixOrSuffix) {
  auto sumPlusOne = [](const R::Raduda<Int>& part) {
    Int s = 1;
    for (Int i = 0; i < part.length; ++i) s += R::opBang(part, i).force();
    return s;
  };
  EXPECT_EQ(values(R::constructN<Int>(5, sumPlusOne)), (Longs{1, 2, 4, 8, 16}));
  EXPECT_EQ(values(R::constructrN<Int>(5, sumPlusOne)), (Longs{16, 8, 4, 2, 1}));
  EXPECT_EQ(R::length(R::constructN<Int>(0, sumPlusOne)), 0);
  EXPECT_EQ(failure([&] { R::constructN<Int>(-1, sumPlusOne); }),
            "./Data/Raduda/Generic/Mutable:466 (new): negative length -1");

  // f runs only for demanded elements, once each, and sees i elements.
  std::vector<Int> seen;
  auto lengths = R::constructN<Int>(4, [&](const R::Raduda<Int>& part) {
    seen.push_back(part.length);
    return part.length;
  });
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(R::opBang(lengths, 2).force(), 2);
  EXPECT_EQ(R::opBang(lengths, 2).force(), 2);
  EXPECT_EQ(seen, (Longs{2}));
}

TEST(BoxedConstruct, ALongChainForcesFromItsEnd) {
  const Int n = 1000000;
  auto v = R::constructN<Int>(n, [](const R::Raduda<Int>& part) {
    return part.length == 0 ? Int{0} : R::last(part).force() + 1;
  });
  EXPECT_EQ(R::last(v).force(), n - 1);
}

// The function's captures live as long as something may still call it: a
// token in them shows when the array and its deferred elements are freed.
TEST(BoxedConstruct, UnevaluatedElementsDoNotKeepTheirArrayAlive) {
  struct Case {
    const char* name;
    Int evaluated;  // how many leading elements are forced before the drop
  };
  for (Case c : {Case{"none evaluated", 0}, Case{"some evaluated", 2}, Case{"all evaluated", 5}}) {
    auto token = std::make_shared<int>(0);
    {
      auto v = R::constructN<Int>(5, [token](const R::Raduda<Int>& part) { return part.length; });
      for (Int i = 0; i < c.evaluated; ++i) EXPECT_EQ(R::opBang(v, i).force(), i);
    }
    EXPECT_EQ(token.use_count(), 1) << c.name;
  }
}

TEST(BoxedConstruct, AnElementHeldElsewhereOutlivesItsArray) {
  auto token = std::make_shared<int>(0);
  {
    R::Slot<Int> kept = R::uninitialised<Int>();
    {
      auto v = R::constructrN<Int>(4, [token](const R::Raduda<Int>& part) {
        Int s = 0;
        for (Int i = 0; i < part.length; ++i) s += R::opBang(part, i).force() + 1;
        return s;
      });
      kept = R::opBang(v, 0);
    }
    EXPECT_GT(token.use_count(), 1);
    EXPECT_EQ(kept.force(), 7);  // over the suffix (3, 1, 0)
  }
  EXPECT_EQ(token.use_count(), 1);
}

// Whatever holds an element once its array is gone (a read, a copy of the
// array, a slice) keeps the function only while that element may still be
// demanded: dropped unevaluated or evaluated, everything is freed.
TEST(BoxedConstruct, ElementsHeldAfterTheArrayAreFreedWithTheirLastHolder) {
  using Demand = std::function<Int()>;
  struct Case {
    const char* name;
    std::function<Demand(const R::Raduda<Int>&)> keep;
    Int value;  // what the kept element evaluates to
    bool alone;  // nothing else of the array is kept
  };
  auto slot = [](R::Slot<Int> x) -> Demand { return [x] { return x.force(); }; };
  auto third = [](R::Raduda<Int> a) -> Demand { return [a] { return R::opBang(a, 2).force(); }; };
  const std::vector<Case> cases{
      {"read with !", [&](const R::Raduda<Int>& v) { return slot(R::opBang(v, 3)); }, 8, true},
      {"head", [&](const R::Raduda<Int>& v) { return slot(R::head(v)); }, 1, true},
      {"last", [&](const R::Raduda<Int>& v) { return slot(R::last(v)); }, 16, true},
      {"copied by ++", [&](const R::Raduda<Int>& v) { return third(R::opPlusPlus(R::fromList(Longs{9}), v)); }, 2,
       false},
      {"copied by concat",
       [&](const R::Raduda<Int>& v) { return third(R::concat(std::vector<R::Raduda<Int>>{R::take(1, v), v})); }, 2,
       false},
      {"copied by force", [&](const R::Raduda<Int>& v) { return third(R::force(R::slice(0, 3, v))); }, 4, false},
      {"a slice", [&](const R::Raduda<Int>& v) { return third(R::drop(1, v)); }, 8, false},
  };
  for (const Case& c : cases) {
    for (bool evaluate : {false, true}) {
      auto token = std::make_shared<int>(0);
      {
        Demand kept;
        {
          // 1, 2, 4, 8, 16: each element is one more than the sum before it.
          auto v = R::constructN<Int>(5, [token](const R::Raduda<Int>& part) {
            Int s = 1;
            for (Int i = 0; i < part.length; ++i) s += R::opBang(part, i).force();
            return s;
          });
          kept = c.keep(v);
        }
        if (evaluate) {
          EXPECT_EQ(kept(), c.value) << c.name;
          if (c.alone) {
            EXPECT_EQ(token.use_count(), 1) << c.name << ": evaluated, still holding the function";
          }
        } else {
          EXPECT_GT(token.use_count(), 1) << c.name << ": the element can no longer be computed";
        }
      }
      EXPECT_EQ(token.use_count(), 1) << c.name << (evaluate ? ", evaluated" : ", unevaluated");
    }
  }
}

// A forwarded element and the prefix f is given share one computation, and
// reading the array evaluates nothing.
TEST(BoxedConstruct, ReadsShareTheOneComputationOfAnElement) {
  std::vector<Int> calls;
  auto v = R::constructrN<Int>(3, [&](const R::Raduda<Int>& part) {
    calls.push_back(part.length);
    Int s = 1;
    for (Int i = 0; i < part.length; ++i) s += R::opBang(part, i).force();
    return s;
  });
  auto copy = R::force(v);
  auto last = R::last(v);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(R::head(copy).force(), 4);  // over the suffix (2, 1)
  EXPECT_EQ(calls, (Longs{2, 1, 0}));
  EXPECT_EQ(last.force(), 1);
  EXPECT_EQ(values(v), (Longs{4, 2, 1}));
  EXPECT_EQ(calls, (Longs{2, 1, 0}));

  // A failure of f is the element's failure wherever it is read.
  auto failing = R::constructN<Int>(2, [](const R::Raduda<Int>& part) -> Int {
    if (part.length == 0) throw std::runtime_error("no prefix");
    return R::head(part).force();
  });
  auto kept = R::opBang(failing, 1);
  EXPECT_THROW((void)kept.force(), std::runtime_error);
  EXPECT_THROW((void)R::head(failing).force(), std::runtime_error);
}

// A prefix that f keeps beyond the call stays readable after its array is
// gone, computes its elements as the array would, and is freed with its last
// holder, evaluated or not.
TEST(BoxedConstruct, APrefixKeptByTheFunctionOutlivesItsArray) {
  for (bool evaluate : {false, true}) {
    auto token = std::make_shared<int>(0);
    {
      std::vector<R::Raduda<Int>> saved;
      {
        // 1, 2, 4, and 0 for the element that keeps its prefix unread.
        auto v = R::constructN<Int>(4, [token, &saved](const R::Raduda<Int>& part) {
          if (part.length == 3) {
            saved.push_back(part);
            return Int{0};
          }
          Int s = 1;
          for (Int i = 0; i < part.length; ++i) s += R::opBang(part, i).force();
          return s;
        });
        EXPECT_EQ(R::last(v).force(), 0);
      }
      ASSERT_EQ(saved.size(), 1u);
      if (evaluate) {
        EXPECT_EQ(values(saved.front()), (Longs{1, 2, 4}));
      }
      EXPECT_GT(token.use_count(), 1);
    }
    EXPECT_EQ(token.use_count(), 1) << (evaluate ? "evaluated" : "unevaluated");
  }
}

// Threads sharing the array and elements read out of it: each element is
// computed once, and the last thread to let go frees everything.
TEST(BoxedConstruct, ThreadsShareOneComputationAndTheLastHolderFrees) {
  const Int n = 2000;
  auto token = std::make_shared<int>(0);
  std::atomic<Int> calls{0};
  std::vector<std::thread> threads;
  {
    auto v = R::constructN<Int>(n, [token, &calls](const R::Raduda<Int>& part) {
      calls.fetch_add(1);
      return part.length == 0 ? Int{0} : R::last(part).force() + 1;
    });
    for (Int t = 0; t < 4; ++t) {
      // Thread t keeps every fourth element from t on and demands them while
      // the array goes.
      std::vector<R::Slot<Int>> kept;
      for (Int i = t; i < n; i += 4) kept.push_back(R::opBang(v, i));
      threads.emplace_back([kept = std::move(kept), t] {
        for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(kept[k].force(), t + 4 * Int(k));
      });
    }
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(calls.load(), n);
  EXPECT_EQ(token.use_count(), 1);
}

}  // namespace

// Compiled alone: it replaces the program's operator new, to fail an allocation at a chosen call.
//
// The hand-over forms of the sequences, ordered and integer maps and sets and
// the byte builder (the structure given by move and updated where nothing
// else holds its nodes), run over the user's code doing the worst it may:
// copying the structure while the call runs (in an element's copy too, at
// each copy in turn), keeping a copy in a deferred value, passing the
// structure itself as another argument, and raising at each call in turn
// (an allocation, an element's copy, a comparison, the caller's function).
// After a raise the structure is as it was and whole; after a return it
// equals what the copying form gives; other copies never change.
#include <Data/ByteString/Builder.hpp>
#include <Data/IntMap.hpp>
#include <Data/IntSet.hpp>
#include <Data/Map.hpp>
#include <Data/Sequence.hpp>
#include <Data/Set.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <functional>
#include <initializer_list>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <Data/ByteString/Lazy.hpp>
#include <Data/Lazy.hpp>

#include "support/WalkingElement.hpp"

namespace handover_tests {

using namespace tarnik;
using Data::Int::Int;

// Where the test's faults are raised: the k-th call of the armed site
// raises (std::bad_alloc for an allocation, Injected for the others).
enum class Site { Allocation, Copy, Comparison, Function };
struct Injected : std::exception {};

struct Fault {
  Site site = Site::Allocation;
  long left = 0;  // 0: disarmed
  std::function<void()> instead;  // run at that call rather than a raise, when set
};
Fault fault;
// Run at each comparison of Elem, when set.
std::function<void()> duringComparison;
// Calls of operator new so far.
long allocations = 0;

void reach(Site s) {
  if (fault.left > 0 && fault.site == s && --fault.left == 0) {
    if (fault.instead) return fault.instead();
    if (s == Site::Allocation) throw std::bad_alloc();
    throw Injected();
  }
}

// An element, key or value whose copies and comparisons reach their sites;
// its moves cannot raise, so the in-place paths take it.
struct Elem {
  int v = 0;
  Elem() = default;
  explicit Elem(int x) : v(x) {}
  Elem(const Elem& o) : v(o.v) { reach(Site::Copy); }
  Elem(Elem&& o) noexcept = default;
  Elem& operator=(const Elem& o) {
    reach(Site::Copy);
    v = o.v;
    return *this;
  }
  Elem& operator=(Elem&& o) noexcept = default;
  bool operator==(const Elem& o) const { return v == o.v; }
  std::strong_ordering operator<=>(const Elem& o) const {
    reach(Site::Comparison);
    if (duringComparison) duringComparison();
    return v <=> o.v;
  }
};

// Elem whose moves may raise (they copy).
struct LooseElem : Elem {
  using Elem::Elem;
  LooseElem(const LooseElem&) = default;
  LooseElem(LooseElem&& o) noexcept(false) : Elem(o) {}
  LooseElem& operator=(const LooseElem&) = default;
  LooseElem& operator=(LooseElem&& o) noexcept(false) { return *this = o; }
};

}  // namespace handover_tests

void* operator new(std::size_t n) {
  ++handover_tests::allocations;
  handover_tests::reach(handover_tests::Site::Allocation);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// Replaced too, so that no allocation is paired with another allocator's
// release (a sanitizer's operators stand in for those not replaced).
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace handover_tests {

namespace Seq = Data::Sequence;
namespace Map = Data::Map;
namespace Set = Data::Set;
namespace IntMap = Data::IntMap;
namespace IntSet = Data::IntSet;
namespace B = Data::ByteString::Builder;
using Data::Lazy::Lazy;
using Data::Primitive::Array::Boxed;

// What a structure holds, read by walking it and, for a sequence, by index
// as well; empty when its invariants do not hold (with a failure).
template <class E>
std::vector<int> contents(const Seq::Seq<E>& s) {
  std::vector<int> walked, indexed;
  for (const E& x : s) walked.push_back(x.v);
  for (Int i = 0; i < s.size(); ++i) indexed.push_back(s[i].v);
  EXPECT_TRUE(Seq::Internal::valid(s.tree()));
  EXPECT_EQ(walked, indexed);
  return walked;
}
std::vector<std::pair<int, int>> contents(const Map::Map<Elem, Elem>& m) {
  std::vector<std::pair<int, int>> r;
  for (const auto& n : m) r.emplace_back(n.key.v, n.value.force().v);
  EXPECT_TRUE(Map::Internal::valid(m.tree()));
  EXPECT_EQ(static_cast<Int>(r.size()), m.size());
  return r;
}
std::vector<int> contents(const Set::Set<Elem>& s) {
  std::vector<int> r;
  for (const Elem& x : s) r.push_back(x.v);
  EXPECT_TRUE(Map::Internal::valid(s.tree()));
  EXPECT_EQ(static_cast<Int>(r.size()), s.size());
  return r;
}
std::vector<std::pair<Int, int>> contents(const IntMap::IntMap<Elem>& m) {
  std::vector<std::pair<Int, int>> r;
  for (const auto& e : m) r.emplace_back(e.key, e.value.force().v);
  EXPECT_TRUE(IntMap::Internal::valid(m.tree()));
  EXPECT_EQ(static_cast<Int>(r.size()), m.size());
  return r;
}
std::vector<Int> contents(const IntSet::IntSet& s) {
  std::vector<Int> r(s.begin(), s.end());
  EXPECT_TRUE(IntMap::Internal::valid(s.tree()));
  EXPECT_EQ(static_cast<Int>(r.size()), s.size());
  return r;
}
// A builder's bytes, and the bytes it gives once more written to.
std::string contents(const B::Builder& b) {
  std::string bytes = Data::ByteString::Lazy::toStdString(B::toLazyByteString(b));
  EXPECT_EQ(Data::ByteString::Lazy::toStdString(B::toLazyByteString(B::append(B::Builder(b), B::word8('.')))),
            bytes + ".");
  return bytes;
}

// A structure made for a case, and another holder of (some of) its nodes.
template <class S>
struct Made {
  S s;
  S other;
};

// A fresh structure for one trial: what it and the other holder hold, and
// what the copying form gives of it.
template <class S>
struct Trial {
  Made<S> m;
  decltype(contents(std::declval<const S&>())) before, otherBefore, expected;
};

template <class S, class Make, class Form>
Trial<S> freshTrial(const Make& make, const Form& form) {
  Trial<S> t{make(), {}, {}, {}};
  t.before = contents(t.m.s);
  t.otherBefore = contents(t.m.other);
  S copy = t.m.s;
  t.expected = contents(form(std::move(copy)));
  return t;
}

// How the structure is held when the form is given it.
enum class Holding { Alone, Whole, Below };

// The k-th copy of an element takes a copy of the structure handed over,
// for every k in turn: the copy keeps what the structure held, the result
// is what the copying form gives, the other holder never changes.
template <class S, class Make, class Form>
void sweepCopies(const std::string& what, const Make& make, const Form& form) {
  for (long k = 1;; ++k) {
    SCOPED_TRACE(what + ", a copy of it at element copy " + std::to_string(k));
    Trial<S> t = freshTrial<S>(make, form);
    S saved;
    bool taken = false;
    fault = {Site::Copy, k, [&] {
               saved = t.m.s;
               taken = true;
             }};
    t.m.s = form(std::move(t.m.s));
    fault = {};
    EXPECT_EQ(contents(t.m.s), t.expected);
    EXPECT_EQ(contents(t.m.other), t.otherBefore);
    if (taken) {
      EXPECT_EQ(contents(saved), t.before);
    }
    if (!taken || ::testing::Test::HasFailure()) break;
  }
}

// Raises at each call of each of the sites the form reaches, in turn, one
// trial per call, until a trial runs through: after a raise the structure is
// as it was, after the return it is what the copying form gives; the other
// holder never changes. Where elements' copies are among the sites, each of
// them also takes a copy of the structure in turn (sweepCopies).
template <class S, class Make, class Form>
void sweep(std::initializer_list<Site> sites, const std::string& what, const Make& make, const Form& form) {
  if (::testing::Test::HasFailure()) return;  // one failing case says enough
  for (Site site : sites) {
    if (site == Site::Copy) sweepCopies<S>(what, make, form);
    for (long k = 1;; ++k) {
      SCOPED_TRACE(what + ", site " + std::to_string(static_cast<int>(site)) + ", call " + std::to_string(k));
      Trial<S> t = freshTrial<S>(make, form);
      bool raised = false;
      fault = {site, k, nullptr};
      try {
        t.m.s = form(std::move(t.m.s));
      } catch (const Injected&) {
        raised = true;
      } catch (const std::bad_alloc&) {
        raised = true;
      }
      fault = {};
      EXPECT_EQ(contents(t.m.s), raised ? t.before : t.expected);
      EXPECT_EQ(contents(t.m.other), t.otherBefore);
      if (!raised || ::testing::Test::HasFailure()) break;
    }
  }
}

// The elements 0 .. n - 1: at the back, in front (so reversed), every third
// in front (0 1 2 3 ... gives 9 6 3 0 1 2 4 5 7 8), or built at once.
template <class E = Elem>
Seq::Seq<E> sequenceOf(int n, int how) {
  if (how == 3) {
    std::vector<E> xs;
    for (int i = 0; i < n; ++i) xs.emplace_back(i);
    return Seq::fromList(xs);
  }
  Seq::Seq<E> s;
  for (int i = 0; i < n; ++i) {
    if (how == 1 || (how == 2 && i % 3 == 0))
      s = Seq::opLessBar(E(i), std::move(s));
    else
      s = Seq::opBarGreater(std::move(s), E(i));
  }
  return s;
}

// s held as the holding says; Below shares all but the path to one element.
template <class S, class Share>
Made<S> held(S s, Holding h, const Share& shareBelow) {
  if (h == Holding::Alone) return {std::move(s), S()};
  S other = s;
  if (h == Holding::Below) s = shareBelow(s);
  return {std::move(s), std::move(other)};
}

// Every form (the joins when asked) over sequences of E of the sizes
// given, of every shape, held each way.
template <class E>
void sweepSequenceForms(std::initializer_list<int> sizes, bool joins) {
  using S = Seq::Seq<E>;
  auto shareBelow = [](const S& s) { return Seq::opLessBar(E(-1), s); };
  std::vector<std::pair<std::string, std::function<S(S&&)>>> forms = {
      {"<|", [](S&& s) { return Seq::opLessBar(E(1000), std::move(s)); }},
      {"|>", [](S&& s) { return Seq::opBarGreater(std::move(s), E(1000)); }},
      {"adjust",
       [](S&& s) {
         return Seq::adjust(
             [](const E& x) {
               reach(Site::Function);
               return E(x.v + 1000);
             },
             s.size() / 2, std::move(s));
       }},
      {"adjust'",
       [](S&& s) {
         return Seq::adjustPrime(
             [](const E& x) {
               reach(Site::Function);
               return E(x.v + 1000);
             },
             1, std::move(s));
       }},
      {"update", [](S&& s) { return Seq::update(s.size() - 1, E(1000), std::move(s)); }},
      {"update at 1", [](S&& s) { return Seq::update(1, E(-3), std::move(s)); }},
  };
  if (joins) {
    forms.emplace_back("><", [](S&& s) { return Seq::opGreaterLess(std::move(s), sequenceOf<E>(30, 0)); });
    forms.emplace_back(">< on the right", [](S&& s) { return Seq::opGreaterLess(sequenceOf<E>(7, 1), std::move(s)); });
  }
  for (int n : sizes)
    for (int how : {0, 1, 2, 3})
      for (Holding h : {Holding::Alone, Holding::Whole, Holding::Below})
        for (const auto& [name, form] : forms)
          sweep<S>(
              {Site::Allocation, Site::Copy, Site::Function},
              name + " over " + std::to_string(n) + " built " + std::to_string(how) + " held " +
                  std::to_string(static_cast<int>(h)),
              [&, n = n, how = how, h = h] { return held(sequenceOf<E>(n, how), h, shareBelow); }, form);
}

TEST(HandOver, SequenceFormsRaisingAtEachCall) {
  sweepSequenceForms<Elem>({0, 1, 2, 4, 5, 8, 9, 10, 13, 28, 85, 150}, true);
}
// Elements whose moves may raise (each move a copy, which may raise or copy
// the sequence) take the copying paths, also where the sequence is held
// alone; the joins' are the copying join itself.
TEST(HandOver, SequenceFormsOfElementsWhoseMovesMayRaise) { sweepSequenceForms<LooseElem>({0, 1, 2, 5, 8, 13, 28}, false); }

TEST(HandOver, JoinRaisingLeavesBothSequencesAsTheyWere) {
  // Both sides handed over: the right one is the test's too.
  for (int n : {1, 5, 13, 41})
    for (int m : {1, 4, 9, 28, 85}) {
      for (long k = 1;; ++k) {
        SCOPED_TRACE(std::to_string(n) + " >< " + std::to_string(m) + ", allocation " + std::to_string(k));
        Seq::Seq<Elem> a = sequenceOf(n, 2), b = sequenceOf(m, 0);
        auto ea = contents(a), eb = contents(b);
        bool raised = false;
        fault = {Site::Allocation, k, nullptr};
        try {
          a = Seq::opGreaterLess(std::move(a), std::move(b));
        } catch (const std::bad_alloc&) {
          raised = true;
        }
        fault = {};
        if (!raised) {
          ea.insert(ea.end(), eb.begin(), eb.end());
          EXPECT_EQ(contents(a), ea);
          break;
        }
        EXPECT_EQ(contents(a), ea);
        EXPECT_EQ(contents(b), eb);
        if (::testing::Test::HasFailure()) break;
      }
    }
}

// n keys: ascending, descending or shuffled by a fixed step, each k mapped
// to k + 100.
std::vector<int> keysOf(int n, int how) {
  std::vector<int> ks;
  for (int i = 0; i < n; ++i) ks.push_back(how == 0 ? 2 * i : how == 1 ? 2 * (n - i) : 2 * ((i * 37) % n));
  return ks;
}

TEST(HandOver, OrderedMapAndSetFormsRaisingAtEachCall) {
  using M = Map::Map<Elem, Elem>;
  using St = Set::Set<Elem>;
  auto mapOf = [](int n, int how) {
    M m;
    for (int k : keysOf(n, how)) m = Map::insert(Elem(k), Elem(k + 100), std::move(m));
    return m;
  };
  auto setOf = [](int n, int how) {
    St s;
    for (int k : keysOf(n, how)) s = Set::insert(Elem(k), std::move(s));
    return s;
  };
  auto mapBelow = [](const M& m) { return Map::insert(Elem(-9), Elem(0), m); };
  auto setBelow = [](const St& s) { return Set::insert(Elem(-9), s); };
  // New keys below, among and above the others, and a present one.
  const int keys[] = {-5, 7, 1001, 4};
  const auto sites = {Site::Allocation, Site::Copy, Site::Comparison};
  for (int n : {0, 1, 2, 3, 5, 9, 17, 40})
    for (int how : {0, 2})
      for (Holding h : {Holding::Alone, Holding::Whole, Holding::Below})
        for (int key : keys) {
          std::string what = std::to_string(key) + " into " + std::to_string(n) + " built " + std::to_string(how) +
                             " held " + std::to_string(static_cast<int>(h));
          auto makeMap = [&, n = n, how = how, h = h] { return held(mapOf(n, how), h, mapBelow); };
          sweep<M>(sites, "insert " + what, makeMap,
                   [key = key](M&& m) { return Map::insert(Elem(key), Elem(1), std::move(m)); });
          sweep<M>(sites, "insertWith " + what, makeMap, [key = key](M&& m) {
            return Map::insertWith([](const Elem& x, const Elem& y) { return Elem(x.v + y.v); }, Elem(key), Elem(1),
                                   std::move(m));
          });
          sweep<M>(sites, "insert of a slot " + what, makeMap, [key = key](M&& m) {
            return Map::insert(Elem(key), Boxed<Elem>(Lazy<Elem>(Elem(2))), std::move(m));
          });
          sweep<St>(
              sites, "set insert " + what, [&, n = n, how = how, h = h] { return held(setOf(n, how), h, setBelow); },
              [key = key](St&& s) { return Set::insert(Elem(key), std::move(s)); });
        }
}

// fromList, the list constructors and Set::map build a tree nothing else
// holds: one allocation a key, its node, in any order (a key given again
// replaces the entry in place), and a raise at any call lets the unfinished
// tree go.
TEST(Building, OrderedMapsAndSetsMakeOneNodeAKeyAndLetGoWhenRaising) {
  using M = Map::Map<Elem, Elem>;
  using St = Set::Set<Elem>;
  for (int n : {1, 2, 40, 300})
    for (int how : {0, 1, 2}) {
      SCOPED_TRACE(std::to_string(n) + " keys built " + std::to_string(how));
      std::vector<std::pair<Elem, Elem>> entries;
      std::vector<Elem> elems;
      std::vector<std::pair<int, int>> expected;
      std::vector<int> keys;
      for (int k : keysOf(n, how)) {
        entries.emplace_back(Elem(k), Elem(k));
        elems.emplace_back(k);
        keys.push_back(k);
      }
      for (int k : keysOf(n, how)) entries.emplace_back(Elem(k), Elem(k + 100));
      std::sort(keys.begin(), keys.end());
      for (int k : keys) expected.emplace_back(k, k + 100);
      long start = allocations;
      M m = Map::fromList(entries);
      EXPECT_EQ(allocations - start, n);
      EXPECT_EQ(contents(m), expected);
      start = allocations;
      St s = Set::fromList(elems);
      EXPECT_EQ(allocations - start, n);
      EXPECT_EQ(contents(s), keys);
      // Less what the walk over s allocates (its stack of pending nodes).
      start = allocations;
      for (const Elem& x : s) (void)x;
      long walk = allocations - start;
      start = allocations;
      St mapped = Set::map([](const Elem& x) { return Elem(-x.v); }, s);
      EXPECT_EQ(allocations - start - walk, n);
      std::vector<int> negated;
      for (auto k = keys.rbegin(); k != keys.rend(); ++k) negated.push_back(-*k);
      EXPECT_EQ(contents(mapped), negated);
    }
  std::vector<std::pair<Elem, Elem>> entries;
  for (int k : keysOf(40, 2)) entries.emplace_back(Elem(k), Elem(k));
  std::initializer_list<Elem> listed = {Elem(3), Elem(1), Elem(2), Elem(1), Elem(0)};
  const std::function<Int()> forms[] = {
      [&] { return Map::fromList(entries).size(); },
      [&] { return St(listed).size(); },
      [&] { return Set::map([](const Elem& x) { return Elem(x.v / 2); }, Set::fromList(listed)).size(); },
  };
  const Int sizes[] = {40, 4, 2};
  for (Site site : {Site::Allocation, Site::Copy, Site::Comparison})
    for (int form = 0; form < 3; ++form)
      for (long k = 1;; ++k) {
        Int size = -1;
        fault = {site, k, nullptr};
        try {
          size = forms[form]();
        } catch (const Injected&) {
        } catch (const std::bad_alloc&) {
        }
        fault = {};
        if (size != -1) {
          EXPECT_EQ(size, sizes[form]);
          break;
        }
      }
}

TEST(HandOver, IntegerMapAndSetFormsRaisingAtEachCall) {
  using M = IntMap::IntMap<Elem>;
  using St = IntSet::IntSet;
  // Keys of both signs, so that the sign bit's branch is on the way.
  auto keyAt = [](int i, int how) { return Int(how == 0 ? i * 3 - 20 : (i * 37) % 101 - 50); };
  auto mapOf = [&](int n, int how) {
    M m;
    for (int i = 0; i < n; ++i) m = IntMap::insert(keyAt(i, how), Elem(i), std::move(m));
    return m;
  };
  auto setOf = [&](int n, int how) {
    St s;
    for (int i = 0; i < n; ++i) s = IntSet::insert(keyAt(i, how), std::move(s));
    return s;
  };
  auto mapBelow = [](const M& m) { return IntMap::insert(Int(-1000), Elem(0), m); };
  auto setBelow = [](const St& s) { return IntSet::insert(Int(-1000), s); };
  const Int keys[] = {-21, 0, 4, 1000, -17};
  for (int n : {0, 1, 2, 5, 17, 40})
    for (int how : {0, 1})
      for (Holding h : {Holding::Alone, Holding::Whole, Holding::Below})
        for (Int key : keys) {
          std::string what = std::to_string(key) + " into " + std::to_string(n) + " built " + std::to_string(how) +
                             " held " + std::to_string(static_cast<int>(h));
          auto makeMap = [&, n = n, how = how, h = h] { return held(mapOf(n, how), h, mapBelow); };
          sweep<M>({Site::Allocation, Site::Copy}, "insert " + what, makeMap,
                   [key = key](M&& m) { return IntMap::insert(key, Elem(1), std::move(m)); });
          sweep<M>({Site::Allocation, Site::Copy}, "insertWith " + what, makeMap, [key = key](M&& m) {
            return IntMap::insertWith([](const Elem& x, const Elem& y) { return Elem(x.v + y.v); }, key, Elem(1),
                                      std::move(m));
          });
          sweep<M>({Site::Allocation, Site::Copy}, "insert of a slot " + what, makeMap,
                   [key = key](M&& m) { return IntMap::insert(key, Boxed<Elem>(Lazy<Elem>(Elem(2))), std::move(m)); });
          sweep<St>(
              {Site::Allocation}, "set insert " + what,
              [&, n = n, how = how, h = h] { return held(setOf(n, how), h, setBelow); },
              [key = key](St&& s) { return IntSet::insert(key, std::move(s)); });
        }
}

TEST(HandOver, BuilderAppendRaisingAtEachCall) {
  using B::Builder;
  // n one-byte writes after a start: nothing, a large byte string (a node
  // before the literal), or a copy held by another builder.
  auto builderOf = [](int n, int start) {
    Builder b = start == 1 ? B::byteString(Data::ByteString::fromStdString(std::string(9000, 'x'))) : Builder();
    for (int i = 0; i < n; ++i) b = B::append(std::move(b), B::word8(static_cast<B::Word8>('a' + i % 26)));
    return b;
  };
  auto below = [](const Builder& b) { return B::append(b, B::word8('!')); };
  const std::pair<std::string, std::function<Builder(Builder&&)>> forms[] = {
      {"a byte", [](Builder&& b) { return B::append(std::move(b), B::word8('Z')); }},
      {"a decimal", [](Builder&& b) { return B::append(std::move(b), B::int64Dec(-1234567890123456789)); }},
      {"a byte string",
       [](Builder&& b) { return B::append(std::move(b), B::byteString(Data::ByteString::fromStdString("xyz"))); }},
      {"itself", [](Builder&& b) { return B::append(std::move(b), b); }},
  };
  for (int n : {0, 1, 2, 23, 24, 25, 40, 70, 200})
    for (int start : {0, 1})
      for (Holding h : {Holding::Alone, Holding::Whole, Holding::Below})
        for (const auto& [name, form] : forms)
          sweep<Builder>(
              {Site::Allocation},
              name + " after " + std::to_string(n) + " start " + std::to_string(start) + " held " +
                  std::to_string(static_cast<int>(h)),
              [&, n = n, start = start, h = h] { return held(builderOf(n, start), h, below); }, form);
}

// The user's code copies the structure during the call, keeps a copy in a
// deferred value, or passes the structure itself as another argument: the
// copy keeps what the structure held before the call, the result is what
// the copying form gives, and nothing refers to itself (no loop error; no
// leak under the sanitizers).
TEST(HandOver, CopiesTakenDuringTheCallNeverChange) {
  struct Case {
    std::string name;
    std::function<void()> run;
  };
  auto elems = [](int n) {
    std::vector<Elem> xs;
    for (int i = 0; i < n; ++i) xs.emplace_back(i);
    return xs;
  };
  const Case cases[] = {
      {"sequence adjust, f copies the sequence",
       [&] {
         auto s = Seq::fromList(elems(40));
         Seq::Seq<Elem> saved;
         s = Seq::adjust(
             [&](const Elem& x) {
               saved = s;
               return Elem(x.v + 1000);
             },
             20, std::move(s));
         EXPECT_EQ(saved[20].v, 20);
         EXPECT_EQ(s[20].v, 1020);
         EXPECT_EQ(contents(saved).size(), 40u);
       }},
      {"sequence adjust, f gives a deferred value holding a copy",
       [&] {
         Seq::Seq<Lazy<Int>> s;
         for (Int i = 0; i < 40; ++i) s = Seq::opBarGreater(std::move(s), Lazy<Int>(i));
         s = Seq::adjust(
             [&](const Lazy<Int>& x) {
               Seq::Seq<Lazy<Int>> copy = s;
               return Lazy<Int>::delay([copy, x] { return copy[20].force() + x.force() + 1000; });
             },
             20, std::move(s));
         EXPECT_EQ(s[20].force(), 1040);
         EXPECT_EQ(s[19].force(), 19);
       }},
      {"sequence joined to itself",
       [&] {
         auto s = Seq::fromList(elems(9));
         s = Seq::opGreaterLess(std::move(s), std::move(s));
         std::vector<int> twice;
         for (int r = 0; r < 2; ++r)
           for (int i = 0; i < 9; ++i) twice.push_back(i);
         EXPECT_EQ(contents(s), twice);
       }},
      {"ordered map insert, the ordering copies the map",
       [&] {
         Map::Map<Elem, Elem> m;
         for (int k = 0; k < 20; ++k) m = Map::insert(Elem(k), Elem(k), std::move(m));
         auto before = contents(m);
         std::vector<Map::Map<Elem, Elem>> saved;
         duringComparison = [&] { saved.push_back(m); };
         m = Map::insert(Elem(7), Elem(70), std::move(m));
         m = Map::insertWith([](const Elem& x, const Elem& y) { return Elem(x.v + y.v); }, Elem(30), Elem(3),
                             std::move(m));
         duringComparison = nullptr;
         ASSERT_FALSE(saved.empty());
         EXPECT_EQ(contents(saved.front()), before);
         EXPECT_EQ(Map::lookup(Elem(7), m)->v, 70);
         EXPECT_EQ(m.size(), 21);
       }},
      {"ordered set insert, the ordering copies the set",
       [&] {
         Set::Set<Elem> s;
         for (int k = 0; k < 20; ++k) s = Set::insert(Elem(2 * k), std::move(s));
         auto before = contents(s);
         std::vector<Set::Set<Elem>> saved;
         duringComparison = [&] { saved.push_back(s); };
         s = Set::insert(Elem(7), std::move(s));
         duringComparison = nullptr;
         ASSERT_FALSE(saved.empty());
         for (const auto& c : saved) EXPECT_EQ(contents(c), before);
         EXPECT_EQ(s.size(), 21);
       }},
      {"maps given a deferred value holding a copy",
       [&] {
         Map::Map<Elem, Elem> m = {{Elem(0), Elem(10)}, {Elem(1), Elem(20)}};
         m = Map::insert(Elem(0),
                         Boxed<Elem>(Lazy<Elem>::delay([c = m] { return Elem(Map::lookup(Elem(0), c)->v + 1); })),
                         std::move(m));
         EXPECT_EQ(Map::lookup(Elem(0), m)->v, 11);
         IntMap::IntMap<Elem> im = {{0, Elem(10)}, {1, Elem(20)}};
         im = IntMap::insert(0, Boxed<Elem>(Lazy<Elem>::delay([c = im] { return Elem(IntMap::lookup(0, c)->v + 1); })),
                             std::move(im));
         EXPECT_EQ(IntMap::lookup(0, im)->v, 11);
       }},
      {"builder appended to itself",
       [&] {
         for (B::Builder b : {B::word16BE(0x6162), B::append(B::word16BE(0x6162), B::word16BE(0x4344)),
                              B::append(B::byteString(Data::ByteString::fromStdString("ab")), B::word16BE(0x4344))}) {
           std::string once = contents(b);
           b = B::append(std::move(b), b);
           EXPECT_EQ(contents(b), once + once);
         }
       }},
      {"builder given a deferred builder holding a copy",
       [&] {
         B::Builder b = B::append(B::word16BE(0x6162), B::word16BE(0x4344));
         b = B::append(std::move(b), B::Builder::delay([c = b] { return c; }));
         EXPECT_EQ(contents(b), "abCDabCD");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

}  // namespace handover_tests

// The caller's copies, moves and destructors taking a copy of the structure
// being written and walking it: at every such call the copy is whole (its
// invariants hold) and holds what the structure held before the write or
// what it holds after it; a copy kept from one of those calls ends so too.
// The writes run one after another up to sizes that fill digits and send
// nodes down several levels (or rebalance trees), each also with every
// allocation of the write failing in turn, which leaves it as it was.
namespace handover_walk_tests {

using namespace handover_tests;
using testsupport::Writes;

// Each call of an element's code runs the hook, set while a write runs.
struct WalkerTag {
  static constexpr bool ordered = true;
  static long& failing() { return fault.left; }
};
using Walker = testsupport::WalkingElement<WalkerTag, int>;
using ElemCode = testsupport::WalkingCode<WalkerTag>;

// What a structure holds, as numbers, or nothing where its invariants break.
std::optional<std::vector<int>> walk(const Seq::Seq<Walker>& s) {
  if (!Seq::Internal::valid(s.tree())) return std::nullopt;
  std::vector<int> r;
  for (const Walker& x : s) r.push_back(x.id);
  if (static_cast<Int>(r.size()) != s.size()) return std::nullopt;
  return r;
}
std::optional<std::vector<int>> walk(const Map::Map<Walker, Walker>& m) {
  if (!Map::Internal::valid(m.tree())) return std::nullopt;
  std::vector<int> r;
  for (const auto& n : m) {
    r.push_back(n.key.id);
    r.push_back(n.value.force().id);
  }
  if (static_cast<Int>(r.size()) != 2 * m.size()) return std::nullopt;
  return r;
}
std::optional<std::vector<int>> walk(const Set::Set<Walker>& s) {
  if (!Map::Internal::valid(s.tree())) return std::nullopt;
  std::vector<int> r;
  for (const Walker& x : s) r.push_back(x.id);
  if (static_cast<Int>(r.size()) != s.size()) return std::nullopt;
  return r;
}
std::optional<std::vector<int>> walk(const IntMap::IntMap<Walker>& m) {
  if (!IntMap::Internal::valid(m.tree())) return std::nullopt;
  std::vector<int> r;
  for (const auto& e : m) {
    r.push_back(static_cast<int>(e.key));
    r.push_back(e.value.force().id);
  }
  if (static_cast<Int>(r.size()) != 2 * m.size()) return std::nullopt;
  return r;
}

template <class T>
void sweepWalking(const Writes<T>& w) {
  T m;
  for (int i = 0; i < w.steps; ++i) {
    const std::string what = std::string(w.name) + ", write " + std::to_string(i);
    const auto before = walk(m);
    const auto after = walk(w.write(i, T(m)));
    ASSERT_TRUE(before && after) << what;
    // Allocations failing in turn, then none (on small structures and every
    // 16th write). Every other write keeps a copy, taken at one call of the
    // element's code, the write's (i mod 7)-th (which makes the rest of the
    // write copy what it shares).
    for (long failing = i < 48 || i % 16 == 0 ? 1 : 0;; ++failing) {
      std::string broken;
      long calls = 0;
      T kept;
      bool keptOne = false;
      ElemCode::during = [&] {
        if (!m.tree()) return;  // handed on to the result (the arguments die after)
        T copy = m;
        auto got = walk(copy);
        if (!got)
          broken = "a copy that does not hold";
        else if (*got != *before && *got != *after)
          broken = "a copy neither before nor after the write";
        if (++calls == 1 + i % 7 && i % 2 == 1) {
          kept = std::move(copy);
          keptOne = true;
        }
      };
      if (failing > 0) fault = Fault{Site::Allocation, failing, {}};
      bool raised = false;
      T r;
      try {
        r = w.write(i, std::move(m));
      } catch (const std::bad_alloc&) {
        raised = true;
      }
      bool reached = failing > 0 && fault.left == 0;
      fault = Fault{};
      ElemCode::during = nullptr;
      ASSERT_EQ(broken, "") << what << ", allocation " << failing << ", call " << calls;
      if (keptOne) {
        auto got = walk(kept);
        ASSERT_TRUE(got && (*got == *before || *got == *after)) << what << ": the copy kept";
      }
      if (raised) {
        ASSERT_EQ(walk(m), before) << what << ", allocation " << failing;
        continue;
      }
      ASSERT_EQ(walk(r), after) << what;
      m = std::move(r);
      if (!reached) break;
    }
  }
}

// Keys in an order that rotates at the root and below.
int scattered(int i) { return (i * 37) % 1009; }

TEST(HandOver, CopiesTakenByTheElementsMovesAndDestructorsAreWhole) {
  using S = Seq::Seq<Walker>;
  const Writes<S> seqWrites[] = {
      {"|>", 500, [](int i, S&& s) { return Seq::opBarGreater(std::move(s), Walker(i)); }},
      {"<|", 500, [](int i, S&& s) { return Seq::opLessBar(Walker(i), std::move(s)); }},
      {"|> and <| in turn", 500,
       [](int i, S&& s) { return i % 2 ? Seq::opBarGreater(std::move(s), Walker(i)) : Seq::opLessBar(Walker(i), std::move(s)); }},
      {"><", 300,
       [](int i, S&& s) {
         S t;
         for (int k = 0; k < i % 9; ++k) t = Seq::opBarGreater(std::move(t), Walker(1000 + k));
         return Seq::opGreaterLess(std::move(s), std::move(t));
       }},
      {"update", 500,
       [](int i, S&& s) {
         return i < 300 ? Seq::opBarGreater(std::move(s), Walker(i)) : Seq::update(scattered(i) % 300, Walker(-i), std::move(s));
       }},
  };
  for (const auto& w : seqWrites) sweepWalking(w);

  using M = Map::Map<Walker, Walker>;
  using St = Set::Set<Walker>;
  using IM = IntMap::IntMap<Walker>;
  const Writes<M> mapWrites[] = {
      {"Map insert", 400, [](int i, M&& m) { return Map::insert(Walker(scattered(i) % 300), Walker(i), std::move(m)); }},
      {"Map insert in order", 200, [](int i, M&& m) { return Map::insert(Walker(i), Walker(i), std::move(m)); }},
      {"Map insertWith", 300,
       [](int i, M&& m) {
         return Map::insertWith([](const Walker& a, const Walker& b) { return Walker(a.id + b.id); },
                                Walker(scattered(i) % 200), Walker(i), std::move(m));
       }},
  };
  for (const auto& w : mapWrites) sweepWalking(w);
  sweepWalking(Writes<St>{"Set insert", 400, [](int i, St&& s) { return Set::insert(Walker(scattered(i) % 300), std::move(s)); }});
  sweepWalking(Writes<IM>{"IntMap insert", 400,
                          [](int i, IM&& m) { return IntMap::insert(scattered(i) % 300, Walker(i), std::move(m)); }});
}

}  // namespace handover_walk_tests

// The elements' copies, moves and destructors taking a copy of every
// sequence a write holds (the one handed over, and the other side of a
// join) at every call and walking it, and keeping some: each copy is whole
// and holds what that sequence held before the write (save elements moved
// from, which a move leaves marked) or the write's result, and once the
// write is done, or has raised, each copy kept still holds just what it
// held when taken. Over a table of writes and shapes, with the copies of
// each call kept in turn, or of every call, and with allocations or the
// elements' copies failing in turn; then over random runs.
namespace handover_keep_tests {

using namespace handover_tests;

struct MarkedTag {
  static long& failing() { return fault.left; }
};
using MarkedCode = testsupport::WalkingCode<MarkedTag>;
constexpr int movedFrom = -1;

// Its code runs the hook once it has done its work; a move leaves its
// source marked as moved from, as a string's leaves it empty. A copy
// reaches its site first.
struct Marked {
  int id = 0;
  explicit Marked(int i) : id(i) {}
  Marked(const Marked& o) : id(copied(o)) { MarkedCode::run(); }
  Marked(Marked&& o) noexcept : id(std::exchange(o.id, movedFrom)) { MarkedCode::run(); }
  Marked& operator=(const Marked& o) {
    id = copied(o);
    MarkedCode::run();
    return *this;
  }
  Marked& operator=(Marked&& o) noexcept {
    id = std::exchange(o.id, movedFrom);
    MarkedCode::run();
    return *this;
  }
  ~Marked() { MarkedCode::run(); }

 private:
  static int copied(const Marked& o) {
    reach(Site::Copy);
    return o.id;
  }
};

using S = Seq::Seq<Marked>;
using Ids = std::vector<int>;

// The ids walked, which must be those read by index; nothing where the
// invariants break.
std::optional<Ids> ids(const S& s) {
  if (!Seq::Internal::valid(s.tree())) return std::nullopt;
  Ids walked, indexed;
  for (const Marked& x : s) walked.push_back(x.id);
  for (Int i = 0; i < s.size(); ++i) indexed.push_back(s[i].id);
  if (walked != indexed || static_cast<Int>(walked.size()) != s.size()) return std::nullopt;
  return walked;
}
std::string text(const Ids& xs) {
  std::string r = "[";
  for (int x : xs) r += (r.size() > 1 ? "," : "") + std::to_string(x);
  return r + "]";
}
// What the sequence held, some elements moved from.
bool asBefore(const Ids& got, const Ids& before) {
  if (got.size() != before.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i] != before[i] && got[i] != movedFrom) return false;
  return true;
}

// The other sequence of a join: the writes that join take it (by move, or
// by reference), and the hook copies it as it copies the one handed over.
S right;

struct Write {
  std::string name;
  std::function<S(S&&)> run;
  std::function<Ids(Ids, const Ids&)> model;  // the result, from the elements of m and right
  bool takesRight;                            // right empty afterwards
  bool copies = false;                        // the copying form: nothing moved out of a sequence
};

// Which copies the hook keeps: keep(call, side), side 0 for m, 1 for right.
using Keep = std::function<bool(long, int)>;

// One write of m. The hook copies m and right at each call of the
// elements' code and checks the copy, keeping those `keep` says; `raise`
// arms a site. Afterwards the result is the model's, or, after a raise, m
// and right are as they were; a copy held before the write (where `held`)
// and every copy kept hold what they held. One exception: where an
// element's copy raised after a move had copied a sequence (so the write
// copied the rest of that level), the elements moved before are moved
// back, and that copy holds the sequence as it was. Gives the number of
// calls of the elements' code, and whether the armed site was reached.
std::pair<long, bool> trial(const std::string& what, S& m, const Write& w, const Keep& keep, Fault raise, bool held) {
  const Ids beforeM = ids(m).value(), beforeRight = ids(right).value();
  const Ids want = w.model(beforeM, beforeRight);
  const S before = held ? m : S();
  struct Kept {
    S copy;
    Ids held;
    const Ids* was;
    long call;
  };
  std::vector<Kept> kept;
  std::string broken;
  long calls = 0;
  auto look = [&](const S& s, const Ids& was, int side) {
    if (!s.tree()) return;  // handed on, or emptied by the join
    S copy = s;
    std::optional<Ids> got = ids(copy);
    if (!got)
      broken = "a copy that does not hold";
    else if (*got != want && !asBefore(*got, was))
      broken = "a copy " + text(*got) + " neither as before, " + text(was) + ", nor the result, " + text(want);
    if (got && keep(calls, side)) kept.push_back({std::move(copy), *got, &was, calls});
  };
  MarkedCode::during = [&] {
    ++calls;
    look(m, beforeM, 0);
    look(right, beforeRight, 1);
  };
  const bool armed = raise.left > 0;
  fault = raise;
  bool raised = false;
  S r;
  try {
    r = w.run(std::move(m));
  } catch (const std::bad_alloc&) {
    raised = true;
  } catch (const Injected&) {
    raised = true;
  }
  const bool reached = armed && fault.left == 0;
  fault = Fault{};
  MarkedCode::during = nullptr;
  const std::string at = what + ", site " + std::to_string(static_cast<int>(raise.site)) + " call " + std::to_string(raise.left);
  EXPECT_EQ(broken, "") << at << ", call " << calls;
  for (const Kept& k : kept) {
    std::optional<Ids> now = ids(k.copy);
    bool movedBack = raised && raise.site == Site::Copy && now == *k.was;
    EXPECT_TRUE(now == k.held || movedBack) << at << ": the copy kept at call " << k.call << " held " << text(k.held)
                                            << ", now " << (now ? text(*now) : "broken");
  }
  if (held) {
    EXPECT_EQ(ids(before), beforeM) << at << ": the copy held before";
  }
  if (raised) {
    EXPECT_EQ(ids(m), beforeM) << at;
    EXPECT_EQ(ids(right), beforeRight) << at;
  } else {
    EXPECT_EQ(ids(r), want) << at;
    EXPECT_EQ(ids(right), w.takesRight ? Ids() : beforeRight) << at;
    m = std::move(r);
  }
  return {calls, reached};
}

Ids joined(Ids a, const Ids& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Ids placed(Ids xs, std::size_t i, int x) {
  if (i < xs.size()) xs[i] = x;
  return xs;
}

// The writes: each at either end, the joins with both sides handed over
// (the one written on either side) or one, and the writes of an element.
std::vector<Write> writes() {
  auto adjusted = [](const Marked& x) {
    MarkedCode::run();
    return Marked(x.id + 5000);
  };
  return {
      {"|>", [](S&& s) { return Seq::opBarGreater(std::move(s), Marked(1000)); },
       [](Ids m, const Ids&) { return joined(std::move(m), {1000}); }, false},
      {"<|", [](S&& s) { return Seq::opLessBar(Marked(1000), std::move(s)); },
       [](Ids m, const Ids&) { return joined({1000}, m); }, false},
      {"><, both handed over", [](S&& s) { return Seq::opGreaterLess(std::move(s), std::move(right)); },
       [](Ids m, const Ids& r) { return joined(std::move(m), r); }, true},
      {"><, both handed over, on the right", [](S&& s) { return Seq::opGreaterLess(std::move(right), std::move(s)); },
       [](Ids m, const Ids& r) { return joined(r, m); }, true},
      {"><, the left one handed over", [](S&& s) { return Seq::opGreaterLess(std::move(s), std::as_const(right)); },
       [](Ids m, const Ids& r) { return joined(std::move(m), r); }, false, true},
      {"><, the right one handed over", [](S&& s) { return Seq::opGreaterLess(std::as_const(right), std::move(s)); },
       [](Ids m, const Ids& r) { return joined(r, m); }, false, true},
      {"update at the front", [](S&& s) { return Seq::update(0, Marked(2000), std::move(s)); },
       [](Ids m, const Ids&) { return placed(std::move(m), 0, 2000); }, false},
      {"update in the middle",
       [](S&& s) {
         Int i = s.size() / 2;
         return Seq::update(i, Marked(2000), std::move(s));
       },
       [](Ids m, const Ids&) { return placed(m, m.size() / 2, 2000); }, false},
      {"update at the back",
       [](S&& s) {
         Int i = s.size() - 1;
         return Seq::update(i, Marked(2000), std::move(s));
       },
       [](Ids m, const Ids&) { return m.empty() ? m : placed(m, m.size() - 1, 2000); }, false},
      {"adjust in the middle",
       [adjusted](S&& s) {
         Int i = s.size() / 2;
         return Seq::adjust(adjusted, i, std::move(s));
       },
       [](Ids m, const Ids&) { return m.empty() ? m : placed(m, m.size() / 2, m[m.size() / 2] + 5000); }, false},
      {"adjust' at 1", [adjusted](S&& s) { return Seq::adjustPrime(adjusted, 1, std::move(s)); },
       [](Ids m, const Ids&) { return m.size() < 2 ? m : placed(m, 1, m[1] + 5000); }, false},
  };
}

using Shape = std::function<bool(const Seq::Internal::Deep<Marked>&)>;

// The first sequence of ids from `from` on, pushed at the back (or in
// front), whose top level has the shape.
S firstShaped(bool atTheBack, int from, const Shape& shape) {
  S s;
  for (int i = from;; ++i) {
    s = atTheBack ? Seq::opBarGreater(std::move(s), Marked(i)) : Seq::opLessBar(Marked(i), std::move(s));
    if (shape(*s.tree())) return s;
  }
}
S fromIds(int n, int from) {
  std::vector<Marked> xs;
  for (int i = 0; i < n; ++i) xs.emplace_back(from + i);
  return Seq::fromList(xs);
}

struct Fixture {
  std::string name;
  std::function<S(int from)> make;
};

// The shapes a write meets at the top level: digits with room and full,
// full ones on the level below too, nodes several levels down.
std::vector<Fixture> shapes() {
  using D = const Seq::Internal::Deep<Marked>&;
  auto full = [](const auto& digit) { return digit.size() == 4; };
  return {
      {"empty", [](int) { return S(); }},
      {"one element", [](int from) { return fromIds(1, from); }},
      {"a back digit with room", [](int from) { return firstShaped(true, from, [](D d) { return d.sf.size() == 2; }); }},
      {"a full back digit", [full](int from) { return firstShaped(true, from, [full](D d) { return full(d.sf); }); }},
      {"full back digits on two levels",
       [full](int from) { return firstShaped(true, from, [full](D d) { return full(d.sf) && d.mid && full(d.mid->sf); }); }},
      {"a front digit with room", [](int from) { return firstShaped(false, from, [](D d) { return d.pr.size() == 3; }); }},
      {"a full front digit", [full](int from) { return firstShaped(false, from, [full](D d) { return full(d.pr); }); }},
      {"full front digits on two levels",
       [full](int from) { return firstShaped(false, from, [full](D d) { return full(d.pr) && d.mid && full(d.mid->pr); }); }},
      {"40 built at once", [](int from) { return fromIds(40, from); }},
  };
}

TEST(HandOver, CopiesTakenDuringAWriteNeverChange) {
  const std::vector<Write> table = writes();
  const std::vector<Fixture> lefts = shapes();
  const std::vector<Fixture> rights = {lefts[0], lefts[1], {"7 built at once", [](int from) { return fromIds(7, from); }},
                                       lefts[4]};
  struct Keeping {
    std::string name;
    std::function<Keep(long k)> at;
    std::vector<Site> failing;  // the sites failed in turn
  };
  const Keeping both = {"the copies of call ", [](long k) -> Keep { return [k](long c, int) { return c == k; }; },
                        {Site::Allocation, Site::Copy}};
  // One side's copy a call after the other's: the other level's items may
  // be copied by then, and a copy's code may copy the first.
  const Keeping sides[] = {both,
                           {"m's copy one call after right's, of call ",
                            [](long k) -> Keep { return [k](long c, int side) { return c == k + side; }; }, {}},
                           {"right's copy one call after m's, of call ",
                            [](long k) -> Keep { return [k](long c, int side) { return c == k + 1 - side; }; }, {}}};
  for (const Write& w : table) {
    const bool joins = w.name.rfind("><", 0) == 0;
    for (const Fixture& l : lefts)
      for (const Fixture& r : joins ? rights : std::vector<Fixture>{lefts[0]})
        for (const Keeping& keeping :
             joins && !w.copies ? std::vector<Keeping>(std::begin(sides), std::end(sides)) : std::vector<Keeping>{both}) {
          const std::string what = w.name + " of " + l.name + (joins ? " and " + r.name : "");
          // The copies of each call kept in turn (0: none), then every copy
          // (-1), each with the keeping's sites failing in turn, then none.
          // The copying forms move nothing out of a sequence: none or every
          // copy kept, only allocations failing (their copies raising are
          // swept above).
          const std::vector<Site> sites = w.copies ? std::vector<Site>{Site::Allocation} : keeping.failing;
          long calls = 0;
          for (long keepAt = 0; keepAt <= calls + 1; keepAt = w.copies && keepAt == 0 ? calls + 1 : keepAt + 1) {
            const long k = keepAt <= calls ? keepAt : -1;
            const Keep keep = k < 0 ? Keep([](long, int) { return true; }) : keeping.at(k);
            auto once = [&](Fault raise) {
              S m = l.make(0);
              right = r.make(100);
              auto [n, reached] = trial(what + ", " + keeping.name + std::to_string(k) + " kept", m, w, keep, raise, false);
              if (keepAt == 0) calls = std::max(calls, n);
              return reached && !::testing::Test::HasFailure();
            };
            if (sites.empty()) once(Fault{});
            for (Site site : sites)
              for (long failing = 1; once(Fault{site, failing, {}}); ++failing) {
              }
            if (::testing::Test::HasFailure()) return;
          }
          // Held by another copy before the write: the write copies.
          S m = l.make(0);
          right = r.make(100);
          trial(what + ", held before", m, w, [](long, int) { return true; }, Fault{}, true);
          if (::testing::Test::HasFailure()) return;
        }
  }
  right = S();
}

// Random writes one after another from the empty sequence (the other side
// of a join random too), the hook keeping each copy by chance, a random
// allocation or copy failing in some writes, and a copy held before others.
TEST(HandOver, CopiesTakenDuringRandomWritesNeverChange) {
  const std::vector<Write> table = writes();
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    std::mt19937 random(seed);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    S m;
    int next = 0;
    for (int step = 0; step < 250; ++step) {
      const Write& w = table[static_cast<std::size_t>(below(static_cast<int>(table.size())))];
      right = S();
      for (int k = below(3) == 0 ? below(30) : below(6); k > 0; --k)
        right = below(2) ? Seq::opBarGreater(std::move(right), Marked(100000 + next++))
                         : Seq::opLessBar(Marked(100000 + next++), std::move(right));
      Fault raise;
      if (below(4) == 0) raise = Fault{below(2) ? Site::Allocation : Site::Copy, 1 + below(6), {}};
      const bool held = below(8) == 0;
      std::mt19937 keeping(static_cast<unsigned>(random()));
      trial("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ", " + w.name, m, w,
            [&keeping](long, int) { return keeping() % 3 == 0; }, raise, held);
      if (::testing::Test::HasFailure()) return;
      // The elements written carry the same ids each time: fresh ones now
      // and then keep a copy as before apart from the result.
      if (step % 50 == 49) {
        std::vector<Marked> xs;
        for (Int i = 0; i < m.size(); ++i) xs.emplace_back(next++);
        m = Seq::fromList(xs);
      }
    }
  }
  right = S();
}

}  // namespace handover_keep_tests

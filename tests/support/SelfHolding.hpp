#pragma once
// Described types that hold themselves, one table for every walk over
// descriptions (text form, reading, equality, ordering, hashing, deep
// evaluation, JSON, binary form).
//
// Each shape `S` gives:
//   S::Type         the type that holds itself (or holds such a type);
//   S::Twin         the same shape written without self-reference, down to
//                   three levels: the same descriptions (names, fields, order
//                   of alternatives) over types that differ per level, the
//                   innermost level's lists and maps of `Unit`, always empty.
//                   Every walk must give a value and its twin the same text,
//                   order, hash, JSON and bytes;
//   S::twin(x)      the twin of x (x at most three levels deep);
//   S::samples()    distinct values in ascending order, at most three levels
//                   deep, that differ in every field, also deep inside;
// and the shapes in `Chains` also:
//   S::chain(n, last)   a value n levels deep, each level holding the next
//                   once, every label 0 but the innermost, which is `last`;
//   S::spine(x)     its depth and innermost label, read without recursion;
//   S::dismantle(x) empties x without recursion: a `std::vector` chain is
//                   destroyed by its own destructor, one native frame per
//                   level, which overflows the stack at 10^5 levels in a
//                   test build. `Deep<S>` holds a chain and dismantles it.
// Values are built, moved and dismantled without recursion; copying a deep
// `std::vector` chain is the user's own copy constructor, recursive.

#include <Data/Derive.hpp>
#include <Data/Int.hpp>
#include <Data/IntMap.hpp>
#include <Data/Lazy.hpp>
#include <Data/Map.hpp>
#include <Data/Unit.hpp>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tarnik::selfholding {

using Data::Int::Int;
using Data::Unit::Unit;

// ---------------------------------------------------------------------------
// A record holding a list of itself: "Rose {label = 1, kids = [...]}".

struct Rose {
  Int label = 0;
  std::vector<Rose> kids;
};
constexpr auto describe(std::type_identity<Rose>) {
  return Data::Derive::record("Rose", Data::Derive::field("label", &Rose::label),
                              Data::Derive::field("kids", &Rose::kids));
}

template <int N>
struct RoseAt {
  Int label = 0;
  std::vector<RoseAt<N - 1>> kids;
};
template <>
struct RoseAt<0> {
  Int label = 0;
  std::vector<Unit> kids;
};
template <int N>
constexpr auto describe(std::type_identity<RoseAt<N>>) {
  return Data::Derive::record("Rose", Data::Derive::field("label", &RoseAt<N>::label),
                              Data::Derive::field("kids", &RoseAt<N>::kids));
}

namespace detail {
[[noreturn]] inline void tooDeep() { throw std::logic_error("selfholding: a sample deeper than its twin"); }

template <int N>
RoseAt<N> roseAt(const Rose& r) {
  RoseAt<N> t{r.label, {}};
  if constexpr (N == 0) {
    if (!r.kids.empty()) detail::tooDeep();
  } else {
    for (const Rose& k : r.kids) t.kids.push_back(detail::roseAt<N - 1>(k));
  }
  return t;
}
}  // namespace detail

struct RoseShape {
  using Type = Rose;
  using Twin = RoseAt<3>;
  static Twin twin(const Rose& r) { return detail::roseAt<3>(r); }
  static std::vector<Rose> samples() {
    return {
        Rose{-1, {}},
        Rose{0, {}},
        Rose{0, {Rose{0, {}}}},
        Rose{0, {Rose{0, {}}, Rose{2, {Rose{-4, {}}}}}},
        Rose{0, {Rose{0, {}}, Rose{2, {Rose{5, {}}}}}},
        Rose{0, {Rose{1, {}}}},
        Rose{3, {}},
    };
  }
  static Rose chain(Int depth, Int last = 0) {
    Rose r{last, {}};
    for (Int i = 1; i < depth; ++i) {
      Rose up{0, {}};
      up.kids.push_back(std::move(r));
      r = std::move(up);
    }
    return r;
  }
  static std::pair<Int, Int> spine(const Rose& r) {
    const Rose* p = &r;
    Int depth = 1;
    for (; !p->kids.empty(); ++depth) p = &p->kids.front();
    return {depth, p->label};
  }
  static void dismantle(Rose& r) {
    std::vector<Rose> pending = std::move(r.kids);
    r.kids.clear();
    while (!pending.empty()) {
      Rose x = std::move(pending.back());
      pending.pop_back();
      for (Rose& k : x.kids) pending.push_back(std::move(k));
    }
  }
};

// ---------------------------------------------------------------------------
// Alternatives holding a map of themselves: "Leaf 2", "Branch (fromList
// [(1,Leaf 2)])".

struct Value;
struct Leaf {
  Int n = 0;
};
constexpr auto describe(std::type_identity<Leaf>) { return Data::Derive::constructor("Leaf", &Leaf::n); }
struct Branch {
  Data::Map::Map<Int, Value> items;
};
constexpr auto describe(std::type_identity<Branch>) { return Data::Derive::constructor("Branch", &Branch::items); }
struct Value {
  using Variant = std::variant<Leaf, Branch>;
  Value() = default;
  Value(Leaf l) : v(l) {}
  Value(Branch b) : v(std::move(b)) {}
  const Variant& variant() const noexcept { return v; }
  Variant v;
};
constexpr auto describe(std::type_identity<Value>) { return Data::Derive::alternatives(&Value::variant); }

template <int N>
struct ValueAt;
template <int N>
struct BranchAt {
  Data::Map::Map<Int, ValueAt<N - 1>> items;
};
template <>
struct BranchAt<0> {
  Data::Map::Map<Int, Unit> items;
};
template <int N>
constexpr auto describe(std::type_identity<BranchAt<N>>) {
  return Data::Derive::constructor("Branch", &BranchAt<N>::items);
}
template <int N>
struct ValueAt {
  using Variant = std::variant<Leaf, BranchAt<N>>;
  ValueAt() = default;
  ValueAt(Leaf l) : v(l) {}
  ValueAt(BranchAt<N> b) : v(std::move(b)) {}
  const Variant& variant() const noexcept { return v; }
  Variant v;
};
template <int N>
constexpr auto describe(std::type_identity<ValueAt<N>>) {
  return Data::Derive::alternatives(&ValueAt<N>::variant);
}

namespace detail {
template <int N>
ValueAt<N> valueAt(const Value& x) {
  if (const Leaf* l = std::get_if<Leaf>(&x.v)) return *l;
  const Branch& b = std::get<Branch>(x.v);
  BranchAt<N> t;
  if constexpr (N == 0) {
    if (Data::Map::size(b.items) != 0) detail::tooDeep();
  } else {
    std::vector<std::pair<Int, ValueAt<N - 1>>> entries;
    for (const auto& e : b.items) entries.emplace_back(e.key, detail::valueAt<N - 1>(e.value.force()));
    t.items = Data::Map::fromList(entries);
  }
  return t;
}
}  // namespace detail

struct ValueShape {
  using Type = Value;
  using Twin = ValueAt<3>;
  static Twin twin(const Value& x) { return detail::valueAt<3>(x); }
  static std::vector<Value> samples() {
    using Data::Map::fromList;
    return {
        Leaf{-2},
        Leaf{7},
        Branch{},
        Branch{fromList<Int, Value>({{1, Leaf{2}}})},
        Branch{fromList<Int, Value>({{1, Leaf{2}}, {3, Branch{fromList<Int, Value>({{0, Leaf{-1}}})}}})},
        Branch{fromList<Int, Value>({{1, Leaf{2}}, {3, Branch{fromList<Int, Value>({{0, Leaf{4}}})}}})},
        Branch{fromList<Int, Value>({{1, Branch{}}})},
        Branch{fromList<Int, Value>({{2, Leaf{0}}})},
    };
  }
  static Value chain(Int depth, Int last = 0) {
    Value v = Leaf{last};
    for (Int i = 1; i < depth; ++i) v = Branch{Data::Map::singleton(Int{0}, std::move(v))};
    return v;
  }
  static std::pair<Int, Int> spine(const Value& x) {
    const Value* p = &x;
    Int depth = 1;
    for (; std::holds_alternative<Branch>(p->v); ++depth) p = &std::get<Branch>(p->v).items.begin()->value.force();
    return {depth, std::get<Leaf>(p->v).n};
  }
  // A map's entries are counted nodes, released without recursion.
  static void dismantle(Value&) {}
};

// ---------------------------------------------------------------------------
// Two records holding each other: "Stmt {line = 0, nested = Just (Block
// {body = [...]})}".

struct Stmt;
struct Block {
  std::vector<Stmt> body;
};
struct Stmt {
  Int line = 0;
  std::optional<Block> nested;
};
constexpr auto describe(std::type_identity<Stmt>) {
  return Data::Derive::record("Stmt", Data::Derive::field("line", &Stmt::line),
                              Data::Derive::field("nested", &Stmt::nested));
}
constexpr auto describe(std::type_identity<Block>) {
  return Data::Derive::record("Block", Data::Derive::field("body", &Block::body));
}

template <int N>
struct BlockAt;
template <int N>
struct StmtAt {
  Int line = 0;
  std::optional<BlockAt<N>> nested;
};
template <int N>
struct BlockAt {
  std::vector<StmtAt<N - 1>> body;
};
template <>
struct BlockAt<0> {
  std::vector<Unit> body;
};
template <int N>
constexpr auto describe(std::type_identity<StmtAt<N>>) {
  return Data::Derive::record("Stmt", Data::Derive::field("line", &StmtAt<N>::line),
                              Data::Derive::field("nested", &StmtAt<N>::nested));
}
template <int N>
constexpr auto describe(std::type_identity<BlockAt<N>>) {
  return Data::Derive::record("Block", Data::Derive::field("body", &BlockAt<N>::body));
}

namespace detail {
template <int N>
StmtAt<N> stmtAt(const Stmt& s) {
  StmtAt<N> t{s.line, std::nullopt};
  if (!s.nested) return t;
  t.nested.emplace();
  if constexpr (N == 0) {
    if (!s.nested->body.empty()) detail::tooDeep();
  } else {
    for (const Stmt& k : s.nested->body) t.nested->body.push_back(detail::stmtAt<N - 1>(k));
  }
  return t;
}
}  // namespace detail

struct StmtShape {
  using Type = Stmt;
  using Twin = StmtAt<3>;
  static Twin twin(const Stmt& s) { return detail::stmtAt<3>(s); }
  static std::vector<Stmt> samples() {
    auto block = [](std::vector<Stmt> body) { return std::optional<Block>(Block{std::move(body)}); };
    return {
        Stmt{0, std::nullopt},
        Stmt{0, block({})},
        Stmt{0, block({Stmt{1, std::nullopt}})},
        Stmt{0, block({Stmt{1, block({Stmt{-3, std::nullopt}})}})},
        Stmt{0, block({Stmt{1, block({Stmt{-3, std::nullopt}})}, Stmt{2, std::nullopt}})},
        Stmt{1, std::nullopt},
    };
  }
  static Stmt chain(Int depth, Int last = 0) {
    Stmt s{last, std::nullopt};
    for (Int i = 1; i < depth; ++i) {
      Stmt up{0, Block{}};
      up.nested->body.push_back(std::move(s));
      s = std::move(up);
    }
    return s;
  }
  static std::pair<Int, Int> spine(const Stmt& s) {
    const Stmt* p = &s;
    Int depth = 1;
    for (; p->nested && !p->nested->body.empty(); ++depth) p = &p->nested->body.front();
    return {depth, p->line};
  }
  static void dismantle(Stmt& s) {
    std::vector<Stmt> pending;
    if (s.nested) pending = std::move(s.nested->body);
    s.nested.reset();
    while (!pending.empty()) {
      Stmt x = std::move(pending.back());
      pending.pop_back();
      if (x.nested)
        for (Stmt& k : x.nested->body) pending.push_back(std::move(k));
    }
  }
};

// ---------------------------------------------------------------------------
// Types that hold such types: a record with a list of them, a constructor
// with an optional one, a record with an integer map of them.

struct Forest {
  Int tag = 0;
  std::vector<Rose> trees;
};
constexpr auto describe(std::type_identity<Forest>) {
  return Data::Derive::record("Forest", Data::Derive::field("tag", &Forest::tag),
                              Data::Derive::field("trees", &Forest::trees));
}
struct ForestTwin {
  Int tag = 0;
  std::vector<RoseShape::Twin> trees;
};
constexpr auto describe(std::type_identity<ForestTwin>) {
  return Data::Derive::record("Forest", Data::Derive::field("tag", &ForestTwin::tag),
                              Data::Derive::field("trees", &ForestTwin::trees));
}

struct ForestShape {
  using Type = Forest;
  using Twin = ForestTwin;
  static Twin twin(const Forest& f) {
    Twin t{f.tag, {}};
    for (const Rose& r : f.trees) t.trees.push_back(RoseShape::twin(r));
    return t;
  }
  static std::vector<Forest> samples() {
    return {
        Forest{0, {}},
        Forest{0, {Rose{0, {}}}},
        Forest{0, {Rose{0, {Rose{1, {}}}}, Rose{-1, {}}}},
        Forest{1, {}},
    };
  }
  static Forest chain(Int depth, Int last = 0) {
    Forest f{0, {}};
    f.trees.push_back(RoseShape::chain(depth, last));
    return f;
  }
  static std::pair<Int, Int> spine(const Forest& f) { return RoseShape::spine(f.trees.front()); }
  static void dismantle(Forest& f) {
    for (Rose& r : f.trees) RoseShape::dismantle(r);
  }
};

struct Pick {
  std::optional<Value> chosen;
};
constexpr auto describe(std::type_identity<Pick>) { return Data::Derive::constructor("Pick", &Pick::chosen); }
struct PickTwin {
  std::optional<ValueShape::Twin> chosen;
};
constexpr auto describe(std::type_identity<PickTwin>) { return Data::Derive::constructor("Pick", &PickTwin::chosen); }

struct PickShape {
  using Type = Pick;
  using Twin = PickTwin;
  static Twin twin(const Pick& p) {
    if (!p.chosen) return {};
    return {ValueShape::twin(*p.chosen)};
  }
  static std::vector<Pick> samples() {
    using Data::Map::fromList;
    return {
        Pick{std::nullopt},
        Pick{Value(Leaf{3})},
        Pick{Value(Branch{fromList<Int, Value>({{0, Leaf{1}}})})},
        Pick{Value(Branch{fromList<Int, Value>({{0, Branch{}}})})},
    };
  }
  static Pick chain(Int depth, Int last = 0) { return {ValueShape::chain(depth, last)}; }
  static std::pair<Int, Int> spine(const Pick& p) { return ValueShape::spine(*p.chosen); }
  static void dismantle(Pick&) {}
};

struct Grove {
  Data::IntMap::IntMap<Rose> byId;
};
constexpr auto describe(std::type_identity<Grove>) {
  return Data::Derive::record("Grove", Data::Derive::field("byId", &Grove::byId));
}
struct GroveTwin {
  Data::IntMap::IntMap<RoseShape::Twin> byId;
};
constexpr auto describe(std::type_identity<GroveTwin>) {
  return Data::Derive::record("Grove", Data::Derive::field("byId", &GroveTwin::byId));
}

// No chain: a map's values cannot be moved out, so a deep one could only be
// destroyed by recursion.
struct GroveShape {
  using Type = Grove;
  using Twin = GroveTwin;
  static Twin twin(const Grove& g) {
    std::vector<std::pair<Int, RoseShape::Twin>> entries;
    for (const auto& e : g.byId) entries.emplace_back(e.key, RoseShape::twin(e.value.force()));
    return {Data::IntMap::fromList(entries)};
  }
  static std::vector<Grove> samples() {
    using Data::IntMap::fromList;
    return {
        Grove{},
        Grove{fromList<Rose>({{1, Rose{0, {}}}})},
        Grove{fromList<Rose>({{1, Rose{0, {Rose{2, {}}}}}, {4, Rose{-1, {}}}})},
        Grove{fromList<Rose>({{2, Rose{0, {}}}})},
    };
  }
};

// ---------------------------------------------------------------------------
// Types that hold themselves with a part that has no instance of any walk:
// after the self-reference, and in one of two records that hold each other.
// Every check says no, without an error of its own, and a refusal names
// `Opaque` and the types it sits in.

struct Opaque {};
struct Knot {
  std::vector<Knot> kids;
  Opaque tag;
};
constexpr auto describe(std::type_identity<Knot>) {
  return Data::Derive::record("Knot", Data::Derive::field("kids", &Knot::kids), Data::Derive::field("tag", &Knot::tag));
}
struct Tangle;
struct Loop {
  std::vector<Tangle> strands;
};
struct Tangle {
  std::optional<Loop> loop;
  Opaque tag;
};
constexpr auto describe(std::type_identity<Loop>) {
  return Data::Derive::record("Loop", Data::Derive::field("strands", &Loop::strands));
}
constexpr auto describe(std::type_identity<Tangle>) {
  return Data::Derive::record("Tangle", Data::Derive::field("loop", &Tangle::loop),
                              Data::Derive::field("tag", &Tangle::tag));
}

// A record that holds itself with a deferred field, for deep evaluation.
struct Thunks {
  Data::Lazy::Lazy<Int> value;
  std::vector<Thunks> kids;
};
constexpr auto describe(std::type_identity<Thunks>) {
  return Data::Derive::record("Thunks", Data::Derive::field("value", &Thunks::value),
                              Data::Derive::field("kids", &Thunks::kids));
}

// ---------------------------------------------------------------------------

using Shapes = std::tuple<RoseShape, ValueShape, StmtShape, ForestShape, PickShape, GroveShape>;
using Chains = std::tuple<RoseShape, ValueShape, StmtShape, ForestShape, PickShape>;

// f.template operator()<S>() for every shape S of the tuple, in order.
template <class Table, class F>
void forEachShape(F&& f) {
  [&]<class... S>(std::type_identity<std::tuple<S...>>) {
    (f.template operator()<S>(), ...);
  }(std::type_identity<Table>{});
}

// A chain of shape S, dismantled when it goes.
template <class S>
struct Deep {
  typename S::Type value;

  explicit Deep(typename S::Type v) : value(std::move(v)) {}
  Deep(const Deep&) = delete;
  Deep& operator=(const Deep&) = delete;
  ~Deep() { S::dismantle(value); }
};

}  // namespace tarnik::selfholding

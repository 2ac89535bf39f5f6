// Described types that hold themselves, directly or through any container,
// and types that hold them: the same bytes as any other described type,
// read whole, in chunks and resumed twice, and refused damage.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include <Data/Serialize.hpp>

#include "Late.hpp"
#include "Support.hpp"
#include "support/SelfHolding.hpp"

namespace nesting_shapes {

namespace D = tarnik::Data::Derive;
using tarnik::Data::ByteString::ByteString;
using tarnik::Data::Int::Int;
using tarnik::Data::Word::Word8;

// A record with a list of itself.
using tarnik::selfholding::Rose;
// A record with its subtrees before its other field.
using grainpack_late::Late;

// Alternatives holding a map and a list of themselves.
struct Doc;
struct Str {
  ByteString s;
};
constexpr auto describe(std::type_identity<Str>) { return D::constructor("Str", &Str::s); }
struct Obj {
  tarnik::Data::Map::Map<ByteString, Doc> fields;
};
constexpr auto describe(std::type_identity<Obj>) { return D::constructor("Obj", &Obj::fields); }
struct Arr {
  std::vector<Doc> items;
};
constexpr auto describe(std::type_identity<Arr>) { return D::constructor("Arr", &Arr::items); }
struct Doc {
  using Variant = std::variant<Str, Obj, Arr>;
  template <class A>
  Doc(A a) : v(std::move(a)) {}  // NOLINT: an alternative is a Doc
  const Variant& variant() const noexcept { return v; }
  Variant v;
};
constexpr auto describe(std::type_identity<Doc>) { return D::alternatives(&Doc::variant); }

// The nesting through every other container that can carry it.
struct Mixed {
  Word8 n = 0;
  tarnik::Data::Sequence::Seq<Mixed> seq;
  tarnik::Data::IntMap::IntMap<Mixed> ints;
  std::vector<std::optional<Mixed>> maybes;
  std::map<Word8, Mixed> byByte;
  std::vector<std::tuple<Word8, Mixed, Word8>> triples;
  std::vector<tarnik::Data::Monoid::First<Mixed>> firsts;
  tarnik::Data::Array::Array<Int, Mixed> arr;
};
constexpr auto describe(std::type_identity<Mixed>) {
  return D::constructor("Mixed", &Mixed::n, &Mixed::seq, &Mixed::ints, &Mixed::maybes, &Mixed::byByte,
                        &Mixed::triples, &Mixed::firsts, &Mixed::arr);
}

// A record that holds such types, with an optional, a list and a map.
struct Holder {
  std::optional<Rose> first;
  std::vector<Doc> docs;
  std::map<Word8, Late> lates;
  Word8 end = 0;
};
constexpr auto describe(std::type_identity<Holder>) {
  return D::constructor("Holder", &Holder::first, &Holder::docs, &Holder::lates, &Holder::end);
}

// Alternatives with a plain part: each twin holds a one-field constructor
// in place of the plain `Int` (the shared table's `Leaf`).
namespace plain {
using tarnik::selfholding::Leaf;

// Holding a map of themselves; the twin is the shared table's `Value`.
struct Value;
struct Branch {
  tarnik::Data::Map::Map<Int, Value> items;
};
constexpr auto describe(std::type_identity<Branch>) { return D::constructor("Branch", &Branch::items); }
struct Value {
  using Variant = std::variant<Int, Branch>;
  Value(Int n) : v(n) {}  // NOLINT: an alternative is a Value
  Value(Branch b) : v(std::move(b)) {}  // NOLINT
  const Variant& variant() const noexcept { return v; }
  Variant v;
};
constexpr auto describe(std::type_identity<Value>) { return D::alternatives(&Value::variant); }

inline Value fromTwin(const tarnik::selfholding::Value& x) {
  if (const Leaf* l = std::get_if<Leaf>(&x.v)) return l->n;
  std::vector<std::pair<Int, Value>> entries;
  for (const auto& e : std::get<tarnik::selfholding::Branch>(x.v).items) entries.emplace_back(e.key, fromTwin(e.value.force()));
  return Branch{tarnik::Data::Map::fromList(std::move(entries))};
}
struct ValueShape {
  using Type = Value;
  static tarnik::selfholding::Value twin(const Value& x) {
    if (const Int* n = std::get_if<Int>(&x.v)) return Leaf{*n};
    std::vector<std::pair<Int, tarnik::selfholding::Value>> entries;
    for (const auto& e : std::get<Branch>(x.v).items) entries.emplace_back(e.key, twin(e.value.force()));
    return tarnik::selfholding::Branch{tarnik::Data::Map::fromList(std::move(entries))};
  }
  static std::vector<Value> samples() {
    std::vector<Value> xs;
    for (const auto& x : tarnik::selfholding::ValueShape::samples()) xs.push_back(fromTwin(x));
    return xs;
  }
  static Value chain(Int depth, Int last) {
    Value v = last;
    for (Int i = 1; i < depth; ++i) v = Branch{tarnik::Data::Map::singleton(Int{0}, std::move(v))};
    return v;
  }
  static std::pair<Int, Int> spine(const Value& x) {
    const Value* p = &x;
    Int depth = 1;
    for (; std::holds_alternative<Branch>(p->v); ++depth) p = &std::get<Branch>(p->v).items.begin()->value.force();
    return {depth, std::get<Int>(p->v)};
  }
  static void dismantle(Value&) {}
};

// Beside a record that holds none of them.
struct Items {
  std::vector<Int> xs;
};
constexpr auto describe(std::type_identity<Items>) { return D::constructor("Items", &Items::xs); }
struct Flat {
  using Variant = std::variant<Int, Items>;
  Flat(Int n) : v(n) {}  // NOLINT: an alternative is a Flat
  Flat(Items i) : v(std::move(i)) {}  // NOLINT
  const Variant& variant() const noexcept { return v; }
  Variant v;
};
constexpr auto describe(std::type_identity<Flat>) { return D::alternatives(&Flat::variant); }
struct FlatTwin {
  using Variant = std::variant<Leaf, Items>;
  FlatTwin(Leaf l) : v(l) {}  // NOLINT
  FlatTwin(Items i) : v(std::move(i)) {}  // NOLINT
  const Variant& variant() const noexcept { return v; }
  Variant v;
};
constexpr auto describe(std::type_identity<FlatTwin>) { return D::alternatives(&FlatTwin::variant); }
struct FlatShape {
  using Type = Flat;
  static FlatTwin twin(const Flat& x) {
    if (const Int* n = std::get_if<Int>(&x.v)) return Leaf{*n};
    return std::get<Items>(x.v);
  }
  static std::vector<Flat> samples() { return {Int{-1}, Int{7}, Items{}, Items{{1, -2}}}; }
};

// Holding a list of themselves as their other plain part.
struct Loose {
  using Variant = std::variant<Int, std::vector<Loose>>;
  Loose(Int n) : v(n) {}  // NOLINT: an alternative is a Loose
  Loose(std::vector<Loose> kids) : v(std::move(kids)) {}  // NOLINT
  const Variant& variant() const noexcept { return v; }
  Variant v;
};
constexpr auto describe(std::type_identity<Loose>) { return D::alternatives(&Loose::variant); }
struct LooseTwin;
struct Kids {
  std::vector<LooseTwin> kids;
};
constexpr auto describe(std::type_identity<Kids>) { return D::constructor("Kids", &Kids::kids); }
struct LooseTwin {
  using Variant = std::variant<Leaf, Kids>;
  LooseTwin(Leaf l) : v(l) {}  // NOLINT
  LooseTwin(Kids k) : v(std::move(k)) {}  // NOLINT
  const Variant& variant() const noexcept { return v; }
  Variant v;
};
constexpr auto describe(std::type_identity<LooseTwin>) { return D::alternatives(&LooseTwin::variant); }
struct LooseShape {
  using Type = Loose;
  static LooseTwin twin(const Loose& x) {
    if (const Int* n = std::get_if<Int>(&x.v)) return Leaf{*n};
    Kids k;
    for (const Loose& y : std::get<std::vector<Loose>>(x.v)) k.kids.push_back(twin(y));
    return k;
  }
  static std::vector<Loose> samples() {
    using L = std::vector<Loose>;
    return {Loose(3), Loose(L{}), Loose(L{Loose(1), Loose(L{Loose(-2)})})};
  }
};

using Shapes = std::tuple<ValueShape, FlatShape, LooseShape>;
using Chains = std::tuple<ValueShape>;
}  // namespace plain

}  // namespace nesting_shapes

namespace nesting_tests {

using namespace tarnik;
using namespace grainpack_test;
using namespace nesting_shapes;
namespace S = Data::Serialize;
namespace G = Data::Serialize::Get;
namespace P = Data::Serialize::Put;
namespace BS = Data::ByteString;

ByteString text(const char* s) { return BS::pack(std::string(s)); }
Doc str(const char* s) { return Str{text(s)}; }
Doc obj(std::vector<std::pair<ByteString, Doc>> fs) { return Obj{Data::Map::fromList(std::move(fs))}; }

template <class... Path>
using NoForm = S::refusal::this_type_has_no_binary_form_describe_it_or_give_it_a_Serialize_instance<Path...>;

const std::string tooFew = "too few bytes\nFrom:\tdemandInput\n\n";
const std::string unknown = "Failed reading: Unknown encoding for constructor\nEmpty call stack\n";

// The same numbers on every run.
struct Lcg {
  std::uint64_t x = 4321;
  std::uint32_t next() {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(x >> 33);
  }
};

// n roses, each a kid of one of the four before it: deep and bushy at once.
Rose bushy(Int n) {
  Lcg g;
  std::vector<std::vector<Int>> kids(static_cast<std::size_t>(n));
  for (Int i = 1; i < n; ++i) kids[static_cast<std::size_t>(i - 1 - g.next() % std::min<Int>(i, 4))].push_back(i);
  std::vector<Rose> built(static_cast<std::size_t>(n));
  for (Int i = n - 1; i >= 0; --i) {
    built[i].label = i;
    for (Int c : kids[i]) built[i].kids.push_back(std::move(built[c]));
  }
  return std::move(built[0]);
}

TEST(GrainpackNesting, Bytes) {
  // Tags only for two or more constructors, then the fields in order, each
  // in its own type's encoding, as for any described type.
  Rose r{1, {Rose{2, {}}, Rose{3, {}}}};
  EXPECT_EQ(toHex(S::encode(r)), "0000000000000001" "0000000000000002" "0000000000000002" "0000000000000000"
                                 "0000000000000003" "0000000000000000");
  Late l{{Late{{}, 5}}, 0x0102};
  EXPECT_EQ(toHex(S::encode(l)), "0000000000000001" "0000000000000000" "0005" "0102");
  Doc d = obj({{text("a"), str("x")}, {text("b"), Arr{{str("")}}}});
  EXPECT_EQ(toHex(S::encode(d)), "01" "0000000000000002"
                                 "0000000000000001" "61" "00" "0000000000000001" "78"
                                 "0000000000000001" "62" "02" "0000000000000001" "00" "0000000000000000");
  Holder h{Rose{7, {}}, {str("")}, {{9, Late{{}, 1}}}, 0xee};
  EXPECT_EQ(toHex(S::encode(h)), "01" "0000000000000007" "0000000000000000"
                                 "0000000000000001" "00" "0000000000000000"
                                 "0000000000000001" "09" "0000000000000000" "0001"
                                 "ee");
  // Inside other writers, as their parts.
  EXPECT_EQ(toHex(P::runPut(P::putListOf([](const Rose& x) { return S::put(x); }, std::vector<Rose>{Rose{4, {}}}))),
            "0000000000000001" "0000000000000004" "0000000000000000");
  EXPECT_TRUE(BS::Lazy::toStrict(S::encodeLazy(d)) == S::encode(d));
}

// Each sample of a table's shapes has the bytes of its twin and reads back
// equal, whole and in chunks; each chain reads back as deep.
template <class Shapes, class Chains>
void expectTheTwinsBytes() {
  selfholding::forEachShape<Shapes>([]<class Shape>() {
    using T = typename Shape::Type;
    for (const T& x : Shape::samples()) {
      ByteString b = S::encode(x);
      EXPECT_TRUE(b == S::encode(Shape::twin(x))) << toHex(b);
      auto back = S::decode<T>(b);
      ASSERT_TRUE(back.isRight()) << back.left();
      EXPECT_TRUE(Data::Eq::opEqualEqual(back.right(), x)) << toHex(b);
      expectSameInChunks(S::get<T>(), b, toHex(b));
    }
  });
  selfholding::forEachShape<Chains>([]<class Shape>() {
    using T = typename Shape::Type;
    selfholding::Deep<Shape> deep(Shape::chain(10000, 7));
    ByteString b = S::encode(deep.value);
    auto back = S::decode<T>(b);
    ASSERT_TRUE(back.isRight()) << back.left();
    selfholding::Deep<Shape> again(std::move(std::get<1>(back.value).value));
    EXPECT_EQ(Shape::spine(again.value), (std::pair<Int, Int>{10000, 7}));
    std::size_t peak = 0;
    EXPECT_TRUE(chunkedRun(S::get<T>(), b, 64, peak).value == b);
  });
}

TEST(GrainpackNesting, TheSharedTableOfTypesThatHoldThemselves) {
  // The twins are written without self-reference.
  expectTheTwinsBytes<selfholding::Shapes, selfholding::Chains>();
  // A part without a form after the self-reference, or in one of two types
  // that hold each other: no form, no error of the check's own, and a
  // refusal that names the part.
  using selfholding::Knot, selfholding::Opaque, selfholding::Tangle;
  static_assert(!S::IsSerialize<Knot> && !S::IsSerialize<Tangle>);
  static_assert(std::same_as<decltype(S::encode(std::declval<const Knot&>())), NoForm<Opaque, Knot>>);
  static_assert(std::same_as<decltype(S::get<Tangle>()), NoForm<Opaque, Tangle>>);
}

TEST(GrainpackNesting, AlternativesWithAPlainPart) {
  // The tag, then the plain part's own bytes, as the twin's one-field
  // constructor writes them, holding themselves or not.
  expectTheTwinsBytes<plain::Shapes, plain::Chains>();
  EXPECT_EQ(toHex(S::encode(plain::Value(Int{-2}))), "00" "fffffffffffffffe");
  EXPECT_EQ(toHex(S::encode(plain::Flat(5))), "00" "0000000000000005");
  // Inside the containers of values that do not nest, and past the tags.
  std::vector<plain::Flat> flats = plain::FlatShape::samples();
  std::vector<plain::FlatTwin> twins;
  for (const plain::Flat& f : flats) twins.push_back(plain::FlatShape::twin(f));
  EXPECT_TRUE(S::encode(flats) == S::encode(twins));
  EXPECT_EQ(failure(S::decode<plain::Flat>(hex("02"))), unknown);
  EXPECT_EQ(failure(S::decode<plain::Value>(hex("00" "00000000"))), tooFew);
}

TEST(GrainpackNesting, EveryContainerCarriesTheNesting) {
  // (An array's default bounds hold one position; these hold none.)
  auto empty = [](Word8 n) {
    Mixed x;
    x.n = n;
    x.arr = Data::Array::listArray<Int>({0, -1}, std::vector<Mixed>{});
    return x;
  };
  Mixed leaf = empty(1);
  Mixed m = empty(2);
  m.seq = Data::Sequence::fromList(std::vector<Mixed>{leaf});
  m.ints = Data::IntMap::fromList(std::vector<std::pair<Int, Mixed>>{{-3, leaf}});
  m.maybes = {std::nullopt, leaf};
  m.byByte = {{5, leaf}};
  m.triples = {{6, leaf, 7}};
  m.firsts = {Data::Monoid::First<Mixed>{leaf}};
  m.arr = Data::Array::listArray<Int>({1, 1}, std::vector<Mixed>{leaf});
  Mixed top = empty(0);
  top.maybes = {m};
  ByteString b = S::encode(top);
  // The leaf alone, and each container's layout around it.
  std::string l = toHex(S::encode(leaf));
  EXPECT_EQ(l, "01" "0000000000000000" "0000000000000000" "0000000000000000" "0000000000000000"
               "0000000000000000" "0000000000000000" "0000000000000000" "ffffffffffffffff" "0000000000000000");
  EXPECT_EQ(toHex(S::encode(m)), "02" "0000000000000001" + l + "0000000000000001" "fffffffffffffffd" + l +
                                     "0000000000000002" "00" "01" + l +
                                     "0000000000000001" "05" + l + "0000000000000001" "06" + l + "07" +
                                     "0000000000000001" "01" + l +
                                     "0000000000000001" "0000000000000001" "0000000000000001" + l);
  auto back = S::decode<Mixed>(b);
  ASSERT_TRUE(back.isRight()) << back.left();
  EXPECT_TRUE(S::encode(back.right()) == b);
  expectChunkedReads(S::get<Mixed>(), b, 0, "", "");
  // Either holds its part after its tag, on either side.
  using E = Data::Either::Either<Word8, Rose>;
  for (const E& e : {E(Data::Either::Left<Word8>{4}), E(Data::Either::Right<Rose>{Rose{2, {Rose{3, {}}}}})}) {
    ByteString eb = S::encode(e);
    EXPECT_EQ(toHex(eb), e.isLeft() ? "0004"
                                    : "01" "0000000000000002" "0000000000000001" "0000000000000003" "0000000000000000");
    expectSameInChunks(S::get<E>(), eb, "an either");
  }
}


using grainpack_late::lateChain;
// A document of objects and lists nested n deep, with texts beside them.
Doc docs(Int n) {
  Doc d = str("end");
  for (Int i = 1; i < n; ++i) {
    if (i % 2) {
      std::vector<std::pair<ByteString, Doc>> fs;
      fs.emplace_back(text("k"), std::move(d));
      fs.emplace_back(text(i % 3 ? "t" : ""), str("v"));
      d = obj(std::move(fs));
    } else {
      std::vector<Doc> items;
      items.push_back(str("w"));
      items.push_back(std::move(d));
      d = Arr{std::move(items)};
    }
  }
  return d;
}

TEST(GrainpackNesting, InChunks) {
  // Whole, in chunks of 1, 7 and 64 bytes, cut short and damaged: the same
  // value or failure, within the heap bound of any read.
  ByteString roses = S::encode(bushy(500));
  // The last kid's count made to claim far more than the input holds.
  expectChunkedReads(S::get<Rose>(), roses, roses.size() - 8, "ffffffffffffffff", tooFew);
  // The subtree before the field: the innermost count made huge.
  ByteString lates = S::encode(lateChain(299));
  expectChunkedReads(S::get<Late>(), lates, 8 * 299, "7fffffffffffffff", tooFew);
  // A tag past the three constructors, innermost (the text "end").
  ByteString d = S::encode(docs(300));
  std::string dh = toHex(d);
  Int innermost = static_cast<Int>(dh.find("000000000000000003656e64") / 2);
  expectChunkedReads(S::get<Doc>(), d, innermost, "03", unknown);
  Holder h{bushy(50), {docs(40), str("s")}, {{1, lateChain(30)}, {2, lateChain(3)}}, 7};
  ByteString hb = S::encode(h);
  expectChunkedReads(S::get<Holder>(), hb, hb.size() - 1, "", "");
  // Lists and maps of them, as entry points.
  expectChunkedReads(S::get<std::vector<Doc>>(), S::encode(h.docs), 0, "", "");
  expectChunkedReads(S::get<std::map<Word8, Late>>(), S::encode(h.lates), 0, "", "");
}

// Reads b in chunks of 5 bytes; at every 40th suspension the continuation
// also takes all the rest at once. Both roads must give b's value, neither
// disturbing the other: the number of such forks, or -1 when one failed.
template <class T>
Int forkedRead(const ByteString& b) {
  auto r = G::runGetPartial(S::get<T>(), BS::take(5, b));
  Int forks = 0;
  for (Int at = 5, k = 0; r.isPartial(); at += 5, ++k) {
    if (k % 40 == 0) {
      auto rest = r.partial().continuation(BS::drop(at, b));
      if (!rest.isDone() || !(S::encode(rest.done().value) == b)) return -1;
      ++forks;
    }
    auto next = r.partial().continuation(at < b.size() ? BS::take(5, BS::drop(at, b)) : ByteString());
    r = std::move(next);
  }
  return r.isDone() && S::encode(r.done().value) == b ? forks : -1;
}

TEST(GrainpackNesting, AContinuationAppliedTwice) {
  EXPECT_GT(forkedRead<Late>(S::encode(lateChain(400))), 10);
  EXPECT_GT(forkedRead<Doc>(S::encode(docs(300))), 10);
  EXPECT_GT(forkedRead<Rose>(S::encode(bushy(400))), 10);
}

TEST(GrainpackNesting, InsideOtherReaders) {
  // Labels, backtracking, repetition and blocks around a reader of values
  // that nest: whole and in chunks alike.
  ByteString one = S::encode(bushy(30));
  ByteString two = BS::append(one, S::encode(Rose{5, {}}));
  auto count = [](const std::vector<Rose>& rs) { return static_cast<Int>(rs.size()); };
  expectSameInChunks(G::fmap(count, G::many(S::get<Rose>())), BS::append(two, hex("01")), "many");
  expectSameInChunks(G::getTwoOf(S::get<Rose>(), S::get<Rose>()), two, "two in a row");
  expectSameInChunks(G::lookAhead(S::get<Rose>()), one, "lookAhead");
  expectSameInChunks(G::isolate(one.size(), S::get<Rose>()), one, "isolate");
  EXPECT_EQ(failure(G::runGet(G::isolate(one.size() + 1, S::get<Rose>()), BS::append(one, hex("00")))),
            "Failed reading: not all bytes parsed in isolate\nEmpty call stack\n");
  // A document whose innermost tag is bad: its failure under a label, and an
  // alternative that reads the same bytes otherwise.
  ByteString d = S::encode(docs(40));
  ByteString bad = patched(d, static_cast<Int>(toHex(d).find("000000000000000003656e64") / 2), "07");
  EXPECT_EQ(failure(G::runGet(G::label("doc", S::get<Doc>()), bad)),
            "Failed reading: Unknown encoding for constructor\nFrom:\tdoc\n\n");
  auto size = [](const Doc&) { return Int{-1}; };
  auto bytes = [](const ByteString& b) { return b.size(); };
  G::Get<Int> either = G::mplus(G::fmap(size, S::get<Doc>()), G::fmap(bytes, G::getBytes(bad.size())));
  expectSameInChunks(either, bad, "the alternative");
  EXPECT_EQ(G::runGet(either, bad).right(), bad.size());
  expectSameInChunks(either, d, "the first alternative");
}

TEST(GrainpackNesting, DamagedInput) {
  // Each fails as the same read of a type without nesting would, whole and
  // in chunks, with memory bounded by the input.
  ByteString r = S::encode(Rose{1, {Rose{2, {}}}});
  ByteString d = S::encode(obj({{text("k"), Arr{{str("v")}}}}));
  struct Case {
    const char* what;
    G::Get<Int> reader;
    ByteString input;
    std::string message;
  };
  auto ofRose = G::fmap([](const Rose& x) { return x.label; }, S::get<Rose>());
  auto ofDoc = G::fmap([](const Doc& x) { return static_cast<Int>(x.variant().index()); }, S::get<Doc>());
  std::vector<Case> cases{
      {"a count beyond the input", ofRose, patched(r, 8, "7fffffffffffffff"), tooFew},
      {"the largest count", ofRose, patched(r, 24, "ffffffffffffffff"), tooFew},
      {"a tag past the constructors", ofDoc, patched(d, 0, "03"), unknown},
      {"a tag past them as a map's value", ofDoc, patched(d, 18, "ff"), unknown},
      {"a tag past them in a list", ofDoc, patched(d, 27, "03"), unknown},
      {"cut in the innermost count", ofRose, BS::take(r.size() - 3, r), tooFew},
      {"nothing at all", ofDoc, ByteString(), tooFew},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failure(G::runGet(c.reader, c.input)), c.message) << c.what;
    expectSameInChunks(c.reader, c.input, c.what);
  }
}

}  // namespace nesting_tests

// A hand-written instance for a type that holds itself (not described):
// its list of itself is read by a reader made when first run.
namespace nesting_shapes {
struct Hand {
  tarnik::Data::Int::Int v = 0;
  std::vector<Hand> kids;
};
}  // namespace nesting_shapes
template <>
struct tarnik::Data::Serialize::Serialize<nesting_shapes::Hand> {
  using Hand = nesting_shapes::Hand;
  static P::Put put(const Hand& h) {
    return P::opStarGreater(P::putInt64be(h.v), P::putListOf([](const Hand& k) { return put(k); }, h.kids));
  }
  static G::Get<Hand> get() {
    static const G::Get<Hand> g =
        G::liftA2([](Int v, std::vector<Hand> kids) { return Hand{v, std::move(kids)}; }, G::getInt64be(),
                  G::getListOf(G::delay([] { return g; })));
    return g;
  }
};

namespace nesting_tests {

TEST(GrainpackNesting, AHandWrittenInstanceNamesItsOwnReader) {
  nesting_shapes::Hand h{1, {{2, {}}, {3, {{4, {}}}}}};
  ByteString b = S::encode(h);
  // The bytes of the described rose with the same labels.
  EXPECT_TRUE(b == S::encode(Rose{1, {Rose{2, {}}, Rose{3, {Rose{4, {}}}}}}));
  expectSameInChunks(S::get<nesting_shapes::Hand>(), b, "a hand-written instance");
}

}  // namespace nesting_tests

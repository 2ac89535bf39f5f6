// The walks over descriptions of types that hold themselves: each gives what
// it gives the same shape written without self-reference (the twins of
// tests/support/SelfHolding.hpp).
#include <Data/Derive.hpp>
#include <Data/Set.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "support/SelfHolding.hpp"

using namespace tarnik;

namespace selfholding_tests {

namespace SH = tarnik::selfholding;
using Data::Int::Int;
using Data::Ord::Ordering;

// All six walks must accept T: showing, reading, equality, ordering, hashing and deep evaluation.
template <class T>
constexpr bool walked = Text::Show::IsShow<T> && Text::Read::IsRead<T> && Data::Eq::IsEq<T> && Data::Ord::IsOrd<T> &&
                        Data::Hashable::IsHashable<T> && Control::DeepSeq::IsNFData<T>;

// The tuple type travels inside std::type_identity, so the lambda can deduce the list of shapes
// without building a tuple; the fold then asks for both the self-holding type and its twin of
// every shape.
static_assert([]<class... S>(std::type_identity<std::tuple<S...>>) {
  return ((walked<typename S::Type> && walked<typename S::Twin>) && ...);
}(std::type_identity<SH::Shapes>{}));
// An instance must also carry through containers and pairs around such types.
static_assert(walked<std::vector<SH::Rose>> && walked<std::optional<SH::Value>> &&
              walked<Data::Map::Map<Int, SH::Stmt>> && walked<std::pair<SH::Block, SH::Rose>>);
static_assert(Data::Derive::HoldsItself<SH::Rose> && Data::Derive::HoldsItself<SH::Value> &&
              Data::Derive::HoldsItself<SH::Branch> && Data::Derive::HoldsItself<SH::Stmt> &&
              Data::Derive::HoldsItself<SH::Block>);
// Containing a type that holds itself is not enough: Forest has Rose parts, but no path from them
// leads back to Forest.
static_assert(!Data::Derive::HoldsItself<SH::Forest> && !Data::Derive::HoldsItself<SH::Pick> &&
              !Data::Derive::HoldsItself<SH::Grove> && !Data::Derive::HoldsItself<SH::Leaf> &&
              !Data::Derive::HoldsItself<SH::RoseShape::Twin>);

// A part without any instance: every check says no, without an error of its
// own.
using SH::Knot;
using SH::Loop;
using SH::Opaque;
using SH::Tangle;
// Each instance is denied on its own; negating walked would be satisfied by a single missing one.
template <class T>
constexpr bool walkedByNone = !Text::Show::IsShow<T> && !Text::Read::IsRead<T> && !Data::Eq::IsEq<T> &&
                              !Data::Ord::IsOrd<T> && !Data::Hashable::IsHashable<T> && !Control::DeepSeq::IsNFData<T>;
static_assert(walkedByNone<Knot> && walkedByNone<std::vector<Knot>> && walkedByNone<Loop> && walkedByNone<Tangle>);

// A part with equality only: the other walks say no.
struct Tally {
  Int n = 0;
  // Equality is the sole instance here, so Ring can be compared for equality but fails every other
  // walk at its tally field.
  bool operator==(const Tally&) const = default;
};
struct Ring {
  Tally tally;
  // A vector may be declared with an element type that is still incomplete, which lets Ring hold
  // itself.
  std::vector<Ring> kids;
};
// Lookup by argument reaches this function in Ring's own namespace, because Ring is a template
// argument of the std::type_identity passed.
constexpr auto describe(std::type_identity<Ring>) {
  return Data::Derive::record("Ring", Data::Derive::field("tally", &Ring::tally),
                              Data::Derive::field("kids", &Ring::kids));
}
static_assert(Data::Eq::IsEq<Ring> && !Data::Ord::IsOrd<Ring> && !Text::Show::IsShow<Ring> &&
              !Data::Hashable::IsHashable<Ring> && !Control::DeepSeq::IsNFData<Ring>);

// Showing one is refused naming the part without a text form and the types
// it sits in.
template <class... Path>
using NoTextForm =
    Text::Show::refusal::this_type_has_no_text_form_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Show_instance<
        Path...>;
// The refused call must still compile inside decltype: its return type is the refusal, whose
// arguments run from the failing part outwards, here Opaque inside Knot.
static_assert(std::same_as<decltype(Text::Show::show(std::declval<const Knot&>())), NoTextForm<Opaque, Knot>>);
static_assert(std::same_as<decltype(Text::Show::show(std::declval<const Loop&>())),
                           NoTextForm<Opaque, Tangle, std::vector<Tangle>, Loop>>);
// The path names Ring once: its kids field leads back to Ring, but the failing part is found
// directly in tally.
static_assert(std::same_as<decltype(Text::Show::show(std::declval<const std::optional<Ring>&>())),
                           NoTextForm<Tally, Ring, std::optional<Ring>>>);

// So are the other walks, each by its own refusal: the part without the
// instance first, then the types it sits in (a container whose instance
// waits only for its elements' included), out to the one handed over.
namespace EqR = Data::Eq::refusal;
namespace OrdR = Data::Ord::refusal;
namespace HashR = Data::Hashable::refusal;
namespace ReadR = Text::Read::refusal;
namespace DeepR = Control::DeepSeq::refusal;
template <class... Path>
using NoEquality =
    EqR::this_type_has_no_equality_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Cpp_eq_operator_or_an_Eq_instance<
        Path...>;
template <class... Path>
using NoOrdering =
    OrdR::this_type_has_no_ordering_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Cpp_three_way_operator_or_an_Ord_instance<
        Path...>;
// Used when the failing part lacks equality as well, as Opaque does; Tally has equality, so it is
// reported through NoOrdering.
template <class... Path>
using NoOrderingNorEquality = OrdR::
    this_type_has_neither_ordering_nor_equality_describe_it_and_include_Data_Derive_hpp_or_give_it_a_defaulted_Cpp_three_way_operator_or_Eq_and_Ord_instances<
        Path...>;
template <class... Path>
using NoHashing =
    HashR::this_type_has_no_hashing_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Hashable_instance<Path...>;
// The same split for hashing: Opaque lands here, whereas Tally, which can be compared for
// equality, lands in NoHashing.
template <class... Path>
using NoHashingNorEquality = HashR::
    this_type_has_neither_hashing_nor_equality_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Cpp_eq_operator_and_a_Hashable_instance<
        Path...>;
template <class... Path>
using NoReading = ReadR::this_type_has_no_reader_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Read_instance<Path...>;
template <class... Path>
using NoDeepEvaluation =
    DeepR::this_type_has_no_deep_evaluation_describe_it_and_include_Data_Derive_hpp_or_give_it_an_NFData_instance<Path...>;

// These aliases name the type a call would return without running it, so a refusal can be compared
// with the expected one at compile time.
template <class T>
using Eq = decltype(Data::Eq::opEqualEqual(std::declval<const T&>(), std::declval<const T&>()));
template <class T>
using Ne = decltype(Data::Eq::opSlashEqual(std::declval<const T&>(), std::declval<const T&>()));
template <class T>
using Compare = decltype(Data::Ord::compare(std::declval<const T&>(), std::declval<const T&>()));
template <class T>
using Less = decltype(Data::Ord::opLess(std::declval<const T&>(), std::declval<const T&>()));
template <class T>
using Hash = decltype(Data::Hashable::hash(std::declval<const T&>()));
template <class T>
using HashWithSalt = decltype(Data::Hashable::hashWithSalt(0, std::declval<const T&>()));
// The reading calls have no value to deduce T from, so it is given explicitly; the empty text is
// never read.
template <class T>
using ReadOne = decltype(Text::Read::read<T>(""));
template <class T>
using ReadMaybe = decltype(Text::Read::readMaybe<T>(""));
template <class T>
using Reads = decltype(Text::Read::reads<T>(""));
template <class T>
using Rnf = decltype(Control::DeepSeq::rnf(std::declval<const T&>()));
template <class T>
using DeepSeq = decltype(Control::DeepSeq::deepseq(std::declval<const T&>(), 0));

static_assert(std::same_as<Eq<Knot>, NoEquality<Opaque, Knot>> && std::same_as<Ne<Knot>, NoEquality<Opaque, Knot>>);
static_assert(std::same_as<Eq<Loop>, NoEquality<Opaque, Tangle, std::vector<Tangle>, Loop>>);
static_assert(std::same_as<Compare<Knot>, NoOrderingNorEquality<Opaque, Knot>> &&
              std::same_as<Less<Loop>, NoOrderingNorEquality<Opaque, Tangle, std::vector<Tangle>, Loop>>);
// The two operations go through different containers, yet both paths start at Tally and end at the
// type handed over.
static_assert(std::same_as<Compare<std::optional<Ring>>, NoOrdering<Tally, Ring, std::optional<Ring>>> &&
              std::same_as<Less<Data::Map::Map<Int, Ring>>, NoOrdering<Tally, Ring, Data::Map::Map<Int, Ring>>>);
static_assert(std::same_as<Hash<Knot>, NoHashingNorEquality<Opaque, Knot>> &&
              std::same_as<HashWithSalt<Loop>, NoHashingNorEquality<Opaque, Tangle, std::vector<Tangle>, Loop>>);
static_assert(std::same_as<Hash<std::optional<Ring>>, NoHashing<Tally, Ring, std::optional<Ring>>>);
static_assert(std::same_as<ReadOne<Knot>, NoReading<Opaque, Knot>> &&
              std::same_as<ReadMaybe<Loop>, NoReading<Opaque, Tangle, std::vector<Tangle>, Loop>> &&
              std::same_as<Reads<std::optional<Ring>>, NoReading<Tally, Ring, std::optional<Ring>>>);
static_assert(std::same_as<Rnf<Knot>, NoDeepEvaluation<Opaque, Knot>> &&
              std::same_as<DeepSeq<std::optional<Ring>>, NoDeepEvaluation<Tally, Ring, std::optional<Ring>>>);
// A type with no instance at all for its parts to wait for is named itself.
static_assert(std::same_as<Eq<Opaque>, NoEquality<Opaque>> &&
              std::same_as<decltype(Text::Show::show(std::declval<const std::unordered_map<Int, Int>&>())),
                           NoTextForm<std::unordered_map<Int, Int>>>);

// The values of shape S with their twins.
template <class S>
std::vector<std::pair<typename S::Type, typename S::Twin>> withTwins() {
  std::vector<std::pair<typename S::Type, typename S::Twin>> out;
  for (auto& x : S::samples()) {
    // The twin is built first, since the next line moves x away.
    auto t = S::twin(x);
    out.emplace_back(std::move(x), std::move(t));
  }
  return out;
}

// Precedence 11 is that of a constructor's argument, where compound forms need brackets; 0 is the
// outermost, where they do not.
template <class T>
std::string shownAt(Int d, const T& x) {
  std::string out;
  Text::Show::showsPrec(d, x, out);
  return out;
}

TEST(SelfHolding, ShowsAsTheTwin) {
  SH::forEachShape<SH::Shapes>([]<class S>() {
    std::vector<typename S::Type> xs;
    std::vector<typename S::Twin> ts;
    for (const auto& [x, t] : withTwins<S>()) {
      // Both precedences matter, because brackets depend on them; the lists gathered below check
      // the elements once more inside a container.
      for (Int d : {0, 11}) EXPECT_EQ(shownAt(d, x), shownAt(d, t));
      xs.push_back(x);
      ts.push_back(t);
    }
    EXPECT_EQ(Text::Show::show(xs), Text::Show::show(ts));
  });
}

TEST(SelfHolding, ShowsEachShapeInTheDescribedForm) {
  struct Case {
    std::string shown;
    std::string expected;
  };
  // Written-out texts catch a mistake that a type and its twin would share. In the second case
  // precedence 11 brackets the whole Branch, while inside the list Leaf 2 stands bare and Leaf
  // (-1) brackets its negative number.
  const Case cases[] = {
      {Text::Show::show(SH::RoseShape::samples()[3]),
       "Rose {label = 0, kids = [Rose {label = 0, kids = []},Rose {label = 2, kids = [Rose {label = -4, kids = "
       "[]}]}]}"},
      {shownAt(11, SH::ValueShape::samples()[4]),
       "(Branch (fromList [(1,Leaf 2),(3,Branch (fromList [(0,Leaf (-1))]))]))"},
      {shownAt(11, SH::ValueShape::samples()[0]), "(Leaf (-2))"},
      {Text::Show::show(SH::StmtShape::samples()[3]),
       "Stmt {line = 0, nested = Just (Block {body = [Stmt {line = 1, nested = Just (Block {body = [Stmt {line = -3, "
       "nested = Nothing}]})}]})}"},
      {Text::Show::show(SH::ForestShape::samples()[2]),
       "Forest {tag = 0, trees = [Rose {label = 0, kids = [Rose {label = 1, kids = []}]},Rose {label = -1, kids = "
       "[]}]}"},
      {Text::Show::show(SH::PickShape::samples()[3]), "Pick (Just (Branch (fromList [(0,Branch (fromList []))])))"},
      {Text::Show::show(SH::GroveShape::samples()[1]), "Grove {byId = fromList [(1,Rose {label = 0, kids = []})]}"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected);
}

TEST(SelfHolding, ReadsBackWhatItShows) {
  SH::forEachShape<SH::Shapes>([]<class S>() {
    using T = typename S::Type;
    std::vector<T> xs = S::samples();
    for (const T& x : xs) {
      const std::string text = Text::Show::show(x);
      // Three spellings of one value must read alike: plain, in brackets with blanks, and as shown
      // at precedence 11.
      for (const std::string& form : {text, "( " + text + " )", shownAt(11, x)}) {
        std::optional<T> back = Text::Read::readMaybe<T>(form);
        // A failed ASSERT returns from the lambda, so an empty back is not dereferenced below.
        ASSERT_TRUE(back.has_value()) << form;
        EXPECT_TRUE(Data::Eq::opEqualEqual(*back, x)) << form;
      }
      // Cut short, it reads as nothing.
      EXPECT_FALSE(Text::Read::readMaybe<T>(text.substr(0, text.size() - 1)).has_value()) << text;
    }
    // The list is read in one go, so each element's reader must stop exactly where the next comma
    // or bracket begins.
    auto list = Text::Read::readMaybe<std::vector<T>>(Text::Show::show(xs));
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(Data::Eq::opEqualEqual(*list, xs));
  });
}

// The samples are in ascending order; every relation agrees with it and
// with the twins.
TEST(SelfHolding, ComparesAsTheTwin) {
  SH::forEachShape<SH::Shapes>([]<class S>() {
    auto xs = withTwins<S>();
    // A second set of samples makes equal values that are separate objects, so a match cannot rest
    // on identity.
    auto again = S::samples();
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const auto& [x, t] = xs[i];
      EXPECT_TRUE(Data::Eq::opEqualEqual(x, again[i]));
      EXPECT_EQ(Data::Ord::compare(x, again[i]), Data::Ord::EQ);
      for (std::size_t j = 0; j < xs.size(); ++j) {
        const auto& [y, u] = xs[j];
        // Position decides the answer: for i = 0 and j = 2 it is LT, and the swapped pair, met
        // later in the loops, must give GT.
        const Ordering expected = i < j ? Data::Ord::LT : i == j ? Data::Ord::EQ : Data::Ord::GT;
        EXPECT_EQ(Data::Ord::compare(x, y), expected) << i << " " << j;
        EXPECT_EQ(Data::Ord::compare(t, u), expected) << i << " " << j;
        EXPECT_EQ(Data::Eq::opEqualEqual(x, y), i == j);
        EXPECT_EQ(Data::Eq::opSlashEqual(x, y), i != j);
        EXPECT_EQ(Data::Ord::opLess(x, y), i < j);
        EXPECT_EQ(Data::Ord::opLessEqual(x, y), i <= j);
        EXPECT_EQ(Data::Ord::opGreater(x, y), i > j);
        EXPECT_EQ(Data::Ord::opGreaterEqual(x, y), i >= j);
        // Compared through their texts, so a mismatch is printed readably. For i = 1 and j = 3 max
        // must show sample 3, and min sample 1.
        EXPECT_EQ(Text::Show::show(Data::Ord::max(x, y)), Text::Show::show(xs[std::max(i, j)].first));
        EXPECT_EQ(Text::Show::show(Data::Ord::min(x, y)), Text::Show::show(xs[std::min(i, j)].first));
      }
    }
  });
}

// An ordered set of them keeps one of each, in their order.
TEST(SelfHolding, OrderedSetsTakeThem) {
  SH::forEachShape<SH::Shapes>([]<class S>() {
    std::vector<typename S::Type> xs = S::samples();
    // Descending, then ascending: samples a, b, c go in as c, b, a, a, b, c, so the set has to
    // sort as well as drop the repeats.
    std::vector<typename S::Type> twice(xs.rbegin(), xs.rend());
    twice.insert(twice.end(), xs.begin(), xs.end());
    auto set = Data::Set::fromList(twice);
    // The equal size also keeps xs[i++] below within bounds.
    ASSERT_EQ(Data::Set::size(set), static_cast<Int>(xs.size()));
    std::size_t i = 0;
    for (const auto& x : set) EXPECT_TRUE(Data::Eq::opEqualEqual(x, xs[i++]));
    for (const auto& x : xs) EXPECT_TRUE(Data::Set::member(x, set));
  });
}

TEST(SelfHolding, HashesAsTheTwin) {
  SH::forEachShape<SH::Shapes>([]<class S>() {
    std::vector<Int> hashes;
    for (const auto& [x, t] : withTwins<S>()) {
      EXPECT_EQ(Data::Hashable::hash(x), Data::Hashable::hash(t));
      EXPECT_EQ(Data::Hashable::hashWithSalt(42, x), Data::Hashable::hashWithSalt(42, t));
      hashes.push_back(Data::Hashable::hash(x));
    }
    // Each unordered pair is compared once. Hashes may collide in general; the test asks only that
    // these samples do not.
    for (std::size_t i = 0; i < hashes.size(); ++i)
      for (std::size_t j = i + 1; j < hashes.size(); ++j) EXPECT_NE(hashes[i], hashes[j]) << i << " " << j;
  });
}

// Deep evaluation forces every deferred field, in field order, and raises the
// first failure.
TEST(SelfHolding, EvaluatesDeeply) {
  // The samples only need to evaluate without raising; order and failure are checked on Thunks
  // below.
  SH::forEachShape<SH::Shapes>([]<class S>() {
    for (const auto& x : S::samples()) Control::DeepSeq::rnf(x);
  });
  auto order = std::make_shared<std::vector<Int>>();
  auto cell = [order](Int n) {
    return Data::Lazy::delay([order, n] {
      // The number is recorded before the throw, so a failing cell still shows up in order.
      order->push_back(n);
      if (n < 0) throw std::runtime_error("failed " + std::to_string(n));
      return n;
    });
  };
  using SH::Thunks;
  // Cell 1 is the root, 2 its first child with 3 below it, and 4 its second child; a parent comes
  // before its children and each subtree is finished before the next.
  Thunks tree{cell(1), {Thunks{cell(2), {Thunks{cell(3), {}}}}, Thunks{cell(4), {}}}};
  Control::DeepSeq::rnf(tree);
  EXPECT_EQ(*order, (std::vector<Int>{1, 2, 3, 4}));
  order->clear();
  // After 5 the first child raises on -6, which ends the walk, so -7 must never be recorded.
  Thunks failing{cell(5), {Thunks{cell(-6), {}}, Thunks{cell(-7), {}}}};
  try {
    Control::DeepSeq::rnf(failing);
    ADD_FAILURE() << "no failure raised";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "failed -6");
  }
  EXPECT_EQ(*order, (std::vector<Int>{5, -6}));
}

}  // namespace selfholding_tests

// How far a split reads its input: inputs whose cells after a few elements
// raise when they are made, read piece by piece until that raise.
#include <Data/List/Split.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Named, so that its using-directives and helpers stay out of the files beside it.
namespace split_demand_tests {

using namespace tarnik;
using namespace Data::List::Split;
using Data::List::List;

// What a cell past the end of the given elements raises.
struct Bottom {};

// Elements whose comparisons are counted: the delimiters' tests of them.
struct E {
  int v;
};
Int comparisons = 0;
bool operator==(const E& a, const E& b) {
  ++comparisons;
  return a.v == b.v;
}

Int bottomsMade = 0;

// The elements, then a cell that raises `Bottom` when it is made.
List<E> thenBottom(const std::vector<int>& elements) {
  List<E> xs = List<E>::delay([]() -> List<E> {
    ++bottomsMade;
    throw Bottom{};
  });
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) xs = Data::List::cons(E{*it}, std::move(xs));
  return xs;
}

List<E> L(std::initializer_list<int> xs) {
  std::vector<E> v;
  for (int x : xs) v.push_back(E{x});
  return Data::List::fromRange(v);
}

// The pieces read in turn, each to its end, until `Bottom` is raised, which
// shows as "!": "[] [1,2] [3!" is two whole pieces and the start of a third.
std::string readUntilBottom(const List<List<E>>& pieces) {
  std::string out;
  try {
    for (List<List<E>> at = pieces;;) {
      const Data::List::Cons<List<E>>* c = at.cell();
      if (c == nullptr) return out;
      out += out.empty() ? "[" : " [";
      const char* comma = "";
      for (List<E> xs = c->head.force();;) {
        const Data::List::Cons<E>* e = xs.cell();
        if (e == nullptr) break;
        out += comma + std::to_string(e->head.force().v);
        comma = ",";
        List<E> next = e->tail;
        xs = std::move(next);
      }
      out += "]";
      List<List<E>> next = c->tail;
      at = std::move(next);
    }
  } catch (const Bottom&) {
    out += out.empty() || out.back() != ']' ? "!" : " !";
  }
  return out;
}

bool isZero(const E& x) { return x == E{0}; }

using SplitOf = std::function<List<List<E>>(List<E>)>;

TEST(SplitDemand, EachPieceComesOnceTheCellsItNeedsAreRead) {
  // The inputs: these elements, then the raising cell.
  const std::vector<std::vector<int>> inputs = {{0}, {0, 0}, {0, 1}, {1, 0}, {1, 0, 0}};
  struct Row {
    const char* name;
    SplitOf split;
    Int predicates;  // per position of the input
    std::vector<std::string> read;  // one per input
  };
  const Splitter<E> zero = oneOf(L({0}));
  const std::vector<Row> rows = {
      // A match of elements is a piece once they are read: the cell after
      // it is read for what follows it.
      {"splitOn [0]", [](List<E> xs) { return splitOn(L({0}), xs); }, 1,
       {"[] !", "[] [] !", "[] [1!", "[1] !", "[1] [] !"}},
      {"splitOn [0,0]", [](List<E> xs) { return splitOn(L({0, 0}), xs); }, 2,
       {"!", "[] !", "[0,1!", "[1!", "[1] !"}},
      // An empty match takes the element after it as text.
      {"splitOn []", [](List<E> xs) { return splitOn(L({}), xs); }, 0,
       {"[] [0] !", "[] [0] [0] !", "[] [0] [1] !", "[] [1] [0] !", "[] [1] [0] [0] !"}},
      {"split (oneOf [0])", [&](List<E> xs) { return split(zero, xs); }, 1,
       {"[] [0] !", "[] [0] [] [0] !", "[] [0] [1!", "[1] [0] !", "[1] [0] [] [0] !"}},
      {"split (onSublist [0,0])", [](List<E> xs) { return split(onSublist(L({0, 0})), xs); }, 2,
       {"!", "[] [0,0] !", "[0,1!", "[1!", "[1] [0,0] !"}},
      {"split (onSublist [])", [](List<E> xs) { return split(onSublist(L({})), xs); }, 0,
       {"[] [] [0] !", "[] [] [0] [] [0] !", "[] [] [0] [] [1] !", "[] [] [1] [] [0] !",
        "[] [] [1] [] [0] [] [0] !"}},
      {"split (whenElt (== 0))", [](List<E> xs) { return split(whenElt<E>(isZero), xs); }, 1,
       {"[] [0] !", "[] [0] [] [0] !", "[] [0] [1!", "[1] [0] !", "[1] [0] [] [0] !"}},
      // A condensed run streams; whether it goes on is known at the cell after it.
      {"condense", [&](List<E> xs) { return split(condense(zero), xs); }, 1,
       {"[] [0!", "[] [0,0!", "[] [0] [1!", "[1] [0!", "[1] [0,0!"}},
      {"dropDelims . condense", [&](List<E> xs) { return split(dropDelims(condense(zero)), xs); }, 1,
       {"[] !", "[] !", "[] [1!", "[1] !", "[1] !"}},
      {"dropDelims", [&](List<E> xs) { return split(dropDelims(zero), xs); }, 1,
       {"[] !", "[] [] !", "[] [1!", "[1] !", "[1] [] !"}},
      {"dropInnerBlanks", [&](List<E> xs) { return split(dropInnerBlanks(zero), xs); }, 1,
       {"[] [0] !", "[] [0] [0] !", "[] [0] [1!", "[1] [0] !", "[1] [0] [0] !"}},
      {"dropInitBlank", [&](List<E> xs) { return split(dropInitBlank(zero), xs); }, 1,
       {"[0] !", "[0] [] [0] !", "[0] [1!", "[1] [0] !", "[1] [0] [] [0] !"}},
      // A blank piece comes once the next chunk shows it is not the last.
      {"dropFinalBlank", [&](List<E> xs) { return split(dropFinalBlank(zero), xs); }, 1,
       {"[] [0] !", "[] [0] [] [0] !", "[] [0] [1!", "[1] [0] !", "[1] [0] [] [0] !"}},
      {"dropBlanks", [&](List<E> xs) { return split(dropBlanks(zero), xs); }, 1,
       {"[0!", "[0,0!", "[0] [1!", "[1] [0!", "[1] [0,0!"}},
      // A delimiter kept on the left waits for the chunk after it.
      {"keepDelimsL", [&](List<E> xs) { return split(keepDelimsL(zero), xs); }, 1,
       {"[] !", "[] [0] !", "[] [0,1!", "[1] !", "[1] [0] !"}},
      {"keepDelimsR", [&](List<E> xs) { return split(keepDelimsR(zero), xs); }, 1,
       {"[0] !", "[0] [0] !", "[0] [1!", "[1,0] !", "[1,0] [0] !"}},
      // Condensed, a delimiter is always followed by a text: the joined
      // piece starts at once.
      {"keepDelimsL . condense", [&](List<E> xs) { return split(keepDelimsL(condense(zero)), xs); }, 1,
       {"[] [0!", "[] [0,0!", "[] [0,1!", "[1] [0!", "[1] [0,0!"}},
      {"keepDelimsR . condense", [&](List<E> xs) { return split(keepDelimsR(condense(zero)), xs); }, 1,
       {"[0!", "[0,0!", "[0] [1!", "[1,0!", "[1,0,0!"}},
      {"startsWith [0]", [](List<E> xs) { return split(startsWith(L({0})), xs); }, 1,
       {"!", "[0] !", "[0,1!", "[1] !", "[1] [0] !"}},
      {"endsWith [0]", [](List<E> xs) { return split(endsWith(L({0})), xs); }, 1,
       {"[0] !", "[0] [0] !", "[0] [1!", "[1,0] !", "[1,0] [0] !"}},
      {"wordsBy (== 0)", [](List<E> xs) { return wordsBy(isZero, xs); }, 1, {"!", "!", "[1!", "[1] !", "[1] !"}},
      {"linesBy (== 0)", [](List<E> xs) { return linesBy(isZero, xs); }, 1, {"!", "[] !", "[] [1!", "[1] !", "[1] !"}},
      {"endBy [0]", [](List<E> xs) { return endBy(L({0}), xs); }, 1, {"!", "[] !", "[] [1!", "[1] !", "[1] !"}},
      {"endByOneOf [0]", [](List<E> xs) { return endByOneOf(L({0}), xs); }, 1,
       {"!", "[] !", "[] [1!", "[1] !", "[1] !"}},
      // Counted pieces end where their count does; only splitPlaces with
      // counts left, and chunksOf, look for more input after a piece.
      {"chunksOf 2", [](List<E> xs) { return chunksOf(2, xs); }, 0,
       {"[0!", "[0,0] !", "[0,1] !", "[1,0] !", "[1,0] [0!"}},
      {"splitPlaces [2,1]", [](List<E> xs) { return splitPlaces(List<Int>{2, 1}, xs); }, 0,
       {"[0!", "[0,0] !", "[0,1] !", "[1,0] !", "[1,0] [0]"}},
      {"splitPlacesBlanks [2,0]", [](List<E> xs) { return splitPlacesBlanks(List<Int>{2, 0}, xs); }, 0,
       {"[0!", "[0,0] []", "[0,1] []", "[1,0] []", "[1,0] []"}},
      {"divvy 2 1", [](List<E> xs) { return divvy(2, 1, xs); }, 0,
       {"!", "[0,0] !", "[0,1] !", "[1,0] !", "[1,0] [0,0] !"}},
  };
  for (const Row& row : rows)
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      comparisons = 0;
      bottomsMade = 0;
      List<List<E>> pieces = row.split(thenBottom(inputs[i]));
      const std::string read = readUntilBottom(pieces);
      EXPECT_EQ(read, row.read[i]) << row.name << " on " << testing::PrintToString(inputs[i]);
      EXPECT_LE(comparisons, row.predicates * static_cast<Int>(inputs[i].size())) << row.name;
      // Read again, nothing is computed again: the same pieces, the same raise.
      const Int compared = comparisons;
      EXPECT_EQ(readUntilBottom(pieces), read) << row.name;
      EXPECT_EQ(comparisons, compared) << row.name;
      EXPECT_EQ(bottomsMade, read.ends_with("!") ? 1 : 0) << row.name;
    }
}

TEST(SplitDemand, TheFirstMatchIsLookedForWhenItIsRead) {
  const Delimiter<E> zero = oneOf(L({0})).delimiter;
  // The prefix streams while the match is not there yet.
  auto [before, match] = breakDelim(zero, thenBottom({1, 2}));
  EXPECT_EQ(readUntilBottom(List<List<E>>{before}), "[1,2!");
  EXPECT_THROW(match.force(), Bottom);
  auto [ones, none] = breakDelim(zero, Data::List::repeat(E{1}));
  EXPECT_EQ(Data::List::length(Data::List::take(1000, ones)), 1000);
  // A match ends the prefix without the cell after it.
  auto [prefix, found] = breakDelim(zero, thenBottom({1, 0}));
  EXPECT_EQ(readUntilBottom(List<List<E>>{prefix}), "[1]");
  ASSERT_TRUE(found.force().has_value());
  EXPECT_EQ(readUntilBottom(List<List<E>>{found.force()->first}), "[0]");
  EXPECT_THROW(found.force()->second.cell(), Bottom);
  // Read match first, prefix second: each position is tried once.
  comparisons = 0;
  auto [late, early] = breakDelim(zero, L({1, 2, 0, 3}));
  EXPECT_EQ(Data::List::length(early.force()->second), 1);
  EXPECT_EQ(Data::List::length(late), 2);
  EXPECT_EQ(comparisons, 3);
}

}  // namespace split_demand_tests

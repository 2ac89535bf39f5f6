/*
 * Checks the list splitter by copying its lazily made pieces into nested vectors and comparing
 * those with expected ones. Literal tables fix the result for chosen inputs, while a second, eager
 * splitter in plain loops supplies the expected pieces for every combination of policies. Further
 * tests force only part of a result, to show that endless or failing inputs are read no further
 * than a piece needs. The text form of splitOn is held against the list form on generated strings,
 * then against a table of broken or partial UTF-8.
 */
#include <Data/List/Split.hpp>
#include <Data/Utf8.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Errors.hpp"

using namespace tarnik;
using namespace Data::List::Split;
using Data::List::List;

namespace {

using Pieces = std::vector<std::vector<int>>;

List<int> L(std::initializer_list<int> xs) { return List<int>(xs); }
// Both ends are included, so range(1, 8) has eight elements; a from above to gives the empty list.
List<int> range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return Data::List::fromRange(v);
}
// Forces every piece to its end, so the argument must be finite, and an exception raised while a
// cell is made escapes from here.
Pieces pieces(List<List<int>> xss) {
  Pieces out;
  for (const List<int>& xs : xss) out.push_back(Data::List::toVector(xs));
  return out;
}
// Bounds the number of pieces, not their length: an endless list of pieces is fine, but each piece
// taken must itself end.
Pieces firstPieces(List<List<int>> xss, int n) { return pieces(Data::List::take(n, std::move(xss))); }

// Matches one element at a time, so two zeros in a row are two delimiters with a blank between
// them unless a policy says otherwise.
Splitter<int> onZero() { return whenElt<int>([](int x) { return x == 0; }); }

}  // namespace

// The input starts and ends with a delimiter and has two adjacent ones, so a single row shows the
// leading, inner and trailing blank together.
TEST(SplitEngine, PoliciesOnTheWorkedExample) {
  List<int> input = L({0, 1, 0, 0, 2, 0});
  struct Case {
    const char* name;
    Splitter<int> splitter;
    Pieces expected;
  };
  Splitter<int> s = onZero();
  std::vector<Case> cases = {
      {"default", s, {{}, {0}, {1}, {0}, {}, {0}, {2}, {0}, {}}},
      {"condense", condense(s), {{}, {0}, {1}, {0, 0}, {2}, {0}, {}}},
      {"drop blank fields", dropInnerBlanks(s), {{}, {0}, {1}, {0}, {0}, {2}, {0}, {}}},
      {"drop", dropDelims(s), {{}, {1}, {}, {2}, {}}},
      {"drop condensed", dropDelims(condense(s)), {{}, {1}, {2}, {}}},
      {"keep left", keepDelimsL(s), {{}, {0, 1}, {0}, {0, 2}, {0}}},
      {"keep left condensed", keepDelimsL(condense(s)), {{}, {0, 1}, {0, 0, 2}, {0}}},
      {"keep right", keepDelimsR(s), {{0}, {1, 0}, {0}, {2, 0}, {}}},
      {"condensed without end blanks", dropFinalBlank(dropInitBlank(condense(s))), {{0}, {1}, {0, 0}, {2}, {0}}},
      {"first blank dropped", dropInitBlank(s), {{0}, {1}, {0}, {}, {0}, {2}, {0}, {}}},
  };
  for (const Case& c : cases) EXPECT_EQ(pieces(split(c.splitter, input)), c.expected) << c.name;
}

namespace {

// The engine's stages over whole vectors: a reference for the lazy one.
struct RefChunk {
  // True for a matched delimiter, false for text. A blank is a text chunk with no elements; an
  // empty delimiter also has no elements but keeps true here.
  bool delim;
  std::vector<int> xs;
};

// The stages run in a fixed order: cut, condense, insert blanks, drop or attach delimiters, trim
// the ends. Blanks must be in place before attaching, since with KeepRight the first 0 of {0, 0}
// joins the blank before it and gives {0}, {0}, {}.
Pieces referenceSplit(const std::vector<int>& delimiter, DelimPolicy dp, CondensePolicy cp, EndPolicy initial,
                      EndPolicy final, const std::vector<int>& in) {
  std::vector<RefChunk> cs;
  std::vector<int> text;
  // Skips empty text, so cutting makes no blanks; they come only from the later stage that knows
  // the condense policy.
  auto endText = [&] {
    if (!text.empty()) cs.push_back({false, text});
    text.clear();
  };
  for (std::size_t i = 0; i < in.size();) {
    // Counts the delimiter elements matched from i on. A delimiter that runs past the end of the
    // input is no match, so {0, 0} leaves the last 0 of {1, 0} as text.
    std::size_t k = 0;
    while (k < delimiter.size() && i + k < in.size() && in[i + k] == delimiter[k]) ++k;
    if (k < delimiter.size()) {
      text.push_back(in[i++]);
      continue;
    }
    endText();
    cs.push_back({true, std::vector<int>(in.begin() + i, in.begin() + i + k)});
    // An empty delimiter matches everywhere and consumes nothing, so the element after it becomes
    // a text chunk of its own and i moves on by one; otherwise the loop would not end. {1, 2} is
    // cut into delimiter, {1}, delimiter, {2}.
    if (k == 0) cs.push_back({false, {in[i]}});
    i += k == 0 ? 1 : k;
  }
  endText();
  // Runs of neighbouring delimiters become one that holds all their elements: {0} and {0} turn
  // into {0, 0}.
  if (cp == CondensePolicy::Condense) {
    std::vector<RefChunk> joined;
    for (const RefChunk& c : cs)
      if (c.delim && !joined.empty() && joined.back().delim)
        joined.back().xs.insert(joined.back().xs.end(), c.xs.begin(), c.xs.end());
      else
        joined.push_back(c);
    cs = joined;
  }
  std::vector<RefChunk> blanked;
  // Input without chunks gets a blank too, which is why splitting an empty list gives one empty
  // piece rather than none.
  if (cs.empty() || cs.front().delim) blanked.push_back({false, {}});
  for (std::size_t i = 0; i < cs.size(); ++i) {
    blanked.push_back(cs[i]);
    if (!cs[i].delim) continue;
    // A delimiter at the very end is followed by a blank under every condense policy; only the
    // blank between two delimiters depends on it. {0, 0} gives {}, 0, {}, 0, {} with
    // KeepBlankFields and {}, 0, 0, {} with DropBlankFields.
    if (i + 1 == cs.size() || (cs[i + 1].delim && cp != CondensePolicy::DropBlankFields)) blanked.push_back({false, {}});
  }
  std::vector<RefChunk> merged;
  for (std::size_t i = 0; i < blanked.size(); ++i) {
    RefChunk c = blanked[i];
    if (c.delim && dp == DelimPolicy::Drop) continue;
    // Attaching needs a neighbour of the other kind. With DropBlankFields two delimiters can be
    // adjacent, and the first then stays a piece of its own.
    bool nextIs = i + 1 < blanked.size() && blanked[i + 1].delim != c.delim;
    if (nextIs && ((dp == DelimPolicy::KeepLeft && c.delim) || (dp == DelimPolicy::KeepRight && !c.delim))) {
      // Advancing i here consumes the neighbour, so it isn't pushed a second time as its own
      // piece.
      const std::vector<int>& next = blanked[++i].xs;
      c = {false, c.xs};
      c.xs.insert(c.xs.end(), next.begin(), next.end());
    }
    merged.push_back(c);
  }
  // Empty delimiters don't count as blank: {1, 2} cut by an empty delimiter under Keep loses only
  // its leading text blank and still starts with an empty piece.
  auto blank = [](const RefChunk& c) { return !c.delim && c.xs.empty(); };
  if (initial == EndPolicy::DropBlank && !merged.empty() && blank(merged.front())) merged.erase(merged.begin());
  // Tests for emptiness again because the line before may have removed the only piece, as it does
  // for empty input when both ends drop blanks.
  if (final == EndPolicy::DropBlank && !merged.empty() && blank(merged.back())) merged.pop_back();
  Pieces out;
  for (const RefChunk& c : merged) out.push_back(c.xs);
  return out;
}

}  // namespace

// Three delimiters, 48 policy combinations and nine inputs make 1296 comparisons.
TEST(SplitEngine, EveryPolicyAgreesWithTheWholeVectorReference) {
  // A single element, a pair that can match at overlapping places in a run of zeros, and the empty
  // delimiter.
  const std::vector<std::vector<int>> delimiters = {{0}, {0, 0}, {}};
  const std::vector<std::vector<int>> inputs = {
      {}, {0}, {1}, {0, 0, 0}, {0, 1, 0, 0, 2, 0}, {1, 0, 0, 0, 2}, {0, 0, 1, 1, 0, 0, 0}, {1, 2, 0}, {0, 0, 0, 0, 3}};
  const DelimPolicy delims[] = {DelimPolicy::Drop, DelimPolicy::Keep, DelimPolicy::KeepLeft, DelimPolicy::KeepRight};
  const CondensePolicy condenses[] = {CondensePolicy::Condense, CondensePolicy::DropBlankFields,
                                      CondensePolicy::KeepBlankFields};
  const EndPolicy ends[] = {EndPolicy::DropBlank, EndPolicy::KeepBlank};
  for (const auto& d : delimiters)
    for (DelimPolicy dp : delims)
      for (CondensePolicy cp : condenses)
        for (EndPolicy initial : ends)
          for (EndPolicy final : ends) {
            Splitter<int> s = onSublist(Data::List::fromRange(d));
            // Sets the fields directly instead of going through the combinators, so that every
            // combination is reached.
            s.delimPolicy = dp;
            s.condensePolicy = cp;
            s.initBlankPolicy = initial;
            s.finalBlankPolicy = final;
            for (const auto& in : inputs)
              EXPECT_EQ(pieces(split(s, Data::List::fromRange(in))), referenceSplit(d, dp, cp, initial, final, in))
                  << tarnik::Text::Show::show(std::vector{dp}) << tarnik::Text::Show::show(std::vector{cp})
                  << tarnik::Text::Show::show(std::vector{initial, final}) << " delimiter of " << d.size() << ", input "
                  << tarnik::Text::Show::show(in);
          }
}

TEST(SplitEngine, ChunksAndTheirTextForm) {
  // These are the chunks before any policy applies: no blanks, and the two middle zeros are
  // separate delimiters.
  auto chunks = Data::List::toVector(splitInternal(onZero().delimiter, L({0, 1, 0, 0, 2, 0})));
  // Stops the test on a wrong size, since the lines below index into the vector.
  ASSERT_EQ(chunks.size(), 6u);
  EXPECT_EQ(tarnik::Text::Show::show(chunks[1]), "Text [1]");
  EXPECT_EQ(tarnik::Text::Show::show(chunks[2]), "Delim [0]");
  EXPECT_TRUE(chunks[2] == chunks[3]);
  EXPECT_FALSE(chunks[0] == chunks[1]);
  std::string at11;
  // Precedence 11 binds tighter than constructor application, hence the parentheses; the text is
  // delivered through the last argument.
  tarnik::Text::Show::showsPrec(11, textChunk(L({1, 2})), at11);
  EXPECT_EQ(at11, "(Text [1,2])");
  EXPECT_EQ(tarnik::Text::Show::show(textChunk(List<char32_t>({U'h', U'i'}))), "Text \"hi\"");
  EXPECT_EQ(tarnik::Text::Show::show(DelimPolicy::KeepLeft), "KeepLeft");
  EXPECT_EQ(tarnik::Text::Show::show(std::vector{EndPolicy::DropBlank, EndPolicy::KeepBlank}), "[DropBlank,KeepBlank]");
}

TEST(SplitEngine, EdgeCases) {
  Splitter<int> s = onZero();
  EXPECT_EQ(pieces(split(s, L({}))), (Pieces{{}}));
  EXPECT_EQ(pieces(split(dropInitBlank(s), L({}))), Pieces{});
  EXPECT_EQ(pieces(split(defaultSplitter<int>(), L({1, 2}))), (Pieces{{1, 2}}));
  // A delimiter that matches the empty sequence.
  EXPECT_EQ(pieces(split(onSublist(L({})), L({1, 2}))), (Pieces{{}, {}, {1}, {}, {2}}));
  // Dropping the delimiters leaves the blank that stood before the first of them.
  EXPECT_EQ(pieces(split(dropDelims(onSublist(L({}))), L({1, 2}))), (Pieces{{}, {1}, {2}}));
  // Matching resumes after what a match consumed.
  EXPECT_EQ(pieces(split(onSublist(L({0, 0})), L({1, 0, 0, 0, 2}))), (Pieces{{1}, {0, 0}, {0, 2}}));
  // Half a delimiter at the end of the input stays text.
  EXPECT_EQ(pieces(split(onSublist(L({0, 0})), L({1, 0}))), (Pieces{{1, 0}}));
  // Only delimiters.
  EXPECT_EQ(pieces(split(s, L({0, 0}))), (Pieces{{}, {0}, {}, {0}, {}}));
  EXPECT_EQ(pieces(split(condense(s), L({0, 0}))), (Pieces{{}, {0, 0}, {}}));
  EXPECT_EQ(pieces(split(dropInnerBlanks(s), L({0, 0}))), (Pieces{{}, {0}, {0}, {}}));
  EXPECT_EQ(pieces(split(keepDelimsL(s), L({0, 0}))), (Pieces{{}, {0}, {0}}));
  EXPECT_EQ(pieces(split(keepDelimsR(s), L({0, 0}))), (Pieces{{0}, {0}, {}}));
  // The last piece is {2}, so there is no final blank to drop, and the inner blank must survive.
  EXPECT_EQ(pieces(split(dropFinalBlank(dropDelims(s)), L({1, 0, 0, 2}))), (Pieces{{1}, {}, {2}}));
}

TEST(SplitEngine, EndlessInputsDeliverTheirFirstPieces) {
  List<int> cycle = Data::List::cycle(L({1, 0}));
  EXPECT_EQ(firstPieces(splitOn(L({0}), cycle), 3), (Pieces{{1}, {1}, {1}}));
  // No match at all: the single piece's elements come one by one.
  List<List<int>> one = splitOn(L({7}), Data::List::repeat(3));
  // The piece itself never ends, so take has to bound it; a splitter that looked for the end of
  // the piece first would hang.
  EXPECT_EQ(Data::List::toVector(Data::List::take(4, Data::List::head(one))), (std::vector<int>{3, 3, 3, 3}));
}

TEST(SplitEngine, PredicateFailuresReachOnlyTheirPart) {
  auto p = [](int x) {
    if (x == 9) throw std::runtime_error("bad element");
    return x == 0;
  };
  // The first piece ends at the 0, so reading it must not test the 9; walking the whole result
  // does, and throws.
  List<List<int>> r = splitWhen(p, L({1, 0, 9}));
  EXPECT_EQ(Data::List::toVector(Data::List::head(r)), std::vector<int>{1});
  EXPECT_THROW(pieces(r), std::runtime_error);
  // A cell of the input that raised before raises again where a piece reaches it.
  List<int> failing = Data::List::cons(1, List<int>::delay([]() -> List<int> { throw std::runtime_error("bad cell"); }));
  EXPECT_THROW(Data::List::length(failing), std::runtime_error);
  // Both cuts ask for three elements where only one can be read, so the 1 must arrive before the
  // failure does.
  for (List<List<int>> cut : {chunksOf(3, failing), splitPlaces(L({3}), failing)}) {
    List<int> first = Data::List::head(cut);
    EXPECT_EQ(Data::List::head(first), 1);
    EXPECT_THROW(Data::List::length(first), std::runtime_error);
  }
}

TEST(SplitCombinators, OneCallSplits) {
  EXPECT_EQ(pieces(splitOn(L({}), L({1, 2}))), (Pieces{{}, {1}, {2}}));
  // Empty input gives splitOn one blank piece, while endBy, wordsBy and linesBy give no pieces.
  EXPECT_EQ(pieces(splitOn(L({0}), L({}))), (Pieces{{}}));
  EXPECT_EQ(pieces(splitOn(L({0}), L({0}))), (Pieces{{}, {}}));
  // Of the three zeros the first two match, and the third opens the last piece.
  EXPECT_EQ(pieces(splitOn(L({0, 0}), L({1, 0, 0, 2, 0, 0, 0, 3}))), (Pieces{{1}, {2}, {0, 3}}));
  EXPECT_EQ(pieces(endBy(L({0}), L({1, 0, 2, 0}))), (Pieces{{1}, {2}}));
  // Only the blank after a final delimiter is dropped by endBy; the one between two delimiters
  // stays.
  EXPECT_EQ(pieces(endBy(L({0}), L({1, 0, 0, 2}))), (Pieces{{1}, {}, {2}}));
  EXPECT_EQ(pieces(endBy(L({0}), L({}))), Pieces{});
  auto zero = [](int x) { return x == 0; };
  EXPECT_EQ(pieces(wordsBy(zero, L({0, 1, 0, 0, 2, 0}))), (Pieces{{1}, {2}}));
  EXPECT_EQ(pieces(wordsBy(zero, L({0, 0}))), Pieces{});
  EXPECT_EQ(pieces(linesBy(zero, L({1, 0, 0, 2, 0}))), (Pieces{{1}, {}, {2}}));
  EXPECT_EQ(pieces(linesBy(zero, L({}))), Pieces{});
  EXPECT_EQ(pieces(split(startsWith(L({1, 2})), L({1, 2, 3, 1, 2, 4}))), (Pieces{{1, 2, 3}, {1, 2, 4}}));
  EXPECT_EQ(pieces(split(startsWith(L({1, 2})), L({5, 1, 2, 3}))), (Pieces{{5}, {1, 2, 3}}));
  EXPECT_EQ(pieces(split(endsWith(L({2})), L({1, 2, 3, 2}))), (Pieces{{1, 2}, {3, 2}}));
  EXPECT_EQ(pieces(split(endsWith(L({2})), L({1, 2, 3}))), (Pieces{{1, 2}, {3}}));
  EXPECT_EQ(pieces(split(endsWithOneOf(L({1, 2})), L({3, 1, 4, 2, 5}))), (Pieces{{3, 1}, {4, 2}, {5}}));
  EXPECT_EQ(pieces(split(startsWithOneOf(L({1, 2})), L({1, 3, 2, 4, 5}))), (Pieces{{1, 3}, {2, 4, 5}}));
  // An empty set of delimiters matches nothing, unlike the empty sequence, which matches before
  // each element.
  EXPECT_EQ(pieces(splitOneOf(L({}), L({1, 2}))), (Pieces{{1, 2}}));
  EXPECT_EQ(pieces(splitOneOf(L({3, 5}), L({1, 3, 4, 5}))), (Pieces{{1}, {4}, {}}));
  EXPECT_EQ(pieces(sepBy(L({0}), L({1, 0, 2}))), pieces(unintercalate(L({0}), L({1, 0, 2}))));
}

TEST(SplitCombinators, CountsAndWindows) {
  EXPECT_EQ(pieces(chunksOf(3, range(1, 8))), (Pieces{{1, 2, 3}, {4, 5, 6}, {7, 8}}));
  EXPECT_EQ(pieces(chunksOf(3, L({}))), Pieces{});
  // A size of zero or less consumes nothing and yields empty pieces for ever, so only the first
  // few are taken. Pieces(5) is five empty vectors.
  EXPECT_EQ(firstPieces(chunksOf(0, L({1, 2})), 5), (Pieces(5)));
  EXPECT_EQ(firstPieces(chunksOf(-1, L({1, 2})), 3), (Pieces(3)));
  // Input beyond the sum of the counts is left out: nine of the twenty elements appear.
  EXPECT_EQ(pieces(splitPlaces(L({2, 3, 4}), range(1, 20))), (Pieces{{1, 2}, {3, 4, 5}, {6, 7, 8, 9}}));
  EXPECT_EQ(pieces(splitPlaces(L({4, 9}), range(1, 10))), (Pieces{{1, 2, 3, 4}, {5, 6, 7, 8, 9, 10}}));
  // Once the input is used up, further counts give no piece here; splitPlacesBlanks below gives an
  // empty one for each.
  EXPECT_EQ(pieces(splitPlaces(L({4, 9, 3}), range(1, 10))), (Pieces{{1, 2, 3, 4}, {5, 6, 7, 8, 9, 10}}));
  EXPECT_EQ(pieces(splitPlaces(L({2, 2}), L({1, 2}))), (Pieces{{1, 2}}));
  EXPECT_EQ(pieces(splitPlaces(List<long long>({0, -1, 2}), L({7, 8, 9}))), (Pieces{{}, {}, {7, 8}}));
  EXPECT_EQ(pieces(splitPlacesBlanks(L({4, 9, 3}), range(1, 10))),
            (Pieces{{1, 2, 3, 4}, {5, 6, 7, 8, 9, 10}, {}}));
  EXPECT_EQ(pieces(splitPlacesBlanks(L({2, 2}), L({1, 2}))), (Pieces{{1, 2}, {}}));
  EXPECT_EQ(pieces(divvy(5, 5, range(1, 20))).size(), 4u);
  // Windows start at 1, 3 and 5. The one at 7 would have only four elements, so it is left out and
  // 10 appears in none.
  EXPECT_EQ(pieces(divvy(5, 2, range(1, 10))), (Pieces{{1, 2, 3, 4, 5}, {3, 4, 5, 6, 7}, {5, 6, 7, 8, 9}}));
  EXPECT_EQ(pieces(divvy(3, 5, range(1, 10))), (Pieces{{1, 2, 3}, {6, 7, 8}}));
  EXPECT_EQ(pieces(divvy(3, 3, L({1, 2}))), Pieces{});
  // Empty windows still advance by the step: starts at 1, 3 and 5 make three.
  EXPECT_EQ(pieces(divvy(0, 2, range(1, 5))), (Pieces(3)));
  EXPECT_EQ(pieces(divvy(-1, 2, range(1, 5))), Pieces{});
  // A step of zero or less: a full first window repeats; otherwise no window
  // can ever be found, which raises instead of searching for ever.
  EXPECT_EQ(firstPieces(divvy(2, 0, range(1, 5)), 3), (Pieces{{1, 2}, {1, 2}, {1, 2}}));
  EXPECT_EQ(testsupport::errorOf([] { Data::List::length(divvy(3, 0, L({1, 2}))); }).what(),
            std::string("Data.List.Split.divvy: a step of zero or less never reaches a window of the given size"));
  EXPECT_EQ(pieces(divvy(3, -1, L({}))), Pieces{});
}

TEST(SplitCombinators, ChopAndBuild) {
  // Returns a result and the rest of the list; chop calls it again on the rest until that is
  // empty, so 1 to 5 gives lengths 2, 2 and 1.
  auto halves = [](const List<int>& xs) { return std::pair{Data::List::length(Data::List::take(2, xs)), Data::List::drop(2, xs)}; };
  EXPECT_EQ(Data::List::toVector(chop(halves, range(1, 5))), (std::vector<long>{2, 2, 1}));
  List<int> built = build<int>([](auto prepend, List<int> nil) { return prepend(1, prepend(2, nil)); });
  EXPECT_EQ(Data::List::toVector(built), (std::vector<int>{1, 2}));
}

namespace {

std::string utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) Data::Utf8::append(out, c);
  return out;
}

}  // namespace

TEST(SplitCombinators, TextSplitAgreesWithTheListForm) {
  // Characters of one to four bytes, and a combining mark.
  const char32_t alphabet[] = {U'a', U'b', U'\u00e9', U'\u0301', U'\u20ac', U'\U0001F600'};
  // A fixed seed, so each run draws the same strings and a failure can be repeated.
  std::uint64_t state = 12345;
  auto next = [&state](std::uint64_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // Uses the high bits, because the low bits of a generator modulo a power of two repeat after
    // short periods.
    return (state >> 33) % n;
  };
  for (int round = 0; round < 2000; ++round) {
    std::u32string text, sep;
    for (std::uint64_t i = 0, n = next(12); i < n; ++i) text += alphabet[next(6)];
    // Separators have zero to two characters, so the empty one comes up often too.
    for (std::uint64_t i = 0, n = next(3); i < n; ++i) sep += alphabet[next(6)];
    std::vector<std::string> expected;
    for (const List<char32_t>& piece : splitOn(Data::List::fromRange(sep), Data::List::fromRange(text))) {
      std::vector<char32_t> v = Data::List::toVector(piece);
      expected.push_back(utf8(std::u32string(v.begin(), v.end())));
    }
    // The views point into temporary strings that live until this comparison is done; views stored
    // in variables beforehand would dangle.
    EXPECT_EQ(splitOn(std::string_view(utf8(sep)), std::string_view(utf8(text))), expected)
        << utf8(sep) << " | " << utf8(text);
  }
}

TEST(SplitCombinators, TextSplitNeverCutsACharacter) {
  using Pieces = std::vector<std::string>;
  // Some literals are written in two parts, as in "a\xA9" "b", because a hex escape would take the
  // b as another digit.
  struct {
    std::string_view sep, text;
    Pieces pieces;
  } cases[] = {
      {"\xA9", "café", {"café"}},                      // the second byte of é
      {"\xC3", "café", {"café"}},                      // its first
      {"\x98\x80", "a😀b", {"a😀b"}},
      {"\xA9", "a\xA9" "b", {"a", "b"}},               // a stray byte matches itself
      {"\xC3", "\xC3" "a\xC3\xA9", {"", "a\xC3\xA9"}},  // a lone lead byte, not the é
      {"\xE2\x82", "\xE2\x82\xAC\xE2\x82", {"\xE2\x82\xAC", ""}},
      {"e\u0301", "cafe\u0301s", {"caf", "s"}},
      {"\u0301", "cafe\u0301s", {"cafe", "s"}},     // a combining mark is a character
      {"", "a\x80\xE2\x82" "b", {"", "a", "\x80", "\xE2", "\x82", "b"}},
      {"", "e\u0301😀", {"", "e", "\u0301", "😀"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(splitOn(c.sep, c.text), c.pieces) << c.sep << " | " << c.text;
}

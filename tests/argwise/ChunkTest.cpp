// Help chunks as optional values: functor, applicative, monad, alternative,
// semigroup and monoid; the joins over any range.
#include <Argwise.hpp>

#include <support/Errors.hpp>

#include <gtest/gtest.h>

#include <deque>
#include <forward_list>
#include <string>
#include <vector>

// Named, so that the help module's using-directive stays out of the files beside it.
namespace chunk_tests {

using namespace tarnik;
using namespace tarnik::Argwise::Help;
namespace T = Text::PrettyPrint::ANSI::Tintra::Internal;
namespace F = Data::Functor;
namespace Ap = Control::Applicative;
namespace M = Control::Monad;
using Argwise::Help::Chunk::Chunk;
using C = Chunk<>;
using CI = Chunk<int>;
using Fn = std::function<int(int)>;

// An absent chunk goes through extractChunk and so renders as the empty document. Width 80 with a
// full ribbon (1.0) leaves the short documents used here unfolded, so a line break in an expected
// string comes from the join under test. displayS gives a function that puts the text before its
// argument, hence the final empty string.
std::string render(const ChunkDoc& c) { return T::displayS(T::renderFits(T::fits1, 1.0f, 80, extractChunk(c)))(""); }

// A default-constructed chunk is the absent one. Both constants are shared by the tests below, and
// JoinsOverRanges hides this one with a document chunk of the same name.
const CI none{};
const CI some3{3};

TEST(ChunkInterfaces, Functor) {
  auto plus1 = [](int x) { return x + 1; };
  EXPECT_EQ(F::fmap(plus1, some3), CI{4});
  EXPECT_EQ(F::fmap(plus1, none), none);
  EXPECT_EQ(F::opLessDollar(7, some3), CI{7});
  EXPECT_EQ(F::opLessDollar(7, none), none);
  // The identity and composition laws, on an absent and a present chunk. For 3 both sides of the
  // second law give (3 + 1) * 2 = 8.
  for (const CI& c : {none, some3}) {
    EXPECT_EQ(F::fmap([](int x) { return x; }, c), c);
    EXPECT_EQ(F::fmap([&](int x) { return plus1(x) * 2; }, c),
              F::fmap([](int x) { return x * 2; }, F::fmap(plus1, c)));
  }
}

TEST(ChunkInterfaces, ApplicativeTable) {
  const Chunk<Fn> f{Fn([](int x) { return x * 10; })};
  const Chunk<Fn> noF{};
  struct Case {
    Chunk<Fn> fs;
    CI xs;
    CI ap, then, before;  // `<*>`, `*>`, `<*` (the function's value taken at 1)
  };
  // The rows cover the four pairings of present and absent. With f and some3, `<*>` gives 3 * 10 =
  // 30, `*>` keeps the 3, and `<*` keeps the function, which gives 10 at 1.
  const std::vector<Case> cases = {
      {f, some3, CI{30}, some3, CI{10}},
      {f, none, none, none, none},
      {noF, some3, none, none, none},
      {noF, none, none, none, none},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(Ap::opLessStarGreater(k.fs, k.xs), k.ap);
    EXPECT_EQ(Ap::liftA2([](const Fn& g, int x) { return g(x); }, k.fs, k.xs), k.ap);
    EXPECT_EQ(Ap::opStarGreater(k.fs, k.xs), k.then);
    // Two std::function values cannot be compared with ==, so the function that `<*` keeps is
    // called at 1 and its result compared instead.
    EXPECT_EQ(F::fmap([](const Fn& g) { return g(1); }, Ap::opLessStar(k.fs, k.xs)), k.before);
  }
  // C names only the kind of container; the value type follows from the argument, here int and on
  // the next line Fn.
  EXPECT_EQ(Ap::pure<C>(5), CI{5});
  EXPECT_EQ(Ap::opLessStarGreater(Ap::pure<C>(Fn([](int x) { return x; })), some3), some3);
}

TEST(ChunkInterfaces, MonadAndAlternative) {
  int calls = 0;
  auto k = [&](int x) {
    ++calls;
    // Gives both outcomes from one function: 1 leads to an absent chunk, 3 to a present 6.
    return x > 2 ? CI{x * 2} : none;
  };
  EXPECT_EQ(M::opGreaterGreaterEqual(none, k), none);
  // Comparing results alone would not show whether k ran on an absent chunk, so its calls are
  // counted.
  EXPECT_EQ(calls, 0);
  for (int a : {1, 3}) EXPECT_EQ(M::opGreaterGreaterEqual(C::pure(a), k), k(a));  // left identity
  for (const CI& c : {none, some3}) {
    EXPECT_EQ(M::opGreaterGreaterEqual(c, [](int x) { return C::pure(x); }), c);  // right identity
    auto h = [](int x) { return CI{x + 1}; };
    // Associativity: starting from 3, k gives 6 and h gives 7 on either grouping. These runs of k
    // also raise the counter, which is why it is reset before it is read again.
    EXPECT_EQ(M::opGreaterGreaterEqual(M::opGreaterGreaterEqual(c, k), h),
              M::opGreaterGreaterEqual(c, [&](int x) { return M::opGreaterGreaterEqual(k(x), h); }));
  }
  // `<|>` and `mplus`: the first present chunk.
  const CI some4{4};
  struct Alt {
    CI x, y, want;
  };
  for (const auto& a : std::vector<Alt>{{some3, some4, some3}, {none, some4, some4}, {some3, none, some3}, {none, none, none}}) {
    EXPECT_EQ(Ap::opLessBarGreater(a.x, a.y), a.want);
    EXPECT_EQ(M::mplus(a.x, a.y), a.want);
  }
  // The outer parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((Ap::empty<C, int>()), none);
  EXPECT_EQ((M::mzero<C, int>()), none);
  // Zero repetitions are a success for `many`, so the result is a present chunk holding an empty
  // vector. `some` needs at least one and stays absent.
  EXPECT_EQ(Ap::many(none), Chunk<std::vector<int>>{std::vector<int>{}});
  EXPECT_EQ(Ap::some(none), Chunk<std::vector<int>>{});
  // A present chunk would repeat without end.
  EXPECT_EQ(std::string(testsupport::errorOf([&] { Ap::many(some3); }).what()),
            "many: a present chunk always succeeds, so repeating it would never end");
  EXPECT_THROW(Ap::some(some3), Control::Exception::ErrorCall);
  // The monad helpers stop at the first empty chunk.
  calls = 0;
  EXPECT_EQ(M::mapM<C>(k, std::vector<int>{3, 1, 5}), Chunk<std::vector<int>>{});
  // 3 gives a chunk and 1 gives none, so 5 is never tried: two calls, not three.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(M::mapM<C>(k, std::vector<int>{3, 5}), (Chunk<std::vector<int>>{std::vector<int>{6, 10}}));
}

TEST(ChunkInterfaces, SemigroupAndMonoid) {
  namespace S = Data::Semigroup;
  namespace Mo = Data::Monoid;
  using CS = Chunk<std::string>;
  const CS a{"a"}, b{"b"}, e{};
  struct Case {
    CS x, y, want;
  };
  // The absent chunk is the neutral element on both sides. Two absent chunks stay absent and do
  // not become a present empty string.
  for (const auto& c : std::vector<Case>{{a, b, CS{"ab"}}, {a, e, a}, {e, b, b}, {e, e, e}})
    EXPECT_EQ(S::opLessGreater(c.x, c.y), c.want);
  EXPECT_EQ(S::sconcat(std::vector<CS>{a, e, b, a}), CS{"aba"});
  EXPECT_EQ(S::stimes(3, a), CS{"aaa"});
  EXPECT_EQ(Mo::mempty<CS>(), e);
  EXPECT_EQ(Mo::mconcat(std::vector<CS>{}), e);
  EXPECT_EQ(Mo::mconcat(std::vector<CS>{e, b, e, a}), CS{"ba"});
  // Chunks of documents join their documents with nothing between.
  ChunkDoc x{T::text("x")}, y{T::text("y")};
  EXPECT_EQ(render(S::opLessGreater(x, y)), "xy");
  EXPECT_EQ(render(Mo::mconcat(std::vector<ChunkDoc>{x, {}, y})), "xy");
  // Generic helpers over any monoid element.
  EXPECT_EQ(extractChunk(e), "");
  EXPECT_EQ(extractChunk(a), "a");
  EXPECT_EQ(listToChunk(std::vector<std::string>{"p", "q", "r"}), CS{"pqr"});
  // Nothing to join gives the absent chunk, although extractChunk would turn it into the same
  // empty string as a present "".
  EXPECT_EQ(listToChunk(std::vector<std::string>{}), e);
  EXPECT_EQ(extractChunk(ChunkDoc{}).kind(), T::DocKind::Empty);
  T::Doc d = T::text("only");
  EXPECT_EQ(listToChunk({d}).unChunk->ref(), d.ref());
}

// The joins read any range of chunks or rows in place, a lazy list included.
TEST(ChunkInterfaces, JoinsOverRanges) {
  const ChunkDoc x{T::text("x")}, y{T::text("y")}, none{};
  // Absent chunks stand at the front, in the middle and at the end, so a join that put a separator
  // around each of them would show extra line breaks.
  const std::vector<ChunkDoc> vec = {none, x, none, y, none};
  const std::deque<ChunkDoc> deq(vec.begin(), vec.end());
  const Data::List::List<ChunkDoc> lazy = Data::List::fromRange(vec);
  // A forward_list has no size() and cannot be walked backwards, so a join that relied on either
  // would not compile.
  const std::forward_list<ChunkDoc> fwd(vec.begin(), vec.end());
  for (const auto& joined : {vsepChunks(vec), vsepChunks(deq), vsepChunks(lazy), vsepChunks(fwd)})
    EXPECT_EQ(render(joined), "x\n\ny");
  for (const auto& joined : {vcatChunks(vec), vcatChunks(deq), vcatChunks(lazy), vcatChunks(fwd)})
    EXPECT_EQ(render(joined), "x\ny");
  EXPECT_TRUE(isEmpty(vcatChunks(std::vector<ChunkDoc>{none, none})));
  const std::deque<std::pair<T::Doc, T::Doc>> rows = {{T::text("-a"), T::text("first")},
                                                      {T::text("--bb"), T::text("second")}};
  // The first column is indented by 2, padded to 6 and followed by one space: "-a" gets 4 + 1
  // spaces before "first", "--bb" gets 2 + 1 before "second".
  EXPECT_EQ(render(tabulate(6, rows)), "  -a     first\n  --bb   second");
  EXPECT_TRUE(isEmpty(tabulate(6, std::vector<std::pair<T::Doc, T::Doc>>{})));
  const Data::List::List<T::Doc> docs{T::text("a"), T::text("b")};
  EXPECT_EQ(render(listToChunk(docs)), "ab");
}

}  // namespace chunk_tests

/*
 * Checks the operations that shorten or join streams, by their values and by the skips they add.
 * The steps helper shows a stream as K for a skip, Y with the value for a yield and D for the end,
 * which pins the extra skip made when an operation changes phase. Logs and raising sources show
 * which source steps are left unrun.
 */
#include "StreamTesting.hpp"

using namespace tarnik;

namespace {

using namespace streamtest;
using V = std::vector<int>;
using Steps = std::vector<std::string>;

// A stream whose first step raises.
auto raisingStream() {
  // The inner mapM raises while the stream is stepped, whereas the outer map would raise only on
  // demand. Merely pulling is therefore enough to fail, even for a consumer that ignores the
  // values.
  return S::map([](int) -> int { throw Boom(); }, S::mapM([](int) -> int { throw Boom(); }, S::fromList<Id>({1})));
}

TEST(StreamCutting, Take) {
  // A count of zero or less ends the stream without stepping the source, which would raise.
  EXPECT_TRUE(values(S::take(0, raisingStream())).empty());
  EXPECT_TRUE(values(S::take(-2, raisingStream())).empty());
  auto log = std::make_shared<Log>();
  auto naturals = S::mapM(
      [&](Int x) {
        log->push_back(std::to_string(x));
        return x;
      },
      S::enumFromStepN<Id>(Int{0}, Int{1}, 1000));
  // Only three of the 1000 elements are produced: the end is reported from the count, without a
  // fourth pull.
  EXPECT_EQ(values(S::take(3, naturals)), (std::vector<Int>{0, 1, 2}));
  EXPECT_EQ(*log, (Log{"0", "1", "2"}));
  EXPECT_EQ(values(S::take(2, scripted<Id>({K(), Y(1), K(), Y(2), Y(3)}))), (V{1, 2}));
}

TEST(StreamCutting, Drop) {
  // Each dropped element turns into a skip, and one more marks the change to passing elements on:
  // two for 1 and 2, a third for the change, then 3. A count of zero or less leaves just that one
  // skip.
  EXPECT_EQ(steps(S::drop(2, S::fromList<Id>({1, 2, 3})), 6), (Steps{"K", "K", "K", "Y3", "D"}));
  EXPECT_EQ(steps(S::drop(0, S::fromList<Id>({1})), 4), (Steps{"K", "Y1", "D"}));
  EXPECT_EQ(steps(S::drop(-1, S::fromList<Id>({1})), 4), (Steps{"K", "Y1", "D"}));
  // If the source ends while dropping, the change of phase is not reached, so there are two skips
  // and not three.
  EXPECT_EQ(steps(S::drop(5, S::fromList<Id>({1, 2})), 4), (Steps{"K", "K", "D"}));
}

TEST(StreamCutting, Slice) {
  auto log = std::make_shared<Log>();
  // The arguments are a start and a length: one element is dropped, two are kept, and 4 is not
  // pulled.
  EXPECT_EQ(values(S::slice(1, 2, scripted<Id>(yields({1, 2, 3, 4}), "s", log))), (V{2, 3}));
  EXPECT_EQ(*log, (Log{"s:1", "s:2", "s:3"}));
  EXPECT_TRUE(values(S::slice(1, 0, raisingStream())).empty());
}

TEST(StreamCutting, InitAndTail) {
  EXPECT_TRUE(values(S::init(S::fromList<Id>({1}))).empty());
  EXPECT_EQ(values(S::init(S::fromList<Id>({1, 2, 3}))), (V{1, 2}));
  // A source of skips alone counts as empty, while a single element above is valid and leaves
  // nothing.
  EXPECT_EQ(errorOf([] { S::toList(S::init(scripted<Id>({K(), K()}))); }).text(), streamSite + "335 (init): empty stream");
  EXPECT_TRUE(values(S::tail(S::fromList<Id>({1}))).empty());
  EXPECT_EQ(values(S::tail(S::fromList<Id>({1, 2, 3}))), (V{2, 3}));
  EXPECT_EQ(errorOf([] { S::toList(S::tail(S::empty<Id, int>())); }).text(), streamSite + "355 (tail): empty stream");
}

TEST(StreamCutting, Joins) {
  EXPECT_EQ(values(S::cons(0, S::empty<Id, int>())), V{0});
  EXPECT_EQ(values(S::snoc(S::empty<Id, int>(), 9)), V{9});
  // Moving from the first stream to the second costs one skip, even when both are empty. The same
  // skip follows the 0 of cons and precedes the 2 of snoc below.
  EXPECT_EQ(steps(S::opPlusPlus(S::empty<Id, int>(), S::empty<Id, int>()), 3), (Steps{"K", "D"}));
  EXPECT_EQ(steps(S::cons(0, S::fromList<Id>({1})), 5), (Steps{"Y0", "K", "Y1", "D"}));
  EXPECT_EQ(steps(S::snoc(S::fromList<Id>({1}), 2), 5), (Steps{"Y1", "K", "Y2", "D"}));
  // Streams of different element handles join into one.
  auto mapped = S::map([](int x) { return x * 2; }, S::fromList<Id>({1, 2}));
  EXPECT_EQ(values(S::opPlusPlus(mapped, S::fromList<Id>({7}))), (V{2, 4, 7}));
  // The second stream is not stepped until the first has reported its end, so their effects do not
  // mix.
  auto [xs, trace] = Rec::run(S::toList(S::opPlusPlus(scripted<Rec>(yields({1}), "a"), scripted<Rec>(yields({2}), "b"))));
  EXPECT_EQ(xs, (V{1, 2}));
  EXPECT_EQ(trace.effects, (Log{"a:1", "a:done", "b:2", "b:done"}));
}

}  // namespace

/*
 * Checks that liftBase carries a base monad's action up through one transformer layer, or a stack
 * of them, adding no effect, state change or output of its own. Plain cases lift the value 7, run
 * the layer and expect 7 beside an untouched state and an empty output. Two namespace-level
 * counters show what results cannot: the RecordingMonad instance raises one when it lifts, and
 * Output's monoid instance raises the other when mempty is computed. Tests that read a counter
 * zero it first, then lift, run repeatedly and expect exactly one. The last test turns to bind and
 * pure of the layers themselves.
 */
#include <Control/Monad/Base.hpp>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/RecordingMonad.hpp"

namespace tarnik {

// A base monad of the tests' own, counting how often a lifting is made.
inline int recordingLiftings = 0;

// An output whose mempty counts how often it is computed.
inline int memptyComputations = 0;
struct Output {
  std::string text;
  bool operator==(const Output&) const = default;
};
template <>
struct Data::Semigroup::Semigroup<Output> : Data::Semigroup::SemigroupDefaults<Output> {
  // Appending leaves the counter alone, so memptyComputations reflects calls of mempty and nothing
  // else.
  static Output opLessGreater(const Output& a, const Output& b) { return {a.text + b.text}; }
};
template <>
struct Data::Monoid::Monoid<Output> : Data::Monoid::MonoidDefaults<Output> {
  static Output mempty() {
    ++memptyComputations;
    return {};
  }
};

namespace Control::Monad::Base {
template <>
struct MonadBase<RecordingMonad> {
  using Base = RecordingMonad;
  // The counter goes up when the lifting is made, not when the returned action runs. That
  // difference lets a test tell one lifting run twice from two liftings.
  template <class MA>
  static MA liftBase(MA act) {
    ++recordingLiftings;
    return act;
  }
};
}  // namespace Control::Monad::Base

namespace {

using Control::Monad::Base::liftBase;
using Control::Monad::IO::IO;
using Data::Int::Int;
namespace Tr = Control::Monad::Trans;

TEST(MonadBase, BaseMonadsReturnTheActionItself) {
  EXPECT_EQ(liftBase<IO>(Int(7)), 7);
  EXPECT_EQ(liftBase<Data::Maybe::Maybe>(std::optional<Int>(3)), std::optional<Int>(3));
  Data::List::List<Int> xs{1, 2};
  // An equal list rebuilt in new cells would not be enough here: the lifting has to hand back the
  // very list it was given.
  EXPECT_TRUE(liftBase<Data::List::List<>>(xs).sameCell(xs));
  using E = Data::Either::Either<std::string, Int>;
  EXPECT_EQ((liftBase<Data::Functor::EitherOf<std::string>>(E(Data::Either::Right<Int>{4}))), E(Data::Either::Right<Int>{4}));
  // BaseOf has to look through both layers: stopping at the first inner monad would give
  // StateT<Int, IO> instead of IO.
  static_assert(std::is_same_v<Control::Monad::Base::BaseOf<Tr::Reader::ReaderT<Int, Tr::State::Strict::StateT<Int, IO>>>, IO>);
}

TEST(MonadBase, LayersWrapTheInnerLifting) {
  Int seven = 7;
  auto st = liftBase<Tr::State::Strict::StateT<Int, IO>>(seven);
  EXPECT_EQ(st.runStateT(3), (std::pair<Int, Int>(7, 3)));
  auto wr = liftBase<Tr::Writer::Strict::WriterT<std::string, IO>>(seven);
  EXPECT_EQ(wr.runWriterT, (std::pair<Int, std::string>(7, "")));
  EXPECT_EQ(liftBase<Tr::Maybe::MaybeT<IO>>(seven).runMaybeT, std::optional<Int>(7));
  using E = Data::Either::Either<std::string, Int>;
  EXPECT_EQ((liftBase<Tr::Except::ExceptT<std::string, IO>>(seven).runExceptT), E(Data::Either::Right<Int>{7}));
  EXPECT_EQ((liftBase<Tr::Error::ErrorT<std::string, IO>>(seven).runErrorT), E(Data::Either::Right<Int>{7}));
  EXPECT_EQ(liftBase<Tr::List::ListT<IO>>(seven).runListT, std::vector<Int>{7});
  EXPECT_EQ(liftBase<Tr::Identity::IdentityT<IO>>(seven).runIdentityT, 7);
  std::vector<Int> passed;
  auto ct = liftBase<Tr::Cont::ContT<Int, IO>>(seven);
  // The continuation receives 7 and its 14 becomes the final answer. The passed vector also proves
  // that it was called exactly once.
  EXPECT_EQ(ct.runContT([&](Int x) { passed.push_back(x); return x * 2; }), 14);
  EXPECT_EQ(passed, std::vector<Int>{7});
  auto sel = liftBase<Tr::Select::SelectT<Int, IO>>(seven);
  // A ranking that answers 0 for everything still yields 7, since a lifted action offers no choice
  // to rank.
  EXPECT_EQ(sel.runSelectT([](Int) { return Int(0); }), 7);
  auto cps = liftBase<Tr::Writer::CPS::WriterT<std::string, IO>>(seven);
  // The CPS writer takes the output gathered so far and returns it extended, so a lifting that
  // writes nothing gives "so far" back. AccumT below returns just its own addition, hence "" for
  // the input "ignored".
  EXPECT_EQ(cps.unWriterT("so far"), (std::pair<Int, std::string>(7, "so far")));
  auto rws = liftBase<Tr::RWS::Strict::RWST<char32_t, std::string, Int, IO>>(seven);
  EXPECT_EQ(rws.runRWST(U'r', 3), (std::tuple<Int, Int, std::string>(7, 3, "")));
  auto rwsCps = liftBase<Tr::RWS::CPS::RWST<char32_t, std::string, Int, IO>>(seven);
  EXPECT_EQ(rwsCps.unRWST(U'r', 3, "out"), (std::tuple<Int, Int, std::string>(7, 3, "out")));
  auto acc = liftBase<Tr::Accum::AccumT<std::string, IO>>(seven);
  EXPECT_EQ(acc.runAccumT("ignored"), (std::pair<Int, std::string>(7, "")));
}

TEST(MonadBase, LayersCompose) {
  using Stack = Tr::Reader::ReaderT<std::string, Tr::State::Strict::StateT<Int, IO>>;
  auto m = liftBase<Stack>(Int(7));
  EXPECT_EQ(m.runReaderT("any").runStateT(3), (std::pair<Int, Int>(7, 3)));
  using E = Data::Either::Either<std::string, Int>;
  auto e = liftBase<Tr::Error::ErrorT<std::string, Tr::State::Strict::StateT<Int, IO>>>(Int(7));
  // The state layer lies inside the error layer, so the pair is outermost and the Right sits in
  // its first half.
  EXPECT_EQ(e.runErrorT.runStateT(3), (std::pair<E, Int>(E(Data::Either::Right<Int>{7}), 3)));
}

// The error layer's lifting is its `lift`, with the inner lifting made once.
TEST(MonadBase, TheErrorLayerLiftsThroughItsInnerMonad) {
  using R = RecordingMonad;
  recordingLiftings = 0;
  auto m = liftBase<Tr::Error::ErrorT<std::string, R>>(R::record("base", Int(7)));
  // Both runs use the same lifted action, and each R::run gives a trace of its own, so each shows
  // a single "base".
  for (int run = 0; run < 2; ++run) {
    auto [result, trace] = R::run(m.runErrorT);
    EXPECT_EQ(result, (Data::Either::Either<std::string, Int>(Data::Either::Right<Int>{7})));
    EXPECT_EQ(trace.effects, std::vector<std::string>{"base"});
  }
  EXPECT_EQ(recordingLiftings, 1);
  static_assert(std::is_same_v<Control::Monad::Base::BaseOf<Tr::Error::ErrorT<std::string, R>>, R>);
}

TEST(MonadBase, InterfaceTypeRecord) {
  EXPECT_EQ(Control::Monad::Base::monadBaseTyCon(),
            (Data::Typeable::TyCon{"Control.Monad.Base", "MonadBase", "hoistery-0.1.0-3f9c2a7e"}));
}

TEST(MonadBase, OneLiftedActionRunTwiceBuildsItsInnerLiftingOnce) {
  using R = RecordingMonad;
  recordingLiftings = 0;
  auto m = liftBase<Tr::Reader::ReaderT<Int, R>>(R::record("base", Int(7)));
  // One trace is shared by both runs, so the effect appears twice in it while the lifting count
  // stays at one.
  R::Trace trace;
  EXPECT_EQ(m.runReaderT(1).run(trace), 7);
  EXPECT_EQ(m.runReaderT(2).run(trace), 7);
  EXPECT_EQ(trace.effects, (std::vector<std::string>{"base", "base"}));
  EXPECT_EQ(recordingLiftings, 1);
}

// The layers that answer mempty compute it at most once per liftBase,
// however often the lifted action runs, and however often the inner monad
// runs the rest (the list monad once per result).
TEST(MonadBase, MemptyIsComputedOncePerLifting) {
  using L = Data::List::List<>;
  using LI = Data::List::List<Int>;
  struct Case {
    const char* name;
    // Has to call liftBase exactly once and make the inner monad deliver at least three results,
    // because the loop below expects a count of one for the whole call.
    std::function<void()> liftAndRunThrice;
  };
  const std::vector<Case> cases = {
      {"RWST", [] {
         auto m = liftBase<Tr::RWS::Strict::RWST<Int, Output, Int, IO>>(Int(7));
         // The expected Output{} is built directly, not through mempty, so the comparison does not
         // disturb the count.
         for (Int s = 0; s < 3; ++s) EXPECT_EQ(m.runRWST(1, s), (std::tuple<Int, Int, Output>(7, s, Output{})));
       }},
      {"AccumT", [] {
         auto m = liftBase<Tr::Accum::AccumT<Output, IO>>(Int(7));
         for (int run = 0; run < 3; ++run) EXPECT_EQ(m.runAccumT(Output{"so far"}), (std::pair<Int, Output>(7, Output{})));
       }},
      {"WriterT over lists", [] {
         auto m = liftBase<Tr::Writer::Strict::WriterT<Output, L>>(LI{1, 2, 3});
         EXPECT_EQ(Data::List::length(m.runWriterT), 3);
       }},
      {"RWST over lists", [] {
         auto m = liftBase<Tr::RWS::Strict::RWST<Int, Output, Int, L>>(LI{1, 2, 3});
         // Three runs over a list of three give nine results that each need an empty output, yet
         // one computation has to serve them.
         for (Int s = 0; s < 3; ++s) EXPECT_EQ(Data::List::length(m.runRWST(1, s)), 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset before the lifting, since the previous case leaves its own count behind.
    memptyComputations = 0;
    c.liftAndRunThrice();
    EXPECT_EQ(memptyComputations, 1);
  }
}

TEST(MonadBase, TheDefaultIsTheLayersLift) {
  auto m = Control::Monad::Base::liftBaseDefault<Tr::State::Strict::StateT<Int, IO>, IO>(Int(5));
  EXPECT_EQ(m.runStateT(2), (std::pair<Int, Int>(5, 2)));
}

TEST(MonadBase, NewLayersAreMonads) {
  using C = Tr::Cont::ContT<Int, IO>;
  auto c = C::bind(C::pure(Int(2)), [](Int x) { return C::pure(x + 1); });
  EXPECT_EQ(Tr::Cont::evalContT<IO>(c), 3);
  using L = Tr::List::ListT<IO>;
  using LI = Tr::List::ListT<IO, Int>;
  // 1 becomes 1, 10 and 2 becomes 2, 20; the pieces are joined in the order of the first list.
  auto l = L::bind(LI{std::vector<Int>{1, 2}}, [](Int x) { return LI{std::vector<Int>{x, x * 10}}; });
  EXPECT_EQ(l.runListT, (std::vector<Int>{1, 10, 2, 20}));
  using A = Tr::Accum::AccumT<std::string, IO>;
  // Returns what has been accumulated so far as its result and adds "b" to it.
  auto look = Tr::Accum::AccumT<std::string, IO, std::string>{[](std::string w) { return std::pair<std::string, std::string>(w, "b"); }};
  auto twice = A::bind(look, [look](const std::string& first) {
    return A::bind(look, [first](const std::string& second) { return A::pure(first + "|" + second); });
  });
  // Starting from "a", the first look sees "a" and adds "b", so the second sees "ab" and adds
  // another. The output "bb" holds the additions without the starting value.
  EXPECT_EQ(twice.runAccumT("a"), (std::pair<std::string, std::string>("a|ab", "bb")));
  using W = Tr::Writer::CPS::WriterT<std::string, IO>;
  auto w = W::bind(Tr::Writer::CPS::tell<std::string, IO>("x"), [](Data::Unit::Unit) { return Tr::Writer::CPS::tell<std::string, IO>("y"); });
  EXPECT_EQ(Tr::Writer::CPS::runWriterT(w).second, "xy");
  using RW = Tr::RWS::Strict::RWST<Int, std::string, Int, IO>;
  auto step = Tr::RWS::Strict::RWST<Int, std::string, Int, IO, Int>{[](Int r, Int s) { return std::tuple<Int, Int, std::string>(r + s, s + 1, "o"); }};
  auto two = RW::bind(step, [step](Int) { return step; });
  // With environment 10 and state 1, the first step gives 11 and state 2, which the second turns
  // into 12 and state 3. The outputs join to "oo".
  EXPECT_EQ(two.runRWST(10, 1), (std::tuple<Int, Int, std::string>(12, 3, "oo")));
  using S = Tr::Select::SelectT<Int, IO>;
  // Picks the candidate its ranking scores highest.
  auto pick = Tr::Select::SelectT<Int, IO, Int>{[](std::function<Int(Int)> rank) { return rank(1) >= rank(2) ? Int(1) : Int(2); }};
  EXPECT_EQ(pick.runSelectT([](Int x) { return -x; }), 1);
  // The bound function takes part in the ranking: candidates 1 and 2 are scored by their final
  // results 100 and 200, so 2 is picked and 200 returned.
  EXPECT_EQ(S::bind(pick, [](Int x) { return S::pure(x * 100); }).runSelectT([](Int x) { return x; }), 200);
}

}  // namespace
}  // namespace tarnik

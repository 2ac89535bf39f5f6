#include <Control/Monad/State.hpp>
#include <Control/Monad/Trans/Except.hpp>
#include <Control/Monad/Trans/Identity.hpp>
#include <Control/Monad/Trans/Maybe.hpp>
#include <Control/Monad/Trans/Reader.hpp>
#include <Control/Monad/Trans/State/Strict.hpp>
#include <Control/Monad/Trans/Writer.hpp>
#include <Control/Monad/Trans/Writer/Strict.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <Control/Exception.hpp>
#include <Control/Monad.hpp>
#include <Control/Monad/IO.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>

#include "support/RecordingMonad.hpp"

using namespace tarnik;

using Control::Monad::Identity;
using Control::Monad::Trans::Class::lift;
using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;
using Data::List::List;
using Data::Unit::Unit;
using R = RecordingMonad;
using Effects = std::vector<std::string>;

namespace {

namespace St = Control::Monad::Trans::State::Strict;
namespace Rd = Control::Monad::Trans::Reader;
namespace Ex = Control::Monad::Trans::Except;
namespace Mb = Control::Monad::Trans::Maybe;
namespace Wr = Control::Monad::Trans::Writer::Strict;
namespace Id = Control::Monad::Trans::Identity;

TEST(StateT, ThreadsTheStateThroughBinds) {
  using S = St::State<int>;
  auto tick = S::bind(St::get<int, Identity>(), [](int n) {
    return S::bind(St::put<int, Identity>(n + 1), [n](Unit) { return S::pure(n); });
  });
  EXPECT_EQ(St::runState(tick, 5), (std::pair<int, int>(5, 6)));
  auto numbered = Control::Monad::mapM<S>(
      [tick](char c) { return S::bind(tick, [c](int n) { return S::pure(std::string(1, c) + std::to_string(n)); }); },
      std::string("abc"));
  auto [labels, next] = St::runState(numbered, 1);
  EXPECT_EQ(labels, (std::vector<std::string>{"a1", "b2", "c3"}));
  EXPECT_EQ(next, 4);
  EXPECT_EQ(St::evalState(St::gets<int, Identity>([](int n) { return n * 2; }), 21), 42);
  EXPECT_EQ(St::execState(St::modify<int, Identity>([](int n) { return n - 1; }), 1), 0);
  EXPECT_EQ(St::runState(St::state<int, Identity>([](int n) { return std::pair<char, int>('x', n + 10); }), 0),
            (std::pair<char, int>('x', 10)));
  EXPECT_EQ(St::execState(St::withStateT([](int n) { return n * 3; }, St::modifyPrime<int, Identity>([](int n) {
                                           return n + 1;
                                         })),
                          2),
            7);
}

TEST(StateT, OverTheListMonadEachBranchHasItsOwnState) {
  using SL = St::StateT<int, List<>>;
  auto branch = SL::bind(lift<SL>(List<int>{1, 2}), [](int x) {
    return SL::bind(St::modify<int, List<>>([x](int n) { return n + x; }), [x](Unit) { return SL::pure(x); });
  });
  auto results = Data::List::toVector(St::runStateT(branch, 10));
  EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{1, 11}, {2, 12}}));
  auto either = Control::Applicative::Alternative<SL>::opLessBarGreater(St::put<int, List<>>(1), St::put<int, List<>>(2));
  EXPECT_EQ(Data::List::toVector(St::execStateT(either, 0)), (std::vector<int>{1, 2}));
}

TEST(StateT, LiftsInnerEffectsInOrder) {
  using SR = St::StateT<int, R>;
  auto step = [](const std::string& name) {
    return SR::bind(lift<SR>(R::record(name)), [](Unit) { return St::modify<int, R>([](int n) { return n + 1; }); });
  };
  auto both = SR::bind(step("one"), [step](Unit) { return step("two"); });
  auto [result, trace] = R::run(St::execStateT(both, 0));
  EXPECT_EQ(result, 2);
  EXPECT_EQ(trace.effects, (Effects{"one", "two"}));
}

TEST(StateT, ALongChainOfBindsRuns) {
  using S = St::State<std::int64_t>;
  auto counted = Control::Monad::replicateM_<S>(1'000'000, [] {
    return St::modify<std::int64_t, Identity>([](std::int64_t n) { return n + 1; });
  });
  EXPECT_EQ(St::execState(counted, std::int64_t(0)), 1'000'000);
}

TEST(ReaderT, ReadsTheEnvironment) {
  using Rd::ReaderT;
  using RI = Rd::Reader<std::string>;
  auto greeting = RI::bind(Rd::asks<std::string, Identity>([](const std::string& s) { return s.size(); }),
                           [](std::size_t n) {
                             return RI::bind(Rd::ask<std::string, Identity>(),
                                             [n](const std::string& s) { return RI::pure(s + std::to_string(n)); });
                           });
  EXPECT_EQ(Rd::runReader(greeting, std::string("abc")), "abc3");
  auto shouted = Rd::local([](const std::string& s) { return s + "!"; }, greeting);
  EXPECT_EQ(Rd::runReader(shouted, std::string("hi")), "hi!3");
  auto narrowed = Rd::withReaderT<int>([](int n) { return std::string(n, 'x'); }, greeting);
  EXPECT_EQ(Rd::runReader(narrowed, 2), "xx2");
  using RR = ReaderT<int, R>;
  auto logged = RR::bind(Rd::ask<int, R>(), [](int n) { return lift<RR>(R::record("env " + std::to_string(n))); });
  auto [u, trace] = R::run(Rd::runReaderT(logged, 7));
  EXPECT_EQ(trace.effects, (Effects{"env 7"}));
}

TEST(ExceptT, StopsAtTheFirstErrorAndSkipsTheRestOfTheEffects) {
  using E = Ex::ExceptT<std::string, R>;
  auto check = [](int x) {
    return E::bind(lift<E>(R::record("check " + std::to_string(x))), [x](Unit) {
      return x == 2 ? Ex::throwE<int, R>(std::string("two")) : E::pure(x * 10);
    });
  };
  auto all = Control::Monad::mapM<E>(check, std::vector<int>{1, 2, 3});
  auto [result, trace] = R::run(Ex::runExceptT(all));
  EXPECT_EQ(result, (Either<std::string, std::vector<int>>(Left{std::string("two")})));
  EXPECT_EQ(trace.effects, (Effects{"check 1", "check 2"}));

  auto recovered = Ex::catchE(all, [](const std::string& e) { return Ex::ExceptT<std::string, R, std::vector<int>>{
                                                                   R::pure(Either<std::string, std::vector<int>>(
                                                                       Right{std::vector<int>{int(e.size())}}))}; });
  EXPECT_EQ(R::run(Ex::runExceptT(recovered)).first,
            (Either<std::string, std::vector<int>>(Right{std::vector<int>{3}})));
  auto relabelled = Ex::withExceptT([](const std::string& e) { return e.size(); }, all);
  EXPECT_EQ(R::run(Ex::runExceptT(relabelled)).first, (Either<std::size_t, std::vector<int>>(Left{std::size_t(3)})));
}

TEST(ExceptT, OverADirectMonadRunsAsALoop) {
  using E = Ex::ExceptT<std::string, Identity>;
  int calls = 0;
  auto result = Control::Monad::mapM<E>(
      [&calls](int x) {
        ++calls;
        return x < 0 ? Ex::throwE<int, Identity>(std::string("negative")) : E::pure(x);
      },
      Data::List::opPlusPlus(Data::List::replicate(1'000'000, 1), List<int>{-1, 5}));
  EXPECT_EQ(Ex::runExceptT(result), (Either<std::string, std::vector<int>>(Left{std::string("negative")})));
  EXPECT_EQ(calls, 1'000'001);
  EXPECT_EQ(Ex::runExceptT(Ex::except<Identity>(Either<std::string, int>(Right{4}))).right(), 4);
}

TEST(MaybeT, StopsAtTheFirstMissingValue) {
  using MR = Mb::MaybeT<R>;
  auto check = [](int x) {
    return MR::bind(lift<MR>(R::record(std::to_string(x))),
                    [x](Unit) { return Mb::hoistMaybe<R>(x > 2 ? std::nullopt : std::optional<int>(x)); });
  };
  auto [result, trace] = R::run(Mb::runMaybeT(Control::Monad::mapM<MR>(check, std::vector<int>{1, 2, 3, 4})));
  EXPECT_EQ(result, std::nullopt);
  EXPECT_EQ(trace.effects, (Effects{"1", "2", "3"}));

  using Control::Applicative::Alternative;
  auto fallback = Alternative<MR>::opLessBarGreater(check(3), check(1));
  auto [chosen, t2] = R::run(Mb::runMaybeT(fallback));
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(t2.effects, (Effects{"3", "1"}));
  auto first = Alternative<MR>::opLessBarGreater(check(1), check(2));
  EXPECT_EQ(R::run(Mb::runMaybeT(first)).second.effects, (Effects{"1"}));
  EXPECT_EQ(R::run(Mb::runMaybeT(Control::Monad::fail<MR, int>("no"))).first, std::nullopt);

  auto asExcept = Mb::maybeToExceptT(std::string("missing"), check(5));
  EXPECT_EQ(R::run(Ex::runExceptT(asExcept)).first, (Either<std::string, int>(Left{std::string("missing")})));
  EXPECT_EQ(R::run(Mb::runMaybeT(Mb::exceptToMaybeT(asExcept))).first, std::nullopt);
}

TEST(WriterT, CollectsOutputInOrder) {
  using W = Wr::Writer<std::string>;
  auto say = [](int x) {
    return W::bind(Wr::tell<Identity>(std::to_string(x) + ";"), [x](Unit) { return W::pure(x * x); });
  };
  auto squares = Control::Monad::mapM<W>(say, std::vector<int>{1, 2, 3});
  EXPECT_EQ(Wr::runWriter(squares), (std::pair<std::vector<int>, std::string>({1, 4, 9}, "1;2;3;")));
  EXPECT_EQ(Wr::execWriter(W::pure(1)), "");
  EXPECT_EQ(Wr::runWriter(Wr::writer<Identity>(std::pair<int, std::string>(7, "seven"))).first, 7);

  auto heard = Wr::runWriter(Wr::listen(say(2)));
  EXPECT_EQ(heard.first, (std::pair<int, std::string>(4, "2;")));
  EXPECT_EQ(heard.second, "2;");
  EXPECT_EQ(Wr::runWriter(Wr::listens([](const std::string& w) { return w.size(); }, say(10))).first,
            (std::pair<int, std::size_t>(100, 3)));
  auto loud = [](const std::string& w) { return w + w; };
  EXPECT_EQ(Wr::execWriter(Wr::censor(loud, say(3))), "3;3;");
  auto passed = Wr::pass(W::bind(say(4), [loud](int n) { return W::pure(std::pair(n, std::function(loud))); }));
  EXPECT_EQ(Wr::runWriter(passed), (std::pair<int, std::string>(16, "4;4;")));
  auto counted = Wr::mapWriter(
      [](const std::pair<int, std::string>& p) { return std::pair<std::string, std::size_t>(p.second, p.first); },
      say(5));
  EXPECT_EQ(Wr::runWriter(counted), (std::pair<std::string, std::size_t>("5;", 25)));
  // The lazy module and Control/Monad/Trans/Writer.hpp name the same transformer.
  static_assert(std::is_same_v<Control::Monad::Trans::Writer::Writer<int>, Wr::Writer<int>>);
}

TEST(WriterT, LiftsInnerEffectsAndBranchesWithTheInnerMonad) {
  using WR = Wr::WriterT<std::string, R>;
  auto step = [](const std::string& name) {
    return WR::bind(lift<WR>(R::record(name, name.size())),
                    [name](std::size_t n) { return WR::bind(Wr::tell<R>(name), [n](Unit) { return WR::pure(n); }); });
  };
  auto both = WR::bind(step("ab"), [step](std::size_t) { return step("c"); });
  auto [result, trace] = R::run(Wr::runWriterT(both));
  EXPECT_EQ(result, (std::pair<std::size_t, std::string>(1, "abc")));
  EXPECT_EQ(trace.effects, (Effects{"ab", "c"}));

  using WL = Wr::WriterT<std::string, List<>>;
  auto branches = WL::bind(lift<WL>(List<int>{1, 2}), [](int x) {
    return WL::bind(Wr::tell<List<>>(std::string(x, '*')), [x](Unit) { return WL::pure(x); });
  });
  EXPECT_EQ(Data::List::toVector(Wr::execWriterT(branches)), (std::vector<std::string>{"*", "**"}));

  using Control::Applicative::Alternative;
  using WM = Wr::WriterT<std::string, Data::Maybe::Maybe>;
  auto second = Alternative<WM>::opLessBarGreater(Alternative<WM>::empty<int>(), WM::pure(3));
  EXPECT_EQ(Wr::runWriterT(second), (std::pair<int, std::string>(3, "")));
  EXPECT_EQ(Wr::runWriterT(Control::Monad::fail<WM, int>("no")), std::nullopt);
}

TEST(WriterT, ALongChainOfBindsRuns) {
  using W = Wr::Writer<List<std::int64_t>>;
  std::int64_t next = 0;
  auto counted = Control::Monad::replicateM_<W>(1'000'000, [&next] {
    return Wr::tell<Identity>(List<std::int64_t>{next++});
  });
  auto out = Wr::execWriter(counted);
  EXPECT_EQ(next, 1);  // one action, run a million times
  EXPECT_EQ(Data::List::length(out), 1'000'000);
  EXPECT_TRUE(Data::List::all([](std::int64_t x) { return x == 0; }, out));
}

TEST(ExceptT, IsAnAlternativeOverAMonoidOfErrors) {
  using E = Ex::ExceptT<std::string, R>;
  using Control::Applicative::Alternative;
  auto attempt = [](const std::string& name, bool ok) {
    return E::bind(lift<E>(R::record(name)),
                   [name, ok](Unit) { return ok ? E::pure(name) : Ex::throwE<std::string, R>(name + "!"); });
  };
  auto [first, t1] = R::run(Ex::runExceptT(Alternative<E>::opLessBarGreater(attempt("a", true), attempt("b", true))));
  EXPECT_EQ(first, (Either<std::string, std::string>(Right{std::string("a")})));
  EXPECT_EQ(t1.effects, (Effects{"a"}));
  auto [both, t2] = R::run(Ex::runExceptT(Alternative<E>::opLessBarGreater(attempt("a", false), attempt("b", false))));
  EXPECT_EQ(both, (Either<std::string, std::string>(Left{std::string("a!b!")})));
  EXPECT_EQ(t2.effects, (Effects{"a", "b"}));
  EXPECT_EQ(R::run(Ex::runExceptT(Alternative<E>::empty<int>())).first,
            (Either<std::string, int>(Left{std::string()})));
  using EM = Ex::ExceptT<std::string, Data::Maybe::Maybe>;
  EXPECT_EQ(Ex::runExceptT(Control::Monad::fail<EM, int>("no")), std::nullopt);
}

TEST(IdentityT, AddsNothingToTheInnerMonad) {
  using IR = Id::IdentityT<R>;
  auto both = IR::bind(lift<IR>(R::record("a", 1)), [](int x) { return IR::bind(lift<IR>(R::record("b", x + 1)), [](int y) {
                                                         return IR::pure(y * 10);
                                                       }); });
  auto [value, trace] = R::run(Id::runIdentityT(both));
  EXPECT_EQ(value, 20);
  EXPECT_EQ(trace.effects, (Effects{"a", "b"}));

  using IM = Id::IdentityT<Data::Maybe::Maybe>;
  using Control::Applicative::Alternative;
  EXPECT_EQ(Id::runIdentityT(Alternative<IM>::opLessBarGreater(Control::Monad::fail<IM, int>("no"), IM::pure(2))), 2);
  EXPECT_EQ(Id::runIdentityT(Control::Monad::mapM<IM>([](int x) {
                                                        return Id::IdentityT<Data::Maybe::Maybe, int>{x > 0 ? std::optional(x) : std::nullopt};
                                                      },
                                                      std::vector<int>{1, 0, 2})),
            std::nullopt);

  // Over a plain functor: mapped, folded and traversed as the functor is.
  using IL = Id::IdentityT<List<>, int>;
  IL xs{List<int>{1, 2, 3}};
  EXPECT_EQ(Data::List::toVector(Data::Functor::fmap([](int x) { return -x; }, xs).runIdentityT),
            (std::vector<int>{-1, -2, -3}));
  EXPECT_EQ(Data::Foldable::sum(xs), 6);
  auto halves = Data::Traversable::traverse<Data::Maybe::Maybe>(
      [](int x) { return x % 2 == 0 ? std::optional(x / 2) : std::nullopt; }, IL{List<int>{2, 4}});
  EXPECT_EQ(Data::List::toVector(halves->runIdentityT), (std::vector<int>{1, 2}));
  EXPECT_EQ(Data::List::toVector(Id::mapIdentityT<List<>>([](const List<int>& l) { return Data::List::reverse(l); }, xs)
                                     .runIdentityT),
            (std::vector<int>{3, 2, 1}));
  using IJ = Id::IdentityT<Data::Maybe::Maybe, int>;
  EXPECT_EQ(Text::Show::show(IJ{std::optional<int>(-1)}), "IdentityT (Just (-1))");
  EXPECT_EQ(Text::Read::read<IJ>("IdentityT (Just (-1))"), IJ{std::optional<int>(-1)});
  EXPECT_EQ(Data::Functor::Classes::compare1(IJ{std::nullopt}, IJ{std::optional<int>(0)}), Data::Ord::LT);
}

TEST(IO, FailRaisesAUserError) {
  try {
    Control::Monad::fail<Control::Monad::IO::IO, int>("boom");
    FAIL() << "no error";
  } catch (const Control::Exception::IOError& e) {
    EXPECT_EQ(e.kind(), Control::Exception::IOErrorType::UserError);
    EXPECT_STREQ(e.what(), "user error (boom)");
  }
}

TEST(MaybeT, TheStateFacadeNamesTheSameTransformer) {
  static_assert(std::is_same_v<Control::Monad::State::State<int>, St::State<int>>);
  static_assert(std::is_same_v<Control::Monad::Trans::State::Lazy::StateT<int, R>, St::StateT<int, R>>);
}

}  // namespace

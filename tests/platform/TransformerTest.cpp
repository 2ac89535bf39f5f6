/*
 * Covers the writer and identity transformers and the failure of IO. Writer computations gather
 * output beside their result, and running them gives the pair of result and output, inside the
 * inner monad if there is one. The identity wrapper must behave just as what it wraps, so its
 * checks compare against the inner monad's or list's own behaviour, text form and ordering
 * included. The IO case stands apart, since its failure arrives as a C++ exception and not as a
 * value.
 */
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

TEST(WriterT, CollectsOutputInOrder) {
  using W = Wr::Writer<std::string>;
  // Outputs the number but returns its square, so a mix-up between output and result would be
  // visible.
  auto say = [](int x) {
    return W::bind(Wr::tell<Identity>(std::to_string(x) + ";"), [x](Unit) { return W::pure(x * x); });
  };
  auto squares = Control::Monad::mapM<W>(say, std::vector<int>{1, 2, 3});
  EXPECT_EQ(Wr::runWriter(squares), (std::pair<std::vector<int>, std::string>({1, 4, 9}, "1;2;3;")));
  EXPECT_EQ(Wr::execWriter(W::pure(1)), "");
  EXPECT_EQ(Wr::runWriter(Wr::writer<Identity>(std::pair<int, std::string>(7, "seven"))).first, 7);

  // listen copies the output into the result without taking it from the writer, so "2;" turns up
  // in both places.
  auto heard = Wr::runWriter(Wr::listen(say(2)));
  EXPECT_EQ(heard.first, (std::pair<int, std::string>(4, "2;")));
  EXPECT_EQ(heard.second, "2;");
  // The function sees the output, not the result: "10;" has three characters, and 100 stays as it
  // was.
  EXPECT_EQ(Wr::runWriter(Wr::listens([](const std::string& w) { return w.size(); }, say(10))).first,
            (std::pair<int, std::size_t>(100, 3)));
  auto loud = [](const std::string& w) { return w + w; };
  // censor rewrites the gathered output and leaves the result alone, so "3;" is doubled.
  EXPECT_EQ(Wr::execWriter(Wr::censor(loud, say(3))), "3;3;");
  // pass expects the result to be a pair of value and function. It applies the function to the
  // output gathered so far and keeps just the value: 4 * 4 = 16, with "4;" doubled.
  auto passed = Wr::pass(W::bind(say(4), [loud](int n) { return W::pure(std::pair(n, std::function(loud))); }));
  EXPECT_EQ(Wr::runWriter(passed), (std::pair<int, std::string>(16, "4;4;")));
  // The function receives result and output together and may change both types. Here they swap
  // places, so 25 becomes the output.
  auto counted = Wr::mapWriter(
      [](const std::pair<int, std::string>& p) { return std::pair<std::string, std::size_t>(p.second, p.first); },
      say(5));
  EXPECT_EQ(Wr::runWriter(counted), (std::pair<std::string, std::size_t>("5;", 25)));
  // The lazy module and Control/Monad/Trans/Writer.hpp name the same transformer.
  static_assert(std::is_same_v<Control::Monad::Trans::Writer::Writer<int>, Wr::Writer<int>>);
}

TEST(WriterT, LiftsInnerEffectsAndBranchesWithTheInnerMonad) {
  using WR = Wr::WriterT<std::string, R>;
  // The recorded name goes to the inner trace and the told name to the writer's output, two
  // separate channels that are checked separately.
  auto step = [](const std::string& name) {
    return WR::bind(lift<WR>(R::record(name, name.size())),
                    [name](std::size_t n) { return WR::bind(Wr::tell<R>(name), [n](Unit) { return WR::pure(n); }); });
  };
  // The first step's size, 2, is ignored, so the result is the 1 from "c", while the outputs of
  // both steps are joined.
  auto both = WR::bind(step("ab"), [step](std::size_t) { return step("c"); });
  auto [result, trace] = R::run(Wr::runWriterT(both));
  EXPECT_EQ(result, (std::pair<std::size_t, std::string>(1, "abc")));
  EXPECT_EQ(trace.effects, (Effects{"ab", "c"}));

  using WL = Wr::WriterT<std::string, List<>>;
  auto branches = WL::bind(lift<WL>(List<int>{1, 2}), [](int x) {
    return WL::bind(Wr::tell<List<>>(std::string(x, '*')), [x](Unit) { return WL::pure(x); });
  });
  // Each branch of the list keeps its own output, one star and two stars, instead of adding to a
  // common one.
  EXPECT_EQ(Data::List::toVector(Wr::execWriterT(branches)), (std::vector<std::string>{"*", "**"}));

  using Control::Applicative::Alternative;
  using WM = Wr::WriterT<std::string, Data::Maybe::Maybe>;
  auto second = Alternative<WM>::opLessBarGreater(Alternative<WM>::empty<int>(), WM::pure(3));
  EXPECT_EQ(Wr::runWriterT(second), (std::pair<int, std::string>(3, "")));
  // The failure belongs to the inner Maybe, so the result-and-output pair is missing as a whole.
  EXPECT_EQ(Wr::runWriterT(Control::Monad::fail<WM, int>("no")), std::nullopt);
}

TEST(IdentityT, AddsNothingToTheInnerMonad) {
  using IR = Id::IdentityT<R>;
  // The value passes through both binds: 1, then 1 + 1 = 2, then 2 * 10 = 20.
  auto both = IR::bind(lift<IR>(R::record("a", 1)), [](int x) { return IR::bind(lift<IR>(R::record("b", x + 1)), [](int y) {
                                                         return IR::pure(y * 10);
                                                       }); });
  auto [value, trace] = R::run(Id::runIdentityT(both));
  EXPECT_EQ(value, 20);
  EXPECT_EQ(trace.effects, (Effects{"a", "b"}));

  using IM = Id::IdentityT<Data::Maybe::Maybe>;
  using Control::Applicative::Alternative;
  EXPECT_EQ(Id::runIdentityT(Alternative<IM>::opLessBarGreater(Control::Monad::fail<IM, int>("no"), IM::pure(2))), 2);
  // The 0 in the middle maps to an absent value, which makes the whole result absent although 1
  // and 2 succeed.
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
  // The Maybe ends up outside and the wrapper is rebuilt inside it, hence the arrow before
  // runIdentityT.
  auto halves = Data::Traversable::traverse<Data::Maybe::Maybe>(
      [](int x) { return x % 2 == 0 ? std::optional(x / 2) : std::nullopt; }, IL{List<int>{2, 4}});
  EXPECT_EQ(Data::List::toVector(halves->runIdentityT), (std::vector<int>{1, 2}));
  // mapIdentityT hands over the whole list, not its elements, which is what makes a reversal
  // possible.
  EXPECT_EQ(Data::List::toVector(Id::mapIdentityT<List<>>([](const List<int>& l) { return Data::List::reverse(l); }, xs)
                                     .runIdentityT),
            (std::vector<int>{3, 2, 1}));
  using IJ = Id::IdentityT<Data::Maybe::Maybe, int>;
  // The negative number needs its own parentheses as an argument of Just; the next check reads the
  // same text back.
  EXPECT_EQ(tarnik::Text::Show::show(IJ{std::optional<int>(-1)}), "IdentityT (Just (-1))");
  EXPECT_EQ(tarnik::Text::Read::read<IJ>("IdentityT (Just (-1))"), IJ{std::optional<int>(-1)});
  // An absent value orders before a present one, whatever number the latter holds.
  EXPECT_EQ(Data::Functor::Classes::compare1(IJ{std::nullopt}, IJ{std::optional<int>(0)}), Data::Ord::LT);
}

TEST(IO, FailRaisesAUserError) {
  try {
    // Over IO, fail throws as soon as it is called, so the line after it is reached only when
    // nothing was thrown.
    Control::Monad::fail<Control::Monad::IO::IO, int>("boom");
    FAIL() << "no error";
  } catch (const Control::Exception::IOError& e) {
    EXPECT_EQ(e.kind(), Control::Exception::IOErrorType::UserError);
    EXPECT_STREQ(e.what(), "user error (boom)");
  }
}

}  // namespace

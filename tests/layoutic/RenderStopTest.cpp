// The applicative renderers in MaybeT and ExceptT over IO, where making an
// action runs it: a failing part ends the rendering, and no later part's
// action is made.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include <Control/Monad.hpp>
#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/Except.hpp>
#include <Control/Monad/Trans/Maybe.hpp>

#include <Layoutic/Render/Util/SimpleDocTree.hpp>
#include <Layoutic/Render/Util/StackMachine.hpp>

#include "../support/LoggingIO.hpp"
#include "Support.hpp"

namespace tarnik::layoutictest {
namespace {

using RenderStopIO = Control::Monad::IO::IO;
using RenderStopMaybe = Control::Monad::Trans::Maybe::MaybeT<RenderStopIO>;
using RenderStopExcept = Control::Monad::Trans::Except::ExceptT<std::string, RenderStopIO>;
using RenderStopRun = std::function<void(LoggingIO&)>;

// The action of Ap that logs what and yields it as output, or stops where
// what is bad (in ExceptT with "bad " and what).
template <class Ap>
auto renderStopPart(LoggingIO& io, const std::string& what, const std::string& bad) {
  if constexpr (std::is_same_v<Ap, RenderStopMaybe>) {
    using O = std::optional<std::string>;
    return Control::Monad::Trans::Maybe::MaybeT<RenderStopIO, std::string>{io.say(what, what == bad ? O() : O(what))};
  } else {
    using E = Data::Either::Either<std::string, std::string>;
    return Control::Monad::Trans::Except::ExceptT<std::string, RenderStopIO, std::string>{
        io.say(what, what == bad ? E(Data::Either::Left<std::string>{"bad " + what}) : E(Data::Either::Right<std::string>{what}))};
  }
}

std::string renderStopShown(const Control::Monad::Trans::Maybe::MaybeT<RenderStopIO, std::string>& r) {
  return r.runMaybeT ? *r.runMaybeT : "stopped";
}
std::string renderStopShown(const Control::Monad::Trans::Except::ExceptT<std::string, RenderStopIO, std::string>& r) {
  return r.runExceptT.isRight() ? r.runExceptT.right() : "stopped: " + r.runExceptT.left();
}

// Two annotated regions, the first holding a line break, and a character
// after them.
S renderStopStream() {
  return S::SAnnPush(
      Lazy<int>(1),
      chars("a", S::SLine(2, S::SText(2, Data::Text::pack("bc"),
                                      S::SAnnPop(S::SAnnPush(Lazy<int>(2), chars("d", S::SAnnPop(chars("e")))))))));
}

// The stream renderer in Ap, the part named bad failing; expects the output.
template <class Ap>
RenderStopRun renderStopOnStream(std::string bad, std::string expected) {
  return [bad, expected](LoggingIO& io) {
    auto part = [&](const std::string& what) { return renderStopPart<Ap>(io, what, bad); };
    auto r = Layoutic::Render::Util::StackMachine::renderSimplyDecoratedA<Ap, std::string>(
        [&](const Data::Text::Text& t) { return part(Data::Text::unpack(t)); },
        [&](int a) { return part("<" + std::to_string(a)); }, [&](int a) { return part(std::to_string(a) + ">"); },
        renderStopStream());
    EXPECT_EQ(renderStopShown(r), expected);
  };
}

// The tree renderer in Ap, the part named bad failing; expects the output.
// A closing annotation renderer makes its closing part after the content's
// action only where that has not stopped; a recovering one yields "?" for a
// stopped content.
template <class Ap>
RenderStopRun renderStopOnTree(std::string bad, bool recovering, std::string expected) {
  return [bad, recovering, expected](LoggingIO& io) {
    auto part = [&](const std::string& what) { return renderStopPart<Ap>(io, what, bad); };
    auto ann = [&](int a, auto x) {
      if (recovering) return Control::Monad::orElse<Ap>(std::move(x), [&] { return part("?"); });
      return Control::Monad::liftA2Then<Ap>(
          [a](const std::string& content, const std::string& close) { return "<" + std::to_string(a) + content + close; },
          std::move(x), [&] { return part(std::to_string(a) + ">"); });
    };
    auto r = Layoutic::Render::Util::SimpleDocTree::renderSimplyDecoratedA<Ap, std::string>(
        [&](const Data::Text::Text& t) { return part(Data::Text::unpack(t)); }, ann,
        Layoutic::Render::Util::SimpleDocTree::treeForm(renderStopStream()));
    EXPECT_EQ(renderStopShown(r), expected);
  };
}

TEST(RenderStop, StreamRendererMakesNoPartAfterAFailingOne) {
  const std::vector<std::string> all{"<1", "a", "\n", "  ", "bc", "1>", "<2", "d", "2>", "e"};
  expectLogs({
      {"none failing", renderStopOnStream<RenderStopMaybe>("", "<1a\n  bc1><2d2>e"), all},
      {"the first opening failing", renderStopOnStream<RenderStopMaybe>("<1", "stopped"), {"<1"}},
      {"a break's newline failing: its spaces are not made",
       renderStopOnStream<RenderStopMaybe>("\n", "stopped"),
       {"<1", "a", "\n"}},
      {"a closing failing", renderStopOnStream<RenderStopMaybe>("1>", "stopped"), {"<1", "a", "\n", "  ", "bc", "1>"}},
      {"the last part failing", renderStopOnStream<RenderStopMaybe>("e", "stopped"), all},
      {"ExceptT, none failing", renderStopOnStream<RenderStopExcept>("", "<1a\n  bc1><2d2>e"), all},
      {"ExceptT, a text failing", renderStopOnStream<RenderStopExcept>("a", "stopped: bad a"), {"<1", "a"}},
  });
}

// The tree form makes a region's content before calling its annotation
// renderer, which gets the content's action, stopped or not; after a stop
// nothing is made outside the regions around it.
TEST(RenderStop, TreeRendererMakesNoPartAfterAFailingOne) {
  const std::vector<std::string> all{"a", "\n  ", "bc", "1>", "d", "2>", "e"};
  expectLogs({
      {"none failing", renderStopOnTree<RenderStopMaybe>("", false, "<1a\n  bc1><2d2>e"), all},
      {"the first text failing", renderStopOnTree<RenderStopMaybe>("a", false, "stopped"), {"a"}},
      {"an annotation's own part failing",
       renderStopOnTree<RenderStopMaybe>("1>", false, "stopped"),
       {"a", "\n  ", "bc", "1>"}},
      {"a later region's content failing",
       renderStopOnTree<RenderStopMaybe>("d", false, "stopped"),
       {"a", "\n  ", "bc", "1>", "d"}},
      {"a recovering annotation lets the rendering go on after its region",
       renderStopOnTree<RenderStopMaybe>("a", true, "?de"),
       {"a", "?", "d", "e"}},
      {"ExceptT, a text failing", renderStopOnTree<RenderStopExcept>("bc", false, "stopped: bad bc"), {"a", "\n  ", "bc"}},
      {"ExceptT, a recovering annotation", renderStopOnTree<RenderStopExcept>("a", true, "?de"), {"a", "?", "d", "e"}},
  });
}

}  // namespace
}  // namespace tarnik::layoutictest

/*
 * Puts text styles on documents and turns a laid-out stream of such styles into lazy text with
 * HTML-like tags. A styling function wraps its argument in an annotation. Once the document is
 * laid out, `render` runs the machine from `renderStackMachine` on an empty stack. The machine
 * appends text and tags to a builder, and each pop takes its closing tag from the style on top of
 * the stack. `render` checks that the stack ended empty before it hands out the text.
 */
#include <Layoutic/Render/Tutorials/StackMachineTutorial.hpp>

#include <string>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Layoutic::Render::Tutorials::StackMachineTutorial {

namespace {

using Data::Text::Lazy::Builder::fromString;
using Data::List::List;

Doc<SimpleHtml> styled(SimpleHtml s, Doc<SimpleHtml> d) {
  return Doc<SimpleHtml>::Annotated(Data::Lazy::Lazy<SimpleHtml>(std::move(s)), std::move(d));
}

// Blue has no case of its own and takes the default branch.
const char* colorCode(Color c) {
  switch (c) {
    case Color::Red: return "#f00";
    case Color::Green: return "#0f0";
    default: return "#00f";
  }
}

}  // namespace

Doc<SimpleHtml> bold(Doc<SimpleHtml> d) { return styled(SimpleHtml::Bold(), std::move(d)); }
Doc<SimpleHtml> italics(Doc<SimpleHtml> d) { return styled(SimpleHtml::Italics(), std::move(d)); }
Doc<SimpleHtml> paragraph(Doc<SimpleHtml> d) { return styled(SimpleHtml::Paragraph(), std::move(d)); }
Doc<SimpleHtml> headline(Doc<SimpleHtml> d) { return styled(SimpleHtml::Headline(), std::move(d)); }
Doc<SimpleHtml> color(Color c, Doc<SimpleHtml> d) {
  return styled(SimpleHtml::Color(Data::Lazy::Lazy<Color>(c)), std::move(d));
}

// The fixed tag parts are built once, on the first call, and reused. The color is forced in the
// `Color` case alone, so the Red that the other styles carry is never looked at here. Green gives
// a span tag with #0f0 between `span` and `close`.
std::pair<Builder, Builder> htmlTag(const SimpleHtml& s) {
  static const Builder strong = fromString("<strong>"), strongEnd = fromString("</strong>");
  static const Builder em = fromString("<em>"), emEnd = fromString("</em>");
  static const Builder span = fromString("<span style=\"color: "), spanEnd = fromString("</span>");
  static const Builder close = fromString("\">");
  static const Builder p = fromString("<p>"), pEnd = fromString("</p>");
  static const Builder h1 = fromString("<h1>"), h1End = fromString("</h1>");
  switch (s.kind) {
    case SimpleHtml::Kind::Bold: return {strong, strongEnd};
    case SimpleHtml::Kind::Italics: return {em, emEnd};
    case SimpleHtml::Kind::Color:
      return {Data::Text::Lazy::Builder::append(
                  span, Data::Text::Lazy::Builder::append(fromString(colorCode(s.color.force())), close)),
              spanEnd};
    case SimpleHtml::Kind::Paragraph: return {p, pEnd};
    default: return {h1, h1End};
  }
}

Util::StackMachine::StackMachine<Builder, SimpleHtml, Data::Unit::Unit> renderStackMachine(
    SimpleDocStream<SimpleHtml> s0) {
  using Result = std::tuple<Data::Unit::Unit, Builder, List<SimpleHtml>>;
  // The machine of the whole stream runs the tokens in a loop.
  return {[s0](const List<SimpleHtml>& st0) -> Result {
    using namespace Internal;
    using N = StreamNode<SimpleHtml>;
    using Data::Text::Lazy::Builder::append;
    // Output and stack are locals of one run and the stream is captured by copy, so a second run
    // starts again from the first token.
    Builder out;
    List<SimpleHtml> st = st0;
    SimpleDocStream<SimpleHtml> s = s0;
    for (;;) {
      const auto& n = s.node();
      switch (n.kind()) {
        case StreamKind::SFail: Util::Panic::panicUncaughtFail();
        case StreamKind::SEmpty: return Result{Data::Unit::Unit{}, out, st};
        case StreamKind::SChar:
          out = append(out, Data::Text::Lazy::Builder::singleton(n.as<N::SChar>().ch));
          break;
        case StreamKind::SText: out = append(out, Data::Text::Lazy::Builder::fromText(n.as<N::SText>().text)); break;
        case StreamKind::SLine: {
          Int i = n.as<N::SLine>().indent();
          out = append(out, Data::Text::Lazy::Builder::singleton(U'\n'));
          // With an indentation of 0 the newline stands alone.
          if (i > 0) out = append(out, Data::Text::Lazy::Builder::fromText(textSpaces(i)));
          break;
        }
        case StreamKind::SAnnPush: {
          const SimpleHtml& a = n.as<N::SAnnPush>().ann.force();
          // The style is kept so that the matching pop knows which closing tag to write.
          st = Data::List::cons(a, st);
          out = append(out, htmlTag(a).first);
          break;
        }
        case StreamKind::SAnnPop: {
          const auto* c = st.cell();
          if (c == nullptr) Util::Panic::panicPoppedEmpty();
          SimpleHtml a = c->head.force();
          // c points into the list that st holds, so the tail is copied out before st is
          // overwritten.
          List<SimpleHtml> below = c->tail;
          st = std::move(below);
          out = append(out, htmlTag(a).second);
          break;
        }
      }
      // n refers into the node that s holds, so the rest is taken out before s is replaced.
      // `SFail` and `SEmpty` have left the loop by now.
      SimpleDocStream<SimpleHtml> rest = *n.restOf();
      s = std::move(rest);
    }
  }};
}

Data::Text::Lazy::Text render(SimpleDocStream<SimpleHtml> s) {
  auto [out, st] = Util::StackMachine::execStackMachine(List<SimpleHtml>(), renderStackMachine(std::move(s)));
  // A cell left here is a style that was pushed and not popped. Its opening tag is already in out,
  // but the error is raised before any text is returned.
  if (st.cell() != nullptr) {
    Control::Exception::throwError(
        "There are " + std::to_string(Data::List::length(st)) + " unpaired styles! Please report this as a bug.",
        {{"error", "layoutic-0.1.0-3f9c2a7e", "Layoutic.Render.Tutorials.StackMachineTutorial",
          "src/Layoutic/Render/Tutorials/StackMachineTutorial", 136, 14, 136, 19}});
  }
  return Data::Text::Lazy::Builder::toLazyText(out);
}

}  // namespace Layoutic::Render::Tutorials::StackMachineTutorial

}  // namespace tarnik

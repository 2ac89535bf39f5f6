/*
 * Puts text styles on documents and renders a laid-out stream of them as lazy text with HTML-like
 * tags, by way of a tree. `render` converts the stream with `treeForm`, which pairs each push with
 * its pop, so no style stack is needed here. `renderTree` then folds the tree into one builder,
 * and `encloseInTagFor` wraps the finished content of each region.
 */
#include <Layoutic/Render/Tutorials/TreeRenderingTutorial.hpp>

namespace tarnik {

namespace Layoutic::Render::Tutorials::TreeRenderingTutorial {

namespace {

using Data::Text::Lazy::Builder::append;
using Data::Text::Lazy::Builder::fromString;

Doc<SimpleHtml> styled(SimpleHtml s, Doc<SimpleHtml> d) {
  return Doc<SimpleHtml>::Annotated(Data::Lazy::Lazy<SimpleHtml>(std::move(s)), std::move(d));
}

// Blue is served by the default branch.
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

Builder encloseInTagFor(const SimpleHtml& a, const Builder& b) {
  const char* open;
  const char* close;
  switch (a.kind) {
    case SimpleHtml::Kind::Bold: open = "<strong>", close = "</strong>"; break;
    case SimpleHtml::Kind::Italics: open = "<em>", close = "</em>"; break;
    // Returns directly because its opening tag is joined from three parts, while the other styles
    // share the append at the end.
    case SimpleHtml::Kind::Color:
      return append(append(fromString("<span style=\"color: "),
                           append(fromString(colorCode(a.color.force())), fromString("\">"))),
                    append(b, fromString("</span>")));
    case SimpleHtml::Kind::Paragraph: open = "<p>", close = "</p>"; break;
    default: open = "<h1>", close = "</h1>"; break;
  }
  return append(fromString(open), append(b, fromString(close)));
}

// Content is rendered before its region is wrapped: for bold around italics, the `em` tags are
// already in b when the `strong` tags are added.
Builder renderTree(const SimpleDocTree<SimpleHtml>& t) {
  return Util::SimpleDocTree::renderSimplyDecorated<Builder>(
      [](const Data::Text::Text& x) { return Data::Text::Lazy::Builder::fromText(x); },
      [](const SimpleHtml& a, const Builder& b) { return encloseInTagFor(a, b); }, t);
}

Data::Text::Lazy::Text render(SimpleDocStream<SimpleHtml> s) {
  return Data::Text::Lazy::Builder::toLazyText(renderTree(Util::SimpleDocTree::treeForm(std::move(s))));
}

}  // namespace Layoutic::Render::Tutorials::TreeRenderingTutorial

}  // namespace tarnik

#pragma once
// A small markup renderer written over the tree form: each styled region is
// its content wrapped in the style's tags. Text is written unescaped.

#include <Data/Text/Lazy.hpp>
#include <Data/Text/Lazy/Builder.hpp>
#include <Layoutic/Internal.hpp>
#include <Layoutic/Render/Util/SimpleDocTree.hpp>

namespace tarnik {

namespace Layoutic::Render::Tutorials::TreeRenderingTutorial {

using Data::Text::Lazy::Builder::Builder;
using Internal::Doc;
using Internal::SimpleDocStream;
using Util::SimpleDocTree::SimpleDocTree;

enum class Color : std::uint8_t { Red, Green, Blue };

struct SimpleHtml {
  enum class Kind : std::uint8_t { Bold, Italics, Color, Paragraph, Headline };
  Kind kind;
  Data::Lazy::Lazy<TreeRenderingTutorial::Color> color;  // of `Color`

  static SimpleHtml Bold() { return {Kind::Bold, Data::Lazy::Lazy<TreeRenderingTutorial::Color>(TreeRenderingTutorial::Color::Red)}; }
  static SimpleHtml Italics() { return {Kind::Italics, Data::Lazy::Lazy<TreeRenderingTutorial::Color>(TreeRenderingTutorial::Color::Red)}; }
  static SimpleHtml Color(Data::Lazy::Lazy<TreeRenderingTutorial::Color> c) { return {Kind::Color, std::move(c)}; }
  static SimpleHtml Paragraph() { return {Kind::Paragraph, Data::Lazy::Lazy<TreeRenderingTutorial::Color>(TreeRenderingTutorial::Color::Red)}; }
  static SimpleHtml Headline() { return {Kind::Headline, Data::Lazy::Lazy<TreeRenderingTutorial::Color>(TreeRenderingTutorial::Color::Red)}; }
};

Doc<SimpleHtml> bold(Doc<SimpleHtml> d);
Doc<SimpleHtml> italics(Doc<SimpleHtml> d);
Doc<SimpleHtml> paragraph(Doc<SimpleHtml> d);
Doc<SimpleHtml> headline(Doc<SimpleHtml> d);
Doc<SimpleHtml> color(Color c, Doc<SimpleHtml> d);

// The opening tag, then b, then the closing tag.
Builder encloseInTagFor(const SimpleHtml& a, const Builder& b);
Builder renderTree(const SimpleDocTree<SimpleHtml>& t);
Data::Text::Lazy::Text render(SimpleDocStream<SimpleHtml> s);

}  // namespace Layoutic::Render::Tutorials::TreeRenderingTutorial

}  // namespace tarnik

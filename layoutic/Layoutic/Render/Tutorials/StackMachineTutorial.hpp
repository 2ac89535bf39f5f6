#pragma once
// A small markup renderer written on the stack machine: five styles, their
// HTML-like tags, and a renderer that writes the tags around the styled
// stretches of a laid-out stream. Text is written unescaped.

#include <utility>

#include <Data/Text/Lazy.hpp>
#include <Data/Text/Lazy/Builder.hpp>
#include <Layoutic/Internal.hpp>
#include <Layoutic/Render/Util/StackMachine.hpp>

namespace tarnik {

namespace Layoutic::Render::Tutorials::StackMachineTutorial {

using Data::Text::Lazy::Builder::Builder;
using Internal::Doc;
using Internal::SimpleDocStream;

enum class Color : std::uint8_t { Red, Green, Blue };

struct SimpleHtml {
  enum class Kind : std::uint8_t { Bold, Italics, Color, Paragraph, Headline };
  Kind kind;
  Data::Lazy::Lazy<StackMachineTutorial::Color> color;  // of `Color`

  static SimpleHtml Bold() { return {Kind::Bold, Data::Lazy::Lazy<StackMachineTutorial::Color>(StackMachineTutorial::Color::Red)}; }
  static SimpleHtml Italics() { return {Kind::Italics, Data::Lazy::Lazy<StackMachineTutorial::Color>(StackMachineTutorial::Color::Red)}; }
  static SimpleHtml Color(Data::Lazy::Lazy<StackMachineTutorial::Color> c) { return {Kind::Color, std::move(c)}; }
  static SimpleHtml Paragraph() { return {Kind::Paragraph, Data::Lazy::Lazy<StackMachineTutorial::Color>(StackMachineTutorial::Color::Red)}; }
  static SimpleHtml Headline() { return {Kind::Headline, Data::Lazy::Lazy<StackMachineTutorial::Color>(StackMachineTutorial::Color::Red)}; }
};

Doc<SimpleHtml> bold(Doc<SimpleHtml> d);
Doc<SimpleHtml> italics(Doc<SimpleHtml> d);
Doc<SimpleHtml> paragraph(Doc<SimpleHtml> d);
Doc<SimpleHtml> headline(Doc<SimpleHtml> d);
Doc<SimpleHtml> color(Color c, Doc<SimpleHtml> d);

// The opening and the closing tag of a style.
std::pair<Builder, Builder> htmlTag(const SimpleHtml& s);

// One machine for the whole stream: tags pushed and popped with the styles.
Util::StackMachine::StackMachine<Builder, SimpleHtml, Data::Unit::Unit> renderStackMachine(
    SimpleDocStream<SimpleHtml> s);

// The markup of the stream; styles left open at its end raise "There are N
// unpaired styles! Please report this as a bug.".
Data::Text::Lazy::Text render(SimpleDocStream<SimpleHtml> s);

}  // namespace Layoutic::Render::Tutorials::StackMachineTutorial

}  // namespace tarnik

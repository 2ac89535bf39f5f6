#pragma once
// Words, reflowed paragraphs, and printing at a chosen width.

#include <Data/List.hpp>
#include <Data/Text.hpp>
#include <Layoutic/Internal.hpp>
#include <Layoutic/Render/Text.hpp>

namespace tarnik {

namespace Layoutic::Util {

using Internal::Doc;
using Internal::Int;

// The separators of `words`: U+0009 to U+000D, U+0020, U+00A0, U+1680,
// U+205F, U+3000, and the spaces of U+2000 to U+203F.
bool isWordSeparator(char32_t c) noexcept;

// The next word of t at or after byte `from`: its byte span, or nothing.
std::optional<std::pair<Int, Int>> nextWord(const Data::Text::Text& t, Int from) noexcept;

// The words of t, found as the list is read.
template <class A>
Data::List::List<Doc<A>> words(const Data::Text::Text& t) {
  struct Step {
    static Data::List::List<Doc<A>> from(Data::Text::Text t, Int at) {
      return Data::List::List<Doc<A>>::delay([t, at]() -> Data::List::List<Doc<A>> {
        auto w = nextWord(t, at);
        if (!w) return {};
        Doc<A> d = Internal::prettyText<A>(t.sliceBytes(w->first, w->second));
        return Data::List::cons(std::move(d), from(t, w->second));
      });
    }
  };
  return Step::from(t, 0);
}

// The words separated by `softline`.
template <class A>
Doc<A> reflow(const Data::Text::Text& t) {
  return Internal::fillSep(Util::words<A>(t));
}

// Prints d without its annotations to standard output at the given width.
template <class A>
void putDocW(Int width, const Doc<A>& d) {
  auto plain = Internal::unAnnotate<A>(d);
  Render::Text::renderIO(System::IO::stdout_(),
                         Internal::layoutPretty(Internal::LayoutOptions{Internal::AvailablePerLine{width, 1.0}}, plain));
}

}  // namespace Layoutic::Util

}  // namespace tarnik

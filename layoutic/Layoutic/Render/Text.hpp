#pragma once
// Rendering a laid-out stream to text, lazy or strict, or to a handle.

#include <string>

#include <Data/Text.hpp>
#include <Data/Text/Lazy.hpp>
#include <Layoutic/Internal.hpp>
#include <System/IO.hpp>

namespace tarnik {

namespace Layoutic::Render::Text {

// The chunks of the rendering, each rendered when it is demanded. A chunk
// ends after `chunkBytes` bytes or at the end; at `SFail` the text before it
// is delivered and the next demand raises `panicUncaughtFail`.
template <class A>
Data::Text::Lazy::Text renderLazy(Internal::SimpleDocStream<A> s) {
  using namespace Internal;
  using N = StreamNode<A>;
  constexpr std::size_t chunkBytes = 16384;
  return Data::Text::Lazy::Text::delay([s = std::move(s)]() -> Data::Text::Lazy::Text {
    std::string buf;
    SimpleDocStream<A> t = s;
    for (;;) {
      const auto& n = t.node();
      switch (n.kind()) {
        case StreamKind::SFail:
          if (buf.empty()) Render::Util::Panic::panicUncaughtFail();
          return Data::Text::Lazy::chunk(Data::Text::pack(buf),
                                         Data::Text::Lazy::Text::delay([]() -> Data::Text::Lazy::Text {
                                           Render::Util::Panic::panicUncaughtFail();
                                         }));
        case StreamKind::SEmpty:
          if (buf.empty()) return Data::Text::Lazy::empty();
          return Data::Text::Lazy::fromStrict(Data::Text::pack(buf));
        case StreamKind::SChar: {
          char out[4];
          buf.append(out, static_cast<std::size_t>(
                              Data::Utf8::encode(Data::Utf8::toScalar(n.template as<typename N::SChar>().ch), out)));
          break;
        }
        case StreamKind::SText: buf += n.template as<typename N::SText>().text.bytes(); break;
        case StreamKind::SLine: {
          Int i = n.template as<typename N::SLine>().indent();
          buf += '\n';
          if (i > 0) buf.append(static_cast<std::size_t>(i), ' ');
          break;
        }
        default: break;
      }
      SimpleDocStream<A> rest = *n.restOf();
      if (buf.size() >= chunkBytes) {
        // The bytes come from texts and encoded characters: well-formed.
        return Data::Text::Lazy::chunk(Data::Text::pack(buf), Text::renderLazy(std::move(rest)));
      }
      t = std::move(rest);
    }
  });
}

template <class A>
Data::Text::Text renderStrict(Internal::SimpleDocStream<A> s) {
  return Data::Text::Lazy::toStrict(Text::renderLazy(std::move(s)));
}

// Writes the stream to h token by token as it is produced: one write per
// character and text, two per line break; no flush. Only the part between
// the layout's look-ahead and the current token is held.
template <class A>
void renderIO(const System::IO::Handle& h, Internal::SimpleDocStream<A> s) {
  using namespace Internal;
  using N = StreamNode<A>;
  Layoutic::Internal::walkTokens(std::move(s), [&h](const N& n) {
    switch (n.kind()) {
      case StreamKind::SFail: Render::Util::Panic::panicUncaughtFail();
      case StreamKind::SEmpty: return false;
      case StreamKind::SChar: System::IO::hPutChar(h, n.template as<typename N::SChar>().ch); return true;
      case StreamKind::SText: System::IO::hPutStr(h, n.template as<typename N::SText>().text.bytes()); return true;
      case StreamKind::SLine:
        System::IO::hPutChar(h, U'\n');
        System::IO::hPutStr(h, Layoutic::Internal::textSpaces(n.template as<typename N::SLine>().indent()).bytes());
        return true;
      default: return true;
    }
  });
}

template <class A>
void hPutDoc(const System::IO::Handle& h, const Internal::Doc<A>& d) {
  Text::renderIO(h, Internal::layoutPretty(Internal::defaultLayoutOptions(), d));
}

template <class A>
void putDoc(const Internal::Doc<A>& d) {
  Text::hPutDoc(System::IO::stdout_(), d);
}

}  // namespace Layoutic::Render::Text

}  // namespace tarnik

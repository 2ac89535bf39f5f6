/*
 * Turns a token stream into text or into another stream, and folds or compares the annotations and
 * tokens it carries. Except for `traverse`, which reads the whole stream first, the passes make
 * one output token per demand: a step skips or withholds input until it has a token, then defers
 * the rest with the state it needs. The renderer is where the demand usually starts, pulling
 * tokens through the chained passes and back into the layout worker. The folds go through
 * `toList`, so they see pushed annotations and nothing else, while equality, ordering and the text
 * form look at the tokens themselves.
 */
#pragma once
// Passes over a laid-out token stream, its rendering onto a string, and its
// equality, ordering, text form and folds over its annotations. Every walk is
// a loop over the chain of tokens.

#include <algorithm>
#include <compare>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/Exception.hpp>
#include <Data/List.hpp>
#include <Data/Traversable.hpp>
#include <Data/Utf8.hpp>
#include <Layoutic/Internal/Combinators.hpp>
#include <Layoutic/Internal/Layout.hpp>
#include <Layoutic/Render/Util/Panic.hpp>

namespace tarnik {

namespace Layoutic::Internal {

// The whitespace remover's error at a pop outside every annotation.
[[noreturn]] void unannotatedPop();

// ---------------------------------------------------------------- rendering

namespace detail {

// A rendering gathers its bytes in a buffer of its own and hands them to the
// string in large appends: a token is a few bytes, and a string append per
// token costs several times its copy. The buffer is flushed once fewer than
// `kRenderSlack` bytes are left, so a short token is written with no check
// for room of its own.
inline constexpr std::size_t kRenderBuffer = 8192;
// The most that `put` writes without a further check: a text of up to 64 bytes, or a line feed
// with the 48 bytes of `kRenderSpaces`, 49 in all. Enlarging the space table or the direct-copy
// limit means enlarging this too.
inline constexpr std::size_t kRenderSlack = 64;

// Gives back the start of the buffer, which the caller must store as its new `pos`; otherwise the
// same bytes would be appended again at the next flush. With `pos == buf` it appends nothing.
[[gnu::noinline]] inline char* flushRendered(std::string& out, char* buf, char* pos) {
  out.append(buf, static_cast<std::size_t>(pos - buf));
  return buf;
}

// Copies n <= 16 bytes with two loads and two stores at most (overlapping
// where n is not a power of two), reading nothing outside the source: texts
// are short, and a call to memcpy costs more than the copy.
[[gnu::always_inline]] inline void copyShort(char* d, const char* s, std::size_t n) noexcept {
  // Both ends are loaded before either is stored. For n = 11 the words cover bytes 0..7 and 3..10,
  // so bytes 3..7 are written twice with the same values.
  if (n >= 8) {
    std::uint64_t a, b;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + n - 8, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + n - 8, &b, 8);
  } else if (n >= 4) {
    // The same with words of four: n = 6 copies bytes 0..3 and 2..5.
    std::uint32_t a, b;
    std::memcpy(&a, s, 4);
    std::memcpy(&b, s + n - 4, 4);
    std::memcpy(d, &a, 4);
    std::memcpy(d + n - 4, &b, 4);
  } else if (n > 0) {
    // First, middle and last byte cover the remaining sizes: n = 3 writes 0, 1, 2; n = 2 writes 0,
    // 1, 1; n = 1 writes byte 0 three times. At n = 0 neither pointer is touched, so an empty text
    // needs no case of its own.
    d[0] = s[0];
    d[n / 2] = s[n / 2];
    d[n - 1] = s[n - 1];
  }
}

// Copied whole for an indentation of 1 to 48, so the copy has a constant size.
inline constexpr char kRenderSpaces[48] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                           ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                           ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                           ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

}  // namespace detail

// Appends the rendering of s to out; at `SFail`, or when producing a token
// raises, the text before it is in out. Tokens that only this call holds are
// released as they are rendered.
template <class A>
void renderShowSTo(SimpleDocStream<A> s, std::string& out) {
  using N = StreamNode<A>;
  using detail::kRenderBuffer;
  using detail::kRenderSlack;
  char buf[kRenderBuffer];
  char* pos = buf;
  // The last position from which `kRenderSlack` bytes still fit: 8192 - 64 = 8128.
  char* const limit = buf + (kRenderBuffer - kRenderSlack);
  // Puts one token and gives its rest, null at the end; one switch finds
  // both. Whatever may raise (forcing a cell, a break's indentation) is read
  // before the token writes anything, so at a failure `pos` ends the text
  // before the failing token.
  auto put = [&](const N& n) __attribute__((always_inline)) -> const SimpleDocStream<A>* {
    // The one room check per token. After it at least 64 bytes are free, which the cases below
    // rely on.
    if (pos > limit) [[unlikely]]
      pos = detail::flushRendered(out, buf, pos);
    switch (n.kind()) {
      case StreamKind::SText: {
        const auto& t = n.template as<typename N::SText>();
        std::string_view b = t.text.bytes();
        std::size_t k = b.size();
        if (k <= 16) [[likely]] {
          detail::copyShort(pos, b.data(), k);
          // Advances by the text's bytes, not by the token's `length`, which counts columns for
          // the layout.
          pos += k;
        } else if (k <= kRenderSlack) {
          std::memcpy(pos, b.data(), k);
          pos += k;
        } else {
          // A text over 64 bytes bypasses the buffer. The buffered bytes come before it in the
          // output, so they must be flushed first.
          pos = detail::flushRendered(out, buf, pos);
          out.append(b);
        }
        return &t.rest;
      }
      case StreamKind::SChar: {
        const auto& t = n.template as<typename N::SChar>();
        char32_t c = t.ch;
        // ASCII is its own UTF-8 form; anything else takes at most four bytes, well inside the
        // slack.
        if (c < 0x80) [[likely]]
          *pos++ = static_cast<char>(c);
        else
          pos += Data::Utf8::encode(Data::Utf8::toScalar(c), pos);
        return &t.rest;
      }
      case StreamKind::SLine: {
        const auto& t = n.template as<typename N::SLine>();
        Int i = t.indent();
        *pos++ = '\n';
        // A zero or negative indentation gives a bare line feed. Returning here also keeps a
        // negative value out of the unsigned conversion below, where it would become a huge count.
        if (i <= 0) return &t.rest;
        auto k = static_cast<std::size_t>(i);
        if (k <= sizeof detail::kRenderSpaces) [[likely]] {
          // Writes 48 spaces but counts k of them. With an indentation of 4, `pos` moves by 4 and
          // the other 44 are overwritten by later tokens or left out of the flush.
          std::memcpy(pos, detail::kRenderSpaces, sizeof detail::kRenderSpaces);
          pos += k;
        } else {
          // The line feed is already in the buffer, so it has to reach `out` before the spaces
          // appended directly.
          pos = detail::flushRendered(out, buf, pos);
          out.append(k, ' ');
        }
        return &t.rest;
      }
      // Annotations leave no trace in the plain text; the walk just moves past them.
      case StreamKind::SAnnPush: return &n.template as<typename N::SAnnPush>().rest;
      case StreamKind::SAnnPop: return &n.template as<typename N::SAnnPop>().rest;
      case StreamKind::SFail: Render::Util::Panic::panicUncaughtFail();
      default: return nullptr;
    }
  };
  // The buffer is local, so both ways out have to flush it: the normal end below, and the handler,
  // which saves the text before the failure and then passes the exception on.
  try {
    for (;;) {
      // Somebody else may still read a shared stream, so its nodes are left in place and walked by
      // pointer. `s` stays put during that walk and keeps the chain alive. The test is repeated
      // per token, since a stream can start out unshared and run into a shared rest.
      if (!s.isUnique()) {
        const SimpleDocStream<A>* p = &s;
        do p = put(p->node());
        while (p != nullptr);
        break;
      }
      // Takes the node out of its cell. `rest` then points into the local `n`, so it must be moved
      // into `s` before `n` goes out of scope at the end of this round.
      N n = std::move(s).consumeNode();
      auto* rest = put(n);
      if (rest == nullptr) break;
      // The cast is well defined because `n` itself is not const; `put` merely sees it through a
      // const reference.
      s = std::move(*const_cast<SimpleDocStream<A>*>(rest));
    }
  } catch (...) {
    detail::flushRendered(out, buf, pos);
    throw;
  }
  detail::flushRendered(out, buf, pos);
}

// The function that puts the rendering of s in front of its argument.
template <class A>
auto renderShowS(SimpleDocStream<A> s) {
  // The closure keeps its own handle on the stream and passes a copy, so it can be called
  // repeatedly, and the renderer takes its walk for shared streams.
  return [s = std::move(s)](const std::string& tail) {
    std::string out;
    Internal::renderShowSTo(s, out);
    out += tail;
    return out;
  };
}

// ---------------------------------------------------------------- passes

namespace detail {

// Drops trailing whitespace by withholding it until it is known what follows. `recorded` works
// outside annotations and carries the pending breaks and spaces; `annotated` copies a region
// unchanged and hands back to `recorded` when its outermost pop is reached.
template <class A>
struct StripWhitespace {
  using S = SimpleDocStream<A>;
  using N = StreamNode<A>;

  // Emits the withheld breaks (most recent last in `lines`) and spaces in
  // front of `next`.
  static S commit(const std::vector<Int>& lines, Int spaces, S next) {
    // No pending break means the spaces stand in the middle of a line and are kept, in the
    // shortest token form: nothing, one character, or a text.
    if (lines.empty()) {
      if (spaces == 0) return next;
      if (spaces == 1) return S::SChar(U' ', std::move(next));
      return S::SText(spaces, textSpaces(spaces), std::move(next));
    }
    // The spaces follow the last break, so they become part of its indentation; earlier breaks end
    // empty lines and get 0. The stream is built back to front: lines {4, 2} with 1 space give
    // `SLine 0`, then `SLine 3`, then `next`.
    S s = S::SLine(addInt(lines.back(), spaces), std::move(next));
    for (auto k = lines.size() - 1; k-- > 0;) s = S::SLine(0, std::move(s));
    return s;
  }

  // `lines` holds the indentations of the breaks not yet emitted, and `spaces` the blanks seen
  // since the last of them or since the last emitted token. The loop goes on while tokens are
  // withheld and returns at the first one that settles their fate, so a long run of blank lines
  // uses no stack.
  static S recorded(S s, std::vector<Int> lines, Int spaces) {
    for (;;) {
      const auto& n = s.node();
      switch (n.kind()) {
        // Whatever was withheld is dropped in front of a failure.
        case StreamKind::SFail: return S::SFail();
        case StreamKind::SEmpty: {
          // At the end the pending spaces are trailing and vanish. The breaks stay, one for one,
          // without indentation.
          S out = S::SEmpty();
          for (std::size_t k = 0; k < lines.size(); ++k) out = S::SLine(0, std::move(out));
          return out;
        }
        case StreamKind::SChar: {
          char32_t c = n.template as<typename N::SChar>().ch;
          if (c == U' ') {
            spaces = addInt(spaces, 1);
            break;
          }
          // Copied out as a handle of its own, because the deferred step runs after `n` and the
          // local `s` are gone.
          S rest = *n.restOf();
          // `commit` has used up the pending state, so the rest starts with none.
          return commit(lines, spaces, S::SChar(c, S::delay([rest] { return recorded(rest, {}, 0); })));
        }
        case StreamKind::SText: {
          const auto& t = n.template as<typename N::SText>();
          auto bytes = t.text.bytes();
          auto end = bytes.find_last_not_of(' ');
          // True for a text of nothing but spaces and for an empty one, which adds its length
          // without ending the run.
          if (end == std::string_view::npos) {
            spaces = Internal::addInt(spaces, t.length);
            break;
          }
          // `end` is a byte offset. Cutting after it cannot split a character, since a space byte
          // never occurs inside a multi-byte UTF-8 sequence.
          auto kept = t.text.sliceBytes(0, static_cast<Int>(end + 1));
          Int k = Data::Text::length(kept);
          S rest = *n.restOf();
          // Counted in characters, unlike the slice. A token of length 3 holding "é" and two
          // spaces has 4 bytes: `end` is 1, the slice keeps 2 bytes, k is 1 and `trailing` is 2.
          // Those 2 are withheld in turn, to be emitted if more text follows on the line.
          Int trailing = Internal::subInt(t.length, k);
          return commit(lines, spaces,
                        S::SText(k, kept, S::delay([rest, trailing] { return recorded(rest, {}, trailing); })));
        }
        case StreamKind::SLine:
          lines.push_back(n.template as<typename N::SLine>().indent());
          // Spaces in front of a break are trailing, so they are forgotten here. The break's
          // indentation is held apart in `lines`.
          spaces = 0;
          break;
        case StreamKind::SAnnPush: {
          S rest = *n.restOf();
          // A push counts as content: pending breaks and spaces are emitted before it, even if the
          // region turns out to be empty.
          return commit(lines, spaces,
                        S::SAnnPush(n.template as<typename N::SAnnPush>().ann, S::delay([rest] { return annotated(rest, 1); })));
        }
        // Regions are consumed by `annotated` along with their pops, so a pop seen here has no
        // push. The call does not return.
        case StreamKind::SAnnPop: unannotatedPop();
      }
      s = *n.restOf();
    }
  }

  // Copies one token per demand, spaces and indentation included. `depth` is the number of regions
  // open at this point and is at least 1.
  static S annotated(S s, Int depth) {
    const auto& n = s.node();
    switch (n.kind()) {
      case StreamKind::SFail:
      case StreamKind::SEmpty: return s;
      case StreamKind::SChar: {
        S rest = *n.restOf();
        return S::SChar(n.template as<typename N::SChar>().ch, S::delay([rest, depth] { return annotated(rest, depth); }));
      }
      case StreamKind::SText: {
        const auto& t = n.template as<typename N::SText>();
        S rest = *n.restOf();
        return S::SText(t.length, t.text, S::delay([rest, depth] { return annotated(rest, depth); }));
      }
      case StreamKind::SLine: {
        S rest = *n.restOf();
        return S::SLine(n.template as<typename N::SLine>().indent(),
                        S::delay([rest, depth] { return annotated(rest, depth); }));
      }
      case StreamKind::SAnnPush: {
        S rest = *n.restOf();
        return S::SAnnPush(n.template as<typename N::SAnnPush>().ann,
                           S::delay([rest, depth] { return annotated(rest, addInt(depth, 1)); }));
      }
      case StreamKind::SAnnPop: {
        S rest = *n.restOf();
        // An inner pop leaves one region fewer open. The outermost one returns to stripping with
        // nothing pending, so spaces at the end of the region are kept even when a break follows
        // the pop.
        if (depth > 1) return S::SAnnPop(S::delay([rest, depth] { return annotated(rest, depth - 1); }));
        return S::SAnnPop(S::delay([rest] { return recorded(rest, {}, 0); }));
      }
    }
    return s;
  }
};

}  // namespace detail

// The stream without spaces at the ends of lines and without the indentation
// of lines that stay empty; annotated regions are left as they are.
template <class A>
SimpleDocStream<A> removeTrailingWhitespace(const SimpleDocStream<A>& s) {
  // Deferred, so no token of `s` is forced until the result is first read.
  return SimpleDocStream<A>::delay([s] { return detail::StripWhitespace<A>::recorded(s, {}, 0); });
}

// What is to happen to the pop of a region, decided when its push is met.
enum class AnnotationRemoval : std::uint8_t { Remove, DontRemove };

namespace detail {

// Rewrites or drops annotations while keeping pushes and pops paired. A pop does not say which
// push it closes, so the decision for each open region is kept on a stack.
template <class B, class A, class F>
struct AlterS {
  using S = SimpleDocStream<B>;
  using N = StreamNode<A>;
  // The stack of open regions, shared persistently by the deferred rests.
  struct Frame : Data::Node::Counted {
    Frame(AnnotationRemoval r, Data::Node::Ref<Frame> n) : removal(r), next(std::move(n)) {}
    AnnotationRemoval removal;
    // Null below the outermost region. Frames are not changed once made, which lets deferred rests
    // share them.
    Data::Node::Ref<Frame> next;
  };
  using Stack = Data::Node::Ref<Frame>;

  // The deferred rests share one function object through `f` and hold the stack as it was at their
  // token.
  static S later(std::shared_ptr<F> f, SimpleDocStream<A> s, Stack st) {
    return S::delay([f = std::move(f), s = std::move(s), st = std::move(st)] { return run(f, s, st); });
  }
  static S run(const std::shared_ptr<F>& f, SimpleDocStream<A> s, Stack st) {
    for (;;) {
      const auto& n = s.node();
      switch (n.kind()) {
        case StreamKind::SFail: return S::SFail();
        case StreamKind::SEmpty: return S::SEmpty();
        case StreamKind::SChar: return S::SChar(n.template as<typename N::SChar>().ch, later(f, *n.restOf(), st));
        case StreamKind::SText: {
          const auto& t = n.template as<typename N::SText>();
          return S::SText(t.length, t.text, later(f, *n.restOf(), st));
        }
        case StreamKind::SLine:
          return S::SLine(n.template as<typename N::SLine>().indent(), later(f, *n.restOf(), st));
        case StreamKind::SAnnPush: {
          // Forces the annotation and calls f as soon as the push is reached, because whether
          // there is a token at all depends on the answer. `reAnnotateS` can put that off.
          std::optional<B> b = (*f)(n.template as<typename N::SAnnPush>().ann.force());
          if (!b) {
            // The push is skipped, but its frame is still needed to skip the matching pop. If an
            // outer region is dropped and an inner one kept, the first pop finds `DontRemove` and
            // is emitted, the second finds `Remove` and is skipped.
            st = Data::Node::make<Frame>(AnnotationRemoval::Remove, std::move(st));
            break;
          }
          auto pushed = Data::Node::make<Frame>(AnnotationRemoval::DontRemove, st);
          return S::SAnnPush(Lazy<B>(std::move(*b)), later(f, *n.restOf(), std::move(pushed)));
        }
        case StreamKind::SAnnPop: {
          // No open region is left for this pop, so the stream is unbalanced.
          if (!st) Render::Util::Panic::panicPeekedEmpty();
          auto removal = st->removal;
          Stack below = st->next;
          if (removal == AnnotationRemoval::DontRemove) return S::SAnnPop(later(f, *n.restOf(), std::move(below)));
          st = std::move(below);
          break;
        }
      }
      s = *n.restOf();
    }
  }
};

}  // namespace detail

// f gives each annotation's replacement, or nothing to drop its region's
// push and pop.
template <class B, class A, class F>
SimpleDocStream<B> alterAnnotationsS(F f, const SimpleDocStream<A>& s) {
  return detail::AlterS<B, A, F>::later(std::make_shared<F>(std::move(f)), s, nullptr);
}

// The stream without annotation tokens; a run of them is skipped at once.
template <class B, class A>
SimpleDocStream<B> unAnnotateS(const SimpleDocStream<A>& s0) {
  using S = SimpleDocStream<B>;
  using N = StreamNode<A>;
  struct Walk {
    static S run(SimpleDocStream<A> s) {
      for (;;) {
        const auto& n = s.node();
        switch (n.kind()) {
          case StreamKind::SFail: return S::SFail();
          case StreamKind::SEmpty: return S::SEmpty();
          case StreamKind::SChar: return S::SChar(n.template as<typename N::SChar>().ch, later(*n.restOf()));
          case StreamKind::SText: {
            const auto& t = n.template as<typename N::SText>();
            return S::SText(t.length, t.text, later(*n.restOf()));
          }
          case StreamKind::SLine: return S::SLine(n.template as<typename N::SLine>().indent(), later(*n.restOf()));
          // Pushes and pops alike; looping here rather than deferring lets the step end in a real
          // token.
          default: s = *n.restOf();
        }
      }
    }
    static S later(SimpleDocStream<A> s) {
      return S::delay([s = std::move(s)] { return run(s); });
    }
  };
  return Walk::later(s0);
}

// Every pushed annotation a replaced by re(a), computed on first demand.
template <class B, class A, class F>
SimpleDocStream<B> reAnnotateS(F re, const SimpleDocStream<A>& s0) {
  using S = SimpleDocStream<B>;
  using N = StreamNode<A>;
  // Maps token to token, so no stack is needed: pushes and pops keep their places and only the
  // annotation values differ.
  struct Walk {
    static S later(std::shared_ptr<F> f, SimpleDocStream<A> s) {
      return S::delay([f = std::move(f), s = std::move(s)] { return run(f, s); });
    }
    static S run(const std::shared_ptr<F>& f, const SimpleDocStream<A>& s) {
      const auto& n = s.node();
      switch (n.kind()) {
        case StreamKind::SFail: return S::SFail();
        case StreamKind::SEmpty: return S::SEmpty();
        case StreamKind::SChar: return S::SChar(n.template as<typename N::SChar>().ch, later(f, *n.restOf()));
        case StreamKind::SText: {
          const auto& t = n.template as<typename N::SText>();
          return S::SText(t.length, t.text, later(f, *n.restOf()));
        }
        case StreamKind::SLine: return S::SLine(n.template as<typename N::SLine>().indent(), later(f, *n.restOf()));
        case StreamKind::SAnnPush: {
          // The handle is copied without forcing it. Laying out or rendering as plain text
          // therefore runs neither the annotation nor `re`.
          Lazy<A> a = n.template as<typename N::SAnnPush>().ann;
          return S::SAnnPush(Lazy<B>::delay([f, a] { return B((*f)(a.force())); }), later(f, *n.restOf()));
        }
        case StreamKind::SAnnPop: return S::SAnnPop(later(f, *n.restOf()));
      }
      return S::SFail();
    }
  };
  return Walk::later(std::make_shared<F>(std::move(re)), s0);
}

template <class B, class A, class F>
SimpleDocStream<B> fmap(F re, const SimpleDocStream<A>& s) {
  return Internal::reAnnotateS<B>(std::move(re), s);
}

// Every pushed annotation replaced by b.
template <class B, class A>
SimpleDocStream<B> replaceAnnotationsS(const B& b, const SimpleDocStream<A>& s) {
  // The old annotation is ignored by the function but still forced when the new one is read, since
  // `reAnnotateS` evaluates it as the argument.
  return Internal::reAnnotateS<B>([b](const A&) { return b; }, s);
}

// The stream rebuilt with f applied to each pushed annotation, in the
// applicative F (a tag): the annotations are traversed as a list (effects in
// stream order; in a monad a failure ends the traversal before the next
// annotation's action is made), then the stream is rebuilt from the results.
template <class F, class B, class A, class Fn>
auto traverse(Fn f, SimpleDocStream<A> s) {
  using SB = SimpleDocStream<B>;
  using N = StreamNode<A>;
  // One pointer per token, the terminator included, so the vector is never empty. This walk forces
  // the whole stream and its annotations before the first effect.
  std::vector<const N*> tokens;
  std::vector<A> anns;
  for (const SimpleDocStream<A>* p = &s; p != nullptr; p = p->node().restOf()) {
    const N& n = p->node();
    tokens.push_back(&n);
    if (n.kind() == StreamKind::SAnnPush) anns.push_back(n.template as<typename N::SAnnPush>().ann.force());
  }
  auto results = Data::Traversable::Traversable<List<>>::template traverse<F>(std::move(f),
                                                                            Data::List::fromVector(std::move(anns)));
  // The tokens point into s's nodes, which s keeps alive.
  return Data::Functor::Functor<F>::fmap(
      [s, tokens = std::move(tokens)](const auto& bs) {
        // A fresh vector per call, consumed from its end. An applicative with several results,
        // such as a list, can thus run this function once for each.
        auto b = Data::List::toVector(bs);
        // The last token is the terminator, the one kind without a rest. It seeds the rebuild, and
        // the loop starts at the token before it.
        SB acc = tokens.back()->kind() == StreamKind::SFail ? SB::SFail() : SB::SEmpty();
        for (auto k = tokens.size() - 1; k-- > 0;) {
          const N& n = *tokens[k];
          switch (n.kind()) {
            case StreamKind::SAnnPush:
              // Tokens are visited last to first, so the last unused result belongs to this push.
              // Traversing a list keeps its length, so there is a result for each push.
              acc = SB::SAnnPush(Lazy<B>(B(b.back())), acc);
              b.pop_back();
              break;
            case StreamKind::SChar: acc = SB::SChar(n.template as<typename N::SChar>().ch, acc); break;
            case StreamKind::SText: {
              const auto& t = n.template as<typename N::SText>();
              acc = SB::SText(t.length, t.text, acc);
              break;
            }
            case StreamKind::SLine: acc = SB::SLine(n.template as<typename N::SLine>().indent(), acc); break;
            // Just pops are left: the other kinds have cases, and a terminator stands nowhere but
            // at the end.
            default: acc = SB::SAnnPop(acc); break;
          }
        }
        return acc;
      },
      std::move(results));
}

// ---------------------------------------------------------------- folds

// The pushed annotations in stream order, as a list read on demand.
template <class A>
List<A> toList(const SimpleDocStream<A>& s0) {
  using N = StreamNode<A>;
  struct Walk {
    static List<A> from(SimpleDocStream<A> s) {
      // Reading a list cell forces tokens up to the next push and no further. `SFail` ends the
      // list just as `SEmpty` does.
      return List<A>::delay([s]() -> List<A> {
        SimpleDocStream<A> t = s;
        for (;;) {
          const auto& n = t.node();
          switch (n.kind()) {
            case StreamKind::SFail:
            case StreamKind::SEmpty: return List<A>();
            case StreamKind::SAnnPush:
              // Passes on the deferred annotation itself, so walking the list does not compute it.
              return Data::List::cons(n.template as<typename N::SAnnPush>().ann, from(*n.restOf()));
            default: t = *n.restOf();
          }
        }
      });
    }
  };
  return Walk::from(s0);
}

// Reads the whole stream into a vector and works from its end, which avoids recursion. Annotations
// 1, 2, 3 with subtraction and z = 0 give 1 - (2 - (3 - 0)) = 2.
template <class A, class F, class B>
B foldr(F f, B z, const SimpleDocStream<A>& s) {
  std::vector<A> xs = Data::List::toVector(Internal::toList(s));
  for (auto k = xs.size(); k-- > 0;) z = f(xs[k], std::move(z));
  return z;
}
// Folds from the front without storing the annotations: 1, 2, 3 with subtraction from 0 give ((0 -
// 1) - 2) - 3 = -6.
template <class A, class F, class B>
B foldlPrime(F f, B z, SimpleDocStream<A> s) {
  for (auto it = Internal::toList(s).begin(); it != std::default_sentinel; ++it) z = f(std::move(z), *it);
  return z;
}
// Same strict loop as `foldlPrime`; no deferred accumulator is built.
template <class A, class F, class B>
B foldl(F f, B z, const SimpleDocStream<A>& s) {
  return Internal::foldlPrime(std::move(f), std::move(z), s);
}
// True when nothing is annotated, however much text there is. Tokens are forced up to the first
// push at most.
template <class A>
bool null(const SimpleDocStream<A>& s) {
  return Internal::toList(s).cell() == nullptr;
}
// Counts pushed annotations, not tokens or characters.
template <class A>
Int length(const SimpleDocStream<A>& s) {
  Int n = 0;
  for (auto it = Internal::toList(s).begin(); it != std::default_sentinel; ++it) ++n;
  return n;
}
// Stops at the first match, leaving the rest of the stream unforced.
template <class A>
bool elem(const A& x, const SimpleDocStream<A>& s) {
  for (auto it = Internal::toList(s).begin(); it != std::default_sentinel; ++it)
    if (*it == x) return true;
  return false;
}
// The empty-structure failure of the folds without a start value.
[[noreturn]] void emptyStructure(const char* function);

// The last annotation is the start value, so 1, 2, 3 with subtraction give 1 - (2 - 3) = 2. The
// empty case must leave before `back()` and `size() - 1` are used.
template <class A, class F>
A foldr1(F f, const SimpleDocStream<A>& s) {
  std::vector<A> xs = Data::List::toVector(Internal::toList(s));
  if (xs.empty()) emptyStructure("foldr1");
  A acc = xs.back();
  for (auto k = xs.size() - 1; k-- > 0;) acc = f(xs[k], std::move(acc));
  return acc;
}
// The first annotation is the start value: 1, 2, 3 with subtraction give (1 - 2) - 3 = -4. `acc`
// is still unset after the loop when there was none.
template <class A, class F>
A foldl1(F f, const SimpleDocStream<A>& s) {
  std::optional<A> acc;
  for (auto it = Internal::toList(s).begin(); it != std::default_sentinel; ++it) acc = acc ? f(std::move(*acc), *it) : *it;
  if (!acc) emptyStructure("foldl1");
  return *acc;
}
template <class A>
A maximum(const SimpleDocStream<A>& s) {
  std::optional<A> best;
  // Of equal annotations the earliest is kept. The test is a negated `>=`, so a value that does
  // not compare, such as a NaN, is replaced by the one after it.
  for (auto it = Internal::toList(s).begin(); it != std::default_sentinel; ++it)
    if (!best || !(*best >= *it)) best = *it;
  if (!best) emptyStructure("maximum");
  return *best;
}
template <class A>
A minimum(const SimpleDocStream<A>& s) {
  std::optional<A> best;
  // Ties keep the earliest here too.
  for (auto it = Internal::toList(s).begin(); it != std::default_sentinel; ++it)
    if (!best || !(*best <= *it)) best = *it;
  if (!best) emptyStructure("minimum");
  return *best;
}
// A stream without annotations gives `A(0)`.
template <class A>
A sum(const SimpleDocStream<A>& s) {
  return Internal::foldlPrime([](A a, const A& b) { return a + b; }, A(0), s);
}
// A stream without annotations gives `A(1)`.
template <class A>
A product(const SimpleDocStream<A>& s) {
  return Internal::foldlPrime([](A a, const A& b) { return a * b; }, A(1), s);
}

// ---------------------------------------------------------------- equality

template <class A>
bool operator==(SimpleDocStream<A> a, SimpleDocStream<A> b) {
  using N = StreamNode<A>;
  for (;;) {
    // Tested at each step, so two streams that run into a shared rest are settled there, without
    // forcing it or comparing its annotations.
    if (a.same(b)) return true;
    const auto& x = a.node();
    const auto& y = b.node();
    // Tokens are compared, not rendered text: `SChar` of one letter and `SText` of the same letter
    // differ although they print alike.
    if (x.kind() != y.kind()) return false;
    switch (x.kind()) {
      case StreamKind::SFail:
      case StreamKind::SEmpty: return true;
      case StreamKind::SChar:
        if (x.template as<typename N::SChar>().ch != y.template as<typename N::SChar>().ch) return false;
        break;
      case StreamKind::SText: {
        const auto& s = x.template as<typename N::SText>();
        const auto& t = y.template as<typename N::SText>();
        if (s.length != t.length || !(s.text == t.text)) return false;
        break;
      }
      case StreamKind::SLine:
        if (x.template as<typename N::SLine>().indent() != y.template as<typename N::SLine>().indent()) return false;
        break;
      case StreamKind::SAnnPush:
        // Annotations are forced here, and in stream order, so a difference in an earlier token
        // spares the later ones.
        if (!(x.template as<typename N::SAnnPush>().ann.force() == y.template as<typename N::SAnnPush>().ann.force()))
          return false;
        break;
      case StreamKind::SAnnPop: break;
    }
    a = *x.restOf();
    b = *y.restOf();
  }
}

// Lexicographic over the tokens: the first pair that differs decides, and what follows it is not
// forced.
template <class A>
std::weak_ordering compare(SimpleDocStream<A> a, SimpleDocStream<A> b) {
  using N = StreamNode<A>;
  // Needs nothing but `<`; values of which neither is less count as equivalent.
  auto three = [](const auto& p, const auto& q) {
    return p < q ? std::weak_ordering::less : q < p ? std::weak_ordering::greater : std::weak_ordering::equivalent;
  };
  for (;;) {
    const auto& x = a.node();
    const auto& y = b.node();
    // Different kinds rank by their order in `StreamKind`.
    if (x.kind() != y.kind()) return three(x.kind(), y.kind());
    std::weak_ordering c = std::weak_ordering::equivalent;
    switch (x.kind()) {
      case StreamKind::SFail:
      case StreamKind::SEmpty: return c;
      case StreamKind::SChar: c = three(x.template as<typename N::SChar>().ch, y.template as<typename N::SChar>().ch); break;
      case StreamKind::SText: {
        const auto& s = x.template as<typename N::SText>();
        const auto& t = y.template as<typename N::SText>();
        // The length outranks the characters, so a text "b" of length 1 comes before "aa" of
        // length 2.
        c = three(s.length, t.length);
        if (c == 0) c = three(s.text, t.text);
        break;
      }
      case StreamKind::SLine:
        c = three(x.template as<typename N::SLine>().indent(), y.template as<typename N::SLine>().indent());
        break;
      case StreamKind::SAnnPush:
        c = three(x.template as<typename N::SAnnPush>().ann.force(), y.template as<typename N::SAnnPush>().ann.force());
        break;
      case StreamKind::SAnnPop: break;
    }
    if (c != 0) return c;
    a = *x.restOf();
    b = *y.restOf();
  }
}

}  // namespace Layoutic::Internal

// A stream's text form: its tokens at precedence 11, the rest parenthesised.
template <class A>
struct tarnik::Text::Show::Show<Layoutic::Internal::SimpleDocStream<A>>
    : tarnik::Text::Show::ShowDefaults<Layoutic::Internal::SimpleDocStream<A>> {
  // `d` matters for the first token alone; each rest is an argument and is shown at 11. At
  // precedence 0, breaks of 0 and 2 before the end give `SLine 0 (SLine 2 SEmpty)`.
  static void showsPrec(Int d, const Layoutic::Internal::SimpleDocStream<A>& s0, std::string& out) {
    using namespace Layoutic::Internal;
    using N = StreamNode<A>;
    Int closing = 0;
    SimpleDocStream<A> s = s0;
    for (;;) {
      const auto& n = s.node();
      auto k = n.kind();
      // The terminators have no fields, so they are never parenthesised, whatever the precedence.
      if (k == StreamKind::SFail || k == StreamKind::SEmpty) {
        out += k == StreamKind::SFail ? "SFail" : "SEmpty";
        break;
      }
      if (d >= 11) {
        out += '(';
        ++closing;
      }
      switch (k) {
        case StreamKind::SChar:
          out += "SChar ";
          tarnik::Text::Show::showsPrec(11, n.template as<typename N::SChar>().ch, out);
          break;
        case StreamKind::SText:
          out += "SText ";
          tarnik::Text::Show::showsPrec(11, n.template as<typename N::SText>().length, out);
          out += ' ';
          tarnik::Text::Show::showsPrec(11, n.template as<typename N::SText>().text, out);
          break;
        case StreamKind::SLine:
          out += "SLine ";
          tarnik::Text::Show::showsPrec(11, n.template as<typename N::SLine>().indent(), out);
          break;
        case StreamKind::SAnnPush:
          out += "SAnnPush ";
          tarnik::Text::Show::showsPrec(11, n.template as<typename N::SAnnPush>().ann.force(), out);
          break;
        default: out += "SAnnPop"; break;
      }
      out += ' ';
      d = 11;
      s = *n.restOf();
    }
    // A rest is the last field of its token, so the parentheses all close together at the end and
    // counting them replaces recursion.
    out.append(static_cast<std::size_t>(closing), ')');
  }
};

// A document's text form is its rendering at the default options.
template <class A>
struct tarnik::Text::Show::Show<Layoutic::Internal::Doc<A>> : tarnik::Text::Show::ShowDefaults<Layoutic::Internal::Doc<A>> {
  // The precedence is unused, as the output is the rendered text itself, without quotes or
  // parentheses.
  static void showsPrec(Int, const Layoutic::Internal::Doc<A>& d, std::string& out) {
    Layoutic::Internal::renderShowSTo(
        Layoutic::Internal::layoutPretty(Layoutic::Internal::defaultLayoutOptions(), d), out);
  }
};

}  // namespace tarnik

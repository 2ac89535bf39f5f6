#pragma once
// Splitting lists wherever a delimiter matches, under policies for the
// delimiters, for runs of them and for blank pieces at either end.
//
// The engine cuts the input into a list of chunks (`Delim` for what one match
// consumed, `Text` for what lies between), then post-processes the chunks in
// six fixed stages. Every step is lazy: the first pieces of an endless input
// can be read before the rest of it is looked at, and each stage looks at
// most one chunk (or one run of delimiters) ahead.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Num.hpp>
#include <Data/Typeable.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::List::Split::Internals {

using Data::Lazy::Lazy;
using Data::List::List;
using Int = std::int64_t;

// k predicates match k consecutive elements, each its own; none match the
// empty sequence everywhere.
template <class A>
struct Delimiter {
  std::vector<std::function<bool(const A&)>> predicates;
};

enum class DelimPolicy { Drop, Keep, KeepLeft, KeepRight };
enum class CondensePolicy { Condense, DropBlankFields, KeepBlankFields };
enum class EndPolicy { DropBlank, KeepBlank };

template <class A>
struct Splitter {
  Delimiter<A> delimiter;
  DelimPolicy delimPolicy;
  CondensePolicy condensePolicy;
  EndPolicy initBlankPolicy;
  EndPolicy finalBlankPolicy;
};

template <class A>
const Delimiter<A>& delimiter(const Splitter<A>& s) {
  return s.delimiter;
}
template <class A>
DelimPolicy delimPolicy(const Splitter<A>& s) {
  return s.delimPolicy;
}
template <class A>
CondensePolicy condensePolicy(const Splitter<A>& s) {
  return s.condensePolicy;
}
template <class A>
EndPolicy initBlankPolicy(const Splitter<A>& s) {
  return s.initBlankPolicy;
}
template <class A>
EndPolicy finalBlankPolicy(const Splitter<A>& s) {
  return s.finalBlankPolicy;
}

// A delimiter that never matches, keeping everything.
template <class A>
Splitter<A> defaultSplitter() {
  return {Delimiter<A>{{[](const A&) { return false; }}},
          DelimPolicy::Keep,
          CondensePolicy::KeepBlankFields,
          EndPolicy::KeepBlank,
          EndPolicy::KeepBlank};
}

// A piece of the cut input.
template <class A>
struct Delim {
  List<A> elements;
};
template <class A>
struct Text {
  List<A> elements;
};
template <class A>
struct Chunk {
  std::variant<Delim<A>, Text<A>> value;
};

template <class A>
Chunk<A> delimChunk(List<A> xs) {
  return {Delim<A>{std::move(xs)}};
}
template <class A>
Chunk<A> textChunk(List<A> xs) {
  return {Text<A>{std::move(xs)}};
}
template <class A>
bool isDelim(const Chunk<A>& c) {
  return c.value.index() == 0;
}
template <class A>
bool isText(const Chunk<A>& c) {
  return c.value.index() == 1;
}
template <class A>
const List<A>& fromElem(const Chunk<A>& c) {
  return Internals::isDelim(c) ? std::get<0>(c.value).elements : std::get<1>(c.value).elements;
}

template <class A>
bool operator==(const Chunk<A>& a, const Chunk<A>& b) {
  return a.value.index() == b.value.index() && Internals::fromElem(a) == Internals::fromElem(b);
}

template <class A>
using Match = std::pair<List<A>, List<A>>;  // (matched elements, rest)

// The match of d at the head of xs.
template <class A>
std::optional<Match<A>> matchDelim(const Delimiter<A>& d, List<A> xs) {
  std::vector<Lazy<A>> matched;
  List<A> rest = std::move(xs);
  for (const auto& p : d.predicates) {
    const Data::List::Cons<A>* c = rest.cell();
    if (c == nullptr || !p(c->head.force())) return std::nullopt;
    matched.push_back(c->head);
    List<A> next = c->tail;
    rest = std::move(next);
  }
  List<A> out;
  for (auto it = matched.rbegin(); it != matched.rend(); ++it) out = Data::List::cons(*it, std::move(out));
  return Match<A>{std::move(out), std::move(rest)};
}

namespace detail {

// The search for the first match from one position on: the match found
// here, the end of the input, or the element here with the search from the
// next position (computed when first looked at, once).
template <class A>
struct Search {
  struct Next {
    Lazy<A> element;
    Lazy<Search> rest;
  };
  std::variant<std::optional<Match<A>>, Next> step;
};

// A delimiter that every position of a search shares rather than copies.
template <class A>
struct SharedDelimiter final : Data::Node::Counted {
  explicit SharedDelimiter(Delimiter<A> delimiter) : d(std::move(delimiter)) {}
  Delimiter<A> d;
};
template <class A>
using DelimiterRef = Data::Node::Ref<const SharedDelimiter<A>>;

template <class A>
DelimiterRef<A> share(const Delimiter<A>& d) {
  return DelimiterRef<A>::adopt(new SharedDelimiter<A>(d));
}

template <class A>
Lazy<Search<A>> searchFrom(DelimiterRef<A> d, List<A> xs) {
  return Lazy<Search<A>>::delay([d = std::move(d), xs = std::move(xs)]() mutable -> Search<A> {
    if (d->d.predicates.empty()) return {std::optional<Match<A>>(Match<A>{List<A>(), xs})};
    const Data::List::Cons<A>* c = xs.cell();
    if (c == nullptr) return {std::optional<Match<A>>()};
    if (auto m = Internals::matchDelim(d->d, xs)) return {std::move(m)};
    return {typename Search<A>::Next{c->head, detail::searchFrom(std::move(d), c->tail)}};
  });
}

// Where the search for the match goes on from: reading the elements before
// it moves it on, so the match, while it waits, holds none of them.
template <class A>
using SearchAhead = Data::Node::Ref<Data::List::Progress<Lazy<Search<A>>>>;

// The elements before the match, each available once the match attempt at
// its position has failed.
template <class A>
List<A> prefixOf(Lazy<Search<A>> s, SearchAhead<A> ahead) {
  return List<A>::delay([s = std::move(s), ahead = std::move(ahead)]() mutable -> List<A> {
    const auto* next = std::get_if<1>(&s.force().step);
    if (next == nullptr) return List<A>();
    ahead->passed(next->rest);
    return Data::List::cons(next->element, detail::prefixOf(next->rest, std::move(ahead)));
  });
}

template <class A>
SearchAhead<A> searchAhead(const Lazy<Search<A>>& s) {
  return SearchAhead<A>::adopt(new Data::List::Progress<Lazy<Search<A>>>(s));
}

// The match the search ends with, walked to in a loop.
template <class A>
std::optional<Match<A>> matchOf(Lazy<Search<A>> s) {
  for (;;) {
    const Search<A>& here = s.force();
    if (const auto* next = std::get_if<1>(&here.step)) {
      Lazy<Search<A>> rest = next->rest;
      s = std::move(rest);
    } else {
      return std::get<0>(here.step);
    }
  }
}

}  // namespace detail

// (elements before the first match, the match if any): the match is looked
// for when it is read, the prefix as far as it is read.
template <class A>
std::pair<List<A>, Lazy<std::optional<Match<A>>>> breakDelim(const Delimiter<A>& d, List<A> xs) {
  Lazy<detail::Search<A>> s = detail::searchFrom(detail::share(d), std::move(xs));
  detail::SearchAhead<A> ahead = detail::searchAhead(s);
  Lazy<std::optional<Match<A>>> match =
      Lazy<std::optional<Match<A>>>::delay([ahead]() { return detail::matchOf(ahead->take()); });
  return {detail::prefixOf(std::move(s), std::move(ahead)), std::move(match)};
}

namespace detail {

template <class A>
List<Chunk<A>> chunksFrom(const DelimiterRef<A>& d, List<A> xs) {
  using Cs = List<Chunk<A>>;
  return Cs::delay([d, xs = std::move(xs)]() -> Cs {
    if (xs.cell() == nullptr) return Cs();
    Lazy<detail::Search<A>> s = detail::searchFrom(d, xs);
    detail::SearchAhead<A> ahead = detail::searchAhead(s);
    Cs afterMatch = Cs::delay([d, ahead]() -> Cs {
      std::optional<Match<A>> m = detail::matchOf(ahead->take());
      if (!m) return Cs();
      auto& [matched, rest] = *m;
      // Only an empty match looks past itself: it takes the next element as
      // text, so that the search moves on.
      if (matched.cell() == nullptr)
        if (const Data::List::Cons<A>* r = rest.cell())
          return Data::List::cons(Internals::delimChunk(List<A>()),
                                  Data::List::cons(Internals::textChunk(Data::List::cons(r->head, List<A>())),
                                                   detail::chunksFrom(d, r->tail)));
      return Data::List::cons(Internals::delimChunk(std::move(matched)), detail::chunksFrom(d, std::move(rest)));
    });
    if (std::holds_alternative<typename detail::Search<A>::Next>(s.force().step))
      return Data::List::cons(Internals::textChunk(detail::prefixOf(s, std::move(ahead))), std::move(afterMatch));
    return afterMatch;
  });
}

}  // namespace detail

// The input cut into chunks: never an empty `Text`, never two `Text`s in a row.
template <class A>
List<Chunk<A>> splitInternal(const Delimiter<A>& d, List<A> xs) {
  return detail::chunksFrom(detail::share(d), std::move(xs));
}

namespace detail {

// Each run of delimiters as one, its elements joined as they are read, or,
// when nothing will read them (the delimiters are dropped), left out: so a
// long run is let go of as it is passed.
template <class A>
List<Chunk<A>> condenseRuns(List<Chunk<A>> cs, bool joinElements) {
  using Cs = List<Chunk<A>>;
  return Cs::delay([cs = std::move(cs), joinElements]() -> Cs {
    const Data::List::Cons<Chunk<A>>* c = cs.cell();
    if (c == nullptr) return Cs();
    if (Internals::isText(c->head.force())) return Data::List::cons(c->head, detail::condenseRuns(c->tail, joinElements));
    auto isDelimiter = [](const Chunk<A>& x) { return Internals::isDelim(x); };
    if (!joinElements)
      return Data::List::cons(Internals::delimChunk(List<A>()), detail::condenseRuns(Data::List::dropWhile(isDelimiter, cs), false));
    auto [run, rest] = Data::List::span(isDelimiter, cs);
    List<A> joined = Data::List::concatMap([](const Chunk<A>& x) { return Internals::fromElem(x); }, std::move(run));
    return Data::List::cons(Internals::delimChunk(std::move(joined)), detail::condenseRuns(std::move(rest), true));
  });
}

}  // namespace detail

// Stage 1: with `Condense` each run of delimiters becomes one.
template <class A>
List<Chunk<A>> doCondense(CondensePolicy cp, List<Chunk<A>> cs) {
  if (cp != CondensePolicy::Condense) return cs;
  return detail::condenseRuns(std::move(cs), true);
}

namespace detail {
template <class A>
List<Chunk<A>> blanksAfterDelim(CondensePolicy cp, List<Chunk<A>> cs);
}  // namespace detail

// Stage 2 without the start: a blank between adjacent delimiters (not with
// `DropBlankFields`) and after a final delimiter (always). A delimiter comes
// before what follows it is looked at: a condensed run streams as it is read.
template <class A>
List<Chunk<A>> insertBlanksPrime(CondensePolicy cp, List<Chunk<A>> cs) {
  using Cs = List<Chunk<A>>;
  return Cs::delay([cp, cs = std::move(cs)]() -> Cs {
    const Data::List::Cons<Chunk<A>>* c = cs.cell();
    if (c == nullptr) return Cs();
    if (Internals::isText(c->head.force())) return Data::List::cons(c->head, Internals::insertBlanksPrime(cp, c->tail));
    return Data::List::cons(c->head, detail::blanksAfterDelim(cp, c->tail));
  });
}

namespace detail {
// What follows a delimiter in stage 2: cs, with a blank in front when cs is
// empty or starts with another delimiter (unless `DropBlankFields`).
template <class A>
List<Chunk<A>> blanksAfterDelim(CondensePolicy cp, List<Chunk<A>> cs) {
  using Cs = List<Chunk<A>>;
  return Cs::delay([cp, cs = std::move(cs)]() -> Cs {
    const Data::List::Cons<Chunk<A>>* n = cs.cell();
    if (n == nullptr) return Data::List::cons(Internals::textChunk(List<A>()), Cs());
    if (Internals::isDelim(n->head.force()) && cp != CondensePolicy::DropBlankFields)
      return Data::List::cons(Internals::textChunk(List<A>()), Internals::insertBlanksPrime(cp, cs));
    return Internals::insertBlanksPrime(cp, cs);
  });
}
}  // namespace detail

// Stage 2: the empty input is one blank piece; a leading delimiter gets a
// blank in front.
template <class A>
List<Chunk<A>> insertBlanks(CondensePolicy cp, List<Chunk<A>> cs) {
  using Cs = List<Chunk<A>>;
  return Cs::delay([cp, cs = std::move(cs)]() -> Cs {
    const Data::List::Cons<Chunk<A>>* c = cs.cell();
    if (c == nullptr) return Data::List::cons(Internals::textChunk(List<A>()), Cs());
    if (Internals::isDelim(c->head.force())) return Data::List::cons(Internals::textChunk(List<A>()), Internals::insertBlanksPrime(cp, cs));
    return Internals::insertBlanksPrime(cp, cs);
  });
}

// Stage 3: with `Drop` every delimiter goes.
template <class A>
List<Chunk<A>> doDrop(DelimPolicy dp, List<Chunk<A>> cs) {
  if (dp != DelimPolicy::Drop) return cs;
  return Data::List::filter([](const Chunk<A>& c) { return Internals::isText(c); }, std::move(cs));
}

// A delimiter followed by a text joins the text's front.
template <class A>
List<Chunk<A>> mergeLeft(List<Chunk<A>> cs) {
  using Cs = List<Chunk<A>>;
  return Cs::delay([cs = std::move(cs)]() -> Cs {
    const Data::List::Cons<Chunk<A>>* c = cs.cell();
    if (c == nullptr) return Cs();
    const Chunk<A>& here = c->head.force();
    if (Internals::isDelim(here)) {
      const Data::List::Cons<Chunk<A>>* n = c->tail.cell();
      if (n != nullptr && Internals::isText(n->head.force()))
        return Data::List::cons(Internals::textChunk(Data::List::opPlusPlus(Internals::fromElem(here), Internals::fromElem(n->head.force()))),
                                Internals::mergeLeft(n->tail));
    }
    return Data::List::cons(c->head, Internals::mergeLeft(c->tail));
  });
}

// A text followed by a delimiter takes the delimiter onto its end; the
// text's own elements come before the next chunk is looked at.
template <class A>
List<Chunk<A>> mergeRight(List<Chunk<A>> cs) {
  using Cs = List<Chunk<A>>;
  return Cs::delay([cs = std::move(cs)]() -> Cs {
    const Data::List::Cons<Chunk<A>>* c = cs.cell();
    if (c == nullptr) return Cs();
    const Chunk<A>& here = c->head.force();
    if (!Internals::isText(here)) return Data::List::cons(c->head, Internals::mergeRight(c->tail));
    Cs tail = c->tail;
    // The chunks after the text and the delimiter it takes, if any: looked
    // at before the delimiter's elements are read, so that the rest, while
    // it waits, does not hold them.
    Lazy<Cs> after = Lazy<Cs>::delay([tail]() -> Cs {
      const Data::List::Cons<Chunk<A>>* n = tail.cell();
      return n != nullptr && Internals::isDelim(n->head.force()) ? n->tail : tail;
    });
    List<A> delimPart = List<A>::delay([tail, after]() -> List<A> {
      after.force();
      const Data::List::Cons<Chunk<A>>* n = tail.cell();
      return n != nullptr && Internals::isDelim(n->head.force()) ? Internals::fromElem(n->head.force()) : List<A>();
    });
    Cs rest = Cs::delay([after]() -> Cs { return Internals::mergeRight(after.force()); });
    return Data::List::cons(Internals::textChunk(Data::List::opPlusPlus(Internals::fromElem(here), std::move(delimPart))),
                            std::move(rest));
  });
}

namespace detail {
// `mergeLeft` where every delimiter is followed by a text, as after
// condensing and stage 2: the joined text comes at once, and the text it
// takes is looked at once the delimiter's elements have been read.
template <class A>
List<Chunk<A>> mergeLeftBeforeTexts(List<Chunk<A>> cs) {
  using Cs = List<Chunk<A>>;
  return Cs::delay([cs = std::move(cs)]() -> Cs {
    const Data::List::Cons<Chunk<A>>* c = cs.cell();
    if (c == nullptr) return Cs();
    const Chunk<A>& here = c->head.force();
    if (!Internals::isDelim(here)) return Data::List::cons(c->head, detail::mergeLeftBeforeTexts(c->tail));
    Cs text = c->tail;
    // As in `mergeRight`: the rest, while it waits, holds none of the text.
    Lazy<Cs> after = Lazy<Cs>::delay([text]() -> Cs {
      const Data::List::Cons<Chunk<A>>* n = text.cell();
      return n != nullptr ? n->tail : Cs();
    });
    List<A> textPart = List<A>::delay([text, after]() -> List<A> {
      after.force();
      const Data::List::Cons<Chunk<A>>* n = text.cell();
      return n != nullptr ? Internals::fromElem(n->head.force()) : List<A>();
    });
    Cs rest = Cs::delay([after]() -> Cs { return detail::mergeLeftBeforeTexts(after.force()); });
    return Data::List::cons(Internals::textChunk(Data::List::opPlusPlus(Internals::fromElem(here), std::move(textPart))),
                            std::move(rest));
  });
}
}  // namespace detail

// Stage 4.
template <class A>
List<Chunk<A>> doMerge(DelimPolicy dp, List<Chunk<A>> cs) {
  if (dp == DelimPolicy::KeepLeft) return Internals::mergeLeft(std::move(cs));
  if (dp == DelimPolicy::KeepRight) return Internals::mergeRight(std::move(cs));
  return cs;
}

template <class A>
bool isBlankText(const Chunk<A>& c) {
  return Internals::isText(c) && Internals::fromElem(c).cell() == nullptr;
}

// Stage 5: with `DropBlank` a blank first piece goes.
template <class A>
List<Chunk<A>> dropInitial(EndPolicy p, List<Chunk<A>> cs) {
  using Cs = List<Chunk<A>>;
  if (p != EndPolicy::DropBlank) return cs;
  return Cs::delay([cs = std::move(cs)]() -> Cs {
    const Data::List::Cons<Chunk<A>>* c = cs.cell();
    if (c != nullptr && Internals::isBlankText(c->head.force())) return c->tail;
    return cs;
  });
}

// Stage 6: with `DropBlank` a blank last piece goes; a blank is delivered as
// soon as the next chunk shows it is not the last.
template <class A>
List<Chunk<A>> dropFinal(EndPolicy p, List<Chunk<A>> cs) {
  using Cs = List<Chunk<A>>;
  if (p != EndPolicy::DropBlank) return cs;
  return Cs::delay([cs = std::move(cs)]() -> Cs {
    const Data::List::Cons<Chunk<A>>* c = cs.cell();
    if (c == nullptr) return Cs();
    if (Internals::isBlankText(c->head.force()) && c->tail.cell() == nullptr) return Cs();
    return Data::List::cons(c->head, Internals::dropFinal(EndPolicy::DropBlank, c->tail));
  });
}

template <class A>
List<Chunk<A>> postProcess(const Splitter<A>& s, List<Chunk<A>> cs) {
  // Delimiters that are dropped are not joined.
  List<Chunk<A>> condensed = s.condensePolicy != CondensePolicy::Condense
                                 ? std::move(cs)
                                 : detail::condenseRuns(std::move(cs), s.delimPolicy != DelimPolicy::Drop);
  List<Chunk<A>> blanked = Internals::doDrop(s.delimPolicy, Internals::insertBlanks(s.condensePolicy, std::move(condensed)));
  // Condensed, every delimiter is followed by a text: a run kept on the left
  // of its text streams as it is read.
  List<Chunk<A>> merged = s.condensePolicy == CondensePolicy::Condense && s.delimPolicy == DelimPolicy::KeepLeft
                              ? detail::mergeLeftBeforeTexts(std::move(blanked))
                              : Internals::doMerge(s.delimPolicy, std::move(blanked));
  return Internals::dropFinal(s.finalBlankPolicy, Internals::dropInitial(s.initBlankPolicy, std::move(merged)));
}

template <class A>
List<List<A>> split(const Splitter<A>& s, List<A> xs) {
  return Data::List::map([](const Chunk<A>& c) { return Internals::fromElem(c); },
                         Internals::postProcess(s, Internals::splitInternal(s.delimiter, std::move(xs))));
}


// ---------------------------------------------------------------------------
// Building splitters.

template <class A>
Splitter<A> withDelimiter(std::vector<std::function<bool(const A&)>> predicates) {
  Splitter<A> s = Internals::defaultSplitter<A>();
  s.delimiter = Delimiter<A>{std::move(predicates)};
  return s;
}

// One predicate: the element is one of `elements`.
template <class A>
Splitter<A> oneOf(const List<A>& elements) {
  std::vector<A> set = Data::List::toVector(elements);
  return Internals::withDelimiter<A>({[set](const A& x) {
    for (const A& e : set)
      if (e == x) return true;
    return false;
  }});
}

// One predicate per element of the sublist, in order.
template <class A>
Splitter<A> onSublist(const List<A>& sublist) {
  std::vector<std::function<bool(const A&)>> predicates;
  for (const A& e : Data::List::toVector(sublist)) predicates.push_back([e](const A& x) { return e == x; });
  return Internals::withDelimiter<A>(std::move(predicates));
}

template <class A, class P>
Splitter<A> whenElt(P p) {
  return Internals::withDelimiter<A>({std::function<bool(const A&)>(std::move(p))});
}

template <class A>
Splitter<A> dropDelims(Splitter<A> s) {
  s.delimPolicy = DelimPolicy::Drop;
  return s;
}
template <class A>
Splitter<A> keepDelimsL(Splitter<A> s) {
  s.delimPolicy = DelimPolicy::KeepLeft;
  return s;
}
template <class A>
Splitter<A> keepDelimsR(Splitter<A> s) {
  s.delimPolicy = DelimPolicy::KeepRight;
  return s;
}
template <class A>
Splitter<A> condense(Splitter<A> s) {
  s.condensePolicy = CondensePolicy::Condense;
  return s;
}
template <class A>
Splitter<A> dropInnerBlanks(Splitter<A> s) {
  s.condensePolicy = CondensePolicy::DropBlankFields;
  return s;
}
template <class A>
Splitter<A> dropInitBlank(Splitter<A> s) {
  s.initBlankPolicy = EndPolicy::DropBlank;
  return s;
}
template <class A>
Splitter<A> dropFinalBlank(Splitter<A> s) {
  s.finalBlankPolicy = EndPolicy::DropBlank;
  return s;
}
template <class A>
Splitter<A> dropBlanks(Splitter<A> s) {
  return Internals::dropFinalBlank(Internals::dropInitBlank(Internals::condense(std::move(s))));
}

template <class A>
Splitter<A> startsWith(const List<A>& sublist) {
  return Internals::dropInitBlank(Internals::keepDelimsL(Internals::onSublist(sublist)));
}
template <class A>
Splitter<A> startsWithOneOf(const List<A>& elements) {
  return Internals::dropInitBlank(Internals::keepDelimsL(Internals::oneOf(elements)));
}
template <class A>
Splitter<A> endsWith(const List<A>& sublist) {
  return Internals::dropFinalBlank(Internals::keepDelimsR(Internals::onSublist(sublist)));
}
template <class A>
Splitter<A> endsWithOneOf(const List<A>& elements) {
  return Internals::dropFinalBlank(Internals::keepDelimsR(Internals::oneOf(elements)));
}

// ---------------------------------------------------------------------------
// Splitting in one call.

template <class A>
List<List<A>> splitOneOf(const List<A>& elements, List<A> xs) {
  return Internals::split(Internals::dropDelims(Internals::oneOf(elements)), std::move(xs));
}
template <class A>
List<List<A>> splitOn(const List<A>& sublist, List<A> xs) {
  return Internals::split(Internals::dropDelims(Internals::onSublist(sublist)), std::move(xs));
}
template <class P, class A>
List<List<A>> splitWhen(P p, List<A> xs) {
  return Internals::split(Internals::dropDelims(Internals::whenElt<A>(std::move(p))), std::move(xs));
}
template <class A>
List<List<A>> endBy(const List<A>& sublist, List<A> xs) {
  return Internals::split(Internals::dropFinalBlank(Internals::dropDelims(Internals::onSublist(sublist))), std::move(xs));
}
template <class A>
List<List<A>> endByOneOf(const List<A>& elements, List<A> xs) {
  return Internals::split(Internals::dropFinalBlank(Internals::dropDelims(Internals::oneOf(elements))), std::move(xs));
}
template <class P, class A>
List<List<A>> linesBy(P p, List<A> xs) {
  return Internals::split(Internals::dropFinalBlank(Internals::dropDelims(Internals::whenElt<A>(std::move(p)))), std::move(xs));
}
template <class P, class A>
List<List<A>> wordsBy(P p, List<A> xs) {
  return Internals::split(Internals::dropBlanks(Internals::dropDelims(Internals::whenElt<A>(std::move(p)))), std::move(xs));
}
template <class A>
List<List<A>> sepBy(const List<A>& sublist, List<A> xs) {
  return Internals::splitOn(sublist, std::move(xs));
}
template <class A>
List<List<A>> unintercalate(const List<A>& sublist, List<A> xs) {
  return Internals::splitOn(sublist, std::move(xs));
}
template <class A>
List<List<A>> sepByOneOf(const List<A>& elements, List<A> xs) {
  return Internals::splitOneOf(elements, std::move(xs));
}

// ---------------------------------------------------------------------------
// Cutting by counts and by functions.

namespace detail {

Int integerToInt(const Data::Integer::Integer& n) noexcept;

// A count of any integral type as an Int, one beyond Int's range as the
// nearest end of it: more cells than any list can be read for, or fewer than
// none.
template <Data::Num::IsIntegral N>
Int countToInt(const N& n) {
  if constexpr (Data::Int::MachineInteger<N>) {
    if (std::cmp_less(n, INT64_MIN)) return INT64_MIN;
    if (std::cmp_greater(n, INT64_MAX)) return INT64_MAX;
    return static_cast<Int>(n);
  } else if constexpr (std::same_as<N, Data::Integer::Integer>) {
    return detail::integerToInt(n);
  } else if constexpr (std::same_as<N, Numeric::Natural::Natural>) {
    return detail::integerToInt(n.toInteger());
  } else {
    return detail::integerToInt(Data::Num::toInteger(n));
  }
}

// Where a piece's input goes on, once `passed` of the piece's cells are read.
template <class A>
struct Cut {
  List<A> at;
  Int passed;
};
template <class A>
using CutRef = Data::Node::Ref<Data::List::Progress<Cut<A>>>;

// A piece of at most this many cells that are all there already is built at
// once, and its rest is known without following a reader.
inline constexpr Int kReadyPiece = 64;
// A piece read as it is made tells its rest where the input goes on every
// this many cells and at its end: the rest, while it waits, holds at most
// these of the piece's cells, and the piece's reader seldom takes a lock.
inline constexpr Int kTellEvery = 16;

// The first n cells of xs and the rest, when they are there already (or
// the input ends among them). A cell that raised is left for the reader.
template <class A>
std::optional<std::pair<List<A>, List<A>>> readyPiece(Int n, const List<A>& xs) {
  if (n > kReadyPiece) return std::nullopt;
  const Data::List::Cons<A>* cells[kReadyPiece];
  Int k = 0;
  const List<A>* at = &xs;
  try {
    for (; k < n; ++k) {
      if (!at->isEvaluated()) return std::nullopt;
      const Data::List::Cons<A>* c = at->cell();
      if (c == nullptr) break;
      cells[k] = c;
      at = &c->tail;
    }
  } catch (...) {
    return std::nullopt;
  }
  List<A> piece;
  for (Int i = k; i-- > 0;) piece = Data::List::consList(cells[i]->head, std::move(piece));
  return std::pair{std::move(piece), *at};
}

// The rest of a long piece from xs, n cells still to take, `passed` read:
// it tells `rest` where the input goes on.
template <class A>
List<A> pieceAhead(Int n, List<A> xs, Int passed, CutRef<A> rest) {
  return Data::List::lazyList<A>([n, xs = std::move(xs), passed, rest = std::move(rest)]() mutable -> typename List<A>::Node {
    typename List<A>::Node c = std::move(xs).consume();
    if (!c) return std::nullopt;
    ++passed;
    if (n == 1) {
      rest->passed(Cut<A>{c->tail, passed});
      return Data::List::consNode(std::move(c->head), List<A>());
    }
    if (passed % kTellEvery == 0) rest->passed(Cut<A>{c->tail, passed});
    return Data::List::consNode(std::move(c->head), detail::pieceAhead(n - 1, std::move(c->tail), passed, std::move(rest)));
  });
}

// xs without its first n cells, each let go of as it is passed.
template <class A>
List<A> skipCells(Int n, List<A> xs) {
  for (; n > 0; --n) {
    typename List<A>::Node c = std::move(xs).consume();
    if (!c) return List<A>();
    xs = std::move(c->tail);
  }
  return xs;
}

// A piece and where the input goes on after it: `from` without its first
// `skip` cells.
template <class A>
struct Piece {
  List<A> piece;
  List<A> from;
  Int skip;
};

// The first n elements of xs, streaming as they are read while what comes
// after them waits. A short piece's rest starts from the piece's first cell
// (holding at most kTellEvery cells while it waits) and skips it when it is
// read; a longer one follows the piece's reader.
template <class A>
Piece<A> cut(Int n, List<A> xs) {
  if (n <= 0) return {List<A>(), std::move(xs), 0};
  if (auto ready = detail::readyPiece(n, xs)) return {std::move(ready->first), std::move(ready->second), 0};
  if (n <= kTellEvery) {
    List<A> piece = Data::List::take(n, xs);
    return {std::move(piece), std::move(xs), n};
  }
  auto rest = Data::Node::make<Data::List::Progress<Cut<A>>>(Cut<A>{xs, 0});
  List<A> after = Data::List::lazyList<A>([n, rest]() -> typename List<A>::Node {
    Cut<A> from = rest->take();
    return Data::List::drop(n - from.passed, std::move(from.at)).consume();
  });
  return {detail::pieceAhead(n, std::move(xs), 0, std::move(rest)), std::move(after), 0};
}

template <class A>
List<List<A>> chunksFrom(Int i, List<A> xs, Int skip) {
  // Each piece and its cell in one block.
  return Data::List::detail::produced<List<A>>([i, xs = std::move(xs), skip]() mutable -> Data::List::detail::Produced<List<A>> {
    List<A> at = detail::skipCells(skip, std::move(xs));
    if (at.cell() == nullptr) return std::nullopt;
    Piece<A> p = detail::cut(i, std::move(at));
    return std::pair{std::move(p.piece), detail::chunksFrom(i, std::move(p.from), p.skip)};
  });
}

}  // namespace detail

// Pieces of i elements, the last maybe shorter; for i <= 0 a non-empty input
// gives endless empty pieces.
template <class A, Data::Num::IsIntegral N>
List<List<A>> chunksOf(const N& i, List<A> xs) {
  return detail::chunksFrom(detail::countToInt(i), std::move(xs), 0);
}
template <class A, Data::Num::IsIntegral N>
List<List<A>> chunk(const N& i, List<A> xs) {
  return Internals::chunksOf(i, std::move(xs));
}
template <class A, Data::Num::IsIntegral N>
List<List<A>> splitEvery(const N& i, List<A> xs) {
  return Internals::chunksOf(i, std::move(xs));
}

namespace detail {
template <class N, class A>
List<List<A>> splitPlacesFrom(List<N> counts, List<A> xs, Int skip, bool blanks) {
  return Data::List::detail::produced<List<A>>([counts = std::move(counts), xs = std::move(xs), skip,
                                                 blanks]() mutable -> Data::List::detail::Produced<List<A>> {
    const Data::List::Cons<N>* c = counts.cell();
    if (c == nullptr) return std::nullopt;
    List<A> at = detail::skipCells(skip, std::move(xs));
    if (!blanks && at.cell() == nullptr) return std::nullopt;
    Piece<A> p = detail::cut(detail::countToInt(c->head.force()), std::move(at));
    return std::pair{std::move(p.piece), detail::splitPlacesFrom(c->tail, std::move(p.from), p.skip, blanks)};
  });
}
}  // namespace detail

// A piece per count while input remains.
template <Data::Num::IsIntegral N, class A>
List<List<A>> splitPlaces(List<N> counts, List<A> xs) {
  return detail::splitPlacesFrom(std::move(counts), std::move(xs), 0, false);
}
// A piece per count, empty ones once the input is used up.
template <Data::Num::IsIntegral N, class A>
List<List<A>> splitPlacesBlanks(List<N> counts, List<A> xs) {
  return detail::splitPlacesFrom(std::move(counts), std::move(xs), 0, true);
}

// f(xs) = (b, rest): b, then the chopping of rest, until the input is empty.
template <class F, class A>
auto chop(F f, List<A> xs) -> List<typename std::invoke_result_t<const F&, const List<A>&>::first_type> {
  using B = typename std::invoke_result_t<const F&, const List<A>&>::first_type;
  return List<B>::delay([f = std::move(f), xs = std::move(xs)]() -> List<B> {
    if (xs.cell() == nullptr) return List<B>();
    auto [b, rest] = f(xs);
    return Data::List::cons(Lazy<B>(std::move(b)), Internals::chop(f, std::move(rest)));
  });
}

// `splitOn` for UTF-8 text held contiguously: the same pieces as the list
// form over the text's code points, found with a substring search instead of
// a cell per character. An empty separator splits between code points (a
// byte that starts none counts as one, as the platform reads it). A match
// never begins or ends inside a character; bytes that are not UTF-8 match
// only themselves.
std::vector<std::string> splitOn(std::string_view separator, std::string_view text);

namespace detail {

[[noreturn]] void divvyNeverAdvances();

template <class A>
List<List<A>> divvyBy(Int n, Int m, List<A> xs) {
  using Ls = List<List<A>>;
  if (m <= 0) {
    return Ls::delay([n, xs = std::move(xs)]() -> Ls {
      if (xs.cell() == nullptr) return Ls();
      List<A> window = Data::List::take(n, xs);
      if (n < 0 || Data::List::length(window) != n) detail::divvyNeverAdvances();
      return Data::List::repeat(window);
    });
  }
  auto windows = Internals::chop([n, m](const List<A>& ys) { return std::pair{Data::List::take(n, ys), Data::List::drop(m, ys)}; },
                      std::move(xs));
  return Data::List::filter([n](const List<A>& w) { return Data::List::length(w) == n; }, std::move(windows));
}

}  // namespace detail

// Windows of exactly n elements starting every m elements. A step m <= 0
// never advances: when the first window is full it repeats without end,
// otherwise no window can ever be found and the call raises rather than
// search for ever.
template <class A, Data::Num::IsIntegral N, Data::Num::IsIntegral M>
List<List<A>> divvy(const N& n, const M& m, List<A> xs) {
  return detail::divvyBy(detail::countToInt(n), detail::countToInt(m), std::move(xs));
}

// g applied to the prepend function and the empty list.
template <class A, class G>
List<A> build(G g) {
  return g([](const A& x, List<A> xs) { return Data::List::cons(x, std::move(xs)); }, List<A>());
}

}  // namespace Data::List::Split::Internals

namespace Data::List::Split::Internals::detail {
std::string_view policyName(DelimPolicy p);
std::string_view policyName(CondensePolicy p);
std::string_view policyName(EndPolicy p);
}  // namespace Data::List::Split::Internals::detail

// The policies show as their names, whatever the precedence.
template <class P>
struct PolicyShow : tarnik::Text::Show::ShowDefaults<P> {
  static void showsPrec(std::int64_t, P p, std::string& out) {
    out += Data::List::Split::Internals::detail::policyName(p);
  }
};
template <>
struct tarnik::Text::Show::Show<Data::List::Split::Internals::DelimPolicy>
    : PolicyShow<Data::List::Split::Internals::DelimPolicy> {};
template <>
struct tarnik::Text::Show::Show<Data::List::Split::Internals::CondensePolicy>
    : PolicyShow<Data::List::Split::Internals::CondensePolicy> {};
template <>
struct tarnik::Text::Show::Show<Data::List::Split::Internals::EndPolicy>
    : PolicyShow<Data::List::Split::Internals::EndPolicy> {};

// "Delim [..]" / "Text [..]", the elements in their own list form.
template <class A>
struct tarnik::Text::Show::Show<Data::List::Split::Internals::Chunk<A>>
    : tarnik::Text::Show::ShowDefaults<Data::List::Split::Internals::Chunk<A>> {
  static void showsPrec(std::int64_t d, const Data::List::Split::Internals::Chunk<A>& c, std::string& out)
    requires tarnik::Text::Show::IsShow<A>
  {
    tarnik::Text::Show::showParen(
        d >= 11,
        [&](std::string& o) {
          o += Data::List::Split::Internals::isDelim(c) ? "Delim " : "Text ";
          tarnik::Text::Show::Show<A>::showList(Data::List::Split::Internals::fromElem(c), o);
        },
        out);
  }
};

// The types under their own names in Data.List.Split.Internals.
#define TARNIK_SPLIT_TYPEABLE(Type, Name)                                                        \
  template <Data::Typeable::IsTypeable A>                                                        \
  struct Data::Typeable::Typeable<Data::List::Split::Internals::Type<A>> {                       \
    static TypeRep typeRep() {                                                                   \
      return applied<A>(TyCon{"Data.List.Split.Internals", Name, "split-0.1.0-3f9c2a7e"});       \
    }                                                                                            \
  }
TARNIK_SPLIT_TYPEABLE(Splitter, "Splitter");
TARNIK_SPLIT_TYPEABLE(Delimiter, "Delimiter");
TARNIK_SPLIT_TYPEABLE(Chunk, "Chunk");
#undef TARNIK_SPLIT_TYPEABLE

#define TARNIK_SPLIT_TYPEABLE(Type, Name)                                                              \
  template <>                                                                                          \
  struct Data::Typeable::Typeable<Data::List::Split::Internals::Type> {                                \
    static TypeRep typeRep() { return TypeRep(TyCon{"Data.List.Split.Internals", Name, "split-0.1.0-3f9c2a7e"}); } \
  }
TARNIK_SPLIT_TYPEABLE(DelimPolicy, "DelimPolicy");
TARNIK_SPLIT_TYPEABLE(CondensePolicy, "CondensePolicy");
TARNIK_SPLIT_TYPEABLE(EndPolicy, "EndPolicy");
#undef TARNIK_SPLIT_TYPEABLE

}  // namespace tarnik

#pragma once
// Reading values from their text forms.
//
// `Read<T>` is the interface: an instance provides either
//   static ReadPrec<T> readPrec();                  // the precedence parser
// or
//   static Parses<T> readsPrec(Int d, std::string_view s);
// and inherits the other, with `readList` and `readListPrec` (a list in the
// form "[a,b]"), from `ReadDefaults<T>`. An instance may give its own list
// reader `readListPrec` (characters read a string literal as a list);
// `readList` runs whichever there is.
//
// The readers accept what the text forms write, with white space before
// every lexeme and any number of enclosing parentheses (`parens`), inside
// which the precedence starts again at 0. A reader yields every parse with
// the rest of the text; `read` wants exactly one parse that leaves only white
// space, and raises `ErrorCall` with "Prelude.read: no parse" or
// "Prelude.read: ambiguous parse" otherwise.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Either.hpp>
#include <Data/Int.hpp>
#include <Data/Ord.hpp>
#include <Data/Unit.hpp>
#include <Text/ParserCombinators/ReadP.hpp>
#include <Text/ParserCombinators/ReadPrec.hpp>
#include <Text/Read/Lex.hpp>
#include <Text/Read/Parens.hpp>

namespace tarnik {

namespace Data::Integer {
class Integer;
}
namespace Numeric::Natural {
class Natural;
}

namespace Text::Read {

using Data::Int::Int;
using ParserCombinators::ReadP::Parses;
using ParserCombinators::ReadPrec::Prec;
using ParserCombinators::ReadPrec::ReadPrec;

template <class T>
struct Read;

// T has a reading instance.
template <class T>
concept IsRead = requires(Int d, std::string_view s) {
  { Read<T>::readPrec() } -> std::same_as<ReadPrec<T>>;
  { Read<T>::readListPrec() } -> std::same_as<ReadPrec<std::vector<T>>>;
  { Read<T>::readsPrec(d, s) } -> std::same_as<Parses<T>>;
  { Read<T>::readList(s) } -> std::same_as<Parses<std::vector<T>>>;
};

// White space, then one lexeme.
ReadPrec<Lex::Lexeme> lexP();
// White space, then the lexeme l.
ReadPrec<Data::Unit::Unit> expectP(Lex::Lexeme l);

namespace detail {
// The rest after the lexeme l at the front of s (after white space).
std::optional<std::string_view> expect(std::string_view s, const Lex::Lexeme& l);
std::optional<std::string_view> expectPunc(std::string_view s, std::string_view p);
std::optional<std::string_view> expectIdent(std::string_view s, std::string_view name);

// Runs the parsers ps one after the other at precedence d, from s, and calls
// k(values, rest) for each way through.
template <std::size_t I, class Ps, class Acc, class K>
void runSeq(const Ps& ps, Prec d, std::string_view s, Acc acc, const K& k) {
  if constexpr (I == std::tuple_size_v<Ps>) {
    k(std::move(acc), s);
  } else {
    using A = typename std::tuple_element_t<I, Ps>::value_type;
    Parses<A> parses;
    std::get<I>(ps).run(d, s, parses);
    // The values read so far go on with the last parse: a value that holds
    // a value of its own type is never copied per level.
    for (std::size_t i = 0; i < parses.size(); ++i) {
      auto& [x, rest] = parses[i];
      auto grown = i + 1 == parses.size() ? std::tuple_cat(std::move(acc), std::tuple<A>(std::move(x)))
                                          : std::tuple_cat(acc, std::tuple<A>(std::move(x)));
      detail::runSeq<I + 1>(ps, d, rest, std::move(grown), k);
    }
  }
}

// p, but only after the punctuation mark `punc` when it is not empty.
template <class A>
ReadPrec<A> after(std::string_view punc, ReadPrec<A> p) {
  if (punc.empty()) return p;
  return ReadPrec<A>([punc, p = std::move(p)](Prec d, std::string_view s, Parses<A>& out) {
    if (auto r = expectPunc(s, punc)) p.run(d, *r, out);
  });
}
}  // namespace detail

// p inside one pair of parentheses, at precedence 0.
template <class A>
ReadPrec<A> paren(ReadPrec<A> p) {
  return ReadPrec<A>([p = std::move(p)](Prec, std::string_view s, Parses<A>& out) {
    auto open = detail::expectPunc(s, "(");
    if (!open) return;
    Parses<A> inner;
    p.run(0, *open, inner);
    for (auto& [x, rest] : inner)
      if (auto close = detail::expectPunc(rest, ")")) out.emplace_back(std::move(x), *close);
  });
}

// A list "[a,b,...]" of elements read by p at precedence 0, in parentheses
// or not. Reads iteratively: a list of any length needs no deep stack.
template <class A>
ReadPrec<std::vector<A>> list(ReadPrec<A> p) {
  return tarnik::Text::Read::parens(ReadPrec<std::vector<A>>([p = std::move(p)](Prec, std::string_view s,
                                                             Parses<std::vector<A>>& out) {
    auto open = detail::expectPunc(s, "[");
    if (!open) return;
    detail::ParensMemoPause pause;
    struct State {
      std::vector<A> items;
      std::string_view rest;
    };
    std::vector<State> states;
    states.push_back({{}, *open});
    while (!states.empty()) {
      std::vector<State> next;
      for (State& st : states) {
        // The items end here, or go on after a comma (or, for no items yet,
        // with a first one): copied only when both may be.
        std::optional<std::string_view> from = st.rest;
        if (!st.items.empty()) from = detail::expectPunc(st.rest, ",");
        if (auto close = detail::expectPunc(st.rest, "]")) {
          if (from)
            out.emplace_back(st.items, *close);
          else
            out.emplace_back(std::move(st.items), *close);
        }
        if (!from) continue;
        Parses<A> elems;
        p.run(0, *from, elems);
        for (std::size_t i = 0; i < elems.size(); ++i) {
          State grown{i + 1 == elems.size() ? std::move(st.items) : st.items, elems[i].second};
          grown.items.push_back(std::move(elems[i].first));
          next.push_back(std::move(grown));
        }
      }
      states = std::move(next);
    }
  }));
}

// A record field "name = value", the value read by p at precedence 0.
template <class A>
ReadPrec<A> readField(std::string name, ReadPrec<A> p) {
  return ReadPrec<A>([name = std::move(name), p = std::move(p)](Prec, std::string_view s, Parses<A>& out) {
    auto r = detail::expectIdent(s, name);
    if (r) r = detail::expectPunc(*r, "=");
    if (r) p.run(0, *r, out);
  });
}

// A constructor "name a1 a2 ..." building make(a1, a2, ...), its arguments
// read at precedence 11; with arguments it stands only at precedence 10 or
// less, without any at every precedence. Alternatives combine with
// `opPlusPlusPlus` or `choice`; `parens` goes around the whole.
template <class T, class... Args, class F>
ReadPrec<T> readConstructor(std::string name, F make) {
  return ReadPrec<T>([name = std::move(name), make = std::move(make)](Prec d, std::string_view s, Parses<T>& out) {
    if (sizeof...(Args) > 0 && d > 10) return;
    auto r = detail::expectIdent(s, name);
    if (!r) return;
    detail::ParensMemoPause pause;
    std::tuple<ReadPrec<Args>...> ps{Read<Args>::readPrec()...};
    detail::runSeq<0>(ps, 11, *r, std::tuple<>{}, [&](std::tuple<Args...>&& vals, std::string_view rest) {
      out.emplace_back(std::apply(make, std::move(vals)), rest);
    });
  });
}

// A record "name {f1 = v1, f2 = v2, ...}" building make(v1, v2, ...), the
// fields in this order, each value read at precedence 0; the record stands
// at precedence 11 or less.
template <class T, class... Args, class F>
ReadPrec<T> readRecord(std::string name, std::array<std::string, sizeof...(Args)> fields, F make) {
  return ReadPrec<T>([name = std::move(name), fields = std::move(fields), make = std::move(make)](
                         Prec d, std::string_view s, Parses<T>& out) {
    if (d > 11) return;
    auto r = detail::expectIdent(s, name);
    if (r) r = detail::expectPunc(*r, "{");
    if (!r) return;
    detail::ParensMemoPause pause;
    auto ps = [&]<std::size_t... I>(std::index_sequence<I...>) {
      return std::tuple<ReadPrec<Args>...>{
          detail::after(I == 0 ? "" : ",", tarnik::Text::Read::readField(fields[I], Read<Args>::readPrec()))...};
    }(std::index_sequence_for<Args...>{});
    detail::runSeq<0>(ps, 0, *r, std::tuple<>{}, [&](std::tuple<Args...>&& vals, std::string_view rest) {
      if (auto close = detail::expectPunc(rest, "}")) out.emplace_back(std::apply(make, std::move(vals)), *close);
    });
  });
}

// A number: a lexeme that convert(lexeme) -> std::optional<T> accepts
// (a `Lex::Number`, or identifiers such as "NaN"), optionally after a "-"
// (at every precedence; the value is then negate(value)), in any number of
// parentheses.
template <class T, class Convert, class Negate>
ReadPrec<T> readNumber(Convert convert, Negate negate) {
  return tarnik::Text::Read::parens(ReadPrec<T>([convert, negate](Prec, std::string_view s, Parses<T>& out) {
    auto first = Lex::lexFront(s);
    if (!first) return;
    if (auto minus = std::get_if<Lex::Symbol>(&first->first.value); minus && minus->value == "-") {
      auto second = Lex::lexFront(first->second);
      if (!second) return;
      if (auto v = convert(second->first)) out.emplace_back(negate(std::move(*v)), second->second);
      return;
    }
    if (auto v = convert(first->first)) out.emplace_back(std::move(*v), first->second);
  }));
}

template <class T>
struct ReadDefaults {
  static Parses<T> readsPrec(Int d, std::string_view s) {
    return ParserCombinators::ReadPrec::readPrec_to_S(Read<T>::readPrec(), d, s);
  }
  static ReadPrec<T> readPrec() {
    return ParserCombinators::ReadPrec::readS_to_Prec([](Prec d, std::string_view s) { return Read<T>::readsPrec(d, s); });
  }
  static ReadPrec<std::vector<T>> readListPrec() { return tarnik::Text::Read::list(Read<T>::readPrec()); }
  static Parses<std::vector<T>> readList(std::string_view s) {
    return ParserCombinators::ReadPrec::readPrec_to_S(Read<T>::readListPrec(), 0, s);
  }
};

namespace refusal {
// What the readers called with a type that has no reading give: never
// complete, so the error stands at the caller's line and names this. The
// first argument is the type without one, the others the types it sits in,
// out to the one the call was made with.
template <class... Path>
struct this_type_has_no_reader_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Read_instance;
}  // namespace refusal

// The refusal naming the way in to a type without reading, that type first.
template <class P, class... Out>
struct ReadingRefusal {
  using type = refusal::this_type_has_no_reader_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Read_instance<P, Out...>;
};
// The refusal of a call with T: naming T alone here; `Data/Derive.hpp` names
// the part at fault inside a type made of parts.
template <class T>
struct NoReading : ReadingRefusal<T> {};

template <IsRead T>
Parses<T> readsPrec(Int d, std::string_view s) {
  return Read<T>::readsPrec(d, s);
}
template <class T>
  requires(!IsRead<T>)
typename NoReading<T>::type readsPrec(Int d, std::string_view s);
template <IsRead T>
ReadPrec<T> readPrec() {
  return Read<T>::readPrec();
}
template <class T>
  requires(!IsRead<T>)
typename NoReading<T>::type readPrec();
template <IsRead T>
Parses<std::vector<T>> readList(std::string_view s) {
  return Read<T>::readList(s);
}
template <IsRead T>
ReadPrec<std::vector<T>> readListPrec() {
  return Read<T>::readListPrec();
}
// Every parse at precedence 0.
template <IsRead T>
Parses<T> reads(std::string_view s) {
  return Read<T>::readsPrec(0, s);
}
template <class T>
  requires(!IsRead<T>)
typename NoReading<T>::type reads(std::string_view s);

namespace detail {
// The values of the parses of T from all of s (white space may follow).
template <class T>
std::vector<T> completeParses(std::string_view s) {
  std::vector<T> found;
  for (auto& [x, rest] : ParserCombinators::ReadPrec::readPrec_to_S(Read<T>::readPrec(), 0, s))
    if (ParserCombinators::ReadP::dropSpaces(rest).empty()) found.push_back(std::move(x));
  return found;
}
extern const char* const noParse;
extern const char* const ambiguousParse;
[[noreturn]] void throwReadError(std::size_t parses);

// A number in a plain form at the front of s (white space, an optional "-",
// decimal digits, a fraction and an exponent), read without building the
// general parser: the one parse the general parser finds, the value and the
// rest. Nothing for other texts, which the general parser reads.
std::optional<std::pair<double, std::string_view>> scanDouble(std::string_view s);
// As above, for an integer without fraction or exponent, modulo 2^64.
std::optional<std::pair<std::uint64_t, std::string_view>> scanWord64(std::string_view s);

template <class T>
concept PlainNumber = std::same_as<T, double> || Data::Int::MachineInteger<T>;

// Whether s is all of a plain number: nothing when s is in another form,
// otherwise whether it reads (its value then in x).
template <PlainNumber T>
std::optional<bool> readPlain(std::string_view s, T& x) {
  auto rest = [](std::string_view r) { return ParserCombinators::ReadP::dropSpaces(r).empty(); };
  if constexpr (std::same_as<T, double>) {
    auto r = scanDouble(s);
    if (!r) return std::nullopt;
    x = r->first;
    return rest(r->second);
  } else {
    auto r = scanWord64(s);
    if (!r) return std::nullopt;
    x = static_cast<T>(static_cast<std::make_unsigned_t<T>>(r->first));
    return rest(r->second);
  }
}
}  // namespace detail

// The one value s reads as, or the message why there is none.
template <IsRead T>
Data::Either::Either<std::string, T> readEither(std::string_view s) {
  if constexpr (detail::PlainNumber<T>) {
    T x{};
    if (auto ok = detail::readPlain(s, x)) {
      if (*ok) return Data::Either::Right{x};
      return Data::Either::Left{std::string(detail::noParse)};
    }
  }
  std::vector<T> found = detail::completeParses<T>(s);
  if (found.size() == 1) return Data::Either::Right{std::move(found.front())};
  return Data::Either::Left{std::string(found.empty() ? detail::noParse : detail::ambiguousParse)};
}
template <class T>
  requires(!IsRead<T>)
typename NoReading<T>::type readEither(std::string_view s);
template <IsRead T>
std::optional<T> readMaybe(std::string_view s) {
  if constexpr (detail::PlainNumber<T>) {
    T x{};
    if (auto ok = detail::readPlain(s, x)) return *ok ? std::optional<T>(x) : std::nullopt;
  }
  std::vector<T> found = detail::completeParses<T>(s);
  if (found.size() == 1) return std::move(found.front());
  return std::nullopt;
}
template <class T>
  requires(!IsRead<T>)
typename NoReading<T>::type readMaybe(std::string_view s);
// The one value s reads as; raises `ErrorCall` when there is none or more.
template <IsRead T>
T read(std::string_view s) {
  if constexpr (detail::PlainNumber<T>) {
    T x{};
    if (auto ok = detail::readPlain(s, x)) {
      if (!*ok) detail::throwReadError(0);
      return x;
    }
  }
  std::vector<T> found = detail::completeParses<T>(s);
  if (found.size() != 1) detail::throwReadError(found.size());
  return std::move(found.front());
}
template <class T>
  requires(!IsRead<T>)
typename NoReading<T>::type read(std::string_view s);

namespace detail {
// An integer (after an optional "-") modulo 2^64, in any parentheses.
ReadPrec<std::uint64_t> readWord64();
ReadPrec<double> readDouble();
ReadPrec<float> readFloat();
ReadPrec<char32_t> readChar();
ReadPrec<std::vector<char32_t>> readCharList();
ReadPrec<bool> readBool();
ReadPrec<Data::Ord::Ordering> readOrdering();
ReadPrec<Data::Unit::Unit> readUnit();
}  // namespace detail

// An integer of any size; a "-" may stand before it at any precedence: the
// reader of `Integer`.
ReadPrec<Data::Integer::Integer> readInteger();
// As an integer; a negative one does not read (no parse rather than an
// underflow), though "-0" does: the reader of `Natural`.
ReadPrec<Numeric::Natural::Natural> readNatural();
// A string literal or a list of characters, as UTF-8: the reader of a
// string, for the other string types.
ReadPrec<std::string> readString();

template <>
struct Read<bool> : ReadDefaults<bool> {
  static ReadPrec<bool> readPrec() { return detail::readBool(); }
};

// A character is a character literal; a list of characters is a string
// literal or a list of character literals.
template <>
struct Read<char32_t> : ReadDefaults<char32_t> {
  static ReadPrec<char32_t> readPrec() { return detail::readChar(); }
  static ReadPrec<std::vector<char32_t>> readListPrec() { return detail::readCharList(); }
};

// A string reads as a list of characters.
template <>
struct Read<std::string> : ReadDefaults<std::string> {
  static ReadPrec<std::string> readPrec() { return readString(); }
};

// An integer is read whole and reduced modulo 2^width of T; a "-" may stand
// before it at any precedence.
template <Data::Int::MachineInteger T>
struct Read<T> : ReadDefaults<T> {
  static ReadPrec<T> readPrec() {
    return ParserCombinators::ReadPrec::fmap(
        [](std::uint64_t w) { return static_cast<T>(static_cast<std::make_unsigned_t<T>>(w)); }, detail::readWord64());
  }
};

template <>
struct Read<double> : ReadDefaults<double> {
  static ReadPrec<double> readPrec() { return detail::readDouble(); }
};
template <>
struct Read<float> : ReadDefaults<float> {
  static ReadPrec<float> readPrec() { return detail::readFloat(); }
};

template <>
struct Read<Data::Unit::Unit> : ReadDefaults<Data::Unit::Unit> {
  static ReadPrec<Data::Unit::Unit> readPrec() { return detail::readUnit(); }
};

template <>
struct Read<Data::Ord::Ordering> : ReadDefaults<Data::Ord::Ordering> {
  static ReadPrec<Data::Ord::Ordering> readPrec() { return detail::readOrdering(); }
};

namespace detail {
// "(a,b,...)", the elements at precedence 0, in any number of parentheses.
template <class... Ts>
ReadPrec<std::tuple<Ts...>> readTuple() {
  // The element readers are made once, so that their shared walks over a run
  // of "(" serve every depth of this one.
  auto ps = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::tuple<ReadPrec<Ts>...>{detail::after(I == 0 ? "" : ",", Read<Ts>::readPrec())...};
  }(std::index_sequence_for<Ts...>{});
  return tarnik::Text::Read::parens(ReadPrec<std::tuple<Ts...>>([ps](Prec, std::string_view s, Parses<std::tuple<Ts...>>& out) {
    auto open = expectPunc(s, "(");
    if (!open) return;
    detail::runSeq<0>(ps, 0, *open, std::tuple<>{}, [&](std::tuple<Ts...>&& vals, std::string_view rest) {
      if (auto close = expectPunc(rest, ")")) out.emplace_back(std::move(vals), *close);
    });
  }));
}
}  // namespace detail

template <class A, class B>
  requires IsRead<A> && IsRead<B>
struct Read<std::pair<A, B>> : ReadDefaults<std::pair<A, B>> {
  static ReadPrec<std::pair<A, B>> readPrec() {
    return ParserCombinators::ReadPrec::fmap(
        [](const std::tuple<A, B>& t) { return std::pair<A, B>(std::get<0>(t), std::get<1>(t)); },
        detail::readTuple<A, B>());
  }
};

template <class... Ts>
  requires(sizeof...(Ts) >= 2 && sizeof...(Ts) <= 7 && (IsRead<Ts> && ...))
struct Read<std::tuple<Ts...>> : ReadDefaults<std::tuple<Ts...>> {
  static ReadPrec<std::tuple<Ts...>> readPrec() { return detail::readTuple<Ts...>(); }
};

// A list is read by its element type's list reader.
template <IsRead T>
struct Read<std::vector<T>> : ReadDefaults<std::vector<T>> {
  static ReadPrec<std::vector<T>> readPrec() { return Read<T>::readListPrec(); }
};

template <IsRead T>
struct Read<std::optional<T>> : ReadDefaults<std::optional<T>> {
  static ReadPrec<std::optional<T>> readPrec() {
    return tarnik::Text::Read::parens(ParserCombinators::ReadPrec::opPlusPlusPlus(
        tarnik::Text::Read::readConstructor<std::optional<T>>("Nothing", [] { return std::optional<T>(); }),
        tarnik::Text::Read::readConstructor<std::optional<T>, T>("Just", [](T x) { return std::optional<T>(std::move(x)); })));
  }
};

template <IsRead A, IsRead B>
struct Read<Data::Either::Either<A, B>> : ReadDefaults<Data::Either::Either<A, B>> {
  using E = Data::Either::Either<A, B>;
  static ReadPrec<E> readPrec() {
    return tarnik::Text::Read::parens(ParserCombinators::ReadPrec::opPlusPlusPlus(
        tarnik::Text::Read::readConstructor<E, A>("Left", [](A x) { return E(Data::Either::Left{std::move(x)}); }),
        tarnik::Text::Read::readConstructor<E, B>("Right", [](B x) { return E(Data::Either::Right{std::move(x)}); })));
  }
};

}  // namespace Text::Read

}  // namespace tarnik

#pragma once
// The `Pretty` interface: values that have a document form.
//
// `Pretty<T>` is specialised per type with two static operation templates,
// `pretty<A>(x)` and `prettyList<A>(xs)`, A being the annotation type of the
// result (no implementation adds annotations). `PrettyDefaults<T>` gives the
// default list form: the elements' documents in `list` form, aligned at the
// column where the list starts.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <Data/Integer.hpp>
#include <Data/Text.hpp>
#include <Data/Text/Lazy.hpp>
#include <Data/Unit.hpp>
#include <Data/Void.hpp>
#include <Layoutic/Internal/Combinators.hpp>
#include <Numeric/Natural.hpp>
#include <Text/Show.hpp>

namespace tarnik {

// Non-empty lists and the two wrappers are named here, not included: a
// program that prints them includes their headers itself.
namespace Data::List::NonEmpty {
template <class T>
struct NonEmpty;
}  // namespace Data::List::NonEmpty
namespace Data::Functor::Identity {
template <class A>
struct Identity;
}  // namespace Data::Functor::Identity
namespace Data::Functor::Const {
template <class C, class A>
struct Const;
}  // namespace Data::Functor::Const

namespace Layoutic::Internal {

// ---------------------------------------------------------------- delimiters

template <class A>
Doc<A> lbracketFlat() {
  static const Doc<A> d = Doc<A>::FlatAlt(Doc<A>::Text(2, Data::Text::pack("[ ")), Doc<A>::Char(U'['));
  return d;
}
template <class A>
Doc<A> rbracketFlat() {
  static const Doc<A> d = Doc<A>::FlatAlt(Doc<A>::Text(2, Data::Text::pack(" ]")), Doc<A>::Char(U']'));
  return d;
}
template <class A>
Doc<A> lparenFlat() {
  static const Doc<A> d = Doc<A>::FlatAlt(Doc<A>::Text(2, Data::Text::pack("( ")), Doc<A>::Char(U'('));
  return d;
}
template <class A>
Doc<A> rparenFlat() {
  static const Doc<A> d = Doc<A>::FlatAlt(Doc<A>::Text(2, Data::Text::pack(" )")), Doc<A>::Char(U')'));
  return d;
}
template <class A>
Doc<A> commaSpace() {
  static const Doc<A> d = Doc<A>::Text(2, Data::Text::pack(", "));
  return d;
}

template <class A>
Doc<A> list(List<Doc<A>> ds) {
  return Internal::group(Internal::encloseSep(Internal::lbracketFlat<A>(), Internal::rbracketFlat<A>(), Internal::commaSpace<A>(), std::move(ds)));
}
template <class A>
Doc<A> list(const std::vector<Doc<A>>& ds) {
  return Internal::list(Data::List::fromRange(ds));
}
template <class A>
Doc<A> tupled(List<Doc<A>> ds) {
  return Internal::group(Internal::encloseSep(Internal::lparenFlat<A>(), Internal::rparenFlat<A>(), Internal::commaSpace<A>(), std::move(ds)));
}
template <class A>
Doc<A> tupled(const std::vector<Doc<A>>& ds) {
  return Internal::tupled(Data::List::fromRange(ds));
}
template <class A>
Doc<A> list(std::initializer_list<Doc<A>> ds) {
  return Internal::list(std::vector<Doc<A>>(ds));
}
template <class A>
Doc<A> tupled(std::initializer_list<Doc<A>> ds) {
  return Internal::tupled(std::vector<Doc<A>>(ds));
}

// ---------------------------------------------------------------- text

// A text as a document: split at every "\n", the pieces joined by `line`.
template <class A>
Doc<A> prettyText(const Data::Text::Text& t) {
  auto bytes = t.bytes();
  if (bytes.find('\n') == std::string_view::npos) return Internal::unsafeTextWithoutNewlines<A>(t);
  std::vector<Doc<A>> pieces;
  Int from = 0;
  for (;;) {
    auto at = bytes.find('\n', static_cast<std::size_t>(from));
    Int to = at == std::string_view::npos ? t.lengthUtf8() : static_cast<Int>(at);
    pieces.push_back(Internal::unsafeTextWithoutNewlines<A>(t.sliceBytes(from, to)));
    if (at == std::string_view::npos) break;
    from = to + 1;
  }
  return Internal::vsep(pieces);
}

// A character string (UTF-8) as a document, as its text.
template <class A>
Doc<A> fromString(std::string_view s) {
  return Internal::prettyText<A>(Data::Text::pack(s));
}

// The standard text form without looking for line breaks.
template <class A, class T>
Doc<A> unsafeViaShow(const T& x) {
  return Internal::unsafeTextWithoutNewlines<A>(Data::Text::pack(::tarnik::Text::Show::show(x)));
}
// The standard text form, a line break at every "\n".
template <class A, class T>
Doc<A> viaShow(const T& x) {
  return Internal::prettyText<A>(Data::Text::pack(::tarnik::Text::Show::show(x)));
}

// ---------------------------------------------------------------- interface

template <class T>
struct Pretty;

template <class A, class T>
Doc<A> pretty(const T& x) {
  return Pretty<T>::template pretty<A>(x);
}
template <class A, class T>
Doc<A> prettyList(const std::vector<T>& xs) {
  return Pretty<T>::template prettyList<A>(xs);
}

template <class T>
struct PrettyDefaults {
  // `pretty` by default is `viaShow`.
  template <class A>
  static Doc<A> pretty(const T& x) {
    return Internal::viaShow<A>(x);
  }
  // The documents of the elements in `list` form, aligned; the list
  // document is built once and shared by every evaluation of the alignment.
  template <class A>
  static Doc<A> prettyList(const std::vector<T>& xs) {
    std::vector<Doc<A>> ds;
    ds.reserve(xs.size());
    for (const auto& x : xs) ds.push_back(Pretty<T>::template pretty<A>(x));
    Doc<A> l = Doc<A>::delay([ds = std::move(ds)] { return Internal::list(ds); });
    return Internal::align(std::move(l));
  }
};

template <>
struct Pretty<Data::Text::Text> : PrettyDefaults<Data::Text::Text> {
  template <class A>
  static Doc<A> pretty(const Data::Text::Text& t) {
    return Internal::prettyText<A>(t);
  }
};

template <>
struct Pretty<Data::Text::Lazy::Text> : PrettyDefaults<Data::Text::Lazy::Text> {
  template <class A>
  static Doc<A> pretty(const Data::Text::Lazy::Text& t) {
    return Internal::prettyText<A>(Data::Text::Lazy::toStrict(t));
  }
};

template <>
struct Pretty<char32_t> : PrettyDefaults<char32_t> {
  template <class A>
  static Doc<A> pretty(char32_t c) {
    return c == U'\n' ? Internal::line<A>() : Doc<A>::Char(c);
  }
  template <class A>
  static Doc<A> prettyList(const std::vector<char32_t>& cs) {
    return Internal::prettyText<A>(Data::Text::pack(std::u32string_view(cs.data(), cs.size())));
  }
};

// A character string renders as its text (the `prettyList` of characters).
template <>
struct Pretty<std::string> : PrettyDefaults<std::string> {
  template <class A>
  static Doc<A> pretty(const std::string& s) {
    return Internal::fromString<A>(s);
  }
};

template <>
struct Pretty<Data::Unit::Unit> : PrettyDefaults<Data::Unit::Unit> {
  template <class A>
  static Doc<A> pretty(const Data::Unit::Unit&) {
    static const Doc<A> d = Doc<A>::Text(2, Data::Text::pack("()"));
    return d;
  }
};

template <>
struct Pretty<bool> : PrettyDefaults<bool> {
  template <class A>
  static Doc<A> pretty(bool b) {
    static const Doc<A> t = Doc<A>::Text(4, Data::Text::pack("True"));
    static const Doc<A> f = Doc<A>::Text(5, Data::Text::pack("False"));
    return b ? t : f;
  }
};

// Numbers: the decimal or floating-point text form at precedence 0.
template <class T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char32_t> &&
           !std::is_same_v<T, char>)
struct Pretty<T> : PrettyDefaults<T> {
  template <class A>
  static Doc<A> pretty(T x) {
    std::string s;
    ::tarnik::Text::Show::showsPrec(0, x, s);
    return Internal::unsafeTextWithoutNewlines<A>(Data::Text::pack(s));
  }
};

template <>
struct Pretty<Data::Integer::Integer> : PrettyDefaults<Data::Integer::Integer> {
  template <class A>
  static Doc<A> pretty(const Data::Integer::Integer& x) {
    return Internal::unsafeTextWithoutNewlines<A>(Data::Text::pack(x.toString()));
  }
};

template <>
struct Pretty<Numeric::Natural::Natural> : PrettyDefaults<Numeric::Natural::Natural> {
  template <class A>
  static Doc<A> pretty(const Numeric::Natural::Natural& x) {
    return Internal::unsafeTextWithoutNewlines<A>(Data::Text::pack(x.toString()));
  }
};

template <class T>
struct Pretty<std::optional<T>> : PrettyDefaults<std::optional<T>> {
  template <class A>
  static Doc<A> pretty(const std::optional<T>& x) {
    return x ? Pretty<T>::template pretty<A>(*x) : Doc<A>::Empty();
  }
  template <class A>
  static Doc<A> prettyList(const std::vector<std::optional<T>>& xs) {
    std::vector<T> present;
    for (const auto& x : xs)
      if (x) present.push_back(*x);
    return Pretty<T>::template prettyList<A>(present);
  }
};

template <class T>
struct Pretty<std::vector<T>> : PrettyDefaults<std::vector<T>> {
  template <class A>
  static Doc<A> pretty(const std::vector<T>& xs) {
    return Pretty<T>::template prettyList<A>(xs);
  }
};

template <class T>
struct Pretty<Data::List::NonEmpty::NonEmpty<T>> : PrettyDefaults<Data::List::NonEmpty::NonEmpty<T>> {
  template <class A>
  static Doc<A> pretty(const Data::List::NonEmpty::NonEmpty<T>& xs) {
    std::vector<T> all{xs.head.force()};
    for (const auto& x : xs.tail) all.push_back(x);
    return Pretty<T>::template prettyList<A>(all);
  }
};

template <class T, class U>
struct Pretty<std::pair<T, U>> : PrettyDefaults<std::pair<T, U>> {
  template <class A>
  static Doc<A> pretty(const std::pair<T, U>& p) {
    return Internal::tupled(std::vector<Doc<A>>{Pretty<T>::template pretty<A>(p.first), Pretty<U>::template pretty<A>(p.second)});
  }
};

template <class T, class U, class V>
struct Pretty<std::tuple<T, U, V>> : PrettyDefaults<std::tuple<T, U, V>> {
  template <class A>
  static Doc<A> pretty(const std::tuple<T, U, V>& p) {
    return Internal::tupled(std::vector<Doc<A>>{Pretty<T>::template pretty<A>(std::get<0>(p)),
                                      Pretty<U>::template pretty<A>(std::get<1>(p)),
                                      Pretty<V>::template pretty<A>(std::get<2>(p))});
  }
};

// The wrappers render as the value they wrap.
template <class T>
struct Pretty<Data::Functor::Identity::Identity<T>> : PrettyDefaults<Data::Functor::Identity::Identity<T>> {
  template <class A>
  static Doc<A> pretty(const Data::Functor::Identity::Identity<T>& x) {
    return Pretty<T>::template pretty<A>(x.runIdentity);
  }
};

template <class T, class B>
struct Pretty<Data::Functor::Const::Const<T, B>> : PrettyDefaults<Data::Functor::Const::Const<T, B>> {
  template <class A>
  static Doc<A> pretty(const Data::Functor::Const::Const<T, B>& x) {
    return Pretty<T>::template pretty<A>(x.getConst);
  }
};

// There is no value to render; only the empty list of them can occur.
template <>
struct Pretty<Data::Void::Void> : PrettyDefaults<Data::Void::Void> {
  template <class A>
  static Doc<A> pretty(const Data::Void::Void& v) {
    return Data::Void::absurd<Doc<A>>(v);
  }
};

}  // namespace Layoutic::Internal

}  // namespace tarnik

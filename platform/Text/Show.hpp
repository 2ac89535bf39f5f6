#pragma once
// Text forms.
//
// `Show<T>` is the interface: an instance provides
//   static void showsPrec(Int d, const T& x, std::string& out);
// which appends x's text as it stands in a context of precedence d, and
// inherits `showList` (a list of T as "[a,b]") from `ShowDefaults<T>`, or
// provides its own (characters write their lists as string literals).
//
// Conventions: a constructor applied to arguments has precedence 10 and is
// parenthesised when d > 10, its arguments written at 11; a negative number
// is parenthesised when d > 6; a record `C {f = v, g = w}` is parenthesised
// when d >= 11, its fields written at 0; tuples and list elements are written
// at 0. `showConstructor` and `showRecord` write the common shapes, so that an
// instance for a library type is one line.

#include <charconv>
#include <concepts>
#include <cstddef>
#include <optional>
#include <ranges>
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

namespace tarnik {

namespace Data::Integer {
class Integer;
}

namespace Text::Show {

using Data::Int::Int;

template <class T>
struct Show;

// T has a text-form instance.
template <class T>
concept IsShow = requires(Int d, const T& x, const std::vector<T>& xs, std::string& out) {
  Show<T>::showsPrec(d, x, out);
  Show<T>::showList(xs, out);
};

// "[", each element written by f(x, out), separated by ",", then "]".
template <class R, class F>
void showListWith(F&& f, R&& xs, std::string& out) {
  out += '[';
  bool first = true;
  for (auto&& x : xs) {
    if (!first) out += ',';
    first = false;
    f(x, out);
  }
  out += ']';
}

template <class T>
struct ShowDefaults {
  template <class R>
  static void showList(R&& xs, std::string& out) {
    tarnik::Text::Show::showListWith([](const auto& x, std::string& o) { Show<T>::showsPrec(0, x, o); }, xs, out);
  }
};

namespace refusal {
// What `show`, `shows` and `showsPrec` called with a type that has no text
// form give: never complete, so the error stands at the caller's line and
// names this. The first argument is the type without one, the others the
// types it sits in, out to the one the call was made with.
template <class... Path>
struct this_type_has_no_text_form_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Show_instance;
// A `char` is a byte here, not a character (`Data::Char::Char` is a
// `char32_t`): it has no text form.
template <class... Path>
struct a_char_is_a_byte_and_has_no_text_form_show_a_char32_t_or_a_std_string;
}  // namespace refusal

// The refusal naming the way in to a type without a text form, that type
// first.
template <class P, class... Out>
struct TextFormRefusal {
  using type =
      refusal::this_type_has_no_text_form_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Show_instance<P, Out...>;
};
template <class... Out>
struct TextFormRefusal<char, Out...> {
  using type = refusal::a_char_is_a_byte_and_has_no_text_form_show_a_char32_t_or_a_std_string<char, Out...>;
};
// The refusal of a call with T, which has no text form: naming T alone
// here; `Data/Derive.hpp` names the part at fault inside a type made of
// parts (a described type's fields, a container's elements).
template <class T>
struct NoTextForm : TextFormRefusal<T> {};

template <IsShow T>
void showsPrec(Int d, const T& x, std::string& out) {
  Show<T>::showsPrec(d, x, out);
}
template <class T>
  requires(!IsShow<T>)
typename NoTextForm<T>::type showsPrec(Int d, const T& x, std::string& out);
// x's text at precedence 0.
template <IsShow T>
void shows(const T& x, std::string& out) {
  Show<T>::showsPrec(0, x, out);
}
template <class T>
  requires(!IsShow<T>)
typename NoTextForm<T>::type shows(const T& x, std::string& out);
template <IsShow T>
std::string show(const T& x) {
  std::string out;
  Show<T>::showsPrec(0, x, out);
  return out;
}
template <class T>
  requires(!IsShow<T>)
typename NoTextForm<T>::type show(const T& x);
// A list of T in T's list form.
template <std::ranges::input_range R>
  requires IsShow<std::remove_cvref_t<std::ranges::range_value_t<R>>>
void showList(R&& xs, std::string& out) {
  Show<std::remove_cvref_t<std::ranges::range_value_t<R>>>::showList(xs, out);
}
// body(out), enclosed in parentheses when b holds.
template <class F>
void showParen(bool b, F&& body, std::string& out) {
  if (b) out += '(';
  body(out);
  if (b) out += ')';
}

// "name a1 a2 ...", each argument at precedence 11, parenthesised when
// d > 10; a constructor without arguments is just its name.
template <IsShow... Args>
void showConstructor(Int d, std::string_view name, std::string& out, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    out += name;
  } else {
    tarnik::Text::Show::showParen(
        d > 10,
        [&](std::string& o) {
          o += name;
          ((o += ' ', Show<Args>::showsPrec(11, args, o)), ...);
        },
        out);
  }
}

// One field of a record: its name and its value.
template <class T>
struct Field {
  std::string_view name;
  const T& value;
};
template <class T>
Field<T> field(std::string_view name, const T& value) {
  return {name, value};
}

// "name {f = v, g = w}", the fields at precedence 0, parenthesised when d >= 11.
template <IsShow... Ts>
void showRecord(Int d, std::string_view name, std::string& out, const Field<Ts>&... fields) {
  tarnik::Text::Show::showParen(
      d >= 11,
      [&](std::string& o) {
        o += name;
        o += " {";
        bool first = true;
        auto one = [&]<class T>(const Field<T>& f) {
          if (!first) o += ", ";
          first = false;
          o += f.name;
          o += " = ";
          Show<T>::showsPrec(0, f.value, o);
        };
        (one(fields), ...);
        o += '}';
      },
      out);
}

// A value whose text is written by f(d, out): lets a writer given as a
// function stand where a value is expected (as an argument of
// `showConstructor`, for instance).
template <class F>
struct Showing {
  F write;
};
template <class F>
Showing<F> showing(F write) {
  return {std::move(write)};
}
template <class F>
struct Show<Showing<F>> : ShowDefaults<Showing<F>> {
  static void showsPrec(Int d, const Showing<F>& s, std::string& out) { s.write(d, out); }
};

namespace detail {
// Machine integers are written here rather than out of line: their text is
// the hottest of the text forms.
inline void showUnsigned(unsigned long long x, std::string& out) {
  char buf[20];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
}
// Negative and at a precedence above 6: in parentheses.
inline void showSigned(Int d, long long x, std::string& out) {
  char buf[22];  // "(-9223372036854775808)"
  char* p = buf;
  bool paren = x < 0 && d > 6;
  if (paren) *p++ = '(';
  p = std::to_chars(p, buf + sizeof buf - 1, x).ptr;
  if (paren) *p++ = ')';
  out.append(buf, p);
}
void showDouble(Int d, double x, std::string& out);
void showFloat(Int d, float x, std::string& out);
void showCharLiteral(char32_t c, std::string& out);
// Writes the characters of a string literal one by one, adding "\&" where an
// escape would otherwise run into the next character.
class LiteralWriter {
 public:
  explicit LiteralWriter(std::string& out) : out_(out) {}
  void put(char32_t c);

 private:
  enum class Guard { None, Digit, LetterH };
  std::string& out_;
  Guard guard_ = Guard::None;
};
}  // namespace detail

// Decimal digits of an integer of any size, in parentheses when negative at
// a precedence above 6: the text form of `Integer` and `Natural`.
void showInteger(Int d, const Data::Integer::Integer& x, std::string& out);
// A string literal, with quotes, of the UTF-8 text s: the text form of a
// string, for the other string types.
void showStringLiteral(std::string_view s, std::string& out);

template <>
struct Show<bool> : ShowDefaults<bool> {
  static void showsPrec(Int, bool x, std::string& out) { out += x ? "True" : "False"; }
};

// A character is a quoted literal; a list of characters is a string literal.
template <>
struct Show<char32_t> {
  static void showsPrec(Int, char32_t c, std::string& out) { detail::showCharLiteral(c, out); }
  template <class R>
  static void showList(R&& cs, std::string& out) {
    out += '"';
    detail::LiteralWriter w(out);
    for (char32_t c : cs) w.put(c);
    out += '"';
  }
};

// A string (UTF-8) is written as the list of its characters.
template <>
struct Show<std::string> : ShowDefaults<std::string> {
  static void showsPrec(Int, const std::string& s, std::string& out) { showStringLiteral(s, out); }
};

template <Data::Int::MachineInteger T>
struct Show<T> : ShowDefaults<T> {
  static void showsPrec(Int d, T x, std::string& out) {
    if constexpr (std::is_signed_v<T>)
      detail::showSigned(d, x, out);
    else
      detail::showUnsigned(x, out);
  }
};

template <>
struct Show<double> : ShowDefaults<double> {
  static void showsPrec(Int d, double x, std::string& out) { detail::showDouble(d, x, out); }
};
template <>
struct Show<float> : ShowDefaults<float> {
  static void showsPrec(Int d, float x, std::string& out) { detail::showFloat(d, x, out); }
};

template <>
struct Show<Data::Unit::Unit> : ShowDefaults<Data::Unit::Unit> {
  static void showsPrec(Int, Data::Unit::Unit, std::string& out) { out += "()"; }
};

template <>
struct Show<Data::Ord::Ordering> : ShowDefaults<Data::Ord::Ordering> {
  static void showsPrec(Int, Data::Ord::Ordering o, std::string& out) {
    out += o == Data::Ord::LT ? "LT" : o == Data::Ord::EQ ? "EQ" : "GT";
  }
};

template <class A, class B>
struct Show<std::pair<A, B>> : ShowDefaults<std::pair<A, B>> {
  static void showsPrec(Int, const std::pair<A, B>& p, std::string& out)
    requires IsShow<A> && IsShow<B>
  {
    out += '(';
    Show<A>::showsPrec(0, p.first, out);
    out += ',';
    Show<B>::showsPrec(0, p.second, out);
    out += ')';
  }
};

template <class... Ts>
  requires(sizeof...(Ts) >= 2 && sizeof...(Ts) <= 7)
struct Show<std::tuple<Ts...>> : ShowDefaults<std::tuple<Ts...>> {
  static void showsPrec(Int, const std::tuple<Ts...>& t, std::string& out)
    requires(IsShow<Ts> && ...)
  {
    out += '(';
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((out += I == 0 ? "" : ",", Show<Ts>::showsPrec(0, std::get<I>(t), out)), ...);
    }(std::index_sequence_for<Ts...>{});
    out += ')';
  }
};

// A list is written in its element type's list form.
template <class T>
struct Show<std::vector<T>> : ShowDefaults<std::vector<T>> {
  static void showsPrec(Int, const std::vector<T>& xs, std::string& out)
    requires IsShow<T>
  {
    Show<T>::showList(xs, out);
  }
};

template <class T>
struct Show<std::optional<T>> : ShowDefaults<std::optional<T>> {
  static void showsPrec(Int d, const std::optional<T>& x, std::string& out)
    requires IsShow<T>
  {
    if (x)
      tarnik::Text::Show::showConstructor(d, "Just", out, *x);
    else
      out += "Nothing";
  }
};

template <class A, class B>
struct Show<Data::Either::Either<A, B>> : ShowDefaults<Data::Either::Either<A, B>> {
  static void showsPrec(Int d, const Data::Either::Either<A, B>& e, std::string& out)
    requires IsShow<A> && IsShow<B>
  {
    if (e.isLeft())
      tarnik::Text::Show::showConstructor(d, "Left", out, e.left());
    else
      tarnik::Text::Show::showConstructor(d, "Right", out, e.right());
  }
};

}  // namespace Text::Show

}  // namespace tarnik

#pragma once
// Instances from one description of a type.
//
// A type describes itself by a function `describe(std::type_identity<T>)`,
// declared beside the type so that argument-dependent lookup finds it, which
// returns one of the descriptions below. With this header included the type
// then has the platform's instances, written nowhere by hand:
//
//   enumeration("Color", {"Black", "Red", ...})
//       a scoped enum whose values are 0 to n - 1 in declaration order. Text
//       form: the value's name at every precedence; reading: that name, in
//       any number of parentheses; `Bounded`: the first and the last value;
//       `Enum`: by index, where `succ` of the last value, `pred` of the first
//       and `toEnum` outside 0 to n - 1 raise `ErrorCall` ("succ{Color}:
//       tried to take `succ' of last tag in enumeration", "pred{Color}: ...
//       `pred' of first tag ...", "toEnum{Color}: tag (9) is outside of
//       enumeration's range (0,7)") with the call-stack entry given by
//       `.raisedAt(site)`, if any; hashing: as its index. Equality, ordering
//       and deep evaluation come from the enum itself.
//   constructor("SetColor", &SetColor::layer, &SetColor::colour, ...)
//       a struct shown as its constructor applied to its fields, in this
//       order: "SetColor Foreground Red", the fields at precedence 11,
//       parenthesised above 10; without fields, the name at every
//       precedence. Reading takes the same form back (in any number of
//       parentheses) and builds the struct from its fields in order.
//   record("Point", field("x", &Point::x), field("y", &Point::y))
//       a struct shown and read as "Point {x = 1, y = 2}", the values at
//       precedence 0, parenthesised at 11 or more.
//   alternatives(&SGR::variant)
//       a class holding a `std::variant` of described constructors or records
//       (reached by the given member function, and built from any
//       alternative): shown and read as the alternative it holds.
//
// Constructors, records and alternatives also hash (fields in order, an
// alternative after its index) and evaluate deeply when their parts do; a
// constructor or record without a C++ `==` or `<=>` has equality and
// ordering by its fields in order.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <Control/DeepSeq.hpp>
#include <Data/Enum.hpp>
#include <Data/Eq.hpp>
#include <Data/Hashable.hpp>
#include <Data/Int.hpp>
#include <Data/Lazy.hpp>
#include <Data/Ord.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Derive {

using Data::Int::Int;

// The call-stack entry an error records ("error, called at <file>:<line>:
// <startColumn> in <package>:<module>").
struct Site {
  std::string_view package;
  std::string_view module;
  std::string_view file;
  std::int64_t line = 0;
  std::int64_t startColumn = 0;
  std::int64_t endColumn = 0;
};

template <std::size_t N>
struct Enumeration {
  std::string_view typeName;
  std::array<std::string_view, N> names;
  bool hasSite = false;
  Site site{};

  constexpr Enumeration raisedAt(Site s) const {
    Enumeration e = *this;
    e.hasSite = true;
    e.site = s;
    return e;
  }
};

template <std::size_t N>
constexpr Enumeration<N> enumeration(std::string_view typeName, const std::string_view (&names)[N]) {
  Enumeration<N> e{typeName, {}};
  for (std::size_t i = 0; i < N; ++i) e.names[i] = names[i];
  return e;
}

template <class T, class... Fields>
struct Constructor {
  std::string_view name;
  std::tuple<Fields T::*...> fields;
};

template <class T, class... Fields>
constexpr Constructor<T, Fields...> constructor(std::string_view name, Fields T::*... fields) {
  return {name, {fields...}};
}

template <class T, class F>
struct Field {
  std::string_view name;
  F T::*member;
};

template <class T, class F>
constexpr Field<T, F> field(std::string_view name, F T::*member) {
  return {name, member};
}

template <class T, class... Fields>
struct Record {
  std::string_view name;
  std::tuple<Field<T, Fields>...> fields;
};

template <class T, class... Fields>
constexpr Record<T, Fields...> record(std::string_view name, Field<T, Fields>... fields) {
  return {name, {fields...}};
}

namespace detail {
template <class M>
struct MemberClass;
template <class M, class C>
struct MemberClass<M C::*> {
  using type = C;
};
}  // namespace detail

template <class T, class Get>
struct Alternatives {
  Get get;
};

template <class Get>
constexpr Alternatives<typename detail::MemberClass<Get>::type, Get> alternatives(Get get) {
  return {get};
}

namespace detail {

template <class D>
struct Kind {
  static constexpr int value = 0;
};
template <std::size_t N>
struct Kind<Enumeration<N>> {
  static constexpr int value = 1;
};
template <class T, class... F>
struct Kind<Constructor<T, F...>> {
  static constexpr int value = 2;
};
template <class T, class... F>
struct Kind<Record<T, F...>> {
  static constexpr int value = 3;
};
template <class T, class G>
struct Kind<Alternatives<T, G>> {
  static constexpr int value = 4;
};

template <class T>
concept HasDescription = requires { describe(std::type_identity<T>{}); };

template <class T>
constexpr int kindOf() {
  if constexpr (HasDescription<T>)
    return Kind<std::remove_cvref_t<decltype(describe(std::type_identity<T>{}))>>::value;
  else
    return 0;
}

}  // namespace detail

// The description of T.
template <class T>
  requires detail::HasDescription<T>
constexpr auto description() {
  return describe(std::type_identity<T>{});
}

template <class T>
concept DescribedEnumeration = std::is_enum_v<T> && detail::kindOf<T>() == 1;
template <class T>
concept DescribedConstructor = std::is_class_v<T> && detail::kindOf<T>() == 2;
template <class T>
concept DescribedRecord = std::is_class_v<T> && detail::kindOf<T>() == 3;
// A constructor or a record: a struct of fields.
template <class T>
concept DescribedProduct = DescribedConstructor<T> || DescribedRecord<T>;
template <class T>
concept DescribedAlternatives = std::is_class_v<T> && detail::kindOf<T>() == 4;

template <DescribedEnumeration T>
constexpr Int ordinal(T x) noexcept {
  return static_cast<Int>(x);
}
template <DescribedEnumeration T>
constexpr Int lastIndex = static_cast<Int>(description<T>().names.size()) - 1;

// The fields of x, in their described order.
template <DescribedProduct T>
auto fieldsOf(const T& x) {
  static constexpr auto d = Derive::description<T>();
  return std::apply(
      [&](auto... f) {
        if constexpr (DescribedConstructor<T>)
          return std::tie(x.*f...);
        else
          return std::tie(x.*(f.member)...);
      },
      d.fields);
}

namespace detail {

// One identifier lexeme equal to one of the names, at every precedence, in
// any number of parentheses: the index of that name.
tarnik::Text::Read::ReadPrec<Int> readName(const std::string_view* names, std::size_t count);

[[noreturn]] void succError(std::string_view typeName, bool hasSite, const Site& site);
[[noreturn]] void predError(std::string_view typeName, bool hasSite, const Site& site);
[[noreturn]] void toEnumError(std::string_view typeName, Int n, Int last, bool hasSite, const Site& site);

template <class T>
using Variant = std::remove_cvref_t<decltype((std::declval<const T&>().*(description<T>().get))())>;

template <class T>
const Variant<T>& variantOf(const T& x) {
  return (x.*(Derive::description<T>().get))();
}

// The fields' types of a product, as a tuple type.
template <class D>
struct FieldTypes;
template <class T, class... F>
struct FieldTypes<Constructor<T, F...>> {
  using type = std::tuple<F...>;
};
template <class T, class... F>
struct FieldTypes<Record<T, F...>> {
  using type = std::tuple<F...>;
};
template <class T>
using FieldsOf = typename FieldTypes<std::remove_cvref_t<decltype(description<T>())>>::type;

template <class Tuple, template <class> class P>
constexpr bool all = []<std::size_t... I>(std::index_sequence<I...>) {
  return (P<std::tuple_element_t<I, Tuple>>::value && ...);
}(std::make_index_sequence<std::tuple_size_v<Tuple>>());

template <class F>
struct Shows : std::bool_constant<tarnik::Text::Show::IsShow<F>> {};
template <class F>
struct Reads : std::bool_constant<tarnik::Text::Read::IsRead<F>> {};
template <class F>
struct Hashes : std::bool_constant<Data::Hashable::IsHashable<F>> {};
template <class F>
struct Evaluates : std::bool_constant<Control::DeepSeq::IsNFData<F>> {};
template <class F>
struct Compares : std::bool_constant<Data::Eq::IsEq<F>> {};
template <class F>
struct Orders : std::bool_constant<Data::Ord::IsOrd<F>> {};

template <class V, template <class> class P>
constexpr bool allAlternatives = []<std::size_t... I>(std::index_sequence<I...>) {
  return (P<std::variant_alternative_t<I, V>>::value && ...);
}(std::make_index_sequence<std::variant_size_v<V>>());

template <DescribedProduct T>
void showProduct(Int d, const T& x, std::string& out) {
  static constexpr auto desc = Derive::description<T>();
  if constexpr (DescribedConstructor<T>) {
    std::apply([&](const auto&... v) { tarnik::Text::Show::showConstructor(d, desc.name, out, v...); }, Derive::fieldsOf(x));
  } else {
    auto values = Derive::fieldsOf(x);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      tarnik::Text::Show::showRecord(d, desc.name, out, tarnik::Text::Show::field(std::get<I>(desc.fields).name, std::get<I>(values))...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(values)>>());
  }
}

template <class T, class D>
constexpr auto memberPointers(const D& d) {
  if constexpr (DescribedConstructor<T>)
    return d.fields;
  else
    return std::apply([](auto... f) { return std::tuple(f.member...); }, d.fields);
}

// The reader of a product, without enclosing parentheses.
template <DescribedProduct T>
tarnik::Text::Read::ReadPrec<T> readProductBody() {
  return []<class... F>(std::type_identity<std::tuple<F...>>) {
    static constexpr auto desc = Derive::description<T>();
    auto make = [](F... values) {
      T x{};
      std::apply([&](auto... m) { ((x.*m = std::move(values)), ...); }, detail::memberPointers<T>(Derive::description<T>()));
      return x;
    };
    if constexpr (DescribedConstructor<T>) {
      return tarnik::Text::Read::readConstructor<T, F...>(std::string(desc.name), make);
    } else {
      std::array<std::string, sizeof...(F)> names = std::apply(
          [](auto... f) { return std::array<std::string, sizeof...(F)>{std::string(f.name)...}; }, desc.fields);
      return tarnik::Text::Read::readRecord<T, F...>(std::string(desc.name), std::move(names), make);
    }
  }(std::type_identity<FieldsOf<T>>{});
}

// The reader of what an alternatives type holds, without enclosing
// parentheses: each alternative's own reader, the first that fits.
template <DescribedAlternatives T>
tarnik::Text::Read::ReadPrec<T> readAlternativesBody() {
  using V = Variant<T>;
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return tarnik::Text::ParserCombinators::ReadPrec::choice<T>({tarnik::Text::ParserCombinators::ReadPrec::fmap(
        [](std::variant_alternative_t<I, V> a) { return T(std::move(a)); },
        detail::readProductBody<std::variant_alternative_t<I, V>>())...});
  }(std::make_index_sequence<std::variant_size_v<V>>());
}

template <class T, class F>
void eachField(const T& a, const T& b, F f) {
  auto x = Derive::fieldsOf(a);
  auto y = Derive::fieldsOf(b);
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (void)(f(std::get<I>(x), std::get<I>(y)) && ...);
  }(std::make_index_sequence<std::tuple_size_v<decltype(x)>>());
}

}  // namespace detail

}  // namespace Data::Derive

namespace Text::Show {

template <Data::Derive::DescribedEnumeration T>
struct Show<T> : ShowDefaults<T> {
  static void showsPrec(Int, T x, std::string& out) {
    out += Data::Derive::description<T>().names[static_cast<std::size_t>(x)];
  }
};

template <Data::Derive::DescribedProduct T>
struct Show<T> : ShowDefaults<T> {
  static void showsPrec(Int d, const T& x, std::string& out)
    requires Data::Derive::detail::all<Data::Derive::detail::FieldsOf<T>, Data::Derive::detail::Shows>
  {
    Data::Derive::detail::showProduct(d, x, out);
  }
};

template <Data::Derive::DescribedAlternatives T>
struct Show<T> : ShowDefaults<T> {
  static void showsPrec(Int d, const T& x, std::string& out)
    requires Data::Derive::detail::allAlternatives<Data::Derive::detail::Variant<T>, Data::Derive::detail::Shows>
  {
    std::visit([&](const auto& a) { Show<std::remove_cvref_t<decltype(a)>>::showsPrec(d, a, out); },
               Data::Derive::detail::variantOf(x));
  }
};

}  // namespace Text::Show

namespace Text::Read {

template <Data::Derive::DescribedEnumeration T>
struct Read<T> : ReadDefaults<T> {
  static ReadPrec<T> readPrec() {
    return Data::Lazy::once([] {
      static constexpr auto names = Data::Derive::description<T>().names;
      return ParserCombinators::ReadPrec::fmap([](Int i) { return static_cast<T>(i); },
                                               Data::Derive::detail::readName(names.data(), names.size()));
    });
  }
};

template <Data::Derive::DescribedProduct T>
  requires Data::Derive::detail::all<Data::Derive::detail::FieldsOf<T>, Data::Derive::detail::Reads>
struct Read<T> : ReadDefaults<T> {
  static ReadPrec<T> readPrec() {
    return Data::Lazy::once([] { return tarnik::Text::Read::parens(Data::Derive::detail::readProductBody<T>()); });
  }
};

template <Data::Derive::DescribedAlternatives T>
  requires Data::Derive::detail::allAlternatives<Data::Derive::detail::Variant<T>, Data::Derive::detail::Reads>
struct Read<T> : ReadDefaults<T> {
  static ReadPrec<T> readPrec() {
    return Data::Lazy::once([] { return tarnik::Text::Read::parens(Data::Derive::detail::readAlternativesBody<T>()); });
  }
};

}  // namespace Text::Read

namespace Data::Enum {

template <Data::Derive::DescribedEnumeration T>
struct Bounded<T> {
  static T minBound() { return static_cast<T>(0); }
  static T maxBound() { return static_cast<T>(Data::Derive::lastIndex<T>); }
};

template <Data::Derive::DescribedEnumeration T>
struct Enum<T> : BoundedEnumDefaults<T> {
  static T succ(T x) {
    constexpr auto d = Data::Derive::description<T>();
    if (fromEnum(x) == Data::Derive::lastIndex<T>) Data::Derive::detail::succError(d.typeName, d.hasSite, d.site);
    return static_cast<T>(fromEnum(x) + 1);
  }
  static T pred(T x) {
    constexpr auto d = Data::Derive::description<T>();
    if (fromEnum(x) == 0) Data::Derive::detail::predError(d.typeName, d.hasSite, d.site);
    return static_cast<T>(fromEnum(x) - 1);
  }
  static T toEnum(Int n) {
    constexpr auto d = Data::Derive::description<T>();
    constexpr Int last = Data::Derive::lastIndex<T>;
    if (n < 0 || n > last) Data::Derive::detail::toEnumError(d.typeName, n, last, d.hasSite, d.site);
    return static_cast<T>(n);
  }
  static Int fromEnum(T x) { return Data::Derive::ordinal(x); }
};

}  // namespace Data::Enum

namespace Data::Eq {

template <class T>
  requires Data::Derive::DescribedProduct<T> && (!std::equality_comparable<T>) &&
           Data::Derive::detail::all<Data::Derive::detail::FieldsOf<T>, Data::Derive::detail::Compares>
struct Eq<T> : EqDefaults<T> {
  static bool opEqualEqual(const T& a, const T& b) {
    bool equal = true;
    Data::Derive::detail::eachField(a, b, [&](const auto& x, const auto& y) {
      equal = Eq<std::remove_cvref_t<decltype(x)>>::opEqualEqual(x, y);
      return equal;
    });
    return equal;
  }
};

}  // namespace Data::Eq

namespace Data::Ord {

template <class T>
  requires Data::Derive::DescribedProduct<T> && (!std::three_way_comparable<T>) &&
           Data::Derive::detail::all<Data::Derive::detail::FieldsOf<T>, Data::Derive::detail::Orders>
struct Ord<T> : DerivedOrdDefaults<T> {
  static Ordering compare(const T& a, const T& b) {
    Ordering result = EQ;
    Data::Derive::detail::eachField(a, b, [&](const auto& x, const auto& y) {
      result = Ord<std::remove_cvref_t<decltype(x)>>::compare(x, y);
      return result == EQ;
    });
    return result;
  }
  static bool opLess(const T& a, const T& b) {
    return tarnik::Data::Ord::lessByFields(Data::Derive::fieldsOf(a), Data::Derive::fieldsOf(b));
  }
};

}  // namespace Data::Ord

namespace Data::Hashable {

template <Data::Derive::DescribedEnumeration T>
struct Hashable<T> {
  static Int hash(T x) { return Hashable<Int>::hash(Data::Derive::ordinal(x)); }
  static Int hashWithSalt(Int salt, T x) { return Hashable<Int>::hashWithSalt(salt, Data::Derive::ordinal(x)); }
};

template <Data::Derive::DescribedProduct T>
struct Hashable<T> : HashableDefaults<T> {
  static Int hashWithSalt(Int salt, const T& x)
    requires Data::Derive::detail::all<Data::Derive::detail::FieldsOf<T>, Data::Derive::detail::Hashes>
  {
    std::apply([&](const auto&... v) { ((salt = Data::Hashable::hashWithSalt(salt, v)), ...); },
               Data::Derive::fieldsOf(x));
    return salt;
  }
};

template <Data::Derive::DescribedAlternatives T>
struct Hashable<T> : HashableDefaults<T> {
  static Int hashWithSalt(Int salt, const T& x)
    requires Data::Derive::detail::allAlternatives<Data::Derive::detail::Variant<T>, Data::Derive::detail::Hashes>
  {
    const auto& v = Data::Derive::detail::variantOf(x);
    Int s = Data::Hashable::hashWithSalt(salt, static_cast<Int>(v.index()));
    return std::visit([&](const auto& a) { return Data::Hashable::hashWithSalt(s, a); }, v);
  }
};

}  // namespace Data::Hashable

namespace Control::DeepSeq {

template <Data::Derive::DescribedProduct T>
struct NFData<T> {
  static void rnf(const T& x)
    requires Data::Derive::detail::all<Data::Derive::detail::FieldsOf<T>, Data::Derive::detail::Evaluates>
  {
    std::apply([](const auto&... v) { (Control::DeepSeq::rnf(v), ...); }, Data::Derive::fieldsOf(x));
  }
};

template <Data::Derive::DescribedAlternatives T>
struct NFData<T> {
  static void rnf(const T& x)
    requires Data::Derive::detail::allAlternatives<Data::Derive::detail::Variant<T>, Data::Derive::detail::Evaluates>
  {
    std::visit([](const auto& a) { Control::DeepSeq::rnf(a); }, Data::Derive::detail::variantOf(x));
  }
};

}  // namespace Control::DeepSeq

}  // namespace tarnik

#pragma once
// Instances from one description of a type.
//
// A type describes itself by a function `describe(std::type_identity<T>)`,
// declared beside the type so that argument-dependent lookup finds it, which
// returns one of the descriptions below. With this header included the type
// then has the platform's instances, written nowhere by hand:
//
//   enumeration("Color", {"Black", "Red", ...})
//       an enum whose values are 0 to n - 1, the names given in the order of
//       the values (C++ cannot list an enum's enumerators, so nothing checks
//       that they are declared in this order without values of their own).
//       Text form: the value's name at every precedence; reading: that name,
//       in any number of parentheses; `Bounded`: the first and the last
//       value; `Enum`: by index, where `succ` of the last value, `pred` of
//       the first and `toEnum` outside 0 to n - 1 raise `ErrorCall`
//       ("succ{Color}: tried to take `succ' of last tag in enumeration",
//       "pred{Color}: ... `pred' of first tag ...", "toEnum{Color}: tag (9)
//       is outside of enumeration's range (0,7)"); hashing: as its index.
//       A value outside 0 to n - 1 (a cast from an integer, an enumerator
//       the names leave out) has no name: the text form, `succ`, `pred`,
//       `fromEnum` and hashing raise `ErrorCall` ("show{Color}: tag (9) is
//       outside of enumeration's range (0,7)", with the function's name).
//       Each error has the call-stack entry given by `.raisedAt(site)`, if
//       any. Equality, ordering and deep evaluation come from the enum
//       itself and take any value.
//   constructor("SetColor", &SetColor::layer, &SetColor::colour, ...)
//       a struct shown as its constructor applied to its fields, in this
//       order: "SetColor Foreground Red", the fields at precedence 11,
//       parenthesised above 10; without fields (`constructor<Joker>("Joker")`:
//       no member pointer gives the type), the name at every precedence.
//       Reading takes the same form back (in any number of parentheses) and
//       builds the struct from its fields in order.
//   record("Point", field("x", &Point::x), field("y", &Point::y))
//       a struct shown and read as "Point {x = 1, y = 2}", the values at
//       precedence 0, parenthesised at 11 or more.
//   alternatives(&SGR::variant)
//       a class holding a `std::variant` of described constructors or
//       records, or of any other types (a plain `Int` beside a record),
//       reached by the given member function: shown as the alternative it
//       holds, at the precedence of its context, and read back the same way
//       (a text two alternatives both read is ambiguous). The reader builds
//       the class from the alternative it read, so it needs a constructor
//       from each.
//
// Constructors, records and alternatives also hash (fields in order, an
// alternative after its index) and evaluate deeply when their parts do; a
// constructor or record without a C++ `==` or `<=>` has equality and
// ordering by its fields in order, alternatives without them by the index
// of the alternative held, then by its value.
//
// A call that needs one of these instances (`show`, `opEqualEqual`,
// `compare`, `hash`, `read`, `rnf`, ...) of a type a part of which lacks it
// is refused at the call: the error names that part first, then the types
// it sits in, out to the type handed over, and says what to do.
//
// A described type may hold itself (a record with a list of itself,
// alternatives holding a map of themselves, two records holding each
// other): the checks of its parts take it to have the instance they are
// checking, so they never depend on themselves, and each walk over a value
// of it continues on a fresh stack when the thread's runs low, so it nests
// as deep as the value does.

#include <array>
#include <compare>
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

namespace refusal {
// What `constructor` and `record` given a name alone give: never complete,
// so the error stands at the caller's line and names this. With no member
// pointer there is nothing to take the type from.
struct a_constructor_without_fields_needs_its_type_write_constructor_with_the_type_as_template_argument;
struct a_record_without_fields_needs_its_type_write_record_with_the_type_as_template_argument;
// What `read` and the other readers give for described alternatives whose
// class has no constructor from one of them: the first argument is that
// alternative, the others the types it sits in, out to the one the call
// was made with.
template <class... Path>
struct the_reader_builds_the_type_from_the_alternative_it_read_give_it_a_constructor_from_this_one;
}  // namespace refusal

refusal::a_constructor_without_fields_needs_its_type_write_constructor_with_the_type_as_template_argument constructor(
    std::string_view name);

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

refusal::a_record_without_fields_needs_its_type_write_record_with_the_type_as_template_argument record(
    std::string_view name);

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

namespace detail {
[[noreturn]] void tagError(std::string_view function, std::string_view typeName, std::string_view tag, Int last,
                           bool hasSite, const Site& site);

// The index of x among the names of T, for the derived operation
// `function`; a value that is none of them raises `ErrorCall`
// "<function>{T}: tag (v) is outside of enumeration's range (0,n - 1)", so
// no name is ever read past the names.
template <DescribedEnumeration T>
Int indexOf(std::string_view function, T x) {
  constexpr auto d = description<T>();
  auto v = +static_cast<std::underlying_type_t<T>>(x);
  if (std::cmp_less(v, 0) || std::cmp_greater(v, lastIndex<T>))
    detail::tagError(function, d.typeName, std::to_string(v), lastIndex<T>, d.hasSite, d.site);
  return static_cast<Int>(v);
}
}  // namespace detail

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

template <class V, template <class> class P>
constexpr bool allAlternatives = []<std::size_t... I>(std::index_sequence<I...>) {
  return (P<std::variant_alternative_t<I, V>>::value && ...);
}(std::make_index_sequence<std::variant_size_v<V>>());

// The parts of a type, as far as a walk over descriptions can see them: a
// described type's fields or alternatives, any other class template's
// arguments (the elements of the containers, and some that are no parts,
// such as allocators: they only make a type seem to reach more).
template <class T>
struct TemplateArguments {
  using type = std::tuple<>;
};
template <template <class...> class C, class... A>
struct TemplateArguments<C<A...>> {
  using type = std::tuple<A...>;
};
template <class V>
struct VariantParts;
template <class... A>
struct VariantParts<std::variant<A...>> {
  using type = std::tuple<A...>;
};
template <class T>
constexpr auto partsOf() {
  if constexpr (DescribedProduct<T>)
    return std::type_identity<FieldsOf<T>>{};
  else if constexpr (DescribedAlternatives<T>)
    return std::type_identity<typename VariantParts<Variant<T>>::type>{};
  else
    return std::type_identity<typename TemplateArguments<T>::type>{};
}
template <class T>
using PartsOf = typename decltype(detail::partsOf<T>())::type;

template <class T, class... Ts>
constexpr bool among = (std::is_same_v<T, Ts> || ...);
template <class T, class Tuple>
struct InTuple;
template <class T, class... Ts>
struct InTuple<T, std::tuple<Ts...>> : std::bool_constant<detail::among<T, Ts...>> {};

// Some part of T, at any depth, is one of the types of Targets (a tuple);
// Visited: the described types on the way in (only they can close a cycle:
// template arguments nest finitely).
template <class Targets, class T, class... Visited>
constexpr bool reaches();
template <class Targets, class P, class... Visited>
constexpr bool reachesThrough() {
  if constexpr (InTuple<P, Targets>::value)
    return true;
  else if constexpr (detail::among<P, Visited...>)
    return false;
  else if constexpr (DescribedProduct<P> || DescribedAlternatives<P>)
    return detail::reaches<Targets, P, P, Visited...>();
  else
    return detail::reaches<Targets, P, Visited...>();
}
template <class Targets, class T, class... Visited>
constexpr bool reaches() {
  return []<class... P>(std::type_identity<std::tuple<P...>>) {
    return (detail::reachesThrough<Targets, std::remove_cv_t<P>, Visited...>() || ...);
  }(std::type_identity<PartsOf<T>>{});
}

}  // namespace detail

// T holds itself: a part of it at any depth is T again (a record with a list
// of itself, alternatives holding a map of themselves, two types holding
// each other). A walk over such a value nests as deep as the value, so the
// derived instances of such a type continue on a fresh stack when the
// thread's runs low (`Data::Lazy::withStackRoom`).
template <class T>
concept HoldsItself = detail::reaches<std::tuple<T>, T>();

// f(), a walk's step into a value of T: on a fresh stack when the thread's
// runs low and T holds itself, since such a walk nests a few native frames
// per level of the value, however deep it is.
template <class T, class F>
decltype(auto) descend(F&& f) {
  if constexpr (HoldsItself<T>)
    return Data::Lazy::withStackRoom(f);
  else
    return f();
}

namespace detail {

// What a check takes a type on the way in to be while it checks the type's
// parts: a type with every instance a walk asks of a part. Declared only:
// it stands in unevaluated checks and is never made.
struct Assumed {
  friend bool operator==(const Assumed&, const Assumed&);
  friend std::strong_ordering operator<=>(const Assumed&, const Assumed&);
};

// T with every type of Seen, and every described type that reaches one of
// them, replaced by `Assumed`, inside any class template's arguments.
template <class T, class... Seen>
constexpr auto assumed();
template <template <class...> class C, class... A, class... Seen>
constexpr auto assumedArguments(std::type_identity<C<A...>>, std::type_identity<std::tuple<Seen...>>) {
  return std::type_identity<C<typename decltype(detail::assumed<A, Seen...>())::type...>>{};
}
template <class T, class... Seen>
constexpr auto assumed() {
  if constexpr (std::is_const_v<T>)
    return std::type_identity<const typename decltype(detail::assumed<std::remove_const_t<T>, Seen...>())::type>{};
  else if constexpr (detail::among<T, Seen...>)
    return std::type_identity<Assumed>{};
  else if constexpr (!detail::reaches<std::tuple<Seen...>, T>())
    return std::type_identity<T>{};
  else if constexpr (DescribedProduct<T> || DescribedAlternatives<T>)
    return std::type_identity<Assumed>{};
  else
    return detail::assumedArguments(std::type_identity<T>{}, std::type_identity<std::tuple<Seen...>>{});
}

// Whether F has Walk's instance (`Walk::has<F>`), the types of Seen (the
// described types on the way in) taken to have it. A type that reaches
// none of them is checked as it is. A described type whose instance is the
// derived one (`Walk::derived<F>`) has it when its parts have it; any other
// type that reaches one (a container of them) has it when its instance
// with `Assumed` in those places does and the described types there have
// it. So the check of a type that holds itself never depends on itself,
// and says what the plain check would say.
template <class Walk, class F, class... Seen>
constexpr bool has();
template <class Walk, class T, class... Seen>
constexpr bool partsHave() {
  return []<class... P>(std::type_identity<std::tuple<P...>>) {
    return (detail::has<Walk, P, T, Seen...>() && ...);
  }(std::type_identity<PartsOf<T>>{});
}
// The described types inside the arguments of F that reach a type of Seen
// have Walk's instance.
template <class Walk, class F, class... Seen>
constexpr bool argumentsHave() {
  return []<class... A>(std::type_identity<std::tuple<A...>>) {
    return ([]<class X>(std::type_identity<X>) {
      if constexpr (detail::among<X, Seen...> || !detail::reaches<std::tuple<Seen...>, X>())
        return true;
      else if constexpr (DescribedProduct<X> || DescribedAlternatives<X>)
        return detail::has<Walk, X, Seen...>();
      else
        return detail::argumentsHave<Walk, X, Seen...>();
    }(std::type_identity<std::remove_cv_t<A>>{}) && ...);
  }(std::type_identity<typename TemplateArguments<F>::type>{});
}
template <class Walk, class F, class... Seen>
constexpr bool hasAssumed() {
  return Walk::template has<typename decltype(detail::assumed<F, Seen...>())::type> &&
         detail::argumentsHave<Walk, F, Seen...>();
}
template <class Walk, class F, class... Seen>
constexpr bool has() {
  if constexpr (detail::among<F, Seen...>) {
    return true;
  } else if constexpr (!detail::reaches<std::tuple<Seen...>, F>()) {
    return Walk::template has<F>;
  } else if constexpr (DescribedProduct<F> || DescribedAlternatives<F>) {
    if constexpr (Walk::template derived<F>)
      return detail::partsHave<Walk, F, Seen...>();
    else
      return detail::hasAssumed<Walk, F, Seen...>();
  } else {
    return detail::hasAssumed<Walk, F, Seen...>();
  }
}

// The walks, each with the check of a part (`has`), whether a described
// type's instance is the derived one (`derived`: always, but for equality
// and ordering), and the interface's refusal naming the way in to a type
// without one (`refusal<Path...>::type`).
struct AlwaysDerived {
  template <class F>
  static constexpr bool derived = true;
};
struct ShowWalk : AlwaysDerived {
  template <class F>
  static constexpr bool has = tarnik::Text::Show::IsShow<F>;
  template <class... Path>
  using refusal = tarnik::Text::Show::TextFormRefusal<Path...>;
};
// A type without a reader, then the types it sits in; described
// alternatives whose parts all read lack one for want of a constructor.
template <class P, class... Out>
struct ReadingRefusal : tarnik::Text::Read::ReadingRefusal<P, Out...> {};
struct ReadWalk : AlwaysDerived {
  template <class F>
  static constexpr bool has = tarnik::Text::Read::IsRead<F>;
  template <class... Path>
  using refusal = detail::ReadingRefusal<Path...>;
};
struct HashWalk : AlwaysDerived {
  template <class F>
  static constexpr bool has = Data::Hashable::IsHashable<F>;
  template <class... Path>
  using refusal = Data::Hashable::HashingRefusal<Path...>;
};
struct DeepSeqWalk : AlwaysDerived {
  template <class F>
  static constexpr bool has = Control::DeepSeq::IsNFData<F>;
  template <class... Path>
  using refusal = Control::DeepSeq::DeepEvaluationRefusal<Path...>;
};
struct EqWalk {
  template <class F>
  static constexpr bool has = Data::Eq::IsEq<F>;
  template <class F>
  static constexpr bool derived = !std::equality_comparable<F>;
  template <class... Path>
  using refusal = Data::Eq::EqualityRefusal<Path...>;
};
struct OrdWalk {
  template <class F>
  static constexpr bool has = Data::Ord::IsOrd<F>;
  template <class F>
  static constexpr bool derived = !std::three_way_comparable<F>;
  template <class... Path>
  using refusal = Data::Ord::OrderingRefusal<Path...>;
};

template <class A, class B>
struct Concatenated;
template <class... A, class... B>
struct Concatenated<std::tuple<A...>, std::tuple<B...>> {
  using type = std::tuple<A..., B...>;
};
// The types without Walk's instance at the ends of the class template
// arguments Args (described types, and types that are no class template's
// instance), the types of Seen taken to have it.
template <class Walk, class Args, class... Seen>
struct LeavesWithout {
  using type = std::tuple<>;
};
template <class Walk, class A, class... Seen>
constexpr auto leavesOf() {
  if constexpr (detail::has<Walk, A, Seen...>())
    return std::type_identity<std::tuple<>>{};
  else if constexpr (DescribedProduct<A> || DescribedAlternatives<A> ||
                     std::tuple_size_v<typename TemplateArguments<A>::type> == 0)
    return std::type_identity<std::tuple<A>>{};
  else
    return std::type_identity<typename LeavesWithout<Walk, typename TemplateArguments<A>::type, Seen...>::type>{};
}
template <class Walk, class A, class... As, class... Seen>
struct LeavesWithout<Walk, std::tuple<A, As...>, Seen...>
    : Concatenated<typename decltype(detail::leavesOf<Walk, std::remove_cv_t<A>, Seen...>())::type,
                   typename LeavesWithout<Walk, std::tuple<As...>, Seen...>::type> {};

// Whether T lacks Walk's instance only for want of its parts': a described
// type's derived instance, or a class template's instance that holds once
// the types without one in its arguments have it (a vector of them does, a
// type with no instance at all does not).
template <class Walk, class T, class... Seen>
constexpr bool partsDecide() {
  if constexpr (DescribedProduct<T> || DescribedAlternatives<T>)
    return Walk::template derived<T>;
  else
    return []<class... L>(std::type_identity<std::tuple<L...>>) {
      if constexpr (sizeof...(L) == 0)
        return false;
      else
        return detail::has<Walk, typename decltype(detail::assumed<T, L...>())::type, Seen...>();
    }(std::type_identity<typename LeavesWithout<Walk, typename TemplateArguments<T>::type, Seen...>::type>{});
}

// The way in to the first part of T without Walk's instance: that part,
// then the types it sits in, out to T. A part is at fault only where T
// lacks the instance for want of its parts'; else T is, and T alone is
// named when no part is.
template <class Walk, class T, class... Seen>
struct Fault;
template <class Path, class T>
struct Appended;
template <class... Path, class T>
struct Appended<std::tuple<Path...>, T> {
  using type = std::tuple<Path..., T>;
};
template <class Walk, class T, class Parts, class... Seen>
struct FaultIn {
  using type = std::tuple<T>;
};
template <class Walk, class T, class P, class... Ps, class... Seen>
struct FaultIn<Walk, T, std::tuple<P, Ps...>, Seen...> : FaultIn<Walk, T, std::tuple<Ps...>, Seen...> {};
template <class Walk, class T, class P, class... Ps, class... Seen>
  requires(!detail::has<Walk, P, T, Seen...>())
struct FaultIn<Walk, T, std::tuple<P, Ps...>, Seen...> : Appended<typename Fault<Walk, P, T, Seen...>::type, T> {};
template <class Walk, class T, class... Seen>
struct Fault : FaultIn<Walk, T, PartsOf<T>, Seen...> {};
template <class Walk, class T, class... Seen>
  requires(!detail::partsDecide<Walk, T, Seen...>())
struct Fault<Walk, T, Seen...> {
  using type = std::tuple<T>;
};
// Walk's refusal of T, naming the part at fault.
template <class Walk, class Path>
struct RefusalAlong;
template <class Walk, class... Path>
struct RefusalAlong<Walk, std::tuple<Path...>> : Walk::template refusal<Path...> {};
template <class Walk, class T>
struct RefusalOf : RefusalAlong<Walk, typename Fault<Walk, T>::type> {};
// T is made of parts, where a refusal may find the part at fault.
template <class T>
concept HasParts = std::tuple_size_v<PartsOf<T>> > 0;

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

// The alternatives of V that T cannot be built from, as a tuple type.
template <class T, class V>
struct Unbuilt;
template <class T, class... A>
struct Unbuilt<T, std::variant<A...>> {
  using type = decltype(std::tuple_cat(std::declval<
      std::conditional_t<std::constructible_from<T, A>, std::tuple<>, std::tuple<A>>>()...));
};
// T is built from each of its alternatives: the reader makes a T from the
// alternative it read.
template <class T>
concept BuiltFromEachAlternative = std::tuple_size_v<typename Unbuilt<T, Variant<T>>::type> == 0;

// The parses of p as values of T, each built from the alternative read.
template <class T, class A>
tarnik::Text::Read::ReadPrec<T> readAlternative(tarnik::Text::Read::ReadPrec<A> p) {
  using tarnik::Text::Read::Parses;
  return tarnik::Text::Read::ReadPrec<T>(
      [p = std::move(p)](tarnik::Text::Read::Prec d, std::string_view s, Parses<T>& out) {
        Parses<A> found;
        p.run(d, s, found);
        for (auto& [a, rest] : found) out.emplace_back(T(std::move(a)), rest);
      });
}

// A's own reader, made when it runs: A may hold T, whose reader is still
// being made.
template <class A>
tarnik::Text::Read::ReadPrec<A> readerWhenRun() {
  return tarnik::Text::Read::ReadPrec<A>(
      [](tarnik::Text::Read::Prec d, std::string_view s, tarnik::Text::Read::Parses<A>& out) {
        tarnik::Text::Read::Read<A>::readPrec().run(d, s, out);
      });
}

// The reader of what an alternatives type holds, as its text form writes it
// (each alternative at the precedence of the context): the described
// constructors and records inside any number of parentheses, any other
// alternative by its own reader, which takes its parentheses itself. Every
// alternative that reads the text gives a parse.
template <DescribedAlternatives T>
tarnik::Text::Read::ReadPrec<T> readAlternatives() {
  using V = Variant<T>;
  return []<std::size_t... I>(std::index_sequence<I...>) {
    std::vector<tarnik::Text::Read::ReadPrec<T>> products, others;
    auto add = [&]<class A>(std::type_identity<A>) {
      if constexpr (DescribedProduct<A>)
        products.push_back(detail::readAlternative<T>(detail::readProductBody<A>()));
      else
        others.push_back(detail::readAlternative<T>(detail::readerWhenRun<A>()));
    };
    (add(std::type_identity<std::variant_alternative_t<I, V>>{}), ...);
    using tarnik::Text::ParserCombinators::ReadPrec::choice;
    if (!products.empty()) others.insert(others.begin(), tarnik::Text::Read::parens(choice<T>(std::move(products))));
    return choice<T>(std::move(others));
  }(std::make_index_sequence<std::variant_size_v<V>>());
}

// Alternatives whose parts all read lack a reader for want of a
// constructor: the refusal names the first alternative without one.
template <class P, class... Out>
  requires DescribedAlternatives<P> && (!BuiltFromEachAlternative<P>)
struct ReadingRefusal<P, Out...> {
  using type = Derive::refusal::the_reader_builds_the_type_from_the_alternative_it_read_give_it_a_constructor_from_this_one<
      std::tuple_element_t<0, typename Unbuilt<P, Variant<P>>::type>, P, Out...>;
};

// p, which runs on a fresh stack when the thread's runs low if T holds
// itself: the reader nests as deep as the text it reads.
template <class T>
tarnik::Text::Read::ReadPrec<T> nestedReader(tarnik::Text::Read::ReadPrec<T> p) {
  if constexpr (HoldsItself<T>)
    return tarnik::Text::Read::ReadPrec<T>(
        [p = std::move(p)](tarnik::Text::Read::Prec d, std::string_view s, tarnik::Text::Read::Parses<T>& out) {
          Data::Lazy::withStackRoom([&] { p.run(d, s, out); });
        });
  else
    return p;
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

// The instances of the stand-in for a type on the way in: declared for the
// checks, never defined.
namespace Text::Show {
template <>
struct Show<Data::Derive::detail::Assumed> : ShowDefaults<Data::Derive::detail::Assumed> {
  static void showsPrec(Int d, const Data::Derive::detail::Assumed& x, std::string& out);
};
}  // namespace Text::Show
namespace Text::Read {
template <>
struct Read<Data::Derive::detail::Assumed> : ReadDefaults<Data::Derive::detail::Assumed> {
  static ReadPrec<Data::Derive::detail::Assumed> readPrec();
};
}  // namespace Text::Read
namespace Data::Hashable {
template <>
struct Hashable<Data::Derive::detail::Assumed> : HashableDefaults<Data::Derive::detail::Assumed> {
  static Int hashWithSalt(Int salt, const Data::Derive::detail::Assumed& x);
};
}  // namespace Data::Hashable
namespace Control::DeepSeq {
template <>
struct NFData<Data::Derive::detail::Assumed> {
  static void rnf(const Data::Derive::detail::Assumed& x);
};
}  // namespace Control::DeepSeq

namespace Text::Show {

// A type made of parts names the part at fault.
template <Data::Derive::detail::HasParts T>
struct NoTextForm<T> : Data::Derive::detail::RefusalOf<Data::Derive::detail::ShowWalk, T> {};

template <Data::Derive::DescribedEnumeration T>
struct Show<T> : ShowDefaults<T> {
  static void showsPrec(Int, T x, std::string& out) {
    Int i = Data::Derive::detail::indexOf("show", x);
    out += Data::Derive::description<T>().names[static_cast<std::size_t>(i)];
  }
};

template <Data::Derive::DescribedProduct T>
struct Show<T> : ShowDefaults<T> {
  static void showsPrec(Int d, const T& x, std::string& out)
    requires(Data::Derive::detail::partsHave<Data::Derive::detail::ShowWalk, T>())
  {
    Data::Derive::descend<T>([&] { Data::Derive::detail::showProduct(d, x, out); });
  }
};

template <Data::Derive::DescribedAlternatives T>
struct Show<T> : ShowDefaults<T> {
  static void showsPrec(Int d, const T& x, std::string& out)
    requires(Data::Derive::detail::partsHave<Data::Derive::detail::ShowWalk, T>())
  {
    Data::Derive::descend<T>([&] {
      std::visit([&](const auto& a) { Show<std::remove_cvref_t<decltype(a)>>::showsPrec(d, a, out); },
                 Data::Derive::detail::variantOf(x));
    });
  }
};

}  // namespace Text::Show

namespace Text::Read {

// A type made of parts names the part at fault.
template <Data::Derive::detail::HasParts T>
struct NoReading<T> : Data::Derive::detail::RefusalOf<Data::Derive::detail::ReadWalk, T> {};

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
  requires(Data::Derive::detail::partsHave<Data::Derive::detail::ReadWalk, T>())
struct Read<T> : ReadDefaults<T> {
  static ReadPrec<T> readPrec() {
    return Data::Lazy::once([] {
      return tarnik::Text::Read::parens(
          Data::Derive::detail::nestedReader<T>(Data::Derive::detail::readProductBody<T>()));
    });
  }
};

template <Data::Derive::DescribedAlternatives T>
  requires(Data::Derive::detail::partsHave<Data::Derive::detail::ReadWalk, T>() &&
           Data::Derive::detail::BuiltFromEachAlternative<T>)
struct Read<T> : ReadDefaults<T> {
  static ReadPrec<T> readPrec() {
    return Data::Lazy::once(
        [] { return Data::Derive::detail::nestedReader<T>(Data::Derive::detail::readAlternatives<T>()); });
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
    Int i = Data::Derive::detail::indexOf("succ", x);
    if (i == Data::Derive::lastIndex<T>) Data::Derive::detail::succError(d.typeName, d.hasSite, d.site);
    return static_cast<T>(i + 1);
  }
  static T pred(T x) {
    constexpr auto d = Data::Derive::description<T>();
    Int i = Data::Derive::detail::indexOf("pred", x);
    if (i == 0) Data::Derive::detail::predError(d.typeName, d.hasSite, d.site);
    return static_cast<T>(i - 1);
  }
  static T toEnum(Int n) {
    constexpr auto d = Data::Derive::description<T>();
    constexpr Int last = Data::Derive::lastIndex<T>;
    if (n < 0 || n > last)
      Data::Derive::detail::tagError("toEnum", d.typeName, std::to_string(n), last, d.hasSite, d.site);
    return static_cast<T>(n);
  }
  static Int fromEnum(T x) { return Data::Derive::detail::indexOf("fromEnum", x); }
};

}  // namespace Data::Enum

namespace Data::Eq {

// A type made of parts names the part at fault.
template <Data::Derive::detail::HasParts T>
struct NoEquality<T> : Data::Derive::detail::RefusalOf<Data::Derive::detail::EqWalk, T> {};

template <class T>
  requires Data::Derive::DescribedProduct<T> && (!std::equality_comparable<T>) &&
           (Data::Derive::detail::partsHave<Data::Derive::detail::EqWalk, T>())
struct Eq<T> : EqDefaults<T> {
  static bool opEqualEqual(const T& a, const T& b) {
    return Data::Derive::descend<T>([&] {
      bool equal = true;
      Data::Derive::detail::eachField(a, b, [&](const auto& x, const auto& y) {
        equal = Eq<std::remove_cvref_t<decltype(x)>>::opEqualEqual(x, y);
        return equal;
      });
      return equal;
    });
  }
};

// The same alternative, holding equal values.
template <class T>
  requires Data::Derive::DescribedAlternatives<T> && (!std::equality_comparable<T>) &&
           (Data::Derive::detail::partsHave<Data::Derive::detail::EqWalk, T>())
struct Eq<T> : EqDefaults<T> {
  static bool opEqualEqual(const T& a, const T& b) {
    const auto& x = Data::Derive::detail::variantOf(a);
    const auto& y = Data::Derive::detail::variantOf(b);
    if (x.index() != y.index()) return false;
    return Data::Derive::descend<T>([&] {
      return std::visit(
          [&](const auto& v) {
            using A = std::remove_cvref_t<decltype(v)>;
            return Eq<A>::opEqualEqual(v, *std::get_if<A>(&y));
          },
          x);
    });
  }
};

}  // namespace Data::Eq

namespace Data::Ord {

// A type made of parts names the part at fault.
template <Data::Derive::detail::HasParts T>
struct NoOrdering<T> : Data::Derive::detail::RefusalOf<Data::Derive::detail::OrdWalk, T> {};

template <class T>
  requires Data::Derive::DescribedProduct<T> && (!std::three_way_comparable<T>) &&
           (Data::Derive::detail::partsHave<Data::Derive::detail::OrdWalk, T>())
struct Ord<T> : DerivedOrdDefaults<T> {
  static Ordering compare(const T& a, const T& b) {
    return Data::Derive::descend<T>([&] {
      Ordering result = EQ;
      Data::Derive::detail::eachField(a, b, [&](const auto& x, const auto& y) {
        result = Ord<std::remove_cvref_t<decltype(x)>>::compare(x, y);
        return result == EQ;
      });
      return result;
    });
  }
  static bool opLess(const T& a, const T& b) {
    return Data::Derive::descend<T>(
        [&] { return tarnik::Data::Ord::lessByFields(Data::Derive::fieldsOf(a), Data::Derive::fieldsOf(b)); });
  }
};

// By the index of the alternative, then by the values of the same one.
template <class T>
  requires Data::Derive::DescribedAlternatives<T> && (!std::three_way_comparable<T>) &&
           (Data::Derive::detail::partsHave<Data::Derive::detail::OrdWalk, T>())
struct Ord<T> : DerivedOrdDefaults<T> {
  static Ordering compare(const T& a, const T& b) {
    const auto& x = Data::Derive::detail::variantOf(a);
    const auto& y = Data::Derive::detail::variantOf(b);
    if (x.index() != y.index()) return tarnik::Data::Ord::fromThreeWay(x.index() <=> y.index());
    return Data::Derive::descend<T>([&] {
      return std::visit(
          [&](const auto& v) {
            using A = std::remove_cvref_t<decltype(v)>;
            return Ord<A>::compare(v, *std::get_if<A>(&y));
          },
          x);
    });
  }
  static bool opLess(const T& a, const T& b) {
    const auto& x = Data::Derive::detail::variantOf(a);
    const auto& y = Data::Derive::detail::variantOf(b);
    if (x.index() != y.index()) return x.index() < y.index();
    return Data::Derive::descend<T>([&] {
      return std::visit(
          [&](const auto& v) {
            using A = std::remove_cvref_t<decltype(v)>;
            return Ord<A>::opLess(v, *std::get_if<A>(&y));
          },
          x);
    });
  }
};

}  // namespace Data::Ord

namespace Data::Hashable {

// A type made of parts names the part at fault.
template <Data::Derive::detail::HasParts T>
struct NoHashing<T> : Data::Derive::detail::RefusalOf<Data::Derive::detail::HashWalk, T> {};

template <Data::Derive::DescribedEnumeration T>
struct Hashable<T> {
  static Int hash(T x) { return Hashable<Int>::hash(Data::Derive::detail::indexOf("hash", x)); }
  static Int hashWithSalt(Int salt, T x) {
    return Hashable<Int>::hashWithSalt(salt, Data::Derive::detail::indexOf("hashWithSalt", x));
  }
};

template <Data::Derive::DescribedProduct T>
struct Hashable<T> : HashableDefaults<T> {
  static Int hashWithSalt(Int salt, const T& x)
    requires(Data::Derive::detail::partsHave<Data::Derive::detail::HashWalk, T>())
  {
    return Data::Derive::descend<T>([&] {
      std::apply(
          [&](const auto&... v) { ((salt = Hashable<std::remove_cvref_t<decltype(v)>>::hashWithSalt(salt, v)), ...); },
          Data::Derive::fieldsOf(x));
      return salt;
    });
  }
};

template <Data::Derive::DescribedAlternatives T>
struct Hashable<T> : HashableDefaults<T> {
  static Int hashWithSalt(Int salt, const T& x)
    requires(Data::Derive::detail::partsHave<Data::Derive::detail::HashWalk, T>())
  {
    const auto& v = Data::Derive::detail::variantOf(x);
    Int s = Hashable<Int>::hashWithSalt(salt, static_cast<Int>(v.index()));
    return Data::Derive::descend<T>([&] {
      return std::visit(
          [&](const auto& a) { return Hashable<std::remove_cvref_t<decltype(a)>>::hashWithSalt(s, a); }, v);
    });
  }
};

}  // namespace Data::Hashable

namespace Control::DeepSeq {

// A type made of parts names the part at fault.
template <Data::Derive::detail::HasParts T>
struct NoDeepEvaluation<T> : Data::Derive::detail::RefusalOf<Data::Derive::detail::DeepSeqWalk, T> {};

template <Data::Derive::DescribedProduct T>
struct NFData<T> {
  static void rnf(const T& x)
    requires(Data::Derive::detail::partsHave<Data::Derive::detail::DeepSeqWalk, T>())
  {
    Data::Derive::descend<T>([&] {
      std::apply([](const auto&... v) { (NFData<std::remove_cvref_t<decltype(v)>>::rnf(v), ...); },
                 Data::Derive::fieldsOf(x));
    });
  }
};

template <Data::Derive::DescribedAlternatives T>
struct NFData<T> {
  static void rnf(const T& x)
    requires(Data::Derive::detail::partsHave<Data::Derive::detail::DeepSeqWalk, T>())
  {
    Data::Derive::descend<T>([&] {
      std::visit([](const auto& a) { NFData<std::remove_cvref_t<decltype(a)>>::rnf(a); },
                 Data::Derive::detail::variantOf(x));
    });
  }
};

}  // namespace Control::DeepSeq

}  // namespace tarnik

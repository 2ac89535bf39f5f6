#pragma once
// The either value: a `Left` holding an A or a `Right` holding a B.
//
// Equality and ordering come as C++ operators, built from the payloads'
// interfaces (so payloads with only an `Eq`/`Ord` instance work): every
// `Left` is less than every `Right`, and two values of one side compare by
// their payloads. The other interfaces' instances live with the interfaces.

#include <compare>
#include <concepts>
#include <ranges>
#include <utility>
#include <variant>
#include <vector>

#include <Data/Eq.hpp>
#include <Data/Ord.hpp>

namespace tarnik {

namespace Data::Either {

template <class A>
struct Left {
  A value;
};
template <class B>
struct Right {
  B value;
};
template <class A>
Left(A) -> Left<A>;
template <class B>
Right(B) -> Right<B>;

template <class A, class B>
struct Either {
  using left_type = A;
  using right_type = B;

  std::variant<Left<A>, Right<B>> value;

  template <class U>
    requires std::constructible_from<A, U&&>
  Either(Left<U> l) : value(std::in_place_index<0>, Left<A>{A(std::move(l.value))}) {}
  template <class U>
    requires std::constructible_from<B, U&&>
  Either(Right<U> r) : value(std::in_place_index<1>, Right<B>{B(std::move(r.value))}) {}

  bool isLeft() const noexcept { return value.index() == 0; }
  bool isRight() const noexcept { return value.index() == 1; }

  // The payload of the side this value holds; only valid on that side. Of a
  // temporary, the payload itself: a reference into it would dangle where the
  // temporary ends, as in `for (auto x : decode(bytes).right())`.
  const A& left() const& { return std::get<0>(value).value; }
  const B& right() const& { return std::get<1>(value).value; }
  A left() && { return std::get<0>(std::move(value)).value; }
  B right() && { return std::get<1>(std::move(value)).value; }

  // fl(payload) for a `Left`, fr(payload) for a `Right`.
  template <class FL, class FR>
  decltype(auto) match(FL&& fl, FR&& fr) const {
    if (isLeft()) return std::forward<FL>(fl)(left());
    return std::forward<FR>(fr)(right());
  }

  friend bool operator==(const Either& x, const Either& y)
    requires Eq::IsEq<A> && Eq::IsEq<B>
  {
    if (x.value.index() != y.value.index()) return false;
    return x.isLeft() ? Eq::opEqualEqual(x.left(), y.left()) : Eq::opEqualEqual(x.right(), y.right());
  }
  friend std::weak_ordering operator<=>(const Either& x, const Either& y)
    requires Ord::IsOrd<A> && Ord::IsOrd<B>
  {
    if (x.value.index() != y.value.index()) return x.value.index() <=> y.value.index();
    return Ord::toWeakOrdering(x.isLeft() ? Ord::compare(x.left(), y.left()) : Ord::compare(x.right(), y.right()));
  }
  // Left before Right, then the values' own `<`; the other relations come
  // from `<` (Data/Ord.hpp), so a NaN value compares as the value's type does.
  friend bool operator<(const Either& x, const Either& y)
    requires Ord::IsOrd<A> && Ord::IsOrd<B>
  {
    if (x.value.index() != y.value.index()) return x.value.index() < y.value.index();
    return x.isLeft() ? Ord::opLess(x.left(), y.left()) : Ord::opLess(x.right(), y.right());
  }
  friend bool operator<=(const Either& x, const Either& y)
    requires Ord::IsOrd<A> && Ord::IsOrd<B>
  {
    return !(y < x);
  }
  friend bool operator>(const Either& x, const Either& y)
    requires Ord::IsOrd<A> && Ord::IsOrd<B>
  {
    return y < x;
  }
  friend bool operator>=(const Either& x, const Either& y)
    requires Ord::IsOrd<A> && Ord::IsOrd<B>
  {
    return !(x < y);
  }
};

template <class A, class B>
bool isLeft(const Either<A, B>& e) noexcept {
  return e.isLeft();
}
template <class A, class B>
bool isRight(const Either<A, B>& e) noexcept {
  return e.isRight();
}

// fl applied to a `Left` payload, fr to a `Right` one.
template <class FL, class FR, class A, class B>
decltype(auto) either(FL&& fl, FR&& fr, const Either<A, B>& e) {
  return e.match(std::forward<FL>(fl), std::forward<FR>(fr));
}

// The `Left` payload, or the given default for a `Right`.
template <class A, class B>
A fromLeft(const A& otherwise, const Either<A, B>& e) {
  return e.isLeft() ? e.left() : otherwise;
}
// The `Right` payload, or the given default for a `Left`.
template <class A, class B>
B fromRight(const B& otherwise, const Either<A, B>& e) {
  return e.isRight() ? e.right() : otherwise;
}

// The `Left` payloads of a range of either values, in order.
template <class R, class E = std::ranges::range_value_t<R>>
std::vector<typename E::left_type> lefts(const R& xs) {
  std::vector<typename E::left_type> out;
  for (const auto& e : xs)
    if (e.isLeft()) out.push_back(e.left());
  return out;
}
// The `Right` payloads of a range of either values, in order.
template <class R, class E = std::ranges::range_value_t<R>>
std::vector<typename E::right_type> rights(const R& xs) {
  std::vector<typename E::right_type> out;
  for (const auto& e : xs)
    if (e.isRight()) out.push_back(e.right());
  return out;
}
// The `Left` payloads and the `Right` payloads, each in order.
template <class R, class E = std::ranges::range_value_t<R>>
std::pair<std::vector<typename E::left_type>, std::vector<typename E::right_type>> partitionEithers(const R& xs) {
  std::pair<std::vector<typename E::left_type>, std::vector<typename E::right_type>> out;
  for (const auto& e : xs) {
    if (e.isLeft())
      out.first.push_back(e.left());
    else
      out.second.push_back(e.right());
  }
  return out;
}

}  // namespace Data::Either

}  // namespace tarnik

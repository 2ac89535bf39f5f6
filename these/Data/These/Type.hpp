#pragma once
// The inclusive-or pair `These<A, B>`: a left value (`This`), a right value
// (`That`) or both (`These`), declared in that order. The type's own
// constructor with two arguments builds the both-variant; `This<A>{a}` and
// `That<B>{b}` convert to it. Fields are plain values: a caller who wants a
// field deferred uses `Lazy<T>` as its type.
//
// `These<A>` (right type left out) is the tag of the one-parameter interfaces
// over the right value, `These<>` the two-parameter tag.

#include <type_traits>
#include <utility>
#include <variant>

#include <Data/Functor.hpp>

namespace tarnik {

namespace Data::These {

using tarnik::Data::Functor::Hole;

template <class A>
struct This {
  A value;
};
template <class B>
struct That {
  B value;
};
template <class A>
This(A) -> This<A>;
template <class B>
That(B) -> That<B>;

// The fields of the both-variant, left first.
template <class A, class B>
struct Both {
  A here;
  B there;
};

template <class A = Hole, class B = Hole>
class These {
 public:
  using tag = These<A>;
  using arg = B;
  using left_type = A;
  using right_type = B;

  template <class U>
    requires std::constructible_from<A, U&&>
  These(This<U> t) : v_(std::in_place_index<0>, This<A>{A(std::move(t.value))}) {}
  template <class U>
    requires std::constructible_from<B, U&&>
  These(That<U> t) : v_(std::in_place_index<1>, That<B>{B(std::move(t.value))}) {}
  These(A a, B b) : v_(std::in_place_index<2>, Both<A, B>{std::move(a), std::move(b)}) {}

  // 0 for This, 1 for That, 2 for These: the declaration order.
  std::size_t index() const noexcept { return v_.index(); }
  bool isThis() const noexcept { return v_.index() == 0; }
  bool isThat() const noexcept { return v_.index() == 1; }
  bool isThese() const noexcept { return v_.index() == 2; }
  bool hasHere() const noexcept { return v_.index() != 1; }
  bool hasThere() const noexcept { return v_.index() != 0; }

  // The left value (This or These) and the right value (That or These);
  // only valid where the variant has that side.
  const A& here() const { return v_.index() == 0 ? std::get<0>(v_).value : std::get<2>(v_).here; }
  const B& there() const { return v_.index() == 1 ? std::get<1>(v_).value : std::get<2>(v_).there; }

  // onThis(a), onThat(b) or onThese(a, b).
  template <class F, class G, class H>
  decltype(auto) match(F&& onThis, G&& onThat, H&& onThese) const {
    switch (v_.index()) {
      case 0: return std::forward<F>(onThis)(std::get<0>(v_).value);
      case 1: return std::forward<G>(onThat)(std::get<1>(v_).value);
      default: {
        const auto& b = std::get<2>(v_);
        return std::forward<H>(onThese)(b.here, b.there);
      }
    }
  }

 private:
  std::variant<This<A>, That<B>, Both<A, B>> v_;
};

// The tag of the interfaces over the right value, the left type fixed. With
// a semigroup of left values it is a monad that accumulates them.
template <class A>
class These<A, Hole> {
 public:
  template <class B>
  using apply = These<A, B>;
  static constexpr bool direct = false;

  template <class B>
  static These<A, std::decay_t<B>> pure(B&& b) {
    return That<std::decay_t<B>>{std::forward<B>(b)};
  }
  // k is called on the right value; left values combine with `<>`, the
  // first operand's on the left.
  template <class B, class K>
  static auto bind(const These<A, B>& m, K&& k) -> std::invoke_result_t<K&, const B&>;
};

template <>
class These<Hole, Hole> {
 public:
  template <class A, class B>
  using apply2 = These<A, B>;
};

}  // namespace Data::These

}  // namespace tarnik

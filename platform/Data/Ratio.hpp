#pragma once
// Exact fractions over an integral type: `Ratio<Integer>` (`Rational`) and
// `Ratio<Int>`.
//
// A ratio is always in lowest terms with a positive denominator: `%` and
// every operation reduce by the greatest common divisor. A zero denominator
// raises the platform's `RatioZeroDenominator` arithmetic error (`%`,
// division by zero, `recip 0`). Over machine integers the arithmetic wraps as
// the integers do.
//
// Text form: "n % d", both at precedence 8, in parentheses above precedence
// 7; a negative numerator is itself parenthesised: "(-1) % 2".

#include <compare>
#include <concepts>
#include <cstdint>
#include <numeric>
#include <string>
#include <type_traits>
#include <utility>

#include <Control/Exception.hpp>
#include <Data/Int.hpp>
#include <Data/Integer.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Ratio {

using Data::Int::Int;
using Data::Integer::Integer;

namespace detail {

[[noreturn]] inline void zeroDenominator() {
  Control::Exception::throwArith(Control::Exception::ArithException::RatioZeroDenominator);
}

inline Integer gcdOf(const Integer& a, const Integer& b) {
  Integer g;
  mpz_gcd(g.mpz(), a.mpz(), b.mpz());
  return g;
}
template <std::signed_integral T>
T gcdOf(T a, T b) noexcept {
  using U = std::make_unsigned_t<T>;
  U x = a < 0 ? static_cast<U>(0 - static_cast<U>(a)) : static_cast<U>(a);
  U y = b < 0 ? static_cast<U>(0 - static_cast<U>(b)) : static_cast<U>(b);
  return static_cast<T>(std::gcd(x, y));
}

}  // namespace detail

template <class T>
class Ratio {
 public:
  // 0 % 1.
  Ratio() : n_(0), d_(1) {}
  // x % 1.
  Ratio(T x) : n_(std::move(x)), d_(1) {}  // NOLINT: a whole number is a ratio

  // Numerator and denominator already in lowest terms, denominator positive.
  static Ratio unsafeMake(T n, T d) {
    Ratio r;
    r.n_ = std::move(n);
    r.d_ = std::move(d);
    return r;
  }

  const T& numerator() const noexcept { return n_; }
  const T& denominator() const noexcept { return d_; }

  friend bool operator==(const Ratio& a, const Ratio& b) { return a.n_ == b.n_ && a.d_ == b.d_; }
  friend std::strong_ordering operator<=>(const Ratio& a, const Ratio& b) {
    // Denominators are positive, so cross-multiplying keeps the order.
    return a.n_ * b.d_ <=> b.n_ * a.d_;
  }

 private:
  T n_;
  T d_;
};

using Rational = Ratio<Integer>;

// `%`: n / d in lowest terms with a positive denominator.
template <class T>
Ratio<T> opPercent(T n, T d) {
  if (d == T(0)) detail::zeroDenominator();
  T g = detail::gcdOf(n, d);
  T num = n / g, den = d / g;
  if (den < T(0)) {
    num = T(0) - num;
    den = T(0) - den;
  }
  return Ratio<T>::unsafeMake(std::move(num), std::move(den));
}

template <class T>
const T& numerator(const Ratio<T>& r) noexcept {
  return r.numerator();
}
template <class T>
const T& denominator(const Ratio<T>& r) noexcept {
  return r.denominator();
}

template <class T>
Ratio<T> operator+(const Ratio<T>& a, const Ratio<T>& b) {
  return tarnik::Data::Ratio::opPercent(a.numerator() * b.denominator() + b.numerator() * a.denominator(), a.denominator() * b.denominator());
}
template <class T>
Ratio<T> operator-(const Ratio<T>& a, const Ratio<T>& b) {
  return tarnik::Data::Ratio::opPercent(a.numerator() * b.denominator() - b.numerator() * a.denominator(), a.denominator() * b.denominator());
}
template <class T>
Ratio<T> operator*(const Ratio<T>& a, const Ratio<T>& b) {
  return tarnik::Data::Ratio::opPercent(a.numerator() * b.numerator(), a.denominator() * b.denominator());
}
// A zero divisor raises the zero-denominator error.
template <class T>
Ratio<T> operator/(const Ratio<T>& a, const Ratio<T>& b) {
  return tarnik::Data::Ratio::opPercent(a.numerator() * b.denominator(), a.denominator() * b.numerator());
}
template <class T>
Ratio<T> operator-(const Ratio<T>& a) {
  return Ratio<T>::unsafeMake(T(0) - a.numerator(), a.denominator());
}
template <class T>
Ratio<T> negate(const Ratio<T>& a) {
  return -a;
}
template <class T>
Ratio<T> abs(const Ratio<T>& a) {
  return a.numerator() < T(0) ? -a : a;
}
template <class T>
Ratio<T> signum(const Ratio<T>& a) {
  return Ratio<T>(a.numerator() < T(0) ? T(-1) : a.numerator() == T(0) ? T(0) : T(1));
}
// 1 / a; the zero-denominator error for 0.
template <class T>
Ratio<T> recip(const Ratio<T>& a) {
  return tarnik::Data::Ratio::opPercent(a.denominator(), a.numerator());
}

}  // namespace Data::Ratio

template <class T>
struct tarnik::Text::Show::Show<Data::Ratio::Ratio<T>> : tarnik::Text::Show::ShowDefaults<Data::Ratio::Ratio<T>> {
  static void showsPrec(Data::Int::Int d, const Data::Ratio::Ratio<T>& r, std::string& out)
    requires tarnik::Text::Show::IsShow<T>
  {
    tarnik::Text::Show::showParen(
        d > 7,
        [&](std::string& o) {
          tarnik::Text::Show::Show<T>::showsPrec(8, r.numerator(), o);
          o += " % ";
          tarnik::Text::Show::Show<T>::showsPrec(8, r.denominator(), o);
        },
        out);
  }
};

}  // namespace tarnik

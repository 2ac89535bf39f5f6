#include <Data/Scientific.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <Math/NumberTheory/Logarithms.hpp>

namespace tarnik {

namespace Data::Scientific {

using Control::Exception::SrcLoc;
using Data::Word::Word;

namespace {

constexpr std::uint64_t fnvPrime = 1099511628211ULL;

SrcLoc errorAt(Int line, Int column, Int endColumn) {
  return SrcLoc{"error", package, "Data.Scientific", "src/Data/Scientific", line, column, line, endColumn};
}

std::uint64_t magnitudeOf(Int m) noexcept {
  return m < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(m) : static_cast<std::uint64_t>(m);
}

constexpr std::array<std::uint64_t, 20> pow10u = [] {
  std::array<std::uint64_t, 20> t{};
  std::uint64_t p = 1;
  for (auto& x : t) {
    x = p;
    p *= 10;
  }
  return t;
}();

// 10^k for 0 <= k <= 19 as a 128-bit factor.
Int128 scaleSmall(Int m, Int k) noexcept { return static_cast<Int128>(m) * static_cast<Int128>(pow10u[k]); }

bool fitsInt(Int128 v) noexcept {
  return v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max();
}

Int clampInt(Int128 v) noexcept {
  if (v > std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
  if (v < std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
  return static_cast<Int>(v);
}

// The coefficient of x times 10^k (k >= 0), refused past the digit limit
// unless the coefficient is zero.
Integer scaleBy(const Scientific& x, Int128 k) {
  if (x.sign() == 0) return Integer(0);
  if (k > maxDigits) detail::digitLimit(clampInt(k));
  return x.coefficient() * Utils::magnitudeInteger(static_cast<Int>(k));
}

Integer exactQuot(const Integer& a, const Integer& b) {
  Integer q;
  mpz_divexact(q.mpz(), a.mpz(), b.mpz());
  return q;
}

}  // namespace

Scientific::Scientific(Integer c, Int e) : exp_(e) {
  if (mpz_fits_slong_p(c.mpz()))
    small_ = mpz_get_si(c.mpz());
  else
    big_ = std::make_shared<const Integer>(std::move(c));
}

// ---------------------------------------------------------------------------
// Normalisation, equality, ordering, hashing

namespace {
// m (not 0) × 10^e with its trailing zeros moved into the exponent, as far as
// the highest exponent: the zeros past it stay in the coefficient, so the
// exponent never wraps and one number still has one normalised form. The
// coefficient goes into r; the exponent is returned.
Int withoutZeros(mpz_srcptr m, Int e, Integer& r) {
  const mp_bitcnt_t removed = mpz_remove(r.mpz(), m, Integer(10).mpz());
  const auto room = static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) - static_cast<std::uint64_t>(e);
  if (removed <= room) return e + static_cast<Int>(removed);
  r *= Utils::magnitudeInteger(static_cast<Int>(removed - room));
  return std::numeric_limits<Int>::max();
}
}  // namespace

std::pair<Integer, Int> normalizePositive(Integer m, Int e) {
  Integer r;
  const Int ne = withoutZeros(m.mpz(), e, r);
  return {std::move(r), ne};
}

Scientific normalize(const Scientific& s) {
  if (s.sign() == 0) return Scientific();
  Int e = s.base10Exponent();
  if (s.isSmall()) {
    Int m = s.smallCoefficient();
    std::uint64_t u = magnitudeOf(m);
    while (u % 10 == 0 && e != std::numeric_limits<Int>::max()) {
      u /= 10;
      ++e;
    }
    // u < 2^63 once a factor 10 is gone, or m itself when none was.
    return Scientific::fromInt(u == magnitudeOf(m) ? m : (m < 0 ? -static_cast<Int>(u) : static_cast<Int>(u)), e);
  }
  Integer r;
  const Int ne = withoutZeros(s.bigCoefficient().mpz(), e, r);
  return Scientific(std::move(r), ne);
}

bool isInteger(const Scientific& s) { return s.base10Exponent() >= 0 || normalize(s).base10Exponent() >= 0; }
bool isFloating(const Scientific& s) { return s.base10Exponent() < 0 && normalize(s).base10Exponent() < 0; }

namespace {
bool sameRepresentation(const Scientific& a, const Scientific& b) {
  if (a.base10Exponent() != b.base10Exponent()) return false;
  if (a.isSmall() != b.isSmall()) return false;
  return a.isSmall() ? a.smallCoefficient() == b.smallCoefficient() : a.bigCoefficient() == b.bigCoefficient();
}

// Both positive and normalised, not the same number.
Data::Ord::Ordering comparePositive(const Scientific& a, const Scientific& b) {
  Int l1 = detail::integerLog10OfMagnitude(a), l2 = detail::integerLog10OfMagnitude(b);
  Int128 p1 = static_cast<Int128>(l1) + a.base10Exponent();
  Int128 p2 = static_cast<Int128>(l2) + b.base10Exponent();
  if (p1 < p2) return Data::Ord::LT;
  if (p1 > p2) return Data::Ord::GT;
  if (a.isSmall() && b.isSmall()) {
    std::uint64_t c1 = static_cast<std::uint64_t>(a.smallCoefficient());
    std::uint64_t c2 = static_cast<std::uint64_t>(b.smallCoefficient());
    if (l1 < l2) return c1 > c2 / pow10u[l2 - l1] ? Data::Ord::GT : Data::Ord::LT;
    if (l1 > l2) return c2 > c1 / pow10u[l1 - l2] ? Data::Ord::LT : Data::Ord::GT;
    return c1 < c2 ? Data::Ord::LT : Data::Ord::GT;
  }
  Integer c1 = a.coefficient(), c2 = b.coefficient();
  if (l1 < l2) return c1 > Data::Integer::quot(c2, Utils::magnitudeInteger(l2 - l1)) ? Data::Ord::GT : Data::Ord::LT;
  if (l1 > l2) return c2 > Data::Integer::quot(c1, Utils::magnitudeInteger(l1 - l2)) ? Data::Ord::LT : Data::Ord::GT;
  return c1 < c2 ? Data::Ord::LT : Data::Ord::GT;
}
}  // namespace

Data::Ord::Ordering compare(const Scientific& a, const Scientific& b) {
  Scientific x = normalize(a), y = normalize(b);
  if (sameRepresentation(x, y)) return Data::Ord::EQ;
  int s1 = x.sign(), s2 = y.sign();
  if (s1 < 0) return s2 < 0 ? comparePositive(negate(y), negate(x)) : Data::Ord::LT;
  if (s1 > 0) return s2 > 0 ? comparePositive(x, y) : Data::Ord::GT;
  return s2 > 0 ? Data::Ord::LT : Data::Ord::GT;
}

bool operator==(const Scientific& a, const Scientific& b) { return sameRepresentation(normalize(a), normalize(b)); }

Int hashWithSalt(Int salt, const Scientific& s) {
  Scientific n = normalize(s);
  std::uint64_t h = n.isSmall() ? (static_cast<std::uint64_t>(salt) * fnvPrime) ^ static_cast<std::uint64_t>(n.smallCoefficient())
                                : static_cast<std::uint64_t>(Data::Hashable::hashIntegerWithSalt(salt, n.bigCoefficient()));
  return static_cast<Int>((h * fnvPrime) ^ static_cast<std::uint64_t>(n.base10Exponent()));
}

// ---------------------------------------------------------------------------
// Arithmetic

namespace detail {

[[noreturn]] void digitLimit(Int digits) {
  Control::Exception::throwError("Data.Scientific: the result would need " + std::to_string(digits) +
                                 " digits, more than the limit of " + std::to_string(maxDigits));
}

Integer powerOfTen(Int k) {
  if (k > maxDigits) digitLimit(k);
  return Utils::magnitudeInteger(k);
}

namespace {
// f of 10^-e, e < 0: the shared entry of the table, or the power built.
template <class F>
auto withPower(Int e, F f) {
  if (e > -Utils::maxExpt) return f(Utils::expts10()[static_cast<std::size_t>(-e)]);
  return f(Utils::magnitudeInteger(-e));
}
}  // namespace

Integer quotByPower(const Integer& m, Int e) {
  return withPower(e, [&](const Integer& p) { return Data::Integer::quot(m, p); });
}
Integer divByPower(const Integer& m, Int e) {
  return withPower(e, [&](const Integer& p) { return Data::Integer::div(m, p); });
}
Data::Integer::QuotRem quotRemByPower(const Integer& m, Int e) {
  return withPower(e, [&](const Integer& p) { return Data::Integer::quotRem(m, p); });
}

// Twice the remainder against the power, which the division built anyway:
// the half is never scaled to the fraction's exponent, which would pass the
// digit limit for a long coefficient.
RoundingDivision roundingDivision(const Integer& m, Int e) {
  return withPower(e, [&](const Integer& p) {
    auto qr = Data::Integer::quotRem(m, p);
    const int remainderSign = qr.remainder.sign();
    mpz_mul_2exp(qr.remainder.mpz(), qr.remainder.mpz(), 1);
    const int c = mpz_cmpabs(qr.remainder.mpz(), p.mpz());
    return RoundingDivision{std::move(qr.quotient), remainderSign, (c > 0) - (c < 0)};
  });
}

Int integerLog10OfMagnitude(const Scientific& s) {
  if (s.isSmall() && s.smallCoefficient() != std::numeric_limits<Int>::min()) {
    Int m = s.smallCoefficient();
    return Math::NumberTheory::Logarithms::integerLog10Prime(m < 0 ? -m : m);
  }
  return Math::NumberTheory::Logarithms::integerLog10Prime(Data::Integer::abs(s.coefficient()));
}

}  // namespace detail

namespace {
template <bool Subtract>
Scientific plusMinus(const Scientific& a, const Scientific& b) {
  Int e1 = a.base10Exponent(), e2 = b.base10Exponent();
  Int128 d = static_cast<Int128>(e1) - e2;
  if (a.isSmall() && b.isSmall() && d >= -18 && d <= 18) {
    Int128 x = a.smallCoefficient(), y = b.smallCoefficient();
    if (d < 0)
      y = scaleSmall(b.smallCoefficient(), static_cast<Int>(-d));
    else
      x = scaleSmall(a.smallCoefficient(), static_cast<Int>(d));
    Int128 r = Subtract ? x - y : x + y;
    if (fitsInt(r)) return Scientific::fromInt(static_cast<Int>(r), d < 0 ? e1 : e2);
  }
  // A zero operand is never refused: where the other would have to be
  // scaled past the limit to reach the zero's exponent, the other, as it
  // is, is the result.
  if (d < -maxDigits && a.sign() == 0 && b.sign() != 0) return Subtract ? negate(b) : b;
  if (d > maxDigits && b.sign() == 0 && a.sign() != 0) return a;
  Integer x = d < 0 ? a.coefficient() : scaleBy(a, d);
  Integer y = d < 0 ? scaleBy(b, -d) : b.coefficient();
  return Scientific(Subtract ? x - y : x + y, d < 0 ? e1 : e2);
}
}  // namespace

Scientific opPlus(const Scientific& a, const Scientific& b) { return plusMinus<false>(a, b); }
Scientific opMinus(const Scientific& a, const Scientific& b) { return plusMinus<true>(a, b); }

Scientific opStar(const Scientific& a, const Scientific& b) {
  Int e;
  if (__builtin_add_overflow(a.base10Exponent(), b.base10Exponent(), &e)) {
    // Zero times anything is zero, at the nearest exponent there is.
    if (a.sign() == 0 || b.sign() == 0)
      return Scientific::fromInt(0, clampInt(static_cast<Int128>(a.base10Exponent()) + b.base10Exponent()));
    Control::Exception::throwArith(Control::Exception::ArithException::Overflow);
  }
  Int m;
  if (a.isSmall() && b.isSmall() && !__builtin_mul_overflow(a.smallCoefficient(), b.smallCoefficient(), &m))
    return Scientific::fromInt(m, e);
  return Scientific(a.coefficient() * b.coefficient(), e);
}

namespace detail {
Scientific fromWord128(Word128 v) {
  if (v <= static_cast<Word128>(std::numeric_limits<Int>::max())) return Scientific::fromInt(static_cast<Int>(v), 0);
  return Scientific(Integer(v), 0);
}
Scientific fromInt128(Int128 v) {
  if (fitsInt(v)) return Scientific::fromInt(static_cast<Int>(v), 0);
  return Scientific(Integer(v), 0);
}
}  // namespace detail

Scientific negate(const Scientific& a) {
  if (a.isSmall() && a.smallCoefficient() != std::numeric_limits<Int>::min())
    return Scientific::fromInt(-a.smallCoefficient(), a.base10Exponent());
  return Scientific(-a.coefficient(), a.base10Exponent());
}

Scientific abs(const Scientific& a) { return a.sign() < 0 ? negate(a) : a; }

Scientific signum(const Scientific& a) { return Scientific::fromInt(a.sign(), 0); }

Rational toRational(const Scientific& s) {
  Int e = s.base10Exponent();
  if (s.sign() == 0) return Rational();
  if (e < 0) return Data::Ratio::opPercent(s.coefficient(), detail::powerOfTen(clampInt(-static_cast<Int128>(e))));
  return Rational(scaleBy(s, e));
}

Scientific opSlash(const Scientific& a, const Scientific& b) {
  Int128 d = static_cast<Int128>(a.base10Exponent()) - b.base10Exponent();
  Rational x = Data::Ratio::opPercent(a.coefficient(), b.coefficient());
  if (x.numerator().sign() == 0) return fromRational(x);
  if (d < 0) {
    Integer p = detail::powerOfTen(clampInt(-d));
    return fromRational(Data::Ratio::opPercent(x.numerator(), x.denominator() * p));
  }
  Integer p = detail::powerOfTen(clampInt(d));
  return fromRational(Data::Ratio::opPercent(x.numerator() * p, x.denominator()));
}

Scientific recip(const Scientific& a) {
  Rational q = toRational(a);
  if (q.numerator().sign() == 0)
    Control::Exception::throwArith(Control::Exception::ArithException::RatioZeroDenominator);
  return fromRational(Data::Ratio::recip(q));
}

bool isTinyValue(const Integer& m, Int e) {
  if (e >= -Utils::maxExpt) return false;
  Int l = Math::NumberTheory::Logarithms::integerLog10Prime(Data::Integer::abs(m));
  return static_cast<Int128>(e) < -static_cast<Int128>(l) - 1;
}

// ---------------------------------------------------------------------------
// Ratios and repeating decimals

const Control::Exception::ErrorCall& repeatingDecimalError() {
  static const Control::Exception::ErrorCall error(
      "fromRational has been applied to a repeating decimal which can't be represented as a Scientific! It's better "
      "to avoid performing fractional operations on Scientifics and convert them to other fractional types like "
      "Double as early as possible.",
      {errorAt(348, 23, 28)});
  return error;
}

namespace {

// N/D with D = 2^a 5^b once reduced: N × 10^k / D with k = max(a, b), and
// exponent -k; the repeating-decimal error otherwise. Long division yields
// the same digits one at a time.
Scientific terminatingExpansion(const Integer& n, const Integer& d) {
  if (d.sign() == 0) Control::Exception::throwArith(Control::Exception::ArithException::DivideByZero);
  if (n.sign() == 0) return Scientific();
  Integer g;
  mpz_gcd(g.mpz(), n.mpz(), d.mpz());
  Integer rest = exactQuot(d, g);
  Integer r2, r5;
  mp_bitcnt_t a = mpz_remove(r2.mpz(), rest.mpz(), Integer(2).mpz());
  mp_bitcnt_t b = mpz_remove(r5.mpz(), r2.mpz(), Integer(5).mpz());
  if (r5 != 1) throw repeatingDecimalError();
  auto k = static_cast<Int>(std::max(a, b));
  Integer m = exactQuot(n * detail::powerOfTen(k), d);
  return Scientific(std::move(m), -k);
}

using Limited = Data::Either::Either<std::pair<Scientific, Rational>, std::pair<Scientific, std::optional<Int>>>;

// The least k from 1 to `reach` with 10^k = 1 modulo c, for c > 1 prime to
// 10: the length of the repetend of a ratio whose reduced denominator has c
// as its part prime to 10.
std::optional<Int> period(const Integer& c, Int reach) {
  if (mpz_fits_ulong_p(c.mpz())) {
    const std::uint64_t w = mpz_get_ui(c.mpz());
    std::uint64_t x = 1;
    for (Int k = 1; k <= reach; ++k) {
      x = static_cast<std::uint64_t>(static_cast<Word128>(x) * 10 % w);
      if (x == 1) return k;
    }
    return std::nullopt;
  }
  Integer x(1);
  for (Int k = 1; k <= reach; ++k) {
    mpz_mul_ui(x.mpz(), x.mpz(), 10);
    mpz_tdiv_r(x.mpz(), x.mpz(), c.mpz());
    if (mpz_cmp_ui(x.mpz(), 1) == 0) return k;
  }
  return std::nullopt;
}

// (n × 10^k) quotRem d, for 0 <= k <= maxDigits.
Data::Integer::QuotRem scaledQuotRem(const Integer& n, Int k, const Integer& d) {
  Integer x;
  mpz_ui_pow_ui(x.mpz(), 10, static_cast<unsigned long>(k));
  mpz_mul(x.mpz(), x.mpz(), n.mpz());
  Data::Integer::QuotRem qr;
  mpz_tdiv_qr(qr.quotient.mpz(), qr.remainder.mpz(), x.mpz(), d.mpz());
  return qr;
}

// The division stopped by the limit l (1 <= l <= maxDigits) before the digit
// at fractional position l - 1: the digits before it, that digit as 0, and
// the rest of n/d.
Limited stoppedAt(const Integer& n, const Integer& d, Int l, bool negative) {
  auto qr = scaledQuotRem(n, l - 1, d);
  Integer m = qr.quotient * Integer(10);
  Rational rest = Data::Ratio::opPercent(qr.remainder * Integer(10), d * detail::powerOfTen(l));
  if (negative) {
    m = -m;
    rest = -rest;
  }
  return Data::Either::Left<std::pair<Scientific, Rational>>{{Scientific(std::move(m), -l), std::move(rest)}};
}

// The long division that remembers its remainders, worked out from the
// denominator instead of digit by digit. With n/d = |N|/D in lowest terms and
// d = 2^a 5^b c, c prime to 10, the remainder after j fractional digits is
// n 10^j mod d: from j = max(a, b) on it is 0 when c = 1; otherwise it first
// comes back at max(a, b) plus the period of 10 modulo c, to its value at
// max(a, b), where the repetend starts. The digits up to there are one
// quotient; only the period is searched step by step, on one residue modulo c.
Limited longDivision(const Rational& r, std::optional<Int> limit) {
  const Integer& num = r.numerator();
  const Integer& den = r.denominator();
  if (den.sign() == 0) Control::Exception::throwArith(Control::Exception::ArithException::DivideByZero);
  using Done = std::pair<Scientific, std::optional<Int>>;
  if (num.sign() == 0) return Data::Either::Right<Done>{{Scientific(), std::nullopt}};
  if (limit && *limit <= 0)
    return Data::Either::Left<std::pair<Scientific, Rational>>{{Scientific(), Data::Ratio::opPercent(num, den)}};
  const bool negative = num.sign() < 0;
  Integer g;
  mpz_gcd(g.mpz(), num.mpz(), den.mpz());
  const Integer n = exactQuot(Data::Integer::abs(num), g);
  const Integer d = exactQuot(den, g);
  auto done = [&](Integer m, Int digits, std::optional<Int> index) -> Limited {
    if (negative) m = -m;
    return Data::Either::Right<Done>{{Scientific(std::move(m), -digits), index}};
  };
  if (mpz_divisible_p(n.mpz(), d.mpz())) return done(exactQuot(n, d), 0, std::nullopt);
  Integer odd, c;
  const auto twos = static_cast<Int>(mpz_remove(odd.mpz(), d.mpz(), Integer(2).mpz()));
  const auto fives = static_cast<Int>(mpz_remove(c.mpz(), odd.mpz(), Integer(5).mpz()));
  const Int start = std::max(twos, fives);
  // The digits are found only up to the limit and the digit limit.
  const Int reach = limit ? std::min(*limit, maxDigits) : maxDigits;
  std::optional<Int> digits;
  std::optional<Int> index;
  if (c == 1) {
    if (start <= reach) digits = start;
  } else if (start < reach) {
    if (auto k = period(c, reach - start)) {
      digits = start + *k;
      index = start;
    }
  }
  if (!digits) {
    if (limit && *limit <= maxDigits) return stoppedAt(n, d, *limit, negative);
    detail::digitLimit(maxDigits + 1);
  }
  Integer m = std::move(scaledQuotRem(n, *digits, d).quotient);
  // At the limit the division stops before it divides out the last digit,
  // unless that digit is 0: it then meets the repeated remainder first.
  if (limit && *limit == *digits && mpz_divisible_ui_p(m.mpz(), 10) == 0) return stoppedAt(n, d, *limit, negative);
  return done(std::move(m), *digits, index);
}

}  // namespace

Scientific fromRational(const Rational& r) { return terminatingExpansion(r.numerator(), r.denominator()); }

Scientific unsafeFromRational(const Rational& r) { return terminatingExpansion(r.numerator(), r.denominator()); }

std::pair<Scientific, std::optional<Int>> fromRationalRepetendUnlimited(const Rational& r) {
  return longDivision(r, std::nullopt).right();
}

Limited fromRationalRepetendLimited(Int limit, const Rational& r) { return longDivision(r, limit); }

Limited fromRationalRepetend(std::optional<Int> limit, const Rational& r) { return longDivision(r, limit); }

Rational toRationalRepetend(const Scientific& s, Int repetend) {
  if (repetend < 0) Control::Exception::throwError("toRationalRepetend: Negative repetend index!", {errorAt(540, 16, 21)});
  Int128 f = -static_cast<Int128>(s.base10Exponent());
  if (repetend >= f)
    Control::Exception::throwError(
        "toRationalRepetend: Repetend index >= than number of digits in the fractional part!", {errorAt(541, 16, 21)});
  if (s.sign() == 0) return Rational();
  Integer p = detail::powerOfTen(clampInt(f - repetend));
  auto qr = Data::Integer::quotRem(s.coefficient(), p);
  Rational sum = Rational(qr.quotient) + Data::Ratio::opPercent(qr.remainder, p - Integer(1));
  return sum / Rational(detail::powerOfTen(repetend));
}

// ---------------------------------------------------------------------------
// Floating point

namespace detail {

namespace {

// The 128 leading bits of 5^q for q from -342 to 308 (of its reciprocal,
// rounded up, for negative q), built once from exact powers.
struct PowersOfFive {
  static constexpr Int smallest = -342, largest = 308;
  // High, low per power, in the table itself: no pointer to follow.
  std::array<std::uint64_t, 2 * static_cast<std::size_t>(largest - smallest + 1)> words{};
  PowersOfFive() {
    Integer two128 = Data::Integer::pow(Integer(2), Int{128});
    for (Int q = smallest; q <= largest; ++q) {
      Integer c;
      if (q < 0) {
        Integer p5 = Data::Integer::pow(Integer(5), -q);
        Int z = 0;
        while (Data::Integer::pow(Integer(2), z) < p5) ++z;
        Int b = q >= -27 ? z + 127 : 2 * z + 128;
        c = Data::Integer::quot(Data::Integer::pow(Integer(2), b), p5) + Integer(1);
        while (c >= two128) c = c >> 1;
      } else {
        c = Data::Integer::pow(Integer(5), q);
        auto bits = static_cast<Int>(mpz_sizeinbase(c.mpz(), 2));
        c = bits <= 128 ? c << (128 - bits) : c >> (bits - 128);
      }
      auto i = static_cast<std::size_t>(2 * (q - smallest));
      words[i] = mpz_getlimbn(c.mpz(), 1);
      words[i + 1] = mpz_getlimbn(c.mpz(), 0);
    }
  }
  static const PowersOfFive& get() {
    static const PowersOfFive table;
    return table;
  }
};

template <class F>
struct Binary;
template <>
struct Binary<double> {
  static constexpr int mantissaBits = 52, minimumExponent = -1023, infinitePower = 0x7FF;
  static constexpr Int evenLow = -4, evenHigh = 23;
  using Bits = std::uint64_t;
};
template <>
struct Binary<float> {
  static constexpr int mantissaBits = 23, minimumExponent = -127, infinitePower = 0xFF;
  static constexpr Int evenLow = -17, evenHigh = 10;
  using Bits = std::uint32_t;
};

// w × 10^q rounded to the nearest F by the 128-bit product with a power of
// five; nothing when that product cannot decide.
template <class F>
std::optional<F> eiselLemire(std::uint64_t w, Int q) {
  using B = Binary<F>;
  if (q < PowersOfFive::smallest || q > PowersOfFive::largest) return std::nullopt;
  const auto& table = PowersOfFive::get().words;
  const auto index = static_cast<std::size_t>(2 * (q - PowersOfFive::smallest));
  const int lz = std::countl_zero(w);
  w <<= lz;
  Word128 first = static_cast<Word128>(w) * table[index];
  std::uint64_t high = static_cast<std::uint64_t>(first >> 64), low = static_cast<std::uint64_t>(first);
  constexpr std::uint64_t precisionMask = ~std::uint64_t{0} >> (B::mantissaBits + 3);
  if ((high & precisionMask) == precisionMask) {
    Word128 second = static_cast<Word128>(w) * table[index + 1];
    auto secondHigh = static_cast<std::uint64_t>(second >> 64);
    low += secondHigh;
    if (secondHigh > low) ++high;
  }
  if (low == ~std::uint64_t{0} && (q < -27 || q > 55)) return std::nullopt;
  const int upperbit = static_cast<int>(high >> 63);
  const int shift = upperbit + 64 - B::mantissaBits - 3;
  std::uint64_t mantissa = high >> shift;
  Int power2 = ((((152170 + 65536) * q) >> 16) + 63) + upperbit - lz - B::minimumExponent;
  if (power2 <= 0) {
    if (-power2 + 1 >= 64) return F(0);
    mantissa >>= -power2 + 1;
    mantissa += mantissa & 1;
    mantissa >>= 1;
    power2 = mantissa < (std::uint64_t{1} << B::mantissaBits) ? 0 : 1;
  } else {
    if (low <= 1 && q >= B::evenLow && q <= B::evenHigh && (mantissa & 3) == 1 && (mantissa << shift) == high)
      mantissa &= ~std::uint64_t{1};
    mantissa += mantissa & 1;
    mantissa >>= 1;
    if (mantissa >= (std::uint64_t{2} << B::mantissaBits)) {
      mantissa = std::uint64_t{1} << B::mantissaBits;
      ++power2;
    }
    mantissa &= ~(std::uint64_t{1} << B::mantissaBits);
    if (power2 >= B::infinitePower) return std::numeric_limits<F>::infinity();
  }
  auto bits = static_cast<typename B::Bits>(mantissa | (static_cast<std::uint64_t>(power2) << B::mantissaBits));
  return std::bit_cast<F>(bits);
}

}  // namespace

namespace {
// m × 10^e through its decimal text, for what the operations above cannot
// decide; kept apart, so that their path saves no registers for it.
template <class F>
[[gnu::noinline]] F viaText(const Scientific& s) {
  Int e = s.base10Exponent();
  std::string text;
  if (s.isSmall()) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitudeOf(s.smallCoefficient()));
    text.assign(buf, res.ptr);
  } else {
    text = Data::Integer::abs(s.bigCoefficient()).toString();
  }
  const auto digits = static_cast<Int>(text.size());
  text += 'e';
  char ebuf[24];
  auto er = std::to_chars(ebuf, ebuf + sizeof ebuf, e);
  text.append(ebuf, er.ptr);
  F v{};
  auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Past the largest value or below half the smallest: the nearest is an
    // infinity or zero.
    v = static_cast<Int128>(e) + digits > 0 ? std::numeric_limits<F>::infinity() : F(0);
  }
  return s.sign() < 0 ? -v : v;
}
}  // namespace

template <class F>
F ratioToFloat(const Scientific& s) {
  Int e = s.base10Exponent();
  if (s.isSmall()) {
    // Both operands exact: one rounding, the correct one.
    constexpr std::uint64_t exactLimit = std::uint64_t{1} << std::numeric_limits<F>::digits;
    constexpr Int exactPowers = std::is_same_v<F, double> ? 22 : 10;
    std::uint64_t u = magnitudeOf(s.smallCoefficient());
    if (u <= exactLimit && e >= -exactPowers && e <= exactPowers) {
      static constexpr double exactPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
      F v = static_cast<F>(u);
      F p = static_cast<F>(exactPow10[e < 0 ? -e : e]);
      v = e < 0 ? v / p : v * p;
      return s.smallCoefficient() < 0 ? -v : v;
    }
    if (auto v = eiselLemire<F>(u, e)) return s.smallCoefficient() < 0 ? -*v : *v;
  }
  return viaText<F>(s);
}

template double ratioToFloat<double>(const Scientific&);
template float ratioToFloat<float>(const Scientific&);

}  // namespace detail

namespace {
template <class F>
Scientific fromFloatDigitsOf(F x) {
  if (x == 0) return Scientific();
  if (!std::isfinite(x)) Control::Exception::throwError("Data.Scientific.fromFloatDigits: not a finite number");
  const bool negative = x < 0;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, negative ? -x : x, std::chars_format::scientific);
  Int m = 0, n = 0;
  const char* p = buf;
  for (; p != res.ptr && *p != 'e'; ++p) {
    if (*p == '.') continue;
    m = m * 10 + (*p - '0');
    ++n;
  }
  Int k = 0;
  std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, res.ptr, k);
  return Scientific::fromInt(negative ? -m : m, k + 1 - n);
}
}  // namespace

Scientific fromFloatDigits(double x) { return fromFloatDigitsOf(x); }
Scientific fromFloatDigits(float x) { return fromFloatDigitsOf(x); }

// ---------------------------------------------------------------------------
// Decimal text

DigitText decimalDigitText(const Scientific& s) {
  DigitText t;
  if (s.sign() == 0) {
    t.buf[0] = '0';
    t.len = 1;
    return t;
  }
  Int128 e = s.base10Exponent();
  if (s.isSmall()) {
    std::uint64_t u = magnitudeOf(s.smallCoefficient());
    while (u % 10 == 0) {
      u /= 10;
      ++e;
    }
    auto res = std::to_chars(t.buf, t.buf + sizeof t.buf, u);
    t.len = static_cast<std::size_t>(res.ptr - t.buf);
  } else {
    Integer r;
    mp_bitcnt_t removed = mpz_remove(r.mpz(), s.bigCoefficient().mpz(), Integer(10).mpz());
    e += removed;
    mpz_abs(r.mpz(), r.mpz());
    t.big = r.toString();
  }
  t.x = e + t.digits().size();
  return t;
}

std::pair<std::vector<Int>, Int> toDecimalDigits(const Scientific& s) {
  DigitText t = decimalDigitText(s);
  // x is a 64-bit integer here, which a number at the highest exponents
  // passes.
  if (!fitsInt(t.x)) Control::Exception::throwArith(Control::Exception::ArithException::Overflow);
  std::vector<Int> ds;
  ds.reserve(t.digits().size());
  const bool negative = s.sign() < 0;
  for (char c : t.digits()) ds.push_back(negative ? '0' - c : c - '0');
  return {std::move(ds), static_cast<Int>(t.x)};
}

namespace {

void checkRun(Int128 zeros) {
  if (zeros > maxDigits) detail::digitLimit(clampInt(zeros));
}

struct StringSink {
  std::string& s;
  void put(char c) { s += c; }
  void put(std::string_view v) { s.append(v); }
  void zeros(Int k) { s.append(static_cast<std::size_t>(k), '0'); }
};

struct RawSink {
  char* p;
  void put(char c) noexcept { *p++ = c; }
  void put(std::string_view v) noexcept {
    std::memcpy(p, v.data(), v.size());
    p += v.size();
  }
  void zeros(Int k) noexcept {
    std::memset(p, '0', static_cast<std::size_t>(k));
    p += k;
  }
};

// An exponent as written: within 2^64 of the 64-bit range, so the digits of
// its magnitude fit a Word64 once the lowest one is split off.
template <class Sink>
void putExponent(Sink& out, Int128 v) {
  char buf[24];
  char* p = buf;
  if (v < 0) *p++ = '-';
  const Word128 m = v < 0 ? -static_cast<Word128>(v) : static_cast<Word128>(v);
  if (const auto high = static_cast<std::uint64_t>(m / 10); high != 0) p = std::to_chars(p, buf + sizeof buf, high).ptr;
  *p++ = static_cast<char>('0' + static_cast<int>(m % 10));
  out.put(std::string_view(buf, static_cast<std::size_t>(p - buf)));
}

template <class Sink>
void render(Sink& out, FPFormat format, std::optional<Int> decimals, std::string_view d, Int128 x) {
  const auto n = static_cast<Int>(d.size());
  if (format == FPFormat::Exponent) {
    if (!decimals) {
      if (d.empty())
        Control::Exception::throwError("formatScientific/doFmt/FFExponent: []", {errorAt(1003, 18, 23)});
      if (d == "0") {
        out.put("0.0e0");
        return;
      }
      out.put(d[0]);
      out.put('.');
      if (n == 1)
        out.put('0');
      else
        out.put(d.substr(1));
      out.put('e');
      putExponent(out, x - 1);
      return;
    }
    const Int dec = std::max<Int>(*decimals, 1);
    checkRun(dec);
    if (d == "0") {
      out.put("0.");
      out.zeros(dec);
      out.put("e0");
      return;
    }
    std::string r;
    Int carry = Utils::roundDigitsTo(dec + 1, 0, d, r);
    if (carry == 1) r.pop_back();
    out.put(r[0]);
    out.put('.');
    out.put(std::string_view(r).substr(1));
    out.put('e');
    putExponent(out, x - 1 + carry);
    return;
  }
  // Fixed: every run of zeros is checked before x is narrowed.
  if (!decimals) {
    if (x <= 0) {
      checkRun(-x);
      out.put("0.");
      out.zeros(static_cast<Int>(-x));
      out.put(d);
      return;
    }
    if (x >= n) {
      checkRun(x - n);
      out.put(d);
      out.zeros(static_cast<Int>(x - n));
      out.put(".0");
      return;
    }
    out.put(d.substr(0, static_cast<std::size_t>(x)));
    out.put('.');
    out.put(d.substr(static_cast<std::size_t>(x)));
    return;
  }
  const Int dec = std::max<Int>(*decimals, 0);
  checkRun(dec);
  std::string r;
  if (x >= 0) {
    checkRun(x - n);
    Int carry = Utils::roundDigitsTo(dec + static_cast<Int>(x), 0, d, r);
    const auto intDigits = static_cast<std::size_t>(x + carry);
    std::string_view rv = r;
    if (intDigits == 0)
      out.put('0');
    else
      out.put(rv.substr(0, intDigits));
    if (rv.size() > intDigits) {
      out.put('.');
      out.put(rv.substr(intDigits));
    }
    return;
  }
  // Zeros past the decimals only round down, so a run of more than the
  // range holds rounds as the longest run does.
  Int carry = Utils::roundDigitsTo(dec, clampInt(-x), d, r);
  if (carry == 0) r.insert(r.begin(), '0');
  out.put(r[0]);
  if (r.size() > 1) {
    out.put('.');
    out.put(std::string_view(r).substr(1));
  }
}

}  // namespace

void renderDigits(std::string& out, FPFormat format, std::optional<Int> decimals, std::string_view d, Int128 x) {
  StringSink sink{out};
  render(sink, format, decimals, d, x);
}

char* renderDigitsRaw(char* p, FPFormat format, std::optional<Int> decimals, std::string_view d, Int128 x) {
  RawSink sink{p};
  render(sink, format, decimals, d, x);
  return sink.p;
}

Int renderBound(FPFormat format, std::optional<Int> decimals, Int digitCount, Int128 x) {
  Int128 n = digitCount, ex = x, bound;
  if (format == FPFormat::Exponent) {
    bound = decimals ? std::max<Int128>(*decimals, 1) + 24 : n + 23;
  } else if (!decimals) {
    bound = ex <= 0 ? 2 - ex + n : std::max(ex, n) + 2;
  } else {
    bound = std::max<Int128>(ex, 0) + std::max<Int128>(*decimals, 0) + 3;
  }
  return clampInt(bound);
}

std::string formatScientific(FPFormat format, std::optional<Int> decimals, const Scientific& s) {
  std::string out;
  DigitText t = decimalDigitText(s);
  FPFormat f = resolveFormat(format, t.x);
  out.reserve(static_cast<std::size_t>(std::min<Int>(renderBound(f, decimals, static_cast<Int>(t.digits().size()), t.x), 4096)) + 1);
  if (s.sign() < 0) out += '-';
  renderDigits(out, f, decimals, t.digits(), t.x);
  return out;
}

namespace {
std::string digitChars(const std::vector<Int>& digits) {
  std::string s;
  s.reserve(digits.size());
  for (Int d : digits) s.push_back(Utils::i2d(d));
  return s;
}
}  // namespace

std::string fmtAsExponent(const std::vector<Int>& digits, Int x) {
  std::string out;
  renderDigits(out, FPFormat::Exponent, std::nullopt, digitChars(digits), x);
  return out;
}

std::string fmtAsFixed(const std::vector<Int>& digits, Int x) {
  std::string out;
  renderDigits(out, FPFormat::Fixed, std::nullopt, digitChars(digits), x);
  return out;
}

// ---------------------------------------------------------------------------
// Parsing

namespace {

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The eight characters at p as a word, the first in the lowest byte.
std::uint64_t eightAt(const char* p) noexcept {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// How many bytes of x, the characters of a word less '0' each, from the
// lowest byte on, are digit values (0 to 9). A byte that is no digit has
// its high bit set, or gets it when 0x76 is added; a borrow or carry out of
// a byte reaches only bytes after the first that is no digit.
int leadingDigits(std::uint64_t x) noexcept {
  const std::uint64_t bad = (x | (x + 0x7676767676767676ULL)) & 0x8080808080808080ULL;
  return bad == 0 ? 8 : std::countr_zero(bad) / 8;
}

// The value of the eight digit values of x, the first the most significant,
// all at once.
std::uint64_t eightDigits(std::uint64_t x) noexcept {
  x = (x * 10) + (x >> 8);
  x = (((x & 0x000000FF000000FFULL) * 0x000F424000000064ULL) +
       (((x >> 16) & 0x000000FF000000FFULL) * 0x0000271000000001ULL)) >> 32;
  return static_cast<std::uint32_t>(x);
}

constexpr std::array<std::uint64_t, 9> eightPowers = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The end of the run of digits that starts at i, with m taking in its digits
// as m * 10^k + run (modulo 2^64: exact while the digits after the leading
// zeros number at most 19), so that the digits are read once. The run is
// read eight characters at a time, its end found in the word, not by a
// branch per digit; the last word of the text is read ending at its end.
[[gnu::always_inline]] inline std::size_t readDigitRun(std::string_view s, std::size_t i, std::uint64_t& m) noexcept {
  const char* p = s.data();
  const std::size_t n = s.size();
  // A local, since a store through m could change the characters for all the
  // compiler knows.
  std::uint64_t v = m;
  if (n < 8) {
    for (; i < n && isDigit(p[i]); ++i) v = v * 10 + static_cast<std::uint64_t>(p[i] - '0');
    m = v;
    return i;
  }
  while (i < n) {
    // Past the end the word has zero bytes, which are no digits.
    const std::uint64_t w = i + 8 <= n ? eightAt(p + i) : eightAt(p + n - 8) >> (8 * (i + 8 - n));
    const std::uint64_t x = w - 0x3030303030303030ULL;
    const int d = leadingDigits(x);
    if (d == 8) {
      v = v * 100000000 + eightDigits(x);
      i += 8;
      continue;
    }
    if (d != 0) {
      // The d digits moved to the top, zeros below them.
      v = v * eightPowers[static_cast<std::size_t>(d)] + eightDigits(x << (64 - 8 * d));
      i += static_cast<std::size_t>(d);
    }
    break;
  }
  m = v;
  return i;
}

// The rest of s from i, unchecked.
std::string_view restFrom(std::string_view s, std::size_t i) noexcept { return {s.data() + i, s.size() - i}; }

// The exponent of the reading that goes on at i ("e", a sign, digits) with
// the fraction's digits taken off, and the end of its text; nothing when there
// is none.
[[gnu::always_inline]] inline std::optional<std::pair<Int128, std::size_t>> exponentReading(std::string_view s, std::size_t i, Int fractionDigits) noexcept {
  const std::size_t n = s.size();
  if (i >= n || (s[i] != 'e' && s[i] != 'E')) return std::nullopt;
  std::size_t j = i + 1;
  bool expNegative = false;
  if (j < n && (s[j] == '+' || s[j] == '-')) {
    expNegative = s[j] == '-';
    ++j;
  }
  if (j >= n || !isDigit(s[j])) return std::nullopt;
  // A few digits, one at a time: eighteen never pass 2^64, so only the
  // digits after them are checked. An exponent of 2^64 or more leaves the
  // 64-bit range whatever the fraction's digits take off, so it stays at
  // 2^64 - 1, out of the range as it is: only a zero reads with it.
  std::uint64_t v = 0;
  for (const std::size_t unchecked = std::min(n, j + 18); j < unchecked && isDigit(s[j]); ++j)
    v = v * 10 + static_cast<unsigned>(s[j] - '0');
  for (; j < n && isDigit(s[j]); ++j)
    if (__builtin_mul_overflow(v, 10u, &v) || __builtin_add_overflow(v, static_cast<unsigned>(s[j] - '0'), &v))
      v = std::numeric_limits<std::uint64_t>::max();
  Int128 e = static_cast<Int128>(-fractionDigits) + (expNegative ? -static_cast<Int128>(v) : static_cast<Int128>(v));
  return std::pair{e, j};
}

constexpr Int lowestExponent = std::numeric_limits<Int>::min(), highestExponent = std::numeric_limits<Int>::max();

// The highest place a number's leading digit may stand at for the reader:
// past it the coefficient at the highest exponent would have more than
// maxDigits digits. The text writes the leading digit's place as its exponent,
// so the text of every number up to it reads back, and no reading gives a
// number beyond it.
constexpr Int128 highestLeadingPlace = Int128{highestExponent} + maxDigits - 1;

// c × 10^e, c not 0 with `digits` digits, for an exponent past the 64-bit
// range, when zeros moved between the coefficient and the exponent bring
// the same value within it.
[[gnu::noinline]] std::optional<Scientific> movedIntoRange(Integer c, Int128 e, Int digits) {
  if (e > highestExponent)
    return Scientific(c * Utils::magnitudeInteger(static_cast<Int>(e - highestExponent)), highestExponent);
  // c has fewer trailing zeros than digits; the power is bounded by the text.
  const Int128 k = Int128{lowestExponent} - e;
  if (k >= digits) return std::nullopt;
  Integer p;
  mpz_ui_pow_ui(p.mpz(), 10, static_cast<unsigned long>(k));
  if (mpz_divisible_p(c.mpz(), p.mpz()) == 0) return std::nullopt;
  mpz_divexact(c.mpz(), c.mpz(), p.mpz());
  return Scientific(std::move(c), lowestExponent);
}

// The reading of coefficient c, of `digits` digits, with exponent e, when
// the reader takes it. A zero is zero whatever its exponent: out of the
// range it takes the nearest exponent there is.
std::optional<Scientific> withExponent(Integer c, Int128 e, Int digits) {
  if (c == 0) return Scientific(std::move(c), clampInt(e));
  const bool withinPlace = e + digits - 1 <= highestLeadingPlace;
  if (fitsInt(e) && withinPlace) return Scientific(std::move(c), static_cast<Int>(e));
  if (!withinPlace) return std::nullopt;
  return movedIntoRange(std::move(c), e, digits);
}

// The readings of a coefficient of more than 18 significant digits: the
// integer digits from lead to intEnd, the fraction's from fracStart to
// fracEnd, where the text goes on. Kept apart, so that the common path saves
// no registers for it.
[[gnu::noinline]] void parseLong(std::string_view s, bool negative, std::size_t lead, std::size_t intEnd,
                                 std::size_t fracStart, std::size_t fracEnd, std::size_t significant,
                                 ::tarnik::Text::ParserCombinators::ReadP::Parses<Scientific>& out) {
  const std::size_t i = fracEnd;
  const auto fractionDigits = static_cast<Int>(fracEnd - fracStart);
  std::string digits;
  digits.reserve(significant + 1);
  if (negative) digits += '-';
  digits.append(s.substr(lead, intEnd - lead));
  digits.append(s.substr(fracStart, fracEnd - fracStart));
  Integer big;
  mpz_set_str(big.mpz(), digits.c_str(), 10);
  const Scientific value(std::move(big), -fractionDigits);
  out.emplace_back(value, restFrom(s, i));
  if (auto x = exponentReading(s, i, fractionDigits))
    if (auto v = withExponent(value.coefficient(), x->first, static_cast<Int>(significant)))
      out.emplace_back(std::move(*v), restFrom(s, x->second));
}

// Every reading of a number at the front of s, appended to out.
void parseFront(std::string_view s, ::tarnik::Text::ParserCombinators::ReadP::Parses<Scientific>& out) {
  const std::size_t n = s.size();
  std::size_t i = 0;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  if (i >= n || !isDigit(s[i])) return;
  const std::size_t intStart = i;
  std::uint64_t m = 0;
  i = readDigitRun(s, i, m);
  const std::size_t intEnd = i;
  std::size_t fracStart = i, fracEnd = i;
  if (i + 1 < n && s[i] == '.' && isDigit(s[i + 1])) {
    fracStart = i + 1;
    i = readDigitRun(s, fracStart, m);
    fracEnd = i;
  }
  const auto fractionDigits = static_cast<Int>(fracEnd - fracStart);
  // The coefficient: machine arithmetic while it fits, GMP beyond.
  std::size_t lead = intStart;
  while (lead + 1 < intEnd && s[lead] == '0') ++lead;
  // Leading zeros, of the fraction too when the integer part is 0, add no
  // digits to the coefficient.
  std::size_t fracLead = fracStart;
  if (intEnd - lead == 1 && s[lead] == '0') {
    lead = intEnd;
    while (fracLead < fracEnd && s[fracLead] == '0') ++fracLead;
  }
  const std::size_t significant = (intEnd - lead) + (fracEnd - fracLead);
  if (significant <= 18) {
    const Int c = negative ? -static_cast<Int>(m) : static_cast<Int>(m);
    // Each reading is written into a slot made first: a value handed to
    // emplace_back lives in memory for its growing path, and copying it in
    // stalls on the stores that just built it; assigning it would read back
    // the slot's shared pointer, and stall on the stores that made the slot.
    auto add = [&out, c](Int e, std::string_view rest) {
      auto& slot = out.emplace_back();
      detail::fillSmall(slot.first, c, e);
      slot.second = rest;
    };
    add(-fractionDigits, restFrom(s, i));
    if (auto x = exponentReading(s, i, fractionDigits)) {
      // Within the range eighteen digits keep the leading one below the
      // highest place.
      if (fitsInt(x->first))
        add(static_cast<Int>(x->first), restFrom(s, x->second));
      else if (auto v = withExponent(Integer(c), x->first, static_cast<Int>(significant)))
        out.emplace_back(std::move(*v), restFrom(s, x->second));
    }
    return;
  }
  parseLong(s, negative, lead, intEnd, fracStart, fracEnd, significant, out);
}

}  // namespace

::tarnik::Text::ParserCombinators::ReadP::ReadP<Scientific> scientificP() {
  static const ::tarnik::Text::ParserCombinators::ReadP::ReadP<Scientific> parser(
      [](std::string_view s, ::tarnik::Text::ParserCombinators::ReadP::Parses<Scientific>& out) { parseFront(s, out); });
  return parser;
}

}  // namespace Data::Scientific

void Text::Show::Show<Data::Scientific::Scientific>::showsPrec(std::int64_t d, const Data::Scientific::Scientific& s,
                                                                std::string& out) {
  auto generic = [&](std::string& o) {
    Data::Scientific::DigitText t = Data::Scientific::decimalDigitText(s);
    Data::Scientific::renderDigits(o, Data::Scientific::resolveFormat(Data::Scientific::FPFormat::Generic, t.x),
                                   std::nullopt, t.digits(), t.x);
  };
  if (s.sign() < 0) {
    Text::Show::showParen(
        d > 6,
        [&](std::string& o) {
          o += '-';
          generic(o);
        },
        out);
  } else {
    generic(out);
  }
}

Text::Read::ReadPrec<Data::Scientific::Scientific> Text::Read::Read<Data::Scientific::Scientific>::readPrec() {
  using Data::Scientific::Scientific;
  return ::tarnik::Text::Read::parens(::tarnik::Text::Read::ReadPrec<Scientific>(
      [](::tarnik::Text::ParserCombinators::ReadPrec::Prec, std::string_view s,
         ::tarnik::Text::ParserCombinators::ReadP::Parses<Scientific>& out) {
        Data::Scientific::scientificP().run(::tarnik::Text::ParserCombinators::ReadP::dropSpaces(s), out);
      }));
}

Data::ByteSerial::Put Data::ByteSerial::Serial<Data::Scientific::Scientific>::put(const Data::Scientific::Scientific& s) {
  using Data::Integer::Integer;
  return Data::ByteString::Builder::append(Data::ByteSerial::Serial<Integer>::put(s.coefficient()),
                                           Data::ByteSerial::Serial<Integer>::put(Integer(s.base10Exponent())));
}

Data::Scientific::Scientific Data::ByteSerial::Serial<Data::Scientific::Scientific>::get(Data::ByteSerial::Input& in) {
  using Data::Integer::Integer;
  Integer c = Data::ByteSerial::Serial<Integer>::get(in);
  Integer e = Data::ByteSerial::Serial<Integer>::get(in);
  auto exponent = Data::Integer::toIntegralSized<Data::Int::Int>(e);
  if (!exponent) Data::ByteSerial::fail("Data.Scientific: exponent outside the 64-bit range");
  return Data::Scientific::Scientific(std::move(c), *exponent);
}

Language::Quote::Exp Language::Quote::Lift<Data::Scientific::Scientific>::lift(const Data::Scientific::Scientific& s) {
  using namespace Language::Quote;
  Exp constructor = conE(mkNameG_d(Data::Scientific::package, "Data.Scientific", "Scientific"));
  Exp c = litE(IntegerL{s.coefficient()});
  Exp e = litE(IntegerL{Data::Integer::Integer(s.base10Exponent())});
  return appE(appE(constructor, c), e);
}

}  // namespace tarnik

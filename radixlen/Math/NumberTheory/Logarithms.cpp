#include <Math/NumberTheory/Logarithms.hpp>

#include <array>
#include <bit>

namespace tarnik {

namespace Math::NumberTheory::Logarithms {

// The powers b^ex below are GMP's, which square repeatedly as the Powers
// modules do, but take the factors of two out of the base as one shift.

namespace {

using Control::Exception::SrcLoc;

__extension__ typedef __int128 Int128;

[[noreturn]] void failAt(const char* message, Int line, Int firstColumn, Int lastColumn) {
  Control::Exception::throwError(message, {SrcLoc{"error", "radixlen-0.1.0-3f9c2a7e", "Math.NumberTheory.Logarithms",
                                                  "src/Math/NumberTheory/Logarithms", line, firstColumn, line,
                                                  lastColumn}});
}

// For each base b from 2 to 32, num at 2(b - 2) and den after it: num/den is
// at most 1/log2 b, short of it by less than 3e-10; exactly 1/k for b = 2^k.
constexpr std::array<Int, 62> ratioTable = {
    1,      1,       190537, 301994,  1,      2,       1936274, 4495889, 190537,  492531,  91313,
    256348, 1,       3,      190537,  603988, 1936274, 6432163, 1686227, 5833387, 190537,  683068,
    5458,   20197,   91313,  347661,  416263, 1626294, 1,       4,       32631,   133378,  190537,
    794525, 163451,  694328, 1936274, 8368437, 1454590, 6389021, 1686227, 7519614, 785355,  3552602,
    190537, 873605,  968137, 4495889, 5458,   25655,   190537,  905982,  91313,   438974,  390321,
    1896172, 416263, 2042557, 709397, 3514492, 1,      5,
};

Int bitLog2(mpz_srcptr n) { return static_cast<Int>(mpz_sizeinbase(n, 2)) - 1; }

Int wordBitLog2(Word n) { return 63 - std::countl_zero(n); }

// floor(L * 1936274 / 6432163), never above floor(L * log10 2).
Int log10Estimate(Int log2) { return static_cast<Int>(Int128{log2} * 1936274 / 6432163); }

Int log10Positive(mpz_srcptr n);

// Steps from a known floor log2 L of n >= 1: 10^ex <= n for the estimate ex,
// and floor log10 (n quot 10^ex) is exactly floor log10 n - ex.
Int log10FromLog2(mpz_srcptr n, Int log2) {
  Int ex = log10Estimate(log2);
  if (ex == 0) return log10Positive(n);
  Integer p, q;
  mpz_ui_pow_ui(p.mpz(), 10, static_cast<unsigned long>(ex));
  mpz_tdiv_q(q.mpz(), n, p.mpz());
  return ex + log10Positive(q.mpz());
}

// floor log10 n, 0 for every n below 10.
Int log10Positive(mpz_srcptr n) {
  if (mpz_cmp_ui(n, 10) < 0) return 0;
  if (mpz_cmp_ui(n, 100) < 0) return 1;
  return log10FromLog2(n, bitLog2(n));
}

// floor log_b n for b >= 2: an estimate ex <= log_b n from the bit lengths
// and the ratio table (of b itself up to 32; above, of its top five bits plus
// one, with the shift s added to the divisor), one division by b^ex, and the
// same on the small quotient.
Int logBaseUnchecked(mpz_srcptr b, mpz_srcptr n) {
  if (mpz_cmp(n, b) < 0) return 0;
  Int ln = bitLog2(n), lb = bitLog2(b);
  if (ln - lb < lb) return 1;
  Int ex;
  if (mpz_cmp_ui(b, 32) <= 0) {
    auto base = static_cast<Int>(mpz_get_ui(b));
    Int num = ratioTable[2 * base - 4], den = ratioTable[2 * base - 3];
    if (num == 1) return ln / den;
    ex = static_cast<Int>(Int128{num} * ln / den);
  } else {
    Int s = lb - 4;
    Int v = 0;
    for (int i = 4; i >= 0; --i) v = 2 * v + mpz_tstbit(b, static_cast<mp_bitcnt_t>(s + i));
    Int num = ratioTable[2 * v - 2], den = ratioTable[2 * v - 1];
    ex = static_cast<Int>(Int128{num} * ln / (Int128{den} + Int128{num} * s));
  }
  Integer p, q;
  mpz_pow_ui(p.mpz(), b, static_cast<unsigned long>(ex));
  mpz_tdiv_q(q.mpz(), n, p.mpz());
  return ex + logBaseUnchecked(b, q.mpz());
}

}  // namespace

Int intLog2(Int n) {
  if (n <= 0) failAt("Math.NumberTheory.Logarithms.intLog2: argument must be positive", 119, 27, 32);
  return intLog2Prime(n);
}

Int intLog2Prime(Int n) { return wordBitLog2(static_cast<Word>(n)); }

Int wordLog2(Word n) {
  if (n == 0) failAt("Math.NumberTheory.Logarithms.wordLog2: argument must not be 0.", 126, 35, 40);
  return wordLog2Prime(n);
}

Int wordLog2Prime(Word n) { return wordBitLog2(n); }

Int integerLog2(const Integer& n) {
  if (n.sign() <= 0) failAt("Math.NumberTheory.Logarithms.integerLog2: argument must be positive", 86, 19, 24);
  return integerLog2Prime(n);
}

Int integerLog2Prime(const Integer& n) { return n.sign() <= 0 ? 0 : bitLog2(n.mpz()); }

Int naturalLog2(const Natural& n) {
  if (n == 0) failAt("Math.NumberTheory.Logarithms.naturalLog2: argument must be non-zero", 112, 19, 24);
  return bitLog2(n.mpz());
}

Int integerLog10(const Integer& n) {
  if (n.sign() <= 0) failAt("Math.NumberTheory.Logarithms.integerLog10: argument must be positive", 153, 17, 22);
  if (auto small = Data::Integer::toIntegralSized<Int>(n)) return integerLog10Prime(*small);
  mpz_srcptr z = n.mpz();
  return integerLog10Prime(std::span<const Word>(mpz_limbs_read(z), mpz_size(z)));
}

Int integerLog10Prime(const Integer& n) { return log10Positive(n.mpz()); }

// For n of 63 bits or fewer the estimate ex is floor(L log10 2) exactly (the
// fraction's shortfall, under 2e-13 there, never crosses an integer), so
// 10^ex <= n < 10^(ex + 2) and the quotient n quot 10^ex is below 100: its
// comparison with 10 is n against 10^(ex + 1), with no division. Both are
// made once for each L.
Int integerLog10Prime(Int n) {
  struct Estimate {
    Int ex;
    Word next;  // 10^(ex + 1)
  };
  static constexpr std::array<Estimate, 63> estimates = [] {
    std::array<Estimate, 63> t{};
    for (Int l = 0; l < 63; ++l) {
      t[l].ex = l * 1936274 / 6432163;
      t[l].next = 10;
      for (Int k = 0; k < t[l].ex; ++k) t[l].next *= 10;
    }
    return t;
  }();
  if (n < 10) return 0;
  const Estimate& e = estimates[static_cast<std::size_t>(wordBitLog2(static_cast<Word>(n)))];
  return e.ex + (static_cast<Word>(n) >= e.next);
}

Int integerLog10Prime(std::span<const Word> limbs) {
  static_assert(sizeof(mp_limb_t) == sizeof(Word));
  mpz_t view;
  mpz_roinit_n(view, reinterpret_cast<const mp_limb_t*>(limbs.data()), static_cast<mp_size_t>(limbs.size()));
  if (limbs.empty() || limbs.back() == 0) return log10Positive(view);
  Int log2 = 64 * (static_cast<Int>(limbs.size()) - 1) + wordBitLog2(limbs.back());
  return log10FromLog2(view, log2);
}

Int naturalLog10(const Natural& n) {
  if (n == 0) failAt("Math.NumberTheory.Logarithms.naturalaLog10: argument must be non-zero", 160, 17, 22);
  return naturalLog10Prime(n);
}

Int naturalLog10Prime(const Natural& n) { return log10Positive(n.mpz()); }

Int integerLogBase(const Integer& b, const Integer& n) {
  if (n.sign() <= 0)
    failAt("Math.NumberTheory.Logarithms.integerLogBase: argument must be positive.", 76, 19, 24);
  if (n < b) return 0;
  if (b == 2) return integerLog2Prime(n);
  if (b < 2) failAt("Math.NumberTheory.Logarithms.integerLogBase: base must be greater than one.", 79, 19, 24);
  return logBaseUnchecked(b.mpz(), n.mpz());
}

Int integerLogBasePrime(const Integer& b, const Integer& n) {
  return b < 2 ? 0 : logBaseUnchecked(b.mpz(), n.mpz());
}

Int naturalLogBase(const Natural& b, const Natural& n) {
  if (n == 0) failAt("Math.NumberTheory.Logarithms.naturalLogBase: argument must be positive.", 102, 19, 24);
  if (n < b) return 0;
  if (b == 2) return bitLog2(n.mpz());
  if (b < 2) failAt("Math.NumberTheory.Logarithms.naturalLogBase: base must be greater than one.", 105, 19, 24);
  return logBaseUnchecked(b.mpz(), n.mpz());
}

Int naturalLogBasePrime(const Natural& b, const Natural& n) {
  return b < 2 ? 0 : logBaseUnchecked(b.mpz(), n.mpz());
}

}  // namespace Math::NumberTheory::Logarithms

}  // namespace tarnik

/*
 * Checks the floor logarithms of machine integers, words, big integers, naturals and limb spans,
 * in base 2, base 10 and any base. Expected values come from fixed tables, from powers and their
 * neighbours, and from digits counted independently by GMP or by repeated division. Outside the
 * domain the unprimed functions must throw an ErrorCall, which expectFailure compares by text and
 * source location, while the Prime forms return a plain value. Concepts evaluated at compile time
 * pin down which argument types the machine forms accept.
 */
#include <Math/NumberTheory/Logarithms.hpp>
#include <Math/NumberTheory/Powers/Integer.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace tarnik;

using namespace Math::NumberTheory::Logarithms;
using Control::Exception::ErrorCall;
using Control::Exception::SrcLoc;
using Math::NumberTheory::Powers::Integer::integerPower;

namespace {

constexpr Int kMinInt = std::numeric_limits<Int>::min();
constexpr Int kMaxInt = std::numeric_limits<Int>::max();

Integer pow2(Int e) { return integerPower(Integer(2), e); }
Integer pow10(Int e) { return integerPower(Integer(10), e); }

// Runs f and requires an ErrorCall with this exact text and a single call-stack entry. Start and
// end share one line number, so a single line argument fills both places in the SrcLoc. An
// exception of another type is not caught here and fails the test through GoogleTest.
void expectFailure(const std::function<void()>& f, const std::string& message, Int line, Int firstColumn,
                   Int lastColumn) {
  try {
    f();
    ADD_FAILURE() << "no error, expected: " << message;
  } catch (const ErrorCall& e) {
    EXPECT_EQ(e.text(), message);
    SrcLoc loc{"error",  "radixlen-0.1.0-3f9c2a7e", "Math.NumberTheory.Logarithms", "src/Math/NumberTheory/Logarithms",
               line,     firstColumn,               line,                           lastColumn};
    // ASSERT leaves the function when the size is wrong, so the index below never reads an empty
    // stack.
    ASSERT_EQ(e.callStack().size(), 1u);
    EXPECT_EQ(e.callStack()[0], loc);
  }
}

TEST(Logarithms, MachineBase2) {
  EXPECT_EQ(intLog2Prime(0), -1);
  // Negative input is read as its 64-bit pattern: -1 has all bits set and the minimum has just the
  // top one, so both give 63. Zero has no set bit and gives -1.
  EXPECT_EQ(intLog2Prime(-1), 63);
  EXPECT_EQ(intLog2Prime(kMinInt), 63);
  EXPECT_EQ(intLog2Prime(1), 0);
  EXPECT_EQ(intLog2Prime(kMaxInt), 62);
  EXPECT_EQ(intLog2(1), 0);
  EXPECT_EQ(intLog2(kMaxInt), 62);
  // 1023 is 2^10 - 1, the last value before the result steps up to 10.
  EXPECT_EQ(intLog2(1023), 9);
  EXPECT_EQ(wordLog2Prime(0), -1);
  EXPECT_EQ(wordLog2Prime(~Word{0}), 63);
  EXPECT_EQ(wordLog2(1024), 10);
  for (Int n : {Int{0}, Int{-1}, kMinInt})
    expectFailure([n] { intLog2(n); }, "Math.NumberTheory.Logarithms.intLog2: argument must be positive", 119, 27,
                  32);
  expectFailure([] { wordLog2(0); }, "Math.NumberTheory.Logarithms.wordLog2: argument must not be 0.", 126, 35, 40);
}

TEST(Logarithms, IntegerBase2) {
  for (const Integer& n : {Integer(0), Integer(-5), -pow2(100)}) {
    // Zero gives 0 here, unlike the -1 of intLog2Prime, and negative values give 0 as well
    // whatever their magnitude.
    EXPECT_EQ(integerLog2Prime(n), 0);
    expectFailure([&] { integerLog2(n); }, "Math.NumberTheory.Logarithms.integerLog2: argument must be positive", 86,
                  19, 24);
  }
  EXPECT_EQ(integerLog2Prime(pow2(63)), 63);
  // 2^64 - 1 is the largest value of one 64-bit limb and 2^64 the first that needs two, so these
  // lines cross the limb boundary.
  EXPECT_EQ(integerLog2Prime(pow2(64) - 1), 63);
  EXPECT_EQ(integerLog2Prime(pow2(64)), 64);
  EXPECT_EQ(integerLog2(pow2(100000) - 1), 99999);
  EXPECT_EQ(naturalLog2(Natural(1)), 0);
  EXPECT_EQ(naturalLog2(Natural(pow2(200))), 200);
  expectFailure([] { naturalLog2(Natural(0)); }, "Math.NumberTheory.Logarithms.naturalLog2: argument must be non-zero",
                112, 19, 24);
}

TEST(Logarithms, Base10SmallValues) {
  // The pairs sit around changes in digit count, such as 99 and 100. The largest Int,
  // 9223372036854775807, has 19 digits and so gives 18. Rows with zero or a negative number expect
  // the 0 of the Prime forms.
  const std::pair<Int, Int> cases[] = {{9, 0}, {10, 1}, {99, 1}, {100, 2}, {999, 2}, {1000, 3}, {128, 2}, {0, 0},
                                       {-7, 0}, {kMinInt, 0}, {kMaxInt, 18}};
  for (auto [n, log] : cases) {
    SCOPED_TRACE(n);
    EXPECT_EQ(integerLog10Prime(Integer(n)), log);
    EXPECT_EQ(integerLog10Prime(n), log);
    // The unprimed forms throw for zero and below, and a Natural cannot hold a negative number, so
    // these checks are limited to positive rows.
    if (n > 0) {
      EXPECT_EQ(integerLog10(Integer(n)), log);
      EXPECT_EQ(naturalLog10(Natural(n)), log);
      EXPECT_EQ(naturalLog10Prime(Natural(n)), log);
    }
  }
  EXPECT_EQ(integerLog10Prime(-pow10(40)), 0);
  EXPECT_EQ(naturalLog10Prime(Natural(0)), 0);
  // 2^63 is one more than the largest Int, so it is passed as a limb. It also has 19 digits, hence
  // 18.
  const Word twoTo63[] = {Word{1} << 63};
  EXPECT_EQ(integerLog10Prime(std::span<const Word>(twoTo63)), 18);
}

TEST(Logarithms, Base10Failures) {
  for (const Integer& n : {Integer(0), Integer(-1), -pow10(30)})
    expectFailure([&] { integerLog10(n); }, "Math.NumberTheory.Logarithms.integerLog10: argument must be positive",
                  153, 17, 22);
  expectFailure([] { naturalLog10(Natural(0)); },
                "Math.NumberTheory.Logarithms.naturalaLog10: argument must be non-zero", 160, 17, 22);
}

// Copies the magnitude of n, least significant limb first. The pointer from mpz_limbs_read refers
// to storage owned by n, so the copy lets the result outlive a temporary such as p - 1. The sign
// is dropped, so callers pass positive values.
std::vector<Word> limbsOf(const Integer& n) {
  mpz_srcptr z = n.mpz();
  const mp_limb_t* p = mpz_limbs_read(z);
  return std::vector<Word>(p, p + mpz_size(z));
}

TEST(Logarithms, Base10PowersAndTheirNeighbours) {
  // Takes each exponent up to 40, then strides of 97 (137, 234 and so on up to 2950), which
  // reaches large numbers without testing all of them.
  for (Int k = 1; k <= 3000; k += (k < 40 ? 1 : 97)) {
    SCOPED_TRACE(k);
    Integer p = pow10(k);
    EXPECT_EQ(integerLog10(p), k);
    // 10^k - 1 is written as k nines, so its logarithm is k - 1: 999 gives 2 where 1000 gives 3.
    EXPECT_EQ(integerLog10Prime(p - 1), k - 1);
    EXPECT_EQ(naturalLog10(Natural(p + 1)), k);
    EXPECT_EQ(naturalLog10Prime(Natural(p - 1)), k - 1);
    // The limb form is exercised from 2^63 up, which first holds at k = 19. There p - 1 is still
    // above 2^63, so both calls stay in that range.
    if (p >= pow2(63)) {
      EXPECT_EQ(integerLog10Prime(std::span<const Word>(limbsOf(p))), k);
      EXPECT_EQ(integerLog10Prime(std::span<const Word>(limbsOf(p - 1))), k - 1);
    }
    // toIntegralSized yields an optional, and this bound guarantees it has a value before it is
    // dereferenced. It holds up to k = 18.
    if (p <= kMaxInt) {
      EXPECT_EQ(integerLog10Prime(*Data::Integer::toIntegralSized<Int>(p)), k);
      EXPECT_EQ(integerLog10Prime(*Data::Integer::toIntegralSized<Int>(p - 1)), k - 1);
    }
  }
}

// The machine form at both ends of every bit length, against the general one.
TEST(Logarithms, Base10OfEveryBitLength) {
  for (Int bits = 1; bits <= 63; ++bits) {
    Int lowest = Int{1} << (bits - 1);
    // The upper end is lowest + (lowest - 1) because doubling first would overflow at 63 bits. For
    // bits = 4 the two values are 8 and 15; for bits = 1 both are 1.
    for (Int n : {lowest, lowest + (lowest - 1)}) {
      SCOPED_TRACE(n);
      EXPECT_EQ(integerLog10Prime(n), integerLog10Prime(Integer(n)));
    }
  }
}

namespace logarithms_test {
// A call that overload resolution rejects makes the concept false instead of stopping the build,
// so a refusal can be asserted like any other fact.
template <class T>
concept TakesIntLog2 = requires(T n) { intLog2(n); };
template <class T>
concept TakesIntLog2Prime = requires(T n) { intLog2Prime(n); };
template <class T>
concept TakesIntegerLog10Prime = requires(T n) { integerLog10Prime(n); };
template <class T>
concept TakesWordLog2 = requires(T n) { wordLog2(n); };
template <class T>
concept TakesWordLog2Prime = requires(T n) { wordLog2Prime(n); };
// Each form of an Int takes T, or none does.
template <class T>
constexpr bool intFormsTake = TakesIntLog2<T> && TakesIntLog2Prime<T> && TakesIntegerLog10Prime<T>;
// This is not the negation of intFormsTake: a type accepted by some forms and refused by others
// makes both constants false and fails whichever assertion names it.
template <class T>
constexpr bool intFormsRefuse = !TakesIntLog2<T> && !TakesIntLog2Prime<T> && !TakesIntegerLog10Prime<T>;
template <class T>
constexpr bool wordFormsTake = TakesWordLog2<T> && TakesWordLog2Prime<T>;
template <class T>
constexpr bool wordFormsRefuse = !TakesWordLog2<T> && !TakesWordLog2Prime<T>;

// Machine words in disguise: each converts to an Int.
enum BigWord : std::uint64_t { tenTo19 = 10000000000000000000ULL };
// Its value would fit an Int easily, which shows that the refusal goes by type and not by value.
enum SmallSigned : int { five = 5 };
struct ConstWordConversion {
  operator std::uint64_t() const { return Word{1} << 63; }
};
// The operator is not const, so a const object of this class has no conversion at all. The
// assertions therefore name it as a non-const reference.
struct WordConversion {
  operator std::uint64_t() { return Word{1} << 63; }
};
struct IntConversion {
  operator Int() const { return 1; }
};
// __extension__ keeps pedantic builds from warning about the non-standard 128-bit types.
__extension__ typedef unsigned __int128 Word128;
__extension__ typedef __int128 Int128;
// Classes that reach a word only through a value it does not hold.
struct DoubleConversion {
  operator double() const { return 1e300; }
};
struct Int128Conversion {
  // The low 64 bits of 2^100 are all zero, so narrowing to a word would lose the value entirely.
  operator Int128() const { return Int128{1} << 100; }
};
}  // namespace logarithms_test

// What the forms of an Int take: the signed integer types no wider than an
// Int, whatever their reference or qualifiers. Everything else that converts
// to an Int is refused where it is written
// (tests/refusals/IntLog2OfUnsignedWord.cpp and its neighbours show the
// messages); the forms of a Word refuse what a Word cannot hold, and a class
// that converts to a Word only by narrowing.
TEST(Logarithms, MachineFormsRefuseWhatTheyCannotHold) {
  using namespace logarithms_test;
  static_assert(intFormsTake<Int> && intFormsTake<int> && intFormsTake<short> && intFormsTake<signed char> &&
                intFormsTake<char> && intFormsTake<long long> && intFormsTake<const int&> && intFormsTake<Int&> &&
                intFormsTake<volatile int>);
  // Narrow unsigned types, bool and char8_t are refused too, although each of their values would
  // fit an Int.
  static_assert(intFormsRefuse<std::uint64_t> && intFormsRefuse<unsigned> && intFormsRefuse<std::uint8_t> &&
                intFormsRefuse<bool> && intFormsRefuse<char8_t> && intFormsRefuse<const std::uint64_t&>);
  static_assert(intFormsRefuse<BigWord> && intFormsRefuse<const BigWord&> && intFormsRefuse<SmallSigned> &&
                intFormsRefuse<std::atomic<std::uint64_t>> && intFormsRefuse<std::atomic<Int>&> &&
                intFormsRefuse<ConstWordConversion> && intFormsRefuse<WordConversion&> &&
                intFormsRefuse<IntConversion> && intFormsRefuse<Word128> && intFormsRefuse<Int128> &&
                intFormsRefuse<double> && intFormsRefuse<float>);
  static_assert(TakesIntegerLog10Prime<Integer> && TakesIntegerLog10Prime<const Integer&> &&
                TakesIntegerLog10Prime<std::span<const Word>>);
  // The word forms are more lenient than the Int forms: plain int is accepted here, while unsigned
  // is refused above.
  static_assert(wordFormsTake<Word> && wordFormsTake<unsigned> && wordFormsTake<int> && wordFormsTake<BigWord> &&
                wordFormsTake<ConstWordConversion> && wordFormsTake<WordConversion&> &&
                wordFormsTake<std::atomic<std::uint64_t>&>);
  static_assert(wordFormsRefuse<Word128> && wordFormsRefuse<Int128> && wordFormsRefuse<double> &&
                wordFormsRefuse<const float&> && wordFormsRefuse<long double>);
  // A class that converts to Int is refused although int itself is accepted.
  static_assert(wordFormsRefuse<DoubleConversion> && wordFormsRefuse<const DoubleConversion&> &&
                wordFormsRefuse<Int128Conversion> && wordFormsRefuse<IntConversion> &&
                wordFormsRefuse<std::atomic<Int>&>);
  // What they take they answer exactly.
  const Word top = Word{1} << 63;
  EXPECT_EQ(wordLog2(top), 63);
  EXPECT_EQ(wordLog2Prime(top), 63);
  // 10^19 lies between 2^63, about 9.22 * 10^18, and 2^64, about 1.84 * 10^19, so the answer is
  // 63. Read as a signed Int it would be negative.
  EXPECT_EQ(wordLog2(tenTo19), 63);
  EXPECT_EQ(wordLog2Prime(WordConversion{}), 63);
  EXPECT_EQ(integerLog10Prime(Integer(top)), 18);
  EXPECT_EQ(intLog2(static_cast<signed char>(127)), 6);
  EXPECT_EQ(integerLog10Prime(short{10000}), 4);
}

TEST(Logarithms, LimbFormToleratesHighZeroLimbs) {
  // Limbs run from least to most significant, so this is 12345 with an unused high limb. A count
  // based on the span's length would be far too large; the five digits give 4. An empty span
  // stands for zero.
  const Word limbs[] = {12345, 0};
  EXPECT_EQ(integerLog10Prime(std::span<const Word>(limbs)), 4);
  EXPECT_EQ(integerLog10Prime(std::span<const Word>()), 0);
}

TEST(Logarithms, AnyBaseEdgeCases) {
  struct Case {
    Integer base, n;
    Int log;
  };
  // Each row holds the largest k with base^k <= n. Since 32 is 2^5, 2^100 gives 100 / 5 = 20, and
  // 10^900 in base 10^30 gives 30, dropping to 29 one below. An argument smaller than the base, as
  // in {5, 3}, gives 0.
  const Case cases[] = {
      {10, 999, 2},
      {10, 1000, 3},
      {3, 8, 1},
      {3, 9, 2},
      {16, 255, 1},
      {16, 256, 2},
      {32, pow2(100), 20},
      {pow2(64), pow2(128), 2},
      {pow2(64), pow2(128) - 1, 1},
      {pow10(30), pow10(900), 30},
      {pow10(30), pow10(900) - 1, 29},
      {5, 3, 0},
      {7, 7, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base.toString() << " " << c.n.toString());
    EXPECT_EQ(integerLogBase(c.base, c.n), c.log);
    EXPECT_EQ(integerLogBasePrime(c.base, c.n), c.log);
    EXPECT_EQ(naturalLogBase(Natural(c.base), Natural(c.n)), c.log);
    EXPECT_EQ(naturalLogBasePrime(Natural(c.base), Natural(c.n)), c.log);
  }
  for (Int k : {1, 2, 3, 10, 100, 1000}) {
    // At k = 1 the lower neighbour is 32, which is smaller than the base and so gives 0.
    Integer p = integerPower(Integer(33), k);
    EXPECT_EQ(integerLogBase(Integer(33), p), k);
    EXPECT_EQ(integerLogBase(Integer(33), p - 1), k - 1);
  }
}

TEST(Logarithms, AnyBaseOutsideTheDomain) {
  EXPECT_EQ(integerLogBasePrime(Integer(10), Integer(0)), 0);
  EXPECT_EQ(integerLogBasePrime(Integer(10), Integer(-5)), 0);
  EXPECT_EQ(integerLogBasePrime(Integer(10), -pow10(50)), 0);
  EXPECT_EQ(naturalLogBasePrime(Natural(10), Natural(0)), 0);
  // The Prime form also answers 0 for a base below two, where no logarithm is defined.
  for (int b : {1, 0, -3}) EXPECT_EQ(integerLogBasePrime(Integer(b), Integer(100)), 0);
  EXPECT_EQ(naturalLogBasePrime(Natural(1), Natural(100)), 0);

  const std::string intArg = "Math.NumberTheory.Logarithms.integerLogBase: argument must be positive.";
  const std::string intBase = "Math.NumberTheory.Logarithms.integerLogBase: base must be greater than one.";
  const std::string natArg = "Math.NumberTheory.Logarithms.naturalLogBase: argument must be positive.";
  const std::string natBase = "Math.NumberTheory.Logarithms.naturalLogBase: base must be greater than one.";
  // Base and argument are both out of range here, and the argument's message is expected, so the
  // argument has to be checked before the base. The Natural call with two zeros fixes the same
  // order.
  expectFailure([] { integerLogBase(Integer(1), Integer(0)); }, intArg, 76, 19, 24);
  expectFailure([] { integerLogBase(Integer(7), Integer(-1)); }, intArg, 76, 19, 24);
  for (int b : {1, 0, -7}) expectFailure([b] { integerLogBase(Integer(b), Integer(5)); }, intBase, 79, 19, 24);
  expectFailure([] { naturalLogBase(Natural(0), Natural(0)); }, natArg, 102, 19, 24);
  for (int b : {0, 1}) expectFailure([b] { naturalLogBase(Natural(b), Natural(5)); }, natBase, 105, 19, 24);
}

// The definition: the largest k with b^k <= n, at b^e - 1, b^e and b^e + 1.
TEST(Logarithms, AnyBaseAgreesWithTheDefinitionNearPowers) {
  // The largest powers have more than 360 bits, so the loop moves from one-limb values to several
  // limbs. For b = 2 and e = 1 the lower neighbour is 1, still a valid argument, and the upper one
  // is 3, still below 2^2.
  for (int b = 2; b <= 70; ++b) {
    for (Int e = 1; e <= 60; ++e) {
      Integer p = integerPower(Integer(b), e);
      SCOPED_TRACE(testing::Message() << b << "^" << e);
      ASSERT_EQ(integerLogBase(Integer(b), p - 1), e - 1);
      ASSERT_EQ(integerLogBase(Integer(b), p), e);
      ASSERT_EQ(integerLogBase(Integer(b), p + 1), e);
      ASSERT_EQ(naturalLogBase(Natural(b), Natural(p - 1)), e - 1);
      ASSERT_EQ(naturalLogBase(Natural(b), Natural(p + 1)), e);
    }
  }
}

// Random integers of up to 10^5 bits against the digit count of GMP's own
// radix conversion.
TEST(Logarithms, AgreesWithDigitCountsOfRandomIntegers) {
  gmp_randstate_t state;
  gmp_randinit_mt(state);
  // A fixed seed gives the same numbers on each run, so a failure can be repeated.
  gmp_randseed_ui(state, 20240611);
  const mp_bitcnt_t sizes[] = {1, 7, 63, 64, 65, 200, 1000, 4096, 30000, 100000};
  for (mp_bitcnt_t bits : sizes) {
    for (int round = 0; round < 2; ++round) {
      Integer n;
      // mpz_rrandomb makes numbers with long runs of zeros and ones, which tend to expose carry
      // and boundary errors. The second round overwrites that with a uniform number, which may be
      // zero and is then replaced by 1, since the logarithm needs a positive argument.
      mpz_rrandomb(n.mpz(), state, bits);
      if (round == 1) mpz_urandomb(n.mpz(), state, bits);
      if (n.sign() == 0) n = 1;
      for (int b = 2; b <= 36; ++b) {
        // mpz_get_str may need room for a sign and the terminator, hence the + 2. mpz_sizeinbase
        // can be one too high for bases that are not powers of two, so the expected value comes
        // from the string's real length.
        std::unique_ptr<char[]> digits(new char[mpz_sizeinbase(n.mpz(), b) + 2]);
        mpz_get_str(digits.get(), b, n.mpz());
        Int expected = static_cast<Int>(std::strlen(digits.get())) - 1;
        SCOPED_TRACE(testing::Message() << bits << " bits, base " << b);
        ASSERT_EQ(integerLogBase(Integer(b), n), expected);
        ASSERT_EQ(naturalLogBasePrime(Natural(b), Natural(n)), expected);
        if (b == 2) {
          ASSERT_EQ(integerLog2(n), expected);
        }
        if (b == 10) {
          ASSERT_EQ(integerLog10(n), expected);
          ASSERT_EQ(naturalLog10(Natural(n)), expected);
          if (n >= pow2(63)) {
            ASSERT_EQ(integerLog10Prime(std::span<const Word>(limbsOf(n))), expected);
          }
        }
      }
    }
  }
  gmp_randclear(state);
}

// Large bases: random bases of many sizes against their digit counts.
TEST(Logarithms, LargeRandomBases) {
  gmp_randstate_t state;
  gmp_randinit_mt(state);
  gmp_randseed_ui(state, 7);
  for (mp_bitcnt_t bits : {6, 9, 40, 64, 65, 300, 2000}) {
    Integer b, n;
    mpz_urandomb(b.mpz(), state, bits);
    // Setting the top bit gives the base exactly the stated number of bits. The smallest possible
    // base is then 32, so the requirement of a base above one holds.
    mpz_setbit(b.mpz(), bits - 1);
    mpz_urandomb(n.mpz(), state, 20000);
    // Count base-b digits by repeated division: the definition, slowly.
    Int expected = -1;
    // Starting from -1 turns a digit count into a logarithm: 1000 in base 10 passes through 1000,
    // 100, 10 and 1, four rounds, and ends at 3.
    for (Integer m = n; m > 0; m = quot(m, b)) ++expected;
    SCOPED_TRACE(bits);
    EXPECT_EQ(integerLogBase(b, n), expected);
    EXPECT_EQ(naturalLogBase(Natural(b), Natural(n)), expected);
  }
  gmp_randclear(state);
}

}  // namespace

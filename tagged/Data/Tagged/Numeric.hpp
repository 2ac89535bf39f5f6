/*
 * Gives a tagged value the interfaces its payload has, by partial specialisations that strip the
 * tag, call the same trait on `B` and put the tag back on results of the payload's type. The
 * constraint on `B` decides whether a specialisation applies, so a tagged type gains an interface
 * together with its payload. Control passes from a specialisation for `Tagged<S, B>` to the one
 * for `B`; with nested tags one layer comes off per step. The free operators go straight to the
 * payload's traits, while the deferred pair functions delay that same call. `S` takes part in type
 * matching and no computation reads it.
 */
#pragma once
// The numeric, enumeration, bit, index and storage interfaces of tagged
// values: each the payload's operation on the payloads, value results
// wrapped. Three exceptions: `log1p`, `expm1`, `log1pexp` and `log1mexp` are
// computed by their formulas from the payload's `log`, `exp`, `+`, `-`,
// `negate` and `fromInteger`; the pair results of `quotRem`, `divMod` and
// `properFraction` have a deferred form in `Data::Tagged` whose components
// are computed when demanded (the interfaces' own forms give C++ pairs); and
// the storage size and alignment are the payload's, computed without a value.

#include <optional>
#include <utility>
#include <vector>

#include <Data/Bits.hpp>
#include <Data/Enum.hpp>
#include <Data/Integer.hpp>
#include <Data/Ix.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Num.hpp>
#include <Foreign/Storable.hpp>

namespace tarnik {

namespace Data::Tagged {

// A declaration is enough here because the templates below touch `unTagged` and build `Tagged<S,
// B>` as dependent code. The full definition has to be visible where one of them is instantiated.
template <class S, class B>
struct Tagged;

// The deferred pair of `quotRem`: one shared application of the payload's
// operation, each component selected from it when demanded. A zero divisor
// raises only then.
template <class S, class B>
std::pair<tarnik::Data::Lazy::Lazy<Tagged<S, B>>, tarnik::Data::Lazy::Lazy<Tagged<S, B>>> quotRem(const Tagged<S, B>& a,
                                                                                  const Tagged<S, B>& b) {
  // The payloads are copied into the closure, since `a` and `b` are references that may be gone by
  // the time a component is demanded.
  auto r = tarnik::Data::Lazy::delay([x = a.unTagged, y = b.unTagged] { return tarnik::Data::Num::Integral<B>::quotRem(x, y); });
  // Both closures hold `r`, so demanding the quotient and then the remainder goes through the same
  // delayed pair. For 17 and 5 that pair is 3 and 2, and each component gets its tag when it is
  // read.
  return {tarnik::Data::Lazy::delay([r] { return Tagged<S, B>{r->first}; }),
          tarnik::Data::Lazy::delay([r] { return Tagged<S, B>{r->second}; })};
}
template <class S, class B>
std::pair<tarnik::Data::Lazy::Lazy<Tagged<S, B>>, tarnik::Data::Lazy::Lazy<Tagged<S, B>>> divMod(const Tagged<S, B>& a,
                                                                                 const Tagged<S, B>& b) {
  // Same scheme as `quotRem`, with the payload's `divMod` as the delayed step; the operands are
  // again held by copy.
  auto r = tarnik::Data::Lazy::delay([x = a.unTagged, y = b.unTagged] { return tarnik::Data::Num::Integral<B>::divMod(x, y); });
  return {tarnik::Data::Lazy::delay([r] { return Tagged<S, B>{r->first}; }),
          tarnik::Data::Lazy::delay([r] { return Tagged<S, B>{r->second}; })};
}
// The integral part unwrapped, the fractional part tagged.
template <class N, class S, class B>
std::pair<tarnik::Data::Lazy::Lazy<N>, tarnik::Data::Lazy::Lazy<Tagged<S, B>>> properFraction(const Tagged<S, B>& x) {
  // `N` appears in no parameter, so the caller has to name it, and it stands first so that `S` and
  // `B` can still be deduced. The word `template` is needed because `RealFrac<B>` depends on `B`.
  // A payload of 3.75 gives a plain 3 and a tagged 0.75.
  auto r = tarnik::Data::Lazy::delay([v = x.unTagged] { return tarnik::Data::Num::RealFrac<B>::template properFraction<N>(v); });
  return {tarnik::Data::Lazy::delay([r] { return r->first; }), tarnik::Data::Lazy::delay([r] { return Tagged<S, B>{r->second}; })};
}

// Both operands share one `S` and one `B`, so adding values with different tags fails deduction
// and does not compile. A call can be a constant expression when the payload's operation can.
template <class S, tarnik::Data::Num::IsNum B>
constexpr Tagged<S, B> operator+(const Tagged<S, B>& a, const Tagged<S, B>& b) {
  return {tarnik::Data::Num::Num<B>::opPlus(a.unTagged, b.unTagged)};
}
template <class S, tarnik::Data::Num::IsNum B>
constexpr Tagged<S, B> operator-(const Tagged<S, B>& a, const Tagged<S, B>& b) {
  return {tarnik::Data::Num::Num<B>::opMinus(a.unTagged, b.unTagged)};
}
template <class S, tarnik::Data::Num::IsNum B>
constexpr Tagged<S, B> operator*(const Tagged<S, B>& a, const Tagged<S, B>& b) {
  return {tarnik::Data::Num::Num<B>::opStar(a.unTagged, b.unTagged)};
}
// Told apart from subtraction by its single operand; it uses the payload's `negate` and not a
// subtraction from zero.
template <class S, tarnik::Data::Num::IsNum B>
constexpr Tagged<S, B> operator-(const Tagged<S, B>& a) {
  return {tarnik::Data::Num::Num<B>::negate(a.unTagged)};
}
// The stricter constraint keeps `/` away from payloads that have `Num` but not `Fractional`.
template <class S, tarnik::Data::Num::IsFractional B>
constexpr Tagged<S, B> operator/(const Tagged<S, B>& a, const Tagged<S, B>& b) {
  return {tarnik::Data::Num::Fractional<B>::opSlash(a.unTagged, b.unTagged)};
}

}  // namespace Data::Tagged

// Both macros expect `T` and `B` from the specialisation they are expanded in. `I<B>` names the
// payload's specialisation even inside `I<Tagged<S, B>>`, so the call moves down one layer and
// does not recurse into itself. Macros ignore namespaces, hence the `#undef` pair at the end.
#define TARNIK_TAGGED_UNARY(I, op) \
  static T op(const T& x) { return {I<B>::op(x.unTagged)}; }
#define TARNIK_TAGGED_BINARY(I, op) \
  static T op(const T& x, const T& y) { return {I<B>::op(x.unTagged, y.unTagged)}; }

namespace Data::Num {

template <class S, IsNum B>
struct Num<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  TARNIK_TAGGED_BINARY(Num, opPlus)
  TARNIK_TAGGED_BINARY(Num, opMinus)
  TARNIK_TAGGED_BINARY(Num, opStar)
  TARNIK_TAGGED_UNARY(Num, negate)
  TARNIK_TAGGED_UNARY(Num, abs)
  TARNIK_TAGGED_UNARY(Num, signum)
  static T fromInteger(const Integer& n) { return {Num<B>::fromInteger(n)}; }
};

// The pair functions here run the payload's operation at the call, unlike the deferred ones in
// `Data::Tagged`. Whatever the payload does for a zero divisor therefore happens at once.
template <class S, IsIntegral B>
struct Integral<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  TARNIK_TAGGED_BINARY(Integral, quot)
  TARNIK_TAGGED_BINARY(Integral, rem)
  TARNIK_TAGGED_BINARY(Integral, div)
  TARNIK_TAGGED_BINARY(Integral, mod)
  static std::pair<T, T> quotRem(const T& a, const T& b) {
    // `auto` without a reference makes a local pair, so the moves below empty that pair and leave
    // the operands alone.
    auto [q, r] = Integral<B>::quotRem(a.unTagged, b.unTagged);
    return {T{std::move(q)}, T{std::move(r)}};
  }
  static std::pair<T, T> divMod(const T& a, const T& b) {
    auto [q, r] = Integral<B>::divMod(a.unTagged, b.unTagged);
    return {T{std::move(q)}, T{std::move(r)}};
  }
  // The result is a plain `Integer`; the tag is dropped.
  static Integer toInteger(const T& x) { return Integral<B>::toInteger(x.unTagged); }
};

template <class S, IsFractional B>
struct Fractional<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  TARNIK_TAGGED_BINARY(Fractional, opSlash)
  TARNIK_TAGGED_UNARY(Fractional, recip)
  template <class R>
  static T fromRational(const R& r)
    requires requires { Fractional<B>::fromRational(r); }
  {
    // The `requires` clause offers this overload just for those `R` that the payload's
    // `fromRational` accepts, so generic code can test for it without a hard error in this body.
    return {Fractional<B>::fromRational(r)};
  }
};

template <class S, IsFloating B>
struct Floating<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  static T pi() { return {Floating<B>::pi()}; }
  TARNIK_TAGGED_UNARY(Floating, exp)
  TARNIK_TAGGED_UNARY(Floating, log)
  TARNIK_TAGGED_UNARY(Floating, sqrt)
  TARNIK_TAGGED_BINARY(Floating, opStarStar)
  TARNIK_TAGGED_BINARY(Floating, logBase)
  TARNIK_TAGGED_UNARY(Floating, sin)
  TARNIK_TAGGED_UNARY(Floating, cos)
  TARNIK_TAGGED_UNARY(Floating, tan)
  TARNIK_TAGGED_UNARY(Floating, asin)
  TARNIK_TAGGED_UNARY(Floating, acos)
  TARNIK_TAGGED_UNARY(Floating, atan)
  TARNIK_TAGGED_UNARY(Floating, sinh)
  TARNIK_TAGGED_UNARY(Floating, cosh)
  TARNIK_TAGGED_UNARY(Floating, tanh)
  TARNIK_TAGGED_UNARY(Floating, asinh)
  TARNIK_TAGGED_UNARY(Floating, acosh)
  TARNIK_TAGGED_UNARY(Floating, atanh)
  // By their formulas; the payload's own four are never called.
  static T log1p(const T& x) { return {Floating<B>::log(Num<B>::opPlus(one(), x.unTagged))}; }
  // The payload's type rounds the exponential before one is taken away. With a binary64 payload of
  // 1e-20, `exp` gives 1 and the result is 0; `log1p` likewise takes the logarithm of a sum
  // already rounded to 1.
  static T expm1(const T& x) { return {Num<B>::opMinus(Floating<B>::exp(x.unTagged), one())}; }
  static T log1pexp(const T& x) {
    // For a payload of 0 this is the logarithm of 1 + 1, about 0.693.
    return {Floating<B>::log(Num<B>::opPlus(one(), Floating<B>::exp(x.unTagged)))};
  }
  static T log1mexp(const T& x) {
    // The difference is formed by adding the negated exponential. For -1 that is 1 - 0.368 =
    // 0.632, whose logarithm is about -0.459. A real result needs a negative argument, because at
    // 0 the logarithm's operand is already 0.
    return {Floating<B>::log(Num<B>::opPlus(one(), Num<B>::negate(Floating<B>::exp(x.unTagged))))};
  }

 private:
  // Built through the payload's `fromInteger`, so the formulas need no conversion from a C++
  // literal to `B`.
  static B one() { return Num<B>::fromInteger(Integer(1)); }
};

template <class S, IsRealFrac B>
struct RealFrac<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  template <class N>
  static std::pair<N, T> properFraction(const T& x) {
    // Computed at the call, in contrast to the deferred form. The integral part leaves without a
    // tag because `N` is the caller's own type.
    auto [n, f] = RealFrac<B>::template properFraction<N>(x.unTagged);
    return {std::move(n), T{std::move(f)}};
  }
  template <class N>
  static N truncate(const T& x) {
    return RealFrac<B>::template truncate<N>(x.unTagged);
  }
  // How ties are resolved is left to the payload; this and its three neighbours return the
  // untagged `N` as it comes.
  template <class N>
  static N round(const T& x) {
    return RealFrac<B>::template round<N>(x.unTagged);
  }
  template <class N>
  static N ceiling(const T& x) {
    return RealFrac<B>::template ceiling<N>(x.unTagged);
  }
  template <class N>
  static N floor(const T& x) {
    return RealFrac<B>::template floor<N>(x.unTagged);
  }
};

template <class S, IsRealFloat B>
struct RealFloat<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  // This and the next two take no argument: the type `B` alone selects the answer, so no tagged
  // value has to exist.
  static Int floatRadix() { return RealFloat<B>::floatRadix(); }
  static Int floatDigits() { return RealFloat<B>::floatDigits(); }
  static std::pair<Int, Int> floatRange() { return RealFloat<B>::floatRange(); }
  static bool isNaN(const T& x) { return RealFloat<B>::isNaN(x.unTagged); }
  static bool isInfinite(const T& x) { return RealFloat<B>::isInfinite(x.unTagged); }
  static bool isDenormalized(const T& x) { return RealFloat<B>::isDenormalized(x.unTagged); }
  static bool isNegativeZero(const T& x) { return RealFloat<B>::isNegativeZero(x.unTagged); }
  static bool isIEEE(const T& x) { return RealFloat<B>::isIEEE(x.unTagged); }
  static Int exponent(const T& x) { return RealFloat<B>::exponent(x.unTagged); }
  TARNIK_TAGGED_UNARY(RealFloat, significand)
  static T scaleFloat(Int n, const T& x) { return {RealFloat<B>::scaleFloat(n, x.unTagged)}; }
  TARNIK_TAGGED_BINARY(RealFloat, atan2)
  template <class... A>
  static auto decodeFloat(const T& x)
    requires requires { RealFloat<B>::decodeFloat(x.unTagged); }
  {
    // The return type is deduced from the payload's result, which is passed on untagged. The
    // template pack above is deduced as empty, so callers write no template arguments.
    return RealFloat<B>::decodeFloat(x.unTagged);
  }
  template <class M>
  static T encodeFloat(const M& m, Int e)
    requires requires { RealFloat<B>::encodeFloat(m, e); }
  {
    // `M` is deduced from the mantissa argument and has to be a type the payload's `encodeFloat`
    // takes; otherwise this overload drops out.
    return {RealFloat<B>::encodeFloat(m, e)};
  }
};

}  // namespace Data::Num

namespace Data::Enum {

template <class S, IsBounded B>
struct Bounded<tarnik::Data::Tagged::Tagged<S, B>> {
  // With no argument to carry the tag, `S` comes from the specialisation the caller names.
  static tarnik::Data::Tagged::Tagged<S, B> minBound() { return {Bounded<B>::minBound()}; }
  static tarnik::Data::Tagged::Tagged<S, B> maxBound() { return {Bounded<B>::maxBound()}; }
};

// The payload's enumerations, each element read as a tagged value.
template <class S, IsEnum B>
struct Enum<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  // Stepping past the last or first value has whatever outcome the payload's `succ` or `pred`
  // gives it; no bound is tested here.
  TARNIK_TAGGED_UNARY(Enum, succ)
  TARNIK_TAGGED_UNARY(Enum, pred)
  static T toEnum(Int n) { return {Enum<B>::toEnum(n)}; }
  static Int fromEnum(const T& x) { return Enum<B>::fromEnum(x.unTagged); }
  static tarnik::Data::List::List<T> enumFrom(const T& x) { return wrap(Enum<B>::enumFrom(x.unTagged)); }
  static tarnik::Data::List::List<T> enumFromThen(const T& x, const T& y) {
    return wrap(Enum<B>::enumFromThen(x.unTagged, y.unTagged));
  }
  static tarnik::Data::List::List<T> enumFromTo(const T& x, const T& y) {
    return wrap(Enum<B>::enumFromTo(x.unTagged, y.unTagged));
  }
  static tarnik::Data::List::List<T> enumFromThenTo(const T& x, const T& y, const T& z) {
    return wrap(Enum<B>::enumFromThenTo(x.unTagged, y.unTagged, z.unTagged));
  }

 private:
  // Brings the payload's enumeration to one list type, whether it arrives as a `List<B>` or as
  // another range. `xs` is taken by value so that either branch can move from it.
  template <class R>
  static tarnik::Data::List::List<T> wrap(R xs) {
    if constexpr (std::is_same_v<R, tarnik::Data::List::List<B>>) {
      return tarnik::Data::List::map([](const B& b) { return T{b}; }, std::move(xs));
    } else {
      // The range moves to shared storage because the generator outlives this call and may be
      // copied. Holding `it` in the closure keeps the elements alive for as long as the iterator
      // in `pos` refers to them.
      auto it = std::make_shared<R>(std::move(xs));
      // Taken from the stored range after the move; an iterator into `xs` would refer to a local
      // that ends with this function. Copies of the generator share this one position.
      auto pos = std::make_shared<decltype(std::ranges::begin(*it))>(std::ranges::begin(*it));
      return tarnik::Data::List::fromGenerator([it, pos]() -> std::optional<T> {
        // Tested before the element is read, so an empty range ends on the first call. At the end
        // the position stays put, and further calls give `nullopt` again. A range of 1, 2, 3
        // yields three values and ends on the fourth call.
        if (*pos == std::ranges::end(*it)) return std::nullopt;
        // The element is copied out before the step, since advancing some iterators invalidates
        // what they referred to.
        T t{*(*pos)};
        ++*pos;
        return t;
      });
    }
  }
};

}  // namespace Data::Enum

namespace Data::Bits {

template <class S, class B>
  requires IsBits<B>
struct Bits<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  // `xor_` carries its underscore because `xor` is an operator token in C++.
  TARNIK_TAGGED_BINARY(Bits, opDotAmpDot)
  TARNIK_TAGGED_BINARY(Bits, opDotBarDot)
  TARNIK_TAGGED_BINARY(Bits, xor_)
  TARNIK_TAGGED_UNARY(Bits, complement)
  static T zeroBits() { return {Bits<B>::zeroBits()}; }
  // Bit positions and shift counts stay plain `Int` throughout; just the value operated on carries
  // a tag.
  static T bit(Int i) { return {Bits<B>::bit(i)}; }
  static T setBit(const T& x, Int i) { return {Bits<B>::setBit(x.unTagged, i)}; }
  static T clearBit(const T& x, Int i) { return {Bits<B>::clearBit(x.unTagged, i)}; }
  static T complementBit(const T& x, Int i) { return {Bits<B>::complementBit(x.unTagged, i)}; }
  static bool testBit(const T& x, Int i) { return Bits<B>::testBit(x.unTagged, i); }
  static std::optional<Int> bitSizeMaybe() { return Bits<B>::bitSizeMaybe(); }
  static Int bitSize() { return Bits<B>::bitSize(); }
  static bool isSigned() { return Bits<B>::isSigned(); }
  static T shift(const T& x, Int n) { return {Bits<B>::shift(x.unTagged, n)}; }
  static T shiftL(const T& x, Int n) { return {Bits<B>::shiftL(x.unTagged, n)}; }
  static T shiftR(const T& x, Int n) { return {Bits<B>::shiftR(x.unTagged, n)}; }
  // Kept apart from `shiftL` so that the payload's own unsafe variant is reached. Any limit the
  // payload sets on `n` becomes the caller's duty, as nothing is tested here.
  static T unsafeShiftL(const T& x, Int n) { return {Bits<B>::unsafeShiftL(x.unTagged, n)}; }
  static T unsafeShiftR(const T& x, Int n) { return {Bits<B>::unsafeShiftR(x.unTagged, n)}; }
  static T rotate(const T& x, Int n) { return {Bits<B>::rotate(x.unTagged, n)}; }
  static T rotateL(const T& x, Int n) { return {Bits<B>::rotateL(x.unTagged, n)}; }
  static T rotateR(const T& x, Int n) { return {Bits<B>::rotateR(x.unTagged, n)}; }
  static Int popCount(const T& x) { return Bits<B>::popCount(x.unTagged); }
};

// `IsBits` alone does not suffice: the payload must also have a usable `finiteBitSize`, so a
// payload with bit operations but no fixed width gets `Bits` and not this.
template <class S, class B>
  requires IsBits<B> && requires(const B& x) { FiniteBits<B>::finiteBitSize(); }
struct FiniteBits<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  static Int finiteBitSize() { return FiniteBits<B>::finiteBitSize(); }
  static Int countLeadingZeros(const T& x) { return FiniteBits<B>::countLeadingZeros(x.unTagged); }
  static Int countTrailingZeros(const T& x) { return FiniteBits<B>::countTrailingZeros(x.unTagged); }
};

}  // namespace Data::Bits

namespace Data::Ix {

template <class S, IsIx B>
struct Ix<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  // Removes the tag from both ends, keeping lower first and upper second. The other functions pass
  // their bounds through here, so the payload sees an ordinary `Bounds<B>`.
  static Bounds<B> payloads(const Bounds<T>& b) { return {b.first.unTagged, b.second.unTagged}; }
  static std::vector<T> range(const Bounds<T>& b) {
    std::vector<T> out;
    // The elements are moved out of the payload's result, in its order. Integer bounds 2 and 5
    // give tagged 2, 3, 4, 5, and an empty result gives an empty vector.
    for (auto& i : Ix<B>::range(payloads(b))) out.push_back(T{std::move(i)});
    return out;
  }
  static Int index(const Bounds<T>& b, const T& i) { return Ix<B>::index(payloads(b), i.unTagged); }
  // A separate forward from `index`, so an index outside the bounds meets the payload's unsafe
  // behaviour with no test added here.
  static Int unsafeIndex(const Bounds<T>& b, const T& i) { return Ix<B>::unsafeIndex(payloads(b), i.unTagged); }
  static bool inRange(const Bounds<T>& b, const T& i) { return Ix<B>::inRange(payloads(b), i.unTagged); }
  static Int rangeSize(const Bounds<T>& b) { return Ix<B>::rangeSize(payloads(b)); }
  static Int unsafeRangeSize(const Bounds<T>& b) { return Ix<B>::unsafeRangeSize(payloads(b)); }
};

}  // namespace Data::Ix

namespace Foreign::Storable {

// A tagged value occupies exactly its payload's bytes.
template <class S, IsStorable B>
struct Storable<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  // Must stay equal to the payload's size, since the element functions below step through memory
  // by the payload's stride.
  static constexpr Int sizeOf() { return Storable<B>::sizeOf(); }
  static constexpr Int alignment() { return Storable<B>::alignment(); }
  // The cast changes the pointer's type and not its address. Memory is read as a `B` and tagged
  // afterwards, so it is not accessed as a `T`.
  static T peek(Ptr<T> p) { return {Storable<B>::peek(Foreign::Ptr::castPtr<B>(p))}; }
  static void poke(Ptr<T> p, const T& x) { Storable<B>::poke(Foreign::Ptr::castPtr<B>(p), x.unTagged); }
  // `i` counts elements, not bytes: with a 4-byte payload, element 3 starts at byte 12.
  static T peekElemOff(Ptr<T> p, Int i) { return {Storable<B>::peekElemOff(Foreign::Ptr::castPtr<B>(p), i)}; }
  static void pokeElemOff(Ptr<T> p, Int i, const T& x) { Storable<B>::pokeElemOff(Foreign::Ptr::castPtr<B>(p), i, x.unTagged); }
  // `off` is in bytes, and the untyped pointer goes to the payload without a cast.
  static T peekByteOff(Ptr<void> p, Int off) { return {Storable<B>::peekByteOff(p, off)}; }
  static void pokeByteOff(Ptr<void> p, Int off, const T& x) { Storable<B>::pokeByteOff(p, off, x.unTagged); }
};

}  // namespace Foreign::Storable

#undef TARNIK_TAGGED_UNARY
#undef TARNIK_TAGGED_BINARY

}  // namespace tarnik

#pragma once
// Floor logarithms of whole numbers: the largest k with base^k <= n.
//
// Each checked form rejects arguments outside its domain with an error that
// names the operation; a `Prime` form never fails and gives a fixed value
// outside the domain, as each comment says.

#include <concepts>
#include <cstdint>
#include <span>
#include <type_traits>

#include <Data/Integer.hpp>
#include <Numeric/Natural.hpp>

namespace tarnik {

namespace Math::NumberTheory::Logarithms {

using Data::Int::Int;
using Data::Integer::Integer;
using Numeric::Natural::Natural;
using Word = std::uint64_t;

// The arguments the forms of an Int take: the signed integer types that an
// Int holds exactly. Whatever else converts to an Int (an unsigned word, an
// enumeration, an atomic, a class with a conversion, a wider or a floating
// value) is refused where it is written: C++ would convert it silently, an
// unsigned word to a negative Int from 2^63 on, a wider value truncated.
template <class T>
concept SignedMachineInteger = std::signed_integral<T> && sizeof(T) <= sizeof(Int);
// A, an argument's type as a forwarding reference gives it, so that a
// conversion of a non-const object counts too.
template <class A>
concept NotASignedMachineInteger = std::convertible_to<A, Int> && !SignedMachineInteger<std::remove_cvref_t<A>>;
// What the forms of a Word refuse: a value wider than a Word or not an
// integer or an enumeration (a floating value), which C++ would truncate,
// and a class that reaches a Word only through such a value or a signed one
// (its conversion to a double or an __int128 would be truncated as well): a
// class is taken where it converts to a Word without narrowing.
template <class A>
concept ConvertsToAWordWithoutNarrowing = requires(A&& a) { Word{static_cast<A&&>(a)}; };
template <class A, class T = std::remove_cvref_t<A>>
concept NotAWord = std::convertible_to<A, Word> &&
                   (std::is_class_v<T> ? !ConvertsToAWordWithoutNarrowing<A>
                                       : !((std::is_integral_v<T> || std::is_enum_v<T>) && sizeof(T) <= sizeof(Word)));

// Never defined: the result of the forms that refuse such an argument. The
// name says what to call instead.
namespace refusal {
template <class T>
struct intLog2_takes_a_signed_Int_call_wordLog2_for_an_unsigned_word;
template <class T>
struct intLog2Prime_takes_a_signed_Int_call_wordLog2Prime_for_an_unsigned_word;
template <class T>
struct integerLog10Prime_takes_a_signed_Int_convert_an_unsigned_word_to_Integer;
template <class T>
struct wordLog2_takes_a_word_of_at_most_64_bits_convert_a_wider_or_floating_value_yourself;
template <class T>
struct wordLog2Prime_takes_a_word_of_at_most_64_bits_convert_a_wider_or_floating_value_yourself;
}  // namespace refusal

// Base 2 of machine values: 63 minus the leading zero bits, so 0 gives -1 and
// a negative Int gives 63. The checked forms reject 0 (and negative values).
Int intLog2(Int n);
Int intLog2Prime(Int n);
template <NotASignedMachineInteger A>
refusal::intLog2_takes_a_signed_Int_call_wordLog2_for_an_unsigned_word<std::remove_cvref_t<A>> intLog2(A&& n);
template <NotASignedMachineInteger A>
refusal::intLog2Prime_takes_a_signed_Int_call_wordLog2Prime_for_an_unsigned_word<std::remove_cvref_t<A>> intLog2Prime(
    A&& n);
Int wordLog2(Word n);
Int wordLog2Prime(Word n);
template <NotAWord A>
refusal::wordLog2_takes_a_word_of_at_most_64_bits_convert_a_wider_or_floating_value_yourself<std::remove_cvref_t<A>>
wordLog2(A&& n);
template <NotAWord A>
refusal::wordLog2Prime_takes_a_word_of_at_most_64_bits_convert_a_wider_or_floating_value_yourself<std::remove_cvref_t<A>>
wordLog2Prime(A&& n);

// Base 2 of integers: the bit length minus one; the Prime form gives 0 for
// 0 and every negative value.
Int integerLog2(const Integer& n);
Int integerLog2Prime(const Integer& n);
Int naturalLog2(const Natural& n);

// Base 10. The Prime forms give 0 for every argument below 10.
Int integerLog10(const Integer& n);
Int integerLog10Prime(const Integer& n);
Int integerLog10Prime(Int n);
// The magnitude of an integer of at least 2^63: its 64-bit limbs, least
// significant first, the top one not zero.
Int integerLog10Prime(std::span<const Word> limbs);
template <NotASignedMachineInteger A>
refusal::integerLog10Prime_takes_a_signed_Int_convert_an_unsigned_word_to_Integer<std::remove_cvref_t<A>>
integerLog10Prime(A&& n);
Int naturalLog10(const Natural& n);
Int naturalLog10Prime(const Natural& n);

// Any base, base first. The checked forms reject an argument below 1 first,
// then a base below 2. The Prime forms give 0 for every argument below the
// base, and 0 for every base below 2.
Int integerLogBase(const Integer& b, const Integer& n);
Int integerLogBasePrime(const Integer& b, const Integer& n);
Int naturalLogBase(const Natural& b, const Natural& n);
Int naturalLogBasePrime(const Natural& b, const Natural& n);

}  // namespace Math::NumberTheory::Logarithms

}  // namespace tarnik

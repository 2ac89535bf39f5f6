#pragma once
// Floor logarithms of whole numbers: the largest k with base^k <= n.
//
// Each checked form rejects arguments outside its domain with an error that
// names the operation; a `Prime` form never fails and gives a fixed value
// outside the domain, as each comment says.

#include <concepts>
#include <cstdint>
#include <span>

#include <Data/Integer.hpp>
#include <Numeric/Natural.hpp>

namespace tarnik {

namespace Math::NumberTheory::Logarithms {

using Data::Int::Int;
using Data::Integer::Integer;
using Numeric::Natural::Natural;
using Word = std::uint64_t;

// Never defined: the result of the forms that refuse an unsigned argument
// where it is written, since C++ would convert it to an Int, negative from
// 2^63 on. The name says what to call instead.
namespace refusal {
template <class T>
struct intLog2_takes_a_signed_Int_call_wordLog2_for_an_unsigned_word;
template <class T>
struct intLog2Prime_takes_a_signed_Int_call_wordLog2Prime_for_an_unsigned_word;
template <class T>
struct integerLog10Prime_takes_a_signed_Int_convert_an_unsigned_word_to_Integer;
}  // namespace refusal

// Base 2 of machine values: 63 minus the leading zero bits, so 0 gives -1 and
// a negative Int gives 63. The checked forms reject 0 (and negative values).
Int intLog2(Int n);
Int intLog2Prime(Int n);
template <std::unsigned_integral T>
refusal::intLog2_takes_a_signed_Int_call_wordLog2_for_an_unsigned_word<T> intLog2(T n);
template <std::unsigned_integral T>
refusal::intLog2Prime_takes_a_signed_Int_call_wordLog2Prime_for_an_unsigned_word<T> intLog2Prime(T n);
Int wordLog2(Word n);
Int wordLog2Prime(Word n);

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
template <std::unsigned_integral T>
refusal::integerLog10Prime_takes_a_signed_Int_convert_an_unsigned_word_to_Integer<T> integerLog10Prime(T n);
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

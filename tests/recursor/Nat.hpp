#pragma once
// The natural numbers as a fixed point of the optional-value functor, shared
// by the recursion-scheme tests.
#include <Data/Recursor.hpp>

#include <optional>

#include <Data/Maybe.hpp>

namespace tarnik::recursortest {

using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::Maybe::Maybe;
using namespace Data::Recursor;
using Nat = Fix<Maybe>;

// n as a chain of n `Just` layers ending in `Nothing`.
inline auto down = [](Int n) { return n == 0 ? std::optional<Int>() : std::optional<Int>(n - 1); };
inline auto count = [](const std::optional<Lazy<Int>>& l) { return l ? 1 + **l : Int(0); };

inline Nat nat(Int n) { return unfoldFix(down, n); }

}  // namespace tarnik::recursortest

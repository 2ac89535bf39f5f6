#pragma once
// Equality and ordering of pure bundles. Equality decides from the hints
// without pulling when they prove different lengths; ordering never reads
// them. Element relations get the first bundle's element first.

#include <Data/Eq.hpp>
#include <Data/Ord.hpp>
#include <Data/Raduda/Fusion/Bundle/Folds.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle {

using Mo::cmpBy;
using Mo::eqBy;

template <APureBundle A, APureBundle B>
bool eq(const A& a, const B& b) {
  return Mo::eqBy([](const auto& x, const auto& y) { return Data::Eq::opEqualEqual(x, y); }, a, b);
}

template <APureBundle A, APureBundle B>
Data::Ord::Ordering cmp(const A& a, const B& b) {
  return Mo::cmpBy([](const auto& x, const auto& y) { return Data::Ord::compare(x, y); }, a, b);
}

}  // namespace Data::Raduda::Fusion::Bundle

// The operators of pure bundles sit beside the bundle type, where argument-
// dependent lookup finds them; the platform's equality and ordering
// interfaces take them up.
namespace Data::Raduda::Fusion::Bundle::Monadic {

template <class A, class B>
  requires(::tarnik::Data::Raduda::Fusion::Bundle::APureBundle<A> && ::tarnik::Data::Raduda::Fusion::Bundle::APureBundle<B>)
bool operator==(const A& a, const B& b) {
  return ::tarnik::Data::Raduda::Fusion::Bundle::eq(a, b);
}
template <class A, class B>
  requires(::tarnik::Data::Raduda::Fusion::Bundle::APureBundle<A> && ::tarnik::Data::Raduda::Fusion::Bundle::APureBundle<B>)
bool operator!=(const A& a, const B& b) {
  return !::tarnik::Data::Raduda::Fusion::Bundle::eq(a, b);
}
template <class A, class B>
  requires(::tarnik::Data::Raduda::Fusion::Bundle::APureBundle<A> && ::tarnik::Data::Raduda::Fusion::Bundle::APureBundle<B>)
bool operator<(const A& a, const B& b) {
  return ::tarnik::Data::Raduda::Fusion::Bundle::cmp(a, b) == Data::Ord::LT;
}
template <class A, class B>
  requires(::tarnik::Data::Raduda::Fusion::Bundle::APureBundle<A> && ::tarnik::Data::Raduda::Fusion::Bundle::APureBundle<B>)
bool operator<=(const A& a, const B& b) {
  return ::tarnik::Data::Raduda::Fusion::Bundle::cmp(a, b) != Data::Ord::GT;
}
template <class A, class B>
  requires(::tarnik::Data::Raduda::Fusion::Bundle::APureBundle<A> && ::tarnik::Data::Raduda::Fusion::Bundle::APureBundle<B>)
bool operator>(const A& a, const B& b) {
  return ::tarnik::Data::Raduda::Fusion::Bundle::cmp(a, b) == Data::Ord::GT;
}
template <class A, class B>
  requires(::tarnik::Data::Raduda::Fusion::Bundle::APureBundle<A> && ::tarnik::Data::Raduda::Fusion::Bundle::APureBundle<B>)
bool operator>=(const A& a, const B& b) {
  return ::tarnik::Data::Raduda::Fusion::Bundle::cmp(a, b) != Data::Ord::LT;
}

}  // namespace Data::Raduda::Fusion::Bundle::Monadic

namespace Data::Raduda::Fusion::Bundle {

// The first bundle when it compares greater, else the second.
template <APureBundle B>
const B& max(const B& a, const B& b) {
  return Bundle::cmp(a, b) == Data::Ord::GT ? a : b;
}
// The second bundle when the first compares greater, else the first.
template <APureBundle B>
const B& min(const B& a, const B& b) {
  return Bundle::cmp(a, b) == Data::Ord::GT ? b : a;
}

}  // namespace Data::Raduda::Fusion::Bundle

}  // namespace tarnik

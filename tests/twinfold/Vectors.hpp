/*
 * Routes both container kinds through `Data::List::toVector`: a Raduda becomes a List first, and a
 * list of lists is converted row by row.
 */
#pragma once
// Containers of the tests as vectors, for comparison.
#include <Data/List.hpp>
#include <Data/Raduda.hpp>

#include <vector>

namespace tarnik::testsupport {

template <class A>
std::vector<A> vec(const Data::List::List<A>& xs) {
  return Data::List::toVector(xs);
}
template <class A>
std::vector<A> vec(const Data::Raduda::Raduda<A>& xs) {
  return Data::List::toVector(Data::Raduda::toList(xs));
}
// Goes one level deep; elements of the inner lists stay unchanged.
template <class A>
std::vector<std::vector<A>> vecs(const Data::List::List<Data::List::List<A>>& xss) {
  std::vector<std::vector<A>> out;
  for (const auto& xs : xss) out.push_back(vec(xs));
  return out;
}

}  // namespace tarnik::testsupport

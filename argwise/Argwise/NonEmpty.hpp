/*
 * Repeats a parser one or more times through `someU` and rebuilds the untyped results as a typed
 * non-empty list.
 */
#pragma once
// One or more occurrences, as a non-empty list.
#include <Argwise/Types.hpp>
#include <Data/List/NonEmpty.hpp>

namespace tarnik {

namespace Argwise::NonEmpty {

using namespace Argwise::Types;

template <class A>
Parser<Data::List::NonEmpty::NonEmpty<A>> some1(const Parser<A>& p) {
  using NE = Data::List::NonEmpty::NonEmpty<A>;
  return Parser<NE>(someU(p.untyped(), [](std::vector<Value> vs) {
    std::vector<A> xs = Types::detail::unboxAll<A>(vs);
    // `someU` runs p once before it repeats, so vs holds at least one value here.
    A head = xs.front();
    xs.erase(xs.begin());
    return NilP(box(Data::List::NonEmpty::opColonBar<A>(Data::Lazy::ready(std::move(head)), Data::List::fromVector(std::move(xs)))));
  }));
}

}  // namespace Argwise::NonEmpty

}  // namespace tarnik

#pragma once
// The public face of the hash map whose values are evaluated before they are
// stored: the same map type, the value-strict operations of
// Data.HashMap.Internal.Strict, and the operations that store no new value.

#include <Data/HashMap/Internal/Strict.hpp>

namespace tarnik {

namespace Data::HashMap::Strict {

using Internal::HashMap;

using Internal::Strict::adjust;
using Internal::Strict::alter;
using Internal::Strict::alterF;
using Internal::Strict::differenceWith;
using Internal::Strict::fromList;
using Internal::Strict::fromListWith;
using Internal::Strict::fromListWithKey;
using Internal::Strict::insert;
using Internal::Strict::insertWith;
using Internal::Strict::intersectionWith;
using Internal::Strict::intersectionWithKey;
using Internal::Strict::map;
using Internal::Strict::mapMaybe;
using Internal::Strict::mapMaybeWithKey;
using Internal::Strict::mapWithKey;
using Internal::Strict::singleton;
using Internal::Strict::traverseWithKey;
using Internal::Strict::unionWith;
using Internal::Strict::unionWithKey;
using Internal::Strict::update;

using Internal::compose;
using Internal::delete_;
using Internal::difference;
using Internal::elems;
using Internal::empty;
using Internal::filter;
using Internal::filterWithKey;
using Internal::findWithDefault;
using Internal::foldl;
using Internal::foldlPrime;
using Internal::foldlWithKey;
using Internal::foldlWithKeyPrime;
using Internal::foldMapWithKey;
using Internal::foldr;
using Internal::foldrPrime;
using Internal::foldrWithKey;
using Internal::foldrWithKeyPrime;
using Internal::intersection;
using Internal::isSubmapOf;
using Internal::isSubmapOfBy;
using Internal::keys;
// The value held for a key, in the deferred cell the map holds it in:
// `std::optional<Lazy<V>>`, read with `.force()`:
//   if (auto n = lookup(k, m)) use(n->force());
using Internal::lookup;
using Internal::lookupDefault;
using Internal::member;
using Internal::null;
using Internal::opBang;
using Internal::opBangQuery;
using Internal::size;
using Internal::toList;
using Internal::union_;
using Internal::unions;

}  // namespace Data::HashMap::Strict

}  // namespace tarnik

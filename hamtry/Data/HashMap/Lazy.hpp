#pragma once
// The public face of the hash map whose values stay deferred: the map type
// and its operations, re-exported from Data.HashMap.Internal.

#include <Data/HashMap/Internal.hpp>

namespace tarnik {

namespace Data::HashMap::Lazy {

using Internal::HashMap;

using Internal::adjust;
using Internal::alter;
using Internal::alterF;
using Internal::compose;
using Internal::delete_;
using Internal::difference;
using Internal::differenceWith;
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
using Internal::fromList;
using Internal::fromListWith;
using Internal::fromListWithKey;
using Internal::insert;
using Internal::insertWith;
using Internal::intersection;
using Internal::intersectionWith;
using Internal::intersectionWithKey;
using Internal::isSubmapOf;
using Internal::isSubmapOfBy;
using Internal::keys;
using Internal::lookup;
using Internal::lookupDefault;
using Internal::map;
using Internal::mapKeys;
using Internal::mapMaybe;
using Internal::mapMaybeWithKey;
using Internal::mapWithKey;
using Internal::member;
using Internal::null;
using Internal::opBang;
using Internal::opBangQuery;
using Internal::singleton;
using Internal::size;
using Internal::toList;
using Internal::traverseWithKey;
using Internal::union_;
using Internal::unions;
using Internal::unionWith;
using Internal::unionWithKey;
using Internal::update;

}  // namespace Data::HashMap::Lazy

}  // namespace tarnik

#pragma once
// The public face of the hash set, re-exported from Data.HashSet.Internal.

#include <Data/HashSet/Internal.hpp>

namespace tarnik {

namespace Data::HashSet {

using Internal::HashSet;

using Internal::asMap;
using Internal::delete_;
using Internal::difference;
using Internal::empty;
using Internal::filter;
using Internal::foldl;
using Internal::foldlPrime;
using Internal::foldr;
using Internal::foldrPrime;
using Internal::fromList;
using Internal::fromMap;
using Internal::insert;
using Internal::intersection;
using Internal::isSubsetOf;
using Internal::keysSet;
using Internal::map;
using Internal::member;
using Internal::null;
using Internal::singleton;
using Internal::size;
using Internal::toList;
using Internal::toMap;
using Internal::union_;
using Internal::unions;

}  // namespace Data::HashSet

}  // namespace tarnik

#pragma once
// Difference lists: constant-time cons, snoc and append.

#include <Data/Snocrope/Internal.hpp>

namespace tarnik {

namespace Data::Snocrope {

using Internal::Snocrope;
using Internal::append;
using Internal::apply;
using Internal::concat;
using Internal::cons;
using Internal::empty;
using Internal::foldr;
using Internal::fromList;
using Internal::fromListN;
using Internal::fromString;
using Internal::head;
using Internal::intercalate;
using Internal::map;
using Internal::matchCons;
using Internal::matchNil;
using Internal::replicate;
using Internal::singleton;
using Internal::snoc;
using Internal::tail;
using Internal::toList;
using Internal::unfoldr;

}  // namespace Data::Snocrope

}  // namespace tarnik

#pragma once
// Difference lists with at least one element.

#include <Data/Snocrope/SnocropeNonEmpty/Internal.hpp>

namespace tarnik {

namespace Data::Snocrope::SnocropeNonEmpty {

using Internal::append;
using Internal::cons;
using Internal::fromList;
using Internal::fromListN;
using Internal::fromNonEmpty;
using Internal::fromString;
using Internal::head;
using Internal::map;
using Internal::opColonBar;
using Internal::singleton;
using Internal::snoc;
using Internal::SnocropeNonEmpty;
using Internal::tail;
using Internal::toList;
using Internal::toNonEmpty;
using Internal::toSnocrope;
using Internal::unfoldr;

}  // namespace Data::Snocrope::SnocropeNonEmpty

}  // namespace tarnik

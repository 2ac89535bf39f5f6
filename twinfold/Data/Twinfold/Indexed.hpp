#pragma once
// The public face of the index-aware alignment interfaces.

#include <Data/Twinfold/Internal.hpp>

namespace tarnik {

namespace Data::Twinfold::Indexed {

using Internal::RepeatWithIndex;
using Internal::TwinfoldWithIndex;
using Internal::ZipWithIndex;

using Internal::ialignWith;
using Internal::irepeat;
using Internal::izipWith;

}  // namespace Data::Twinfold::Indexed

}  // namespace tarnik

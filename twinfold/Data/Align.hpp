#pragma once
// Alignment alone: the interfaces that keep every position of either input.

#include <Data/Twinfold/Internal.hpp>

namespace tarnik {

namespace Data::Align {

using Data::Twinfold::Internal::Align;
using Data::Twinfold::Internal::Twinfold;
using Data::Twinfold::Internal::Unalign;

using Data::Twinfold::Internal::align;
using Data::Twinfold::Internal::alignWith;
using Data::Twinfold::Internal::nil;
using Data::Twinfold::Internal::padZip;
using Data::Twinfold::Internal::padZipWith;
using Data::Twinfold::Internal::salign;
using Data::Twinfold::Internal::unalign;
using Data::Twinfold::Internal::unalignWith;

}  // namespace Data::Align

}  // namespace tarnik

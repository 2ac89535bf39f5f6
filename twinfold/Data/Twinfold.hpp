#pragma once
// The public face of the alignment interfaces, their instances and the
// derived functions.

#include <Data/Twinfold/Internal.hpp>

namespace tarnik {

namespace Data::Twinfold {

using Internal::Align;
using Internal::BundleOf;
using Internal::StreamOf;
using Internal::Repeat;
using Internal::Twinfold;
using Internal::Unalign;
using Internal::Unzip;
using Internal::Zip;

using Internal::align;
using Internal::alignRadudaWith;
using Internal::alignWith;
using Internal::lpadZip;
using Internal::lpadZipWith;
using Internal::nil;
using Internal::oops;
using Internal::padZip;
using Internal::padZipWith;
using Internal::repeat;
using Internal::rpadZip;
using Internal::rpadZipWith;
using Internal::salign;
using Internal::unalign;
using Internal::unalignWith;
using Internal::unzip;
using Internal::unzipDefault;
using Internal::unzipWith;
using Internal::zip;
using Internal::zipWith;

}  // namespace Data::Twinfold

}  // namespace tarnik

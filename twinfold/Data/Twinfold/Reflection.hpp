#pragma once
// The type records of this library: the alignment interfaces ("Twinfold",
// "Align", "Unalign", "Zip", "Repeat", "Unzip", "TwinfoldWithIndex",
// "ZipWithIndex", "RepeatWithIndex") in "Data.Twinfold.Internal", the
// crosswalk interfaces ("Crosswalk", "Bicrosswalk") in "Data.Crosswalk", and
// the wrapper "Zippy" with its constructor used as a type ("'Zippy") in
// "Data.Zip", each of this package. Interfaces and promoted constructors have
// no C++ type to describe, and a container tag has no record of its own, so
// the records are functions. Kept apart so that only its users parse the
// type-representation module.

#include <Data/Twinfold/Internal/Core.hpp>
#include <Data/Typeable.hpp>

namespace tarnik {

namespace Data::Twinfold {

inline Data::Typeable::TyCon tyCon(const char* module, const char* name) {
  return {module, name, Internal::packageId};
}

inline Data::Typeable::TyCon twinfoldTyCon() { return tyCon("Data.Twinfold.Internal", "Twinfold"); }
inline Data::Typeable::TyCon alignTyCon() { return tyCon("Data.Twinfold.Internal", "Align"); }
inline Data::Typeable::TyCon unalignTyCon() { return tyCon("Data.Twinfold.Internal", "Unalign"); }
inline Data::Typeable::TyCon zipTyCon() { return tyCon("Data.Twinfold.Internal", "Zip"); }
inline Data::Typeable::TyCon repeatTyCon() { return tyCon("Data.Twinfold.Internal", "Repeat"); }
inline Data::Typeable::TyCon unzipTyCon() { return tyCon("Data.Twinfold.Internal", "Unzip"); }
inline Data::Typeable::TyCon twinfoldWithIndexTyCon() { return tyCon("Data.Twinfold.Internal", "TwinfoldWithIndex"); }
inline Data::Typeable::TyCon zipWithIndexTyCon() { return tyCon("Data.Twinfold.Internal", "ZipWithIndex"); }
inline Data::Typeable::TyCon repeatWithIndexTyCon() { return tyCon("Data.Twinfold.Internal", "RepeatWithIndex"); }
inline Data::Typeable::TyCon crosswalkTyCon() { return tyCon("Data.Crosswalk", "Crosswalk"); }
inline Data::Typeable::TyCon bicrosswalkTyCon() { return tyCon("Data.Crosswalk", "Bicrosswalk"); }
inline Data::Typeable::TyCon zippyTyCon() { return tyCon("Data.Zip", "Zippy"); }
inline Data::Typeable::TyCon promotedZippyTyCon() { return tyCon("Data.Zip", "'Zippy"); }

}  // namespace Data::Twinfold

}  // namespace tarnik

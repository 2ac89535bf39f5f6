#pragma once
// UUIDs: values, field views, byte and text forms, random version-4 draws.

#include <Data/Keyform/Internal.hpp>

namespace tarnik {

namespace Data::Keyform {

using Internal::UUID;
using Internal::UnpackedUUID;
using Internal::fromASCIIBytes;
using Internal::fromByteString;
using Internal::fromLazyASCIIBytes;
using Internal::fromString;
using Internal::fromText;
using Internal::fromWords;
using Internal::fromWords64;
using Internal::nil;
using Internal::null;
using Internal::pack;
using Internal::toASCIIBytes;
using Internal::toByteString;
using Internal::toLazyASCIIBytes;
using Internal::toList;
using Internal::toString;
using Internal::toText;
using Internal::toWords;
using Internal::toWords64;
using Internal::unpack;

}  // namespace Data::Keyform

}  // namespace tarnik

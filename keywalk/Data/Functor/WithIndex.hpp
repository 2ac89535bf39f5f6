#pragma once
// The indexed map interface, as presented to its users: `FunctorWithIndex`
// and `imap` of module `WithIndex`.

#include <WithIndex.hpp>

namespace tarnik {

namespace Data::Functor::WithIndex {

using ::tarnik::WithIndex::FunctorWithIndex;
using ::tarnik::WithIndex::imap;
using ::tarnik::WithIndex::IsFunctorWithIndex;

}  // namespace Data::Functor::WithIndex

}  // namespace tarnik

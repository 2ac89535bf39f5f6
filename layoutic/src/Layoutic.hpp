#pragma once
// The document printer's public face: documents, their combinators, the
// layout algorithms and the `Pretty` interface.

#include <Layoutic/Internal.hpp>

namespace tarnik {

namespace Layoutic {

using namespace Layoutic::Internal;

}  // namespace Layoutic

}  // namespace tarnik

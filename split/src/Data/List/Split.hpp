#pragma once
// The list splitter's public face: the splitter builders, modifiers,
// ready-made splitters, one-call splits and cutting functions, and `split`.

#include <Data/List/Split/Internals.hpp>

namespace tarnik {

namespace Data::List::Split {

using namespace Internals;

}  // namespace Data::List::Split

}  // namespace tarnik

#pragma once
// Everything of terminal styling in one place: the command model, the
// escape-sequence builders and the terminal actions and queries.

#include <System/Console/ANSI/Codes.hpp>
#include <System/Console/ANSI/Types.hpp>
#include <System/Console/ANSI/Unix.hpp>

namespace tarnik {

namespace System::Console::ANSI {

using namespace Types;
using namespace Codes;
using namespace Unix;

}  // namespace System::Console::ANSI

}  // namespace tarnik

#pragma once
// The styled-document printer; everything is defined in `.Internal`.
#include <Text/PrettyPrint/ANSI/Tintra/Internal.hpp>

namespace tarnik {

namespace Text::PrettyPrint::ANSI::Tintra {
using namespace tarnik::Text::PrettyPrint::ANSI::Tintra::Internal;
}  // namespace Text::PrettyPrint::ANSI::Tintra

}  // namespace tarnik

#pragma once
// Layout helpers of the help texts.
#include <Text/PrettyPrint/ANSI/Tintra/Internal.hpp>

namespace tarnik {

namespace Argwise::Help::Pretty {

using Data::Int::Int;
using tarnik::Text::PrettyPrint::ANSI::Tintra::Internal::Doc;

// x, `line`, y.
Doc opDotDollarDot(Doc x, Doc y);
// Two alternatives of a usage line, separated by a bar.
Doc altSep(Doc x, Doc y);
// d aligned where it starts at a column up to j, else on the next line i in.
Doc hangAtIfOver(Int i, Int j, Doc d);
// d on this line when it fits, else nested 2 on a new line.
Doc groupOrNestLine(Doc d);

}  // namespace Argwise::Help::Pretty

}  // namespace tarnik

/*
 * Builds layouts that choose their line breaks during rendering, from the column reached and the
 * room left.
 */
#include "Argwise/Help/Pretty.hpp"

#include <Data/Lazy.hpp>

namespace tarnik {

namespace Argwise::Help::Pretty {

namespace T = Text::PrettyPrint::ANSI::Tintra::Internal;

Doc opDotDollarDot(Doc x, Doc y) { return T::opLessDollarGreater(std::move(x), std::move(y)); }

Doc altSep(Doc x, Doc y) {
  const Doc& bar = Data::Lazy::once([] { return T::Cat(T::space(), T::Cat(T::char_(U'|'), T::line())); });
  return T::Cat(T::group(T::Cat(std::move(x), bar)), T::Cat(T::softbreak(), std::move(y)));
}

Doc hangAtIfOver(Int i, Int j, Doc d) {
  return T::column([i, j, d](Int k) {
    if (k <= j) return T::align(d);
    // Flattening removes the linebreak, so the column is compared with the nesting level to indent
    // only after a real break.
    return T::Cat(T::linebreak(), T::nesting([i, d](Int n) {
                    return T::column([i, d, n](Int q) { return q == n ? T::indent(i, d) : d; });
                  }));
  });
}

// The line stands outside the Nest: at nesting level 9, d starts at column 9 and its own later
// breaks go to 11. If the column is already at the level, no line is added.
Doc groupOrNestLine(Doc d) {
  Doc flat = T::deferred([d] { return T::flatten(d); });
  return T::Union(std::move(flat), T::nesting([d](Int n) {
                    return T::column([d, n](Int q) {
                      return q == n ? T::Nest(2, d) : T::Cat(T::line(), T::Nest(2, d));
                    });
                  }));
}

}  // namespace Argwise::Help::Pretty

}  // namespace tarnik

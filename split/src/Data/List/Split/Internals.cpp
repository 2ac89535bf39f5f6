/*
 * Maps splitting policies to their names, raises the error for a window step that cannot advance,
 * and cuts a byte string at a separator. The naming functions and the error helper stand apart
 * from `splitOn`, which handles an empty separator on a path of its own. No state is shared, so
 * the functions can be called in any order.
 */
#include <Data/List/Split/Internals.hpp>

namespace tarnik {

namespace Data::List::Split::Internals::detail {

std::string_view policyName(DelimPolicy p) {
  switch (p) {
    case DelimPolicy::Drop: return "Drop";
    case DelimPolicy::Keep: return "Keep";
    case DelimPolicy::KeepLeft: return "KeepLeft";
    case DelimPolicy::KeepRight: return "KeepRight";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "";
}

std::string_view policyName(CondensePolicy p) {
  switch (p) {
    case CondensePolicy::Condense: return "Condense";
    case CondensePolicy::DropBlankFields: return "DropBlankFields";
    case CondensePolicy::KeepBlankFields: return "KeepBlankFields";
  }
  return "";
}

std::string_view policyName(EndPolicy p) {
  switch (p) {
    case EndPolicy::DropBlank: return "DropBlank";
    case EndPolicy::KeepBlank: return "KeepBlank";
  }
  return "";
}

void divvyNeverAdvances() {
  Control::Exception::throwError(
      "Data.List.Split.divvy: a step of zero or less never reaches a window of the given size");
}

}  // namespace Data::List::Split::Internals::detail

namespace Data::List::Split::Internals {

// The separator's matches do not overlap, and n of them give n + 1 pieces: ",a," cut at "," gives
// "", "a", "". An empty text gives one empty piece for either kind of separator.
std::vector<std::string> splitOn(std::string_view separator, std::string_view text) {
  std::vector<std::string> pieces;
  if (separator.empty()) {
    // The empty match before every character, then the character itself.
    pieces.emplace_back();
    for (std::size_t i = 0; i < text.size();) {
      // Bytes of the form 10xxxxxx continue a UTF-8 character, so they stay with its lead byte: C3
      // A9 becomes one piece with n = 2.
      std::size_t n = 1;
      while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
      pieces.emplace_back(text.substr(i, n));
      i += n;
    }
    return pieces;
  }
  // The text is searched once; the pieces are copied out when their number
  // is known.
  std::vector<std::string_view> views;
  for (;;) {
    std::size_t at = text.find(separator);
    views.push_back(text.substr(0, at));
    // The last piece is pushed before leaving, and the prefix is removed only after a match, since
    // npos plus the separator's size would wrap around.
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + separator.size());
  }
  pieces.reserve(views.size());
  for (std::string_view v : views) pieces.emplace_back(v);
  return pieces;
}

}  // namespace Data::List::Split::Internals

}  // namespace tarnik

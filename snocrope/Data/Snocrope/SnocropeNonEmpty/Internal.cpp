/*
 * Supplies the non-template parts of the non-empty difference list: the error for an empty source
 * list, and construction from UTF-8 text.
 */
#include <Data/Snocrope/SnocropeNonEmpty/Internal.hpp>

#include <Data/Text.hpp>

namespace tarnik {

namespace Data::Snocrope::SnocropeNonEmpty::Internal {

void detail::fromListEmpty() {
  throw Control::Exception::ErrorCall(
      "Data.Snocrope.SnocropeNonEmpty.fromList: empty list",
      {{"error", "snocrope-0.1.0-3f9c2a7e", "Data.Snocrope.SnocropeNonEmpty.Internal",
        "./Data/Snocrope/SnocropeNonEmpty/Internal", 208, 15, 208, 20}});
}

// Makes no check for empty text itself: "" reaches fromList as an empty list.
SnocropeNonEmpty<char32_t> fromString(std::string_view utf8) {
  Data::Text::Text t = Data::Text::pack(utf8);
  std::vector<char32_t> chars(t.begin(), t.end());
  return fromList(Data::List::fromRange(chars));
}

}  // namespace Data::Snocrope::SnocropeNonEmpty::Internal

}  // namespace tarnik

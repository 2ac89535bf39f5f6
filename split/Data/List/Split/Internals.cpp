#include <Data/List/Split/Internals.hpp>

#include <Data/Utf8.hpp>

namespace tarnik {

namespace Data::List::Split::Internals::detail {

std::string_view policyName(DelimPolicy p) {
  switch (p) {
    case DelimPolicy::Drop: return "Drop";
    case DelimPolicy::Keep: return "Keep";
    case DelimPolicy::KeepLeft: return "KeepLeft";
    case DelimPolicy::KeepRight: return "KeepRight";
  }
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

Int integerToInt(const Data::Integer::Integer& n) noexcept {
  if (n < INT64_MIN) return INT64_MIN;
  if (n > INT64_MAX) return INT64_MAX;
  return Data::Integer::fromInteger<Int>(n);
}

void divvyNeverAdvances() {
  Control::Exception::throwError(
      "Data.List.Split.divvy: a step of zero or less never reaches a window of the given size");
}

}  // namespace Data::List::Split::Internals::detail

namespace Data::List::Split::Internals {

std::vector<std::string> splitOn(std::string_view separator, std::string_view text) {
  std::vector<std::string> pieces;
  if (separator.empty()) {
    // The empty match before every character, then the character itself.
    pieces.emplace_back();
    for (std::size_t i = 0; i < text.size();) {
      std::size_t start = i;
      Data::Utf8::decodeLenient(text, i);
      pieces.emplace_back(text.substr(start, i - start));
    }
    return pieces;
  }
  // A well-formed separator matches only where characters of the text begin
  // and end; one that is not UTF-8 could match inside a character, so its
  // matches are checked against the text's characters.
  bool cutOff;
  auto sepBytes = reinterpret_cast<const unsigned char*>(separator.data());
  auto sepSize = static_cast<std::int64_t>(separator.size());
  std::vector<bool> boundary;
  if (Data::Utf8::wellFormedPrefix(sepBytes, sepSize, cutOff) != sepSize) {
    boundary.assign(text.size() + 1, false);
    for (std::size_t i = 0; i < text.size();) {
      boundary[i] = true;
      Data::Utf8::decodeLenient(text, i);
    }
    boundary[text.size()] = true;
  }
  auto next = [&](std::size_t from) {
    std::size_t at = text.find(separator, from);
    while (at != std::string_view::npos && !boundary.empty() && !(boundary[at] && boundary[at + separator.size()]))
      at = text.find(separator, at + 1);
    return at;
  };
  // The text is searched once; the pieces are copied out when their number
  // is known.
  std::vector<std::string_view> views;
  std::size_t start = 0;
  for (std::size_t at; (at = next(start)) != std::string_view::npos; start = at + separator.size())
    views.push_back(text.substr(start, at - start));
  views.push_back(text.substr(start));
  pieces.reserve(views.size());
  for (std::string_view v : views) pieces.emplace_back(v);
  return pieces;
}

}  // namespace Data::List::Split::Internals

}  // namespace tarnik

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

}  // namespace tarnik

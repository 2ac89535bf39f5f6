#include "Argwise/Builder/Internal.hpp"

namespace tarnik {

namespace Argwise::Builder::Internal {

OptProperties baseProps() { return OptProperties{}; }

PropItem internal() {
  return PropItem{[](OptProperties p) {
    p.propVisibility = OptVisibility::Internal;
    return p;
  }};
}
PropItem noGlobal() {
  return PropItem{[](OptProperties p) {
    p.propShowGlobal = false;
    return p;
  }};
}

OptProperties mkProps(const std::optional<std::string>& shownDefault, const PropFn& g) {
  OptProperties p = g ? g(baseProps()) : baseProps();
  p.propShowDefault = shownDefault;
  return p;
}

}  // namespace Argwise::Builder::Internal

}  // namespace tarnik

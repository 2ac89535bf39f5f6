#include <Data/Twinfold/Internal.hpp>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::Twinfold::Internal {

void oops(const std::string& text) {
  throw Control::Exception::ErrorCall(
      "Data.Align: internal error: " + text,
      {Control::Exception::SrcLoc{"error", packageId, "Data.Twinfold.Internal", "src/Data/Twinfold/Internal", 85, 8, 85, 13}});
}

}  // namespace Data::Twinfold::Internal

}  // namespace tarnik

#include <Data/Ix.hpp>

namespace tarnik {

namespace Data::Ix::detail {

void indexError(const std::string& type, const std::string& index, const std::string& bounds) {
  Control::Exception::throwError("Ix{" + type + "}.index: Index (" + index + ") out of range (" + bounds + ")");
}

}  // namespace Data::Ix::detail

}  // namespace tarnik

/*
 * Raises the error `GenCell::modify` reports before its compare-and-swap, leaving the seed
 * unreplaced.
 */
#include <System/Random.hpp>

namespace tarnik {

namespace System::Random::detail {

void throwGammaChanged() {
  Control::Exception::throwError("System.Random.GenCell.modify: a successor must keep the cell's gamma");
}

}  // namespace System::Random::detail

}  // namespace tarnik

#pragma once
// Non-empty lists written as vectors.
#include <Data/List/NonEmpty.hpp>

#include <vector>

namespace comonad_test {

inline tarnik::Data::List::NonEmpty::NonEmpty<int> ne(std::vector<int> xs) {
  return tarnik::Data::List::NonEmpty::fromList(tarnik::Data::List::fromRange(xs));
}

}  // namespace comonad_test

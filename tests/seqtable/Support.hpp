#pragma once
// An insertion-ordered table's pairs, in order, as a vector.
#include <Data/Seqtable/Seq.hpp>

#include <utility>
#include <vector>

namespace tarnik::testsupport {

inline std::vector<std::pair<Data::Int::Int, Data::Int::Int>> pairs(
    const Data::Seqtable::Seq::Seqtable<Data::Int::Int, Data::Int::Int>& m) {
  std::vector<std::pair<Data::Int::Int, Data::Int::Int>> out;
  for (const auto& p : Data::Seqtable::Seq::toList(m)) out.push_back(p);
  return out;
}

}  // namespace tarnik::testsupport

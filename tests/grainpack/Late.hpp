#pragma once
// A record whose subtrees come before its other field: each level is a
// count, the levels below, then a 16-bit tag.
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Serialize.hpp>

namespace grainpack_late {

struct Late {
  std::vector<Late> kids;
  tarnik::Data::Word::Word16 tag = 0;
};
constexpr auto describe(std::type_identity<Late>) {
  return tarnik::Data::Derive::constructor("Late", &Late::kids, &Late::tag);
}

// n levels above an innermost one without kids, each level's tag its
// height. (Each level is moved in: a braced list would copy the levels
// below.)
inline Late lateChain(tarnik::Data::Int::Int n) {
  Late l;
  for (tarnik::Data::Int::Int i = 0; i < n; ++i) {
    Late up{{}, static_cast<tarnik::Data::Word::Word16>(i)};
    up.kids.push_back(std::move(l));
    l = std::move(up);
  }
  return l;
}

// Takes a chain apart level by level: its own destructor nests a native
// frame per level.
inline void dismantle(Late l) {
  while (!l.kids.empty()) {
    Late inner = std::move(l.kids.back());
    l.kids.clear();
    l = std::move(inner);
  }
}

}  // namespace grainpack_late

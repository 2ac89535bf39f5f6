// A document without annotations written as a document of void, which no
// annotation cell can hold.
// Expect: for_no_annotation_use_Data_Unit_Unit_not_void
#include <Layoutic.hpp>
#include <Layoutic/Render/String.hpp>
#ifdef TARNIK_FIXTURE_FIXED
#include <Data/Unit.hpp>
#endif

#include <string>

namespace L = tarnik::Layoutic;

#ifndef TARNIK_FIXTURE_FIXED
using Plain = void;
#else
using Plain = tarnik::Data::Unit::Unit;
#endif

int main() {
  L::Doc<Plain> words = L::fromString<Plain>("one two");  // refused here
  std::string s = L::Render::String::renderString(L::layoutPretty(L::defaultLayoutOptions(), words));
  return s == "one two" ? 0 : 1;
}

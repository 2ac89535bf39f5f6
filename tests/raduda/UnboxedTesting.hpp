#pragma once
// Helpers of the unboxed layout tests: arrays from values and back, through
// the two array interfaces alone.
#include <Control/Monad/ST.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Unboxed/Base.hpp>

#include "../support/Errors.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace tarnik::unboxedtest {

namespace U = Data::Raduda::Unboxed::Base;
namespace MB = Data::Raduda::Generic::Mutable::Base;
namespace B = Data::Raduda::Generic::Base;
namespace GM = Data::Raduda::Generic::Mutable;
namespace G = Data::Raduda::Generic;
using ST = Control::Monad::ST::ST;
using Int = std::int64_t;
using Control::Exception::SrcLoc;
using testsupport::errorOf;

template <class T>
U::MRaduda<T> fromValues(const std::vector<T>& xs) {
  auto v = MB::basicUnsafeNew<ST, U::MRaduda<T>>(Int(xs.size()));
  for (std::size_t i = 0; i < xs.size(); ++i) MB::basicUnsafeWrite<ST>(v, Int(i), xs[i]);
  return v;
}

template <class T>
std::vector<T> values(const U::MRaduda<T>& v) {
  std::vector<T> out;
  for (Int i = 0; i < MB::basicLength(v); ++i) out.push_back(MB::basicUnsafeRead<ST>(v, i));
  return out;
}

template <class T>
std::vector<T> values(const U::Raduda<T>& v) {
  std::vector<T> out;
  for (Int i = 0; i < B::basicLength(v); ++i) out.push_back(B::basicUnsafeIndexM<Control::Monad::Identity>(v, i));
  return out;
}

template <class T>
U::Raduda<T> frozen(const std::vector<T>& xs) {
  return B::basicUnsafeFreeze<ST, U::Raduda<T>>(fromValues(xs));
}

using Ints = std::vector<Int>;
using IntDouble = std::pair<Int, double>;

}  // namespace tarnik::unboxedtest

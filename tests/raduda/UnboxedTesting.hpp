/*
 * Moves elements between std::vector and the unboxed arrays, so that a test can give its input and
 * expected output as plain vectors. A mutable array is filled slot by slot, and the immutable form
 * is made by freezing one built that way. Reading back goes in index order up to the length the
 * array itself reports.
 */
#pragma once
// Helpers of the unboxed layout tests: arrays from values and back, through
// the two array interfaces alone.
#include <Control/Monad/ST.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Unboxed/Base.hpp>

#include "../support/Errors.hpp"
#include "Support.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace tarnik::unboxedtest {

using namespace radudatest;
namespace UB = Data::Raduda::Unboxed::Base;
namespace MB = Data::Raduda::Generic::Mutable::Base;
namespace GB = Data::Raduda::Generic::Base;
namespace GM = Data::Raduda::Generic::Mutable;
namespace G = Data::Raduda::Generic;
using ST = Control::Monad::ST::ST;
using Int = std::int64_t;
using Control::Exception::SrcLoc;
using testsupport::errorOf;

template <class T>
UB::MRaduda<T> fromValues(const std::vector<T>& xs) {
  // The new array gets its length here, and the loop writes each slot before anything can read
  // one.
  auto v = MB::basicUnsafeNew<ST, UB::MRaduda<T>>(Int(xs.size()));
  for (std::size_t i = 0; i < xs.size(); ++i) MB::basicUnsafeWrite<ST>(v, Int(i), xs[i]);
  return v;
}

template <class T>
std::vector<T> values(const UB::MRaduda<T>& v) {
  std::vector<T> out;
  for (Int i = 0; i < MB::basicLength(v); ++i) out.push_back(MB::basicUnsafeRead<ST>(v, i));
  return out;
}

template <class T>
std::vector<T> values(const UB::Raduda<T>& v) {
  std::vector<T> out;
  for (Int i = 0; i < GB::basicLength(v); ++i) out.push_back(GB::basicUnsafeIndexM<Control::Monad::Identity>(v, i));
  return out;
}

template <class T>
UB::Raduda<T> frozen(const std::vector<T>& xs) {
  // The array given to the freeze is a temporary that no caller holds, so no later write through
  // it can reach the result.
  return GB::basicUnsafeFreeze<ST, UB::Raduda<T>>(fromValues(xs));
}

using Longs = std::vector<Int>;
using IntDouble = std::pair<Int, double>;

}  // namespace tarnik::unboxedtest

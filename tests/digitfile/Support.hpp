/*
 * Builds unboxed arrays and IDXData values from plain vectors, so that tests can write dimensions
 * and contents as literals.
 */
#pragma once
// Arrays and IDX data written as vectors.
#include <Data/IDX.hpp>

#include <vector>

namespace idx_test {

using namespace tarnik::Data::IDX;
using tarnik::Data::Int::Int;

inline IntArray ints(std::vector<Int> xs) { return tarnik::Data::Raduda::Unboxed::fromList(xs); }
inline DoubleArray doubles(std::vector<double> xs) { return tarnik::Data::Raduda::Unboxed::fromList(xs); }
// Nothing here compares dims with the length of xs, so callers keep them consistent.
inline IDXData intData(IDXContentType t, std::vector<Int> dims, std::vector<Int> xs) {
  return IDXInts{t, ints(dims), ints(xs)};
}
inline IDXData doubleData(IDXContentType t, std::vector<Int> dims, std::vector<double> xs) {
  return IDXDoubles{t, ints(dims), doubles(xs)};
}

}  // namespace idx_test

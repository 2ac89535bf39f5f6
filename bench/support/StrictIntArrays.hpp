/*
 * Gives the array library a plain block of integers to work on, in a mutable and an immutable
 * form. Both types are an offset and a length over a shared_ptr block, so slicing, freezing and
 * thawing copy no elements and the block lives as long as its last view. The two specialisations
 * supply the basic operations, none of which checks an index or a length.
 */
#pragma once
// A strict array of 64-bit integers for the array benchmarks: a view of one
// shared block, with block copies, and its immutable counterpart.

#include <Data/Raduda/Generic/Base.hpp>
#include <Data/Raduda/Generic/Mutable/Base.hpp>

#include <cstdint>
#include <cstring>
#include <memory>

using namespace tarnik;

namespace {

using Int = std::int64_t;

// A strict mutable array of Int: a view of one shared block.
struct IntArray {
  std::shared_ptr<Int[]> block;
  Int off = 0;
  Int len = 0;
  Int* data() const { return block.get() + off; }
};

}  // namespace

namespace tarnik::Data::Raduda::Generic::Mutable::Base {

template <>
struct MRaduda<IntArray> : MRadudaDefaults<IntArray> {
  static Int basicLength(const IntArray& v) { return v.len; }
  static IntArray basicUnsafeSlice(Int i, Int n, const IntArray& v) { return {v.block, v.off + i, n}; }
  static bool basicOverlaps(const IntArray& a, const IntArray& b) {
    // Views overlap when they share a block and each starts before the other ends: offsets 0 and
    // 4, both of length 4, do not, since 4 < 4 fails.
    return a.block == b.block && a.off < b.off + b.len && b.off < a.off + a.len;
  }
  template <class PM>
  static IntArray basicUnsafeNew(Int n) {
    // The elements are left uninitialised; basicInitialize or writes must fill them before they
    // are read.
    return {std::shared_ptr<Int[]>(new Int[static_cast<std::size_t>(n)]), 0, n};
  }
  template <class PM>
  static Data::Unit::Unit basicInitialize(const IntArray& v) {
    std::memset(v.data(), 0, static_cast<std::size_t>(v.len) * sizeof(Int));
    return Data::Unit::unit;
  }
  template <class PM>
  static Int basicUnsafeRead(const IntArray& v, Int i) {
    return v.data()[i];
  }
  template <class PM, class H>
  static Data::Unit::Unit basicUnsafeWrite(const IntArray& v, Int i, const H& x) {
    v.data()[i] = Fusion::Util::force(x);
    return Data::Unit::unit;
  }
  template <class PM>
  static Data::Unit::Unit basicUnsafeCopy(const IntArray& t, const IntArray& s) {
    // The count comes from s, so t must be at least as long, and memcpy requires that the two do
    // not overlap.
    std::memcpy(t.data(), s.data(), static_cast<std::size_t>(s.len) * sizeof(Int));
    return Data::Unit::unit;
  }
};

}  // namespace tarnik::Data::Raduda::Generic::Mutable::Base

namespace {

// Its immutable counterpart.
struct IntVector {
  std::shared_ptr<Int[]> block;
  Int off = 0;
  Int len = 0;
};

}  // namespace

namespace tarnik::Data::Raduda::Generic::Base {

template <>
struct Raduda<IntVector> : RadudaDefaults<IntVector> {
  using MutableOf = IntArray;
  template <class PM>
  static IntVector basicUnsafeFreeze(const IntArray& m) {
    // The result shares m's block, so a later write through m shows in the vector; thawing shares
    // it likewise.
    return {m.block, m.off, m.len};
  }
  template <class PM>
  static IntArray basicUnsafeThaw(const IntVector& v) {
    return {v.block, v.off, v.len};
  }
  static Int basicLength(const IntVector& v) { return v.len; }
  static IntVector basicUnsafeSlice(Int i, Int n, const IntVector& v) { return {v.block, v.off + i, n}; }
  template <class M>
  static auto basicUnsafeIndexM(const IntVector& v, Int i) {
    return M::pure(v.block[static_cast<std::size_t>(v.off + i)]);
  }
};

}  // namespace tarnik::Data::Raduda::Generic::Base

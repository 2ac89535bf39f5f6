#pragma once
// A small array representation for the bundle tests: boxed arrays of
// deferred elements over shared storage, with a log of the block operations
// they perform, and a filler that runs a bundle's chunks into a new array.
// Writes outside an array's bounds fail the test.

#include <Control/Monad/ST.hpp>
#include <Data/Raduda/Fusion/Bundle/Monadic.hpp>
#include <Data/Raduda/Generic/Base.hpp>
#include <Data/Raduda/Generic/Mutable/Base.hpp>

#include "StreamTesting.hpp"
#include "Support.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnik {

namespace testarrays {

using namespace radudatest;
using Data::Raduda::Fusion::Util::Deferred;
using Int = std::int64_t;
using OpLog = std::vector<std::string>;

template <class T>
struct Storage {
  std::vector<Deferred<T>> slots;
  std::shared_ptr<OpLog> log = std::make_shared<OpLog>();
};

// The mutable array: a view of shared storage.
template <class T>
struct MArr {
  std::shared_ptr<Storage<T>> store;
  Int off;
  Int len;
  Deferred<T>& at(Int i) const {
    if (i < 0 || i >= len) throw std::logic_error("write out of bounds");
    return store->slots[static_cast<std::size_t>(off + i)];
  }
};

// The immutable array.
template <class T>
struct Arr {
  std::shared_ptr<const Storage<T>> store;
  Int off;
  Int len;
};

template <class T>
Arr<T> arr(std::vector<T> xs) {
  auto s = std::make_shared<Storage<T>>();
  for (auto& x : xs) s->slots.emplace_back(std::move(x));
  Int n = static_cast<Int>(s->slots.size());
  return {std::move(s), 0, n};
}

// An array whose elements are the given deferred values.
template <class T>
Arr<T> arrOf(std::vector<Deferred<T>> xs) {
  auto s = std::make_shared<Storage<T>>();
  s->slots = std::move(xs);
  Int n = static_cast<Int>(s->slots.size());
  return {std::move(s), 0, n};
}

template <class T>
std::vector<T> values(const Arr<T>& a) {
  std::vector<T> out;
  for (Int i = 0; i < a.len; ++i) out.push_back(a.store->slots[static_cast<std::size_t>(a.off + i)].force());
  return out;
}

}  // namespace testarrays

namespace Data::Raduda::Generic::Mutable::Base {

template <class T>
struct MRaduda<testarrays::MArr<T>> {
  using MV = testarrays::MArr<T>;
  static Int basicLength(const MV& v) { return v.len; }
  static MV basicUnsafeSlice(Int i, Int n, const MV& v) {
    if (i < 0 || n < 0 || i + n > v.len) throw std::logic_error("slice out of bounds");
    return MV{v.store, v.off + i, n};
  }
  template <class PM, class H>
  static auto basicUnsafeWrite(const MV& v, Int i, H&& x) {
    v.at(i) = Fusion::Util::toDeferred(std::forward<H>(x));
    v.store->log->push_back("write");
    return PM::pure(Data::Unit::unit);
  }
  template <class PM, class H>
  static auto basicSet(const MV& v, H&& x) {
    auto d = Fusion::Util::toDeferred(std::forward<H>(x));
    for (Int i = 0; i < v.len; ++i) v.at(i) = d;
    v.store->log->push_back("set " + std::to_string(v.len));
    return PM::pure(Data::Unit::unit);
  }
};

}  // namespace Data::Raduda::Generic::Mutable::Base

namespace Data::Raduda::Generic::Base {

template <class T>
struct Raduda<testarrays::Arr<T>> {
  using MutableOf = testarrays::MArr<T>;
  using V = testarrays::Arr<T>;
  static Int basicLength(const V& v) { return v.len; }
  template <class M>
  static auto basicUnsafeIndexM(const V& v, Int i) {
    return M::pure(v.store->slots[static_cast<std::size_t>(v.off + i)]);
  }
  template <class PM>
  static auto basicUnsafeCopy(const MutableOf& target, const V& v) {
    if (target.len != v.len) throw std::logic_error("copy of unequal lengths");
    for (Int i = 0; i < v.len; ++i) target.at(i) = v.store->slots[static_cast<std::size_t>(v.off + i)];
    target.store->log->push_back("copy " + std::to_string(v.len));
    return PM::pure(Data::Unit::unit);
  }
};

}  // namespace Data::Raduda::Generic::Base

namespace testarrays {

namespace BM = Data::Raduda::Fusion::Bundle::Monadic;
namespace SZ = Data::Raduda::Fusion::Bundle::Size;

// What filling an array from a bundle did.
template <class T>
struct Filled {
  Arr<T> array;
  std::vector<Int> chunkLengths;
  OpLog ops;
};

// Runs the chunk stream of a bundle in Id into a new array the way the array
// filler does: each chunk gets the slice at the write position with exactly
// its length. The storage grows before a chunk that does not fit.
template <class T, class Bundle>
Filled<T> fill(const Bundle& b) {
  using PM = Control::Monad::ST::ST;
  auto store = std::make_shared<Storage<T>>();
  Filled<T> out;
  Int p = 0;
  auto state = b.sChunks.init;
  for (;;) {
    auto r = b.sChunks.step(std::move(state));
    if (r.isDone()) break;
    if (r.isYield()) {
      const auto& c = Data::Raduda::Fusion::Util::force(r.element());
      out.chunkLengths.push_back(c.length);
      while (static_cast<Int>(store->slots.size()) < p + c.length) store->slots.emplace_back(T{});
      MArr<T> target{store, p, c.length};
      c.write(PM{}, target);
      p += c.length;
    }
    state = std::move(r.state());
  }
  store->slots.resize(static_cast<std::size_t>(p), Deferred<T>(T{}));
  out.ops = *store->log;
  out.array = Arr<T>{std::move(store), 0, p};
  return out;
}

// The first n steps of a bundle's chunk stream in Id: "C<length>", "K", "D".
template <class Bundle>
std::vector<std::string> chunkSteps(const Bundle& b, std::size_t n = 100) {
  std::vector<std::string> out;
  auto state = b.sChunks.init;
  for (std::size_t i = 0; i < n; ++i) {
    auto r = b.sChunks.step(std::move(state));
    if (r.isDone()) {
      out.push_back("D");
      break;
    }
    out.push_back(r.isYield() ? "C" + std::to_string(Data::Raduda::Fusion::Util::force(r.element()).length) : "K");
    state = std::move(r.state());
  }
  return out;
}

// The elements of a bundle in Id, read from its element stream and from an
// array filled from its chunks: both must agree.
template <class Bundle>
std::vector<int> both(const Bundle& b) {
  std::vector<int> fromElems = streamtest::values(b.sElems);
  std::vector<int> fromChunks = values(fill<int>(b).array);
  EXPECT_EQ(fromElems, fromChunks);
  return fromElems;
}

}  // namespace testarrays

}  // namespace tarnik

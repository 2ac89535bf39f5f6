#pragma once
// Probe elements for the boxed-array tests: deferred values that count how
// often they are computed, and failing elements. A table of cases can then
// say which elements an operation evaluated, and how often.

#include <Control/Exception.hpp>
#include <Control/Monad/ST.hpp>
#include <Data/Raduda.hpp>
#include <Data/Raduda/Mutable.hpp>

#include "Support.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tarnik {

namespace boxedprobe {

using namespace radudatest;
using Int = std::int64_t;
template <class T>
using Slot = Data::Raduda::Slot<T>;

// An array holding exactly the given slots, offset 0.
template <class T>
Data::Raduda::Raduda<T> arrayOf(const std::vector<Slot<T>>& slots) {
  const Int n = static_cast<Int>(slots.size());
  auto mv = Data::Raduda::Mutable::allocate<T>(n, Data::Raduda::uninitialised<T>());
  for (Int i = 0; i < n; ++i) mv._array[i] = slots[static_cast<std::size_t>(i)];
  return {0, n, Data::Primitive::Array::unsafeFreezeArray(std::move(mv._array))};
}

// Elements that count their computations, one counter per element index.
// A deferred cell computes once, so a count above 1 means the computation
// was copied instead of shared.
class Probes {
 public:
  // Element i: a deferred x whose computations are counted.
  template <class T>
  Slot<T> element(std::size_t i, T x) const {
    grow(i + 1);
    return Slot<T>::delay([c = counts_, i, x] {
      ++(*c)[i];
      return x;
    });
  }
  // An array of probes 0, 1, ... holding xs.
  template <class T>
  Data::Raduda::Raduda<T> array(const std::vector<T>& xs) const {
    std::vector<Slot<T>> slots;
    for (std::size_t i = 0; i < xs.size(); ++i) slots.push_back(element(i, xs[i]));
    return arrayOf(slots);
  }

  // How often each element was computed so far.
  std::vector<int> counts() const { return *counts_; }
  int count(std::size_t i) const { return i < counts_->size() ? (*counts_)[i] : 0; }
  int total() const {
    int t = 0;
    for (int c : *counts_) t += c;
    return t;
  }

 private:
  void grow(std::size_t n) const {
    if (counts_->size() < n) counts_->resize(n, 0);
  }
  std::shared_ptr<std::vector<int>> counts_ = std::make_shared<std::vector<int>>();
};

// A deferred element that raises "probe failure: <what>" on every evaluation.
template <class T>
Slot<T> failing(std::string what = "element") {
  return Slot<T>::delay([what]() -> T { Control::Exception::throwError("probe failure: " + what); });
}

// The text of the ErrorCall that f raises, or "" (and a test failure) when it
// raises none.
template <class F>
std::string failure(F&& f) {
  try {
    f();
  } catch (const Control::Exception::ErrorCall& e) {
    return e.what();
  }
  ADD_FAILURE() << "no error raised";
  return "";
}

// The values of an array, each evaluated.
template <class T>
std::vector<T> values(const Data::Raduda::Raduda<T>& v) {
  std::vector<T> out;
  for (Int i = 0; i < v.length; ++i) out.push_back(v.array[v.offset + i].force());
  return out;
}

// Whether slot i of an array is still unevaluated.
template <class T>
bool deferredAt(const Data::Raduda::Raduda<T>& v, Int i) {
  return !v.array[v.offset + i].isEvaluated();
}

// A boxed array of evaluated ints, and the slots its backing store holds.
inline Data::Raduda::Raduda<int> arr(std::vector<int> xs) { return Data::Raduda::fromList(xs); }
template <class V>
Int slots(const V& v) {
  return Data::Primitive::Array::sizeofArray(v.array);
}

// A mutable window over fresh storage holding xs, and the values of one's
// slots, each evaluated.
inline Data::Raduda::Mutable::MRaduda<int> mutableOf(const std::vector<int>& xs) {
  using ST = Control::Monad::ST::ST;
  auto v = Data::Raduda::Mutable::new_<ST, int>(Int(xs.size()));
  for (std::size_t i = 0; i < xs.size(); ++i) Data::Raduda::Mutable::write<ST>(v, Int(i), xs[i]);
  return v;
}
inline std::vector<int> slotValues(const Data::Raduda::Mutable::MRaduda<int>& v) {
  std::vector<int> out;
  for (Int i = 0; i < v._size; ++i) out.push_back(Data::Raduda::Mutable::read<Control::Monad::ST::ST>(v, i).force());
  return out;
}

}  // namespace boxedprobe

}  // namespace tarnik

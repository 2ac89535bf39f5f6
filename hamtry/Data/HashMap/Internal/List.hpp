#pragma once
// Order-blind comparisons of two lists, for the records of collision buckets.
// The relation or comparison always takes an element of the first list first.

#include <algorithm>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

#include <Data/Int.hpp>
#include <Data/Ord.hpp>

namespace tarnik {

namespace Data::HashMap::Internal::List {

using tarnik::Data::Int::Int;
using tarnik::Data::Ord::Ordering;

// ys without its first element y with r(x, y); nothing when there is none.
template <class R, class X, class Ys, class Y = std::ranges::range_value_t<Ys>>
std::optional<std::vector<Y>> deleteBy(R r, const X& x, const Ys& ys) {
  std::vector<Y> out;
  auto it = std::ranges::begin(ys);
  auto end = std::ranges::end(ys);
  for (; it != end; ++it) {
    if (r(x, *it)) {
      for (++it; it != end; ++it) out.push_back(*it);
      return out;
    }
    out.push_back(*it);
  }
  return std::nullopt;
}

// Whether every element of each list pairs with exactly one related element
// of the other: heads first, the rests searched only on a mismatch.
template <class F, class Xs, class Ys>
bool isPermutationBy(F f, const Xs& xs0, const Ys& ys0) {
  using X = std::ranges::range_value_t<Xs>;
  using Y = std::ranges::range_value_t<Ys>;
  std::vector<X> xs(std::ranges::begin(xs0), std::ranges::end(xs0));
  std::vector<Y> ys(std::ranges::begin(ys0), std::ranges::end(ys0));
  std::size_t i = 0, j = 0;
  for (;;) {
    if (i == xs.size()) return j == ys.size();
    if (j == ys.size()) return false;
    const X& x = xs[i];
    const Y& y = ys[j];
    if (f(x, y)) {
      ++i;
      ++j;
      continue;
    }
    auto px = std::find_if(xs.begin() + static_cast<std::ptrdiff_t>(i) + 1, xs.end(), [&](const X& x2) { return f(x2, y); });
    if (px == xs.end()) return false;
    auto py = std::find_if(ys.begin() + static_cast<std::ptrdiff_t>(j) + 1, ys.end(), [&](const Y& y2) { return f(x, y2); });
    if (py == ys.end()) return false;
    xs.erase(px);
    ys.erase(py);
    ++i;
    ++j;
  }
}

// An ordering of two lists that does not depend on the order of their
// elements: each list sorted by where its elements fall among the other's,
// then compared element by element.
template <class C, class As, class Bs>
Ordering unorderedCompare(C cf, const As& as0, const Bs& bs0) {
  using A = std::ranges::range_value_t<As>;
  using B = std::ranges::range_value_t<Bs>;
  std::vector<A> as(std::ranges::begin(as0), std::ranges::end(as0));
  std::vector<B> bs(std::ranges::begin(bs0), std::ranges::end(bs0));
  std::vector<std::pair<Int, Int>> ka, kb;
  for (const A& a : as) {
    Int gt = 0, lt = 0;
    for (const B& b : bs) {
      Ordering o = cf(a, b);
      if (o == Ordering::GT) ++gt;
      if (o == Ordering::LT) ++lt;
    }
    ka.emplace_back(gt, -lt);
  }
  for (const B& b : bs) {
    Int lt = 0, gt = 0;
    for (const A& a : as) {
      Ordering o = cf(a, b);
      if (o == Ordering::LT) ++lt;
      if (o == Ordering::GT) ++gt;
    }
    kb.emplace_back(lt, -gt);
  }
  std::vector<std::size_t> ia(as.size()), ib(bs.size());
  for (std::size_t i = 0; i < ia.size(); ++i) ia[i] = i;
  for (std::size_t i = 0; i < ib.size(); ++i) ib[i] = i;
  std::stable_sort(ia.begin(), ia.end(), [&](std::size_t x, std::size_t y) { return ka[x] < ka[y]; });
  std::stable_sort(ib.begin(), ib.end(), [&](std::size_t x, std::size_t y) { return kb[x] < kb[y]; });
  std::size_t n = std::min(ia.size(), ib.size());
  for (std::size_t i = 0; i < n; ++i) {
    Ordering o = cf(as[ia[i]], bs[ib[i]]);
    if (o != Ordering::EQ) return o;
  }
  if (ia.size() == ib.size()) return Ordering::EQ;
  return ia.size() < ib.size() ? Ordering::LT : Ordering::GT;
}

}  // namespace Data::HashMap::Internal::List

}  // namespace tarnik

#pragma once
// Operations every container with an indexed traversal gets: the traversal
// with its arguments flipped or in a monad, and the accumulating maps.
//
// The accumulating maps run the container's `itraverse` in a direct monad
// whose steps are the calls of f, so the state passes in traversal order
// (`imapAccumL`) or in reverse (`imapAccumR`, whose results are computed
// first and then put in place). C++ values are computed when made: the state
// is threaded strictly.

#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Monad.hpp>
#include <Data/Foldable/WithIndex.hpp>
#include <WithIndex.hpp>

namespace tarnik {

namespace Data::Traversable::WithIndex {

using ::tarnik::WithIndex::itraverse;
using ::tarnik::WithIndex::IsTraversableWithIndex;
using ::tarnik::WithIndex::TraversableWithIndex;
using Data::Functor::Applied;

template <class Ap, Applied FA, class Fn>
auto ifor(const FA& t, Fn f) {
  return ::tarnik::WithIndex::itraverse<Ap>(std::move(f), t);
}
// The traversal in monad M: its actions run in the monad's sequence.
template <class M, class Fn, Applied FA>
auto imapM(Fn f, const FA& t) {
  return ::tarnik::WithIndex::itraverse<M>(std::move(f), t);
}
template <class M, Applied FA, class Fn>
auto iforM(const FA& t, Fn f) {
  return WithIndex::imapM<M>(std::move(f), t);
}

// A direct monad whose actions are the calls themselves, in order.
struct InOrder : Control::Monad::Direct {};

// f(i, s, x) = (s', y) from the first element to the last: (final state,
// container of the y).
template <class Fn, class S, Applied FA>
auto imapAccumL(Fn f, S s0, const FA& t) {
  S s = std::move(s0);
  auto out = ::tarnik::WithIndex::itraverse<InOrder>(
      [&f, &s](const auto& i, const auto& x) {
        auto r = f(i, s, x);
        s = std::move(r.first);
        return std::move(r.second);
      },
      t);
  return std::pair<S, decltype(out)>(std::move(s), std::move(out));
}

// As imapAccumL with the state passed from the last element to the first;
// indices and positions are unchanged.
template <class Fn, class S, Applied FA>
auto imapAccumR(Fn f, S s0, const FA& t) {
  auto es = Data::List::toVector(Data::Foldable::WithIndex::itoList(t));
  using E = typename decltype(es)::value_type;
  using Y = std::decay_t<decltype(f(std::declval<const typename E::first_type&>(), std::declval<const S&>(),
                                    std::declval<const typename E::second_type&>())
                                      .second)>;
  // The results from the last element back: the first element's is last.
  std::vector<Y> ys;
  ys.reserve(es.size());
  S s = std::move(s0);
  for (std::size_t k = es.size(); k-- > 0;) {
    auto r = f(es[k].first, s, es[k].second);
    s = std::move(r.first);
    ys.push_back(std::move(r.second));
  }
  auto out = ::tarnik::WithIndex::itraverse<InOrder>(
      [&ys](const auto&, const auto&) {
        Y y = std::move(ys.back());
        ys.pop_back();
        return y;
      },
      t);
  return std::pair<S, decltype(out)>(std::move(s), std::move(out));
}

}  // namespace Data::Traversable::WithIndex

}  // namespace tarnik

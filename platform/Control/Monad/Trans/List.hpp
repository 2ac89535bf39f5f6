#pragma once
// The list transformer: `ListT<M, A>` holds `runListT`, an action of M
// yielding a vector of results; a bind runs the continuation on each result
// in order and concatenates. `ListT<M>` is the monad's tag.

#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Data/Functor.hpp>

namespace tarnik {

namespace Control::Monad::Trans::List {

using Data::Functor::Hole;

template <class M, class A = Hole>
struct ListT {
  using tag = ListT<M>;
  using arg = A;
  MValue<M, std::vector<A>> runListT;
};

template <class M>
struct ListT<M, Hole> {
  template <class A>
  using apply = ListT<M, A>;
  static constexpr bool direct = false;

  template <class A>
  static ListT<M, std::decay_t<A>> pure(A&& a) {
    return {M::pure(std::vector<std::decay_t<A>>{std::forward<A>(a)})};
  }
  template <class A, class K>
  static auto bind(const ListT<M, A>& m, K k) -> std::invoke_result_t<K&, const A&> {
    using LB = std::invoke_result_t<K&, const A&>;
    using B = typename LB::arg;
    return LB{M::bind(m.runListT, [k](const std::vector<A>& as) {
      return Control::Monad::foldM<M>(
          [k](std::vector<B> acc, const A& a) {
            return M::bind(k(a).runListT, [acc](const std::vector<B>& bs) {
              std::vector<B> all = acc;
              all.insert(all.end(), bs.begin(), bs.end());
              return M::pure(std::move(all));
            });
          },
          std::vector<B>{}, as);
    })};
  }
};

}  // namespace Control::Monad::Trans::List

namespace Control::Monad::Trans::Class {

template <class M>
struct MonadTrans<List::ListT<M>> {
  template <class MA>
  static auto lift(MA m) {
    using A = Control::Monad::ActionResult<M, MA>;
    return List::ListT<M, A>{M::bind(m, [](const A& a) { return M::pure(std::vector<A>{a}); })};
  }
};

}  // namespace Control::Monad::Trans::Class

}  // namespace tarnik

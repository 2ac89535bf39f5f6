#pragma once
// Deep evaluation.
//
// `NFData<T>` is the interface: an instance provides
//   static void rnf(const T& x);
// which evaluates every deferred value inside x, raising what the first
// failing one raises. Plain values are evaluated already: numbers,
// characters, enumerations, integers of any size, strings and unit need
// nothing. A `Lazy<T>` is
// forced and its value evaluated deeply in turn.

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Either.hpp>
#include <Data/Lazy.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Control::DeepSeq {

template <class T>
struct NFData;

// T has a deep-evaluation instance.
template <class T>
concept IsNFData = requires(const T& x) { NFData<T>::rnf(x); };

namespace refusal {
// What `rnf` and `deepseq` called with a type that has no deep evaluation
// give: never complete, so the error stands at the caller's line and names
// this. The first argument is the type without one, the others the types it
// sits in, out to the one the call was made with.
template <class... Path>
struct this_type_has_no_deep_evaluation_describe_it_and_include_Data_Derive_hpp_or_give_it_an_NFData_instance;
}  // namespace refusal

// The refusal naming the way in to a type without deep evaluation, that
// type first.
template <class P, class... Out>
struct DeepEvaluationRefusal {
  using type =
      refusal::this_type_has_no_deep_evaluation_describe_it_and_include_Data_Derive_hpp_or_give_it_an_NFData_instance<P,
                                                                                                                   Out...>;
};
// The refusal of a call with T: naming T alone here; `Data/Derive.hpp` names
// the part at fault inside a type made of parts.
template <class T>
struct NoDeepEvaluation : DeepEvaluationRefusal<T> {};

template <IsNFData T>
void rnf(const T& x) {
  NFData<T>::rnf(x);
}
template <class T>
  requires(!IsNFData<T>)
typename NoDeepEvaluation<T>::type rnf(const T& x);
// b, once a has been evaluated deeply.
template <IsNFData A, class B>
B&& deepseq(const A& a, B&& b) {
  NFData<A>::rnf(a);
  return std::forward<B>(b);
}
template <class A, class B>
  requires(!IsNFData<A>)
typename NoDeepEvaluation<A>::type deepseq(const A& a, B&& b);
// x, once evaluated deeply.
template <IsNFData T>
const T& force(const T& x) {
  NFData<T>::rnf(x);
  return x;
}

// The instance of a type whose values are always fully evaluated: `rnf`
// has nothing to do.
struct Evaluated {
  template <class T>
  static void rnf(const T&) {}
};

template <class T>
  requires std::is_arithmetic_v<T> || std::is_enum_v<T>
struct NFData<T> : Evaluated {};
template <>
struct NFData<std::string> : Evaluated {};
template <>
struct NFData<Data::Unit::Unit> : Evaluated {};

template <class T>
struct NFData<Data::Lazy::Lazy<T>> {
  static void rnf(const Data::Lazy::Lazy<T>& x)
    requires IsNFData<T>
  {
    NFData<T>::rnf(x.force());
  }
};

template <class T>
struct NFData<std::vector<T>> {
  static void rnf(const std::vector<T>& xs)
    requires IsNFData<T>
  {
    for (const T& x : xs) NFData<T>::rnf(x);
  }
};

template <class T>
struct NFData<std::optional<T>> {
  static void rnf(const std::optional<T>& x)
    requires IsNFData<T>
  {
    if (x) NFData<T>::rnf(*x);
  }
};

template <class A, class B>
struct NFData<std::pair<A, B>> {
  static void rnf(const std::pair<A, B>& p)
    requires IsNFData<A> && IsNFData<B>
  {
    NFData<A>::rnf(p.first);
    NFData<B>::rnf(p.second);
  }
};

template <class... Ts>
struct NFData<std::tuple<Ts...>> {
  static void rnf(const std::tuple<Ts...>& t)
    requires(IsNFData<Ts> && ...)
  {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (NFData<Ts>::rnf(std::get<I>(t)), ...);
    }(std::index_sequence_for<Ts...>{});
  }
};

template <class A, class B>
struct NFData<Data::Either::Either<A, B>> {
  static void rnf(const Data::Either::Either<A, B>& e)
    requires IsNFData<A> && IsNFData<B>
  {
    if (e.isLeft())
      NFData<A>::rnf(e.left());
    else
      NFData<B>::rnf(e.right());
  }
};

}  // namespace Control::DeepSeq

}  // namespace tarnik

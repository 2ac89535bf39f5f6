#pragma once
// Difference lists: a list held as the way to put it in front of another
// list. `cons`, `snoc` and `append` each build one node in constant time;
// the elements become a list only when the value is applied (`toList`).
//
// A value is a small tree of counted nodes that `apply` walks in a loop, so
// a million appends nested to the left or to the right apply in linear time
// without recursion, and dropping such a value never recurses either.
// Contents are never cached: every application builds the cells afresh.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/DeepSeq.hpp>
#include <Control/Exception.hpp>
#include <Control/Monad.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Classes.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Monoid.hpp>
#include <Data/Node.hpp>
#include <Data/Ord.hpp>
#include <Data/Semigroup.hpp>
#include <Data/Traversable.hpp>
#include <Data/Typeable.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Snocrope::Internal {

using Data::Lazy::Lazy;
using Data::List::List;
using Int = std::int64_t;

template <class A = Data::Functor::Hole>
class Snocrope;

namespace detail {
template <class A>
struct Node;
template <class A>
struct Empty;
template <class A>
struct Prepend;
template <class A>
struct ConsNode;
template <class A>
struct SnocNode;
template <class A>
struct AppendNode;
template <class A>
struct ConcatNode;
template <class A>
struct ReplicateNode;
template <class A>
struct StepNode;
template <class A>
struct FunctionNode;
template <class A>
using Kind = std::variant<Empty<A>, Prepend<A>, ConsNode<A>, SnocNode<A>, AppendNode<A>, ConcatNode<A>,
                          ReplicateNode<A>, StepNode<A>, FunctionNode<A>>;
}  // namespace detail

template <class A>
class Snocrope {
 public:
  using value_type = A;
  using tag = Snocrope<>;
  using arg = A;

  // The empty difference list.
  Snocrope();
  explicit Snocrope(detail::Kind<A> k);

  const detail::Kind<A>& kind() const;

 private:
  Data::Node::Ref<detail::Node<A>> node_;
};

namespace detail {

template <class A>
struct Node;

// What each kind of node puts in front of the list it is applied to.
template <class A>
struct Empty {};
template <class A>
struct Prepend {  // xs ++ ys
  List<A> xs;
};
template <class A>
struct ConsNode {  // x : d(ys)
  Lazy<A> x;
  Snocrope<A> d;
};
template <class A>
struct SnocNode {  // d(x : ys)
  Snocrope<A> d;
  Lazy<A> x;
};
template <class A>
struct AppendNode {  // a(b(ys))
  Snocrope<A> a;
  Snocrope<A> b;
};
template <class A>
struct ConcatNode {  // d1(d2(... dn(ys)))
  List<Snocrope<A>> ds;
};
template <class A>
struct ReplicateNode {  // n copies of x, then ys
  Int n;
  Lazy<A> x;
};
template <class A>
struct StepNode {  // x : rest(ys), rest computed once and shared
  Lazy<A> x;
  Lazy<Snocrope<A>> rest;
};
template <class A>
struct FunctionNode {  // any function, trusted to keep its argument as the tail
  std::function<List<A>(List<A>)> f;
};

template <class A>
struct Node : Data::Node::Counted {
  explicit Node(Kind<A> k) : kind(std::move(k)) {}
  Kind<A> kind;
};

[[noreturn]] void emptyHead();
[[noreturn]] void someOfElements(const char* operation);
[[noreturn]] void emptyTail();
[[noreturn]] void negativeMultiplier();

}  // namespace detail

template <class A>
Snocrope<A>::Snocrope() : node_(Data::Node::make<detail::Node<A>>(detail::Empty<A>{})) {}
template <class A>
Snocrope<A>::Snocrope(detail::Kind<A> k) : node_(Data::Node::make<detail::Node<A>>(std::move(k))) {}
template <class A>
const detail::Kind<A>& Snocrope<A>::kind() const {
  return node_->kind;
}


// d applied to ys: d's contents, then ys. One loop down the nodes; every
// part that comes later in the result is a deferred list.
template <class A>
List<A> apply(Snocrope<A> d, List<A> ys) {
  for (;;) {
    const auto& k = d.kind();
    if (std::holds_alternative<detail::Empty<A>>(k)) return ys;
    if (const auto* p = std::get_if<detail::Prepend<A>>(&k)) return Data::List::opPlusPlus(p->xs, std::move(ys));
    if (const auto* c = std::get_if<detail::ConsNode<A>>(&k))
      return Data::List::cons(c->x, List<A>::delay([rest = c->d, ys = std::move(ys)] { return Internal::apply(rest, ys); }));
    if (const auto* s = std::get_if<detail::SnocNode<A>>(&k)) {
      ys = Data::List::cons(s->x, std::move(ys));
      Snocrope<A> next = s->d;
      d = std::move(next);
      continue;
    }
    if (const auto* a = std::get_if<detail::AppendNode<A>>(&k)) {
      ys = List<A>::delay([b = a->b, ys = std::move(ys)] { return Internal::apply(b, ys); });
      Snocrope<A> next = a->a;
      d = std::move(next);
      continue;
    }
    if (const auto* c = std::get_if<detail::ConcatNode<A>>(&k)) {
      const Data::List::Cons<Snocrope<A>>* first = c->ds.cell();
      if (first == nullptr) return ys;
      ys = List<A>::delay([rest = c->ds.cell()->tail, ys = std::move(ys)] {
        return Internal::apply(Snocrope<A>(detail::ConcatNode<A>{rest}), ys);
      });
      Snocrope<A> next = first->head.force();
      d = std::move(next);
      continue;
    }
    if (const auto* r = std::get_if<detail::ReplicateNode<A>>(&k))
      return Data::List::opPlusPlus(Data::List::replicate(r->n, r->x), std::move(ys));
    if (const auto* s = std::get_if<detail::StepNode<A>>(&k))
      return Data::List::cons(s->x, List<A>::delay([rest = s->rest, ys = std::move(ys)] { return Internal::apply(rest.force(), ys); }));
    return std::get<detail::FunctionNode<A>>(k).f(std::move(ys));
  }
}

template <class A>
List<A> toList(const Snocrope<A>& d) {
  return Internal::apply(d, List<A>());
}

template <class A>
Snocrope<A> fromList(List<A> xs) {
  return Snocrope<A>(detail::Prepend<A>{std::move(xs)});
}
template <class A>
Snocrope<A> fromList(std::initializer_list<A> xs) {
  return Internal::fromList(List<A>(xs));
}
// The list form's `fromListN`: the count is not used.
template <class A>
Snocrope<A> fromListN(Int, List<A> xs) {
  return Internal::fromList(std::move(xs));
}

// Wraps any function, unchecked: it must return its contents followed by its
// argument, untouched.
template <class A>
Snocrope<A> UnsafeSnocrope(std::function<List<A>(List<A>)> f) {
  return Snocrope<A>(detail::FunctionNode<A>{std::move(f)});
}
template <class A>
std::function<List<A>(List<A>)> unsafeApplySnocrope(const Snocrope<A>& d) {
  return [d](List<A> ys) { return Internal::apply(d, std::move(ys)); };
}

template <class A>
Snocrope<A> empty() {
  return Snocrope<A>();
}
template <class A>
Snocrope<A> singleton(Lazy<A> x) {
  return Snocrope<A>(detail::ConsNode<A>{std::move(x), Snocrope<A>()});
}
template <class A>
Snocrope<A> singleton(const A& x) {
  return Internal::singleton(Lazy<A>(x));
}
template <class A>
Snocrope<A> cons(Lazy<A> x, Snocrope<A> d) {
  return Snocrope<A>(detail::ConsNode<A>{std::move(x), std::move(d)});
}
template <class A>
Snocrope<A> cons(const A& x, Snocrope<A> d) {
  return Internal::cons(Lazy<A>(x), std::move(d));
}
template <class A>
Snocrope<A> snoc(Snocrope<A> d, Lazy<A> x) {
  return Snocrope<A>(detail::SnocNode<A>{std::move(d), std::move(x)});
}
template <class A>
Snocrope<A> snoc(Snocrope<A> d, const A& x) {
  return Internal::snoc(std::move(d), Lazy<A>(x));
}
template <class A>
Snocrope<A> append(Snocrope<A> a, Snocrope<A> b) {
  return Snocrope<A>(detail::AppendNode<A>{std::move(a), std::move(b)});
}
template <class A>
Snocrope<A> concat(List<Snocrope<A>> ds) {
  return Snocrope<A>(detail::ConcatNode<A>{std::move(ds)});
}
template <class A>
Snocrope<A> replicate(Int n, Lazy<A> x) {
  return Snocrope<A>(detail::ReplicateNode<A>{n, std::move(x)});
}
template <class A>
Snocrope<A> replicate(Int n, const A& x) {
  return Internal::replicate(n, Lazy<A>(x));
}

// f(b) is asked at once; each later step only when the list built so far is
// read past its element, once however often the value is applied.
template <class F, class B>
auto unfoldr(F f, B b) -> Snocrope<typename std::invoke_result_t<F&, const B&>::value_type::first_type> {
  using A = typename std::invoke_result_t<F&, const B&>::value_type::first_type;
  auto step = f(std::as_const(b));
  if (!step) return Snocrope<A>();
  auto& [x, next] = *step;
  Lazy<Snocrope<A>> rest = Data::Lazy::delay([f, next = std::move(next)] { return Internal::unfoldr(f, next); });
  return Snocrope<A>(detail::StepNode<A>{Lazy<A>(std::move(x)), std::move(rest)});
}

namespace detail {
template <class F, class A>
auto mapList(F f, List<A> xs) -> Snocrope<std::decay_t<std::invoke_result_t<F&, const A&>>> {
  using B = std::decay_t<std::invoke_result_t<F&, const A&>>;
  const Data::List::Cons<A>* c = xs.cell();
  if (c == nullptr) return Snocrope<B>();
  Lazy<B> v = Data::Lazy::delay([f, x = c->head] { return B(f(x.force())); });
  Lazy<Snocrope<B>> w = Data::Lazy::delay([f, rest = c->tail] { return detail::mapList(f, rest); });
  return Snocrope<B>(StepNode<B>{std::move(v), std::move(w)});
}
}  // namespace detail

// f over the contents, each element's f computed at most once and the
// contents of d once, however often the result is applied.
template <class F, class A>
auto map(F f, const Snocrope<A>& d) {
  return detail::mapList(std::move(f), Internal::toList(d));
}

// The right fold over the contents, the fold of the rest deferred.
template <class F, class B, class A>
B foldr(F f, B z, const Snocrope<A>& d) {
  return Data::Foldable::foldr(std::move(f), std::move(z), Internal::toList(d));
}

template <class A>
Snocrope<A> intercalate(Snocrope<A> s, List<Snocrope<A>> ds) {
  const Data::List::Cons<Snocrope<A>>* c = ds.cell();
  if (c == nullptr) return Snocrope<A>();
  List<Snocrope<A>> rest = Data::List::concatMap(
      [s](const Snocrope<A>& d) { return List<Snocrope<A>>({s, d}); }, c->tail);
  return Internal::append(c->head.force(), Internal::concat(std::move(rest)));
}

template <class A>
A head(const Snocrope<A>& d) {
  List<A> xs = Internal::toList(d);
  const Data::List::Cons<A>* c = xs.cell();
  if (c == nullptr) detail::emptyHead();
  return c->head.force();
}
template <class A>
List<A> tail(const Snocrope<A>& d) {
  List<A> xs = Internal::toList(d);
  const Data::List::Cons<A>* c = xs.cell();
  if (c == nullptr) detail::emptyTail();
  return c->tail;
}

// The `Nil` and `Cons` views: each runs one of its continuations.
template <class A, class Yes, class No>
auto matchNil(const Snocrope<A>& d, Yes yes, No no) {
  return Internal::toList(d).cell() == nullptr ? yes() : no();
}
template <class A, class Yes, class No>
auto matchCons(const Snocrope<A>& d, Yes yes, No no) {
  List<A> xs = Internal::toList(d);
  const Data::List::Cons<A>* c = xs.cell();
  return c != nullptr ? yes(c->head.force(), c->tail) : no();
}

namespace detail {
// The contents of d, computed when first read and then shared.
template <class A>
List<A> contents(Snocrope<A> d) {
  return List<A>::delay([d = std::move(d)] { return Internal::toList(d); });
}
// One copy of piece for each cell of xs, the cells read as the list is; no
// element of xs is computed.
template <class B, class A>
List<Snocrope<B>> copies(Snocrope<B> piece, List<A> xs) {
  return List<Snocrope<B>>::delay([piece, xs]() -> List<Snocrope<B>> {
    const Data::List::Cons<A>* c = xs.cell();
    if (c == nullptr) return List<Snocrope<B>>();
    return Data::List::cons(piece, detail::copies(piece, c->tail));
  });
}
// piece once per element of d: d's elements are never computed.
template <class B, class A>
Snocrope<B> perElement(Snocrope<B> piece, const Snocrope<A>& d) {
  return Internal::concat(detail::copies(std::move(piece), detail::contents(d)));
}
}  // namespace detail

// A string of UTF-8 text as a difference list of its code points.
Snocrope<char32_t> fromString(std::string_view utf8);

// The type constructor's tag.
template <>
class Snocrope<Data::Functor::Hole> {
 public:
  template <class A>
  using apply = Snocrope<A>;
  static constexpr bool direct = false;

  template <class A>
  static Snocrope<std::decay_t<A>> pure(A&& a) {
    return Internal::singleton(std::decay_t<A>(std::forward<A>(a)));
  }
  // contents(k(x1)) ++ ... ++ contents(k(xn)), each k(x) computed once.
  template <class A, class K>
  static auto bind(const Snocrope<A>& m, K k) {
    using B = typename std::invoke_result_t<K&, const A&>::value_type;
    List<Snocrope<B>> parts =
        Data::List::map([k](const A& x) { return Snocrope<B>(k(x)); }, Internal::toList(m));
    return Internal::concat(std::move(parts));
  }
};

}  // namespace Data::Snocrope::Internal

// ---------------------------------------------------------------------------
// Value interfaces, all through the contents.

template <class A>
  requires Data::Eq::IsEq<A>
struct Data::Eq::Eq<Data::Snocrope::Internal::Snocrope<A>> : Data::Eq::EqDefaults<Data::Snocrope::Internal::Snocrope<A>> {
  static bool opEqualEqual(const Data::Snocrope::Internal::Snocrope<A>& a,
                           const Data::Snocrope::Internal::Snocrope<A>& b) {
    return Data::Snocrope::Internal::toList(a) == Data::Snocrope::Internal::toList(b);
  }
};

template <class A>
  requires Data::Ord::IsOrd<A>
struct Data::Ord::Ord<Data::Snocrope::Internal::Snocrope<A>> : Data::Ord::OrdDefaults<Data::Snocrope::Internal::Snocrope<A>> {
  using S = Data::Snocrope::Internal::Snocrope<A>;
  static Data::Ord::Ordering compare(const S& a, const S& b) {
    return Data::Ord::compare(Data::Snocrope::Internal::toList(a), Data::Snocrope::Internal::toList(b));
  }
  // Of two equal values, max gives the second and min the first.
  static S max(const S& a, const S& b) { return compare(a, b) == Data::Ord::GT ? a : b; }
  static S min(const S& a, const S& b) { return compare(a, b) == Data::Ord::GT ? b : a; }
};

// "fromList [1,2,3]", parenthesised above precedence 10.
template <class A>
struct tarnik::Text::Show::Show<Data::Snocrope::Internal::Snocrope<A>>
    : tarnik::Text::Show::ShowDefaults<Data::Snocrope::Internal::Snocrope<A>> {
  static void showsPrec(std::int64_t d, const Data::Snocrope::Internal::Snocrope<A>& x, std::string& out)
    requires tarnik::Text::Show::IsShow<A>
  {
    tarnik::Text::Show::showParen(
        d > 10,
        [&](std::string& o) {
          o += "fromList ";
          tarnik::Text::Show::Show<A>::showList(Data::Snocrope::Internal::toList(x), o);
        },
        out);
  }
};

template <class A>
  requires tarnik::Text::Read::IsRead<A>
struct tarnik::Text::Read::Read<Data::Snocrope::Internal::Snocrope<A>>
    : tarnik::Text::Read::ReadDefaults<Data::Snocrope::Internal::Snocrope<A>> {
  static tarnik::Text::Read::ReadPrec<Data::Snocrope::Internal::Snocrope<A>> readPrec() {
    return Data::Functor::Classes::readData(Data::Functor::Classes::readUnaryWith<Data::Snocrope::Internal::Snocrope<A>>(
        tarnik::Text::Read::Read<Data::List::List<A>>::readPrec(), "fromList",
        [](Data::List::List<A> xs) { return Data::Snocrope::Internal::fromList(std::move(xs)); }));
  }
};

template <class A>
struct Control::DeepSeq::NFData<Data::Snocrope::Internal::Snocrope<A>> {
  static void rnf(const Data::Snocrope::Internal::Snocrope<A>& d)
    requires Control::DeepSeq::IsNFData<A>
  {
    Control::DeepSeq::rnf(Data::Snocrope::Internal::toList(d));
  }
};

template <class A>
struct Data::Semigroup::Semigroup<Data::Snocrope::Internal::Snocrope<A>>
    : Data::Semigroup::SemigroupDefaults<Data::Snocrope::Internal::Snocrope<A>> {
  using S = Data::Snocrope::Internal::Snocrope<A>;
  static S opLessGreater(const S& a, const S& b) { return Data::Snocrope::Internal::append(a, b); }
  // d1 <> (d2 <> (... <> dn)), the rest looked at as the nesting is demanded.
  template <class R>
  static S sconcat(R&& xs) {
    std::vector<S> all(std::ranges::begin(xs), std::ranges::end(xs));
    S first = all.front();
    if (all.size() == 1) return first;
    return Data::Snocrope::Internal::append(
        first, Data::Snocrope::Internal::concat(Data::List::fromRange(std::vector<S>(all.begin() + 1, all.end()))));
  }
  // A count below zero raises at once; zero gives the empty value.
  template <class N>
  static S stimes(const N& n, const S& d) {
    if (n < N(0)) Data::Snocrope::Internal::detail::negativeMultiplier();
    if (n == N(0)) return S();
    return Data::Semigroup::SemigroupDefaults<S>::stimes(n, d);
  }
};

template <class A>
struct Data::Monoid::Monoid<Data::Snocrope::Internal::Snocrope<A>>
    : Data::Monoid::MonoidDefaults<Data::Snocrope::Internal::Snocrope<A>> {
  using S = Data::Snocrope::Internal::Snocrope<A>;
  static S mempty() { return S(); }
  template <class R>
  static S mconcat(R&& ds) {
    return Data::Snocrope::Internal::concat(Data::List::fromRange(std::forward<R>(ds)));
  }
};

// ---------------------------------------------------------------------------
// Container and monad interfaces.

template <>
struct Data::Foldable::Foldable<Data::Snocrope::Internal::Snocrope<>>
    : Data::Foldable::FoldableDefaults<Data::Snocrope::Internal::Snocrope<>> {
  template <class A>
  static Data::List::List<A> toList(const Data::Snocrope::Internal::Snocrope<A>& d) {
    return Data::Snocrope::Internal::toList(d);
  }
};

template <>
struct Data::Functor::Functor<Data::Snocrope::Internal::Snocrope<>>
    : Data::Functor::FunctorDefaults<Data::Snocrope::Internal::Snocrope<>> {
  template <class F, class A>
  static auto fmap(F f, const Data::Snocrope::Internal::Snocrope<A>& d) {
    return Data::Snocrope::Internal::map(std::move(f), d);
  }
  // One copy of b per element of d; d's elements are never computed.
  template <class B, class A>
  static Data::Snocrope::Internal::Snocrope<B> opLessDollar(B b, const Data::Snocrope::Internal::Snocrope<A>& d) {
    return Data::Snocrope::Internal::detail::perElement(Data::Snocrope::Internal::singleton(std::move(b)), d);
  }
};

template <>
struct Control::Applicative::Applicative<Data::Snocrope::Internal::Snocrope<>>
    : Control::Applicative::ApplicativeDefaults<Data::Snocrope::Internal::Snocrope<>> {
  template <class A>
  static auto pure(A&& a) {
    return Data::Snocrope::Internal::singleton(std::decay_t<A>(std::forward<A>(a)));
  }
  // f(x, y) for every x of a, and for each x every y of b; b's contents
  // computed once and shared.
  template <class F, class A, class B>
  static auto liftA2(F f, const Data::Snocrope::Internal::Snocrope<A>& a,
                     const Data::Snocrope::Internal::Snocrope<B>& b) {
    using C = std::decay_t<std::invoke_result_t<F&, const A&, const B&>>;
    Data::List::List<B> ys = Data::Snocrope::Internal::toList(b);
    return Data::Snocrope::Internal::Snocrope<>::bind(a, [f, ys](const A& x) {
      return Data::Snocrope::Internal::fromList(Data::List::map([f, x](const B& y) { return C(f(x, y)); }, ys));
    });
  }
  // b's contents once per element of a, computed once and shared; a's
  // elements are never computed.
  template <class A, class B>
  static Data::Snocrope::Internal::Snocrope<B> opStarGreater(const Data::Snocrope::Internal::Snocrope<A>& a,
                                                            const Data::Snocrope::Internal::Snocrope<B>& b) {
    namespace I = Data::Snocrope::Internal;
    return I::detail::perElement(I::fromList(I::detail::contents(b)), a);
  }
};

template <>
struct Control::Applicative::Alternative<Data::Snocrope::Internal::Snocrope<>>
    : Control::Applicative::AlternativeDefaults<Data::Snocrope::Internal::Snocrope<>> {
  template <class A>
  static Data::Snocrope::Internal::Snocrope<A> empty() {
    return {};
  }
  template <class A>
  static Data::Snocrope::Internal::Snocrope<A> opLessBarGreater(const Data::Snocrope::Internal::Snocrope<A>& a,
                                                               const Data::Snocrope::Internal::Snocrope<A>& b) {
    return Data::Snocrope::Internal::append(a, b);
  }
  // Of a value with elements, some and many have no finite contents: they
  // raise rather than recurse without end.
  template <class A>
  static Data::Snocrope::Internal::Snocrope<std::vector<A>> some(const Data::Snocrope::Internal::Snocrope<A>& v) {
    if (Data::Snocrope::Internal::toList(v).cell() != nullptr)
      Data::Snocrope::Internal::detail::someOfElements("some");
    return {};
  }
  template <class A>
  static Data::Snocrope::Internal::Snocrope<std::vector<A>> many(const Data::Snocrope::Internal::Snocrope<A>& v) {
    if (Data::Snocrope::Internal::toList(v).cell() != nullptr)
      Data::Snocrope::Internal::detail::someOfElements("many");
    return Data::Snocrope::Internal::singleton(std::vector<A>{});
  }
};

template <>
struct Control::Monad::Monad<Data::Snocrope::Internal::Snocrope<>> {
  template <class A, class K>
  static auto opGreaterGreaterEqual(const Data::Snocrope::Internal::Snocrope<A>& m, K k) {
    return Data::Snocrope::Internal::Snocrope<>::bind(m, std::move(k));
  }
  // e applied once per element of d, each inner application deferred; d's
  // elements are never computed.
  template <class A, class B>
  static Data::Snocrope::Internal::Snocrope<B> opGreaterGreater(const Data::Snocrope::Internal::Snocrope<A>& d,
                                                               Data::Snocrope::Internal::Snocrope<B> e) {
    return Data::Snocrope::Internal::detail::perElement(std::move(e), d);
  }
  template <class A>
  static auto return_(A&& a) {
    return Data::Snocrope::Internal::Snocrope<>::pure(std::forward<A>(a));
  }
};

template <>
struct Control::Monad::MonadFail<Data::Snocrope::Internal::Snocrope<>> {
  template <class A>
  static Data::Snocrope::Internal::Snocrope<A> fail(const std::string&) {
    return {};
  }
};

// The list traversal of the contents, rebuilt as a difference list.
template <>
struct Data::Traversable::Traversable<Data::Snocrope::Internal::Snocrope<>>
    : Data::Traversable::TraversableDefaults<Data::Snocrope::Internal::Snocrope<>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const Data::Snocrope::Internal::Snocrope<A>& d) {
    auto rebuilt = Data::Traversable::Traversable<Data::List::List<>>::template traverse<Ap>(
        std::move(f), Data::Snocrope::Internal::toList(d));
    return Data::Functor::Functor<Ap>::fmap(
        [](const auto& xs) { return Data::Snocrope::Internal::fromList(xs); }, std::move(rebuilt));
  }
};

template <Data::Typeable::IsTypeable A>
struct Data::Typeable::Typeable<Data::Snocrope::Internal::Snocrope<A>> {
  static TypeRep typeRep() {
    return applied<A>(TyCon{"Data.Snocrope.Internal", "Snocrope", "snocrope-0.1.0-3f9c2a7e"});
  }
};

}  // namespace tarnik

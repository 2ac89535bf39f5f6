#pragma once
// The flat layouts of unboxed arrays, one per element type.
//
// `Raduda<T>` (immutable) and `MRaduda<T>` (mutable) are families: each
// element type with an unboxed layout specialises both, and the generic
// array interfaces (`Generic::Base::Raduda`, `Generic::Mutable::Base::
// MRaduda`) are implemented for every member. `Unbox<T>` holds for exactly
// those element types; code above this module reaches a layout only through
// the two interfaces.
//
//  - the unit type: the length alone;
//  - the thirteen scalar types: the primitive-element array of the type
//    (field `inner`), so `toSpan(v)` views its elements;
//  - `bool`: a primitive array of bytes, 1 for true, 0 for false, any other
//    byte read as true;
//  - the one-field wrappers (`Identity`, `Down`, `Dual`, `Sum`, `Product`,
//    `Min`, `Max`, `First`, `Last`, `WrappedMonoid`, `Const`, `Alt`,
//    `Compose`, `All`, `Any`): the wrapped type's array, the same storage;
//  - pairs and tuples of two to six components: the length and one array per
//    component (internal/unbox-tuple-instances.hpp);
//  - `Arg` and `Complex`: the pair array of their two fields.
//
// Every layout is strict: a write evaluates the element, a read gives it
// evaluated. Wrapping or unwrapping an array copies nothing.

#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include <Control/DeepSeq.hpp>
#include <Data/Complex.hpp>
#include <Data/Functor/Compose.hpp>
#include <Data/Functor/Const.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Lazy.hpp>
#include <Data/Monoid.hpp>
#include <Data/Ord.hpp>
#include <Data/Raduda/Fusion/Util.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Generic/Base.hpp>
#include <Data/Raduda/Generic/Mutable.hpp>
#include <Data/Raduda/Internal/Check.hpp>
#include <Data/Raduda/Primitive/Core.hpp>
#include <Data/Raduda/Primitive/Mutable.hpp>
#include <Data/Reflection.hpp>
#include <Data/Semigroup.hpp>
#include <Data/Typeable.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Data::Raduda::Unboxed::Base {

using Int = std::int64_t;

template <class T>
struct Raduda;
template <class T>
struct MRaduda;

// T has an unboxed layout: both families have a member at T.
template <class T>
concept Unbox = requires {
  sizeof(Raduda<T>);
  sizeof(MRaduda<T>);
};

// The two interface implementations of T's layout, immutable first.
template <Unbox T>
struct UnboxImpl {
  using Immutable = Generic::Base::Raduda<Raduda<T>>;
  using Mutable = Generic::Mutable::Base::MRaduda<MRaduda<T>>;
};

// Raises the undefined-value error of a placeholder array, with the call-stack
// entry of its position in `file`.
[[noreturn]] void undefinedPlaceholder(const char* file, Int line, Int startColumn, Int endColumn);

// A component array that `elemseq` names but never has: a deferred value that
// would raise if anything evaluated it. One per call site.
template <class V, class Site>
const Data::Lazy::Lazy<V>& placeholder() {
  return Data::Lazy::once([] {
    return Data::Lazy::Lazy<V>::delay([]() -> V {
      Base::undefinedPlaceholder(Site::file, Site::line, Site::column, Site::column + Site::width);
    });
  });
}

template <Int Line, Int Column, Int Width = 9>
struct BaseSite {
  static constexpr const char* file = "./Data/Raduda/Unboxed/Base";
  static constexpr Int line = Line;
  static constexpr Int column = Column;
  static constexpr Int width = Width;
};

// ---------------------------------------------------------------------------
// The unit type: nothing but the length.

template <>
struct Raduda<Data::Unit::Unit> {
  Int length = 0;
};
template <>
struct MRaduda<Data::Unit::Unit> {
  Int length = 0;
};

// ---------------------------------------------------------------------------
// Element types stored as another layout. `Layout<T>` names the array types
// (`Inner`, `MInner`) and converts one element each way; the array holds the
// other layout's array as its one field.

template <class T>
struct Layout;

template <class T>
concept Delegated = requires { typename Layout<T>::Inner; };

template <Delegated T>
struct Raduda<T> {
  typename Layout<T>::Inner inner;
};
template <Delegated T>
struct MRaduda<T> {
  typename Layout<T>::MInner inner;
};

// The thirteen scalar types (`Int` is `Int64` and `Word` is `Word64` here).
template <class T>
concept Scalar =
    std::same_as<T, std::int8_t> || std::same_as<T, std::int16_t> || std::same_as<T, std::int32_t> ||
    std::same_as<T, std::int64_t> || std::same_as<T, std::uint8_t> || std::same_as<T, std::uint16_t> ||
    std::same_as<T, std::uint32_t> || std::same_as<T, std::uint64_t> || std::same_as<T, float> ||
    std::same_as<T, double> || std::same_as<T, char32_t>;

template <Scalar T>
struct Layout<T> {
  using Inner = Primitive::Raduda<T>;
  using MInner = Primitive::Mutable::MRaduda<T>;
  static T toInner(T x) noexcept { return x; }
  static T fromInner(T x) noexcept { return x; }
};

template <>
struct Layout<bool> {
  using Inner = Primitive::Raduda<std::uint8_t>;
  using MInner = Primitive::Mutable::MRaduda<std::uint8_t>;
  static std::uint8_t toInner(bool b) noexcept { return b ? 1 : 0; }
  static bool fromInner(std::uint8_t x) noexcept { return x != 0; }
  // The new length is a plain sum: one that wraps is negative, and the
  // allocation reports it as such.
  static MInner grow(const MInner& v, Int by) {
    MInner w = Primitive::Mutable::allocate<std::uint8_t>(v.length + by);
    Data::Primitive::ByteArray::copyMutableByteArray(w.bytes, 0, v.bytes, v.offset, v.length);
    return w;
  }
};

// The elements of a scalar array as a contiguous span, valid while the
// array's storage lives.
template <Scalar T>
std::span<const T> toSpan(const Raduda<T>& v) noexcept {
  return Primitive::toSpan(v.inner);
}

// A new scalar array holding a copy of the elements.
template <Scalar T>
Raduda<T> fromSpan(std::span<const T> xs) {
  return Raduda<T>{Primitive::fromSpan(xs)};
}

namespace detail {

// A one-field wrapper W over A: the array of A is the array of W.
template <class W, class A, auto Field, class Site>
struct WrapperLayout {
  using Inner = Raduda<A>;
  using MInner = MRaduda<A>;
  using PlaceholderSite = Site;
  static const A& toInner(const W& w) noexcept { return w.*Field; }
  static W fromInner(A x) { return W{std::move(x)}; }
};

}  // namespace detail

template <Unbox A>
struct Layout<Data::Functor::Identity::Identity<A>>
    : detail::WrapperLayout<Data::Functor::Identity::Identity<A>, A, &Data::Functor::Identity::Identity<A>::runIdentity,
                            BaseSite<489, 3553>> {};
template <Unbox A>
struct Layout<Data::Ord::Down<A>>
    : detail::WrapperLayout<Data::Ord::Down<A>, A, &Data::Ord::Down<A>::getDown, BaseSite<492, 3485>> {};
template <Unbox A>
struct Layout<Data::Monoid::Dual<A>>
    : detail::WrapperLayout<Data::Monoid::Dual<A>, A, &Data::Monoid::Dual<A>::getDual, BaseSite<493, 3485>> {};
template <Unbox A>
struct Layout<Data::Monoid::Sum<A>>
    : detail::WrapperLayout<Data::Monoid::Sum<A>, A, &Data::Monoid::Sum<A>::getSum, BaseSite<494, 3476>> {};
template <Unbox A>
struct Layout<Data::Monoid::Product<A>>
    : detail::WrapperLayout<Data::Monoid::Product<A>, A, &Data::Monoid::Product<A>::getProduct, BaseSite<495, 3512>> {};
template <Unbox A>
struct Layout<Data::Semigroup::Min<A>>
    : detail::WrapperLayout<Data::Semigroup::Min<A>, A, &Data::Semigroup::Min<A>::getMin, BaseSite<503, 3412>> {};
template <Unbox A>
struct Layout<Data::Semigroup::Max<A>>
    : detail::WrapperLayout<Data::Semigroup::Max<A>, A, &Data::Semigroup::Max<A>::getMax, BaseSite<504, 3412>> {};
template <Unbox A>
struct Layout<Data::Semigroup::First<A>>
    : detail::WrapperLayout<Data::Semigroup::First<A>, A, &Data::Semigroup::First<A>::getFirst, BaseSite<505, 3430>> {};
template <Unbox A>
struct Layout<Data::Semigroup::Last<A>>
    : detail::WrapperLayout<Data::Semigroup::Last<A>, A, &Data::Semigroup::Last<A>::getLast, BaseSite<506, 3421>> {};
template <Unbox A>
struct Layout<Data::Semigroup::WrappedMonoid<A>>
    : detail::WrapperLayout<Data::Semigroup::WrappedMonoid<A>, A, &Data::Semigroup::WrappedMonoid<A>::unwrapMonoid,
                            BaseSite<507, 3740>> {};
// The second parameter is never stored.
template <Unbox A, class B>
struct Layout<Data::Functor::Const::Const<A, B>>
    : detail::WrapperLayout<Data::Functor::Const::Const<A, B>, A, &Data::Functor::Const::Const<A, B>::getConst,
                            BaseSite<570, 3440>> {};
template <class F, class A>
  requires Unbox<typename F::template apply<A>>
struct Layout<Data::Monoid::Alt<F, A>>
    : detail::WrapperLayout<Data::Monoid::Alt<F, A>, typename F::template apply<A>, &Data::Monoid::Alt<F, A>::getAlt,
                            BaseSite<577, 3374>> {};
template <class F, class G, class A>
  requires Unbox<typename F::template apply<typename G::template apply<A>>>
struct Layout<Data::Functor::Compose::Compose<F, G, A>>
    : detail::WrapperLayout<Data::Functor::Compose::Compose<F, G, A>,
                            typename F::template apply<typename G::template apply<A>>,
                            &Data::Functor::Compose::Compose<F, G, A>::getCompose, BaseSite<585, 3568>> {};
// `All` and `Any` keep the layout of `bool`.
template <>
struct Layout<Data::Monoid::All> {
  using Inner = Raduda<bool>;
  using MInner = MRaduda<bool>;
  static bool toInner(Data::Monoid::All x) noexcept { return x.getAll; }
  static Data::Monoid::All fromInner(bool b) noexcept { return {b}; }
};
template <>
struct Layout<Data::Monoid::Any> {
  using Inner = Raduda<bool>;
  using MInner = MRaduda<bool>;
  static bool toInner(Data::Monoid::Any x) noexcept { return x.getAny; }
  static Data::Monoid::Any fromInner(bool b) noexcept { return {b}; }
};

}  // namespace Data::Raduda::Unboxed::Base

}  // namespace tarnik

// Pairs and tuples, then `Arg` and `Complex`, which are pairs underneath.
#include <internal/unbox-tuple-instances.hpp>

namespace tarnik {

namespace Data::Raduda::Unboxed::Base {

namespace detail {

// Two fields stored as the pair array of (A, B); each field has its own
// placeholder.
template <class E, class A, class B, class KeySite, class ValueSite>
struct TwoFieldLayout {
  using Inner = Raduda<std::pair<A, B>>;
  using MInner = MRaduda<std::pair<A, B>>;
  using FirstType = A;
  using SecondType = B;
  using FirstSite = KeySite;
  using SecondSite = ValueSite;
};

}  // namespace detail

template <Unbox A, Unbox B>
struct Layout<Data::Semigroup::Arg<A, B>>
    : detail::TwoFieldLayout<Data::Semigroup::Arg<A, B>, A, B, BaseSite<559, 47>, BaseSite<560, 47>> {
  static std::pair<A, B> toInner(const Data::Semigroup::Arg<A, B>& x) { return {x.key, x.value}; }
  static Data::Semigroup::Arg<A, B> fromInner(std::pair<A, B> p) { return {std::move(p.first), std::move(p.second)}; }
  static const A& firstField(const Data::Semigroup::Arg<A, B>& x) noexcept { return x.key; }
  static const B& secondField(const Data::Semigroup::Arg<A, B>& x) noexcept { return x.value; }
};

template <Unbox A>
struct Layout<Data::Complex::Complex<A>>
    : detail::TwoFieldLayout<Data::Complex::Complex<A>, A, A, BaseSite<431, 37>, BaseSite<432, 37>> {
  static std::pair<A, A> toInner(const Data::Complex::Complex<A>& x) { return {x.realPart, x.imagPart}; }
  static Data::Complex::Complex<A> fromInner(std::pair<A, A> p) { return {std::move(p.first), std::move(p.second)}; }
  static const A& firstField(const Data::Complex::Complex<A>& x) noexcept { return x.realPart; }
  static const A& secondField(const Data::Complex::Complex<A>& x) noexcept { return x.imagPart; }
};

// Evaluates x for an element of T's layout (its components, for a composite
// element, in field order), naming the component arrays by placeholders.
template <class T, class H>
void elemseqLayout(const H& x) {
  using L = Layout<T>;
  const T& value = Fusion::Util::force(x);
  if constexpr (requires { typename L::PlaceholderSite; }) {
    using I = Generic::Base::Raduda<typename L::Inner>;
    (void)I::elemseq(&Base::placeholder<typename L::Inner, typename L::PlaceholderSite>(), L::toInner(value), 0);
  } else if constexpr (requires { typename L::FirstSite; }) {
    using VA = Raduda<typename L::FirstType>;
    using VB = Raduda<typename L::SecondType>;
    (void)Generic::Base::Raduda<VA>::elemseq(&Base::placeholder<VA, typename L::FirstSite>(), L::firstField(value), 0);
    (void)Generic::Base::Raduda<VB>::elemseq(&Base::placeholder<VB, typename L::SecondSite>(), L::secondField(value), 0);
  }
}

}  // namespace Data::Raduda::Unboxed::Base

// ---------------------------------------------------------------------------
// The interface implementations of the delegated layouts: each operation is
// the inner layout's, with the element converted where it crosses.

namespace Data::Raduda::Generic::Mutable::Base {

template <Unboxed::Base::Delegated T>
struct MRaduda<Unboxed::Base::MRaduda<T>> {
  using MV = Unboxed::Base::MRaduda<T>;
  using L = Unboxed::Base::Layout<T>;
  using I = MRaduda<typename L::MInner>;

  static Int basicLength(const MV& v) noexcept { return I::basicLength(v.inner); }
  static MV basicUnsafeSlice(Int i, Int m, const MV& v) { return MV{I::basicUnsafeSlice(i, m, v.inner)}; }
  static bool basicOverlaps(const MV& a, const MV& b) { return I::basicOverlaps(a.inner, b.inner); }

  template <class PM>
  static auto basicUnsafeNew(Int n) {
    return PM::pure(MV{I::template basicUnsafeNew<PM>(n)});
  }
  template <class PM>
  static auto basicInitialize(const MV& v) {
    return I::template basicInitialize<PM>(v.inner);
  }
  template <class PM, class H>
  static auto basicUnsafeReplicate(Int n, const H& x) {
    return PM::pure(MV{I::template basicUnsafeReplicate<PM>(n, L::toInner(Fusion::Util::force(x)))});
  }
  template <class PM>
  static auto basicUnsafeRead(const MV& v, Int i) {
    return PM::pure(L::fromInner(I::template basicUnsafeRead<PM>(v.inner, i)));
  }
  template <class PM, class H>
  static auto basicUnsafeWrite(const MV& v, Int i, const H& x) {
    return I::template basicUnsafeWrite<PM>(v.inner, i, L::toInner(Fusion::Util::force(x)));
  }
  template <class PM>
  static auto basicClear(const MV& v) {
    return I::template basicClear<PM>(v.inner);
  }
  template <class PM, class H>
  static auto basicSet(const MV& v, const H& x) {
    return I::template basicSet<PM>(v.inner, L::toInner(Fusion::Util::force(x)));
  }
  template <class PM>
  static auto basicUnsafeCopy(const MV& target, const MV& source) {
    return I::template basicUnsafeCopy<PM>(target.inner, source.inner);
  }
  template <class PM>
  static auto basicUnsafeMove(const MV& target, const MV& source) {
    return I::template basicUnsafeMove<PM>(target.inner, source.inner);
  }
  template <class PM>
  static auto basicUnsafeGrow(const MV& v, Int by) {
    if constexpr (requires { L::grow(v.inner, by); })
      return PM::pure(MV{L::grow(v.inner, by)});
    else
      return PM::pure(MV{I::template basicUnsafeGrow<PM>(v.inner, by)});
  }
};

}  // namespace Data::Raduda::Generic::Mutable::Base

namespace Data::Raduda::Generic::Mutable {

// A fill's own buffer grows as the inner layout's own buffer does.
template <Unboxed::Base::Delegated T>
struct OwnedGrowth<Unboxed::Base::MRaduda<T>> {
  using MV = Unboxed::Base::MRaduda<T>;
  template <class PM>
  static MV grow(MV&& v, Int by) {
    return MV{OwnedGrowth<typename Unboxed::Base::Layout<T>::MInner>::template grow<PM>(std::move(v.inner), by)};
  }
};

}  // namespace Data::Raduda::Generic::Mutable

namespace Data::Raduda::Generic::Base {

template <Unboxed::Base::Delegated T>
struct Raduda<Unboxed::Base::Raduda<T>> {
  using V = Unboxed::Base::Raduda<T>;
  using MutableOf = Unboxed::Base::MRaduda<T>;
  using L = Unboxed::Base::Layout<T>;
  using I = Raduda<typename L::Inner>;

  template <class PM>
  static auto basicUnsafeFreeze(const MutableOf& mv) {
    return PM::pure(V{I::template basicUnsafeFreeze<PM>(mv.inner)});
  }
  template <class PM>
  static auto basicUnsafeThaw(const V& v) {
    return PM::pure(MutableOf{I::template basicUnsafeThaw<PM>(v.inner)});
  }
  static Int basicLength(const V& v) noexcept { return I::basicLength(v.inner); }
  static V basicUnsafeSlice(Int i, Int m, const V& v) { return V{I::basicUnsafeSlice(i, m, v.inner)}; }
  // Reads are pure and strict: the element comes back evaluated.
  template <class M>
  static auto basicUnsafeIndexM(const V& v, Int i) {
    return M::pure(L::fromInner(I::template basicUnsafeIndexM<Control::Monad::Identity>(v.inner, i)));
  }
  template <class PM>
  static auto basicUnsafeCopy(const MutableOf& target, const V& v) {
    return I::template basicUnsafeCopy<PM>(target.inner, v.inner);
  }
  // Evaluates x, then gives r; the array is never looked at.
  template <class P, class H, class R>
  static R&& elemseq(const P*, const H& x, R&& r) {
    Unboxed::Base::elemseqLayout<T>(x);
    return std::forward<R>(r);
  }
};

}  // namespace Data::Raduda::Generic::Base

// ---------------------------------------------------------------------------
// The unit type's implementations: constant-time work on the length.

namespace Data::Raduda::Generic::Mutable::Base {

template <>
struct MRaduda<Unboxed::Base::MRaduda<Data::Unit::Unit>> {
  using MV = Unboxed::Base::MRaduda<Data::Unit::Unit>;

  static Int basicLength(const MV& v) noexcept { return v.length; }
  // The start is not looked at: every element is the unit.
  static MV basicUnsafeSlice(Int, Int m, const MV&) noexcept { return MV{m}; }
  static bool basicOverlaps(const MV&, const MV&) noexcept { return false; }
  template <class PM>
  static auto basicUnsafeNew(Int n) {
    return PM::pure(MV{n});
  }
  template <class PM>
  static auto basicInitialize(const MV&) {
    return PM::pure(Data::Unit::unit);
  }
  template <class PM, class H>
  static auto basicUnsafeReplicate(Int n, const H& x) {
    (void)Fusion::Util::force(x);
    return PM::pure(MV{n});
  }
  template <class PM>
  static auto basicUnsafeRead(const MV&, Int) {
    return PM::pure(Data::Unit::unit);
  }
  template <class PM, class H>
  static auto basicUnsafeWrite(const MV&, Int, const H& x) {
    (void)Fusion::Util::force(x);
    return PM::pure(Data::Unit::unit);
  }
  template <class PM>
  static auto basicClear(const MV&) {
    return PM::pure(Data::Unit::unit);
  }
  template <class PM, class H>
  static auto basicSet(const MV&, const H& x) {
    (void)Fusion::Util::force(x);
    return PM::pure(Data::Unit::unit);
  }
  template <class PM>
  static auto basicUnsafeCopy(const MV&, const MV&) {
    return PM::pure(Data::Unit::unit);
  }
  template <class PM>
  static auto basicUnsafeMove(const MV&, const MV&) {
    return PM::pure(Data::Unit::unit);
  }
  // A plain (wrapping) sum: there is no storage to size.
  template <class PM>
  static auto basicUnsafeGrow(const MV& v, Int by) {
    return PM::pure(MV{v.length + by});
  }
};

}  // namespace Data::Raduda::Generic::Mutable::Base

namespace Data::Raduda::Generic::Base {

template <>
struct Raduda<Unboxed::Base::Raduda<Data::Unit::Unit>> {
  using V = Unboxed::Base::Raduda<Data::Unit::Unit>;
  using MutableOf = Unboxed::Base::MRaduda<Data::Unit::Unit>;

  template <class PM>
  static auto basicUnsafeFreeze(const MutableOf& mv) {
    return PM::pure(V{mv.length});
  }
  template <class PM>
  static auto basicUnsafeThaw(const V& v) {
    return PM::pure(MutableOf{v.length});
  }
  static Int basicLength(const V& v) noexcept { return v.length; }
  static V basicUnsafeSlice(Int, Int m, const V&) noexcept { return V{m}; }
  template <class M>
  static auto basicUnsafeIndexM(const V&, Int) {
    return M::pure(Data::Unit::unit);
  }
  template <class PM>
  static auto basicUnsafeCopy(const MutableOf&, const V&) {
    return PM::pure(Data::Unit::unit);
  }
  template <class P, class H, class R>
  static R&& elemseq(const P*, const H& x, R&& r) {
    (void)Fusion::Util::force(x);
    return std::forward<R>(r);
  }
};

}  // namespace Data::Raduda::Generic::Base

// ---------------------------------------------------------------------------
// Deep evaluation: every layout keeps its parts evaluated, so there is
// nothing below the array value itself.

namespace Control::DeepSeq {

template <Data::Raduda::Unboxed::Base::Unbox T>
struct NFData<Data::Raduda::Unboxed::Base::Raduda<T>> {
  static void rnf(const Data::Raduda::Unboxed::Base::Raduda<T>&) noexcept {}
};
template <Data::Raduda::Unboxed::Base::Unbox T>
struct NFData<Data::Raduda::Unboxed::Base::MRaduda<T>> {
  static void rnf(const Data::Raduda::Unboxed::Base::MRaduda<T>&) noexcept {}
};

}  // namespace Control::DeepSeq

namespace Data::Raduda::Unboxed::Base {

// The element function is never called: the elements need no evaluation.
template <class F, Unbox T>
void liftRnf(F&&, const Raduda<T>&) noexcept {}
template <class F, Unbox T>
void liftRnf(F&&, const MRaduda<T>&) noexcept {}

}  // namespace Data::Raduda::Unboxed::Base

// ---------------------------------------------------------------------------
// Reflection: one constructor, "fromList", over the element list, whatever
// the layout.

template <Data::Raduda::Unboxed::Base::Unbox T>
  requires Data::Typeable::IsTypeable<T>
struct Data::Typeable::Typeable<Data::Raduda::Unboxed::Base::Raduda<T>> {
  static TypeRep typeRep() {
    return applied<T>(TyCon{"Data.Raduda.Unboxed.Base", "Raduda", Data::Raduda::Internal::Check::packageId});
  }
};

// Inside this namespace `Data` names the interface: other modules are named
// from the root.
namespace Data::Raduda::Unboxed::Base::detail {
// The name the array type is exported under.
struct ArrayName {
  static constexpr const char* value = "Data.Raduda.Unboxed.Raduda";
};
}  // namespace Data::Raduda::Unboxed::Base::detail

namespace Data::Reflection {

template <::tarnik::Data::Raduda::Unboxed::Base::Unbox T>
  requires IsData<T>
struct Data<::tarnik::Data::Raduda::Unboxed::Base::Raduda<T>>
    : ::tarnik::Data::Raduda::Generic::ArrayData<::tarnik::Data::Raduda::Unboxed::Base::Raduda<T>, T, ::tarnik::Data::Raduda::Unboxed::Base::detail::ArrayName> {};

}  // namespace Data::Reflection

}  // namespace tarnik

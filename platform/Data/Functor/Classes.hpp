/*
 * Each tag's operations are static members of a specialisation, and the caller passes in how to
 * compare, write or read the elements. Calls such as `eq1` split an applied type into its tag and
 * element type, wrap the element's own interface in small lambdas and hand both to the instance.
 * The defaults bases call back into the instance by its full name, so whatever it defines itself
 * is what they use. One-argument instances for either values and pairs fill in the first
 * argument's operations and pass on to the two-argument ones. Readers travel either as plain
 * functions or as `ReadPrec` parsers, with adapters between them.
 */
#pragma once
// Lifted equality, ordering, text form and reading: the interfaces of type
// constructors whose element operations are given as arguments.
//
// One-argument forms, specialised on a tag F:
//   Eq1<F>::liftEq(eq, a, b)                       eq(x, y) -> bool
//   Ord1<F>::liftCompare(cmp, a, b)                cmp(x, y) -> Ordering
//   Show1<F>::liftShowsPrec(sp, sl, d, x, out)     sp(d, e, out), sl(range, out)
//   Show1<F>::liftShowList(sp, sl, xs, out)        (default: "[x,y]")
// Two-argument forms, specialised on a two-argument tag P, take the
// operations for both arguments: `liftEq2(e1, e2, a, b)`,
// `liftCompare2(c1, c2, a, b)`, `liftShowsPrec2(sp1, sl1, sp2, sl2, d, x, out)`,
// `liftShowList2`. The free functions `eq1`, `compare1`, `showsPrec1` (and
// `eq2`, `compare2`, `showsPrec2`) use the elements' own interfaces.
//
// Reading, `Read1<F>`, in the interface's order:
//   liftReadsPrec(rp, rl, d, s)    rp(d, s) -> Parses<A>, rl(s) -> Parses<vector<A>>
//   liftReadList(rp, rl, s)        every list "[x,y]" of F-values
//   liftReadPrec(rp, rl)           rp a ReadPrec<A>, rl a ReadPrec<vector<A>>
//   liftReadListPrec(rp, rl)
// An instance gives `liftReadPrec` or `liftReadsPrec` and inherits the others
// from `Read1Defaults`; `Read2<P>` does the same with the readers of both
// arguments (`liftReadPrec2(rp1, rl1, rp2, rl2)`, ...). `readsPrec1`,
// `readPrec1`, `readsPrec2`, `readPrec2` use the elements' own readers, and
// `readData`, `readUnaryWith`, `readBinaryWith` read constructor forms.
//
// Text forms follow the platform conventions: a constructor applied to its
// arguments, each at precedence 11, parenthesised when d > 10; a non-empty
// list as "x :| xs" (precedence 5); a pair as "(a,b)".

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Bifunctor.hpp>
#include <Data/Either.hpp>
#include <Data/Eq.hpp>
#include <Data/Functor.hpp>
#include <Data/List.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Maybe.hpp>
#include <Data/Ord.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Functor::Classes {

using Data::Int::Int;
using Data::Ord::Ordering;

// The interface templates are declared without a body, so a tag has an instance only where a
// specialisation defines one; calling through any other tag fails to compile. Declaring them this
// early also lets the defaults below name them before a specialisation exists.
template <class F>
struct Eq1;
template <class F>
struct Ord1;
template <class F>
struct Show1;
template <class P>
struct Eq2;
template <class P>
struct Ord2;
template <class P>
struct Show2;
template <class F>
struct Read1;
template <class P>
struct Read2;

// Base for instances that are content with the bracketed list form. An instance that declares its
// own `liftShowList` hides this one.
template <class F>
struct Show1Defaults {
  template <class SP, class SL, class R>
  static void liftShowList(const SP& sp, const SL& sl, const R& xs, std::string& out) {
    // Elements are written at precedence 0 because the commas and brackets already separate them:
    // a list of optional values comes out as "[Just 1,Nothing]", without inner parentheses.
    tarnik::Text::Show::showListWith([&](const auto& x, std::string& o) { Show1<F>::liftShowsPrec(sp, sl, 0, x, o); }, xs,
                             out);
  }
};

template <class P>
struct Show2Defaults {
  template <class SP1, class SL1, class SP2, class SL2, class R>
  static void liftShowList2(const SP1& sp1, const SL1& sl1, const SP2& sp2, const SL2& sl2, const R& xs,
                            std::string& out) {
    // Both pairs of element writers go along unchanged, and each x is again written at precedence
    // 0.
    tarnik::Text::Show::showListWith(
        [&](const auto& x, std::string& o) { Show2<P>::liftShowsPrec2(sp1, sl1, sp2, sl2, 0, x, o); }, xs, out);
  }
};

using tarnik::Text::Read::Parses;
using tarnik::Text::Read::ReadPrec;

namespace detail {

// The reads form of a precedence parser, and back.
template <class A>
auto readsOf(ReadPrec<A> p) {
  // The closure owns the parser, so it can be called repeatedly and after the caller's copy is
  // gone.
  return [p = std::move(p)](Int d, std::string_view s) {
    return tarnik::Text::ParserCombinators::ReadPrec::readPrec_to_S(p, d, s);
  };
}
template <class A>
auto readsListOf(ReadPrec<std::vector<A>> p) {
  // A plain list reader has no precedence argument, so the parser is always run at 0. After a
  // round trip through `precListOf` the surrounding precedence therefore no longer reaches it.
  return [p = std::move(p)](std::string_view s) {
    return tarnik::Text::ParserCombinators::ReadPrec::readPrec_to_S(p, 0, s);
  };
}
template <class RP>
auto precOf(RP rp) {
  return tarnik::Text::ParserCombinators::ReadPrec::readS_to_Prec(std::move(rp));
}
template <class RL>
auto precListOf(RL rl) {
  // The precedence is accepted and dropped, since rl has no place for it.
  return tarnik::Text::ParserCombinators::ReadPrec::readS_to_Prec(
      [rl = std::move(rl)](tarnik::Text::Read::Prec, std::string_view s) { return rl(s); });
}

}  // namespace detail

// `liftReadsPrec` and `liftReadPrec` are each written in terms of the other, so an instance must
// define at least one of them to end the cycle. The two list readers both come down to
// `liftReadPrec`, whichever of the two the instance supplies.
template <class F>
struct Read1Defaults {
  template <class RP, class RL>
  static auto liftReadsPrec(const RP& rp, const RL& rl, Int d, std::string_view s) {
    // The plain readers are turned into parsers, the instance's parser is built from them, and it
    // is then run at once on s at precedence d.
    return tarnik::Text::ParserCombinators::ReadPrec::readPrec_to_S(
        Read1<F>::liftReadPrec(detail::precOf(rp), detail::precListOf(rl)), d, s);
  }
  template <class A>
  static auto liftReadPrec(ReadPrec<A> rp, ReadPrec<std::vector<A>> rl) {
    using FA = Apply<F, A>;
    // The opposite direction: the element parsers become plain functions once, here, and are kept
    // in the closure for each later run. A `ReadPrec` can be made from a callable that appends its
    // results to out, which is why nothing is returned.
    return ReadPrec<FA>([rp = detail::readsOf(std::move(rp)), rl = detail::readsListOf(std::move(rl))](
                            tarnik::Text::Read::Prec d, std::string_view s, Parses<FA>& out) {
      // Each parse is a value paired with its remaining input; the results belong to this call's
      // temporary, so they can be moved out instead of copied.
      for (auto& parse : Read1<F>::liftReadsPrec(rp, rl, d, s)) out.push_back(std::move(parse));
    });
  }
  template <class A>
  static auto liftReadListPrec(ReadPrec<A> rp, ReadPrec<std::vector<A>> rl) {
    // The element parser is the instance's own, so a list of F-values accepts exactly the element
    // forms that a single F-value does.
    return tarnik::Text::Read::list(Read1<F>::liftReadPrec(std::move(rp), std::move(rl)));
  }
  template <class RP, class RL>
  static auto liftReadList(const RP& rp, const RL& rl, std::string_view s) {
    // Goes through the instance's `liftReadListPrec` and not straight to the generic list parser,
    // so an instance that replaces that member changes this one too.
    return tarnik::Text::ParserCombinators::ReadPrec::readPrec_to_S(
        Read1<F>::liftReadListPrec(detail::precOf(rp), detail::precListOf(rl)), 0, s);
  }
};

// The same scheme with two sets of readers: `liftReadsPrec2` and `liftReadPrec2` rest on one
// another, and an instance has to break the circle by defining one.
template <class P>
struct Read2Defaults {
  template <class RP1, class RL1, class RP2, class RL2>
  static auto liftReadsPrec2(const RP1& rp1, const RL1& rl1, const RP2& rp2, const RL2& rl2, Int d,
                             std::string_view s) {
    return tarnik::Text::ParserCombinators::ReadPrec::readPrec_to_S(
        Read2<P>::liftReadPrec2(detail::precOf(rp1), detail::precListOf(rl1), detail::precOf(rp2),
                                detail::precListOf(rl2)),
        d, s);
  }
  template <class A, class B>
  static auto liftReadPrec2(ReadPrec<A> rp1, ReadPrec<std::vector<A>> rl1, ReadPrec<B> rp2,
                            ReadPrec<std::vector<B>> rl2) {
    using T = typename P::template apply2<A, B>;
    // All four parsers are converted before the closure is built, so the work is not repeated on
    // each run.
    return ReadPrec<T>([rp1 = detail::readsOf(std::move(rp1)), rl1 = detail::readsListOf(std::move(rl1)),
                        rp2 = detail::readsOf(std::move(rp2)), rl2 = detail::readsListOf(std::move(rl2))](
                           tarnik::Text::Read::Prec d, std::string_view s, Parses<T>& out) {
      for (auto& parse : Read2<P>::liftReadsPrec2(rp1, rl1, rp2, rl2, d, s)) out.push_back(std::move(parse));
    });
  }
  template <class A, class B>
  static auto liftReadListPrec2(ReadPrec<A> rp1, ReadPrec<std::vector<A>> rl1, ReadPrec<B> rp2,
                                ReadPrec<std::vector<B>> rl2) {
    return tarnik::Text::Read::list(
        Read2<P>::liftReadPrec2(std::move(rp1), std::move(rl1), std::move(rp2), std::move(rl2)));
  }
  template <class RP1, class RL1, class RP2, class RL2>
  static auto liftReadList2(const RP1& rp1, const RL1& rl1, const RP2& rp2, const RL2& rl2, std::string_view s) {
    // List reading starts at precedence 0, as in the one-argument form.
    return tarnik::Text::ParserCombinators::ReadPrec::readPrec_to_S(
        Read2<P>::liftReadListPrec2(detail::precOf(rp1), detail::precListOf(rl1), detail::precOf(rp2),
                                    detail::precListOf(rl2)),
        0, s);
  }
};

// p, bare or in any parentheses: the reader of a data type's constructors.
template <class T>
ReadPrec<T> readData(ReadPrec<T> p) {
  // Needed around constructor parsers because those refuse to run above precedence 10. Inside
  // parentheses the precedence starts afresh, so "(Just 1)" is accepted as an argument where "Just
  // 1" is not.
  return tarnik::Text::Read::parens(std::move(p));
}

// "name x" building make(x), x read by rp at precedence 11; only at
// precedence 10 or less.
template <class T, class A, class Make>
ReadPrec<T> readUnaryWith(ReadPrec<A> rp, std::string name, Make make) {
  namespace RP = tarnik::Text::ParserCombinators::ReadPrec;
  // `prec` fixes the level at 10 and `step` raises it by one, which gives the argument its 11. So
  // "Just Just 1" fails, the inner constructor being met at 11, while "Just (Just 1)" is read.
  return RP::prec(10, RP::bind(tarnik::Text::Read::expectP(tarnik::Text::Read::Lex::Ident{std::move(name)}),
                               [rp = std::move(rp), make = std::move(make)](Data::Unit::Unit) {
                                 // The closure's call operator is const and may run for more than
                                 // one parse, so rp and make are copied here and not moved. The
                                 // conversion to T gives all constructors of one type the same
                                 // parser type, so that they can be offered as alternatives.
                                 return RP::fmap([make](const A& a) { return T(make(a)); }, RP::step(rp));
                               }));
}

// "name x y" building make(x, y), x read by rp1 and y by rp2 at precedence
// 11; only at precedence 10 or less.
template <class T, class A, class B, class Make>
ReadPrec<T> readBinaryWith(ReadPrec<A> rp1, ReadPrec<B> rp2, std::string name, Make make) {
  namespace RP = tarnik::Text::ParserCombinators::ReadPrec;
  return RP::prec(10, RP::bind(tarnik::Text::Read::expectP(tarnik::Text::Read::Lex::Ident{std::move(name)}),
                               [rp1 = std::move(rp1), rp2 = std::move(rp2), make = std::move(make)](Data::Unit::Unit) {
                                 // The second argument's parser runs after this lambda has
                                 // returned, so a is captured by value below; a reference to it
                                 // would dangle.
                                 return RP::bind(RP::step(rp1), [rp2, make](const A& a) {
                                   return RP::fmap([make, a](const B& b) { return T(make(a, b)); }, RP::step(rp2));
                                 });
                               }));
}

// The element operations of a type's own interfaces.
template <class A>
auto eqOf() {
  // Both parameters have the same type A, so the result suits only structures with equal element
  // types. The lifted members themselves allow two different ones when given another eq.
  return [](const A& a, const A& b) { return Data::Eq::opEqualEqual(a, b); };
}
template <class A>
auto compareOf() {
  return [](const A& a, const A& b) { return Data::Ord::compare(a, b); };
}
template <class A>
auto showsPrecOf() {
  // Looks up the element's `Show` instance when called; the lambda holds no state, so it can be
  // copied and passed on freely.
  return [](Int d, const A& a, std::string& out) { tarnik::Text::Show::Show<A>::showsPrec(d, a, out); };
}
template <class A>
auto showListOf() {
  // Goes through the element type's own `showList`, which lets that type decide how a list of its
  // values looks. The parameter is generic because callers pass different kinds of range.
  return [](const auto& xs, std::string& out) { tarnik::Text::Show::Show<A>::showList(xs, out); };
}

// F-values at precedence d, the elements read by their own readers.
template <Applied FA>
Parses<FA> readsPrec1(Int d, std::string_view s) {
  using A = ArgOf<FA>;
  // Calls `liftReadPrec` directly, since the element readers already are parsers. For an instance
  // that defines only `liftReadsPrec`, the inherited member does the conversion.
  return tarnik::Text::ParserCombinators::ReadPrec::readPrec_to_S(
      Read1<TagOf<FA>>::liftReadPrec(tarnik::Text::Read::Read<A>::readPrec(), tarnik::Text::Read::Read<A>::readListPrec()), d, s);
}
template <Applied FA>
ReadPrec<FA> readPrec1() {
  using A = ArgOf<FA>;
  return Read1<TagOf<FA>>::liftReadPrec(tarnik::Text::Read::Read<A>::readPrec(), tarnik::Text::Read::Read<A>::readListPrec());
}

template <Applied FA>
bool eq1(const FA& a, const FA& b) {
  // Both values have the same type FA here, so one element comparison taken from `ArgOf` serves
  // both sides.
  return Eq1<TagOf<FA>>::liftEq(Classes::eqOf<ArgOf<FA>>(), a, b);
}
template <Applied FA>
Ordering compare1(const FA& a, const FA& b) {
  return Ord1<TagOf<FA>>::liftCompare(Classes::compareOf<ArgOf<FA>>(), a, b);
}
template <Applied FA>
void showsPrec1(Int d, const FA& x, std::string& out) {
  // Both element writers are always supplied, though an instance may use only one: the list
  // instance needs the list writer, the optional one the single writer.
  Show1<TagOf<FA>>::liftShowsPrec(Classes::showsPrecOf<ArgOf<FA>>(), Classes::showListOf<ArgOf<FA>>(), d, x, out);
}

// A std::vector is refused by name (see Data::Functor::StdVector).
template <StdVector FA>
NoTag<FA> readsPrec1(Int d, std::string_view s);
template <StdVector FA>
NoTag<FA> readPrec1();
template <StdVector FA>
NoTag<FA> eq1(const FA& a, const FA& b);
template <StdVector FA>
NoTag<FA> compare1(const FA& a, const FA& b);
template <StdVector FA>
NoTag<FA> showsPrec1(Int d, const FA& x, std::string& out);

// "name" followed by one argument written by write(11, out), parenthesised
// when d > 10: the text form of a one-field constructor.
template <class W>
void showUnary(Int d, const char* name, const W& write, std::string& out) {
  // With name "Just" and an argument 3, d = 11 gives "(Just 3)" and d = 10 gives "Just 3".
  tarnik::Text::Show::showParen(
      d > 10,
      [&](std::string& o) {
        o += name;
        o += ' ';
        // Precedence 11 makes a constructor inside the argument put itself in parentheses, as in
        // "Just (Just 3)", which is the form that `readUnaryWith` accepts back.
        write(Int(11), o);
      },
      out);
}

// Lists.

template <>
struct Eq1<Data::List::List<>> {
  // The lists are taken by value because the two parameters serve as cursors. A loop instead of
  // recursion keeps the stack flat however long the lists are.
  template <class E, class A, class B>
  static bool liftEq(const E& eq, Data::List::List<A> xs, Data::List::List<B> ys) {
    for (;;) {
      const auto* a = xs.cell();
      const auto* b = ys.cell();
      // A null cell marks the end of a list. The lists are equal only if both end in the same
      // round: for [1,2] and [1,2,3] the third round finds a null and b not, giving false.
      if (!a || !b) return !a && !b;
      // Heads are forced one pair at a time and the walk stops at the first difference, so later
      // elements stay unevaluated. Two endless lists with no difference would never finish.
      if (!eq(a->head.force(), b->head.force())) return false;
      xs = a->tail;
      ys = b->tail;
    }
  }
};

template <>
struct Ord1<Data::List::List<>> {
  // Lexicographic order: the first unequal pair decides, so [1,2] against [1,3] is EQ in the first
  // round and LT in the second.
  template <class C, class A, class B>
  static Ordering liftCompare(const C& cmp, Data::List::List<A> xs, Data::List::List<B> ys) {
    for (;;) {
      const auto* a = xs.cell();
      const auto* b = ys.cell();
      // The end checks come before any head is touched. When all earlier elements were equal, the
      // list that ends first is the lesser: [1] < [1,2], and the empty list is below every other.
      if (!a) return b ? Data::Ord::LT : Data::Ord::EQ;
      if (!b) return Data::Ord::GT;
      Ordering o = cmp(a->head.force(), b->head.force());
      if (o != Data::Ord::EQ) return o;
      xs = a->tail;
      ys = b->tail;
    }
  }
};

template <>
struct Show1<Data::List::List<>> : Show1Defaults<Data::List::List<>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP&, const SL& sl, Int, const Data::List::List<A>& xs, std::string& out) {
    // The single writer and the precedence are unused: the element's list writer chooses the whole
    // form, and a bracketed list needs no parentheses at any precedence.
    sl(xs, out);
  }
};

// Non-empty lists.

template <>
struct Eq1<Data::List::NonEmpty::NonEmpty<>> {
  template <class E, class A, class B>
  static bool liftEq(const E& eq, const Data::List::NonEmpty::NonEmpty<A>& a,
                     const Data::List::NonEmpty::NonEmpty<B>& b) {
    // Taking the head as the first element of an ordinary list leaves one definition of equality
    // for both types. The element types may still differ.
    return Eq1<Data::List::List<>>::liftEq(eq, Data::List::NonEmpty::toList(a), Data::List::NonEmpty::toList(b));
  }
};

template <>
struct Ord1<Data::List::NonEmpty::NonEmpty<>> {
  template <class C, class A, class B>
  static Ordering liftCompare(const C& cmp, const Data::List::NonEmpty::NonEmpty<A>& a,
                              const Data::List::NonEmpty::NonEmpty<B>& b) {
    // Neither side can be empty, so at least one pair of heads is always compared before length
    // can matter.
    return Ord1<Data::List::List<>>::liftCompare(cmp, Data::List::NonEmpty::toList(a), Data::List::NonEmpty::toList(b));
  }
};

template <>
struct Show1<Data::List::NonEmpty::NonEmpty<>> : Show1Defaults<Data::List::NonEmpty::NonEmpty<>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP& sp, const SL& sl, Int d, const Data::List::NonEmpty::NonEmpty<A>& ne,
                            std::string& out) {
    // The operator has precedence 5, so parentheses appear from d = 6 on: head 1 and tail [2,3]
    // give "1 :| [2,3]" at 5 and "(1 :| [2,3])" at 6.
    tarnik::Text::Show::showParen(
        d > 5,
        [&](std::string& o) {
          // One level above the operator's own, so a head that is itself a non-empty list is
          // parenthesised and the text stays unambiguous.
          sp(6, ne.head.force(), o);
          o += " :| ";
          // The tail may be empty and is then still written, through the list writer, so that the
          // text always has both sides.
          sl(ne.tail, o);
        },
        out);
  }
};

// Optional values.

template <>
struct Eq1<Data::Maybe::Maybe> {
  template <class E, class A, class B>
  static bool liftEq(const E& eq, const std::optional<A>& a, const std::optional<B>& b) {
    // Settling presence first means that below, a being absent implies b is absent too; eq is
    // called only when both hold a value.
    if (a.has_value() != b.has_value()) return false;
    return !a || eq(*a, *b);
  }
};

// An absent value is less than every present one.
template <>
struct Ord1<Data::Maybe::Maybe> {
  template <class C, class A, class B>
  static Ordering liftCompare(const C& cmp, const std::optional<A>& a, const std::optional<B>& b) {
    if (a && b) return cmp(*a, *b);
    // Reached when at least one side is absent. As false orders before true, an absent value
    // against a present one gives LT, and two absent ones give EQ.
    return Data::Ord::fromThreeWay(a.has_value() <=> b.has_value());
  }
};

template <>
struct Show1<Data::Maybe::Maybe> : Show1Defaults<Data::Maybe::Maybe> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP& sp, const SL&, Int d, const std::optional<A>& m, std::string& out) {
    // A bare word needs no parentheses, so d is ignored on this path.
    if (!m) {
      out += "Nothing";
      return;
    }
    // p arrives as 11 from `showUnary`; the element writer uses it to decide on its own
    // parentheses.
    Classes::showUnary(d, "Just", [&](Int p, std::string& o) { sp(p, *m, o); }, out);
  }
};

// Either values: every `Left` before every `Right`.

template <>
struct Eq2<EitherOf<>> {
  template <class E1, class E2, class A, class B, class C, class D>
  static bool liftEq2(const E1& e1, const E2& e2, const Data::Either::Either<A, B>& x,
                      const Data::Either::Either<C, D>& y) {
    // Must come first: afterwards both values are known to be on the same side, and only then may
    // the matching accessor be used on both.
    if (x.isLeft() != y.isLeft()) return false;
    return x.isLeft() ? e1(x.left(), y.left()) : e2(x.right(), y.right());
  }
};

template <>
struct Ord2<EitherOf<>> {
  template <class C1, class C2, class A, class B, class C, class D>
  static Ordering liftCompare2(const C1& c1, const C2& c2, const Data::Either::Either<A, B>& x,
                               const Data::Either::Either<C, D>& y) {
    // The side outranks the content, so a `Left` holding 9 is still less than a `Right` holding 1.
    if (x.isLeft() != y.isLeft()) return x.isLeft() ? Data::Ord::LT : Data::Ord::GT;
    return x.isLeft() ? c1(x.left(), y.left()) : c2(x.right(), y.right());
  }
};

template <>
struct Show2<EitherOf<>> : Show2Defaults<EitherOf<>> {
  // The list writers are ignored because each side holds a single value, not a list of them.
  template <class SP1, class SL1, class SP2, class SL2, class A, class B>
  static void liftShowsPrec2(const SP1& sp1, const SL1&, const SP2& sp2, const SL2&, Int d,
                             const Data::Either::Either<A, B>& e, std::string& out) {
    if (e.isLeft())
      Classes::showUnary(d, "Left", [&](Int p, std::string& o) { sp1(p, e.left(), o); }, out);
    else
      Classes::showUnary(d, "Right", [&](Int p, std::string& o) { sp2(p, e.right(), o); }, out);
  }
};

// With L fixed, an either value is a structure over its right side only. Equality on L comes from
// its own interface, so both operands must share L while the right types may differ.
template <class L>
struct Eq1<EitherOf<L>> {
  template <class E, class B, class D>
  static bool liftEq(const E& eq, const Data::Either::Either<L, B>& x, const Data::Either::Either<L, D>& y) {
    return Eq2<EitherOf<>>::liftEq2(Classes::eqOf<L>(), eq, x, y);
  }
};

template <class L>
struct Ord1<EitherOf<L>> {
  template <class C, class B, class D>
  static Ordering liftCompare(const C& cmp, const Data::Either::Either<L, B>& x, const Data::Either::Either<L, D>& y) {
    // The caller's cmp applies to two `Right` values; two `Left` values are ordered by L's own
    // comparison.
    return Ord2<EitherOf<>>::liftCompare2(Classes::compareOf<L>(), cmp, x, y);
  }
};

template <class L>
struct Show1<EitherOf<L>> : Show1Defaults<EitherOf<L>> {
  template <class SP, class SL, class B>
  static void liftShowsPrec(const SP& sp, const SL& sl, Int d, const Data::Either::Either<L, B>& e, std::string& out) {
    // The order of arguments matters: L's writers come first, for `Left`, and the caller's come
    // second, for `Right`.
    Show2<EitherOf<>>::liftShowsPrec2(Classes::showsPrecOf<L>(), Classes::showListOf<L>(), sp, sl, d, e, out);
  }
};

// Pairs: the first components first.

template <>
struct Eq2<PairOf<>> {
  template <class E1, class E2, class A, class B, class C, class D>
  static bool liftEq2(const E1& e1, const E2& e2, const std::pair<A, B>& x, const std::pair<C, D>& y) {
    // The second components are not compared when the first ones differ.
    return e1(x.first, y.first) && e2(x.second, y.second);
  }
};

template <>
struct Ord2<PairOf<>> {
  template <class C1, class C2, class A, class B, class C, class D>
  static Ordering liftCompare2(const C1& c1, const C2& c2, const std::pair<A, B>& x, const std::pair<C, D>& y) {
    // The second comparison runs only on a tie: (1,9) against (2,0) is LT from the first
    // components alone, and (1,9) against (1,0) goes on to compare 9 with 0.
    Ordering o = c1(x.first, y.first);
    return o != Data::Ord::EQ ? o : c2(x.second, y.second);
  }
};

template <>
struct Show2<PairOf<>> : Show2Defaults<PairOf<>> {
  // The precedence is ignored because a pair always brings its own parentheses. For the same
  // reason both components are written at 0, giving "(Just 1,2)" and not "((Just 1),2)".
  template <class SP1, class SL1, class SP2, class SL2, class A, class B>
  static void liftShowsPrec2(const SP1& sp1, const SL1&, const SP2& sp2, const SL2&, Int, const std::pair<A, B>& p,
                             std::string& out) {
    out += '(';
    sp1(0, p.first, out);
    out += ',';
    sp2(0, p.second, out);
    out += ')';
  }
};

template <class A>
struct Eq1<PairOf<A>> {
  template <class E, class B, class D>
  static bool liftEq(const E& eq, const std::pair<A, B>& x, const std::pair<A, D>& y) {
    // The first component uses A's own equality; eq, the caller's, sees only the second ones.
    return Eq2<PairOf<>>::liftEq2(Classes::eqOf<A>(), eq, x, y);
  }
};

template <class A>
struct Ord1<PairOf<A>> {
  template <class C, class B, class D>
  static Ordering liftCompare(const C& cmp, const std::pair<A, B>& x, const std::pair<A, D>& y) {
    return Ord2<PairOf<>>::liftCompare2(Classes::compareOf<A>(), cmp, x, y);
  }
};

template <class A>
struct Show1<PairOf<A>> : Show1Defaults<PairOf<A>> {
  template <class SP, class SL, class B>
  static void liftShowsPrec(const SP& sp, const SL& sl, Int d, const std::pair<A, B>& p, std::string& out) {
    // d is passed on for the sake of the signature; the pair writer does not use it.
    Show2<PairOf<>>::liftShowsPrec2(Classes::showsPrecOf<A>(), Classes::showListOf<A>(), sp, sl, d, p, out);
  }
};

// These mirror the one-argument calls, but `Unapply2` yields the tag together with both argument
// types, so neither argument is fixed in the instance that is chosen.
template <Data::Bifunctor::Applied2 T>
bool eq2(const T& x, const T& y) {
  using U = Data::Bifunctor::Unapply2<T>;
  return Eq2<typename U::tag>::liftEq2(Classes::eqOf<typename U::first>(), Classes::eqOf<typename U::second>(), x, y);
}
template <Data::Bifunctor::Applied2 T>
Ordering compare2(const T& x, const T& y) {
  using U = Data::Bifunctor::Unapply2<T>;
  return Ord2<typename U::tag>::liftCompare2(Classes::compareOf<typename U::first>(), Classes::compareOf<typename U::second>(), x, y);
}
template <Data::Bifunctor::Applied2 T>
void showsPrec2(Int d, const T& x, std::string& out) {
  using U = Data::Bifunctor::Unapply2<T>;
  using A = typename U::first;
  using B = typename U::second;
  Show2<typename U::tag>::liftShowsPrec2(Classes::showsPrecOf<A>(), Classes::showListOf<A>(), Classes::showsPrecOf<B>(), Classes::showListOf<B>(), d, x,
                                          out);
}

template <Data::Bifunctor::Applied2 T>
ReadPrec<T> readPrec2() {
  using U = Data::Bifunctor::Unapply2<T>;
  using A = typename U::first;
  using B = typename U::second;
  using tarnik::Text::Read::Read;
  // The readers go in the order single, list for the first argument and then the same for the
  // second, which is the order that each `liftReadPrec2` expects.
  return Read2<typename U::tag>::liftReadPrec2(Read<A>::readPrec(), Read<A>::readListPrec(), Read<B>::readPrec(),
                                               Read<B>::readListPrec());
}
template <Data::Bifunctor::Applied2 T>
Parses<T> readsPrec2(Int d, std::string_view s) {
  return tarnik::Text::ParserCombinators::ReadPrec::readPrec_to_S(Classes::readPrec2<T>(), d, s);
}

// Reading lists, non-empty lists, optional values, either values and pairs.

// A list in the list form, read by the list reader.
template <>
struct Read1<Data::List::List<>> : Read1Defaults<Data::List::List<>> {
  template <class A>
  static ReadPrec<Data::List::List<A>> liftReadPrec(ReadPrec<A>, ReadPrec<std::vector<A>> rl) {
    // Only the list reader is used, so the element type decides what a list of its values looks
    // like in text, matching the writer above. The vector is the parser's working form and is
    // converted once it is complete.
    return tarnik::Text::ParserCombinators::ReadPrec::fmap(
        [](std::vector<A> xs) { return Data::List::fromVector(std::move(xs)); }, std::move(rl));
  }
};

template <>
struct Read1<Data::List::NonEmpty::NonEmpty<>> : Read1Defaults<Data::List::NonEmpty::NonEmpty<>> {
  template <class A>
  static ReadPrec<Data::List::NonEmpty::NonEmpty<A>> liftReadPrec(ReadPrec<A> rp, ReadPrec<std::vector<A>> rl) {
    return Data::List::NonEmpty::readWith(std::move(rp), std::move(rl));
  }
};

// "Nothing" at any precedence, or "Just x".
template <>
struct Read1<Data::Maybe::Maybe> : Read1Defaults<Data::Maybe::Maybe> {
  template <class A>
  static ReadPrec<std::optional<A>> liftReadPrec(ReadPrec<A> rp, ReadPrec<std::vector<A>>) {
    namespace RP = tarnik::Text::ParserCombinators::ReadPrec;
    // This alternative has no precedence limit, unlike the "Just" one, so "Just Nothing" is read
    // without parentheses around the argument.
    auto nothing = RP::fmap([](Data::Unit::Unit) { return std::optional<A>(); },
                            tarnik::Text::Read::expectP(tarnik::Text::Read::Lex::Ident{"Nothing"}));
    // Both alternatives are tried on the same input, but as they start with different words at
    // most one of them can succeed. `readData` wraps the pair, so parentheses may surround either
    // form.
    return Classes::readData(RP::opPlusPlusPlus(
        nothing, Classes::readUnaryWith<std::optional<A>>(std::move(rp), "Just", [](const A& a) { return std::optional<A>(a); })));
  }
};

template <>
struct Read2<EitherOf<>> : Read2Defaults<EitherOf<>> {
  template <class A, class B>
  static ReadPrec<Data::Either::Either<A, B>> liftReadPrec2(ReadPrec<A> rp1, ReadPrec<std::vector<A>>, ReadPrec<B> rp2,
                                                           ReadPrec<std::vector<B>>) {
    using E = Data::Either::Either<A, B>;
    // make converts each side to the common type E, without which the two parsers could not be
    // alternatives of one another.
    return Classes::readData(tarnik::Text::ParserCombinators::ReadPrec::opPlusPlusPlus(
        Classes::readUnaryWith<E>(std::move(rp1), "Left", [](const A& a) { return E(Data::Either::Left<A>{a}); }),
        Classes::readUnaryWith<E>(std::move(rp2), "Right", [](const B& b) { return E(Data::Either::Right<B>{b}); })));
  }
};

template <class L>
struct Read1<EitherOf<L>> : Read1Defaults<EitherOf<L>> {
  template <class B>
  static ReadPrec<Data::Either::Either<L, B>> liftReadPrec(ReadPrec<B> rp, ReadPrec<std::vector<B>> rl) {
    // L's own readers serve `Left`, and the caller's serve `Right`, in step with the writer for
    // the same tag.
    return Read2<EitherOf<>>::liftReadPrec2(tarnik::Text::Read::Read<L>::readPrec(), tarnik::Text::Read::Read<L>::readListPrec(),
                                            std::move(rp), std::move(rl));
  }
};

// "(a,b)", each side at precedence 0.
template <>
struct Read2<PairOf<>> : Read2Defaults<PairOf<>> {
  template <class A, class B>
  static ReadPrec<std::pair<A, B>> liftReadPrec2(ReadPrec<A> rp1, ReadPrec<std::vector<A>>, ReadPrec<B> rp2,
                                                 ReadPrec<std::vector<B>>) {
    namespace RP = tarnik::Text::ParserCombinators::ReadPrec;
    using tarnik::Text::Read::Lex::Punc;
    // The inner `paren` demands the pair's own parentheses, while the outer `parens` allows more
    // around them, so "(1,2)" and "((1,2))" both read and "1,2" does not.
    return tarnik::Text::Read::parens(tarnik::Text::Read::paren(RP::bind(std::move(rp1), [rp2 = std::move(rp2)](const A& a) {
      // Everything is captured by value, because the first reader may yield several parses and the
      // rest of the pair is then tried after each one.
      return RP::bind(tarnik::Text::Read::expectP(Punc{","}), [rp2, a](Data::Unit::Unit) {
        return RP::fmap([a](const B& b) { return std::pair<A, B>(a, b); }, rp2);
      });
    })));
  }
};

template <class A>
struct Read1<PairOf<A>> : Read1Defaults<PairOf<A>> {
  template <class B>
  static ReadPrec<std::pair<A, B>> liftReadPrec(ReadPrec<B> rp, ReadPrec<std::vector<B>> rl) {
    // A pair tag with A fixed reads its first component by A's own readers, leaving only the
    // second to the caller.
    return Read2<PairOf<>>::liftReadPrec2(tarnik::Text::Read::Read<A>::readPrec(), tarnik::Text::Read::Read<A>::readListPrec(),
                                          std::move(rp), std::move(rl));
  }
};

}  // namespace Data::Functor::Classes

}  // namespace tarnik

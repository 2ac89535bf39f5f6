/*
 * Defines a record, a one-argument constructor and an ambiguous type, with the instances that show
 * and read them, and ties showing to reading in roundTrip. The instances stand between two unnamed
 * namespaces, because a template specialisation must be declared in a namespace that encloses the
 * template.
 */
#pragma once
// Types with hand-written text forms and the round-trip check shared by the
// reading tests.
#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <Control/Exception.hpp>
#include <Numeric/Natural.hpp>

using namespace tarnik;

using namespace Text::Read;
using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;
using Data::Int::Int;
using Text::Show::show;
namespace RP = Text::ParserCombinators::ReadP;
namespace RPrec = Text::ParserCombinators::ReadPrec;

namespace {

struct C {
  Int f;
  Int g;
  bool operator==(const C&) const = default;
};
struct Exact {
  Int n;
  bool operator==(const Exact&) const = default;
};
// Two alternatives that both read "x".
struct Twice {};

}  // namespace

template <>
struct Text::Show::Show<C> : ShowDefaults<C> {
  static void showsPrec(Int d, const C& c, std::string& out) {
    // The constructor name, the field names and their order must agree with readRecord below, or
    // shown values no longer read back.
    showRecord(d, "C", out, field("f", c.f), field("g", c.g));
  }
};
template <>
struct Text::Read::Read<C> : ReadDefaults<C> {
  static ReadPrec<C> readPrec() {
    return parens(readRecord<C, Int, Int>("C", {"f", "g"}, [](Int f, Int g) { return C{f, g}; }));
  }
};
template <>
struct Text::Show::Show<Exact> : ShowDefaults<Exact> {
  static void showsPrec(Int d, const Exact& e, std::string& out) { showConstructor(d, "Exact", out, e.n); }
};
template <>
struct Text::Read::Read<Exact> : ReadDefaults<Exact> {
  static ReadPrec<Exact> readPrec() {
    return parens(readConstructor<Exact, Int>("Exact", [](Int n) { return Exact{n}; }));
  }
};
template <>
struct Text::Read::Read<Twice> : ReadDefaults<Twice> {
  static ReadPrec<Twice> readPrec() {
    auto x = readConstructor<Twice>("x", [] { return Twice{}; });
    // The same parser is offered on both sides, and both results are kept, so "x" gives two equal
    // parses.
    return RPrec::opPlusPlusPlus(x, x);
  }
};

namespace {

// The text x shows as at precedence d reads back, at d, as x with nothing left.
template <class T, class Same>
void roundTrip(const T& x, Same same) {
  // The text must be read at the precedence it was shown at: "Just 5" is accepted at 0 but refused
  // at 11, where the shown form has parentheses.
  for (Int d : {0, 6, 7, 11}) {
    std::string text;
    Text::Show::showsPrec(d, x, text);
    auto parses = readsPrec<T>(d, text);
    // Stops this call before parses[0] is touched when the list is empty.
    ASSERT_EQ(parses.size(), 1u) << text << " at " << d;
    EXPECT_TRUE(same(parses[0].first, x)) << text;
    EXPECT_EQ(parses[0].second, "") << text;
  }
  EXPECT_TRUE(same(read<T>(show(x)), x)) << show(x);
}
template <class T>
void roundTrip(const T& x) {
  roundTrip(x, [](const T& a, const T& b) { return a == b; });
}

}  // namespace

/*
 * Describes Point and Shape to the reflection library and supplies small generic functions to
 * apply to them. Each Data instance hands out a curried constructor function: gfoldl feeds it the
 * fields of an existing value, gunfold feeds it fields that the caller's k produces. The
 * constructor order in type() has to agree with the indices used by toConstr and gunfold. rebuild
 * goes full circle, taking fields out through gmapQ and putting them back through gunfold.
 */
#pragma once
// Two hand-written reflection instances (a record and a two-constructor
// type) and helpers for the reflection tests.
#include <Data/Reflection.hpp>
#include <Data/Typeable.hpp>

#include <Control/Monad.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>
#include <Text/Show.hpp>

#include <gtest/gtest.h>

#include <any>
#include <numeric>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "support/Errors.hpp"
#include "support/RecordingMonad.hpp"

using namespace tarnik;
namespace DD = Data::Reflection;
using DD::Int;
using DD::Lazy;
using DD::Fixity;
using DD::DataRepKind;
using DD::DataType;
using DD::Constr;
using DD::IsData;
using DD::mkDataType;
using DD::mkConstr;
using DD::mkNoRepType;
using DD::mkCharType;
using DD::mkFloatType;
using DD::mkIntegralConstr;
using DD::dataTypeName;
using DD::dataTypeRep;
using DD::isAlgType;
using DD::dataTypeConstrs;
using DD::indexConstr;
using DD::maxConstrIndex;
using DD::constrType;
using DD::constrIndex;
using DD::showConstr;
using DD::constrFields;
using DD::constrFixity;
using DD::throwGunfoldMismatch;
using DD::gmapQiStack;
using DD::gfoldl;
using DD::gunfold;
using DD::toConstr;
using DD::dataTypeOf;
using DD::dataCast1;
using DD::dataCast2;
using DD::gmapT;
using DD::gmapQl;
using DD::gmapQr;
using DD::gmapQ;
using DD::gmapQi;
using DD::gmapM;
using DD::gmapMp;
using DD::gmapMo;
using Data::List::List;
using Data::List::toVector;
using Data::Typeable::TyCon;
using Data::Typeable::TypeRep;
using testsupport::errorOf;
using Id = Control::Monad::Identity;

namespace {

struct Point {
  Int x;
  double y;
  bool operator==(const Point&) const = default;
};

struct Circle {
  double r;
  bool operator==(const Circle&) const = default;
};
struct Rect {
  Int w;
  Int h;
  bool operator==(const Rect&) const = default;
};
struct Shape {
  std::variant<Circle, Rect> v;
  bool operator==(const Shape&) const = default;
};

}  // namespace

namespace tarnik::Data::Typeable {
template <>
struct Typeable<Point> {
  static TypeRep typeRep() { return TypeRep(TyCon{"Test", "Point"}); }
};
template <>
struct Typeable<Shape> {
  static TypeRep typeRep() { return TypeRep(TyCon{"Test", "Shape"}); }
};
}  // namespace tarnik::Data::Typeable

namespace tarnik::Data::Reflection {

template <>
struct Data<Point> : DataDefaults<Point> {
  static const DataType& type() {
    // type() returns a reference, so the description must outlive the call and is held by once,
    // not in a local variable.
    return tarnik::Data::Lazy::once([] { return mkDataType("Test.Point", {{"Point", {"x", "y"}, Fixity::Prefix}}); });
  }
  static auto make() {
    // Takes one field per call, since k supplies a single field at a time: after x the result is a
    // function still waiting for y.
    return [](Int x) { return [x](double y) { return Point{x, y}; }; };
  }
  template <class C, class K, class Z>
  static typename C::template apply<Point> gfoldl(K&& k, Z&& z, const Point& p) {
    // z lifts the constructor function, the inner k applies it to x, and the outer k applies that
    // result to y, so fields are visited in declaration order.
    return k(k(z(make()), p.x), p.y);
  }
  template <class C, class K, class Z>
  static typename C::template apply<Point> gunfold(K&& k, Z&& z, const Constr& c) {
    if (constrIndex(c) != 1) throwGunfoldMismatch(c, type());
    // No value exists yet, so type_identity tells k which field type to produce. The inner call
    // finishes first, which makes x the first field asked for and y the second.
    return k(std::type_identity<double>{}, k(std::type_identity<Int>{}, z(make())));
  }
  static Constr toConstr(const Point&) { return mkConstr(type(), "Point", {"x", "y"}, Fixity::Prefix); }
  static DataType dataTypeOf(const Point&) { return type(); }
};

template <>
struct Data<Shape> : DataDefaults<Shape> {
  static const DataType& type() {
    return tarnik::Data::Lazy::once([] {
      // The field name lists are empty here, unlike Point's, so the fixtures cover constructors
      // with and without named fields.
      return mkDataType("Test.Shape", {{"Circle", {}, Fixity::Prefix}, {"Rect", {}, Fixity::Prefix}});
    });
  }
  static auto circle() {
    return [](double r) { return Shape{Circle{r}}; };
  }
  static auto rect() {
    return [](Int w) { return [w](Int h) { return Shape{Rect{w, h}}; }; };
  }
  template <class C, class K, class Z>
  static typename C::template apply<Shape> gfoldl(K&& k, Z&& z, const Shape& s) {
    if (const auto* c = std::get_if<Circle>(&s.v)) return k(z(circle()), c->r);
    const auto& r = std::get<Rect>(s.v);
    return k(k(z(rect()), r.w), r.h);
  }
  template <class C, class K, class Z>
  static typename C::template apply<Shape> gunfold(K&& k, Z&& z, const Constr& c) {
    // Constructor indices count from 1 in the order given in type(): 1 is Circle, 2 is Rect.
    // Another index is reported as a mismatch.
    switch (constrIndex(c)) {
      case 1:
        return k(std::type_identity<double>{}, z(circle()));
      case 2:
        return k(std::type_identity<Int>{}, k(std::type_identity<Int>{}, z(rect())));
      default:
        throwGunfoldMismatch(c, type());
    }
  }
  // The variant's index counts from 0 and constructors from 1, hence the + 1: a Rect has index 1
  // and gets constructor 2. Reordering the variant's alternatives means reordering type() and the
  // cases of gunfold too.
  static Constr toConstr(const Shape& s) { return indexConstr(type(), static_cast<Int>(s.v.index()) + 1); }
  static DataType dataTypeOf(const Shape&) { return type(); }
};

}  // namespace tarnik::Data::Reflection

namespace {

const Shape kRect{Rect{3, 4}};
const Shape kCircle{Circle{1.5}};

// The k of a gunfold that gives every field its type's default value.
const auto withDefaults = [](auto type, auto w) { return w(typename decltype(type)::type{}); };

// Shows any field whose type has a text form.
const auto showField = [](const auto& d) { return Text::Show::show(d); };

// Adds one to every Int field.
const auto bumpInts = [](const auto& d) {
  using D = std::decay_t<decltype(d)>;
  // Matches exactly Int, so fields of other types, double among them, pass unchanged. On kRect, 3
  // and 4 become 4 and 5; kCircle stays as it is.
  if constexpr (std::is_same_v<D, Int>)
    return D(d + 1);
  else
    return d;
};

// The fields of x as values, through gmapQ.
template <class T>
std::vector<std::any> fieldsOf(const T& x) {
  // Each field is copied into a std::any under its own type, in the order gfoldl visits them.
  return toVector(gmapQ<std::any>([](const auto& d) { return std::any(d); }, x));
}

// x rebuilt from its constructor and its fields, through gunfold.
template <class T>
T rebuild(const T& x) {
  std::vector<std::any> fields = fieldsOf(x);
  // Shared by the calls of k below, each of which takes the next field. This relies on gunfold
  // asking for fields in the order gfoldl visited them; for kRect the first call takes 3 and the
  // second 4. A type that does not match makes any_cast throw, and asking for too many fields
  // makes at throw.
  std::size_t next = 0;
  return gunfold<Id, T>(
      [&](auto type, auto w) {
        using D = typename decltype(type)::type;
        return w(std::any_cast<D>(fields.at(next++)));
      },
      [](auto g) { return g; }, toConstr(x));
}

}  // namespace

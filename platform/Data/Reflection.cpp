/*
 * Builds and reads the run-time descriptions of data types and constructors. A type description is
 * one immutable shared record, and a constructor description is another that holds a counted
 * handle to its type's record. Algebraic constructors are identified by their position in the
 * type's list, the others by the value they carry. Functions that need one representation check it
 * first and raise an error naming the function and the type. The Bool and unit instances at the
 * end look their constructors up by index in descriptions obtained through `once`.
 */
#include <Data/Reflection.hpp>

#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Reflection {

namespace {

using Control::Exception::throwError;

DataType makeType(std::string name, DataRepKind kind, std::vector<ConstrSpec> constrs = {}) {
  return DataType(std::make_shared<const detail::TypeRecord>(
      detail::TypeRecord{std::move(name), kind, std::move(constrs)}));
}

// The new record shares t's type record instead of copying it, so a constructor keeps its type
// description alive after t is gone. The record's last member, fixityFailure, is not given here
// and so starts null.
Constr makeConstr(const DataType& t, ConstrRep rep, std::string name, std::vector<std::string> fields,
                  Fixity fixity) {
  return Constr(std::make_shared<const detail::ConstrRecord>(
      detail::ConstrRecord{t.shared(), rep, std::move(name), std::move(fields), fixity}));
}

// The returned reference points into the record t shares, so it is valid only while some handle
// still holds that record.
const detail::TypeRecord& algebraic(const DataType& t, const char* function) {
  const detail::TypeRecord& r = t.record();
  if (r.kind != DataRepKind::AlgRep)
    throwError(std::string(function) + ": not an algebraic data type: " + r.name);
  return r;
}

void expectKind(const DataType& t, DataRepKind kind, const char* function, const char* what) {
  if (t.record().kind != kind)
    throwError(std::string(function) + ": not " + what + " data type: " + t.record().name);
}

}  // namespace

// The constructor lists are not compared: two algebraic types of the same name are equal even when
// their constructors differ.
bool DataType::operator==(const DataType& o) const {
  return rec_->name == o.rec_->name && rec_->kind == o.rec_->kind;
}

// The name, fields and fixity take no part, so a constructor from mkConstr equals the one
// indexConstr gives for the same position, whatever fields the caller passed.
bool Constr::operator==(const Constr& o) const {
  return rec_->type->name == o.rec_->type->name && rec_->rep == o.rec_->rep;
}

DataType mkDataType(std::string name, std::vector<ConstrSpec> constrs) {
  return makeType(std::move(name), DataRepKind::AlgRep, std::move(constrs));
}
DataType mkIntType(std::string name) { return makeType(std::move(name), DataRepKind::IntRep); }
DataType mkFloatType(std::string name) { return makeType(std::move(name), DataRepKind::FloatRep); }
DataType mkCharType(std::string name) { return makeType(std::move(name), DataRepKind::CharRep); }
DataType mkNoRepType(std::string name) { return makeType(std::move(name), DataRepKind::NoRep); }

// The name is only looked up in t; fields and fixity are taken from the caller, not from t's own
// description. If a name occurs twice, the first position wins.
Constr mkConstr(const DataType& t, std::string name, std::vector<std::string> fields, Fixity fixity) {
  const detail::TypeRecord& r = algebraic(t, "mkConstr");
  for (std::size_t i = 0; i < r.constrs.size(); ++i) {
    if (r.constrs[i].name == name) {
      ConstrRep rep;
      // The kind keeps its default, AlgConstr. The second constructor in the list, i = 1, gets
      // index 2.
      rep.index = static_cast<Int>(i) + 1;
      return makeConstr(t, rep, std::move(name), std::move(fields), fixity);
    }
  }
  throwError("mkConstr: no constructor named " + name + " in data type " + r.name);
}

Constr mkIntegralConstr(const DataType& t, std::int64_t value) {
  expectKind(t, DataRepKind::IntRep, "mkIntegralConstr", "an integer");
  ConstrRep rep;
  rep.kind = ConstrRepKind::IntConstr;
  rep.integral = value;
  return makeConstr(t, rep, std::to_string(value), {}, Fixity::Prefix);
}

Constr mkIntegralConstr(const DataType& t, std::uint64_t value) {
  expectKind(t, DataRepKind::IntRep, "mkIntegralConstr", "an integer");
  ConstrRep rep;
  rep.kind = ConstrRepKind::IntConstr;
  // Only the bits are kept, so 18446744073709551615 is stored as -1. The flag tells it from a
  // signed -1, and the name is made from the unsigned value.
  rep.integral = static_cast<std::int64_t>(value);
  rep.isUnsigned = true;
  return makeConstr(t, rep, std::to_string(value), {}, Fixity::Prefix);
}

Constr mkRealConstr(const DataType& t, double value) {
  expectKind(t, DataRepKind::FloatRep, "mkRealConstr", "a floating");
  ConstrRep rep;
  rep.kind = ConstrRepKind::FloatConstr;
  rep.real = value;
  return makeConstr(t, rep, Text::Show::show(value), {}, Fixity::Prefix);
}

Constr mkCharConstr(const DataType& t, char32_t value) {
  expectKind(t, DataRepKind::CharRep, "mkCharConstr", "a character");
  ConstrRep rep;
  rep.kind = ConstrRepKind::CharConstr;
  rep.ch = value;
  return makeConstr(t, rep, Text::Show::show(value), {}, Fixity::Prefix);
}

const std::string& dataTypeName(const DataType& t) { return t.record().name; }
DataRepKind dataTypeRep(const DataType& t) { return t.record().kind; }
bool isAlgType(const DataType& t) { return t.record().kind == DataRepKind::AlgRep; }

// Each call makes new constructor records, which compare equal to those of earlier calls.
std::vector<Constr> dataTypeConstrs(const DataType& t) {
  const detail::TypeRecord& r = algebraic(t, "dataTypeConstrs");
  std::vector<Constr> out;
  out.reserve(r.constrs.size());
  for (std::size_t i = 0; i < r.constrs.size(); ++i) {
    ConstrRep rep;
    rep.index = static_cast<Int>(i) + 1;
    out.push_back(makeConstr(t, rep, r.constrs[i].name, r.constrs[i].fields, r.constrs[i].fixity));
  }
  return out;
}

Constr indexConstr(const DataType& t, Int i) {
  const detail::TypeRecord& r = algebraic(t, "indexConstr");
  // The range check comes before the subtraction below, so 0 and negative indices never reach the
  // cast to size_t. A type with an empty list raises for every index.
  if (i < 1 || i > static_cast<Int>(r.constrs.size()))
    throwError("indexConstr: no constructor with index " + std::to_string(i) + " in data type " + r.name);
  const ConstrSpec& s = r.constrs[static_cast<std::size_t>(i - 1)];
  ConstrRep rep;
  rep.index = i;
  return makeConstr(t, rep, s.name, s.fields, s.fixity);
}

Int maxConstrIndex(const DataType& t) {
  return static_cast<Int>(algebraic(t, "maxConstrIndex").constrs.size());
}

DataType constrType(const Constr& c) { return DataType(c.record().type); }
const ConstrRep& constrRep(const Constr& c) { return c.record().rep; }

Int constrIndex(const Constr& c) {
  const detail::ConstrRecord& r = c.record();
  // Without this check a value constructor such as `5` would answer 0, the default its index is
  // left at.
  if (r.rep.kind != ConstrRepKind::AlgConstr) throwError("constrIndex: not an algebraic data type: " + r.type->name);
  return r.rep.index;
}

// The reference belongs to c's record; copy the string if c is a temporary handle.
const std::string& showConstr(const Constr& c) { return c.record().name; }
const std::vector<std::string>& constrFields(const Constr& c) { return c.record().fields; }
Fixity constrFixity(const Constr& c) { return c.record().fixity; }

void throwGunfoldMismatch(const Constr& c, const DataType& t) {
  throwError("gunfold: the constructor " + showConstr(c) + " does not build a value of type " + dataTypeName(t));
}

Control::Exception::CallStack gmapQiStack() {
  return {{"fromJust", "platform-0.1.0-3f9c2a7e", "Data.Reflection", "./Data/Reflection", 346, 28, 346, 36}};
}

namespace {

// The order fixes the indices: toConstr and gunfold both count on False being 1 and True being 2.
const DataType& boolDataType() {
  return tarnik::Data::Lazy::once(
      [] { return mkDataType("Bool", {{"False", {}, Fixity::Prefix}, {"True", {}, Fixity::Prefix}}); });
}

const DataType& unitDataType() {
  return tarnik::Data::Lazy::once([] { return mkDataType("()", {{"()", {}, Fixity::Prefix}}); });
}

}  // namespace

DataType Data<bool>::dataTypeOf(bool) { return boolDataType(); }
Constr Data<bool>::toConstr(bool x) { return indexConstr(boolDataType(), x ? 2 : 1); }
DataType Data<tarnik::Data::Unit::Unit>::dataTypeOf(const Unit&) { return unitDataType(); }
Constr Data<tarnik::Data::Unit::Unit>::toConstr(const Unit&) { return indexConstr(unitDataType(), 1); }

}  // namespace Data::Reflection

}  // namespace tarnik

/*
 * Turns a converted JSON value into laid-out text, either as a whole document or piece by piece
 * from a `PState`. Whole documents go from `Config` through `writerFor`, which settles layout,
 * notation and sorting once; a shared writer then feeds the lazy text or bytes. The piecewise
 * functions rebuild such a writer from the state's builders, so a caller can compose values,
 * members and indents itself. Both routes share `PrettyStyle`, which picks the number notation and
 * reorders members.
 */
#include <Data/Jsonic/Encode/Pretty.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include <Data/Ratio.hpp>

namespace tarnik {

namespace Data::Jsonic::Encode::Pretty {

namespace LB = Data::Text::Lazy::Builder;
using Number = ::tarnik::Data::Scientific::Scientific;

namespace {

// Its address doubles as a marker: `writerFor` recognises this very function and skips sorting. A
// different function or a lambda that also answers EQ gives the same order, but pays for a copy
// and a sort per object.
Ordering allEqual(std::string_view, std::string_view) { return Ordering::EQ; }
using CompareFunction = Ordering (*)(std::string_view, std::string_view);

// 10^19, made once by exact conversion.
const Number& threshold() {
  static const Number t = [] {
    auto [x, repetend] = Data::Scientific::fromRationalRepetendUnlimited(
        Data::Ratio::Rational(Data::Integer::pow(Data::Integer::Integer(10), Data::Int::Int(19))));
    if (repetend) throw Data::Scientific::repeatingDecimalError();
    return x;
  }();
  return t;
}

// A number held in the value, c × 10^e, in `Generic` notation: beyond
// ±10^19 with an exponent, else in the model's own text (never beyond when
// e <= 0: |c| is below 2^63).
char* writeGeneric(char* p, Int c, Int e) {
  // Entry e is the largest coefficient that keeps c × 10^e within 10^19. With e = 17 the bound is
  // 100: c = 100 is written out whole, c = 101 gets an exponent. The first entry, 10^19, fits only
  // because the type is unsigned.
  static constexpr std::array<std::uint64_t, 20> bounds = [] {
    // 10^(19 - e) for e from 0 to 19.
    std::array<std::uint64_t, 20> t{};
    t[19] = 1;
    for (std::size_t i = 19; i-- > 0;) t[i] = t[i + 1] * 10;
    return t;
  }();
  // Zero must leave here, or 0 × 10^25 would count as beyond the limit.
  if (e <= 0 || c == 0) return writeSmallNumber(p, c, e);
  // Negating after the cast to unsigned gives the right magnitude, 2^63, even for the smallest
  // `Int`, where signed negation would overflow.
  std::uint64_t m = c < 0 ? 0 - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c);
  // The test of e comes first because it also keeps the index inside the table.
  if (e > 19 || m > bounds[static_cast<std::size_t>(e)]) return writeSmallNumberIn(p, FPFormat::Exponent, c, e);
  // At most 10^19: at most 19 zeros in all.
  return writeWholeNumber(p, c, e);
}

// Numbers as a `NumberFormat` says, and the member order.
struct PrettyStyle {
  PrettyStyle(NumberFormat f, std::function<std::vector<Member>(std::vector<Member>)> s)
      : format(std::move(f)), notation(format.variant.index()), sort(std::move(s)) {}

  // Must stay declared before `notation`, whose initialiser reads it; members are initialised in
  // declaration order.
  NumberFormat format;
  // The index of the format's variant: Generic, Scientific, Decimal, Custom.
  std::size_t notation;
  // Null: members stay in key order.
  std::function<std::vector<Member>(std::vector<Member>)> sort;

  // Gives null for `Custom`, whose text comes from the caller's function; `number` handles that
  // case itself.
  [[gnu::always_inline]] char* small(char* p, Int c, Int e) {
    switch (notation) {
      case 0:
        return writeGeneric(p, c, e);
      case 1:
        return writeSmallNumberIn(p, FPFormat::Exponent, c, e);
      case 2:
        return writeSmallNumberIn(p, FPFormat::Fixed, c, e);
      default:
        return nullptr;
    }
  }

  void number(Out& out, const Value& v) {
    switch (notation) {
      case 0: {
        Int c, e;
        if (v.smallNumber(c, e)) return out.advance(small(out.room(quickRoom), c, e));
        Number x = v.asNumber();
        const Number& t = threshold();
        // Both comparisons are strict, so exactly 10^19 and -10^19 keep the plain text, as in
        // `writeGeneric`.
        if (Data::Scientific::compare(x, t) == Ordering::GT ||
            Data::Scientific::compare(x, Number(-t.coefficient(), t.base10Exponent())) == Ordering::LT)
          return writeNumberIn(out, FPFormat::Exponent, v);
        return writeNumber(out, v);
      }
      case 1:
        return writeNumberIn(out, FPFormat::Exponent, v);
      case 2:
        return writeNumberIn(out, FPFormat::Fixed, v);
      default:
        break;
    }
    // The built text is put out as it stands, unquoted and unescaped, so the function has to
    // supply a valid JSON number.
    Data::Text::Lazy::Text text = LB::toLazyText(std::get<Custom>(format.variant).function(v.asNumber()));
    for (const Data::Text::Text& chunk : Data::Text::Lazy::chunks(text)) out.put(chunk.bytes());
  }

  bool sorts() const { return sort != nullptr; }
  // Call only when `sorts()` is true, since an empty `std::function` throws. Sorting works on a
  // copy, leaving the value's own members in key order.
  std::vector<Member> order(std::span<const Member> ms) { return sort(std::vector<Member>(ms.begin(), ms.end())); }
};

// The pieces the indentation mode selects: one level, line break, key-value
// separator.
struct Pieces {
  std::string indent;
  std::string newline;
  std::string keyValSep;
};

Pieces piecesOf(const Indent& indent) {
  if (std::holds_alternative<Tab>(indent.variant)) return {"\t", "\n", ": "};
  Int n = std::get<Spaces>(indent.variant).count;
  if (n > 0) return {std::string(static_cast<std::size_t>(n), ' '), "\n", ": "};
  // Zero also drops the space after the colon, giving {"a":1,"b":2}.
  if (n == 0) return {"", "", ":"};
  return {"", "\n", ": "};
}

std::function<std::vector<Member>(std::vector<Member>)> sortBy(KeyCompare compare) {
  return [compare = std::move(compare)](std::vector<Member> ms) {
    // Stability matters: members that compare equal stay in key order. With `keyOrder({"id"})`, a,
    // id, z becomes id, a, z.
    std::stable_sort(ms.begin(), ms.end(),
                     [&](const Member& a, const Member& b) { return compare(a.key(), b.key()) == Ordering::LT; });
    return ms;
  };
}

// The whole text of a builder.
std::string textOf(const Builder& b) {
  std::string s;
  for (const Data::Text::Text& chunk : Data::Text::Lazy::chunks(LB::toLazyText(b))) s += chunk.bytes();
  return s;
}

std::shared_ptr<Writer<PrettyStyle>> writerFor(const Config& conf, const Value& v) {
  Pieces p = piecesOf(conf.confIndent);
  Layout layout{std::move(p.indent), std::move(p.newline), ",", std::move(p.keyValSep), conf.confTrailingNewline};
  // The comparison that finds every pair equal keeps key order: no sort.
  const CompareFunction* f = conf.confCompare.target<CompareFunction>();
  bool keyOrderKept = f && *f == &allEqual;
  PrettyStyle style{conf.confNumFormat, keyOrderKept ? nullptr : sortBy(conf.confCompare)};
  return std::make_shared<Writer<PrettyStyle>>(std::move(layout), std::move(style), v);
}

}  // namespace

const Config& defConfig() {
  static const Config c{Spaces{4}, KeyCompare(&allEqual), Generic{}, false};
  return c;
}

KeyCompare keyOrder(std::vector<std::string> ks) {
  return [ks = std::move(ks)](std::string_view x, std::string_view y) {
    auto rank = [&](std::string_view k) -> Int {
      // A linear search, run twice per comparison, so long key lists make sorting slower. It stops
      // at the first match, so a repeated key keeps its earliest rank.
      auto it = std::find(ks.begin(), ks.end(), k);
      return it == ks.end() ? INT64_MAX : static_cast<Int>(it - ks.begin());
    };
    Int rx = rank(x);
    Int ry = rank(y);
    return rx < ry ? Ordering::LT : rx > ry ? Ordering::GT : Ordering::EQ;
  };
}

// Unlike `writerFor`, this sets a sort even for `allEqual`; being stable, it changes nothing. The
// trailing line feed setting is not carried over.
PState initialState(const Config& conf) {
  Pieces p = piecesOf(conf.confIndent);
  return PState{0,
                LB::fromString(p.indent),
                LB::fromString(p.newline),
                LB::fromString(","),
                LB::fromString(p.keyValSep),
                conf.confNumFormat,
                sortBy(conf.confCompare)};
}

Builder prettyValue(const PState& st, const Value& v) {
  // No trailing line feed here, as the result may sit inside a larger text. Passing `pLevel` makes
  // nested lines start from the caller's depth.
  Layout layout{textOf(st.pIndent), textOf(st.pNewline), textOf(st.pItemSep), textOf(st.pKeyValSep), false,
                st.pLevel};
  auto w = std::make_shared<Writer<PrettyStyle>>(std::move(layout), PrettyStyle{st.pNumFormat, st.pSort}, v);
  return LB::fromLazyText(lazyText(std::move(w), std::make_shared<Out>()));
}

// Adds no indent before the key; `prettyCompound` puts that in and passes a state already one
// level deeper.
Builder prettyMember(const PState& st, const Member& m) {
  Out out;
  writeString(out, m.key());
  return LB::append(LB::append(LB::fromText(out.takeText()), st.pKeyValSep), prettyValue(st, m.value()));
}

Builder prettyNumber(const PState& st, const Value& number) {
  Out out;
  // A number has no members, so the sort is left null.
  PrettyStyle{st.pNumFormat, nullptr}.number(out, number);
  return LB::fromText(out.takeText());
}

Builder prettyIndent(const PState& st) {
  Builder b;
  for (Int i = 0; i < st.pLevel; ++i) b = LB::append(b, st.pIndent);
  return b;
}

Builder prettyText(const Config& conf, const Value& v) {
  return LB::fromLazyText(lazyText(writerFor(conf, v), std::make_shared<Out>()));
}

Data::ByteString::Lazy::LazyByteString prettyBytes(const Config& conf, const Value& v) {
  return lazyBytes(writerFor(conf, v), std::make_shared<Out>());
}

}  // namespace Data::Jsonic::Encode::Pretty

}  // namespace tarnik

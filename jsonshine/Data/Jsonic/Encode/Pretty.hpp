#pragma once
// JSON text laid out for people: indentation, member order, number notation
// and a final line feed as a `Config` selects.
//
// The entry points convert the caller's value once (`Data::Jsonic::toJSON`)
// and stream the text: the builder and the byte string are produced chunk by
// chunk as a reader reaches them (see `Data::Jsonic::Encode::Writer`). Keys
// are compared as their UTF-8 text.

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <Data/ByteString/Lazy.hpp>
#include <Data/Jsonic.hpp>
#include <Data/Jsonic/Encode.hpp>
#include <Data/Ord.hpp>
#include <Data/Text/Lazy/Builder.hpp>

namespace tarnik {

namespace Data::Jsonic::Encode::Pretty {

using Data::Int::Int;
using Data::Ord::Ordering;
using Data::Text::Lazy::Builder::Builder;

// Indentation: `Spaces` n indents each level by n spaces (0: compact text;
// below 0: line breaks without indentation); `Tab` by one tab.
struct Spaces {
  Int count;
};
struct Tab {};
struct Indent {
  Indent(Spaces s) : variant(s) {}
  Indent(Tab t) : variant(t) {}
  std::variant<Spaces, Tab> variant;
};

// Number notation: `Generic` the model's own text, but exponent notation
// beyond ±10^19; `Scientific` exponent notation; `Decimal` fixed notation;
// `Custom` the text the function builds.
struct Generic {};
struct Scientific {};
struct Decimal {};
struct Custom {
  std::function<Builder(const ::tarnik::Data::Scientific::Scientific&)> function;
};
struct NumberFormat {
  NumberFormat(Generic g) : variant(g) {}
  NumberFormat(Scientific s) : variant(s) {}
  NumberFormat(Decimal d) : variant(d) {}
  NumberFormat(Custom c) : variant(std::move(c)) {}
  std::variant<Generic, Scientific, Decimal, Custom> variant;
};

using KeyCompare = std::function<Ordering(std::string_view, std::string_view)>;

struct Config {
  Indent confIndent;
  KeyCompare confCompare;
  NumberFormat confNumFormat;
  bool confTrailingNewline;
};

// `Spaces` 4, every pair of keys equal (so members come in key order),
// `Generic`, no trailing line feed.
const Config& defConfig();

// Keys ranked by their first position in ks; keys not in ks rank after all
// of them, equal to each other.
KeyCompare keyOrder(std::vector<std::string> ks);

// The encoder's state: the level of the value being written and the pieces
// made once per document.
struct PState {
  Int pLevel;
  Builder pIndent;
  Builder pNewline;
  Builder pItemSep;
  Builder pKeyValSep;
  NumberFormat pNumFormat;
  std::function<std::vector<Member>(std::vector<Member>)> pSort;
};

// The state for the top value of a document.
PState initialState(const Config& conf);

Builder prettyValue(const PState& st, const Value& v);
Builder prettyMember(const PState& st, const Member& m);
Builder prettyNumber(const PState& st, const Value& number);
Builder prettyIndent(const PState& st);

// An object's or array's frame around its items, each written by
// printer(state one level deeper, item).
template <class Item, class Printer>
Builder prettyCompound(const PState& st, const Builder& open, const Builder& close, Printer printer,
                       const std::vector<Item>& items) {
  using Data::Text::Lazy::Builder::append;
  if (items.empty()) return append(open, close);
  PState inner = st;
  inner.pLevel = st.pLevel + 1;
  Builder b = append(open, st.pNewline);
  Builder indent = prettyIndent(inner);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) b = append(append(b, st.pItemSep), st.pNewline);
    b = append(append(b, indent), printer(inner, items[i]));
  }
  return append(append(append(b, st.pNewline), prettyIndent(st)), close);
}

// The document of a value already converted.
Builder prettyText(const Config& conf, const Value& v);
Data::ByteString::Lazy::LazyByteString prettyBytes(const Config& conf, const Value& v);

template <IsToJSON T>
Builder encodePrettyToTextBuilderPrime(const Config& conf, const T& x) {
  return Pretty::prettyText(conf, Jsonic::toJSON(x));
}
template <IsToJSON T>
Builder encodePrettyToTextBuilder(const T& x) {
  return Pretty::prettyText(defConfig(), Jsonic::toJSON(x));
}
// The UTF-8 bytes of the same text.
template <IsToJSON T>
Data::ByteString::Lazy::LazyByteString encodePrettyPrime(const Config& conf, const T& x) {
  return Pretty::prettyBytes(conf, Jsonic::toJSON(x));
}
template <IsToJSON T>
Data::ByteString::Lazy::LazyByteString encodePretty(const T& x) {
  return Pretty::prettyBytes(defConfig(), Jsonic::toJSON(x));
}

// With a type that has no JSON form: refused at the caller's line, as
// `toJSON` is.
template <class T>
  requires(!IsToJSON<T>)
Jsonic::refusal::no_JSON_form<T> encodePrettyToTextBuilderPrime(const Config& conf, const T& x);
template <class T>
  requires(!IsToJSON<T>)
Jsonic::refusal::no_JSON_form<T> encodePrettyToTextBuilder(const T& x);
template <class T>
  requires(!IsToJSON<T>)
Jsonic::refusal::no_JSON_form<T> encodePrettyPrime(const Config& conf, const T& x);
template <class T>
  requires(!IsToJSON<T>)
Jsonic::refusal::no_JSON_form<T> encodePretty(const T& x);

}  // namespace Data::Jsonic::Encode::Pretty

}  // namespace tarnik

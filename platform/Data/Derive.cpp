/*
 * Holds the parts of the derived enumeration instances that need no template: a reader that turns
 * a name into its index, and the functions that word and raise the errors. The templates in the
 * header pass in the names, type name and site from the description. An error gets a call-stack
 * entry only when that description has a site.
 */
#include <Data/Derive.hpp>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::Derive::detail {

namespace {

Control::Exception::CallStack callStackAt(bool hasSite, const Site& site) {
  if (!hasSite) return {};
  return {Control::Exception::SrcLoc{"error", std::string(site.package), std::string(site.module),
                                     std::string(site.file), site.line, site.startColumn, site.line, site.endColumn}};
}

}  // namespace

// The reader keeps the pointer, not the names, so the array must outlive it; the enumeration
// instance passes a static one.
Text::Read::ReadPrec<Int> readName(const std::string_view* names, std::size_t count) {
  using namespace Text::Read;
  return parens(ReadPrec<Int>([names, count](Prec, std::string_view s, Parses<Int>& out) {
    auto lexeme = Lex::lexFront(s);
    if (!lexeme) return;
    auto* ident = std::get_if<Lex::Ident>(&lexeme->first.value);
    if (ident == nullptr) return;
    for (std::size_t i = 0; i < count; ++i) {
      // With the names "Black" and "Red", the text "Red" gives index 1; an unknown name adds no
      // parse.
      if (ident->value == names[i]) {
        out.emplace_back(static_cast<Int>(i), lexeme->second);
        return;
      }
    }
  }));
}

// Must not return: the caller goes straight on to cast i + 1, which is past the last value.
void succError(std::string_view typeName, bool hasSite, const Site& site) {
  std::string text = "succ{";
  text += typeName;
  text += "}: tried to take `succ' of last tag in enumeration";
  Control::Exception::throwError(std::move(text), callStackAt(hasSite, site));
}

void predError(std::string_view typeName, bool hasSite, const Site& site) {
  std::string text = "pred{";
  text += typeName;
  text += "}: tried to take `pred' of first tag in enumeration";
  Control::Exception::throwError(std::move(text), callStackAt(hasSite, site));
}

// The tag comes as text because callers hold it in different integer types.
void tagError(std::string_view function, std::string_view typeName, std::string_view tag, Int last, bool hasSite,
              const Site& site) {
  std::string text(function);
  text += '{';
  text += typeName;
  text += "}: tag (";
  text += tag;
  text += ") is outside of enumeration's range (0," + std::to_string(last) + ")";
  Control::Exception::throwError(std::move(text), callStackAt(hasSite, site));
}

}  // namespace Data::Derive::detail

}  // namespace tarnik

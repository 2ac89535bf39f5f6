/*
 * Turns a format and its arguments into UTF-8 text, working on code points in between. The loop in
 * formatWith copies plain characters and, at a conversion, reads flags, width and precision
 * itself, then lets the next argument parse the modifiers and conversion character before its
 * formatter appends to the output. Arguments are taken in order, one per conversion, and their
 * number must match exactly.
 */
#include <Text/Printf.hpp>

#include <Control/Exception.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace Text::Printf {

void errorShortFormat() { Control::Exception::throwError("printf: the format ends inside a conversion"); }

void errorBadFormat(char32_t c) {
  std::string text = "printf: bad conversion character '";
  Data::Utf8::append(text, c);
  Control::Exception::throwError(text + "'");
}

void errorMissingArgument() { Control::Exception::throwError("printf: too few arguments for the format"); }

void errorTooManyArguments() { Control::Exception::throwError("printf: too many arguments for the format"); }

FormatParse defaultParseFormat(std::u32string_view format) {
  std::string modifiers;
  // Longer modifiers stand before their own prefixes: with "h" tried first, "hhd" would give
  // modifier "h" and character 'h' instead of "hh" and 'd'.
  for (std::u32string_view m : {U"hh", U"h", U"ll", U"l", U"L"}) {
    if (format.starts_with(m)) {
      modifiers.assign(m.begin(), m.end());
      format.remove_prefix(m.size());
      break;
    }
  }
  if (format.empty()) errorShortFormat();
  return {modifiers, format.front(), format.substr(1)};
}

FieldFormatter formatString(std::u32string chars) {
  return [chars = std::move(chars)](const FieldFormat& field, std::u32string& out) {
    if (field.fmtChar != U's' && field.fmtChar != U'v') errorBadFormat(field.fmtChar);
    std::u32string_view text = chars;
    if (field.fmtPrecision && *field.fmtPrecision < Int(text.size()))
      text = text.substr(0, static_cast<std::size_t>(*field.fmtPrecision));
    // Padding is measured after the cut and is made of spaces even under the '0' flag: "abc" with
    // width 5 and precision 2 becomes three spaces and "ab".
    std::size_t padding = 0;
    if (field.fmtWidth && *field.fmtWidth > Int(text.size())) padding = std::size_t(*field.fmtWidth) - text.size();
    bool left = field.fmtAdjust == FormatAdjustment::LeftAdjust;
    if (!left) out.append(padding, U' ');
    out.append(text);
    if (left) out.append(padding, U' ');
  };
}

FieldFormatter PrintfArg<std::string>::formatArg(const std::string& s) {
  return formatString(Data::Utf8::codePoints(s));
}

namespace {

std::optional<Int> readNumber(std::u32string_view& format) {
  if (format.empty() || format.front() < U'0' || format.front() > U'9') return std::nullopt;
  Int n = 0;
  while (!format.empty() && format.front() >= U'0' && format.front() <= U'9') {
    // Once n reaches 2^40, further digits are consumed but not added, so a long number cannot
    // overflow and the format still advances past it.
    if (n < (Int(1) << 40)) n = n * 10 + Int(format.front() - U'0');
    format.remove_prefix(1);
  }
  return n;
}

// The flags, width and precision at the front of a conversion.
FieldFormat readField(std::u32string_view& format) {
  FieldFormat field;
  for (; !format.empty(); format.remove_prefix(1)) {
    char32_t c = format.front();
    if (c == U'-') field.fmtAdjust = FormatAdjustment::LeftAdjust;
    else if (c == U'0') {
      // '-' beats '0' in either order, so "%-05s" and "%0-5s" both adjust left with width 5; '+'
      // beats ' ' in the same way.
      if (field.fmtAdjust != FormatAdjustment::LeftAdjust) field.fmtAdjust = FormatAdjustment::ZeroPad;
    } else if (c == U'+') field.fmtSign = FormatSign::SignPlus;
    else if (c == U' ') {
      if (field.fmtSign != FormatSign::SignPlus) field.fmtSign = FormatSign::SignSpace;
    } else if (c == U'#') field.fmtAlternate = true;
    else break;
  }
  field.fmtWidth = readNumber(format);
  if (!format.empty() && format.front() == U'.') {
    format.remove_prefix(1);
    // A '.' without digits means precision 0, so "%.s" writes no characters, while a missing '.'
    // leaves the text uncut.
    field.fmtPrecision = readNumber(format).value_or(0);
  }
  return field;
}

}  // namespace

std::string formatWith(std::string_view utf8Format, const std::vector<FormatArgument>& arguments) {
  // The views taken below, and the rest returned by defaultParseFormat, point into this string, so
  // it must stay unchanged until the loop ends.
  std::u32string formatChars = Data::Utf8::codePoints(utf8Format);
  std::u32string_view format = formatChars;
  std::u32string out;
  std::size_t next = 0;
  while (!format.empty()) {
    char32_t c = format.front();
    format.remove_prefix(1);
    if (c != U'%') {
      out.push_back(c);
      continue;
    }
    if (format.empty()) errorShortFormat();
    if (format.front() == U'%') {
      out.push_back(U'%');
      format.remove_prefix(1);
      continue;
    }
    FieldFormat field = readField(format);
    // This comes before parsing because the argument reads the rest of the conversion: "%5" with
    // no arguments reports a missing argument, not a short format.
    if (next == arguments.size()) errorMissingArgument();
    const FormatArgument& argument = arguments[next++];
    FormatParse parse = argument.parse(format);
    field.fmtModifiers = parse.fpModifiers;
    field.fmtChar = parse.fpChar;
    format = parse.fpRest;
    argument.formatter()(field, out);
  }
  if (next != arguments.size()) errorTooManyArguments();
  std::string result;
  for (char32_t ch : out) Data::Utf8::append(result, ch);
  return result;
}

}  // namespace Text::Printf

}  // namespace tarnik

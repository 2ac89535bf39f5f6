#pragma once
// The names and format strings a date and time formatter needs for one
// locale, with the English table and two standard date formats. The format
// strings are %-directives for a formatter elsewhere; they are only kept here.

#include <compare>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Data/Int.hpp>
#include <Data/Typeable.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace System::Locale {

using NamePair = std::pair<std::string, std::string>;

struct TimeLocale {
  std::vector<NamePair> wDays;      // (full name, abbreviation), from Sunday
  std::vector<NamePair> months;     // (full name, abbreviation), from January
  std::vector<NamePair> intervals;  // (singular, plural)
  NamePair amPm;
  std::string dateTimeFmt;
  std::string dateFmt;
  std::string timeFmt;
  std::string time12Fmt;

  // Field by field in order; strings by character code (UTF-8 bytes order
  // as their code points do).
  friend bool operator==(const TimeLocale&, const TimeLocale&) = default;
  friend std::strong_ordering operator<=>(const TimeLocale&, const TimeLocale&) = default;
};

inline const std::vector<NamePair>& wDays(const TimeLocale& l) { return l.wDays; }
inline const std::vector<NamePair>& months(const TimeLocale& l) { return l.months; }
inline const std::vector<NamePair>& intervals(const TimeLocale& l) { return l.intervals; }
inline const NamePair& amPm(const TimeLocale& l) { return l.amPm; }
inline const std::string& dateTimeFmt(const TimeLocale& l) { return l.dateTimeFmt; }
inline const std::string& dateFmt(const TimeLocale& l) { return l.dateFmt; }
inline const std::string& timeFmt(const TimeLocale& l) { return l.timeFmt; }
inline const std::string& time12Fmt(const TimeLocale& l) { return l.time12Fmt; }

// The English table, one shared constant.
const TimeLocale& defaultTimeLocale();

// "%Y-%m-%d", then "T" and the time format when one is given.
std::string iso8601DateFormat(const std::optional<std::string>& timeFormat);

// "%a, %_d %b %Y %H:%M:%S %Z"
std::string rfc822DateFormat();

}  // namespace System::Locale

template <>
struct tarnik::Text::Show::Show<System::Locale::TimeLocale> : tarnik::Text::Show::ShowDefaults<System::Locale::TimeLocale> {
  static void showsPrec(Data::Int::Int d, const System::Locale::TimeLocale& l, std::string& out) {
    using tarnik::Text::Show::field;
    tarnik::Text::Show::showRecord(d, "TimeLocale", out, field("wDays", l.wDays), field("months", l.months),
                           field("intervals", l.intervals), field("amPm", l.amPm),
                           field("dateTimeFmt", l.dateTimeFmt), field("dateFmt", l.dateFmt),
                           field("timeFmt", l.timeFmt), field("time12Fmt", l.time12Fmt));
  }
};

template <>
struct Data::Typeable::Typeable<System::Locale::TimeLocale> {
  static TypeRep typeRep() { return TypeRep(TyCon{"System.Locale", "TimeLocale", "timelore-0.1.0-3f9c2a7e"}); }
};

}  // namespace tarnik

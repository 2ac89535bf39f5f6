/*
 * Checks the default time locale against the C library, then the record's own equality, ordering
 * and text form. Expected names and formatted dates come from strftime, run under the "C" locale
 * on one sample time whose fields the tests overwrite as needed. Ordering tests change single
 * fields in copies of the default and compare the copies.
 */
#include <System/Locale.hpp>

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <string>

using namespace tarnik;
using namespace System::Locale;

namespace {

// The locale is set on each call because it is process-wide state, and it stays set afterwards.
// strftime returns 0 when the text does not fit the buffer, which gives an empty string.
std::string cFormat(const char* format, const std::tm& t) {
  std::setlocale(LC_TIME, "C");
  char buf[128];
  std::size_t n = std::strftime(buf, sizeof buf, format, &t);
  return std::string(buf, n);
}

std::tm sample() {
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so this is 7 May 2026. strftime does not work out
  // the weekday, hence tm_wday is set by hand to 4, Thursday.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 4;
  t.tm_mday = 7;
  t.tm_hour = 15;
  t.tm_min = 4;
  t.tm_sec = 9;
  t.tm_wday = 4;
  return t;
}

}  // namespace

TEST(Locale, NamesAreTheCLocales) {
  const TimeLocale& l = defaultTimeLocale();
  // The sizes are asserted first because the loops below index up to 6 and 11.
  ASSERT_EQ(wDays(l).size(), 7u);
  ASSERT_EQ(months(l).size(), 12u);
  std::tm t = sample();
  for (int d = 0; d < 7; ++d) {
    t.tm_wday = d;
    EXPECT_EQ(wDays(l)[d], NamePair(cFormat("%A", t), cFormat("%a", t)));
  }
  for (int m = 0; m < 12; ++m) {
    t.tm_mon = m;
    EXPECT_EQ(months(l)[m], NamePair(cFormat("%B", t), cFormat("%b", t)));
  }
  t.tm_hour = 3;
  EXPECT_EQ(amPm(l).first, cFormat("%p", t));
  t.tm_hour = 15;
  EXPECT_EQ(amPm(l).second, cFormat("%p", t));
  EXPECT_EQ(months(l)[4], NamePair("May", "May"));
  EXPECT_EQ(intervals(l).front(), NamePair("year", "years"));
  EXPECT_EQ(intervals(l).back(), NamePair("usec", "usecs"));
}

TEST(Locale, FormatsWriteWhatTheCLocalesDateAndTimeFormatsWrite) {
  const TimeLocale& l = defaultTimeLocale();
  std::tm t = sample();
  // Comparing the written text rather than the format lets a differently spelled but equivalent
  // format pass.
  EXPECT_EQ(cFormat(dateFmt(l).c_str(), t), cFormat("%x", t));
  EXPECT_EQ(cFormat(timeFmt(l).c_str(), t), cFormat("%X", t));
  EXPECT_EQ(cFormat(time12Fmt(l).c_str(), t), cFormat("%r", t));
  EXPECT_EQ(dateTimeFmt(l), "%a %b %e %H:%M:%S %Z %Y");
  EXPECT_EQ(rfc822DateFormat(), "%a, %_d %b %Y %H:%M:%S %Z");
}

TEST(Locale, Iso8601Format) {
  EXPECT_EQ(iso8601DateFormat(std::nullopt), "%Y-%m-%d");
  EXPECT_EQ(iso8601DateFormat("%H:%M:%S"), "%Y-%m-%dT%H:%M:%S");
  EXPECT_EQ(iso8601DateFormat(""), "%Y-%m-%dT");
}

TEST(Locale, EqualityAndOrderingGoFieldByField) {
  TimeLocale same = defaultTimeLocale();
  EXPECT_EQ(same, defaultTimeLocale());
  TimeLocale later = same;
  later.time12Fmt = "%I:%M:%S %P";  // 'P' orders before 'p'
  EXPECT_LT(later, same);
  later.time12Fmt = "%I:%M:%S %q";
  EXPECT_GT(later, same);
  // An earlier field decides before a later one.
  TimeLocale first = same;
  // Without Saturday the weekday list is smaller, and that outweighs "~", which alone would order
  // after '%'.
  first.wDays.pop_back();  // a proper prefix is smaller
  first.time12Fmt = "~";
  EXPECT_LT(first, same);
  EXPECT_EQ(Data::Ord::compare(first, same), Data::Ord::LT);
  EXPECT_EQ(Data::Ord::max(first, same), same);
}

TEST(Locale, NamesBeyondAsciiOrderByCodePoint) {
  // By character code, so every byte compares unsigned: U+00E9 after 'z',
  // U+65E5 before U+1F600, and a combining mark (U+0301) after both letters.
  struct {
    const char *a, *b;
  } ascending[] = {{"z", "\u00e9"}, {"\u65e5", "\U0001F600"}, {"e", "e\u0301"}, {"e\u0301", "\u00e9"}};
  // Only amPm.first differs, so it decides the order. In UTF-8, U+00E9 starts with byte C3, which
  // as a signed char would be negative and sort before 'z' (7A).
  for (const auto& c : ascending) {
    TimeLocale x = defaultTimeLocale(), y = x;
    x.amPm.first = c.a;
    y.amPm.first = c.b;
    EXPECT_LT(x, y) << c.a << " " << c.b;
    EXPECT_EQ(Data::Ord::compare(y, x), Data::Ord::GT) << c.a << " " << c.b;
  }
  TimeLocale l = defaultTimeLocale();
  l.amPm = {"vorm.", "nachm.\u00e9\U0001F600"};
  // Characters beyond ASCII are shown as decimal escapes: U+00E9 is 233 and U+1F600 is 128512.
  EXPECT_NE(Text::Show::show(l).find("amPm = (\"vorm.\",\"nachm.\\233\\128512\")"), std::string::npos);
}

TEST(Locale, TextForm) {
  std::string s = Text::Show::show(defaultTimeLocale());
  EXPECT_EQ(s.rfind("TimeLocale {wDays = [(\"Sunday\",\"Sun\"),(\"Monday\",\"Mon\")", 0), 0u);
  EXPECT_NE(s.find("], amPm = (\"AM\",\"PM\"), dateTimeFmt = \"%a %b %e %H:%M:%S %Z %Y\", dateFmt = "),
            std::string::npos);
  EXPECT_TRUE(s.ends_with("time12Fmt = \"%I:%M:%S %p\"}"));
  std::string atEleven;
  // Precedence 11 is above that of function application, 10, so the record is put in parentheses.
  Text::Show::showsPrec(11, defaultTimeLocale(), atEleven);
  EXPECT_EQ(atEleven, "(" + s + ")");
}

/*
 * Supplies the English locale table and builds two date format strings; nothing here formats a
 * date.
 */
#include <System/Locale.hpp>


namespace tarnik {

namespace System::Locale {

const TimeLocale& defaultTimeLocale() {
  // Initialised on the first call, thread-safely, and alive until program exit, so callers may
  // keep the reference. The values are matched to TimeLocale's fields by position, and as the last
  // four are all plain strings, swapping two of them would still compile.
  static const TimeLocale table{
      {{"Sunday", "Sun"},
       {"Monday", "Mon"},
       {"Tuesday", "Tue"},
       {"Wednesday", "Wed"},
       {"Thursday", "Thu"},
       {"Friday", "Fri"},
       {"Saturday", "Sat"}},
      {{"January", "Jan"},
       {"February", "Feb"},
       {"March", "Mar"},
       {"April", "Apr"},
       {"May", "May"},
       {"June", "Jun"},
       {"July", "Jul"},
       {"August", "Aug"},
       {"September", "Sep"},
       {"October", "Oct"},
       {"November", "Nov"},
       {"December", "Dec"}},
      {{"year", "years"},
       {"month", "months"},
       {"day", "days"},
       {"hour", "hours"},
       {"min", "mins"},
       {"sec", "secs"},
       {"usec", "usecs"}},
      {"AM", "PM"},
      "%a %b %e %H:%M:%S %Z %Y",
      "%m/%d/%y",
      "%H:%M:%S",
      "%I:%M:%S %p"};
  return table;
}

std::string iso8601DateFormat(const std::optional<std::string>& timeFormat) {
  std::string format = "%Y-%m-%d";
  // Presence decides, not content: "%H:%M" gives "%Y-%m-%dT%H:%M", and nullopt leaves the date
  // alone.
  if (timeFormat) format += "T" + *timeFormat;
  return format;
}

std::string rfc822DateFormat() { return "%a, %_d %b %Y %H:%M:%S %Z"; }

}  // namespace System::Locale

}  // namespace tarnik

/*
 * Converts between calendar text and day counts since 1899-12-30. Parsing goes through
 * daysFromCivil and formatting through civilFromDate, and both shift by 25569 days to or from the
 * 1970 epoch. Both count years from 1 March, which puts the leap day at the end of a year.
 */
#include "dbbrowser/engine/DbDate.h"

#include <cmath>
#include <cstdio>

namespace {

// Days from 1970-01-01 of a civil date, and back (the proleptic Gregorian calendar).
long daysFromCivil(long y, unsigned m, unsigned d) {
  // January and February belong to the year before. 1970-01-01 gives era 4, yoe 369 and doy 306,
  // so 584388 + 135080 - 719468 = 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

struct Civil {
  long year;
  unsigned month, day, hour, minute, second;
};

// The day is the whole part toward zero and the time its fraction without the sign, so
// -1.25 is 1899-12-29 06:00 as the engines count.
Civil civilFromDate(double date) {
  double days = std::trunc(date);
  long seconds = std::lround(std::fabs(date - days) * 86400.0);
  // Rounding can fill the day: 1.999999 gives 86400 seconds and becomes day 2 at 00:00:00.
  if (seconds >= 86400) {
    days += 1;
    seconds -= 86400;
  }
  long z = static_cast<long>(days) - 25569 + 719468;  // 1899-12-30 is day -25569 of 1970
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. Day 1 has doe 109512, hence yoe 299, doy 305,
  // mp 9 and the date 1899-12-31.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const long y = static_cast<long>(yoe) + era * 400 + (m <= 2);
  return {y, m, d, static_cast<unsigned>(seconds / 3600), static_cast<unsigned>(seconds / 60 % 60),
          static_cast<unsigned>(seconds % 60)};
}

}  // namespace

std::optional<double> parseIsoDate(const std::string& text) {
  int y, m, d, hh = 0, mm = 0, ss = 0, used = 0;
  const int count = std::sscanf(text.c_str(), "%4d-%2d-%2d%n %2d:%2d:%2d%n", &y, &m, &d, &used, &hh, &mm, &ss, &used);
  if (count != 3 && count != 6) return std::nullopt;
  // The last %n reached tells how much was read, so text left over after the date or time is
  // refused.
  if (static_cast<std::size_t>(used) != text.size()) return std::nullopt;
  if (m < 1 || m > 12 || d < 1 || d > 31 || hh > 23 || mm > 59 || ss > 59) return std::nullopt;
  const double days = static_cast<double>(daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) + 25569);
  const double time = (hh * 3600 + mm * 60 + ss) / 86400.0;
  // Before day 0 the time is subtracted: 1899-12-29 06:00 is -1 - 0.25 = -1.25.
  return days < 0 ? days - time : days + time;
}

// The lower bound is open because day -657434, the first of year 100, reaches almost to -657435
// with its time.
bool isRepresentableDate(double date) { return date > -657435.0 && date < 2958466.0; }

std::string formatDate(double date, const char* pattern) {
  const Civil c = civilFromDate(date);
  std::string out;
  char field[32];
  for (const char* p = pattern; *p; ++p) {
    // A lone % at the end is copied as it is.
    if (*p != '%' || !p[1]) {
      out += *p;
      continue;
    }
    switch (*++p) {
      case 'Y': std::snprintf(field, sizeof field, "%04ld", c.year); break;
      case 'y': std::snprintf(field, sizeof field, "%02ld", ((c.year % 100) + 100) % 100); break;
      case 'm': std::snprintf(field, sizeof field, "%02u", c.month); break;
      case 'd': std::snprintf(field, sizeof field, "%02u", c.day); break;
      case 'H': std::snprintf(field, sizeof field, "%02u", c.hour); break;
      case 'M': std::snprintf(field, sizeof field, "%02u", c.minute); break;
      case 'S': std::snprintf(field, sizeof field, "%02u", c.second); break;
      default: std::snprintf(field, sizeof field, "%%%c", *p); break;
    }
    out += field;
  }
  return out;
}

std::string formatIsoDate(double date) {
  const double seconds = (date - std::floor(date)) * 86400.0;
  // The remainder also catches a time that rounds up to midnight, which formatDate shows as the
  // next day.
  return formatDate(date, std::lround(seconds) % 86400 == 0 ? "%Y-%m-%d" : "%Y-%m-%d %H:%M:%S");
}

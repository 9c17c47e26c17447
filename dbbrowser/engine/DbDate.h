#pragma once
#include <optional>
#include <string>

// Dates as the engines hold them: a day count since 1899-12-30 with the time of day as
// the fraction (before that day the count is negative and the time still adds to the
// day); as text "YYYY-MM-DD HH:MM:SS" (or just the date).
std::optional<double> parseIsoDate(const std::string& text);
std::string formatIsoDate(double date);
// Whether the day count is a date of the years 100 to 9999, the range a date is shown in;
// formatting is only defined there.
bool isRepresentableDate(double date);
// The date with a strftime-style pattern of %Y %y %m %d %H %M %S.
std::string formatDate(double date, const char* pattern);

/*
 * Checks the conversion between day counts, where 0 is 1899-12-30, and ISO date texts, and the
 * limits of the range.
 */
#include "dbbrowser/engine/DbDate.h"

#include <gtest/gtest.h>

// Before 1899-12-30 the day count is negative and the time of day still adds to the day.
TEST(DbDate, DaysBeforeTheFirstDayKeepTheirTimeOfDay) {
  const struct {
    double date;
    const char* text;
  } cases[] = {{0.25, "1899-12-30 06:00:00"},  {-0.5, "1899-12-30 12:00:00"}, {-1.25, "1899-12-29 06:00:00"},
               {-728, "1898-01-01"},           {-657434, "0100-01-01"},      {2958465.5, "9999-12-31 12:00:00"}};
  for (const auto& c : cases) {
    EXPECT_EQ(formatIsoDate(c.date), c.text) << c.date;
    // Texts are compared, not numbers, because -0.5 and 0.5 both mean noon on 1899-12-30.
    EXPECT_EQ(formatIsoDate(parseIsoDate(c.text).value()), c.text);
  }
  EXPECT_EQ(parseIsoDate("1899-12-29 06:00:00"), -1.25);
  for (const double date : {-657434.5, 0.0, 2958465.99})
    EXPECT_TRUE(isRepresentableDate(date)) << date;
  for (const double date : {-657435.0, 2958466.0, 1e300})
    EXPECT_FALSE(isRepresentableDate(date)) << date;
}

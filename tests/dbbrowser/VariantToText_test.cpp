/*
 * Checks the two text forms of a DbVariant, the display text of VariantToText and the fuller text
 * of VariantToValueText, against one table of values. In that table the two differ only for R4 and
 * R8 values. A second test writes 1.25 again under a locale fixture, where the decimal point has
 * to stay a point.
 */
#include "dbbrowser/VariantToText.h"

#include <gtest/gtest.h>

#include "support/CommaLocale.h"

namespace {

// Sets the type alone and leaves the value as the default constructor made it, for rows whose
// expected text depends on the type, such as 9 or ByRef | R8.
DbVariant ofType(unsigned short type) {
  DbVariant v;
  v.type = type;
  return v;
}

}  // namespace

// The R8 rows pin the display text close to whole numbers: 7.0000000001 shows as "7", but
// 6.9999999999 as "7.000000e+00". The value text keeps enough digits to tell 0.1 + 0.2 from 0.3.
TEST(VariantToText, WritesEachTypeOfValue) {
  const struct {
    DbVariant value;
    const char* display;
    const char* full;  // as the dataset reader gets it
  } cases[] = {
      {DbVariant(), "", ""},
      {DbVariant::null(), "", ""},
      {DbVariant::ofInteger(DbVariant::I2, -7), "-7", "-7"},
      {DbVariant::ofInteger(DbVariant::I4, 4000000000LL), "4000000000", "4000000000"},
      {DbVariant::ofReal(DbVariant::R4, 2.5f), "2.500000e+00", "2.5"},
      {DbVariant::ofReal(DbVariant::R8, 3.0), "3", "3"},
      {DbVariant::ofReal(DbVariant::R8, 2.5), "2.500000e+00", "2.5"},
      {DbVariant::ofReal(DbVariant::R8, 7.0000000001), "7", "7.0000000001"},
      {DbVariant::ofReal(DbVariant::R8, 6.9999999999), "7.000000e+00", "6.9999999999"},
      {DbVariant::ofReal(DbVariant::R8, -2.0000000001), "-2", "-2.0000000001"},
      {DbVariant::ofReal(DbVariant::R8, -2.5), "-2.500000e+00", "-2.5"},
      {DbVariant::ofReal(DbVariant::R8, 1e20), "100000000000000000000", "1e+20"},
      {DbVariant::ofReal(DbVariant::R8, 0.1 + 0.2), "3.000000e-01", "0.30000000000000004"},
      {DbVariant::ofReal(DbVariant::Cy, 1234.5), "1234.5", "1234.5"},
      {DbVariant::ofReal(DbVariant::Cy, 12.3456), "12.3456", "12.3456"},
      {DbVariant::ofReal(DbVariant::Date, 34700.5), "01 01 95", "01 01 95"},
      {DbVariant::ofText("Speedy Express"), "Speedy Express", "Speedy Express"},
      {DbVariant::ofInteger(DbVariant::Bool, 1), "TRUE", "TRUE"},
      {DbVariant::ofInteger(DbVariant::Bool, 0), "FALSE", "FALSE"},
      {DbVariant::ofInteger(DbVariant::UI1, 10), "0x0A", "0x0A"},
      {DbVariant::ofBytes("\x01\x02"), "Array of VT_UI1", "Array of VT_UI1"},
      {ofType(9), "VT_DISPATCH", "VT_DISPATCH"},
      {ofType(72), "VT_CLSID", "VT_CLSID"},
      {ofType(DbVariant::Decimal), "Fish", "Fish"},
      {ofType(DbVariant::ByRef | DbVariant::R8), "Pointer to VT_R8", "Pointer to VT_R8"},
      {ofType(DbVariant::Array | DbVariant::ByRef | 14), "Array of Pointer to ", "Array of Pointer to "},
  };
  // The expected text is added to a failure because the loop gives no row number.
  for (const auto& c : cases) {
    EXPECT_EQ(VariantToText(c.value), c.display) << c.display;
    EXPECT_EQ(VariantToValueText(c.value), c.full) << c.full;
  }
}

class VariantToTextInACommaLocale : public CommaLocaleTest<> {};

TEST_F(VariantToTextInACommaLocale, WritesNumbersInTheClassicLocale) {
  EXPECT_EQ(VariantToText(DbVariant::ofReal(DbVariant::Cy, 1.25)), "1.25");
  EXPECT_EQ(VariantToText(DbVariant::ofReal(DbVariant::R8, 1.25)), "1.250000e+00");
  EXPECT_EQ(VariantToValueText(DbVariant::ofReal(DbVariant::R8, 1.25)), "1.25");
}

/*
 * Turns a variant into text by its type number, in a short form for display or in full precision
 * for reading data. Both public functions share one switch and differ only in a flag, which
 * affects reals and currency. Types the switch does not handle fall through to a description of
 * the type itself, with array and pointer flags spelled out first.
 */
#include "dbbrowser/VariantToText.h"

#include <cmath>
#include <cstdio>

#include "dbbrowser/engine/DbDate.h"
#include "runtime/NumberText.h"

namespace {

// Takes the bare type number without flags and returns null for numbers without a name, which
// callers must test.
const char* typeName(unsigned type) {
  switch (type) {
    case 0: return "VT_EMPTY";
    case 1: return "VT_NULL";
    case 2: return "VT_I2";
    case 3: return "VT_I4";
    case 4: return "VT_R4";
    case 5: return "VT_R8";
    case 6: return "VT_CY";
    case 7: return "VT_DATE";
    case 8: return "VT_BSTR";
    case 9: return "VT_DISPATCH";
    case 10: return "VT_ERROR";
    case 11: return "VT_BOOL";
    case 12: return "VT_VARIANT";
    case 13: return "VT_UNKNOWN";
    case 16: return "VT_I1";
    case 17: return "VT_UI1";
    case 18: return "VT_UI2";
    case 19: return "VT_UI4";
    case 20: return "VT_I8";
    case 21: return "VT_UI8";
    case 22: return "VT_INT";
    case 23: return "VT_UINT";
    case 24: return "VT_VOID";
    case 25: return "VT_HRESULT";
    case 26: return "VT_PTR";
    case 27: return "VT_SAFEARRAY";
    case 28: return "VT_CARRAY";
    case 29: return "VT_USERDEFINED";
    case 30: return "VT_LPSTR";
    case 31: return "VT_LPWSTR";
    case 64: return "VT_FILETIME";
    case 65: return "VT_BLOB";
    case 66: return "VT_STREAM";
    case 67: return "VT_STORAGE";
    case 68: return "VT_STREAMED_OBJECT";
    case 69: return "VT_STORED_OBJECT";
    case 70: return "VT_BLOB_OBJECT";
    case 71: return "VT_CF";
    case 72: return "VT_CLSID";
    default: return nullptr;
  }
}

// A whole double without its fraction; any other in "%e" form. The fraction is measured
// toward zero, so a negative value near a whole one reads whole too.
std::string doubleText(double value) {
  // Adding 0.0 turns a negative zero into plain zero, so -1e-10 reads "0" and not "-0". A value
  // just below a whole one stays in exponent form: 2.9999999999 truncates to 2, and the difference
  // is far above the limit.
  if (std::fabs(value - std::trunc(value)) <= 1e-9) return crt::formatFixed(std::trunc(value) + 0.0, 0);
  return crt::formatExponent(value, 6);
}

// Currency as the engine's own text: up to four decimals, trailing zeros dropped.
std::string currencyText(double value) {
  // 12.5 becomes "12.5000" and then "12.5"; 100 becomes "100.0000", "100." and "100". The point
  // stops the loop, so zeros of the whole part survive. A tiny negative such as -0.00001 ends as
  // "-0" and is returned as "0".
  std::string text = crt::formatFixed(value, 4);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string flaggedTypeText(unsigned type) {
  std::string text;
  if (type & DbVariant::Array) text += "Array of ";
  if (type & DbVariant::ByRef) text += "Pointer to ";
  // The flags are masked off before the lookup: type 3 with the array flag gives "Array of VT_I4".
  // A base type without a name leaves just the prefix.
  if (const char* name = typeName(type & ~unsigned(DbVariant::Array | DbVariant::ByRef))) text += name;
  return text;
}

std::string text(const DbVariant& value, bool fullPrecision) {
  // The cases compare the whole type number, so a value with an array or pointer flag matches none
  // of them and is described below.
  switch (value.type) {
    case DbVariant::Empty:
    case DbVariant::Null:
      return {};
    case DbVariant::I2:
    case DbVariant::I4:
      return std::to_string(value.integer);
    case DbVariant::R4:
      // Nine significant digits are enough to tell any two single precision values apart.
      return fullPrecision ? crt::formatGeneral(value.real, 9) : crt::formatExponent(value.real, 6);
    case DbVariant::R8:
      return fullPrecision ? crt::formatRoundTrip(value.real) : doubleText(value.real);
    case DbVariant::Cy:
      return fullPrecision ? crt::formatRoundTrip(value.real) : currencyText(value.real);
    case DbVariant::Date:
      return formatDate(value.real, "%m %d %y");
    case DbVariant::Bstr:
      return value.text;
    case DbVariant::Bool:
      return BoolToText(value.integer != 0);
    case DbVariant::UI1: {
      char hex[8];
      // Only the low byte is shown, with two digits: 10 gives "0x0A".
      std::snprintf(hex, sizeof hex, "0x%02hX", static_cast<unsigned short>(value.integer & 0xFF));
      return hex;
    }
    default:
      break;
  }
  if (value.type & (DbVariant::Array | DbVariant::ByRef)) return flaggedTypeText(value.type);
  if (const char* name = typeName(value.type)) return name;
  // Reached by a type number that has neither a flag nor a name.
  return "Fish";
}

}  // namespace

std::string VariantToText(const DbVariant& value) { return text(value, false); }
std::string VariantToValueText(const DbVariant& value) { return text(value, true); }
std::string BoolToText(bool flag) { return flag ? "TRUE" : "FALSE"; }

#include "visualiser/dialogs/CNNSetupDlg.h"

#include <cctype>
#include <limits>

namespace {

// The C run-time's atol: leading blanks, a sign and the digits that follow; 0 when the
// text does not start with a number.
long atol(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    if (value > (std::numeric_limits<long>::max() - 9) / 10) return negative ? std::numeric_limits<long>::min() : std::numeric_limits<long>::max();
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

void CNNSetupDlg::OnInitDialog() {
  if (largestK <= 0) largestK = defaultLargestK;
  kText = std::to_string(k);
}

bool CNNSetupDlg::Validate() {
  const long value = atol(kText);
  if (value <= 0 || value > largestK) {
    UIServices::current().showMessage(
        {"Enter integer number between 1 and " + std::to_string(largestK), MessageButtons::Ok, MessageIcon::Warning, "TITLE"});
    return false;
  }
  k = value;
  return true;
}

/*
 * Carries the shared view settings into the dialog's fields and back, with range checks that tell
 * the user which limits were missed.
 */
#include "views3d/COptionsGLDlg.h"

#include "runtime/NumberText.h"
#include "views3d/GLViewOptions.h"

namespace {

bool integerIn(long long value, long long low, long long high) {
  if (value >= low && value <= high) return true;
  messageBox("Please enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".");
  return false;
}

// A NaN fails both comparisons and is refused like a value out of range.
bool numberIn(double value, double low, double high) {
  if (value >= low && value <= high) return true;
  messageBox("Please enter a number between " + crt::formatGeneral(low) + " and " + crt::formatGeneral(high) + ".");
  return false;
}

}  // namespace

void COptionsGLDlg::Load(const GLViewOptions& options, int currentExample, int largest) {
  // The cast drops any fraction, so a setting of 3.7 is shown as 3 and Store writes back 3.
  magic1 = static_cast<unsigned>(options.magic1);
  nX = static_cast<unsigned>(options.nX);
  nZ = static_cast<unsigned>(options.nZ);
  showGrid = options.showGrid;
  viewMode = options.viewMode;
  xFactor = options.xFactor;
  zFactor = options.zFactor;
  exampleNo = currentExample;
  largestExample = largest;
}

// The example number is left out, since it belongs to the document; the caller reads exampleNo
// itself.
void COptionsGLDlg::Store(GLViewOptions& options) const {
  options.magic1 = magic1;
  options.nX = static_cast<int>(nX);
  options.nZ = static_cast<int>(nZ);
  options.showGrid = showGrid;
  options.viewMode = viewMode;
  options.xFactor = xFactor;
  options.zFactor = zFactor;
}

bool COptionsGLDlg::Validate() {
  // The chain stops at the first bad field, so one message appears at a time. With largestExample
  // at -1, only -1 passes as example number.
  return integerIn(magic1, 1, 12) && integerIn(nX, 3, 200) && integerIn(nZ, 3, 200) && numberIn(xFactor, 0.1, 15) &&
         numberIn(zFactor, 0.1, 15) && integerIn(exampleNo, -1, largestExample);
}

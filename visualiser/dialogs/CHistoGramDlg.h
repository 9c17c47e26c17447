#pragma once
#include <string>
#include <vector>

#include "docview/UIServices.h"
#include "visualiser/model/CPCPalette.h"

class rtzFNVectorTS;

// How the values of a continuous attribute are spread: one frequency polygon over all
// values and one per class, scaled so that the highest bin is 200 px high, with a cursor
// whose place on the plot is the value picked.
class CHistoGramDlg : public CDialogData {
 public:
  static constexpr unsigned templateId = 111;
  static constexpr int binCount = 10;
  static constexpr int binPitch = 50;
  static constexpr int heightScale = 200;
  static constexpr int margin = 15;
  static constexpr double narrowRange = 0.00001;

  CHistoGramDlg() : CDialogData(templateId, "Distribution of the values of real attribute") {}

  void SetData(const rtzFNVectorTS& set, std::size_t attribute);
  // The cursor at a value in the attribute's own units, kept within the plot.
  void SetCursorValue(double value);

  std::string windowCaption() const { return "Distribution of the values of attribute " + attributeName; }
  int bitmapWidth() const { return 2 * margin + plotWidth; }
  int bitmapHeight() const { return heightScale + 3 * margin; }

  std::vector<double> values;       // the known values in the attribute's own units
  std::vector<std::size_t> labels;  // each value's series: class index + 1, 0 for an unknown class
  double minimum = 0, maximum = 0;
  std::string attributeName;  // upper-cased
  bool showClasses = true;
  int plotWidth = 502;

  struct Series {
    std::vector<double> heights;  // px above the baseline, one per bin
  };
  // Series 0 is every value, then one per class when classes are shown.
  std::vector<Series> series;
  // The x offset in the plot of each bin's point (every series has the same bins).
  std::vector<int> binCentres;
  std::vector<std::string> legendTexts;
  std::vector<CPCColour> legendColours;

  void ComputeBins();

  // The cursor's x offset in the plot; moving it sets the result.
  int cursor = 0;
  void SetCursor(int x);
  double result = 0;
  // The result as the dialog shows it: 5 significant digits.
  std::string resultText() const;
};

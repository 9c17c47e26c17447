#pragma once
#include <string>
#include <vector>

#include "docview/UIServices.h"

class rtzFVectorTS;

// How the values of a nominal attribute (or the class) are spread over the training set,
// as horizontal percentage bars, fifteen at a time; the bar at the slider is the value
// picked. Any attribute but the class has a last bar for its unknown values.
class CBarsDlg : public CDialogData {
 public:
  static constexpr unsigned templateId = 105;
  static constexpr std::size_t visibleBarLimit = 15;
  static constexpr int fullLength = 150;  // px for 100 %
  static constexpr int margin = 15;
  static constexpr int gap = 2;

  CBarsDlg() : CDialogData(templateId, "Distribution of the values of a nominal attribute") {}

  void SetData(const rtzFVectorTS& set, std::size_t attribute);

  std::vector<std::string> barNames;
  std::vector<double> percentages;
  std::string attributeName;  // upper-cased

  // "Distribution of the values of attribute " and the name.
  std::string windowCaption() const { return "Distribution of the values of attribute " + attributeName; }
  std::size_t barCount() const { return barNames.size(); }
  std::size_t visibleBars() const { return std::min(barCount(), visibleBarLimit); }
  bool canScroll() const { return barCount() > visibleBarLimit; }
  // The percentage as the bar's label: 3 significant digits and "%".
  std::string percentText(std::size_t bar) const;

  // Scrolling by one bar; each is refused at its end.
  std::size_t firstVisible = 0;
  std::size_t lastFirstVisible() const { return canScroll() ? barCount() - visibleBarLimit : 0; }
  bool OnNextBars();
  bool OnPreviousBars();

  // OK with the slider at the visible row: that bar's value index, -1 for the last bar.
  void OnOK(std::size_t visibleRow);
  void OnCancel() { result = -1; }
  int result = 0;
};

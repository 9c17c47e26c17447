#pragma once
#include <optional>
#include <string>
#include <vector>

#include "docview/UIServices.h"

class TSHistogram;
class vekDataSet;

// "Histogram": one feature's row of the histogram table as a step line and, for a
// continuous feature, its bin boundaries: the lowest and highest inner boundary and the
// current one. The boundary buttons do nothing; Close ends it.
class CHistogramDialog : public CDialogData {
 public:
  static constexpr unsigned templateId = 138;

  CHistogramDialog() : CDialogData(templateId, "Histogram") {}
  // The feature's row and, when it is continuous, its boundaries; false when the table
  // has no row for it.
  bool SetFeature(TSHistogram& histogram, const vekDataSet& data, int feature);

  // The bin values the window draws.
  std::vector<double> row;
  // Set only for a continuous feature.
  std::optional<std::vector<double>> cuts;
  std::size_t currentCut = 1;

  // The texts of "Min:", "Max:" and "Current value:" ("%lf"); empty without boundaries.
  std::string MinText() const;
  std::string MaxText() const;
  std::string CurrentText() const;

 private:
  std::string cutText(std::size_t index) const;
};

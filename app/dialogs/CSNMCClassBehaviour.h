#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/ResourceIds.h"
#include "docview/CDialogData.h"

class vekDataSet;
class vekSNMCLD;

// How each class and prototype of an SNMC model does on a dataset: per class its
// prototypes' rows (number, right and wrong wins, typicality), then the class's own row
// with its size; the all-classes entry ("?") comes first.
class CSNMCClassBehaviour : public CDialogData {
 public:
  using Row = std::array<std::string, 6>;
  static constexpr const char* headers[6] = {"Class", "ProtId", "Size", "Right", "Wrong", "Typycality"};
  static constexpr int widths[6] = {80, 40, 40, 40, 40, 60};

  // Counts the model's hits on the dataset, which must have a class.
  CSNMCClassBehaviour(vekDataSet& data, const vekSNMCLD& model);

  std::vector<Row> rows;
};

#include "dataset/vekCentre.h"

#include "distance/vekMVDMDistance.h"

std::vector<double> tableCodes(const vekDistance& distance) {
  std::vector<double> codes;
  const auto* mvdm = dynamic_cast<const vekMVDMDistance*>(&distance);
  if (!mvdm || mvdm->isEmpty()) return codes;
  const vekVDMTable table = mvdm->getTable();
  for (std::size_t code = 0; code < table.rows.size(); ++code)
    if (table.rows[code]) codes.push_back(static_cast<double>(code));
  return codes;
}

/*
 * Fills the whole table in the constructor. The model first counts the hits of its prototypes on
 * the dataset, then builds the class table with those counters, so the two calls cannot be
 * swapped. Each table entry then adds its prototypes' rows and its own row.
 */
#include "app/dialogs/CSNMCClassBehaviour.h"

#include "dataset/vekDataSet.h"
#include "learn/snmc/vekSNMCLD.h"
#include "runtime/NumberText.h"

namespace {
// right / (right + wrong); 1 when nothing was won.
std::string typicality(int right, int wrong) {
  // 3 right and 1 wrong give 0.75. The cast prevents integer division, which would give 0, and the
  // zero test avoids dividing by zero.
  return crt::formatGeneral(right + wrong == 0 ? 1.0 : static_cast<double>(right) / (right + wrong));
}
}  // namespace

CSNMCClassBehaviour::CSNMCClassBehaviour(vekDataSet& data, const vekSNMCLD& model)
    : CDialogData(res::ClassBehaviourDialog, "Class behaviour") {
  SNMCPrototypeCounters counters;
  model.countPrototypeHits(data, counters, false);
  SNMCClassTable table;
  model.buildClassTable(data, counters, table);
  const vekFeatureAttr& label = *model.getTrainingStructure()->getFeatures().getClassFeature();
  for (const auto& [value, entry] : table) {
    std::vector<const SNMCPrototype*> prototypes;
    model.getClassPrototypes(value, prototypes);
    for (const SNMCPrototype* prototype : prototypes) {
      // A prototype's number is its index into the counters; at() throws if it lies outside them.
      const SNMCPrototypeCounter& counter = counters.at(static_cast<std::size_t>(prototype->number));
      rows.push_back({"", std::to_string(prototype->number), "", std::to_string(counter.right),
                      std::to_string(counter.wrong), typicality(counter.right, counter.wrong)});
    }
    rows.push_back({label.formatValue(value), "", std::to_string(entry.size), std::to_string(entry.right),
                    std::to_string(entry.wrong), typicality(entry.right, entry.wrong)});
  }
}

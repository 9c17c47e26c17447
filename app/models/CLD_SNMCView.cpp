/*
 * Shows a prototype model as a table of classes above a grid of prototypes. The grid object is a
 * member of the view while the widget drawing it belongs to the Qt form, so the two are attached
 * on creation and detached in the destructor. OnInitialUpdate gives the grid its model; later
 * updates refill the class table only.
 */
#include "app/models/CLD_SNMCView.h"

#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/models/CLD_SNMCDoc.h"
#include "app/models/ModelLists.h"
#include "dataset/vekDataSet.h"
#include "learn/snmc/vekSNMCLD.h"
#include "gridkit/GridWidget.h"

// The pointer is a QPointer, which turns null by itself if Qt deletes the widget first, so either
// order of destruction works.
CLD_SNMCView::~CLD_SNMCView() {
  // The widget may outlive the view until Qt deletes it: it must not ask the grid.
  if (gridWidget_) gridWidget_->attach(nullptr);
}

void CLD_SNMCView::AddControls(QWidget* form, QVBoxLayout* layout) {
  classes_ = new QTreeWidget(form);
  setUpModelList(*classes_, "classes");
  classes_->setHeaderLabels({"Class", "size", "prts", "right", "wrong"});
  const int widths[] = {56, 30, 30, 38, 43};
  for (int c = 0; c < 5; ++c) classes_->setColumnWidth(c, widths[c]);
  layout->addWidget(classes_, 1);
  gridWidget_ = new GridWidget(form);
  gridWidget_->setObjectName("prototypes");
  gridWidget_->attach(&grid_);
  layout->addWidget(gridWidget_, 1);
}

void CLD_SNMCView::OnInitialUpdate() {
  const auto* document = dynamic_cast<CLD_SNMCDoc*>(GetDocument());
  // The grid borrows the document's model and builds its columns from it, so this comes before
  // SetUpGrid.
  grid_.SetLearnedData(document ? document->GetSNMCLD() : nullptr);
  grid_.SetUpGrid();
  // A browser but for the prototypes' weights, which the user may edit.
  grid_.SetReadOnly(false);
  CLDBaseView::OnInitialUpdate();
}

void CLD_SNMCView::OnUpdate(CView* sender, long hint, CObject* hintObject) {
  CLDBaseView::OnUpdate(sender, hint, hintObject);
  // An update may arrive before AddControls has made the table.
  if (classes_) FillClassTable();
}

void CLD_SNMCView::FillClassTable() {
  classes_->clear();
  const auto* document = dynamic_cast<CLD_SNMCDoc*>(GetDocument());
  const vekSNMCLD* learned = document ? document->GetSNMCLD() : nullptr;
  if (!learned) return;
  const vekDataSet* structure = learned->getTransformedStructure();
  // Without a class feature the names stay blank but the figures are still listed.
  const vekFeatureAttr* classFeature = structure ? structure->getFeatures().getClassFeature() : nullptr;
  const SNMCClassInfo* totals = nullptr;
  for (const auto& [label, entry] : learned->getClassTable()) {
    // A missing label marks the overall entry. It is set aside so that the totals come last,
    // wherever the table keeps them.
    if (vekValue::isMissing(label)) {
      totals = &entry;  // the entry of all classes
      continue;
    }
    std::vector<const SNMCPrototype*> prototypes;
    learned->getClassPrototypes(label, prototypes);
    addModelListRow(*classes_, {classFeature ? classFeature->formatValue(label) : std::string(),
                                std::to_string(entry.size), std::to_string(prototypes.size()),
                                std::to_string(entry.right), std::to_string(entry.wrong)});
  }
  // Without an overall entry neither the blank row nor the "Accuracy" row is added.
  if (!totals) return;
  addModelListRow(*classes_, {});
  addModelListRow(*classes_, {"Accuracy", std::to_string(totals->size), std::to_string(learned->getPrototypeCount()),
                              std::to_string(totals->right), std::to_string(totals->wrong)});
  widenModelListColumns(*classes_);
}

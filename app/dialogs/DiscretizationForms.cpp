/*
 * Builds the option forms for discretization: clustering, its advanced MVDM options, entropy and
 * centers clustering. Each constructor creates the widgets from the data object and gives
 * DataDialog a callback that copies them back. Combo boxes, check boxes and edits wait for that
 * callback, whereas radio groups write to the data on each click. The callbacks find many widgets
 * by object name, so a name must be the same where the widget is created and where it is read.
 */
#include "app/dialogs/DiscretizationForms.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/FormParts.h"

using namespace formparts;

namespace {

// A group of radio buttons whose ids are the values; the checked one is the value's.
template <class Texts>
QButtonGroup* radioGroup(QWidget* parent, QLayout& layout, const Texts& texts, int value, const char* name) {
  // The ids count up from 0 in the order of texts, so the stored value is an index into that
  // array. A value with no matching text leaves every button unchecked.
  auto* group = new QButtonGroup(parent);
  int id = 0;
  for (const char* text : texts) {
    // The object name is the prefix plus the id, for example "priority1" for the second button.
    auto* button = radio(parent, text, id == value, (std::string(name) + std::to_string(id)).c_str());
    group->addButton(button, id++);
    layout.addWidget(button);
  }
  return group;
}

}  // namespace

// The callback is made before any widget exists and may only run after the constructor body. It
// reaches the widgets that followMethod() needs through members and the other two by object name.
MVDMAdvancedForm::MVDMAdvancedForm(CInputMVDMAdvancedDialog& data, QWidget* parent)
    : DataDialog(data, parent, [this, &data] {
        data.initialMethod = initial_->currentIndex();
        data.postMethod = child<QComboBox>(*this, "post")->currentIndex();
        data.initialParameter = numberOf(parameter_);
        // The list is read even while it is hidden, so its index is stored whether or not the user
        // ever saw it.
        data.optimizeCriterion = criterion_->currentIndex();
        data.cutPercent = numberOf(child<QLineEdit>(*this, "cutPercent"));
      }) {
  auto* form = new QFormLayout(this);
  initial_ = dropDown(this, CInputMVDMAdvancedDialog::initialMethodTexts, data.initialMethod, "initial");
  form->addRow("Form INITIAL clusters using one of the following methdos :", initial_);
  // The text is left out here because followMethod() sets it according to the method.
  parameterLabel_ = new QLabel(this);
  parameter_ = numberEdit(this, data.initialParameter, "parameter");
  form->addRow(parameterLabel_, parameter_);
  criterionLabel_ = new QLabel("Optimize criterion:", this);
  criterion_ = dropDown(this, CInputCentersClustering::criterionTexts, data.optimizeCriterion, "criterion");
  form->addRow(criterionLabel_, criterion_);
  form->addRow("POSTclustering  methdos :",
               dropDown(this, CInputMVDMAdvancedDialog::postMethodTexts, data.postMethod, "post"));
  form->addRow("Cut Percent:", numberEdit(this, data.cutPercent, "cutPercent"));
  form->addRow(okCancel(*this));
  // The criterion list starts hidden, as in the template.
  criterionLabel_->hide();
  criterion_->hide();
  // Has to come after the label and the edit are created, since it changes both. Passing false
  // leaves the criterion list hidden whatever the method is.
  followMethod(false);
  // Connected last, so filling the box and setting its first index do not show the criterion list.
  connect(initial_, &QComboBox::currentIndexChanged, this, [this] { followMethod(true); });
}

void MVDMAdvancedForm::followMethod(bool showCriterion) {
  // The index in the box is the method number that the static functions of the data class expect.
  const int method = initial_->currentIndex();
  parameterLabel_->setText(CInputMVDMAdvancedDialog::parameterLabel(method));
  // A disabled edit keeps its number, which is still stored on OK.
  parameter_->setEnabled(CInputMVDMAdvancedDialog::parameterEnabled(method));
  if (!showCriterion) return;
  criterionLabel_->setVisible(CInputMVDMAdvancedDialog::criterionShown(method));
  criterion_->setVisible(CInputMVDMAdvancedDialog::criterionShown(method));
}

// The callback leaves out distanceType and priority because their radio groups store them on each
// click. The rest is read by object name when the form is accepted.
ClusterForm::ClusterForm(CInputClusterDialog& data, QWidget* parent)
    : DataDialog(data, parent, [this, &data] {
        data.labelsBound = child<QCheckBox>(*this, "labelsBound")->isChecked();
        data.distInsteadOfDiff = child<QCheckBox>(*this, "distInsteadOfDiff")->isChecked();
        data.radiusFormula = child<QComboBox>(*this, "formula")->currentIndex();
        data.nearestDistanceStop = child<QCheckBox>(*this, "nearestDistanceStop")->isChecked();
        data.nearestCoefficient = numberOf(child<QLineEdit>(*this, "coefficient"));
        data.topDown = child<QCheckBox>(*this, "topDown")->isChecked();
        data.sizeMultiplier = child<QCheckBox>(*this, "sizeMultiplier")->isChecked();
      }) {
  auto* layout = new QVBoxLayout(this);
  auto* distances = new QGroupBox("Distance", this);
  auto* distanceLayout = new QVBoxLayout(distances);
  QButtonGroup* distance =
      radioGroup(distances, *distanceLayout, CInputClusterDialog::distanceTexts, data.distanceType, "distance");
  layout->addWidget(distances);
  auto* priorities = new QGroupBox("Priority (how to resolve if two clusters are at the same dist): ", this);
  auto* priorityLayout = new QVBoxLayout(priorities);
  QButtonGroup* priority =
      radioGroup(priorities, *priorityLayout, CInputClusterDialog::priorityTexts, data.priority, "priority");
  layout->addWidget(priorities);
  // A click stores its value at once.
  connect(distance, &QButtonGroup::idClicked, this, [&data](int id) { data.distanceType = id; });
  // idClicked reports clicks, not setChecked(), so preparing the buttons writes nothing to data.
  connect(priority, &QButtonGroup::idClicked, this, [&data](int id) { data.priority = id; });

  auto* labels = checkBox(this, ">= Labels", data.labelsBound, "labelsBound");
  auto* dist = checkBox(this, "Use DIST instead of DIFF", data.distInsteadOfDiff, "distInsteadOfDiff");
  layout->addWidget(labels);
  layout->addWidget(dist);
  auto* formula = dropDown(this, CInputClusterDialog::formulaTexts, data.radiusFormula, "formula");
  layout->addWidget(new QLabel("Classification Radius Formula : ", this));
  layout->addWidget(formula);
  auto* nearest = checkBox(this, "Distance Between Nearest >", data.nearestDistanceStop, "nearestDistanceStop");
  auto* coefficient = numberEdit(this, data.nearestCoefficient, "coefficient");
  auto* nearestLine = new QHBoxLayout;
  nearestLine->addWidget(nearest);
  nearestLine->addWidget(coefficient);
  layout->addLayout(nearestLine);
  auto* topDown = checkBox(this, "Use TopDown Approach", data.topDown, "topDown");
  auto* size = checkBox(this, "Use (Ni + Ni+1) distance multiplier", data.sizeMultiplier, "sizeMultiplier");
  layout->addWidget(topDown);
  layout->addWidget(size);
  auto* advanced = named(new QPushButton("Ultra Advanced Options", this), "advanced");
  layout->addWidget(advanced);
  connect(advanced, &QPushButton::clicked, this, [this, &data] {
    // The embedded dialog keeps the values of its last OK.
    CInputMVDMAdvancedDialog edited = data.advanced;
    // The form keeps a reference to the copy, so edited has to be declared first and outlive it.
    MVDMAdvancedForm form(edited, this);
    // Cancel simply drops the copy. After OK the values are in data.advanced at once, without
    // waiting for the OK of this outer form.
    if (form.exec() == QDialog::Accepted) data.advanced = edited;
  });
  layout->addWidget(okCancel(*this));
}

// The kind is the only value and is stored by the click handler, so the callback has nothing to
// do.
EntropyForm::EntropyForm(CInputEntropyDialog& data, QWidget* parent) : DataDialog(data, parent, [] {}) {
  auto* layout = new QVBoxLayout(this);
  auto* box = new QGroupBox("Entropy Kind : ", this);
  auto* boxLayout = new QVBoxLayout(box);
  QButtonGroup* kind = radioGroup(box, *boxLayout, CInputEntropyDialog::kindTexts, data.kind, "kind");
  connect(kind, &QButtonGroup::idClicked, this, [&data](int id) { data.kind = id; });
  layout->addWidget(box);
  layout->addWidget(okCancel(*this));
}

// Both values are read back by object name, so the constructor needs no members for the widgets.
CentersForm::CentersForm(CInputCentersClustering& data, QWidget* parent)
    : DataDialog(data, parent, [this, &data] {
        data.criterion = child<QComboBox>(*this, "criterion")->currentIndex();
        data.multiplier = numberOf(child<QLineEdit>(*this, "multiplier"));
      }) {
  auto* form = new QFormLayout(this);
  auto* criterion = dropDown(this, CInputCentersClustering::criterionTexts, data.criterion, "criterion");
  auto* multiplier = numberEdit(this, data.multiplier, "multiplier");
  form->addRow("Optimize criterion:", criterion);
  form->addRow("Distance Scale Multiplier:", multiplier);
  form->addRow(okCancel(*this));
  // Disabling the edit does not clear it. The callback still reads its number, so the multiplier
  // survives a switch to a criterion that does not use it.
  connect(criterion, &QComboBox::currentIndexChanged, this,
          [multiplier](int index) { multiplier->setEnabled(CInputCentersClustering::multiplierEnabled(index)); });
}

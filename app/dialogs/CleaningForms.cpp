/*
 * Builds the Qt forms of the data-cleaning dialogs on top of their plain data objects. Each
 * constructor creates its controls from the data's presets and hands DataDialog a function that
 * copies the controls back into the same object. The two directions meet through object names: a
 * control is named when it is created and looked up by that name when it is read, so both
 * spellings must stay equal. Two forms also change which controls are enabled or shown as a radio
 * button is toggled, and run the same step once at the start.
 */
#include "app/dialogs/CleaningForms.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/SortedItems.h"
#include "app/dialogs/FormParts.h"
#include "dataset/vekFeatureAttr.h"

using namespace formparts;

// The copying function captures this before the controls exist, so it must not be called until the
// constructor body has run. It then finds the check boxes by name instead of keeping pointers to
// them.
ReplaceMissingForm::ReplaceMissingForm(CReplaceMissing& data, QWidget* parent)
    : DataDialog(data, parent, [this, &data] {
        data.newDataSet = child<QCheckBox>(*this, "newDataSet")->isChecked();
        data.useMVDM = child<QCheckBox>(*this, "useMVDM")->isChecked();
      }) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(checkBox(this, "Create a new DataSet", data.newDataSet, "newDataSet"));
  auto* mvdm = checkBox(this, "Use MVDM for discrete attributes", data.useMVDM, "useMVDM");
  // Disabling the box does not clear it: a preset of true stays checked and is read back as true.
  mvdm->setEnabled(data.mvdmAllowed);
  layout->addWidget(mvdm);
  layout->addWidget(okCancel(*this));
}

OutliersForm::OutliersForm(COutlayersDlg_Cont& data, QWidget* parent)
    : DataDialog(data, parent,
                 [this, &data] {
                   data.moveToNewDataSet = child<QCheckBox>(*this, "moveToNewDataSet")->isChecked();
                   data.deviations = numberOf(child<QLineEdit>(*this, "deviations"));
                   // With plain continuous data nominal_ is null and the three controls read below
                   // were never created, so the function has to stop here.
                   if (!nominal_) return;
                   nominal_->frequencyLimit = numberOf(child<QLineEdit>(*this, "frequencyLimit"));
                   nominal_->discreteMethod = child<QRadioButton>(*this, "byMVDM")->isChecked()
                                                  ? COutlyaersDlg::ByMVDM
                                                  : COutlyaersDlg::ByFrequency;
                 }),
      nominal_(dynamic_cast<COutlyaersDlg*>(&data)) {
  auto* form = new QFormLayout(this);
  form->addRow(checkBox(this, "Move outliers in new dataset", data.moveToNewDataSet, "moveToNewDataSet"));
  // A single nominal column gets another caption for the same deviations field; the value is
  // stored the same way in each case.
  const bool column = dynamic_cast<COutlayersDlg_Discr*>(&data) != nullptr;
  form->addRow(column ? "Range In Standard deviations :" : "In Standard deviations :",
               numberEdit(this, data.deviations, "deviations"));
  if (nominal_) {
    auto* byFrequency =
        radio(this, "Frequency limit %:", nominal_->discreteMethod == COutlyaersDlg::ByFrequency, "byFrequency");
    auto* byMVDM =
        radio(this, "Process as continuous by MVDM.", nominal_->discreteMethod == COutlyaersDlg::ByMVDM, "byMVDM");
    form->addRow(byFrequency, numberEdit(this, nominal_->frequencyLimit, "frequencyLimit"));
    form->addRow(byMVDM);
    // One connection is enough: the two buttons share a parent and so exclude each other, and
    // byFrequency toggles whichever of them is clicked.
    connect(byFrequency, &QRadioButton::toggled, this, [this] { followMethod(); });
    // The presets were set before the signal was connected, so the first enabling has to be done
    // by hand.
    followMethod();
  }
  form->addRow(okCancel(*this));
}

// Needs nominal_ to be set and the controls to exist. The frequency limit is enabled only with the
// frequency method. For the whole dataset the deviations field stays enabled with both methods;
// for one nominal column, choosing frequency enables frequencyLimit and disables deviations, and
// choosing MVDM does the reverse.
void OutliersForm::followMethod() {
  auto* byMVDM = child<QRadioButton>(*this, "byMVDM");
  byMVDM->setEnabled(nominal_->mvdmAllowed);
  const bool frequency = child<QRadioButton>(*this, "byFrequency")->isChecked();
  child<QLineEdit>(*this, "frequencyLimit")->setEnabled(frequency);
  // For one nominal column exactly one limit applies.
  if (dynamic_cast<COutlayersDlg_Discr*>(nominal_)) child<QLineEdit>(*this, "deviations")->setEnabled(!frequency);
}

NoisyColumnForm::NoisyColumnForm(CAddNoisyColumn& data, QWidget* parent)
    : DataDialog(data, parent, [this, &data] {
        data.name = child<QLineEdit>(*this, "name")->text().toStdString();
        data.missingPercent = numberOf(child<QLineEdit>(*this, "missingPercent"));
        data.weight = numberOf(child<QLineEdit>(*this, "weight"));
        data.type = child<QRadioButton>(*this, "discrete")->isChecked() ? CAddNoisyColumn::Discrete
                                                                        : CAddNoisyColumn::Continuous;
        // The fields of the type not chosen are hidden but still read, so the range and the value
        // list are both stored whatever the type is.
        data.minimum = numberOf(child<QLineEdit>(*this, "minimum"));
        data.maximum = numberOf(child<QLineEdit>(*this, "maximum"));
        data.values = child<QPlainTextEdit>(*this, "values")->toPlainText().toStdString();
      }) {
  auto* form = new QFormLayout(this);
  form->addRow("Feature name :", named(new QLineEdit(QString::fromStdString(data.name), this), "name"));
  form->addRow("'?' probability :", numberEdit(this, data.missingPercent, "missingPercent"));
  form->addRow("Weight :", numberEdit(this, data.weight, "weight"));
  auto* type = new QGroupBox("Featyre Type", this);
  auto* typeLayout = new QHBoxLayout(type);
  // The buttons belong to the group box, not to the form. They are still found by name because Qt
  // searches children recursively, which also means that a name must be unique in the whole form.
  auto* discrete = radio(type, "Discrete", data.type == CAddNoisyColumn::Discrete, "discrete");
  auto* continuous = radio(type, "Continuous", data.type == CAddNoisyColumn::Continuous, "continuous");
  typeLayout->addWidget(discrete);
  typeLayout->addWidget(continuous);
  form->addRow(type);
  // The captions are widgets with names of their own so that showType can hide them together with
  // their edits.
  form->addRow(named(new QLabel("Min :", this), "minimumLabel"), numberEdit(this, data.minimum, "minimum"));
  form->addRow(named(new QLabel("Max :", this), "maximumLabel"), numberEdit(this, data.maximum, "maximum"));
  auto* values = new QGroupBox("Values", this);
  values->setObjectName("valuesBox");
  auto* valuesLayout = new QVBoxLayout(values);
  // The edit works with plain line feeds, and its text comes back with them too: a list preset as
  // "a\r\nb" is stored as "a\nb".
  auto* list = named(new QPlainTextEdit(QString::fromStdString(data.values).replace("\r\n", "\n"), values), "values");
  valuesLayout->addWidget(list);
  form->addRow(values);
  form->addRow(okCancel(*this));
  connect(discrete, &QRadioButton::toggled, this,
          [this](bool on) { showType(on ? CAddNoisyColumn::Discrete : CAddNoisyColumn::Continuous); });
  // Toggling is not signalled for the preset, so the matching controls are selected here once,
  // after all of them have been created.
  showType(data.type);
}

// Shows either the range controls or the value list, never both. The list is hidden through its
// group box, so the frame and title go with it. Only visibility changes; typed contents are kept.
void NoisyColumnForm::showType(int type) {
  const bool continuous = type == CAddNoisyColumn::Continuous;
  for (const char* name : {"minimumLabel", "minimum", "maximumLabel", "maximum"})
    findChild<QWidget*>(name)->setVisible(continuous);
  findChild<QWidget*>("valuesBox")->setVisible(!continuous);
}

NoiseDataForm::NoiseDataForm(CAddNoiseData& data, QWidget* parent)
    : DataDialog(data, parent, [this, &data] {
        auto* feature = child<QComboBox>(*this, "feature");
        // The item picked, found by its position (features may share a name); a typed text
        // chooses the first item it names, or nothing.
        int index = feature->currentIndex();
        // With two features named "x" at positions 1 and 2, picking the second keeps index 2,
        // since its text matches. If "y" is then typed, the index may still be 2 while the text
        // differs, so the list is searched; the search is exact and case-sensitive, and -1 leads
        // to a null choice.
        if (index < 0 || feature->itemText(index) != feature->currentText()) index = feature->findText(feature->currentText());
        data.chosen = index < 0 ? nullptr : static_cast<vekFeatureAttr*>(feature->itemData(index).value<void*>());
        data.noisePercent = numberOf(child<QLineEdit>(*this, "noisePercent"));
        data.missingPercent = numberOf(child<QLineEdit>(*this, "missingPercent"));
      }) {
  auto* form = new QFormLayout(this);
  auto* feature = named(new QComboBox(this), "feature");
  feature->setEditable(true);
  // Each item carries its feature's pointer, so a choice does not depend on the order of
  // data.features. The pointer is stored as void* and must be cast back to exactly
  // vekFeatureAttr*. The form does not own the features.
  for (vekFeatureAttr* f : data.features)
    feature->addItem(QString::fromStdString(f->getName()), QVariant::fromValue(static_cast<void*>(f)));
  sortItemsIgnoringCase(*feature);
  // The preset is searched for after sorting, because sorting changes the positions. A chosen
  // feature that is null or not in the list leaves the first item selected; an empty list gets -1,
  // no selection.
  int preset = 0;
  for (int i = 0; i < feature->count(); ++i)
    if (feature->itemData(i).value<void*>() == data.chosen) preset = i;
  feature->setCurrentIndex(feature->count() ? preset : -1);
  form->addRow("Feature :", feature);
  form->addRow("Noise Probability :", numberEdit(this, data.noisePercent, "noisePercent"));
  form->addRow("'?' Probability :", numberEdit(this, data.missingPercent, "missingPercent"));
  form->addRow(new QLabel(
      "Noise prob. = the chance to change an example.\n'?' robab = the chance that the new value is '?'.", this));
  form->addRow(okCancel(*this));
}

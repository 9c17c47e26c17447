/*
 * Shows the features in a list beside the current one's name, weight, type, state and codes, while
 * CFeaturesDlg holds the real state. Data flows in a circle: takeEdits writes the typed texts into
 * the dialog's data, a method of that data acts, and fillList rebuilds the list and ends in
 * showCurrent, which reloads the property controls. filling_ and the signal blockers keep this
 * reloading from being taken for the user's own actions.
 */
#include "app/dialogs/FeaturesForm.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs/FormParts.h"
#include "gridkit/CutTextTipDelegate.h"

using namespace formparts;

FeaturesForm::FeaturesForm(CFeaturesDlg& data, QWidget* parent)
    : DataDialog(data, parent, [this] { takeEdits(); }), data_(data) {
  auto* layout = new QHBoxLayout(this);
  features_ = named(new QTreeWidget(this), "features");
  features_->setColumnCount(3);
  features_->setHeaderLabels({"Feature", "Type", "Weight"});
  features_->setRootIsDecorated(false);
  features_->header()->setStretchLastSection(false);
  features_->setItemDelegate(new CutTextTipDelegate(features_));
  features_->viewport()->installEventFilter(this);
  // Room for the longest names that the window allows: 70% of the list goes to them.
  int longest = 0;
  for (vekFeatureIndex f : data_.GetRows())
    longest = std::max(longest, features_->fontMetrics().horizontalAdvance(QString::fromStdString(data_.GetRowTexts(f)[0])));
  // With a longest name of 100 pixels and an average character of 6, the width is 112 * 10 / 7 +
  // 60 = 220; the cap of 360 stops a very long name from widening the list further.
  features_->setMinimumWidth(std::min(360, (longest + 2 * features_->fontMetrics().averageCharWidth()) * 10 / 7 + 60));
  layout->addWidget(features_, 1);

  auto* side = new QVBoxLayout;
  auto* properties = new QGroupBox(this);
  auto* form = new QFormLayout(properties);
  form->addRow("Name :", named(new QLineEdit(properties), "name"));
  form->addRow("Weight", named(new QLineEdit(properties), "weight"));
  auto* type = named(new QLineEdit(properties), "type");
  type->setReadOnly(true);
  form->addRow("Type :", type);
  auto* state = new QGroupBox("State", properties);
  auto* stateLayout = new QHBoxLayout(state);
  auto* states = new QButtonGroup(this);
  states->setExclusive(false);  // all three are cleared while a feature is shown
  // The ids run 0, 1, 2 in the order of the texts and are cast to CFeaturesDlg::State on a click,
  // so this order must match the enum's values.
  int id = 0;
  for (const char* text : {"Visible", "Hidden", "Label"}) {
    auto* button = radio(state, text, false, text);
    stateLayout->addWidget(button);
    states->addButton(button, id++);
  }
  form->addRow(state);
  codes_ = named(new QListWidget(properties), "codes");
  form->addRow("Values :", codes_);
  side->addWidget(properties);
  auto* moves = new QHBoxLayout;
  auto* up = named(new QPushButton("Up", this), "up");
  auto* down = named(new QPushButton("Down", this), "down");
  moves->addWidget(up);
  moves->addWidget(down);
  side->addLayout(moves);
  side->addWidget(okCancel(*this));
  layout->addLayout(side);

  // Without exclusivity a click changes just the button clicked, so two could be checked at once;
  // fillList ends in showCurrent, which sets all three from the data again.
  connect(states, &QButtonGroup::idClicked, this, [this](int state) {
    data_.SetState(static_cast<CFeaturesDlg::State>(state));
    fillList();
  });
  connect(features_, &QTreeWidget::currentItemChanged, this, [this] {
    if (!filling_) selectRow(features_->indexOfTopLevelItem(features_->currentItem()));
  });
  // The texts are taken first because a successful move reloads the controls through fillList,
  // which would drop what was typed.
  const auto move = [this](bool toStart) {
    takeEdits();
    if (toStart ? data_.MoveUp() : data_.MoveDown()) fillList();
  };
  connect(up, &QPushButton::clicked, this, [move] { move(true); });
  connect(down, &QPushButton::clicked, this, [move] { move(false); });
  codes_->installEventFilter(this);
  connect(codes_, &QListWidget::itemChanged, this,
          [this](QListWidgetItem* item) { codeEdited(codes_->row(item), item->text()); });
  fillList();
}

void FeaturesForm::fillList() {
  // clear and setCurrentItem can both signal a change of the current item; without the flag,
  // selectRow would run in the middle of the filling and start another fillList.
  filling_ = true;
  features_->clear();
  for (vekFeatureIndex f : data_.GetRows()) {
    const auto texts = data_.GetRowTexts(f);
    features_->addTopLevelItem(new QTreeWidgetItem(
        {QString::fromStdString(texts[0]), QString::fromStdString(texts[1]), QString::fromStdString(texts[2])}));
  }
  features_->setCurrentItem(features_->topLevelItem(data_.GetCurrentRow()));
  filling_ = false;
  showCurrent();
}

void FeaturesForm::showCurrent() {
  child<QLineEdit>(*this, "name")->setText(QString::fromStdString(data_.nameText));
  child<QLineEdit>(*this, "weight")->setText(QString::fromStdString(data_.weightText));
  child<QLineEdit>(*this, "type")->setText(QString::fromStdString(data_.TypeText()));
  const CFeaturesDlg::State state = data_.GetState();
  for (auto [name, value] : {std::pair{"Visible", CFeaturesDlg::Visible}, std::pair{"Hidden", CFeaturesDlg::Hidden},
                             std::pair{"Label", CFeaturesDlg::Label}})
    child<QRadioButton>(*this, name)->setChecked(data_.GetCurrent() && state == value);
  // setFlags on an item already in the list raises itemChanged, which would send each code back
  // through codeEdited and refill the list while it is being filled.
  const QSignalBlocker quiet(codes_);
  codes_->clear();
  const vekFeatureAttr* feature = data_.GetCurrent();
  const bool nominal = feature && feature->isNominal();
  codes_->setEnabled(nominal);
  if (nominal && feature->getCodes())
    for (const std::string& code : *feature->getCodes()) {
      auto* item = new QListWidgetItem(QString::fromStdString(code), codes_);
      item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
  child<QPushButton>(*this, "up")->setEnabled(data_.CanMoveUp());
  child<QPushButton>(*this, "down")->setEnabled(data_.CanMoveDown());
}

void FeaturesForm::takeEdits() {
  data_.nameText = child<QLineEdit>(*this, "name")->text().toStdString();
  data_.weightText = child<QLineEdit>(*this, "weight")->text().toStdString();
}

void FeaturesForm::selectRow(int row) {
  takeEdits();
  // A refused change keeps the row being edited (the dialog said why).
  data_.SelectRow(row);
  // This also runs after a refusal: the click has already moved the highlight, and filling the
  // list sets it back to the data's current row.
  fillList();
}

std::pair<int, int> FeaturesForm::SpareColumnWidths(int clientWidth, int typeWidth) {
  // For a client width of 300 and a type width of 60, spare is 237, split into 165 and 72; the
  // second part is the remainder, so rounding loses no pixel. With 50 and 60 the floor of 10 gives
  // 7 and 3.
  const int spare = std::max(clientWidth - typeWidth - 3, 10);
  const int feature = spare * 7 / 10;
  return {feature, spare - feature};
}

void FeaturesForm::fitColumns() {
  const int type = features_->header()->sectionSizeHint(1);
  const auto [feature, weight] = SpareColumnWidths(features_->viewport()->width(), type);
  features_->setColumnWidth(0, feature);
  features_->setColumnWidth(1, type);
  features_->setColumnWidth(2, weight);
}

bool FeaturesForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == features_->viewport() && event->type() == QEvent::Resize) fitColumns();
  if (watched == codes_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
    addCodeRow();
    return true;
  }
  return DataDialog::eventFilter(watched, event);
}

void FeaturesForm::addCodeRow() {
  const vekFeatureAttr* feature = data_.GetCurrent();
  // The list holds one row per code, so a differing count means that a blank row still waits for
  // its text; a second one is not added.
  if (!feature || !feature->isNominal() || codes_->count() != feature->getCodeCount()) return;
  auto* item = new QListWidgetItem;
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  {
    const QSignalBlocker quiet(codes_);
    codes_->addItem(item);
  }
  codes_->setCurrentItem(item);
  codes_->editItem(item);
}

void FeaturesForm::codeEdited(int row, const QString& text) {
  // For a row made by addCodeRow the index equals the number of codes, one past the last.
  // Reloading from the feature afterwards shows what the data holds, whether or not it took the
  // text.
  data_.SetCode(static_cast<std::size_t>(row), text.toStdString());
  showCurrent();
}

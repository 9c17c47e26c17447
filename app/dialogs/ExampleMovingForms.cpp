/*
 * Builds the forms that choose where examples go, pick a data set and split a data set as a whole
 * or class by class. Callbacks given to DataDialog copy the widgets back into the data object,
 * finding them by object name. The class table is the exception: each edited percentage goes to
 * the data immediately, and the data decides whether it stands. List rows and table rows serve as
 * indexes into the data's own vectors, so their order must not change while a form is open.
 */
#include "app/dialogs/ExampleMovingForms.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/CDSDocument.h"
#include "app/dialogs/FormParts.h"

using namespace formparts;

// Serves every class derived from CDestinationChoice. For a CMoveExamples it adds the class list
// and the remove box, and the callback repeats the same cast so that it looks for those widgets
// only where they were created.
DestinationForm::DestinationForm(CDestinationChoice& data, QWidget* parent)
    : DataDialog(data, parent, [this, &data] {
        // Delete is the fallback when neither of the other two buttons is checked.
        data.mode = child<QRadioButton>(*this, "moveTo")->isChecked()       ? CDestinationChoice::MoveTo
                    : child<QRadioButton>(*this, "newDataSet")->isChecked() ? CDestinationChoice::NewDataSet
                                                                            : CDestinationChoice::Delete;
        // This is a position in GetCandidates(), or -1 when there are no candidates and the box is
        // empty. It is stored in every mode, as is the title.
        data.chosen = child<QComboBox>(*this, "destination")->currentIndex();
        data.newTitle = child<QLineEdit>(*this, "title")->text().toStdString();
        if (auto* move = dynamic_cast<CMoveExamples*>(&data)) {
          move->removeFromCurrent = child<QCheckBox>(*this, "removeFromCurrent")->isChecked();
          // The list is rebuilt from the selection, so codes from an earlier run must go first.
          // The row number is the code: selecting the first and third class gives 0 and 2, which
          // ties the codes to the order of classTexts.
          move->selectedCodes.clear();
          auto* classes = child<QListWidget>(*this, "classes");
          for (int row = 0; row < classes->count(); ++row)
            if (classes->item(row)->isSelected()) move->selectedCodes.push_back(row);
        }
      }) {
  auto* layout = new QVBoxLayout(this);
  if (auto* move = dynamic_cast<CMoveExamples*>(&data)) {
    auto* classes = named(new QListWidget(this), "classes");
    // In this mode a plain click switches one class on or off and leaves the others as they are.
    classes->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const std::string& text : move->classTexts) classes->addItem(QString::fromStdString(text));
    layout->addWidget(classes);
    layout->addWidget(checkBox(this, "Remove from the current DS", move->removeFromCurrent, "removeFromCurrent"));
  }
  auto* group = new QGroupBox("Destination DataSet", this);
  auto* form = new QFormLayout(group);
  auto* moveTo = radio(group, "Move to ", data.mode == CDestinationChoice::MoveTo, "moveTo");
  auto* destination = named(new QComboBox(group), "destination");
  for (const CDSDocument* document : data.GetCandidates())
    destination->addItem(QString::fromStdString(document->GetTitle()));
  destination->setCurrentIndex(data.chosen);
  form->addRow(moveTo, destination);
  auto* newDataSet = radio(group, "New dataset", data.mode == CDestinationChoice::NewDataSet, "newDataSet");
  form->addRow(newDataSet, named(new QLineEdit(QString::fromStdString(data.newTitle), group), "title"));
  form->addRow(radio(group, "Delete", data.mode == CDestinationChoice::Delete, "delete"));
  // Without another data set there is nothing to move to, so the choice cannot be clicked.
  moveTo->setEnabled(!data.GetCandidates().empty());
  layout->addWidget(group);
  layout->addWidget(okCancel(*this));
  // The ids are the mode constants themselves, so idClicked can hand its argument straight to
  // followMode().
  auto* modes = new QButtonGroup(this);
  modes->addButton(moveTo, CDestinationChoice::MoveTo);
  modes->addButton(newDataSet, CDestinationChoice::NewDataSet);
  // This button was created inside the addRow() call, so it has to be fetched by name.
  modes->addButton(child<QRadioButton>(*this, "delete"), CDestinationChoice::Delete);
  connect(modes, &QButtonGroup::idClicked, this, [this](int mode) { followMode(mode); });
  // After loading both are disabled, as for "Delete".
  followMode(CDestinationChoice::Delete);
}

// Enables just the field that the mode uses; for Delete both comparisons fail and both fields are
// disabled. The contents stay, so switching back and forth loses nothing.
void DestinationForm::followMode(int mode) {
  child<QComboBox>(*this, "destination")->setEnabled(mode == CDestinationChoice::MoveTo);
  child<QLineEdit>(*this, "title")->setEnabled(mode == CDestinationChoice::NewDataSet);
}

// The chosen index refers to data.candidates, whose order the box repeats.
SelectDataSetForm::SelectDataSetForm(CSelectDSDlg& data, QWidget* parent)
    : DataDialog(data, parent, [this, &data] {
        data.chosen = child<QComboBox>(*this, "dataSet")->currentIndex();
        data.deleteSelected = child<QCheckBox>(*this, "deleteSelected")->isChecked();
      }) {
  auto* form = new QFormLayout(this);
  auto* list = named(new QComboBox(this), "dataSet");
  for (const CDSDocument* document : data.candidates) list->addItem(QString::fromStdString(document->GetTitle()));
  // An index outside the list falls back to the first entry: with three data sets, both -1 and 5
  // become 0. If the list is empty the box stays at -1, and that is what OK stores.
  list->setCurrentIndex(data.chosen >= 0 && data.chosen < list->count() ? data.chosen : 0);
  form->addRow("DataSet:", list);
  form->addRow(checkBox(this, "Delete the selected dataset", data.deleteSelected, "deleteSelected"));
  form->addRow(okCancel(*this));
}

// The share goes back as the text typed, next to the index of its unit. Nothing is parsed or
// range-checked in this form.
SplitForm::SplitForm(CDataSetDplitDlg& data, QWidget* parent)
    : DataDialog(data, parent, [this, &data] {
        data.generateRest = child<QCheckBox>(*this, "generateRest")->isChecked();
        data.unit = child<QComboBox>(*this, "unit")->currentIndex();
        // Testing one button is enough, since anything other than Stratified counts as Standard.
        data.splitter = child<QRadioButton>(*this, "stratified")->isChecked() ? CDataSetDplitDlg::Stratified
                                                                              : CDataSetDplitDlg::Standard;
        data.entry = child<QLineEdit>(*this, "share")->text().toStdString();
      }) {
  auto* form = new QFormLayout(this);
  form->addRow(checkBox(this, "Generate test set from the rest of the data", data.generateRest, "generateRest"));
  // Changing the unit does not convert the number shown.
  form->addRow(named(new QLineEdit(QString::fromStdString(data.EntryFor(data.unit)), this), "share"),
               dropDown(this, CDataSetDplitDlg::unitTexts, data.unit, "unit"));
  auto* splitter = new QGroupBox("Splitter", this);
  auto* splitterLayout = new QHBoxLayout(splitter);
  splitterLayout->addWidget(radio(splitter, "Standard ", data.splitter == CDataSetDplitDlg::Standard, "standard"));
  splitterLayout->addWidget(
      radio(splitter, "Stratified ", data.splitter == CDataSetDplitDlg::Stratified, "stratified"));
  form->addRow(splitter);
  form->addRow(okCancel(*this));
}

// Only the check box waits for the callback. The percentages are already in data.rows by then, put
// there through SetPercent() as each edit ends.
ClassSplitForm::ClassSplitForm(CClassSplitDlg& data, QWidget* parent)
    : DataDialog(data, parent,
                 [this, &data] { data.generateRest = child<QCheckBox>(*this, "generateRest")->isChecked(); }) {
  auto* layout = new QVBoxLayout(this);
  // Table row r shows data.rows[r], and the edit handler uses the row number as that index, so the
  // table must not be sorted.
  auto* table = named(new QTableWidget(static_cast<int>(data.rows.size()), 4, this), "classes");
  table->setHorizontalHeaderLabels({"Percent", "Class", "Size", "Inserted"});
  const int widths[] = {40, 120, 30, 30};
  for (int c = 0; c < 4; ++c) table->setColumnWidth(c, widths[c]);
  table->setMinimumWidth(260);
  table->verticalHeader()->hide();
  // Turns off the view's own ways of starting an edit, such as a double click. editItem() still
  // works, which lets the click handler below open the editor in the percentage column from any
  // cell of the row.
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int r = 0; r < table->rowCount(); ++r) {
    const CClassSplitDlg::Row& row = data.rows[static_cast<std::size_t>(r)];
    const QString texts[] = {QString::fromStdString(row.percent), QString::fromStdString(row.classText),
                             QString::number(row.size), QString::fromStdString(CClassSplitDlg::InitialInserted(row))};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(texts[c]);
      // Only column 0 keeps the editable flag, which editItem() needs.
      if (c != 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      table->setItem(r, c, item);
    }
  }
  // A click on a row edits its percentage.
  connect(table, &QTableWidget::cellClicked, table, [table](int r, int) { table->editItem(table->item(r, 0)); });
  // Connected after the loop, so filling the cells does not run the handler.
  connect(table, &QTableWidget::itemChanged, this, [table, &data](QTableWidgetItem* item) {
    if (item->column() != 0) return;
    const auto r = static_cast<std::size_t>(item->row());
    // The setText() calls below would emit itemChanged again and re-enter this handler. Blocking
    // the table's signals prevents that, while the cells still repaint because the model's own
    // signals are not blocked.
    const QSignalBlocker quiet(table);
    // A refused text is replaced by the percentage still held in data.rows, so the cell and the
    // data agree again, and the "Inserted" cell is left alone.
    if (!data.SetPercent(r, item->text().toStdString())) {
      item->setText(QString::fromStdString(data.rows[r].percent));
      return;
    }
    // The count is taken from the row after SetPercent() has accepted the value, so this must
    // follow that call. It uses a different function from the one that fills the column at first.
    table->item(item->row(), 3)->setText(QString::fromStdString(CClassSplitDlg::InsertedAfterEdit(data.rows[r])));
  });
  layout->addWidget(table);
  layout->addWidget(
      checkBox(this, "Generate testing set with the rest of the examples", data.generateRest, "generateRest"));
  layout->addWidget(okCancel(*this));
}

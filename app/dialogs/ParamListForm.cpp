/*
 * Builds controls for the parameter editors, nested where a factory editor has editors of its own,
 * and keeps the two in step. A user's change goes through commit into its editor and
 * OnControlChanged, then refresh runs the stored refreshers to show the editors' contents again.
 * When the data asks for a new layout, rebuild replaces the whole set of controls and raises
 * generation_, so that signals from the old set are dropped. refreshing_ does the same for signals
 * raised by refresh itself.
 */
#include "app/dialogs/ParamListForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// The width of a value control, in lines of text.
int lines(const QWidget& widget, int count) { return widget.fontMetrics().height() * count; }

}  // namespace

ParamListForm::ParamListForm(CParamListDlg& data, QWidget* parent)
    : DataDialog(data, parent, [] {}), data_(data), layout_(new QVBoxLayout(this)) {
  layout_->setSizeConstraint(QLayout::SetFixedSize);
  data_.OnInitDialog();
  // The callback is set after OnInitDialog, so the first set of controls is built once, by the
  // direct call to rebuild.
  data_.onRelayout = [this] { rebuild(); };
  rebuild();
  auto* data_ds = dynamic_cast<CParamsListDlg_DS*>(&data_);
  if (data_ds) {
    newDataSet_ = new QCheckBox(text(data_ds->GetCheckText()), this);
    newDataSet_->setChecked(data_ds->createNewDataSet);
    layout_->addWidget(newDataSet_);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this, data_ds] {
    // The box is read on OK alone, before accept, so Cancel leaves createNewDataSet as it was.
    if (data_ds) data_ds->createNewDataSet = newDataSet_->isChecked();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout_->addWidget(buttons);
  // The dialog's size follows its controls; it is never narrower than its title and the
  // title bar's buttons ("Naive Bayes Algorithm Parameters" over one drop-down list).
  // A fixed-size layout undoes a wider resize, so the room goes into the layout.
  layout_->addItem(new QSpacerItem(QtUIServices::captionWidth(*this), 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

ParamListForm::~ParamListForm() {
  // The data outlives this form, which holds it by reference, and the callback keeps a pointer to
  // the form.
  data_.onRelayout = nullptr;
  // The controls go first, while the editors they signal are still reachable.
  ++generation_;
  delete editors_;
}

void ParamListForm::rebuild() {
  // Raised before anything is hidden: hiding an edit that has the focus can signal
  // editingFinished, and commit must already see that control as stale.
  ++generation_;
  refreshers_.clear();
  if (editors_) {
    // A control of the old set may be the one whose signal is being handled.
    editors_->hide();
    editors_->deleteLater();
  }
  editors_ = new QWidget(this);
  auto* layout = new QVBoxLayout(editors_);
  layout->setContentsMargins(0, 0, 0, 0);
  addFrame(data_, editors_, *layout);
  // Index 0 keeps the editors above the check box and the buttons, which are added once and stay
  // through each rebuild.
  layout_->insertWidget(0, editors_);
  refresh();
}

void ParamListForm::addFrame(CParamEditFrame& frame, QWidget* parent, QVBoxLayout& layout) {
  for (const auto& editor : frame.GetEditors()) addEditor(*editor, parent, layout);
}

void ParamListForm::addEditor(CParamEdit& editor, QWidget* parent, QVBoxLayout& layout) {
  const int generation = generation_;
  const QString name = text(editor.GetParam()->getName());
  if (auto* flag = dynamic_cast<CBoolParamEdit*>(&editor)) {
    auto* box = new QCheckBox(name, parent);
    box->setObjectName(name);
    connect(box, &QCheckBox::clicked, this, [this, flag, generation](bool checked) {
      commit(generation, [&] {
        flag->checked = checked;
        flag->OnControlChanged();
      });
    });
    refreshers_.push_back([box, flag] { box->setChecked(flag->checked); });
    layout.addWidget(box);
    return;
  }
  if (auto* factory = dynamic_cast<CFactoryEdit*>(&editor)) {
    auto* group = new QGroupBox(name, parent);
    auto* inner = new QVBoxLayout(group);
    if (factory->ShowsChoice()) {
      auto* combo = new QComboBox(group);
      combo->setObjectName(name);
      // At a font height of 15 pixels, 17 lines make a minimum width of 255.
      combo->setMinimumWidth(lines(*combo, 17));
      // The list is filled before connecting, since the first item added makes index 0 current and
      // would signal a choice that the user did not make.
      for (const auto& choice : factory->choices) combo->addItem(text(choice.text));
      connect(combo, &QComboBox::currentIndexChanged, this, [this, factory, generation](int index) {
        commit(generation, [&] {
          factory->selection = index;
          factory->OnControlChanged();
        });
      });
      refreshers_.push_back([combo, factory] { combo->setCurrentIndex(factory->selection); });
      inner->addWidget(combo);
    }
    addFrame(*factory, group, *inner);
    layout.addWidget(group);
    return;
  }
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(name, parent), 1);
  if (auto* choice = dynamic_cast<CEnumParamEdit*>(&editor)) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setMinimumWidth(lines(*combo, 17));
    connect(combo, &QComboBox::currentIndexChanged, this, [this, choice, generation](int index) {
      commit(generation, [&] {
        choice->selection = index;
        choice->OnControlChanged();
      });
    });
    refreshers_.push_back([combo, choice] {
      // The items are read again on each refresh, as another editor's commit may have changed
      // them. Clearing and adding signal index changes, which commit drops while refreshing_ is
      // set.
      combo->clear();
      for (const auto& item : choice->items) combo->addItem(text(item));
      combo->setCurrentIndex(choice->selection);
    });
    row->addWidget(combo);
  } else {
    // An editor that reaches this point must be a CIntEdit or a CDoubleEdit, so a new kind of
    // editor needs its own branch above.
    auto* integer = dynamic_cast<CIntEdit*>(&editor);
    auto* real = dynamic_cast<CDoubleEdit*>(&editor);
    // Integer edits take digits only (and a sign where the bounds allow negative values).
    auto* edit = integer ? DataDialog::integerEdit({}, parent, integer->GetParam()->getMin() < 0) : new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(static_cast<int>(CIntEdit::maxText));
    edit->setFixedWidth(lines(*edit, 6));
    std::string& contents = integer ? integer->text : real->text;
    // textEdited comes from typing and not from setText, so the editor's text follows each
    // keystroke while OnControlChanged waits for editingFinished.
    connect(edit, &QLineEdit::textEdited, this, [this, &contents, generation](const QString& typed) {
      if (generation == generation_) contents = typed.toStdString();
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, &editor, generation] {
      commit(generation, [&] { editor.OnControlChanged(); });
    });
    refreshers_.push_back([edit, &contents] { edit->setText(text(contents)); });
    row->addWidget(edit);
  }
  layout.addLayout(row);
}

void ParamListForm::commit(int generation, const std::function<void()>& change) {
  // Refreshing a control signals again; those echoes and stale controls change nothing.
  if (generation != generation_ || refreshing_) return;
  change();
  // A change that led to rebuild has raised generation_, say from 3 to 4, and rebuild has already
  // refreshed the new controls; this refresh is for changes that kept the old ones.
  if (generation == generation_) refresh();
}

void ParamListForm::refresh() {
  refreshing_ = true;
  for (const auto& refresher : refreshers_) refresher();
  refreshing_ = false;
}

bool runParamListDialog(CParamListDlg& data, QWidget* parent) { return ParamListForm(data, parent).exec() == QDialog::Accepted; }

bool runParamsListDSDialog(CParamsListDlg_DS& data, QWidget* parent) {
  return ParamListForm(data, parent).exec() == QDialog::Accepted;
}

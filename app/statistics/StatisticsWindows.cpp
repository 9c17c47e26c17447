/*
 * Builds the statistics dialogs, which share one cycle: the constructor creates the widgets, fills
 * them through Rebuild, and only then links itself to the document, whose later changes call
 * Rebuild again. Tables and lists refer to the document's dataset, so Rebuild fetches it anew and
 * hands over null when there is none. The two dialogs with a feature box inherit that cycle from
 * CFeatureChoiceDlg and supply only the binding of their list and the display of one feature.
 */
#include "app/statistics/StatisticsWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/CDSDocument.h"
#include "app/ResourceIds.h"
#include "app/TableColumnWidths.h"
#include "app/statistics/AvgStatisticTable.h"
#include "app/statistics/CFeatureSelectCombo.h"
#include "app/statistics/FeatureListWnds.h"
#include "app/statistics/MissingValueTable.h"
#include "app/statistics/StatisticsDocumentLink.h"
#include "dataset/vekDataSet.h"
#include "docview/UIServices.h"
#include "runtime/NumberText.h"

namespace {

QPushButton* addCloseButton(QDialog& dialog, QLayout& layout, const char* text) {
  auto* button = new QPushButton(text, &dialog);
  button->setObjectName("ok");
  QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
  layout.addWidget(button);
  return button;
}

// The callbacks hold the dialog by reference. The dialog owns the link, so the link must not be
// handed to anything that outlives the dialog.
std::unique_ptr<StatisticsDocumentLink> linkTo(CDSDocument& document, QDialog& dialog, std::function<void()> rebuild) {
  return std::make_unique<StatisticsDocumentLink>(document, std::move(rebuild), [&dialog] { dialog.close(); });
}

}  // namespace

CSelfDestructDlg::CSelfDestructDlg(unsigned templateId, bool modeless, QWidget* parent)
    : QDialog(parent), templateId_(templateId) {
  // A modeless dialog has to be created with new, since closing it deletes it, and accept() counts
  // as closing here. A modal one stays with its caller, who can still read it afterwards.
  setAttribute(Qt::WA_DeleteOnClose, modeless);
  setModal(!modeless);
}

CAvgStatisticDlg::CAvgStatisticDlg(CDSDocument& document, bool modeless, QWidget* parent)
    : CSelfDestructDlg(res::AvgStatisticDialog, modeless, parent), document_(document) {
  setWindowTitle("Avarage and deviation");
  setSizeGripEnabled(true);
  list_ = new QTableView(this);
  list_->setObjectName("list");
  setUpStatisticList(*list_, model_);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("ok");
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  resize(480, 300);
  Rebuild();
  link_ = linkTo(document, *this, [this] { Rebuild(); });
}

// Defined here because the header only declares StatisticsDocumentLink, and the unique_ptr needs
// the complete type to delete it.
CAvgStatisticDlg::~CAvgStatisticDlg() = default;

void CAvgStatisticDlg::Rebuild() {
  vekDataSet* data = document_.GetDataSet();
  model_.setTable(data ? std::make_unique<AvgStatisticTable>(*data) : nullptr);
  // Leaves fitContents off, so setting the widths asks the table for no cell; only the first
  // column is measured below.
  applyColumnWidths(*list_, model_.table());
  // The class values label the rows; measuring them computes no centre.
  if (model_.table()) widenColumnToContents(*list_, 0);
}

void CAvgStatisticDlg::resizeEvent(QResizeEvent* event) {
  CSelfDestructDlg::resizeEvent(event);
  // There is no layout, so positions are worked out by hand. At 480 x 300 the list takes 470 x 252
  // and ends at y 257; the button sits at x 200, y 268 and ends at y 293.
  list_->setGeometry(5, 5, width() - 10, height() - 48);
  ok_->setGeometry((width() - 80) / 2, height() - 32, 80, 25);
}

CMissingValueStatistics::CMissingValueStatistics(CDSDocument& document, QWidget* parent)
    : QDialog(parent), document_(document) {
  // Set without condition, so this dialog must be created with new and not on the stack.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Missing Values statistics");
  auto* layout = new QVBoxLayout(this);
  list_ = new QTableView(this);
  list_->setObjectName("list");
  setUpStatisticList(*list_, model_);
  layout->addWidget(list_, 1);
  auto* totals = new QFormLayout;
  totalCount_ = new QLineEdit(this);
  totalCount_->setObjectName("totalCount");
  totalCount_->setReadOnly(true);
  totalPercent_ = new QLineEdit(this);
  totalPercent_->setObjectName("totalPercent");
  totalPercent_->setReadOnly(true);
  totals->addRow("Total Count:", totalCount_);
  totals->addRow("Total Percent", totalPercent_);
  layout->addLayout(totals);
  addCloseButton(*this, *layout, "Close");
  resize(520, 320);
  Rebuild();
  link_ = linkTo(document, *this, [this] { Rebuild(); });
}

CMissingValueStatistics::~CMissingValueStatistics() = default;

void CMissingValueStatistics::Rebuild() {
  const vekDataSet* data = document_.GetDataSet();
  auto table = data ? std::make_unique<MissingValueTable>(*data) : nullptr;
  // The totals are read before the table moves into the model; after the move the local pointer is
  // null.
  totalCount_->setText(table ? QString::fromStdString(table->totalCount()) : QString());
  totalPercent_->setText(table ? QString::fromStdString(table->totalPercent()) : QString());
  model_.setTable(std::move(table));
  applyColumnWidths(*list_, model_.table(), true);
}

CFeatureChoiceDlg::CFeatureChoiceDlg(unsigned templateId, CDSDocument& document, bool modeless, QWidget* parent)
    : CSelfDestructDlg(templateId, modeless, parent), document_(document) {
  features_ = new CFeatureSelectCombo(this);
  features_->setObjectName("feature");
}

CFeatureChoiceDlg::~CFeatureChoiceDlg() = default;

// Rebuild calls the pure virtual BindList and ShowFeature, which cannot run from the base
// constructor. The derived constructor calls Start once its list exists, and the calls then reach
// its own overrides.
void CFeatureChoiceDlg::Start() {
  Rebuild();
  connect(features_, &QComboBox::currentIndexChanged, this, [this] { ShowSelected(); });
  link_ = linkTo(document_, *this, [this] { Rebuild(); });
}

void CFeatureChoiceDlg::Rebuild() {
  // Refilling the box changes its index. Without the blocker, ShowSelected could run while the
  // list is still bound to the previous dataset; instead it runs once, explicitly, after BindList.
  const QSignalBlocker blocker(features_);
  const vekDataSet* data = document_.GetDataSet();
  if (data) features_->Fill(data->getFeatures(), CFeatureSelectCombo::visibleNominal);
  BindList(data);
  ShowSelected();
}

void CFeatureChoiceDlg::ShowSelected() {
  const vekDataSet* data = document_.GetDataSet();
  // Without a dataset the list is handed a null feature, so the derived lists have to accept null.
  ShowFeature(data ? features_->GetSelectedFeature(data->getFeatures()) : nullptr);
}

CFeatureDistribsDlg::CFeatureDistribsDlg(CDSDocument& document, bool modeless, QWidget* parent)
    : CFeatureChoiceDlg(res::FeatureDistribsDialog, document, modeless, parent) {
  setWindowTitle("Values per calss distribution");
  auto* layout = new QVBoxLayout(this);
  auto* choices = new QHBoxLayout;
  types_ = new QComboBox(this);
  types_->setObjectName("type");
  // The index in this box goes to SetType as it is, so the order of the texts must match the
  // list's type numbers: "Number" is 0 and "Class Cond. Probs." is 2.
  types_->addItems({"Number", "Probabilities", "Class Cond. Probs.", "Value Cond. Probs "});
  choices->addWidget(features_, 1);
  choices->addWidget(types_, 1);
  layout->addLayout(choices);
  list_ = new CFeatureDistribListWnd(this);
  list_->setObjectName("list");
  layout->addWidget(list_, 1);
  addCloseButton(*this, *layout, "OK");
  resize(520, 320);
  // Connected after the texts are added, because adding the first one already changes the index,
  // at a time when list_ does not exist yet.
  connect(types_, &QComboBox::currentIndexChanged, this, [this](int type) {
    list_->SetType(type);
    ShowSelected();
  });
  Start();
}

void CFeatureDistribsDlg::BindList(const vekDataSet* data) { list_->SetDataSet(data); }

void CFeatureDistribsDlg::ShowFeature(const vekFeatureAttr* feature) { list_->ShowFeature(feature); }

CMVDMTableDlg::CMVDMTableDlg(CDSDocument& document, bool modeless, QWidget* parent)
    : CFeatureChoiceDlg(res::MVDMTableDialog, document, modeless, parent) {
  setWindowTitle("MVDM Tables");
  auto* layout = new QVBoxLayout(this);
  auto* choices = new QHBoxLayout;
  choices->addWidget(features_, 1);
  choices->addWidget(new QLabel("MVDM Power koefficiend :", this));
  power_ = new QLineEdit("1", this);
  power_->setObjectName("power");
  // Wide enough for every power in range, however narrow the window ("0.05", not ".05").
  power_->setMinimumWidth(power_->fontMetrics().horizontalAdvance(QStringLiteral("10.0000")) + 16);
  choices->addWidget(power_);
  mode_ = new QCheckBox("Check1", this);
  mode_->setObjectName("mode");
  choices->addWidget(mode_);
  layout->addLayout(choices);
  list_ = new CFeatureMVDMListWnd(this);
  list_->setObjectName("list");
  layout->addWidget(list_, 1);
  addCloseButton(*this, *layout, "OK");
  resize(520, 320);
  connect(power_, &QLineEdit::editingFinished, this, [this] { OnPowerEdited(); });
  connect(mode_, &QCheckBox::toggled, this, [this](bool conditional) {
    // Skips the refill when the list already has this mode.
    if (conditional == list_->GetMode()) return;
    list_->SetMode(conditional);
    ShowSelected();
  });
  Start();
}

// Passes the list's own exponent back in, so a new dataset keeps the power chosen before.
void CMVDMTableDlg::BindList(const vekDataSet* data) { list_->SetDataSet(data, list_->GetQ()); }

void CMVDMTableDlg::ShowFeature(const vekFeatureAttr* feature) { list_->ShowFeature(feature); }

void CMVDMTableDlg::OnPowerEdited() {
  double q = 0.0;
  const std::string text = power_->text().trimmed().toStdString();
  // Both ends are allowed: 0.1 and 10 pass, while 0.05, 12 and text that is no number are refused.
  // The refused text stays in the edit for correction.
  if (!crt::parseDouble(text, q) || q < 0.1 || q > 10.0) {
    messageBox(rangeMessage, MessageButtons::Ok, MessageIcon::Warning);
    power_->setFocus();
    return;
  }
  // editingFinished also comes when the text was not changed, and "2.0" typed over "2" is the same
  // number; neither refills the list.
  if (q == list_->GetQ()) return;
  list_->SetQ(q);
  ShowSelected();
}

/*
 * Fills a form with the rules of a RISE model and reacts when the user picks a rule or presses a
 * button. AddControls builds the widgets, OnInitialUpdate sets up the columns and fills the lists,
 * and picking a row rebuilds the details from the learned data. The model is fetched from the
 * document at each use and may be null, in which case the lists stay empty and the buttons are
 * disabled. Visualizing opens the training set in a document of its own and adds the rules to it
 * as bands.
 */
#include "app/models/CLD_RISEView.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "app/dialogs/CRiseParams.h"
#include "app/models/CLD_RISEDoc.h"
#include "app/models/CRiseListControl.h"
#include "app/models/ModelLists.h"
#include "app/models/RiseRuleBands.h"
#include "app/visualiser/C3WaySplitterFrame.h"
#include "app/visualiser/OpenInVisualiser.h"
#include "docview/UIServices.h"
#include "learn/rise/vekRISELD.h"
#include "runtime/NumberText.h"
#include "visualiser/document/CMainDoc.h"
#include "visualiser/model/CPCModel.h"

// Null when the view has no document or one of another type; GetRISELD passes that on as "no
// model".
CLD_RISEDoc* CLD_RISEView::GetRISEDocument() const { return dynamic_cast<CLD_RISEDoc*>(GetDocument()); }

vekRISELD* CLD_RISEView::GetRISELD() const {
  const CLD_RISEDoc* document = GetRISEDocument();
  return document ? document->GetRISELD() : nullptr;
}

void CLD_RISEView::AddControls(QWidget* form, QVBoxLayout* layout) {
  auto* fields = new QFormLayout;
  ruleCount_ = new QLineEdit(form);
  ruleCount_->setObjectName("ruleCount");
  ruleCount_->setReadOnly(true);
  fields->addRow("Number of rules", ruleCount_);
  accuracy_ = new QLineEdit(form);
  accuracy_->setObjectName("trainingAccuracy");
  accuracy_->setReadOnly(true);
  fields->addRow("Acc. on train set :", accuracy_);
  layout->addLayout(fields);

  rules_ = new CRiseListControl(*this, form);
  setUpModelList(*rules_, "rules");
  rules_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The form is the context object, so the connection ends with it and the lambda is not called
  // afterwards. The item is null when the list loses its current row. The row's position serves as
  // the rule number, so the rows must stay in the order FillRuleList adds them.
  QObject::connect(rules_, &QTreeWidget::currentItemChanged, form, [this](QTreeWidgetItem* item) {
    if (item) runCommandGuarded([&] { ShowRuleDetails(rules_->indexOfTopLevelItem(item)); });
  });
  layout->addWidget(rules_, 2);
  details_ = new QTreeWidget(form);
  setUpModelList(*details_, "ruleDetails");
  layout->addWidget(details_, 1);

  auto* buttons = new QHBoxLayout;
  showRules_ = new QPushButton("Show Rules", form);
  showRules_->setObjectName("showRules");
  QObject::connect(showRules_, &QPushButton::clicked, form, [this] { runCommandGuarded([this] { OnShowRules(); }); });
  buttons->addWidget(showRules_);
  visualize_ = new QPushButton("Visualize", form);
  visualize_->setObjectName("visualize");
  QObject::connect(visualize_, &QPushButton::clicked, form, [this] { runCommandGuarded([this] { OnVisualize(); }); });
  buttons->addWidget(visualize_);
  buttons->addStretch(1);
  layout->addLayout(buttons);
}

void CLD_RISEView::OnInitialUpdate() {
  // The rule lists want the room the frame has: the frame keeps its size.
  CWindowView::OnInitialUpdate();
  // The widgets exist only after AddControls has run; without them there is nothing to fill.
  if (!rules_) return;
  showRules_->setEnabled(GetRISELD() != nullptr);
  visualize_->setEnabled(GetRISELD() != nullptr);
  ShowCounts();
  SetupRuleColumns();
  FillRuleList();
}

namespace {

// A list that has not been laid out yet is given the width of a typical form.
int layoutWidth(const QWidget& widget) { return std::max(widget.width(), 480); }

}  // namespace

void CLD_RISEView::SetupRuleColumns() {
  const int w = layoutWidth(*rules_->viewport());
  rules_->setHeaderLabels({"Rule No.", "RClass", "Right", "Wrong", "Wins", "Corr. Wins"});
  // Integer shares of the width: at 480 they are 80, 80, 68, 68, 68 and 80, together 444, so the
  // six columns fit without scrolling until they are widened to their contents.
  const int widths[] = {w / 6, w / 6, w / 7, w / 7, w / 7, w / 6};
  for (int c = 0; c < 6; ++c) rules_->setColumnWidth(c, widths[c]);
  const int v = layoutWidth(*details_);
  details_->setHeaderLabels({"", "", ""});
  details_->setColumnWidth(0, v / 7);
  details_->setColumnWidth(1, v / 8);
  details_->setColumnWidth(2, 5 * v / 8);
  const vekRISELD* learned = GetRISELD();
  rules_->SetExemplarCount(learned ? learned->getExemplarCount() : 0);
}

void CLD_RISEView::FillRuleList() {
  // Clearing and refilling can change the current item, which would call ShowRuleDetails on a
  // half-built list. The signals stay blocked to the end of the method, so the first rule's
  // details are shown by a direct call.
  const QSignalBlocker quiet(rules_);
  rules_->clear();
  details_->clear();
  const vekRISELD* learned = GetRISELD();
  if (!learned) return;
  GetRISEDocument()->SetRuleCount(learned->getRuleCount());
  for (int i = 0; i < learned->getRuleCount(); ++i) {
    const RISERule& rule = learned->getRule(i);
    addModelListRow(*rules_, {std::to_string(i), learned->className(rule.classCode), std::to_string(rule.right),
                     std::to_string(rule.wrong), std::to_string(rule.wins), std::to_string(rule.correctWins)});
  }
  widenModelListColumns(*rules_);
  // A model without rules shows an empty list: there is no rule 0 to detail.
  if (learned->getRuleCount() > 0) ShowRuleDetails(0);
}

void CLD_RISEView::ShowRuleDetails(int r) {
  details_->clear();
  const vekRISELD* learned = GetRISELD();
  // A negative number can come from indexOfTopLevelItem, which gives -1 for an item it does not
  // find. The details were cleared before this test, so a bad number leaves them empty.
  if (!learned || r < 0 || r >= learned->getRuleCount()) return;
  const RISERule& rule = learned->getRule(r);
  // The head and the class rows span the list.
  addModelListRow(*details_, {"R" + std::to_string(r) + " : IF"})->setFirstColumnSpanned(true);
  // Every attribute gets a row, even one the rule accepts with any value, so the details of all
  // rules have the same number of rows.
  for (int a = 0; a < learned->getAttributeCount(); ++a)
    addModelListRow(*details_, {"", learned->getAttribute(a).getName(), FormatRuleCondition(a, rule)});
  addModelListRow(*details_, {"Class is : " + learned->className(rule.classCode)})->setFirstColumnSpanned(true);
  widenModelListColumns(*details_);
}

// Needs a model and a valid attribute index, as neither is tested here; ShowRuleDetails has
// checked the model and loops within the attribute count. Conditions are stored by attribute
// position, so one index serves both. A numeric condition is a closed range: with bounds 2 and 5,
// both 2 and 5 are shown as inside it.
std::string CLD_RISEView::FormatRuleCondition(int attribute, const RISERule& rule) const {
  const RISEAttribute& feature = GetRISELD()->getAttribute(attribute);
  const RISECondition& condition = rule.conditions[static_cast<std::size_t>(attribute)];
  if (feature.isNumeric())
    return condition.any ? "Unknown(Any value)"
                         : ">=" + crt::formatFixed(condition.lower, 6) + " and <=" + crt::formatFixed(condition.upper, 6);
  return condition.any ? "is Any Value" : "is " + feature.codeText(condition.value);
}

void CLD_RISEView::ShowCounts() {
  const CLD_RISEDoc* document = GetRISEDocument();
  const vekRISELD* learned = GetRISELD();
  // The document needs no test of its own: a model can only have come through it, so it is there
  // whenever learned is.
  ruleCount_->setText(learned ? QString::number(document->GetRuleCount()) : QString());
  accuracy_->setText(learned ? QString::fromStdString(crt::formatGeneral(learned->trainingAccuracy())) : QString());
}

void CLD_RISEView::OnShowRules() {
  if (vekRISELD* learned = GetRISELD()) showRulesReport(*learned);
}

void CLD_RISEView::OnVisualize() {
  const vekRISELD* learned = GetRISELD();
  if (!learned || !learned->getTrainingSet()) return;
  // Shared by all views of this class and raised before the window is opened, so a failed opening
  // uses up its number: if R1 fails, the next try is R2.
  static int counter = 0;
  CMainDoc* shown =
      openInVisualiser(*learned->getTrainingSet(), "R" + std::to_string(++counter), GetDocument()->GetTitle());
  if (!shown) return;
  CPCModel& model = *shown->GetModel();
  std::vector<CPCRule> bands;
  try {
    // All bands are built before the first is appended, so a failure halfway leaves no partial
    // rule set in the model.
    bands = riseRuleBands(*learned, model);
  } catch (const std::exception& error) {
    // A window without the rules would pass for a visualisation of the model.
    shown->OnCloseDocument();
    // Thrown on with a prefix for the user; the button's handler calls this method through
    // runCommandGuarded.
    throw std::runtime_error(std::string("The rules cannot be shown in the visualiser: ") + error.what());
  }
  for (const CPCRule& band : bands) model.appendRule(band);
  // The frame is shown last, when the model already holds its rules, and rules mode is set only if
  // a frame was made.
  if (C3WaySplitterFrame* frame = showVisualiserFrame(*shown)) frame->OnRulesMode();
}

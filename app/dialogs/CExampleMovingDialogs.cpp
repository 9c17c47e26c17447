/*
 * Supplies the candidates, start values and checks of the dialogs that move, split or append
 * examples. A destination dialog lists the matching open documents once, in its constructor, and
 * Validate turns the chosen mode into a document pointer, creating the document if a new one is
 * wanted. The split dialogs turn typed text into shares from 0 to 1. Destinations and class shares
 * are results of Validate, so callers read them only after it has returned true.
 */
#include "app/dialogs/CExampleMovingDialogs.h"

#include <algorithm>
#include <cmath>

#include "app/CDSDocument.h"
#include "app/CKorvanApp.h"
#include "app/dialogs/RangeCheck.h"
#include "dataset/vekDataSet.h"
#include "dataset/vekStoredText.h"
#include "runtime/NumberText.h"

std::vector<CDSDocument*> sameStructureDocuments(const CDSDocument& source, bool byTitle) {
  std::vector<CDSDocument*> documents;
  const CKorvanApp* app = CKorvanApp::instance();
  // Without an application or source data there is nothing to compare, and the list is empty.
  if (!app || !source.GetDataSet()) return documents;
  const vekFeatureAttrSet& schema = source.GetDataSet()->getFeatures();
  for (CDSDocument* document : app->GetDataSetDocumentsWithData())
    if (document != &source && document->GetDataSet()->getFeatures().isSameStructure(schema))
      documents.push_back(document);
  // The stable sort leaves documents with equal titles in the application's order.
  if (byTitle)
    std::stable_sort(documents.begin(), documents.end(),
                     [](const CDSDocument* a, const CDSDocument* b) { return a->GetTitle() < b->GetTitle(); });
  return documents;
}

CDestinationChoice::CDestinationChoice(unsigned templateId, std::string caption, CDSDocument& source)
    : CDialogData(templateId, std::move(caption)), source_(source), candidates_(sameStructureDocuments(source)) {}

bool CDestinationChoice::Validate() {
  // Cleared first, so that a refusal or Delete cannot leave the pointer of an earlier call behind.
  destination_ = nullptr;
  switch (mode) {
    case MoveTo:
      if (chosen < 0 || chosen >= static_cast<int>(candidates_.size())) return false;
      destination_ = candidates_[static_cast<std::size_t>(chosen)];
      return true;
    case NewDataSet: {
      if (newTitle.size() < 2) return false;
      std::unique_ptr<vekDataSet> empty(source_.GetDataSet()->copyStructure());
      // Every call that gets this far asks for another document, so Validate must not be run
      // merely to test the entries.
      destination_ = CDSDocument::CreateDataSetDocument(newTitle, empty);
      return destination_ != nullptr;
    }
    default: return true;
  }
}

CSelectDSDestination::CSelectDSDestination(CDSDocument& source, CDSDocument* current)
    : CDestinationChoice(res::DestinationDialog, "Destination", source) {
  const auto& candidates = GetCandidates();
  const auto listed = std::find(candidates.begin(), candidates.end(), current);
  // A null or unlisted current destination selects entry 0, and an empty list gives -1, which
  // Validate refuses for MoveTo.
  chosen = candidates.empty() ? -1 : listed == candidates.end() ? 0 : static_cast<int>(listed - candidates.begin());
}

CMoveExamples::CMoveExamples(CDSDocument& source)
    : CDestinationChoice(res::MoveExamplesDialog, "Extract classes", source) {
  // The source must already hold a dataset; without a class feature or codes the text list stays
  // empty.
  const vekFeatureAttr* label = source.GetDataSet()->getFeatures().getClassFeature();
  if (label && label->getCodes()) classTexts = label->getCodes()->texts();
  if (!GetCandidates().empty()) chosen = 0;
}

bool CMoveExamples::Validate() {
  // Checked before a new destination is made, so that a refusal leaves no document behind.
  return !selectedCodes.empty() && CDestinationChoice::Validate();
}

CDSDocument* CSelectDSDlg::GetChosen() const {
  // The default choice 0 on an empty list also ends as null here, which makes Validate refuse it.
  return chosen >= 0 && chosen < static_cast<int>(candidates.size()) ? candidates[static_cast<std::size_t>(chosen)]
                                                                     : nullptr;
}

// EntryFor reads share and examples, so both must stay declared before entry: members are
// initialised in declaration order.
CDataSetDplitDlg::CDataSetDplitDlg(std::size_t examples)
    : CDialogData(res::SplitDialog, "Split dataset"), examples(examples), entry(EntryFor(Percent)) {}

std::string CDataSetDplitDlg::EntryFor(int shownUnit) const {
  switch (shownUnit) {
    // The count is cut, not rounded: a share of 2/3 of 10 examples shows 6.
    case Examples: return std::to_string(static_cast<long>(share * static_cast<double>(examples)));
    case Share: return crt::formatGeneral(share);
    default: return crt::formatGeneral(share * 100);
  }
}

bool CDataSetDplitDlg::Validate() {
  const std::string text = trim(entry);
  if (unit == Examples) {
    int count = 0;
    if (!crt::parseInt(text, count)) return Fail("Please enter an integer.", "share");
    // Without examples only 0 can be typed, and it gives empty parts.
    const long last = examples > 0 ? static_cast<long>(examples) - 1 : 0;
    // With 10 examples the highest count is 9, so a count cannot put the whole dataset into the
    // first part.
    if (!checkIntRange(*this, count, 0, last, "share")) return false;
    // Accepting 6 of 10 stores 0.6, even if the entry was first shown for a share of 2/3.
    share = examples > 0 ? static_cast<double>(count) / static_cast<double>(examples) : 0.0;
    return true;
  }
  double value = 0;
  if (!crt::parseDouble(text, value)) return Fail("Please enter a number.", "share");
  if (unit == Share) {
    if (!checkRange(*this, value, 0, 1, "share")) return false;
    share = value;
  } else {
    if (!checkRange(*this, value, 0, 100, "share")) return false;
    share = value * 0.01;
  }
  return true;
}

CClassSplitDlg::CClassSplitDlg(vekDataSet& data) : CDialogData(res::ClassSplitDialog, "Select percents by class") {
  const vekFeatureAttr* label = data.getFeatures().getClassFeature();
  if (!label) return;
  // Each row keeps the default percentage "30", since the initialiser leaves out that last member.
  for (const auto& [value, samples] : data.getClassIndexMap().groups)
    rows.push_back({value, label->formatValue(value), static_cast<int>(samples.size())});
}

double CClassSplitDlg::ShareOf(const std::string& percent) {
  double value = 0;
  // Written as a negation so that NaN gives 0 too. "45" gives 0.45, and "150" is capped at 1.
  if (!crt::parseDouble(trim(percent), value) || !(value > 0)) return 0.0;
  return std::min(value / 100.0, 1.0);
}

// The factor 0.3 has to agree with the default "30" in Row. For 25 examples this gives 7.5, while
// the text after an edit to the same percentage is 7.
std::string CClassSplitDlg::InitialInserted(const Row& row) { return crt::formatGeneral(row.size * 0.3); }

std::string CClassSplitDlg::InsertedAfterEdit(const Row& row) {
  return std::to_string(static_cast<long>(std::trunc(row.size * ShareOf(row.percent))));
}

bool CClassSplitDlg::SetPercent(std::size_t row, const std::string& text) {
  if (row >= rows.size() || trim(text).empty()) return false;
  // Stored as typed; text that is not a number is accepted here and counts as 0 in ShareOf.
  rows[row].percent = text;
  return true;
}

bool CClassSplitDlg::Validate() {
  // Emptied first, so that a repeated OK does not append the classes a second time.
  shares.clear();
  for (const Row& row : rows) shares.emplace_back(row.classValue, ShareOf(row.percent));
  return true;
}

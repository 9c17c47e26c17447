#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/ResourceIds.h"
#include "dataset/vekValue.h"
#include "docview/UIServices.h"

class CDSDocument;
class vekDataSet;

// The open dataset documents, other than the source, whose schema has the source's
// structure, sorted by title or in the application's order.
std::vector<CDSDocument*> sameStructureDocuments(const CDSDocument& source, bool byTitle = true);

// Where examples taken out of a dataset go: another open dataset of the same structure, a
// new dataset document made on OK, or nowhere (deleted).
class CDestinationChoice : public CDialogData {
 public:
  enum Mode { MoveTo = 0, NewDataSet = 1, Delete = 2 };

  CDestinationChoice(unsigned templateId, std::string caption, CDSDocument& source);

  CDSDocument& GetSource() const { return source_; }
  // The listed documents (as the combo box shows them).
  const std::vector<CDSDocument*>& GetCandidates() const { return candidates_; }
  int mode = Delete;
  // The candidate chosen for MoveTo, -1 for none.
  int chosen = -1;
  // The new dataset's title.
  std::string newTitle;
  // After OK: the destination, null for Delete.
  CDSDocument* GetDestination() const { return destination_; }

  // MoveTo needs a chosen candidate; NewDataSet a title of at least 2 characters, and then
  // makes the document. A refusal keeps the dialog open without a message.
  bool Validate() override;

 private:
  CDSDocument& source_;
  std::vector<CDSDocument*> candidates_;
  CDSDocument* destination_ = nullptr;
};

// The destination of removed examples. It starts on the current destination when listed,
// otherwise on the first candidate.
class CSelectDSDestination : public CDestinationChoice {
 public:
  explicit CSelectDSDestination(CDSDocument& source, CDSDocument* current = nullptr);
  bool CanMoveTo() const { return !GetCandidates().empty(); }
};

// The class values to extract, whether they leave this dataset, and their destination.
class CMoveExamples : public CDestinationChoice {
 public:
  explicit CMoveExamples(CDSDocument& source);
  // The class feature's code texts in code order.
  std::vector<std::string> classTexts;
  // The selected codes.
  std::vector<int> selectedCodes;
  bool removeFromCurrent = false;
  bool Validate() override;
};

// The dataset to append, and whether to close it afterwards.
class CSelectDSDlg : public CDialogData {
 public:
  explicit CSelectDSDlg(std::vector<CDSDocument*> candidates)
      : CDialogData(res::SelectDataSetDialog, "Select dataset"), candidates(std::move(candidates)) {}
  std::vector<CDSDocument*> candidates;
  int chosen = 0;
  bool deleteSelected = false;
  CDSDocument* GetChosen() const;
  bool Validate() override { return GetChosen() != nullptr; }
};

// The share of the first part of a split, read in one of three units.
class CDataSetDplitDlg : public CDialogData {
 public:
  enum Unit { Percent = 0, Examples = 1, Share = 2 };
  enum Splitter { Standard = 0, Stratified = 1 };
  static constexpr const char* unitTexts[] = {"Percent", "Examples", "share"};

  explicit CDataSetDplitDlg(std::size_t examples);

  std::size_t examples;
  bool generateRest = false;
  int unit = Percent;
  int splitter = Standard;
  double share = 2.0 / 3.0;
  // The text of the share edit; OK reads it in the unit chosen then.
  std::string entry;
  // The share as the unit shows it.
  std::string EntryFor(int unit) const;
  bool Validate() override;
};

// A share for each class value, typed in percent.
class CClassSplitDlg : public CDialogData {
 public:
  struct Row {
    double classValue;
    std::string classText;
    int size;
    std::string percent = "30";
  };

  explicit CClassSplitDlg(vekDataSet& data);

  std::vector<Row> rows;
  bool generateRest = false;
  // After OK: the share of each class value, in the rows' order.
  std::vector<std::pair<double, double>> shares;

  // A typed percentage as a share in [0, 1] (negative or not a number: 0).
  static double ShareOf(const std::string& percent);
  // The "Inserted" text: size x 0.3 as first shown, the integer part of size x share after
  // an edit.
  static std::string InitialInserted(const Row& row);
  static std::string InsertedAfterEdit(const Row& row);
  // An edit of a row's percentage; a text that is empty after trimming is refused.
  bool SetPercent(std::size_t row, const std::string& text);
  bool Validate() override;
};

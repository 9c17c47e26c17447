#pragma once
#include <string>
#include <vector>

#include "app/CDSBrowseView.h"

class CDSDocument;
class CDocument;
class CLDDocument;
struct CMenuItemDef;
class vekDataSet;
class vekFeatureAttr;

// The grid view of a dataset document: one row per example, one column per visible
// feature and the class last. The grid's current row is the document's current example.
// Right clicks open the column, row and cell menus, whose commands work on the feature,
// the example or the value of the current cell (CBrannViewCommands.cpp,
// CBrannViewPrepCommands.cpp).
class CBrannView : public CDSBrowseView {
 public:
  CBrannView();

  CDSDocument* GetDSDocument() const;
  // The document's dataset; null for a document made by File New.
  vekDataSet* GetDataSet() const;

  void BindGrid() override;
  void OnUpdate(CView* sender, long hint, CObject* hintObject) override;
  // "Attributes:<columns>\nExamples:<rows>".
  bool OnCornerMenu(int x, int y) override;
  // The menu of the current cell: column header 131, row header 134, value cell 135.
  bool OnGridMenu(int x, int y) override;

  // The feature grid column c shows, read from the column's own descriptor; null for a
  // column that shows none or a descriptor the dataset no longer holds.
  vekFeatureAttr* GetColumnFeature(long c) const;
  // The menus as they open for the current cell, with the open models' items added.
  CMenuItemDef ColumnMenu() const;
  CMenuItemDef CellMenu() const;

 protected:
  void OnCurrentRowChanging(long newRow) override;
  void OnCellClicked(long row, long col) override;
  // The feature of the current cell's column; null without a current cell or a feature.
  vekFeatureAttr* CurrentFeature() const;
  // Whether grid row r shows one of the dataset's examples.
  bool IsExampleRow(long r) const;
  // Shows a context menu of the resources with this view answering its commands.
  bool ShowMenu(const CMenuItemDef& popup, int x, int y);
  static CMenuItemDef MenuOf(unsigned id);

 private:
  void RegisterGridCommands();
  // The column's data preparation and the row removal (CBrannViewPrepCommands.cpp).
  void RegisterPrepCommands();
  void OnTransform(vekFeatureAttr& feature);
  void OnRemoveMissing(vekFeatureAttr& feature);
  void ReplaceMissing(vekFeatureAttr& feature, bool perClass);
  void RemoveOutliers(vekFeatureAttr& feature, bool perClass);
  void OnRemoveRows();
  // The open models' items (CBrannViewModelCommands.cpp).
  void RegisterModelCommands();
  void OnClassifyWithModel(CLDDocument& model);
  void OnPredictionColumn(CLDDocument& model);
  void OnAccuracy(CLDDocument& model);
  void OnCreateTestView();
  void OnSetAsClass();
  void OnRemoveClass();
  // After the class was set or removed through this grid.
  void ClassChanged();
  void OnConvert();
  void OnDataPrecision();
  void OnOrder(bool ascending);
  void OnRename();
  void OnDeleteColumn();
  void OnCellProperties();
  void OnColumnProperties();
  // After the dataset was changed in place through this grid: modified, every view
  // rebuilds (hint 5) and the histogram table is computed again when next read.
  void DataSetChangedInPlace();
  // The learned-model documents open now, in the order of the model items.
  static std::vector<CDocument*> ModelDocuments();
  static void AddModelItems(CMenuItemDef& popup, unsigned firstId);
};

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "docview/CDocument.h"

class CDaoTreeView;
class DbDatabase;
class vekDataSet;

// The document of a database file: holds the open database (none after File New), fills
// its tree view, and turns a table or a stored query into a new dataset document. The
// database is changed in place by the tree's commands, so the document is never saved.
class CDbBrowseDoc : public CDocument {
 public:
  // Opens a dataset as a new dataset document with the title; true when it did (the
  // dataset has then moved). The application installs it.
  using DataSetOpener = std::function<bool(const std::string& title, std::unique_ptr<vekDataSet>& dataset)>;
  static void SetDataSetOpener(DataSetOpener opener);

  CDbBrowseDoc();
  ~CDbBrowseDoc() override;

  DbDatabase* GetDatabase() const { return database_.get(); }
  CDaoTreeView* GetTreeView() const { return treeView_; }
  void SetTreeView(CDaoTreeView* view) { treeView_ = view; }

  bool OnNewDocument() override;
  // Opens the file read-write, offering read-only when that fails.
  bool OnOpenDocument(const std::string& path) override;
  bool OnSaveDocument(const std::string& path) override;
  void RefreshView();
  void ShowTableData(const std::string& name);
  // Asks for the parameters first when the query has any.
  void RunQuery(const std::string& name);

 private:
  // Reads what open left in the recordset into a new dataset document.
  template <class Open>
  void OpenDataSet(const std::string& name, Open open);
  // The dataset, or none with the failure's text (empty when the user cancelled).
  template <class Open>
  std::unique_ptr<vekDataSet> ReadDataSet(const std::string& name, Open open, std::string& failure);

  std::unique_ptr<DbDatabase> database_;
  CDaoTreeView* treeView_ = nullptr;
};

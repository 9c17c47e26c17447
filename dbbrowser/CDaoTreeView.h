#pragma once
#include <optional>
#include <string>

#include "dbbrowser/CDragItem.h"
#include "dbbrowser/CNodeTreeCtrl.h"
#include "docview/CWindowView.h"

class CDbBrowseDoc;
class DbDatabase;

// The tree of an open database: its tables (with their fields and indexes), relations
// and stored queries. From it tables and queries open as datasets, queries are made,
// edited and deleted, tables deleted, and both are dragged to another tree to be copied.
class CDaoTreeView : public CWindowView {
 public:
  // Node images, which also tell a node's kind.
  enum Image {
    DatabaseImage = 0,
    TableImage = 2,
    TablesImage = 3,
    FieldImage = 4,
    FieldsImage = 5,
    IndexImage = 6,
    IndexesImage = 7,
    RelationImage = 8,
    RelationsImage = 9,
    QueryImage = 10,
    QueriesImage = 11
  };
  // Commands and context menus.
  enum : unsigned {
    ShowSchema = 32774,
    ShowData = 32775,
    ShowDefinition = 32776,
    RunQueryCommand = 32777,
    EditQuery = 32778,
    NewQuery = 32780,
    TableMenu = 132,
    QueryMenu = 133
  };

  CDaoTreeView();
  ~CDaoTreeView() override;

  CDbBrowseDoc* GetBrowseDoc() const;
  DbDatabase* GetDatabase() const { return database_; }
  void SetDatabase(DbDatabase* database) { database_ = database; }
  CNodeTreeCtrl& GetTreeCtrl() { return tree_; }
  CTreeNode* GetCurrentNode() const { return current_; }

  void OnInitialUpdate() override;
  void PopulateTree();
  void AddItemNode(int kind, const std::string& name);

  // What the window reports.
  void OnSelChanged(CTreeNode* node);
  void OnRightClick(CTreeNode* node, int x, int y);
  // Deletes the selected table or query after asking.
  void OnDeleteKey();
  // The item a drag of the node carries; none for nodes other than tables and queries.
  std::optional<CDragItem> BeginDrag(const CTreeNode* node) const;
  bool CanDrop() const { return database_ != nullptr; }
  void OnDrop(CDragItem item);

 protected:
  QWidget* MakeWidget(QWidget* parent) override;

 private:
  void OnNewQuery();
  void OnEditQuery();
  CTreeNode* Section(int image) const;

  DbDatabase* database_ = nullptr;
  CNodeTreeCtrl tree_;
  CTreeNode* current_ = nullptr;
  bool busy_ = false;
};

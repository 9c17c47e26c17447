/*
 * Shows an open database as a tree and turns commands, clicks, keys and drops on its nodes into
 * calls on the document or the database. The view registers itself with its document, which owns
 * the database and has the tree filled through PopulateTree; later additions and deletions change
 * single nodes instead of rebuilding. A node's image decides what may be done with it, and its
 * text is the name handed to the engine. current_ and the control's selection both point into the
 * tree's own nodes, so they must be moved or cleared whenever nodes go.
 */
#include "dbbrowser/CDaoTreeView.h"

#include <filesystem>

#include "dbbrowser/CDbBrowseDoc.h"
#include "dbbrowser/DaoTreeWidget.h"
#include "dbbrowser/ReportDaoException.h"
#include "dbbrowser/dialogs/CDlgSQL.h"
#include "dbbrowser/engine/DbDatabase.h"
#include "docview/CResourceSet.h"
#include "docview/CWinApp.h"
#include "docview/UIServices.h"

CDaoTreeView::CDaoTreeView() {
  OnCommand(ShowSchema, [] {});
  OnCommand(ShowDefinition, [] {});
  OnCommand(ShowData, [this] {
    if (current_ && current_->image == TableImage) GetBrowseDoc()->ShowTableData(current_->text);
  });
  OnCommand(RunQueryCommand, [this] {
    if (current_ && current_->image == QueryImage) GetBrowseDoc()->RunQuery(current_->text);
  });
  OnCommand(NewQuery, [this] { OnNewQuery(); });
  OnUpdateCommand(NewQuery, [this](CCmdUI& state) { state.Enable(database_ != nullptr); });
  OnCommand(EditQuery, [this] { OnEditQuery(); });
}

CDaoTreeView::~CDaoTreeView() {
  // The document holds a plain pointer to its view. It is cleared only while it still names this
  // view, so that another view registered since then is not detached.
  if (CDbBrowseDoc* doc = GetBrowseDoc(); doc && doc->GetTreeView() == this) doc->SetTreeView(nullptr);
}

CDbBrowseDoc* CDaoTreeView::GetBrowseDoc() const { return dynamic_cast<CDbBrowseDoc*>(GetDocument()); }

void CDaoTreeView::OnInitialUpdate() {
  // The document's view: it fills the tree when a database is there.
  if (CDbBrowseDoc* doc = GetBrowseDoc()) {
    doc->SetTreeView(this);
    database_ = doc->GetDatabase();
    doc->RefreshView();
  }
}

QWidget* CDaoTreeView::MakeWidget(QWidget* parent) { return new DaoTreeWidget(*this, parent); }

// Finds a section by its image among the direct children of the root, not by its caption; null
// while the tree is empty.
CTreeNode* CDaoTreeView::Section(int image) const {
  CTreeNode* root = tree_.GetRootItem();
  if (!root) return nullptr;
  for (const auto& child : root->children)
    if (child->image == image) return child.get();
  return nullptr;
}

void CDaoTreeView::PopulateTree() {
  if (!database_) return;
  // While busy_ is set, AddItemNode does not ask for a redraw and selection reports are ignored,
  // so the half-built tree is neither drawn nor selected in; one Changed at the end covers it all.
  busy_ = true;
  tree_.DeleteAllItems();
  // The node it pointed to has just been deleted with the tree.
  current_ = nullptr;
  CTreeNode* root =
      tree_.InsertItem(std::filesystem::path(database_->getName()).filename().string(), DatabaseImage, nullptr);
  tree_.InsertItem("Tables", TablesImage, root);
  CTreeNode* relations = tree_.InsertItem("Relations", RelationsImage, root);
  CTreeNode* queries = tree_.InsertItem("QueryDefs", QueriesImage, root);
  // Each list is read under its own try: when one cannot be read, its section keeps what was added
  // so far and the others are still filled.
  try {
    for (const DbTableInfo& table : database_->tables())
      if (!(table.attributes & dbSystemObject)) AddItemNode(CDragItem::Table, table.name);
  } catch (const DbException&) {
  }
  try {
    for (const DbQueryDef& query : database_->queries())
      if (query.type != dbQueryHidden) tree_.InsertItem(query.name, QueryImage, queries);
  } catch (const DbException&) {
  }
  try {
    for (const DbRelationInfo& relation : database_->relations())
      if (!(relation.attributes & dbSystemObject)) tree_.InsertItem(relation.name, RelationImage, relations);
  } catch (const DbException&) {
  }
  tree_.Expand(root);
  busy_ = false;
  tree_.Changed();
}

// Also adds the node for a freshly created or dropped item, so the tree need not be rebuilt.
// Without the matching section, or for another kind, nothing is inserted.
void CDaoTreeView::AddItemNode(int kind, const std::string& name) {
  if (kind == CDragItem::Query) {
    if (CTreeNode* queries = Section(QueriesImage)) tree_.InsertItem(name, QueryImage, queries);
  } else if (kind == CDragItem::Table) {
    CTreeNode* tables = Section(TablesImage);
    if (!tables) return;
    CTreeNode* table = tree_.InsertItem(name, TableImage, tables);
    CTreeNode* fields = tree_.InsertItem("Fields", FieldsImage, table);
    CTreeNode* indexes = tree_.InsertItem("Indexes", IndexesImage, table);
    // A table whose definition cannot be read still appears, with its two groups empty.
    try {
      const DbTableDef def = database_->tableDef(name);
      for (const DbFieldInfo& field : def.fields) tree_.InsertItem(field.name, FieldImage, fields);
      for (const DbIndexInfo& index : def.indexes) tree_.InsertItem(index.name, IndexImage, indexes);
    } catch (const DbException&) {
    }
  }
  if (!busy_) tree_.Changed();
}

void CDaoTreeView::OnSelChanged(CTreeNode* node) {
  if (busy_) return;
  tree_.SelectItem(node);
  current_ = node;
}

void CDaoTreeView::OnRightClick(CTreeNode* node, int x, int y) {
  // Selecting first makes the menu's commands, which work on current_, apply to the node under the
  // pointer.
  OnSelChanged(node);
  if (!node || (node->image != TableImage && node->image != QueryImage)) return;
  const CWinApp* app = CWinApp::instance();
  const CMenuDef* menu = app ? app->GetResources().FindMenu(node->image == TableImage ? TableMenu : QueryMenu) : nullptr;
  if (menu && !menu->items.empty()) showPopupMenu(menu->items.front(), x, y, *this);
}

void CDaoTreeView::OnDeleteKey() {
  CTreeNode* node = tree_.GetSelectedItem();
  if (!database_ || !node || (node->image != TableImage && node->image != QueryImage)) return;
  const bool table = node->image == TableImage;
  const std::string question = std::string("Delete the ") + (table ? "table" : "query") + " \"" + node->text + "\"?";
  if (messageBox(question, MessageButtons::YesNo) != MessageAnswer::Yes) return;
  // The engine deletes first; if it refuses, the tree stays unchanged and still matches the
  // database.
  try {
    if (table) database_->deleteTable(node->text);
    else database_->deleteQuery(node->text);
  } catch (const DbException& error) {
    UIServices::current().showMessage({error.what(), MessageButtons::Ok, MessageIcon::Warning, "DaoView - Warning"});
    return;
  }
  // The selection moves to a neighbour, where the user goes on.
  CTreeNode* neighbour = node->parent;
  const auto& siblings = node->parent->children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == node) {
      if (i + 1 < siblings.size()) neighbour = siblings[i + 1].get();
      else if (i > 0) neighbour = siblings[i - 1].get();
    }
  tree_.DeleteItem(node);
  tree_.SelectItem(neighbour);
  current_ = neighbour;
  tree_.Changed();
}

void CDaoTreeView::OnNewQuery() {
  if (!database_) return;
  CDlgSQL dialog;
  // The query is stored on OK; when the engine refuses it the dialog stays open with the
  // entries, so that the user can mend them or cancel.
  dialog.AddCheck([&] {
    try {
      database_->createQuery({dialog.name, dbQuerySelect, dialog.sql, {}});
      return true;
    } catch (const DbException& error) {
      // Decides which field the error is shown against. An empty name counts as the cause whatever
      // the engine reported; a filled-in name is blamed only when it already exists, and other
      // errors point to the SQL.
      const bool nameAtFault = dialog.name.empty() || error.number() == dbError::Exists;
      return dialog.Fail(DaoExceptionText(error), nameAtFault ? CDlgSQL::nameField : CDlgSQL::sqlField);
    }
  });
  // A true result means the check has already stored the query, so only its node is left to add.
  if (UIServices::current().runDialog(dialog)) AddItemNode(CDragItem::Query, dialog.name);
}

void CDaoTreeView::OnEditQuery() {
  if (!database_ || !current_ || current_->image != QueryImage) return;
  try {
    // The definition is read anew from the database, since the node holds only the name. A failure
    // here reaches the outer catch, before any dialog is shown.
    const DbQueryDef query = database_->queryDef(current_->text);
    CDlgSQL dialog;
    dialog.name = query.name;
    dialog.sql = query.sql;
    dialog.readOnly = true;
    dialog.AddCheck([&] {
      try {
        // Stores under the name that was read, not dialog.name, so this command changes the SQL
        // and never renames.
        database_->setQuerySql(query.name, dialog.sql);
        return true;
      } catch (const DbException& error) {
        return dialog.Fail(DaoExceptionText(error), CDlgSQL::sqlField);
      }
    });
    UIServices::current().runDialog(dialog);
  } catch (const DbException& error) {
    ReportDaoException(error);
  }
}

std::optional<CDragItem> CDaoTreeView::BeginDrag(const CTreeNode* node) const {
  if (!database_ || !node || (node->image != TableImage && node->image != QueryImage)) return std::nullopt;
  // The item carries names rather than pointers to the node or database, so it does not depend on
  // either staying alive during the drag.
  CDragItem item;
  item.kind = node->image == TableImage ? CDragItem::Table : CDragItem::Query;
  item.databaseName = database_->getName();
  item.connect = database_->getConnect();
  item.itemName = node->text;
  return item;
}

void CDaoTreeView::OnDrop(CDragItem item) {
  if (!database_) return;
  // DropOn may replace itemName when the name is taken in the target, so the node is added from
  // the item afterwards and shows the name actually stored.
  if (item.DropOn(*database_)) AddItemNode(item.kind, item.itemName);
}

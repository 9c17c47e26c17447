#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One node of a tree: its text, its image (which also tells its kind) and its children.
struct CTreeNode {
  std::string text;
  int image = 0;
  CTreeNode* parent = nullptr;
  std::vector<std::unique_ptr<CTreeNode>> children;

  // The child with this text, or null.
  CTreeNode* child(const std::string& childText) const;
};

// The tree of a tree view as data: nodes are inserted last under their parent, removed,
// selected and expanded; whoever draws it hears of every change.
class CNodeTreeCtrl {
 public:
  CNodeTreeCtrl() = default;
  CNodeTreeCtrl(const CNodeTreeCtrl&) = delete;
  CNodeTreeCtrl& operator=(const CNodeTreeCtrl&) = delete;

  CTreeNode* GetRootItem() const { return root_.get(); }
  // A parent of null makes the root (replacing the tree).
  CTreeNode* InsertItem(const std::string& text, int image, CTreeNode* parent);
  void DeleteItem(CTreeNode* node);
  void DeleteAllItems();
  CTreeNode* GetSelectedItem() const { return selected_; }
  void SelectItem(CTreeNode* node) { selected_ = node; }
  void Expand(CTreeNode* node) { expanded_ = node; }
  CTreeNode* GetExpanded() const { return expanded_; }
  // The window that draws the tree redraws it whole.
  void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
  void Changed() const {
    if (listener_) listener_();
  }

 private:
  bool Contains(const CTreeNode* node, const CTreeNode* within) const;
  std::unique_ptr<CTreeNode> root_;
  CTreeNode* selected_ = nullptr;
  CTreeNode* expanded_ = nullptr;
  std::function<void()> listener_;
};

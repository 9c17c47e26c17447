/*
 * Keeps a tree of nodes in which each parent owns its children, while parent, selected and
 * expanded links are plain pointers. Deletions therefore clear those pointers before or together
 * with the nodes.
 */
#include "dbbrowser/CNodeTreeCtrl.h"

#include <algorithm>

CTreeNode* CTreeNode::child(const std::string& childText) const {
  for (const auto& c : children)
    if (c->text == childText) return c.get();
  return nullptr;
}

CTreeNode* CNodeTreeCtrl::InsertItem(const std::string& text, int image, CTreeNode* parent) {
  auto node = std::make_unique<CTreeNode>();
  node->text = text;
  node->image = image;
  node->parent = parent;
  CTreeNode* inserted = node.get();
  if (parent) {
    parent->children.push_back(std::move(node));
  } else {
    // A null parent replaces the root and frees the whole former tree, so both pointers into it
    // are reset.
    root_ = std::move(node);
    selected_ = expanded_ = nullptr;
  }
  return inserted;
}

// Walks up from node, so a node counts as within itself and a null node is within nothing.
bool CNodeTreeCtrl::Contains(const CTreeNode* node, const CTreeNode* within) const {
  for (const CTreeNode* n = node; n; n = n->parent)
    if (n == within) return true;
  return false;
}

void CNodeTreeCtrl::DeleteItem(CTreeNode* node) {
  if (!node) return;
  // Covers descendants too: deleting a table also clears a selection on one of its fields.
  if (Contains(selected_, node)) selected_ = nullptr;
  if (Contains(expanded_, node)) expanded_ = nullptr;
  if (!node->parent) {
    root_.reset();
    return;
  }
  auto& siblings = node->parent->children;
  // Erasing the owning pointer frees the node and its whole subtree.
  siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == node; }),
                 siblings.end());
}

void CNodeTreeCtrl::DeleteAllItems() {
  root_.reset();
  selected_ = expanded_ = nullptr;
}

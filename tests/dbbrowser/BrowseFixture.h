/*
 * Lets tests drive the database browser without a frame window or a real user. BrowseWindow
 * connects a document to its tree view, opens a database and fills the tree, after which tests
 * address nodes by their texts. BrowseTest installs scripted UI services and catches the datasets
 * that the browser would otherwise hand on for display. The fixture must outlive the windows that
 * use it.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "dataset/vekDataSet.h"
#include "dbbrowser/CDaoTreeView.h"
#include "dbbrowser/CDbBrowseDoc.h"
#include "dbbrowser/DbFixture.h"
#include "docview/ScriptedUIServices.h"

// A database document with its tree view, outside any frame.
struct BrowseWindow {
  explicit BrowseWindow(const std::string& path) {
    // The document is a member here, so it must not delete itself when its last view goes.
    doc.SetAutoDelete(false);
    doc.AddView(&view);
    opened = doc.OnOpenDocument(path);
    view.OnInitialUpdate();
  }
  // The node at a path of texts below the root ("Tables", "Trees").
  CTreeNode* node(const std::vector<std::string>& path) {
    CTreeNode* n = view.GetTreeCtrl().GetRootItem();
    // Once a text is not found the result stays null for the rest of the path. childTexts then
    // returns an empty list, the same as for a node without children.
    for (const auto& text : path) n = n ? n->child(text) : nullptr;
    return n;
  }
  std::vector<std::string> childTexts(const std::vector<std::string>& path) {
    std::vector<std::string> texts;
    if (CTreeNode* n = node(path))
      for (const auto& c : n->children) texts.push_back(c->text);
    return texts;
  }
  void select(const std::vector<std::string>& path) { view.OnSelChanged(node(path)); }
  bool run(unsigned command) { return view.OnCmdMsg(command, nullptr); }

  CDbBrowseDoc doc;
  // Declared after the document and therefore destroyed before it.
  CDaoTreeView view;
  bool opened = false;
};

// Scripted user and the datasets the browser opens.
class BrowseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UIServices::install(&ui);
    CDbBrowseDoc::SetDataSetOpener([this](const std::string& title, std::unique_ptr<vekDataSet>& dataset) {
      titles.push_back(title);
      // Taking the dataset over keeps it alive for the test's checks after the command has
      // returned.
      datasets.push_back(std::move(dataset));
      return true;
    });
  }
  void TearDown() override {
    // The opener captures this fixture, so it must not stay installed after the test.
    CDbBrowseDoc::SetDataSetOpener(nullptr);
    UIServices::install(nullptr);
  }

  TempFolder folder;
  ScriptedUIServices ui;
  std::vector<std::string> titles;
  std::vector<std::unique_ptr<vekDataSet>> datasets;
};

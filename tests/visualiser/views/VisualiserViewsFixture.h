#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "docview/CMultiDocTemplate.h"
#include "docview/CResourceSet.h"
#include "docview/CWinApp.h"
#include "docview/HeadlessFrames.h"
#include "docview/ScriptedUIServices.h"
#include "support/QtApplication.h"
#include "visualiser/document/CMainDoc.h"
#include "visualiser/model/CPCModel.h"
#include "visualiser/support/KnowledgeBase.h"
#include "visualiser/views/CLeftPaneFormView.h"
#include "visualiser/views/CMyScrollView.h"
#include "visualiser/views/CVisualiserFrame.h"

namespace visualiserTest {

// A frame without a window that records what the views ask of it.
class RecordingFrame : public HeadlessChildFrame, public CVisualiserFrame {
 public:
  using HeadlessChildFrame::HeadlessChildFrame;
  int mode() const override { return currentMode; }
  void setPointText(const std::string& text) override { pointText = text; }
  void classifyNewInstance() override { ++classifications; }

  int currentMode = GlobalView;
  std::string pointText;
  int classifications = 0;
};

// b continuous 2..6, a nominal (low, mid, high), z continuous without range, the class c
// (yes, no); the first example has an unknown b.
inline const char* const viewSchema =
    "#attributes\nb continuous\na nominal\nz continuous\nc nominal\n"
    "#codes a\nlow\nmid\nhigh\n#End of codes\n#codes c\nyes\nno\n#End of codes\n#class\nc\n";
inline const char* const viewExamples = "?,low,7,yes\n3,mid,7,no\n4,high,7,yes\n5,low,7,no\n6,mid,7,yes\n2,high,7,no\n";
enum { B, A, Z, Class };

// The workbench's resources, from which the views take their context menus.
inline CResourceSet workbenchResources() {
  std::ifstream in(std::filesystem::path(TESRA_TEST_SOURCE_DIR) / "resources" / "tesra.rc");
  std::stringstream script;
  script << in.rdbuf();
  return CResourceSet::parse(script.str());
}

// The document on the small knowledge base above, shown by both panes in a recording
// frame, each pane given its initial update.
class VisualiserViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    document.SetAutoDelete(false);
    ASSERT_TRUE(document.OnOpenDocument(writeKnowledgeBase(folder, viewSchema, viewExamples) + ".name"));
    pane = static_cast<CLeftPaneFormView*>(frame.AddView(std::make_unique<CLeftPaneFormView>(), document));
    view = static_cast<CMyScrollView*>(frame.AddView(std::make_unique<CMyScrollView>(), document));
    pane->OnInitialUpdate();
    view->OnInitialUpdate();
  }
  // The views leave the document while the frame is whole.
  void TearDown() override {
    const std::vector<CView*> views = document.GetViews();
    for (CView* each : views) document.RemoveView(each);
  }

  void setMode(int mode) {
    frame.currentMode = mode;
    view->SetMode(mode);
    document.UpdateAllViews(nullptr);
  }
  CPCModel& model() { return *document.GetModel(); }
  CPCVisualizer& drawing() { return *view->GetVisualizer(); }
  // The point of a height on the axis at a display position.
  QPoint at(std::size_t position, int height) { return {drawing().axisX(position), drawing().baseline() - height}; }

  TempFolder folder;
  ScriptedUIServices ui;
  CWinApp app{"Tesra", {[] { return std::make_unique<HeadlessMainFrame>(); }, nullptr}, workbenchResources()};
  CMainDoc document;
  CMultiDocTemplate docTemplate{7, DocumentClass::of<CMainDoc>(), ViewClass::none()};
  HeadlessMainFrame main;
  RecordingFrame frame{docTemplate, main};
  CLeftPaneFormView* pane = nullptr;
  CMyScrollView* view = nullptr;
};

}  // namespace visualiserTest

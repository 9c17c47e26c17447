#pragma once
#include "AppFixture.h"
#include "app/CBrannView.h"
#include "GridMenuScript.h"
#include "docview/CommandIds.h"

// Records what reaches a view that has no window (as the 3D view will be).
class HintRecorder : public CView {
 public:
  void OnUpdate(CView* sender, long hint, CObject* object) override {
    hints.push_back(hint);
    if (auto* event = dynamic_cast<CDSDocument::CSetExampleEvent*>(object)) examples.push_back(event->GetExample());
  }
  std::vector<long> hints;
  std::vector<int> examples;
};

class GridViewTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    start();
    document = open(copyExample("orchard"));
    ASSERT_NE(document, nullptr);
    app->ExecuteCommand(cmd::WindowNew);
    ASSERT_EQ(document->GetFrames().size(), 2u);
    first = viewIn(0);
    second = viewIn(1);
    document->AddView(&recorder);
  }
  void TearDown() override {
    document->RemoveView(&recorder);
    AppTest::TearDown();
  }
  CBrannView* viewIn(std::size_t frame) const {
    return dynamic_cast<CBrannView*>(document->GetFrames()[frame]->GetActiveView());
  }
  static std::pair<long, long> currentOf(const CBrannView& view) {
    long r = -9, c = -9;
    view.GetCurrentCell(r, c);
    return {r, c};
  }
  CDSDocument* document = nullptr;
  CBrannView* first = nullptr;
  CBrannView* second = nullptr;
  HintRecorder recorder;
};

// The orchard sample (diameter, weight, firmness, colour; class ripeness) in two windows;
// the commands run from the first.
class GridCommandsTest : public GridViewTest {
 protected:
  void SetUp() override {
    GridViewTest::SetUp();
    view = first;
    other = second;
  }
  vekDataSet& data() const { return *document->GetDataSet(); }
  // Right-clicks cell (r, c) of the grid and picks the command from the menu it opens.
  void runFromMenu(long r, long c, unsigned id, std::vector<std::string>* shown = nullptr) {
    pickFromMenu(ui, id, shown);
    view->ContextMenuAt(r, c, 10, 10);
  }
  std::vector<std::string> featureNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < data().getFeatureCount(); ++i) names.push_back(data().getFeatures().getFeature(i)->getName());
    return names;
  }

  CBrannView* view = nullptr;
  CBrannView* other = nullptr;
};

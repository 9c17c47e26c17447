#pragma once
#include "AppFixture.h"
#include "app/CGridTestView.h"
#include "app/ResourceIds.h"

// "Create Test View" on the orchard sample: diameter, weight, firmness (continuous), colour
// (nominal: green, red, yellow) and the class ripeness (unripe, ripe, overripe).
class TestGridTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    start();
    source = open(copyExample("orchard"));
    ASSERT_NE(source, nullptr);
    source->GetFrames()[0]->GetActiveView()->OnCmdMsg(cmd::CreateTestView, nullptr);
    std::vector<CDocument*> documents;
    app->GetDataSetDocuments(documents);
    ASSERT_EQ(documents.size(), 2u);
    test = dynamic_cast<CDSDocument*>(documents.back());
    ASSERT_NE(test, nullptr);
    grid = dynamic_cast<CGridTestView*>(test->GetFrames()[0]->GetActiveView());
    ASSERT_NE(grid, nullptr);
  }
  vekDataSet& data() const { return *test->GetDataSet(); }
  // Types the texts into the cells of row r, left to right.
  void typeRow(long r, const std::vector<std::string>& texts) {
    for (std::size_t c = 0; c < texts.size(); ++c) EXPECT_TRUE(grid->StoreEdit(r, static_cast<long>(c + 1), texts[c]));
  }

  CDSDocument* source = nullptr;
  CDSDocument* test = nullptr;
  CGridTestView* grid = nullptr;
};


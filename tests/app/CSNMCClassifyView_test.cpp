/*
 * Checks the three columns that an SNMC model adds to a test grid: their headers, texts and
 * colours, the table they open, and when they disappear. The fixture learns a model from a copy of
 * the sample and types one example; attach() then gives the grid a view of the model and adds its
 * columns. Expected cell texts are worked out by asking the model directly. The remaining tests
 * change the grid's structure, or close the model's document, the view or the grid, and look at
 * what is left.
 */
#include "app/CSNMCClassifyView.h"

#include "TestGridFixture.h"
#include "app/dialogs/CSNMCClassBehaviour.h"
#include "dataset/vekDataSet.h"
#include "learn/snmc/vekSNMCLD.h"
#include "library/learn/snmc/SNMCTestData.h"
#include "runtime/NumberText.h"

namespace {

// A test grid with an SNMC model learned from the orchard sample itself.
class ModelColumnsTest : public TestGridTest {
 protected:
  void SetUp() override {
    TestGridTest::SetUp();
    // A copy, because removing duplicates would otherwise change the data set of the open source
    // document.
    training.reset(source->GetDataSet()->clone());
    training->makeItemsUnique();
    model = snmcTest::model(2);
    model->learn(*training);
    // This example is row 1; the empty row for the next one follows as row 2.
    typeRow(1, {"7.7", "161", "2.8", "yellow", "overripe"});
  }
  CSNMCClassifyView& attach() {
    auto view = std::make_unique<CSNMCClassifyView>(grid, *model);
    // The reference is taken before the pointer moves into the grid, which owns the view from then
    // on.
    CSNMCClassifyView& attached = *view;
    grid->AttachView(std::move(view));
    attached.AddColumns(*grid->GetRow());
    return attached;
  }
  std::vector<std::string> headers() const {
    std::vector<std::string> texts;
    // Row 0 holds the headers. Columns count from 1 here, so the last one is GetColCount() itself.
    for (long c = 1; c <= grid->GetColCount(); ++c) texts.push_back(cellTextOf(*grid, 0, c));
    return texts;
  }

  // A column went: the model no longer fits, so its columns would classify shifted values
  // and read past an example's end. It shows nothing; its view stays attached.
  void expectNoModelColumns(const CSNMCClassifyView& view) {
    ASSERT_EQ(data().getFeatureCount(), 4);
    EXPECT_EQ(headers().size(), 4u);
    EXPECT_TRUE(view.GetColumns().empty());
    EXPECT_EQ(grid->GetViewCount(), 1u);
    // Row 2 was the empty last row, so storing into it makes a second example, which has four
    // values where the first was cut down to four.
    EXPECT_TRUE(grid->StoreEdit(2, 1, "7.1"));  // a new example, of the new width
    for (long r = 1; r <= 2; ++r)
      for (long c = 1; c <= grid->GetColCount(); ++c) EXPECT_NE(cellTextOf(*grid, r, c), "?!?");
  }

  std::unique_ptr<vekDataSet> training;
  std::unique_ptr<vekSNMCLD> model;
};

// A classify view that tells when it is deleted.
class DeletionWatch : public CLDClassifyView {
 public:
  // Keeps a reference to the caller's flag, so the flag must outlive the view.
  DeletionWatch(CClassifyOwner* owner, bool& deleted) : CLDClassifyView(owner), deleted_(deleted) {}
  ~DeletionWatch() override { deleted_ = true; }
  void AddColumns(CDSGridRow&) override {}
  void RemoveColumns() override {}
  void ForgetColumns() override {}

 private:
  bool& deleted_;
};

const std::vector<std::string> featureHeaders{"diameter", "weight", "firmness", "colour", "ripeness"};

// Each attached view adds three headers after the five features: two sets give 5 + 2 * 3 = 11.
std::vector<std::string> withModelColumns(int sets) {
  std::vector<std::string> texts = featureHeaders;
  for (int i = 0; i < sets; ++i) texts.insert(texts.end(), {"SNMC", "Winner", "Proper"});
  return texts;
}

}  // namespace

TEST_F(ModelColumnsTest, AnSNMCModelShowsItsClassWinnerAndProperPrototype) {
  attach();
  ASSERT_EQ(headers(), withModelColumns(1));
  const vekExample& example = data().getItem(0);
  const double predicted = model->classify(example.sample);
  // Five features come first, so the model's columns are 6, 7 and 8.
  EXPECT_EQ(cellTextOf(*grid, 1, 6), training->getFeatures().getClassFeature()->formatValue(predicted));
  CGridStyle verdict;
  grid->GetStyleRowCol(1, 6, verdict);
  // The colour is chosen by class code, moved up by one: a predicted class 2 takes entry 3.
  EXPECT_EQ(verdict.interior, g_namedColours[1 + static_cast<int>(predicted)].colour());

  // The winner is sought among all prototypes, while the proper one below must have the example's
  // own class, "overripe".
  const SNMCNearest winner = model->findNearestPrototype(example, false);
  EXPECT_EQ(cellTextOf(*grid, 1, 7),
            "P" + std::to_string(winner.prototype->number) + " -> " + crt::formatGeneral(winner.distance));
  const SNMCNearest proper = model->findNearestPrototypeOfClass(example, 2.0, false);
  EXPECT_EQ(cellTextOf(*grid, 1, 8),
            "P" + std::to_string(proper.prototype->number) + " -> " + crt::formatGeneral(proper.distance));
  CGridStyle empty;  // the empty last row is no example
  grid->GetStyleRowCol(2, 6, empty);
  EXPECT_EQ(empty.value, "");
  EXPECT_FALSE(empty.interior);
}

TEST_F(ModelColumnsTest, WinnerAndProperOpenTheClassBehaviourTable) {
  attach();
  ui.scriptDialogOf<CSNMCClassBehaviour>([this](CSNMCClassBehaviour& table) {
    // The all-classes entry first, then per class its prototypes and its own row.
    EXPECT_EQ(table.rows.front()[0], "?");
    EXPECT_EQ(table.rows.back()[0], "overripe");
    int prototypeRows = 0;
    // A prototype's row leaves the first cell empty; the class rows and the "?" row fill it.
    for (const auto& row : table.rows) prototypeRows += row[0].empty() ? 1 : 0;
    EXPECT_EQ(prototypeRows, model->getPrototypeCount());
    EXPECT_EQ(table.rows.back()[2], "1");  // the one typed example
    return true;
  });
  // Row 0 and column 7 are the header of Winner.
  EXPECT_TRUE(grid->ContextMenuAt(0, 7, 1, 1));
  EXPECT_TRUE(ui.allScriptsUsed());
}

TEST_F(ModelColumnsTest, ProperIsEmptyForAClassWithoutPrototypes) {
  attach();
  EXPECT_TRUE(grid->StoreEdit(1, 5, "rotten"));  // a new class code: no prototype has it
  EXPECT_EQ(cellTextOf(*grid, 1, 8), "");
  // The winner does not depend on the example's class, so it stays. A missing class, as set below,
  // empties Proper just like an unknown one.
  EXPECT_NE(cellTextOf(*grid, 1, 7), "");
  EXPECT_TRUE(grid->StoreEdit(1, 5, "?"));
  EXPECT_EQ(cellTextOf(*grid, 1, 8), "");
}

TEST_F(ModelColumnsTest, ModelColumnsComeBackAfterAStructureChangeAndGoWhenRemoved) {
  CSNMCClassifyView& first = attach();
  attach();  // the same model twice: two sets
  EXPECT_EQ(headers(), withModelColumns(2));
  test->UpdateAllViews(nullptr, CDSDocument::HintStructure);
  EXPECT_EQ(headers(), withModelColumns(2));
  // The view must hold the three new columns alone, not the old ones with them.
  EXPECT_EQ(first.GetColumns().size(), 3u);
  grid->RemoveColumnsOfAll();
  EXPECT_EQ(headers(), featureHeaders);
  EXPECT_TRUE(first.GetColumns().empty());
}

TEST_F(ModelColumnsTest, ClosingTheModelDocumentTakesItsColumnsOutOfTheGridFirst) {
  CDocument modelDocument;  // stands for the model's document
  auto view = std::make_unique<CSNMCClassifyView>(grid, *model, &modelDocument);
  CSNMCClassifyView& attached = *view;
  grid->AttachView(std::move(view));
  attached.AddColumns(*grid->GetRow());
  // The view is listed with the model's document, yet must not count as a reason to keep that
  // document open.
  EXPECT_FALSE(attached.KeepsDocumentOpen());
  ASSERT_EQ(modelDocument.GetViews().size(), 1u);
  // Closing the document deletes the view, so the reference to it is not used after this line.
  modelDocument.OnCloseDocument();
  EXPECT_EQ(grid->GetViewCount(), 0u);
  EXPECT_EQ(headers(), featureHeaders);
  EXPECT_TRUE(modelDocument.GetViews().empty());
  test->UpdateAllViews(nullptr, CDSDocument::HintStructure);  // nothing comes back
  EXPECT_EQ(headers(), featureHeaders);
}

TEST_F(ModelColumnsTest, AViewThatGoesFirstDetachesAndClosingTheGridDeletesTheRest) {
  CSNMCClassifyView& first = attach();
  first.RemoveColumns();
  // The grid was given ownership of this view, so the view has to leave the grid's list when it is
  // deleted from outside; otherwise the grid would delete it again.
  delete &first;  // as its model document does when it goes first
  EXPECT_EQ(grid->GetViewCount(), 0u);
  EXPECT_EQ(headers(), featureHeaders);

  // Declared before the view that writes to it, so it is still there when the view is destroyed.
  bool deleted = false;
  grid->AttachView(std::make_unique<DeletionWatch>(grid, deleted));
  ui.answerMessage(MessageAnswer::No);  // do not save the typed example
  test->GetFrames()[0]->Close();
  EXPECT_TRUE(deleted);
  std::vector<CDocument*> documents;
  app->GetDataSetDocuments(documents);
  EXPECT_EQ(documents.size(), 1u);
}

TEST_F(ModelColumnsTest, AModelShowsNothingOnceAColumnOfTheGridIsDeleted) {
  CSNMCClassifyView& view = attach();
  ui.answerMessage(MessageAnswer::Yes);
  // The command acts on the column of the current cell, here the second one.
  grid->SetCurrentCell(1, 2);
  grid->OnCmdMsg(cmd::DeleteColumn, nullptr);
  expectNoModelColumns(view);
}

TEST_F(ModelColumnsTest, AModelShowsNothingOnceTheLastColumnIsRemoved) {
  CSNMCClassifyView& view = attach();
  ui.answerMessage(MessageAnswer::Yes);
  // The same result by another way: the command goes to the document and not to the grid.
  test->OnCmdMsg(cmd::RemoveLastColumn, nullptr);
  expectNoModelColumns(view);
}

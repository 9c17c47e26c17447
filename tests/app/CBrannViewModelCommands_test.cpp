/*
 * Checks the grid commands that use learned models: listing them in menus, classifying examples,
 * measuring accuracy and adding a column of predictions. Each model is learned from the dataset on
 * show and opened as a document of its own, through which the menus find it. The last tests use a
 * test grid instead, whose extra columns show a chosen model's results. The tests lean on the
 * models' order, since a command's id selects a model by its position.
 */
#include "GridViewFixture.h"
#include "TestGridFixture.h"
#include "app/dialogs/CLDSelectDlg.h"
#include "app/dialogs/CRiseParams.h"
#include "app/models/CLD_RISEDoc.h"
#include "app/models/CLD_SNMCDoc.h"
#include "app/models/CLD_kNNDoc.h"
#include "learn/rise/vekRISELD.h"
#include "learn/snmc/vekSNMCLD.h"
#include "library/learn/snmc/SNMCTestData.h"

namespace {

// An SNMC model learned from a private copy of the dataset, opened as a model document.
CLD_SNMCDoc* openModel(const vekDataSet& data, const std::string& title) {
  std::unique_ptr<vekDataSet> training(data.clone());
  // Gives the clone its own sample bodies, so that learning shares none with the dataset that the
  // tests go on to change.
  training->makeItemsUnique();
  auto model = snmcTest::model(2);
  model->learn(*training);
  CLD_SNMCDoc* document = CLD_SNMCDoc::CreateLDDocument(std::move(model), "orchard");
  // The title is what the menus and the accuracy message show, so tests with several models need
  // different ones.
  if (document) document->SetTitle(title);
  return document;
}

class GridModelTest : public GridCommandsTest {
 protected:
  void SetUp() override {
    // The base goes first because it provides the dataset that the model learns from.
    GridCommandsTest::SetUp();
    model = openModel(data(), "first model");
    ASSERT_NE(model, nullptr);
  }
  CLD_SNMCDoc* model = nullptr;
};

}  // namespace

TEST_F(GridModelTest, TheMenusListEveryOpenModel) {
  ASSERT_NE(openModel(data(), "second model"), nullptr);
  std::vector<std::string> shown;
  pickFromMenu(ui, 0, &shown);
  view->ContextMenuAt(3, 2, 1, 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"&Properties..", "-", "first model", "second model"}));
  pickFromMenu(ui, 0, &shown);
  view->ContextMenuAt(0, 2, 1, 1);
  // Three submenus of four entries each: the heading, a separator and the two models.
  const std::vector<std::string> lists(shown.end() - 12, shown.end());
  EXPECT_EQ(lists, (std::vector<std::string>{"Classify>", "  -", "  first model", "  second model", "Test>", "  -",
                                              "  first model", "  second model", "Evaluate>", "  -", "  first model",
                                              "  second model"}));
}

TEST_F(GridModelTest, ClassifyingEveryExampleThenEvaluatingGivesOne) {
  runFromMenu(0, 2, cmd::ClassifyWithModel);  // from a header: every example
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(recorder.hints, std::vector<long>{CDSDocument::HintStructure});
  // The first command wrote the model's own predictions into the class, so measuring the same
  // model against them must give 1.
  runFromMenu(0, 2, cmd::AccuracyOfModel);
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"The accuracy of 'first model' over 'orchard.name' is 1"});
}

TEST_F(GridModelTest, ClassifyingOneExampleWritesItsClassOnly) {
  vekDataSet before(data());
  // Without this the copy would share its samples with the document, and could change together
  // with them.
  before.makeItemsUnique();
  runFromMenu(3, 2, cmd::ClassifyWithModel);
  // Row 3 is example 2, as row 0 is the heading.
  const double predicted = model->GetSNMCLD()->classify(before.getItem(2).sample);
  EXPECT_EQ(data().getItem(2).sample[4], predicted);
  for (std::size_t i : {0u, 1u, 3u}) EXPECT_EQ(data().getItem(i).sample[4], before.getItem(i).sample[4]);
}

TEST_F(GridModelTest, ThePredictionColumnBecomesTheClassAndSelectsTheMisclassified) {
  vekSNMCLD& learned = *model->GetSNMCLD();
  // Counted beforehand, while "ripeness" is still the class; the command makes the predictions the
  // class.
  const int correct = countCorrect(data(), [&](const vekSample& s) { return learned.classify(s); });
  runFromMenu(0, 1, cmd::PredictionColumnOfModel);
  ASSERT_EQ(data().getFeatureCount(), 6);
  EXPECT_EQ(data().getFeatures().getClassFeature()->getName(), "New Class");
  EXPECT_EQ(cellTextOf(*other, 0, 6), "New Class");
  EXPECT_EQ(cellTextOf(*other, 0, 5), "ripeness");
  // The selected rows are those where prediction and former class differ: with 28 correct out of
  // 30, two rows.
  EXPECT_EQ(static_cast<int>(view->GetSelectedRows().size()), 30 - correct);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(GridModelTest, ThePredictionColumnIsRefusedWhileAFeatureHoldsItsName) {
  data().getFeatures().getFeature(1)->setName("New Class");  // the model still fits
  // Clears the flag so that the check below sees the effect of the command alone.
  document->SetModifiedFlag(false);
  runFromMenu(0, 1, cmd::PredictionColumnOfModel);
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Another feature is already named \"New Class\"."});
  EXPECT_EQ(data().getFeatureCount(), 5);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(GridModelTest, ThePredictionColumnOfAModelThatTakesOnlyItsOwnFeaturesIsFilledToo) {
  // A RISE model refuses an example with more features than it learned from, so the
  // predictions are made before "New Class" is added.
  ui.scriptDialogOf<CRiseParams>([](CRiseParams&) { return true; });
  CLD_RISEDoc* rise = CLD_RISEDoc::LearnFrom(*document);
  ASSERT_NE(rise, nullptr);
  vekRISELD& learned = *rise->GetRISELD();
  std::vector<double> expected;
  for (std::size_t i = 0; i < data().getItemCount(); ++i) expected.push_back(learned.classify(data().getItem(i).sample));
  // The ids run on from the first model's in the order of opening, so adding 1 picks the RISE
  // model.
  runFromMenu(0, 1, cmd::PredictionColumnOfModel + 1);  // the SNMC model is model 0
  // The streamed text is evaluated only when the check fails, so at(0) is not reached while the
  // list is empty.
  EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().at(0);
  ASSERT_EQ(data().getFeatureCount(), 6);
  for (std::size_t i = 0; i < data().getItemCount(); ++i) EXPECT_EQ(data().getItem(i).sample[5], expected[i]) << i;
}

TEST_F(GridModelTest, AModelWhoseStructureDoesNotFitDoesNothing) {
  ui.answerMessage(MessageAnswer::Yes);
  // The model learned from five features and the dataset now has four, so the commands below must
  // leave it alone.
  runFromMenu(0, 2, cmd::DeleteColumn);
  document->SetModifiedFlag(false);
  runFromMenu(0, 2, cmd::ClassifyWithModel);
  runFromMenu(0, 2, cmd::AccuracyOfModel);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(ui.messageTexts().size(), 1u);  // the question of Delete only
}

TEST_F(TestGridTest, AddTestColumnShowsTheChosenModelUntilItsDocumentCloses) {
  CLD_SNMCDoc* model = openModel(*source->GetDataSet(), "SNMC Learned Data");
  ASSERT_NE(model, nullptr);
  typeRow(1, {"7.7", "161", "2.8", "yellow", "overripe"});
  ui.scriptDialogOf<CLDSelectDlg>([](CLDSelectDlg& dialog) {
    EXPECT_EQ(dialog.candidates.size(), 1u);
    dialog.chosen = 0;
    return true;
  });
  grid->OnCmdMsg(cmd::AddTestColumn, nullptr);
  // Three columns are added to the five of the dataset: column 6 shows a result for the typed row
  // and column 7 is the "Winner".
  ASSERT_EQ(grid->GetColCount(), 8);
  EXPECT_EQ(cellTextOf(*grid, 0, 7), "Winner");
  EXPECT_NE(cellTextOf(*grid, 1, 6), "");

  ui.answerMessage(MessageAnswer::No);  // do not save the model
  // Closing the model's frame closes its document, and the grid must then give up the columns that
  // depend on it.
  model->GetFrames()[0]->Close();
  EXPECT_EQ(grid->GetColCount(), 5);
  EXPECT_EQ(grid->GetViewCount(), 0u);
  std::vector<CDocument*> models;
  app->GetLDDocuments(models);
  EXPECT_TRUE(models.empty());
}

TEST_F(TestGridTest, AModelWithoutTestColumnsSaysSo) {
  ASSERT_NE(CLD_kNNDoc::LearnFrom(*source), nullptr);
  // The kNN model is offered like the others; the refusal comes after it has been chosen.
  ui.scriptDialogOf<CLDSelectDlg>([](CLDSelectDlg& dialog) {
    dialog.chosen = 0;
    return true;
  });
  grid->OnCmdMsg(cmd::AddTestColumn, nullptr);
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"This LD doesn't support this functinalilty"});
  EXPECT_EQ(grid->GetColCount(), 5);
}

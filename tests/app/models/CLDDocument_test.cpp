/*
 * Learns SNMC, kNN and RISE models from data set documents and checks the model documents that
 * result, then uses them to classify. Learning goes through the static LearnFrom of each document
 * class, which gives a null pointer when the data has no class, the parameters are cancelled or
 * learning fails. The application's list of model documents is read afterwards to see that a
 * failed attempt left nothing behind. The classification test works on copies that share examples
 * with the original, so it also guards the original against stray writes.
 */
#include "app/models/CLDDocument.h"

#include "ModelFixture.h"
#include "app/dialogs/CParamListDlg.h"
#include "app/dialogs/CRiseParams.h"
#include "app/models/CLD_RISEDoc.h"
#include "app/models/CLD_SNMCDoc.h"
#include "app/models/CLD_kNNDoc.h"
#include "learn/rise/vekRISELD.h"
#include "learn/snmc/vekSNMCLD.h"

namespace {

// Answers one parameter dialog, so it is called again before each SNMC model is learned.
void acceptParameters(ScriptedUIServices& ui) {
  ui.scriptDialogOf<CParamListDlg>([](CParamListDlg&) { return true; });
}

}  // namespace

TEST_F(ModelTest, EachKindOfModelIsLearnedIntoADocumentOfItsOwn) {
  start();
  CDSDocument* source = dataSetDocument(generatedDataSet(300), "garden");
  for (int variant = 0; variant <= 4; ++variant) {
    acceptParameters(ui);
    CLD_SNMCDoc* snmc = CLD_SNMCDoc::LearnFrom(*source, variant);
    ASSERT_NE(snmc, nullptr) << variant;
    EXPECT_EQ(snmc->GetSNMCLD()->getVariant(), variant);
    EXPECT_GT(snmc->GetSNMCLD()->getPrototypeCount(), 0);
    EXPECT_EQ(snmc->GetTitle(), "SNMC Learned Data");
    EXPECT_EQ(snmc->GetTrainingSource(), "garden");
    EXPECT_TRUE(snmc->IsModified());
    EXPECT_EQ(snmc->GetFrames().size(), 1u);
  }
  CLD_kNNDoc* knn = CLD_kNNDoc::LearnFrom(*source);
  ASSERT_NE(knn, nullptr);
  EXPECT_EQ(knn->GetTitle(), "kNN Learned Data");
  EXPECT_EQ(knn->GetTrainingSource(), "garden");
  // Unlike the SNMC documents, a new kNN document does not count as modified; its model cannot be
  // stored in a file anyway.
  EXPECT_FALSE(knn->IsModified());

  ui.scriptDialogOf<CRiseParams>([](CRiseParams& params) {
    // The command's defaults.
    EXPECT_TRUE(params.pruning && params.unknownDistance && params.removeNoWins && params.speedUp);
    EXPECT_FALSE(params.optimizations || params.lessRules || params.snmcSeeding);
    EXPECT_EQ(params.p, 2.0);
    EXPECT_EQ(params.q, 1.0);
    return true;
  });
  CLD_RISEDoc* rise = CLD_RISEDoc::LearnFrom(*source);
  ASSERT_NE(rise, nullptr);
  // The RISE document names its source in the title and leaves the training source empty, the
  // reverse of the other two kinds.
  EXPECT_EQ(rise->GetTitle(), "Rise Learned Data : garden");
  EXPECT_EQ(rise->GetTrainingSource(), "");
  EXPECT_EQ(rise->GetRuleCount(), rise->GetRISELD()->getRuleCount());
  EXPECT_FALSE(rise->IsModified());

  std::vector<CDocument*> models;
  app->GetLDDocuments(models);
  // Five SNMC variants, then kNN, then RISE, listed in the order they were learned; index 5 is
  // therefore the kNN document.
  ASSERT_EQ(models.size(), 7u);
  EXPECT_EQ(models[5], knn);
  EXPECT_EQ(models[6], rise);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_TRUE(ui.allScriptsUsed());
  // Learning leaves the source's dataset as it was.
  EXPECT_EQ(source->GetDataSet()->getItemCount(), 300u);
}

TEST_F(ModelTest, LearningWithoutAClassOrCancelledMakesNoDocument) {
  start();
  auto data = generatedDataSet(30);
  data->setNoClass();
  CDSDocument* source = dataSetDocument(std::move(data));
  EXPECT_EQ(CLD_SNMCDoc::LearnFrom(*source, 0), nullptr);
  EXPECT_EQ(CLD_kNNDoc::LearnFrom(*source), nullptr);
  EXPECT_EQ(CLD_RISEDoc::LearnFrom(*source), nullptr);
  // One message for each of the three refusals.
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>(3, "The DataSet must be callibrated"));

  // Feature 3 holds the class in the generated data. With it set again, only the unanswered
  // dialogs stand in the way of learning.
  source->GetDataSet()->setClassIndex(3);
  ui.clearRecords();
  EXPECT_EQ(CLD_SNMCDoc::LearnFrom(*source, 2), nullptr);  // unscripted: cancelled
  EXPECT_EQ(CLD_RISEDoc::LearnFrom(*source), nullptr);
  EXPECT_EQ(ui.dialogsShown().size(), 2u);
  std::vector<CDocument*> models;
  app->GetLDDocuments(models);
  EXPECT_TRUE(models.empty());
}

TEST_F(ModelTest, AFailureWhileLearningIsShownAndLeavesNoDocument) {
  start();
  auto data = generatedDataSet(30);
  // Only one example loses its class value while the data set keeps its class feature, so the
  // check made before learning passes and the error comes up during the learning itself.
  data->getItem(5).sample[3] = vekTest::missing();
  data->valuesChanged();
  CDSDocument* source = dataSetDocument(std::move(data));
  ui.scriptDialogOf<CRiseParams>([](CRiseParams&) { return true; });
  EXPECT_EQ(CLD_RISEDoc::LearnFrom(*source), nullptr);
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Error: an example of the training set has no class"});
  std::vector<CDocument*> models;
  app->GetLDDocuments(models);
  EXPECT_TRUE(models.empty());
  // The wait state entered for learning has to be left on the failing path too.
  EXPECT_EQ(ui.waitDepth(), 0);
}

TEST_F(ModelTest, ClassifyingWritesPredictionsIntoTheDataSetAloneAndRefusesAnotherStructure) {
  start();
  CDSDocument* source = dataSetDocument(generatedDataSet(200));
  CLD_kNNDoc* model = CLD_kNNDoc::LearnFrom(*source);
  ASSERT_NE(model, nullptr);
  vekDataSet& original = *source->GetDataSet();
  const std::vector<double> labels = vekTest::column(original, 3);

  // A copy shares the original's example bodies until it gets private ones.
  vekDataSet copy(original);
  // The copy must receive its own example bodies before predictions are written, or the original's
  // labels would change with it; the next check would show that.
  ASSERT_TRUE(model->ClassifyDataSet(copy));
  EXPECT_EQ(vekTest::column(original, 3), labels);
  const std::vector<double> predicted = vekTest::column(copy, 3);
  int same = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // The written value must equal a direct classification of the same example, taken from the
    // original.
    EXPECT_EQ(predicted[i], model->GetLD()->classify(original.getItem(i).sample));
    same += predicted[i] == labels[i];
  }
  EXPECT_GT(same, 150);

  // One example of a copy: the original keeps its label even where the prediction differs.
  vekDataSet one(original);
  std::size_t wrong = 0;
  while (wrong < labels.size() && predicted[wrong] == labels[wrong]) ++wrong;
  // A wrongly predicted example is needed: with a correct one, a write that reached the original
  // would leave the same label and go unnoticed.
  ASSERT_LT(wrong, labels.size());
  const double expected = model->GetLD()->classify(one.getItem(wrong).sample);
  ASSERT_TRUE(model->ClassifyExample(one, wrong));
  EXPECT_EQ(one.getItem(wrong).sample[3], expected);
  EXPECT_EQ(vekTest::column(original, 3), labels);
  // The set has 200 examples, so index 200 is one past the last and must be refused.
  EXPECT_FALSE(model->ClassifyExample(one, 200));

  // Another structure: nothing is written.
  auto other = vekTest::makeDataSet({vekTest::continuous("x"), vekTest::nominal("kind", {"a", "b", "c"})},
                                    {{1.0, 0.0}}, 1);
  EXPECT_FALSE(model->ClassifyDataSet(*other));
  EXPECT_EQ(other->getItem(0).sample[1], 0.0);
}

TEST_F(ModelTest, KnnAndRiseModelsAreNotStoredAndTheirFilesOpenWithoutAModel) {
  start();
  CDSDocument* source = dataSetDocument(generatedDataSet(60));
  CLD_kNNDoc* knn = CLD_kNNDoc::LearnFrom(*source);
  ASSERT_NE(knn, nullptr);
  writeBytes(path("old.knn"), "kept");
  // The file already exists, so a save that opened it before refusing would have emptied it. The
  // document must not take over the path either.
  EXPECT_FALSE(knn->DoSave(path("old.knn")));
  EXPECT_EQ(readBytes(path("old.knn")), "kept");
  EXPECT_EQ(knn->GetPathName(), "");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "kNN models cannot be stored in a file: nothing was saved to\n" + path("old.knn"));

  for (const char* name : {"old.knn", "old.rise"}) {
    writeBytes(path(name), "");
    ui.clearRecords();
    // The file is empty, yet a document still opens. It reports that it holds no model and then
    // refuses to classify.
    auto* opened = dynamic_cast<CLDDocument*>(app->OpenDocumentFile(path(name)));
    ASSERT_NE(opened, nullptr) << name;
    EXPECT_FALSE(opened->HasModel());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("holds no"), std::string::npos);
    EXPECT_FALSE(opened->ClassifyDataSet(*source->GetDataSet()));
  }
}

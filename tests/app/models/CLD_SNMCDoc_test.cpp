/*
 * Learns a model from a generated dataset, saves it as a compound file and checks the file, the
 * messages the user gets and the model that comes back. Each test calls start() before learn(),
 * which opens the source dataset document and accepts the parameter dialog by script. The tests
 * that compare before and after close the learned model first, then read the file through the
 * application's own open path. The others damage or block the file and check that nothing is lost,
 * or that no document opens.
 */
#include "app/models/CLD_SNMCDoc.h"

#include <algorithm>
#include <cstdlib>

#include "ModelFixture.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CParamListDlg.h"
#include "compoundfile/CompoundFile.h"
#include "learn/snmc/vekSNMCLD.h"
#include "support/FileSizeLimit.h"

namespace {

// Kept in sorted order, because the first test sorts the entry names before comparing. The capital
// M puts ModifiedStructure first in a byte-wise sort.
const std::vector<std::string> sixStreams{"ModifiedStructure", "creator", "metric", "prototypes", "structure",
                                          "transform"};

}  // namespace

class SnmcFileTest : public ModelTest {
 protected:
  CLD_SNMCDoc* learn(int examples, int variant = 0) {
    // The source document is remembered so that a test can classify the very same examples after
    // the model is closed and reopened.
    source = dataSetDocument(generatedDataSet(examples), "garden");
    ui.scriptDialogOf<CParamListDlg>([](CParamListDlg&) { return true; });
    return CLD_SNMCDoc::LearnFrom(*source, variant);
  }
  // Null stands both for a file that did not open and for a document of another type, so the
  // refusal tests also check the messages.
  CLD_SNMCDoc* reopen(const std::string& file) { return dynamic_cast<CLD_SNMCDoc*>(app->OpenDocumentFile(file)); }

  CDSDocument* source = nullptr;
};

TEST_F(SnmcFileTest, ASavedModelListsSixStreamsAndReopensClassifyingAlike) {
  start();
  CLD_SNMCDoc* model = learn(3000);
  ASSERT_NE(model, nullptr);
  const std::string file = path("garden.snmc");
  ASSERT_TRUE(model->DoSave(file));
  EXPECT_FALSE(model->IsModified());
  EXPECT_EQ(model->GetTitle(), "garden.snmc");
  EXPECT_TRUE(ui.messages().empty());
  std::vector<std::string> names = CompoundFileReader(file).entryNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, sixStreams);

  // Reopening a path that is open activates its window: close the model first.
  const std::vector<double> saved = [&] {
    // The labels are taken while the learned model is still open. The source document stays open
    // throughout, so its examples serve both passes in the same order.
    std::vector<double> labels;
    for (const vekExample& example : source->GetDataSet()->items())
      labels.push_back(model->GetLD()->classify(example.sample));
    return labels;
  }();
  model->OnCloseDocument();
  CLD_SNMCDoc* opened = reopen(file);
  ASSERT_NE(opened, nullptr);
  ASSERT_TRUE(opened->HasModel());
  EXPECT_FALSE(opened->IsModified());
  // On a failure i has already been incremented, so the number printed counts the examples from 1.
  std::size_t i = 0;
  for (const vekExample& example : source->GetDataSet()->items())
    EXPECT_EQ(opened->GetLD()->classify(example.sample), saved[i++]) << i;
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SnmcFileTest, ReadersOfCompoundFilesListTheStreams) {
  const int found = std::system("command -v gsf > /dev/null 2>&1");
  // The check comes before start(), so a machine without the tool skips the test without building
  // a workbench.
  if (found != 0) GTEST_SKIP() << "libgsf's command-line tool gsf is not installed";
  start();
  CLD_SNMCDoc* model = learn(90);
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(model->DoSave(path("m.snmc")));
  const std::string listing = path("listing.txt");
  ASSERT_EQ(std::system(("gsf list '" + path("m.snmc") + "' > '" + listing + "'").c_str()), 0);
  const std::string text = readBytes(listing);
  for (const std::string& stream : sixStreams) EXPECT_NE(text.find(stream), std::string::npos) << stream;
}

TEST_F(SnmcFileTest, AFailedSaveNamesTheFileKeepsTheOldOneAndTheMark) {
  start();
  CLD_SNMCDoc* model = learn(600);
  ASSERT_NE(model, nullptr);
  const std::string file = path("kept.snmc");
  writeBytes(file, "the old model");
  {
    // The limit applies only inside the braces, so reading the file back and the second save run
    // without it.
    const FileSizeLimit limit(512);
    EXPECT_FALSE(model->DoSave(file));
  }
  // The target already held other content. A save that emptied or overwrote it before failing
  // would show up here.
  EXPECT_EQ(readBytes(file), "the old model");
  EXPECT_TRUE(model->IsModified());
  ASSERT_EQ(ui.messages().size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this is a "begins
  // with" test. The reason after the line break is left open.
  EXPECT_EQ(ui.messages()[0].text.rfind("The model was not saved to " + file + ":\n", 0), 0u);
  EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Error);

  // Without this the first failure's message would be counted again below.
  ui.clearRecords();
  EXPECT_FALSE(model->DoSave(path("no/such/folder/m.snmc")));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].text.find(path("no/such/folder/m.snmc")), std::string::npos);
}

TEST_F(SnmcFileTest, AVariantIsSavedWithAWarningAndReopensInTheDefaultForm) {
  start();
  CLD_SNMCDoc* model = learn(150, 1);
  // Saving a variant other than 0 succeeds, but with one warning. The form is not kept: the file
  // reopens as variant 0.
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(model->DoSave(path("typ.snmc")));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Warning);
  EXPECT_NE(ui.messages()[0].text.find("default"), std::string::npos);
  model->OnCloseDocument();
  CLD_SNMCDoc* opened = reopen(path("typ.snmc"));
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetSNMCLD()->getVariant(), 0);
}

TEST_F(SnmcFileTest, AFileWithoutAStreamOrNotACompoundFileDoesNotOpen) {
  start();
  CLD_SNMCDoc* model = learn(90);
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(model->DoSave(path("whole.snmc")));
  // The complete file is the source of the streams; each round copies five of the six into a new
  // file, so the absent stream is the one difference in content that is intended.
  const CompoundFileReader whole(path("whole.snmc"));
  for (const char* left : {"creator", "metric", "prototypes"}) {
    const std::string file = path(std::string("without-") + left + ".snmc");
    CompoundFileWriter writer(file);
    for (const std::string& stream : sixStreams)
      if (stream != left) writer.writeStream(stream, whole.readStream(stream));
    writer.commit();
    // Cleared each round, so exactly one message must come from this opening.
    ui.clearRecords();
    EXPECT_EQ(reopen(file), nullptr) << left;
    ASSERT_EQ(ui.messages().size(), 1u) << left;
    EXPECT_NE(ui.messages()[0].text.find(std::string("has no stream \"") + left + "\""), std::string::npos)
        << ui.messages()[0].text;
  }
  writeBytes(path("text.snmc"), "not a compound file");
  ui.clearRecords();
  EXPECT_EQ(reopen(path("text.snmc")), nullptr);
  EXPECT_EQ(ui.messages().size(), 1u);
  // The refused files must leave no document behind. The learned model was never closed, so it is
  // the one that remains.
  std::vector<CDocument*> models;
  app->GetLDDocuments(models);
  EXPECT_EQ(models.size(), 1u);  // the learned one
}

TEST_F(SnmcFileTest, ThePrototypesOpenAsADataSetDocument) {
  start();
  CLD_SNMCDoc* model = learn(120);
  ASSERT_NE(model, nullptr);
  // With a null second argument the command runs; below, a CCmdUI is passed to ask whether a
  // command is enabled.
  ASSERT_TRUE(model->OnCmdMsg(cmd::Prototypes, nullptr));
  const auto filled = app->GetDataSetDocumentsWithData();
  // The source dataset comes first and the prototypes second, with one example for each prototype.
  ASSERT_EQ(filled.size(), 2u);
  CDSDocument* prototypes = filled[1];
  EXPECT_EQ(prototypes->GetTitle(), "SNMC Learned Data - Prototypes");
  EXPECT_EQ(prototypes->GetDataSet()->getItemCount(),
            static_cast<std::size_t>(model->GetSNMCLD()->getPrototypeCount()));
  EXPECT_FALSE(prototypes->IsTestDocument());
  CCmdUI clusterize(cmd::Clusterize);
  EXPECT_TRUE(model->OnCmdMsg(cmd::Clusterize, &clusterize));
  EXPECT_TRUE(clusterize.IsEnabled());
}

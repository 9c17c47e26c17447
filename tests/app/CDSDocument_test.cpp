/*
 * Runs the dataset document through opening, saving, refusal and creation, with real files on disk
 * and a scripted user whose messages are recorded. A dataset lives either in a text pair, ".name"
 * and ".data", or in one compound file with the streams "name" and "data", and the tests move it
 * between the two and compare bytes with the example. Failure tests check the message together
 * with what must survive: the old file, the path and the modified mark. The application has to be
 * started before a document is opened or created. The last tests cover windows, command states and
 * two documents competing for one file.
 */
#include "app/CDSDocument.h"

#include "AppFixture.h"
#include "app/CBrannView.h"
#include "compoundfile/CompoundFile.h"
#include "dataset/TSHistogram.h"
#include "docview/CommandIds.h"
#include "support/SmallFileSystem.h"

TEST_F(AppTest, OpensTheExamplePairAndNamesTheDataSetByItsBase) {
  start();
  CDSDocument* document = open(copyExample("orchard"));
  ASSERT_NE(document, nullptr);
  const vekDataSet& data = *document->GetDataSet();
  // The name is the file's base in upper case, without folder or extension: "orchard.name" gives
  // "ORCHARD".
  EXPECT_EQ(data.getName(), "ORCHARD");
  EXPECT_EQ(data.getItemCount(), 30u);
  EXPECT_EQ(data.getFeatureCount(), 5);
  EXPECT_TRUE(data.isCalibrated());
  EXPECT_EQ(document->GetTitle(), "orchard.name");
  EXPECT_EQ(document->GetPathName(), path("orchard.name"));
  EXPECT_EQ(document->GetCurrentExample(), -1);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(document->GetDocTemplate(), app->GetTextTemplate());
  EXPECT_TRUE(ui.messages().empty());

  // The histogram table describes the dataset as read: a row per feature, ten bins and the
  // missing bin for a continuous one, one per code and the missing bin for a nominal one.
  const TSHistogram* table = document->GetHistogram();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->getData().size(), 5u);
  // Ten bins and the missing bin make 11. Feature 3 is nominal with three codes, so its row has 3
  // + 1 = 4 cells.
  EXPECT_EQ(table->getData()[0].size(), 11u);
  EXPECT_EQ(table->getData()[3].size(), 4u);
  // Rows stand for features, not examples, so removing an example leaves five of them.
  document->GetDataSet()->removeItem(std::size_t{0});
  EXPECT_EQ(document->GetHistogram()->getData().size(), 5u);
  auto other = std::make_unique<vekDataSet>();
  document->SetDataSet(std::move(other));
  // The new dataset has no features, so a table that still had five rows would belong to the
  // replaced one. The table is fetched again instead of being read through the earlier pointer.
  EXPECT_TRUE(document->GetHistogram()->getData().empty());
}

TEST_F(AppTest, OnlyTheFinalExtensionCountsAndTheFilesKeepTheirCase) {
  start();
  // A folder with ".names" in it, and partner files in other cases.
  const std::string base = path("a.names/Iris");
  fs::create_directories(path("a.names"));
  fs::copy_file(examplePair(".name"), base + ".NAME");
  fs::copy_file(examplePair(".data"), base + ".Data");
  // Only ".NAME" is given, so the document has to find ".Data" itself, although its case matches
  // neither ".data" nor ".DATA".
  CDSDocument* document = open(base + ".NAME");
  // The message list is tested first, because indexing an empty one would crash while the failure
  // is being reported.
  ASSERT_NE(document, nullptr) << (ui.messages().empty() ? "" : ui.messages()[0].text);
  EXPECT_EQ(document->GetDataSet()->getName(), "IRIS");
  EXPECT_EQ(document->GetDataSet()->getItemCount(), 30u);

  // The routine reads the pair from the examples file as well.
  auto other = std::make_unique<CDSDocument>();
  other->SetDataSet(std::make_unique<vekDataSet>());
  EXPECT_TRUE(other->ReadTextFiles(base + ".Data"));
  EXPECT_EQ(other->GetDataSet()->getItemCount(), 30u);
}

TEST_F(AppTest, ATextPairSavesBackByteForByteAndAsACompoundFileWithTheSameStreams) {
  start();
  const std::string file = copyExample("orchard");
  CDSDocument* document = open(file);
  ASSERT_NE(document, nullptr);
  // Marked by hand, so that the cleared flag after the save is the work of the save.
  document->SetModifiedFlag();
  ASSERT_TRUE(document->DoFileSave());
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(readBytes(file), readBytes(examplePair(".name")));
  EXPECT_EQ(readBytes(path("orchard.data")), readBytes(examplePair(".data")));

  // The extension selects the format. This save also moves the document to the new path, so a
  // later plain save would go to the compound file.
  ASSERT_TRUE(document->DoSave(path("orchard.tsrds")));
  EXPECT_EQ(document->GetPathName(), path("orchard.tsrds"));
  const CompoundFileReader compound(path("orchard.tsrds"));
  EXPECT_EQ(compound.entryNames(), (std::vector<std::string>{"data", "name"}));
  EXPECT_EQ(compound.readStream("name"), readBytes(examplePair(".name")));
  EXPECT_EQ(compound.readStream("data"), readBytes(examplePair(".data")));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(AppTest, ACompoundFileReadsAsUnknownAndSavesBackByteForByte) {
  start();
  CDSDocument* source = open(copyExample("orchard"));
  ASSERT_TRUE(source && source->DoSave(path("kept.tsrds"), false));
  // With no document left open, the next open has to build its dataset from the file.
  app->GetDocManager()->CloseAllDocuments();

  CDSDocument* document = open(path("kept.tsrds"));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetDocTemplate(), app->GetStorageTemplate());
  const vekDataSet& data = *document->GetDataSet();
  // A text pair takes its name from the file, but a compound file reads as "unknown" whatever it
  // is called, here "kept".
  EXPECT_EQ(data.getName(), "unknown");
  EXPECT_EQ(data.getItemCount(), 30u);
  EXPECT_EQ(data.getClassIndex(), 4);
  // The class, feature 4, is not part of the order; the other four features are, in file order.
  EXPECT_EQ(data.getFeatures().getOrder().indices(), (std::vector<int>{0, 1, 2, 3}));

  const std::string before = readBytes(path("kept.tsrds"));
  ASSERT_TRUE(document->DoSave(path("again.tsrds")));
  EXPECT_EQ(readBytes(path("again.tsrds")), before);
  // Under a ".name" name the compound dataset becomes a text pair.
  ASSERT_TRUE(document->DoSave(path("Plain.name")));
  EXPECT_EQ(readBytes(path("Plain.name")), readBytes(examplePair(".name")));
  EXPECT_EQ(readBytes(path("Plain.data")), readBytes(examplePair(".data")));
}

TEST_F(AppTest, FilesThatCannotBeReadAreRefusedWithTheirReason) {
  start();
  writeBytes(path("text.tsrds"), "#attributes\n");
  {
    // The block ends the writer's life before the file is opened for reading. With only "name"
    // written, the file is a valid compound file that lacks one stream.
    CompoundFileWriter half(path("half.tsrds"));
    half.writeStream("name", readBytes(examplePair(".name")));
    half.commit();
  }
  EXPECT_EQ(open(path("text.tsrds")), nullptr);
  EXPECT_EQ(open(path("half.tsrds")), nullptr);
  EXPECT_EQ(open(path("missing.name")), nullptr);
  writeBytes(path("bad.name"), "no attributes here\n");
  // The partner file exists, though empty, so the refusal is about the missing #attributes
  // statement and not about a file that cannot be opened.
  writeBytes(path("bad.data"), "");
  EXPECT_EQ(open(path("bad.name")), nullptr);
  // Four refused files give exactly four messages, in the order of the opens; a second message for
  // one failure would break the comparison.
  EXPECT_EQ(ui.messageTexts(), (std::vector<std::string>{
                                   "The file " + path("text.tsrds") + "\nis not a compound file.",
                                   "The compound file " + path("half.tsrds") + "\nhas no stream \"data\".",
                                   "Error opening the NAME-file",
                                   "Error reading the files:\nNo #attributes statement found",
                               }));
  // A refused open must also take back the document and the window it may have begun.
  EXPECT_EQ(app->GetDocManager()->GetOpenDocumentCount(), 0);
  EXPECT_TRUE(main().GetChildFrames().empty());
}

TEST_F(AppTest, AFailedSaveShowsWhyKeepsTheModifiedMarkAndTheOldFile) {
  start();
  const std::string file = copyExample("orchard");
  CDSDocument* document = open(file);
  ASSERT_NE(document, nullptr);
  document->SetModifiedFlag();
  // The folder does not exist, so both formats fail before there is a file to write to, each with
  // its own message.
  EXPECT_FALSE(document->DoSave(path("no/such/folder/x.tsrds")));
  EXPECT_FALSE(document->DoSave(path("no/such/folder/x.name")));
  EXPECT_EQ(ui.messageTexts(), (std::vector<std::string>{
                                   "Cannot create the compound file " + path("no/such/folder/x.tsrds") + ":\nNo such file or directory",
                                   "Error opening the NAME-file\n" + path("no/such/folder/x.name") + "\nNo such file or directory",
                               }));
  EXPECT_TRUE(document->IsModified());
  // A failed save must not adopt the new path, or the next plain save would go to the place that
  // just failed.
  EXPECT_EQ(document->GetPathName(), file);
  // A pair whose examples file cannot be replaced.
  fs::remove(path("orchard.data"));
  // A directory with something in it cannot be replaced by a file. Unlike a write-protected file,
  // it stops the save even when the tests run as root.
  fs::create_directories(path("orchard.data/inside"));
  EXPECT_FALSE(document->DoFileSave());
  EXPECT_EQ(ui.messageTexts().back(), "Error writing the DATA-file\n" + path("orchard.data") + "\nIs a directory");
  EXPECT_TRUE(fs::is_directory(path("orchard.data/inside")));
  EXPECT_TRUE(document->IsModified());
}

TEST_F(AppTest, ASaveOnAFullDiskSaysWhyAndKeepsTheOldFile) {
  const SmallFileSystem disk("64k");
  if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here (it takes root)";
  start();
  auto data = std::make_unique<vekDataSet>();
  data->getFeatures().addFeature("x", 0, 1.0);
  for (int i = 0; i < 20000; ++i) {  // about 200 KB of examples text
    vekSample sample(1);
    // Dividing by 7 gives most values a long fraction, such as 1000.142857 for i = 1, which makes
    // the text far larger than the 64k disk. The save therefore fails while writing, not when the
    // file is created.
    sample[0] = 1000.0 + i / 7.0;
    data->addItemNoCheck(sample, 1.0);
  }
  CDSDocument* document = CDSDocument::CreateDataSetDocument("big", data, false);
  ASSERT_NE(document, nullptr);
  struct Case {
    std::string file, message;
  };
  const Case cases[] = {
      {disk.file("big.tsrds"),
       "Error writing the stream \"data\" of " + disk.file("big.tsrds") + ":\nNo space left on device"},
      {disk.file("big.name"), "Error writing the DATA-file\n" + disk.file("big.data") + "\nNo space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ui.clearRecords();
    // An earlier file under the target name shows whether the save touches it before the new
    // content is complete.
    writeBytes(c.file, "old");
    EXPECT_FALSE(document->DoSave(c.file));
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(readBytes(c.file), "old");
    EXPECT_TRUE(document->IsModified());
    fs::remove(c.file);
    // With the old file removed the folder must be empty: a failed save may leave neither a
    // partial file nor a "big.data" behind. Leftovers would also take space from the next case.
    EXPECT_TRUE(fs::is_empty(disk.folder().path()));
  }
}

TEST_F(AppTest, ADocumentMadeByFileNewHasNoDataSetAndCannotBeSaved) {
  start();
  ui.scriptChoice([](const std::string&, const std::vector<std::string>&) { return 2; });  // DataFile
  app->ExecuteCommand(cmd::FileNew);
  // An assertion, because the next line takes the first element.
  ASSERT_EQ(app->GetTextTemplate()->GetDocuments().size(), 1u);
  auto* document = dynamic_cast<CDSDocument*>(app->GetTextTemplate()->GetDocuments()[0]);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetDataSet(), nullptr);
  EXPECT_EQ(document->GetHistogram(), nullptr);
  EXPECT_EQ(document->GetTitle(), "Grid1");
  EXPECT_FALSE(commandEnabled(cmd::FileSave));
  EXPECT_FALSE(commandEnabled(cmd::FileSaveAs));
  EXPECT_TRUE(commandEnabled(cmd::FileClose));
  // Called directly, past the disabled menu commands, to show that the save itself refuses when
  // there is no dataset.
  EXPECT_FALSE(document->OnSaveDocument(path("x.tsrds")));
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"There is no dataset to save."});
  EXPECT_TRUE(app->GetDataSetDocumentsWithData().empty());
  auto* view = dynamic_cast<CBrannView*>(document->GetViews().at(0));
  ASSERT_NE(view, nullptr);
  // The view has to cope with a null dataset and show an empty grid.
  EXPECT_EQ(view->GetRowCount(), 0);
  EXPECT_EQ(view->GetColCount(), 0);
}

TEST_F(AppTest, CreateDataSetDocumentOpensANewModifiedWindow) {
  start();
  auto data = std::make_unique<vekDataSet>();
  data->getFeatures().addFeature("x", 0, 1.0);
  // CreateDataSetDocument takes the pointer by reference and empties it, so the address is noted
  // first to check that the document holds this very object and not a copy.
  vekDataSet* raw = data.get();
  CDSDocument* document = CDSDocument::CreateDataSetDocument("source - Transformed", data, false);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(document->GetDataSet(), raw);
  EXPECT_EQ(document->GetTitle(), "source - Transformed");
  EXPECT_TRUE(document->IsModified());
  // No path yet, and marked modified: the data exists only in memory until it is saved under a
  // name.
  EXPECT_TRUE(document->GetPathName().empty());
  EXPECT_FALSE(document->IsTestDocument());
  EXPECT_EQ(document->GetDocTemplate(), app->GetStorageTemplate());
  ASSERT_EQ(document->GetFrames().size(), 1u);
  EXPECT_EQ(document->GetFrames()[0]->GetWindowText(), "source - Transformed");
  EXPECT_EQ(main().MDIGetActive(), document->GetFrames()[0]);

  auto test = std::make_unique<vekDataSet>();
  CDSDocument* tested = CDSDocument::CreateDataSetDocument("t", test, true);
  ASSERT_NE(tested, nullptr);
  EXPECT_TRUE(tested->IsTestDocument());
  // The test flag also decides the template, so test documents are listed apart from those made
  // with false.
  EXPECT_EQ(tested->GetDocTemplate(), app->GetTestTemplate());
}

TEST_F(AppTest, OpeningAnOpenPathActivatesItsWindow) {
  start();
  const std::string file = copyExample("orchard");
  CDSDocument* first = open(file);
  auto data = std::make_unique<vekDataSet>();
  CDSDocument::CreateDataSetDocument("other", data, false);
  // The other window must be in front first; otherwise the activation check below would pass
  // without the open doing anything.
  ASSERT_NE(main().MDIGetActive()->GetActiveDocument(), first);
  fs::remove(file);  // not read again
  EXPECT_EQ(open(file), first);
  EXPECT_EQ(main().MDIGetActive()->GetActiveDocument(), first);
  EXPECT_TRUE(ui.messages().empty());
}

namespace {

// A document with one command of each kind, as the dataset commands register theirs.
class CommandDocument : public CDSDocument {
 public:
  CommandDocument() {
    OnDataSetCommand(40001, [this] { ++runs; });
    OnClassCommand(40002, [this] { ++runs; });
  }
  // Passing a CCmdUI asks for the command's state without running it. The tests pass nullptr
  // instead when they want the command to run.
  bool enabled(unsigned id) {
    CCmdUI state(id);
    OnCmdMsg(id, &state);
    return state.IsEnabled();
  }
  int runs = 0;
};

}  // namespace

TEST_F(AppTest, DataSetCommandsNeedADataSetAndClassCommandsAClass) {
  start();
  CommandDocument document;
  EXPECT_FALSE(document.enabled(40001));
  EXPECT_FALSE(document.enabled(40002));
  // Sent without asking for the state first: a command whose condition is not met must not run
  // even when it arrives directly.
  document.OnCmdMsg(40001, nullptr);
  document.OnCmdMsg(40002, nullptr);
  EXPECT_EQ(document.runs, 0);

  document.SetDataSet(std::make_unique<vekDataSet>());
  document.GetDataSet()->getFeatures().addFeature("c", vekFeatureAttr::Nominal, 1.0);
  EXPECT_TRUE(document.enabled(40001));
  // A nominal feature alone is not a class; the class command becomes available only once
  // setClassIndex names the feature.
  EXPECT_FALSE(document.enabled(40002));
  document.GetDataSet()->setClassIndex(0);
  EXPECT_TRUE(document.enabled(40002));
  document.OnCmdMsg(40001, nullptr);
  document.OnCmdMsg(40002, nullptr);
  // Both handlers raise the same counter, so 2 stands for the two commands just sent and confirms
  // that the earlier attempts added nothing.
  EXPECT_EQ(document.runs, 2);
}

TEST_F(AppTest, SaveAsOntoTheFileOfAnotherOpenDocumentIsRefused) {
  start();
  CDSDocument* holder = open(copyExample("a"));
  CDSDocument* other = open(copyExample("b"));
  // The save moves the holder to "a.tsrds", and that makes the file one that is open in another
  // window.
  ASSERT_TRUE(holder && other && holder->DoSave(path("a.tsrds")));
  const std::string held = readBytes(path("a.tsrds"));
  other->SetModifiedFlag();
  ui.chooseFileName(path("a.tsrds"));  // the file dialog has asked about overwriting
  app->ExecuteCommand(cmd::FileSaveAs);
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{path("a.tsrds") + "\nis open in another window. Save under "
                                                                           "another name, or close that window first."});
  // The refusal comes before anything changes: the document keeps its path and modified mark, and
  // the holder's file its bytes.
  EXPECT_EQ(other->GetPathName(), path("b.name"));
  EXPECT_TRUE(other->IsModified());
  EXPECT_EQ(readBytes(path("a.tsrds")), held);
  ui.clearRecords();
  ASSERT_TRUE(other->DoSave(path("b.name")));  // its own file saves as before
  EXPECT_TRUE(ui.messages().empty());
}

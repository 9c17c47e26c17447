// Splitting, appending, extracting, duplicating and the structure of a dataset document.
#include "PrepFixture.h"
#include "app/dialogs/CExampleMovingDialogs.h"
#include "app/dialogs/CFeaturesDlg.h"
#include "evaluate/vekSplitter.h"
#include "runtime/CrtRandom.h"

namespace {

// Gives one feature's values as display texts in item order. Texts can be compared between
// datasets that store the same value under different codes, which the raw numbers cannot.
std::vector<std::string> valueTexts(const vekDataSet& data, vekFeatureIndex feature) {
  std::vector<std::string> texts;
  for (const auto& item : data.items())
    texts.push_back(
        data.getFeatures().getFeature(feature)->formatValue(item.sample[static_cast<std::size_t>(feature)]));
  return texts;
}

}  // namespace

TEST_F(PrepTest, AnUnconditionalSplitOpensATrainAndATestDocumentAsTheSplitterCuts) {
  // The library's cut with the same seed.
  crt::srand(7);
  // Empty datasets with the same features, for the splitter to fill; the unique_ptrs keep
  // ownership while split gets plain pointers.
  auto train = std::unique_ptr<vekDataSet>(data().copyStructure());
  auto test = std::unique_ptr<vekDataSet>(data().copyStructure());
  vekStratifiedSplitter().split(data(), {train.get(), test.get()}, {0.7, 0.3});

  // Seeding again rewinds the generator to where the library's cut began. The command then has to
  // draw the same sequence, so an additional draw before its split would change which examples go
  // where.
  crt::srand(7);
  ui.scriptDialogOf<CDataSetDplitDlg>([](CDataSetDplitDlg& d) {
    EXPECT_EQ(d.examples, 30u);
    // The dialog proposes two thirds as a percentage; the entry of 70 replaces it.
    EXPECT_EQ(d.entry, "66.6667");
    d.entry = "70";
    // Asks for a second document with what the first part leaves over, here the 30% that becomes
    // the test document.
    d.generateRest = true;
    d.splitter = CDataSetDplitDlg::Stratified;
    return true;
  });
  run(cmd::SplitUnconditionally);
  CDSDocument* first = titled("orchard.name : Train(70%)");
  CDSDocument* second = titled("orchard.name : Test(30%)");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(first->IsTestDocument());
  EXPECT_TRUE(second->IsTestDocument());
  // 70% of 30 examples is 21, and the rest is 9.
  EXPECT_EQ(first->GetDataSet()->getItemCount(), 21u);
  EXPECT_EQ(second->GetDataSet()->getItemCount(), 9u);
  EXPECT_EQ(textOf(*first->GetDataSet()), textOf(*train));
  EXPECT_EQ(textOf(*second->GetDataSet()), textOf(*test));
  // The parts have bodies of their own; the document's dataset is unchanged.
  EXPECT_TRUE(first->GetDataSet()->getItem(0).sample.isUnique());
  EXPECT_EQ(data().getItemCount(), 30u);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(PrepTest, SplitSharesAtTheEdgesGiveEmptyParts) {
  // The same entry means different things depending on unit, so each case names both along with
  // the size and title they should give.
  struct Case {
    const char* entry;
    int unit;
    std::size_t trainSize;
    const char* trainTitle;
  };
  // 0 percent takes none; a share of 1 takes all 30; 9 examples are 9/30, so the title says 30%.
  // The title shows a percentage whatever the unit of the entry.
  for (const Case c : {Case{"0", CDataSetDplitDlg::Percent, 0, "orchard.name : Train(0%)"},
                       Case{"1", CDataSetDplitDlg::Share, 30, "orchard.name : Train(100%)"},
                       Case{"9", CDataSetDplitDlg::Examples, 9, "orchard.name : Train(30%)"}}) {
    SCOPED_TRACE(c.entry);
    ui.scriptDialogOf<CDataSetDplitDlg>([&](CDataSetDplitDlg& d) {
      d.entry = c.entry;
      d.unit = c.unit;
      d.generateRest = true;
      return true;
    });
    run(cmd::SplitUnconditionally);
    CDSDocument* first = titled(c.trainTitle);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDataSet()->getItemCount(), c.trainSize);
    // Closes the parts of this round, so that the next one starts from the orchard document alone
    // and the final count is not inflated.
    for (CDSDocument* d : app->GetDataSetDocumentsWithData())
      if (d != document) d->OnCloseDocument();
  }
  // A dataset without examples splits into two empty parts.
  data().clearItems();
  ui.scriptDialogOf<CDataSetDplitDlg>([](CDataSetDplitDlg& d) {
    d.unit = CDataSetDplitDlg::Examples;
    d.entry = "0";
    d.generateRest = true;
    return true;
  });
  run(cmd::SplitUnconditionally);
  // The orchard document plus two parts, both created although neither has an example.
  EXPECT_EQ(documentCount(), 3u);
  EXPECT_TRUE(ui.unexpected().empty());
}

TEST_F(PrepTest, AConditionalSplitTakesEachClassShare) {
  // Counts the examples per class text beforehand; feature 4 is the class.
  std::map<std::string, int> sizes;
  for (const auto& text : valueTexts(data(), 4)) ++sizes[text];
  ui.scriptDialogOf<CClassSplitDlg>([&](CClassSplitDlg& d) {
    EXPECT_EQ(d.rows.size(), 3u);
    for (auto& row : d.rows) {
      EXPECT_EQ(row.size, sizes[row.classText]);
      // A percentage above 100 acts as 100: all ripe examples go to the training part once, none
      // twice. The classes at 0 go wholly to the rest.
      row.percent = row.classText == "ripe" ? "150" : "0";
    }
    d.generateRest = true;
    return true;
  });
  run(cmd::SplitConditionally);
  CDSDocument* train = titled("orchard.name : Train");
  CDSDocument* test = titled("orchard.name : Test");
  ASSERT_NE(train, nullptr);
  ASSERT_NE(test, nullptr);
  EXPECT_TRUE(test->IsTestDocument());
  EXPECT_EQ(valueTexts(*train->GetDataSet(), 4), std::vector<std::string>(sizes["ripe"], "ripe"));
  EXPECT_EQ(test->GetDataSet()->getItemCount(), 30u - sizes["ripe"]);
}

TEST_F(PrepTest, AppendTakesAnotherDataSetOfTheSameStructureByItsTexts) {
  // No other document is open yet, so there is nothing to choose from and a message takes the
  // place of the dialog.
  ui.answerMessage(MessageAnswer::Ok);
  run(cmd::AppendDataSet);
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"There are no datasets with similar structure!"});

  // A dataset of another structure is not offered.
  auto narrower = std::unique_ptr<vekDataSet>(data().clone());
  narrower->removeLastFeature();
  CDSDocument::CreateDataSetDocument("narrow", narrower);
  CDSDocument* other = openReordered("other");
  ASSERT_NE(other, nullptr);
  // Built before the command runs, since appending changes this dataset and closes the other
  // document. The expected result is the present colours followed by the other dataset's, in
  // order.
  const auto expectedColours = [&] {
    auto texts = valueTexts(data(), 3);
    const auto more = valueTexts(*other->GetDataSet(), 3);
    texts.insert(texts.end(), more.begin(), more.end());
    return texts;
  }();
  ui.scriptDialogOf<CSelectDSDlg>([&](CSelectDSDlg& d) {
    // Exactly one candidate: neither the four-column dataset nor the current document is offered.
    EXPECT_EQ(d.candidates, std::vector<CDSDocument*>{other});
    d.deleteSelected = true;
    return true;
  });
  run(cmd::AppendDataSet);
  EXPECT_EQ(valueTexts(data(), 3), expectedColours);
  // The class text survives the append, whichever code it had in the other dataset.
  EXPECT_EQ(valueTexts(data(), 4).back(), "overripe");
  EXPECT_EQ(titled("other.name"), nullptr);  // closed
  EXPECT_TRUE(document->IsModified());
  // Only the rows changed, so the views get a values hint and not a structure hint.
  EXPECT_EQ(recorder.hints, std::vector<long>{CDSDocument::HintValuesChanged});
}

TEST_F(PrepTest, ExtractedClassesGoToANewDocumentMadeByTheDialog) {
  ui.scriptDialogOf<CMoveExamples>([](CMoveExamples& d) {
    // The position in this list is the class code, so selecting code 1 below means "ripe".
    EXPECT_EQ(d.classTexts, (std::vector<std::string>{"unripe", "ripe", "overripe"}));
    d.mode = CDestinationChoice::NewDataSet;
    d.newTitle = "x";
    EXPECT_FALSE(d.Validate());  // a title of one character
    d.newTitle = "ripe ones";
    EXPECT_FALSE(d.Validate());  // no class chosen
    d.selectedCodes = {1};
    d.removeFromCurrent = true;
    return true;
  });
  run(cmd::ExtractClasses);
  CDSDocument* extracted = titled("ripe ones");
  ASSERT_NE(extracted, nullptr);
  EXPECT_EQ(documentCount(), 2u);
  const auto moved = valueTexts(*extracted->GetDataSet(), 4);
  // Needed because the next check compares with moved.size() copies of "ripe" and would pass for
  // an empty result too.
  EXPECT_FALSE(moved.empty());
  EXPECT_EQ(moved, std::vector<std::string>(moved.size(), "ripe"));
  // With removal on, the examples are moved: what the new document gained is missing here, and so
  // both documents count as modified.
  EXPECT_EQ(data().getItemCount(), 30u - moved.size());
  EXPECT_TRUE(extracted->IsModified());
  EXPECT_TRUE(document->IsModified());
}

TEST_F(PrepTest, InPlaceCommandsDoNotReachDataSetsSharingTheExamples) {
  // Extracting without removal leaves the copied examples shared between the two datasets.
  ui.scriptDialogOf<CMoveExamples>([](CMoveExamples& d) {
    d.mode = CDestinationChoice::NewDataSet;
    d.newTitle = "all";
    // All three codes select the whole dataset. Removal is not switched on, so this document keeps
    // its examples as well.
    d.selectedCodes = {0, 1, 2};
    return true;
  });
  run(cmd::ExtractClasses);
  CDSDocument* copy = titled("all");
  ASSERT_NE(copy, nullptr);
  // Taken before the in-place commands, as the reference that the copy must still match
  // afterwards.
  const std::string copyText = textOf(*copy->GetDataSet());
  ui.answerMessage(MessageAnswer::No);
  run(cmd::ZTransform);
  // The same buttons mean different things: No to the transform's question works in place, while
  // here Yes confirms the deletion.
  ui.answerMessage(MessageAnswer::Yes);
  run(cmd::RemoveLastColumn);
  // Shows that the commands did change this dataset, so the unchanged copy below means something.
  EXPECT_EQ(data().getFeatureCount(), 4);
  EXPECT_EQ(textOf(*copy->GetDataSet()), copyText);
}

TEST_F(PrepTest, InPlaceChangesDropTheStatisticsAndTheClassIndex) {
  // Reading the statistic and the label count first makes the dataset work them out for the old
  // values; the later checks fail if those results are still in use after a change.
  const double maxBefore = data().getStatistic(1, 0)[0];
  EXPECT_EQ(data().getLabelCount(), 3);
  ui.answerMessage(MessageAnswer::No);
  run(cmd::MaxRangeTransform);
  EXPECT_EQ(data().getStatistic(1, 0)[0], 1.0);
  // Had the value been 1 from the start, the check above could not tell a fresh statistic from a
  // stale one.
  EXPECT_NE(maxBefore, 1.0);

  // The structure dialog makes colour the class: the class index follows.
  ui.scriptDialogOf<CFeaturesDlg>([](CFeaturesDlg& d) {
    EXPECT_TRUE(d.SelectRow(3));
    EXPECT_EQ(d.nameText, "colour");
    d.SetState(CFeaturesDlg::Label);
    return true;
  });
  run(cmd::Structure);
  EXPECT_EQ(data().getClassIndex(), 3);
  EXPECT_EQ(data().getClassIndexMap().feature, 3);
  // Colour, now the class, has left the feature order, and the former class at index 4 has joined
  // it.
  EXPECT_EQ(data().getFeatures().getOrder().indices(), (std::vector<vekFeatureIndex>{0, 1, 2, 4}));
  // One structure hint for each of the two commands.
  EXPECT_EQ(recorder.hints, (std::vector<long>{CDSDocument::HintStructure, CDSDocument::HintStructure}));
  // A stratified split now works on the new classes.
  ui.scriptDialogOf<CDataSetDplitDlg>([](CDataSetDplitDlg& d) {
    d.splitter = CDataSetDplitDlg::Stratified;
    return true;
  });
  run(cmd::SplitUnconditionally);
  // The rest was not asked for, so the split adds a single document.
  EXPECT_EQ(documentCount(), 2u);
}

TEST_F(PrepTest, TheStructureDialogWritesBackOnlyOnOK) {
  const std::string before = textOf(data());
  ui.scriptDialogOf<CFeaturesDlg>([](CFeaturesDlg& d) {
    d.nameText = "renamed";
    // The edits are made and then dropped by returning false, so they must not touch the dataset
    // while the dialog is open.
    d.SetState(CFeaturesDlg::Hidden);
    return false;
  });
  run(cmd::Structure);
  EXPECT_EQ(textOf(data()), before);
  EXPECT_FALSE(document->IsModified());
  ui.scriptDialogOf<CFeaturesDlg>([](CFeaturesDlg& d) {
    // No row is selected here, so the edit goes to the one the dialog starts on, feature 0.
    d.nameText = "renamed";
    d.weightText = "0.5";
    return true;
  });
  run(cmd::Structure);
  EXPECT_EQ(data().getFeatures().getFeature(0)->getName(), "renamed");
  EXPECT_EQ(data().getFeatures().getFeature(0)->getWeight(), 0.5);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(recorder.hints, std::vector<long>{CDSDocument::HintStructure});
}

TEST_F(PrepTest, DuplicateAndRemoveLastColumn) {
  run(cmd::DuplicateDataSet);
  CDSDocument* duplicate = titled("orchard.name(1)");
  ASSERT_NE(duplicate, nullptr);
  EXPECT_FALSE(duplicate->IsTestDocument());
  EXPECT_EQ(textOf(*duplicate->GetDataSet()), textOf(data()));
  // Writes into the duplicate to show that its examples have bodies of their own.
  duplicate->GetDataSet()->getItem(0).sample[0] = 99;
  EXPECT_NE(data().getItem(0).sample[0], 99);

  // A duplicate of a test document is a test document.
  auto empty = std::unique_ptr<vekDataSet>(data().copyStructure());
  // The last argument makes it a test document; the command below is sent to this document, not to
  // the fixture's.
  CDSDocument* test = CDSDocument::CreateDataSetDocument("t", empty, true);
  run(cmd::DuplicateDataSet, test);
  ASSERT_NE(titled("t(1)"), nullptr);
  EXPECT_TRUE(titled("t(1)")->IsTestDocument());

  ui.answerMessage(MessageAnswer::No);
  run(cmd::RemoveLastColumn);
  EXPECT_EQ(data().getFeatureCount(), 5);
  EXPECT_EQ(ui.messages().back().text,
            "This operation will permanently delete the last column in the dataset!\nDo you want to proceed?");
  ui.answerMessage(MessageAnswer::Yes);
  run(cmd::RemoveLastColumn);
  EXPECT_EQ(data().getFeatureCount(), 4);
  // The removed column was the class, so the dataset is left without one.
  EXPECT_FALSE(data().isCalibrated());
  EXPECT_TRUE(document->IsModified());
  // A single hint for two runs: the declined one told the views nothing.
  EXPECT_EQ(recorder.hints, std::vector<long>{CDSDocument::HintStructure});
}

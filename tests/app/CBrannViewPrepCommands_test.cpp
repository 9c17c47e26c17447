/*
 * Checks the commands that clean or reshape data from the grid: removing rows, removing or
 * replacing missing values, taking out outliers and transforming a column. Each test scripts the
 * dialog that chooses the parameters or the destination, runs the command from a header or a row,
 * and then looks at the data set, at a newly opened document, or at both. Data sets that share
 * sample bodies serve to show that an in-place change stays in one data set.
 */
#include "GridViewFixture.h"
#include "TestGridFixture.h"
#include "app/dialogs/CCleaningDialogs.h"
#include "app/dialogs/CExampleMovingDialogs.h"
#include "app/dialogs/CParamListDlg.h"

namespace {

// Rows 4, 12 and 18 of the orchard sample miss firmness, colour and diameter.
class GridPrepTest : public GridCommandsTest {
 protected:
  void deleteOnOk() {
    // Serves one dialog, so it is called again before each command that asks for a destination.
    ui.scriptDialogOf<CSelectDSDestination>([](CSelectDSDestination& dialog) {
      dialog.mode = CDestinationChoice::Delete;
      return true;
    });
  }
  CDSDocument* lastDataSetDocument() const {
    std::vector<CDocument*> documents;
    app->GetDataSetDocuments(documents);
    // Relies on the newest document being last in the list. If a command opened none, this gives
    // an older one, which is why tests compare the result with document.
    return dynamic_cast<CDSDocument*>(documents.back());
  }
  std::size_t missingIn(const vekDataSet& set, std::size_t feature) const {
    return static_cast<std::size_t>(std::count_if(set.itemsBegin(), set.itemsEnd(), [feature](const vekExample& e) {
      return vekValue::isMissing(e.sample[feature]);
    }));
  }
};

}  // namespace

TEST_F(GridPrepTest, RemovingTheSelectedRows2And4RemovesExamples1And3) {
  view->SelectRange(2, 2);
  view->SelectRange(4, 4);
  deleteOnOk();
  runFromMenu(2, 0, cmd::RemoveRows);
  ASSERT_EQ(data().getItemCount(), 28u);
  // Items 1 and 3 are gone, so the former items 0, 2 and 4 stand in rows 1 to 3. Removing item 1
  // first and then index 3 of the shortened list would wrongly take the former item 4, weight 106.
  for (auto [row, weight] : {std::pair{1L, "161"}, {2L, "120"}, {3L, "106"}})
    EXPECT_EQ(cellTextOf(*other, row, 2), weight);
  EXPECT_TRUE(view->GetSelectedRows().empty());
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(recorder.hints, std::vector<long>{CDSDocument::HintStructure});

  // Without a selection the current row goes, here into a new dataset.
  ui.scriptDialogOf<CSelectDSDestination>([](CSelectDSDestination& dialog) {
    dialog.mode = CDestinationChoice::NewDataSet;
    dialog.newTitle = "taken";
    return true;
  });
  runFromMenu(1, 0, cmd::RemoveRows);
  EXPECT_EQ(data().getItemCount(), 27u);
  CDSDocument* taken = lastDataSetDocument();
  ASSERT_EQ(taken->GetTitle(), "taken");
  // Row 1 is item 0, weight 161; it leaves the source, which drops to 27, and is the one example
  // of the new data set.
  ASSERT_EQ(taken->GetDataSet()->getItemCount(), 1u);
  EXPECT_DOUBLE_EQ(taken->GetDataSet()->getItem(0).sample[1], 161);
}

TEST_F(GridPrepTest, RemoveMissingTakesTheExamplesMissingTheFeatureOnly) {
  deleteOnOk();
  runFromMenu(0, 2, cmd::RemoveMissingOfColumn);  // weight: none missing
  EXPECT_EQ(data().getItemCount(), 30u);
  EXPECT_FALSE(document->IsModified());
  deleteOnOk();
  runFromMenu(0, 3, cmd::RemoveMissingOfColumn);  // firmness
  EXPECT_EQ(data().getItemCount(), 29u);
  // The example without a diameter is still there: being incomplete in another feature is no
  // reason to remove it.
  EXPECT_EQ(missingIn(data(), 0), 1u);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(GridPrepTest, ReplacingMissingValuesGoesIntoANewDocumentOrInPlace) {
  // Shares its sample bodies with the data set, so the in-place replacement further down must
  // separate them before it writes.
  vekDataSet shared(data());
  ui.scriptDialogOf<CReplaceMissing>([](CReplaceMissing& dialog) {
    EXPECT_TRUE(dialog.newDataSet);
    EXPECT_FALSE(dialog.mvdmAllowed);  // a continuous feature
    return true;
  });
  runFromMenu(0, 3, cmd::ReplaceMissingOfColumnPerClass);
  CDSDocument* replaced = lastDataSetDocument();
  ASSERT_NE(replaced, document);
  EXPECT_EQ(replaced->GetTitle(), "orchard.name with replaced missing values");
  EXPECT_EQ(missingIn(*replaced->GetDataSet(), 2), 0u);
  EXPECT_EQ(missingIn(data(), 2), 1u);
  EXPECT_FALSE(document->IsModified());

  ui.scriptDialogOf<CReplaceMissing>([](CReplaceMissing& dialog) {
    EXPECT_TRUE(dialog.mvdmAllowed);  // nominal, with a class
    dialog.newDataSet = false;
    return true;
  });
  runFromMenu(0, 4, cmd::ReplaceMissingOfColumn);
  EXPECT_EQ(missingIn(data(), 3), 0u);
  EXPECT_EQ(missingIn(shared, 3), 1u);  // the other dataset keeps its values
  EXPECT_TRUE(document->IsModified());

  // No dialog is scripted for this call: on the class column the command has to return before it
  // opens one.
  runFromMenu(0, 5, cmd::ReplaceMissingOfColumn);  // the class: nothing
  EXPECT_TRUE(ui.allScriptsUsed());
}

TEST_F(GridPrepTest, OutliersOfAColumnGoToANewDocumentNamedAfterTheFeature) {
  ui.scriptDialogOf<COutlayersDlg_Cont>([](COutlayersDlg_Cont& dialog) {
    dialog.moveToNewDataSet = true;
    dialog.deviations = 1.0;
    return true;
  });
  runFromMenu(0, 1, cmd::RemoveOutliersOfColumn);
  CDSDocument* outliers = lastDataSetDocument();
  ASSERT_NE(outliers, document);
  EXPECT_EQ(outliers->GetTitle(), "orchard.name outlayers by diameter");
  // Outliers are moved, not copied: the two data sets together still hold the 30 examples.
  EXPECT_EQ(data().getItemCount() + outliers->GetDataSet()->getItemCount(), 30u);
  EXPECT_GT(outliers->GetDataSet()->getItemCount(), 0u);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(GridPrepTest, TransformAColumnInPlaceOrRefuseAFeatureItDoesNotFit) {
  ui.scriptDialogOf<CParamsListDlg_DS>([](CParamsListDlg_DS& dialog) {
    EXPECT_EQ(dialog.GetCaption(), "Transformation ");
    return true;
  });
  // The dialog comes first and the check of the feature type after it, so the refusal still uses
  // up a script.
  runFromMenu(0, 4, cmd::TransformColumn);  // colour is nominal
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"This transformation can's be applied on this column!"});

  ui.scriptDialogOf<CParamsListDlg_DS>([](CParamsListDlg_DS&) { return true; });
  runFromMenu(0, 1, cmd::TransformColumn);
  EXPECT_NE(cellTextOf(*other, 1, 1), "7.7");
  EXPECT_TRUE(document->IsModified());
  // A single hint for the two commands: the refused one sent none.
  EXPECT_EQ(recorder.hints, std::vector<long>{CDSDocument::HintStructure});
}

TEST_F(TestGridTest, ASelectedEmptyLastRowIsNeverRemoved) {
  typeRow(1, {"6.1"});
  // Row 1 holds the typed example; row 2 is the empty row for the next entry and has no item
  // behind it. Removing both selected rows must take item 0 and not look for an item 1, leaving
  // one empty row.
  grid->SelectRange(1, 2);
  ui.scriptDialogOf<CSelectDSDestination>([](CSelectDSDestination& dialog) {
    dialog.mode = CDestinationChoice::Delete;
    return true;
  });
  pickFromMenu(ui, cmd::RemoveRows);
  grid->ContextMenuAt(2, 0, 1, 1);
  EXPECT_EQ(data().getItemCount(), 0u);
  EXPECT_EQ(grid->GetRowCount(), 1);
  EXPECT_TRUE(ui.allScriptsUsed());
}

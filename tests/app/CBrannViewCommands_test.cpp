/*
 * Drives the data grid's context menu commands and checks their effect on the dataset, on a second
 * grid over the same document, on the modified flag and on the hints sent to views. Answers for
 * dialogs and message boxes are queued before the command that will ask for them, and are used up
 * in order. Grid columns count from 1 in the order shown, with the class last, while features
 * count from 0 in the order stored, so the two numbers part as soon as the class is not the last
 * feature.
 */
#include <algorithm>

#include "GridViewFixture.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CContinuousFormattingDlg.h"
#include "app/dialogs/CInputDialog.h"
#include "dataset/TSHistogram.h"
#include "docview/CommandIds.h"
#include "runtime/NumberText.h"
#include "views3d/CHistogramDialog.h"

TEST_F(GridCommandsTest, TheColumnMenuNamesTheConversionAndThePrecisionOfItsFeature) {
  std::vector<std::string> shown;
  pickFromMenu(ui, 0, &shown);
  view->ContextMenuAt(0, 4, 1, 1);  // colour, nominal
  const std::vector<std::string> nominal = {
      "Set as Class", "Remove class", "Transform", "-", "Convert to continuous", "Data Precision (off)", "-",
      "Order &Ascending", "Order &Descending", "-", "Missing Values>", "  &Remove missing",
      "  Replace &Conditionally", "  Replace &Unconditionally", "OutLiers>", "  Remove &Conditionally",
      "  Remove &Unconditionally", "-", "&Properties..", "Rename", "Delete", "-", "Classify>", "  -", "Test>",
      "  -", "Evaluate>", "  -"};
  EXPECT_EQ(shown, nominal);

  // Feature 0 is the grid's column 1, the one whose menu is opened next.
  data().getFeatures().getFeature(0)->setDecimals(3);
  pickFromMenu(ui, 0, &shown);
  view->ContextMenuAt(0, 1, 1, 1);  // diameter, continuous
  EXPECT_EQ(shown[4], "Convert to discrete");
  EXPECT_EQ(shown[5], "Data Precision (3) [x]");

  data().setNoClass();  // the conditional commands need a class
  pickFromMenu(ui, 0, &shown);
  view->ContextMenuAt(0, 1, 1, 1);
  // Indexes follow the full list above: 12 is the conditional replacement and 15 the conditional
  // removal. Their unconditional neighbours at 13 and 16 need no class.
  EXPECT_EQ(shown[12], "  Replace &Conditionally (off)");
  EXPECT_EQ(shown[15], "  Remove &Conditionally (off)");

  pickFromMenu(ui, 0, &shown);
  // Column 0 is the row heading, which offers removal of the example; a cell inside the row offers
  // its properties instead.
  view->ContextMenuAt(3, 0, 1, 1);
  EXPECT_EQ(shown, std::vector<std::string>{"Remove"});
  pickFromMenu(ui, 0, &shown);
  view->ContextMenuAt(3, 2, 1, 1);
  EXPECT_EQ(shown, std::vector<std::string>{"&Properties.."});
  EXPECT_TRUE(ui.unexpected().empty());
}

TEST_F(GridCommandsTest, SetAsClassThenDeleteRemovesTheColumnTheUserClicked) {
  runFromMenu(0, 1, cmd::SetAsClass);  // diameter becomes the class, shown last; ripeness joins the features
  EXPECT_EQ(data().getClassIndex(), 0);
  EXPECT_TRUE(document->IsModified());
  for (CBrannView* grid : {view, other}) {
    EXPECT_EQ(cellTextOf(*grid, 0, 1), "weight");
    EXPECT_EQ(cellTextOf(*grid, 0, 5), "diameter");
  }
  ui.answerMessage(MessageAnswer::Yes);
  // Column 1 now stands for feature 1, since feature 0 has moved to the end as the class. A
  // command that took the column number less one as the feature would delete "diameter" here.
  runFromMenu(0, 1, cmd::DeleteColumn);  // the header now reads "weight"
  EXPECT_EQ(featureNames(), (std::vector<std::string>{"diameter", "firmness", "colour", "ripeness"}));
  EXPECT_EQ(cellTextOf(*other, 0, 1), "firmness");
  EXPECT_EQ(recorder.hints, (std::vector<long>{CDSDocument::HintClassSet, CDSDocument::HintStructure}));
  // Five features less the deleted one: the histogram has to follow the new structure.
  EXPECT_EQ(document->GetHistogram()->getData().size(), 4u);
  EXPECT_TRUE(ui.allScriptsUsed());
}

// The question comes before any change, so answering No must leave both the column count and the
// modified flag as they were.
TEST_F(GridCommandsTest, DeleteAskedAndAnsweredNoKeepsTheColumn) {
  ui.answerMessage(MessageAnswer::No);
  runFromMenu(0, 2, cmd::DeleteColumn);
  EXPECT_EQ(data().getFeatureCount(), 5);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(ui.messageTexts().front(),
            "This operation will permanently delete the selected column in the dataset!\nDo you want to proceed?");
}

TEST_F(GridCommandsTest, RemoveClassRebindsEveryGrid) {
  // The class, "ripeness", is shown in column 5. Both grids must end with the same number of
  // columns, though the command was given in one of them.
  runFromMenu(0, 5, cmd::RemoveClass);
  EXPECT_FALSE(data().isCalibrated());
  EXPECT_EQ(view->GetColCount(), other->GetColCount());
  EXPECT_EQ(recorder.hints, std::vector<long>{CDSDocument::HintClassRemoved});
}

TEST_F(GridCommandsTest, TrimmingKeepsTheDecimalsInTheDataItself) {
  // Set before the copy is made, so that both datasets start from the same shared 2.345 and the
  // trim has to separate them before it writes.
  data().getItem(0).sample[0] = 2.345;
  vekDataSet copy(data());  // shares the sample bodies
  ui.scriptDialogOf<CContinuousFormattingDlg>([](CContinuousFormattingDlg& dialog) {
    EXPECT_FALSE(dialog.fixDigits);
    dialog.trim = true;
    dialog.trimDigits = 1;
    return true;
  });
  ui.answerMessage(MessageAnswer::Yes);
  runFromMenu(0, 1, cmd::DataPrecision);
  EXPECT_DOUBLE_EQ(data().getItem(0).sample[0], 2.3);
  EXPECT_DOUBLE_EQ(copy.getItem(0).sample[0], 2.345);  // the other dataset keeps its values
  // Trimming rewrites the values and leaves the display setting at -1, the state in which no fixed
  // number of digits is set.
  EXPECT_EQ(data().getFeatures().getFeature(0)->getDecimals(), -1);
  EXPECT_EQ(cellTextOf(*other, 1, 1), "2.3");
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(recorder.hints, std::vector<long>{CDSDocument::HintStructure});
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{CContinuousFormattingDlg::trimQuestion});
}

TEST_F(GridCommandsTest, FixedDigitsOnlyChangeHowValuesShow) {
  ui.scriptDialogOf<CContinuousFormattingDlg>([](CContinuousFormattingDlg& dialog) {
    dialog.fixDigits = true;
    dialog.digits = 17;  // out of range: refused, the dialog stays open
    return true;
  });
  // Answers the same command again after the refusal. It sets the digits alone, as fixDigits is
  // still true from the first answer.
  ui.scriptDialogOf<CContinuousFormattingDlg>([](CContinuousFormattingDlg& dialog) {
    dialog.digits = 3;
    return true;
  });
  runFromMenu(0, 1, cmd::DataPrecision);
  ASSERT_EQ(ui.validationFailures().size(), 1u);
  EXPECT_EQ(ui.validationFailures()[0].field, CContinuousFormattingDlg::digitsField);
  EXPECT_EQ(cellTextOf(*other, 1, 1), "7.700");
  // The cell reads "7.700" but the sample still holds 7.7, which is why the document does not
  // count as modified.
  EXPECT_DOUBLE_EQ(data().getItem(0).sample[0], 7.7);
  EXPECT_FALSE(document->IsModified());

  // Trimming answered No keeps the dialog open; cancelling it then changes nothing.
  ui.scriptDialogOf<CContinuousFormattingDlg>([](CContinuousFormattingDlg& dialog) {
    EXPECT_TRUE(dialog.fixDigits);
    EXPECT_EQ(dialog.digits, 3);
    dialog.trim = true;
    return true;
  });
  ui.answerMessage(MessageAnswer::No);
  runFromMenu(0, 1, cmd::DataPrecision);
  EXPECT_EQ(data().getFeatures().getFeature(0)->getDecimals(), 3);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(GridCommandsTest, RenameRefusesABlankName) {
  // Two answers for one command: the blank name is refused and the dialog asks again, so the
  // second answer is the one that takes effect.
  ui.scriptDialogOf<CInputDialog>([](CInputDialog& dialog) {
    EXPECT_EQ(dialog.prompt, "Enter the new name");
    EXPECT_EQ(dialog.value, "weight");
    dialog.value = "  ";
    return true;
  });
  ui.scriptDialogOf<CInputDialog>([](CInputDialog& dialog) {
    dialog.value = "mass";
    return true;
  });
  runFromMenu(0, 2, cmd::RenameColumn);
  ASSERT_EQ(ui.validationFailures().size(), 1u);
  EXPECT_EQ(ui.validationFailures()[0].message, "A feature needs a name that is not blank.");
  EXPECT_EQ(data().getFeatures().getFeature(1)->getName(), "mass");
  EXPECT_EQ(cellTextOf(*other, 0, 2), "mass");
  EXPECT_TRUE(document->IsModified());
}

TEST_F(GridCommandsTest, RenameRefusesTheNameOfAnotherFeatureButKeepsItsOwn) {
  // Queued in this order, "colour" is refused and "weight", the column's present name, is
  // accepted. Exactly one validation failure shows that a feature does not clash with itself.
  for (const char* name : {"colour", "weight"})
    ui.scriptDialogOf<CInputDialog>([name](CInputDialog& dialog) {
      dialog.value = name;
      return true;
    });
  runFromMenu(0, 2, cmd::RenameColumn);
  ASSERT_EQ(ui.validationFailures().size(), 1u);
  EXPECT_EQ(ui.validationFailures()[0].message, "Another feature is already named \"colour\".");
  EXPECT_EQ(featureNames(), (std::vector<std::string>{"diameter", "weight", "firmness", "colour", "ripeness"}));
}

TEST_F(GridCommandsTest, ConvertAndOrderChangeTheDataSetAndEveryView) {
  // The conversion works in place and keeps the column where it was, so column 4 is still feature
  // 3, now continuous.
  runFromMenu(0, 4, cmd::ConvertColumn);  // colour's codes are no numbers: all missing
  EXPECT_TRUE(data().getFeatures().getFeature(3)->isContinuous());
  EXPECT_EQ(cellTextOf(*other, 1, 4), "?");
  EXPECT_TRUE(document->IsModified());

  runFromMenu(0, 1, cmd::OrderAscending);  // a missing value first
  EXPECT_EQ(cellTextOf(*other, 1, 1), "?");
  EXPECT_EQ(cellTextOf(*other, 2, 1), "5.7");
  runFromMenu(0, 1, cmd::OrderDescending);
  EXPECT_EQ(cellTextOf(*other, 1, 1), "7.8");
  // The parentheses make a vector of three equal hints, one for the conversion and one for each
  // ordering.
  EXPECT_EQ(recorder.hints, std::vector<long>(3, CDSDocument::HintStructure));
}

TEST_F(GridCommandsTest, PropertiesOfACellCountOrBoundItsValue) {
  // A nominal cell reports how many examples share its value, a continuous one the range of its
  // feature. Row 2 is example 1 in both cases.
  runFromMenu(2, 4, cmd::CellProperties);  // green
  runFromMenu(2, 1, cmd::CellProperties);
  const std::vector<std::string> messages = ui.messageTexts();
  ASSERT_EQ(messages.size(), 2u);
  const auto& rows = data().items();
  // Code 0 of feature 3 stands for "green", so this counts the examples that the message must
  // report.
  const auto greens = std::count_if(rows.begin(), rows.end(), [](const vekExample& e) { return e.sample[3] == 0; });
  EXPECT_EQ(messages[0], "value: green\nexamples " + std::to_string(greens) + " from 30");
  EXPECT_EQ(messages[1], "value: 6.5\nmin:5.700000, max 7.800000");
}

TEST_F(GridCommandsTest, PropertiesOfAFeatureSharingItsNameShowItsOwnRange) {
  // Features 0 and 1 now share a name, so finding the range by name could give that of feature 0.
  // The expected bounds are therefore taken from sample[1].
  data().getFeatures().getFeature(1)->setName("diameter");  // as a file may hold it
  // The name was changed directly in the data, so the document has to be told to drop the
  // histogram it may hold.
  document->InvalidateHistogram();
  const auto& rows = data().items();
  const auto [least, greatest] = std::minmax_element(
      rows.begin(), rows.end(), [](const vekExample& a, const vekExample& b) { return a.sample[1] < b.sample[1]; });
  const std::string minText = crt::formatFixed(least->sample[1], 6);
  ui.scriptDialogOf<CHistogramDialog>([&minText](CHistogramDialog& dialog) {
    EXPECT_EQ(dialog.MinText(), minText);
    return true;
  });
  runFromMenu(0, 2, cmd::ColumnProperties);
  runFromMenu(2, 2, cmd::CellProperties);
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  // The search starts at the line break because the first line, with the cell's own value, is not
  // what this test is about.
  EXPECT_NE(ui.messageTexts()[0].find("\nmin:" + minText + ", max " + crt::formatFixed(greatest->sample[1], 6)),
            std::string::npos);
  EXPECT_TRUE(ui.allScriptsUsed());
}

TEST_F(GridCommandsTest, PropertiesOfAColumnShowItsHistogramOrSayThereIsNone) {
  ui.scriptDialogOf<CHistogramDialog>([](CHistogramDialog& dialog) {
    EXPECT_TRUE(dialog.cuts.has_value());
    EXPECT_EQ(dialog.MinText(), "5.700000");
    return true;
  });
  runFromMenu(0, 1, cmd::ColumnProperties);
  EXPECT_TRUE(ui.allScriptsUsed());

  // The feature is added behind the document's back, so the histogram made for the dialog above
  // knows nothing of it.
  data().addFeature("late", vekFeatureAttr::Continuous, 1.0);
  // Each sample needs a value for the new feature, or it would be shorter than the feature list.
  for (vekExample& example : data().items()) example.sample.appendValue(1.0);
  document->UpdateAllViews(nullptr, CDSDocument::HintStructure);  // the table is as it was
  // "late" is feature 5 but stands in column 5, not 6: the class, feature 4, is shown after it.
  runFromMenu(0, 5, cmd::ColumnProperties);
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_NE(ui.messageTexts()[0].find("\"late\" has no histogram yet"), std::string::npos);
}

TEST_F(GridCommandsTest, CommandsWithoutACurrentCellDoNothing) {
  // The commands take their column from the current cell, so without one they have no target and
  // must not fall back on a default.
  view->ClearCurrentCell();
  for (unsigned id : {cmd::SetAsClass, cmd::RemoveClass, cmd::ConvertColumn, cmd::OrderAscending, cmd::DeleteColumn})
    view->OnCmdMsg(id, nullptr);
  EXPECT_EQ(data().getClassIndex(), 4);
  EXPECT_EQ(data().getFeatureCount(), 5);
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(ui.messages().empty());
}

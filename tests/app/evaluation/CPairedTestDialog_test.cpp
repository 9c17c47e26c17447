/*
 * Checks the comparison behind the paired-test dialog without its form: the test sets two file
 * names, calls Compare and reads the result rows and the messages. The constructor's argument
 * selects the test, 0 for the paired one and 1 for Wilcoxon.
 */
#include "app/evaluation/CPairedTestDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "docview/ScriptedUIServices.h"

namespace {

namespace fs = std::filesystem;

TEST(PairedTestDialog, ATestOfAFileWithItselfGivesTcZeroForEveryDataset) {
  ScriptedUIServices ui;
  const fs::path file = fs::temp_directory_path() / ("tesra-paired-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file) << "IRIS, 0, 100, 50, 0.9, 0.01\nIRIS, 0, 100, 50, 0.8, 0.01\nIRIS, 0, 100, 50, 0.7, 0.01\n"
                         "WINE, 0, 100, 50, 0.6, 0.01\nWINE, 0, 100, 50, 0.5, 0.01\n";
  CPairedTestDialog dialog(0);
  EXPECT_EQ(dialog.GetCaption(), "Paired Test");
  dialog.Compare();
  // Both names are still empty, so Compare stops at this message.
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Please enter two valid filenames"});
  dialog.firstFile = dialog.secondFile = file.string();
  dialog.Compare();
  ASSERT_EQ(dialog.rows.size(), 2u);
  for (const auto& row : dialog.rows) {
    EXPECT_EQ(row[2], "0.000000");
    EXPECT_EQ(row[3], "tc = 0");
  }
  EXPECT_EQ(dialog.rows[0][0], "IRIS");
  // Every pair of IRIS differs by 0.1 against this file: significant at the smallest level.
  const fs::path shifted = file.string() + ".shifted";
  std::ofstream(shifted) << "IRIS, 0, 100, 50, 0.8, 0.01\nIRIS, 0, 100, 50, 0.7, 0.01\nIRIS, 0, 100, 50, 0.6, 0.01\n";
  dialog.secondFile = shifted.string();
  dialog.Compare();
  // WINE is missing from the second file, and a dataset without a partner gets no row.
  ASSERT_EQ(dialog.rows.size(), 1u);
  // Three pairs give 2 degrees of freedom. The differences do not vary, so the mean is divided by
  // a zero spread and the statistic is inf.
  EXPECT_EQ(dialog.rows[0], (CPairedTestDialog::Row{"IRIS", "2", "inf", "0.000500"}));
  fs::remove(shifted);
  // The Wilcoxon test on a file it cannot read shows the engine's text.
  CPairedTestDialog wilcoxon(1);
  EXPECT_EQ(wilcoxon.Label(), "Choose two files with test data:");
  wilcoxon.firstFile = wilcoxon.secondFile = (file.string() + ".missing");
  // Drops the earlier message, so the count below is that of the Wilcoxon test alone.
  ui.clearRecords();
  wilcoxon.Compare();
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(wilcoxon.rows.empty());
  fs::remove(file);
}

}  // namespace

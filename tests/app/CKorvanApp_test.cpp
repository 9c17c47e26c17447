/*
 * Runs the application object against a scripted user interface and checks the default seeds, the
 * command states and the messages. Dialog answers are queued before the command that opens the
 * dialog, and the profile is filled before start() because the start reads the stored seed list.
 * What the program writes back is checked after exit(). One test builds its own application to see
 * a failed start, and the last one checks where the fixture puts its folder.
 */
#include "app/CKorvanApp.h"

#include "AppFixture.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CAboutDlg.h"
#include "app/dialogs/CInputDialog.h"
#include "docview/CommandIds.h"

namespace {

// Each stored seed is followed by a tab, so the tabs give the count: "< 12\t7\t>" holds 2 seeds
// and "< >" holds 0.
int seedsIn(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\t')); }

}  // namespace

TEST_F(AppTest, AFirstStartHasNoSeedsOpensNothingAndStoresAnEmptyList) {
  start();
  EXPECT_EQ(main().GetLoadedResource(), res::MainFrame);
  EXPECT_TRUE(main().IsShown());
  EXPECT_EQ(app->GetDocManager()->GetOpenDocumentCount(), 0);
  EXPECT_EQ(getDefaultSeedCount(), 0);
  EXPECT_EQ(commandText(cmd::Iterations), "Iterations");
  EXPECT_TRUE(commandEnabled(cmd::Iterations));
  exit();
  // An empty list is written too, as the bare brackets.
  EXPECT_EQ(profileValue("Evaluation", "DefSeeds"), "< >");
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(AppTest, TheSeedListComesFromTheProfileAndGoesBackAtExit) {
  setProfileValue("Evaluation", "DefSeeds", "< 12\t7\t>");
  start();
  ASSERT_EQ(getDefaultSeedCount(), 2);
  EXPECT_EQ(getDefaultSeed(0), 12);
  // The count joins the menu text once there are seeds; with none the text is plain "Iterations".
  EXPECT_EQ(commandText(cmd::Iterations), "Iterations (2)");
  exit();
  EXPECT_EQ(profileValue("Evaluation", "DefSeeds"), "< 12\t7\t>");
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(AppTest, ADamagedSeedListIsReportedOnceAndKeptUntilTheUserSetsANewOne) {
  const std::string damaged[] = {"< 12\t7\t", "< 12\t99999999999\t>"};  // no ">", a value out of range
  for (const std::string& stored : damaged) {
    SCOPED_TRACE(stored);
    // Drops the message of the previous round, so that the comparison with a one-element list
    // proves one report per start.
    ui.clearRecords();
    setProfileValue("Evaluation", "DefSeeds", stored);
    start();
    EXPECT_EQ(getDefaultSeedCount(), 0);
    EXPECT_EQ(ui.messageTexts(),
              std::vector<std::string>{"The default seed list stored in the profile (\"Evaluation\"/\"DefSeeds\") "
                                       "cannot be read: Error reading the vector.\nThe evaluations start with no default "
                                       "seeds; the stored list is kept until the number of iterations is set again."});
    exit();
    // The exit must leave the stored text alone: writing the empty list in memory would turn it
    // into "< >" and lose what the user had.
    EXPECT_EQ(profileValue("Evaluation", "DefSeeds"), stored);
  }
  // The second damaged text is still in the profile here. Both damaged texts hold two tabs, so the
  // three counted below can come from the new list alone.
  start();
  ui.scriptDialogOf<CInputDialog>([](CInputDialog& dialog) {
    dialog.value = "3";
    return true;
  });
  app->ExecuteCommand(cmd::Iterations);
  exit();
  EXPECT_EQ(seedsIn(profileValue("Evaluation", "DefSeeds")), 3);
}

TEST_F(AppTest, IterationsRegeneratesTheSeedsAndTheNextExitStoresThem) {
  start();
  ui.scriptDialogOf<CInputDialog>([](CInputDialog& dialog) {
    EXPECT_EQ(dialog.GetTemplateID(), res::InputDialog);
    EXPECT_EQ(dialog.GetCaption(), "Tesra Research");
    EXPECT_EQ(dialog.prompt, "Number of iterations :");
    // The dialog opens with the present number of seeds, which is 0 after a start without a stored
    // list.
    EXPECT_EQ(dialog.value, "0");
    dialog.value = "5";
    return true;
  });
  app->ExecuteCommand(cmd::Iterations);
  EXPECT_EQ(getDefaultSeedCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_GE(getDefaultSeed(i), 2);
    EXPECT_LE(getDefaultSeed(i), 32769);
  }
  EXPECT_EQ(commandText(cmd::Iterations), "Iterations (5)");
  exit();
  EXPECT_EQ(seedsIn(profileValue("Evaluation", "DefSeeds")), 5);
  EXPECT_TRUE(ui.unexpected().empty());
}

TEST_F(AppTest, IterationsRefusesCountsBelowOneAndKeepsTheDialogOpenUntilCancel) {
  start();
  regenerateSeeds(3);
  // The count cannot tell untouched seeds from three new ones, so a value is compared as well.
  const int first = getDefaultSeed(0);
  // Zero, a negative number, text that is no number and an empty entry are all refused in the same
  // way. With the Cancel below, five answers are queued for one command.
  for (const char* entry : {"0", "-3", "abc", ""}) {
    ui.scriptDialogOf<CInputDialog>([entry](CInputDialog& dialog) {
      dialog.value = entry;
      return true;
    });
  }
  ui.scriptDialog([](CDialogData&) { return false; });  // Cancel
  app->ExecuteCommand(cmd::Iterations);
  // One entry for five answers: a refused value leaves the same dialog open and does not show a
  // new one.
  EXPECT_EQ(ui.dialogsShown(), std::vector<unsigned>{res::InputDialog});
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>(4, "The Number of iterations must be >=1"));
  const ScriptedUIServices::ValidationFailure refused{res::InputDialog, CInputDialog::valueField,
                                                      "The Number of iterations must be >=1"};
  EXPECT_EQ(ui.validationFailures(), std::vector(4, refused));
  EXPECT_TRUE(ui.allScriptsUsed());
  EXPECT_EQ(getDefaultSeedCount(), 3);
  EXPECT_EQ(getDefaultSeed(0), first);
}

TEST_F(AppTest, AnIterationsEntryCorrectedAfterTheMessageIsTaken) {
  start();
  for (const char* entry : {"0", "5"}) {
    ui.scriptDialogOf<CInputDialog>([entry](CInputDialog& dialog) {
      // Holds for both answers. The script sets the value directly, so the refusal of "0" comes
      // from the check of the count and not from this setting.
      EXPECT_TRUE(dialog.digitsOnly);
      dialog.value = entry;
      return true;
    });
  }
  app->ExecuteCommand(cmd::Iterations);
  EXPECT_EQ(ui.dialogsShown(), std::vector<unsigned>{res::InputDialog});
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"The Number of iterations must be >=1"});
  EXPECT_EQ(getDefaultSeedCount(), 5);
  EXPECT_TRUE(ui.allScriptsUsed());
}

TEST_F(AppTest, WhileAnEvaluationUsesTheSeedsIterationsIsDisabledAndRefuses) {
  start();
  vekSeedsUse use;
  use.acquire();
  EXPECT_FALSE(commandEnabled(cmd::Iterations));
  // An answer is ready in case the dialog opens; were it taken, the seed count below would be 4
  // and not 0.
  ui.scriptDialogOf<CInputDialog>([](CInputDialog& dialog) {
    dialog.value = "4";
    return true;
  });
  // ExecuteCommand reaches the handler although the command is disabled, so the handler has to
  // check for running users itself.
  app->ExecuteCommand(cmd::Iterations);
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{
                                   "There are threads using the current splits. Try to set them later - now it's inpossible!"});
  EXPECT_EQ(getDefaultSeedCount(), 0);
  use.release();
  EXPECT_TRUE(commandEnabled(cmd::Iterations));
}

TEST_F(AppTest, AnOverlongIterationsEntryKeepsTheDialogOpen) {
  start();
  ui.scriptDialogOf<CInputDialog>([](CInputDialog& dialog) {
    // One character over the limit of 32. The entry consists of digits, so its length is what gets
    // it refused.
    dialog.value = std::string(33, '1');
    return true;
  });
  app->ExecuteCommand(cmd::Iterations);
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Please enter no more than 32 characters."});
  ASSERT_EQ(ui.validationFailures().size(), 1u);
  EXPECT_EQ(ui.validationFailures()[0].field, CInputDialog::valueField);
  EXPECT_EQ(getDefaultSeedCount(), 0);
}

TEST_F(AppTest, AboutShowsItsBoxAndTheEvaluationCommandsAreEnabled) {
  start();
  ui.scriptDialogOf<CAboutDlg>([](CAboutDlg& about) {
    EXPECT_EQ(about.GetCaption(), "About VEK");
    EXPECT_STREQ(CAboutDlg::version, "Vekarium V0.6 Alpha");
    return true;
  });
  app->ExecuteCommand(cmd::AppAbout);
  EXPECT_EQ(ui.dialogsShown(), std::vector<unsigned>{res::AboutDialog});
  EXPECT_FALSE(commandEnabled(cmd::FilePrintSetup));
  // No document is open at this point, so these commands must not depend on one.
  for (unsigned id : {cmd::EvaluationMethod, cmd::PairedTest, cmd::WilcoxonTest}) EXPECT_TRUE(commandEnabled(id)) << id;
  EXPECT_TRUE(commandEnabled(cmd::FileNew));
  EXPECT_TRUE(commandEnabled(cmd::FileOpen));
}

TEST_F(AppTest, AMainWindowThatCannotBeBuiltEndsTheStart) {
  // Replaces start(), so that the test sees what InitInstance returns when the main frame cannot
  // be built.
  app = std::make_unique<CKorvanApp>(CWinApp::Platform{[] { return std::make_unique<HeadlessMainFrame>(false); },
                                                       headless().profiles});
  EXPECT_FALSE(app->InitInstance());
}

TEST_F(AppTest, DocumentListsFollowTheTemplateOrder) {
  start();
  const std::string text = copyExample("pair");
  CDSDocument* storage = nullptr;
  {
    auto data = std::make_unique<vekDataSet>();
    storage = CDSDocument::CreateDataSetDocument("made", data, false);
  }
  auto test = std::make_unique<vekDataSet>();
  CDSDocument* tested = CDSDocument::CreateDataSetDocument("tested", test, true);
  CDSDocument* fromText = open(text);
  ASSERT_TRUE(storage && tested && fromText);
  // The null entry shows that the call replaces what the vector held and does not append to it.
  std::vector<CDocument*> documents{nullptr};
  app->GetDataSetDocuments(documents);
  // The text document was opened last but comes first, so the list is not in order of creation.
  EXPECT_EQ(documents, (std::vector<CDocument*>{fromText, storage, tested}));
  app->GetLDDocuments(documents);
  EXPECT_TRUE(documents.empty());
}

TEST_F(AppTest, AProfileThatCannotBeWrittenIsReportedAtExit) {
  // A folder takes the name of the settings file, so the file cannot be opened for writing.
  const fs::path settings = folder / "profile" / "Tesra" / "Tesra.ini";
  fs::create_directories(settings / "a folder in its place");
  start();
  exit();
  // The last words are the POSIX system's own text for this error, and they come after the path
  // and a line break.
  EXPECT_EQ(ui.messageTexts(),
            std::vector<std::string>{"The settings could not be saved to " + settings.string() + ":\nIs a directory"});
}

// Removing a test's folder removes everything the test made, also for a parameterised test.
class AppFolderTest : public AppTest, public ::testing::WithParamInterface<int> {};

TEST_P(AppFolderTest, AParameterisedTestsFolderLiesDirectlyInTheTemporaryFolder) {
  // googletest puts slashes into the names of parameterised tests. Used unchanged as a path, such
  // a name would give nested folders, and removing the innermost would leave the outer ones
  // behind.
  EXPECT_EQ(folder.parent_path(), fs::temp_directory_path());
}

// The value is not read; one instance is enough to get a test name with slashes.
INSTANTIATE_TEST_SUITE_P(Folders, AppFolderTest, ::testing::Values(1));

/*
 * Checks how the document opens a knowledge base and passes commands on to its model. Opening cuts
 * the extension off the chosen path, loads the files under the remaining base path and creates the
 * model; a failure leaves no model. Dialogs are answered by functions queued in
 * ScriptedUIServices, so a script has to be queued before the command that opens its dialog.
 */
#include "visualiser/document/CMainDoc.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "docview/ScriptedUIServices.h"
#include "visualiser/dialogs/CSelectAttrDlg.h"
#include "visualiser/model/CPCModel.h"
#include "visualiser/support/KnowledgeBase.h"

using visualiserTest::writeKnowledgeBase;

namespace {

// Two continuous attributes and the class, which gets index 2 in the model.
const char* const schema = "#attributes\nx continuous\ny continuous\nc nominal\n#codes c\nyes\nno\n#End of codes\n#class\nc\n";
const char* const examples = "1,2,yes\n3,4,no\n";

}  // namespace

TEST(CMainDocTest, TheBasePathCutsOnlyTheFileNamesExtension) {
  EXPECT_EQ(CMainDoc::basePath("/data/kb.v2/iris.name"), "/data/kb.v2/iris");
  // The extension is recognised in capitals too.
  EXPECT_EQ(CMainDoc::basePath("iris.NAME"), "iris");
  // The dot belongs to the folder, so the path has no extension and there is no base path to
  // return.
  EXPECT_EQ(CMainDoc::basePath("/data/kb.v2/iris"), std::nullopt);
}

TEST(CMainDocTest, AKnowledgeBaseInAFolderWithADotOpens) {
  TempFolder folder;
  // The subfolder has to exist before the files can be written into it.
  std::filesystem::create_directories(folder.file("kb.v2"));
  writeKnowledgeBase(folder, schema, examples, "kb.v2/iris");
  ScriptedUIServices ui;
  CMainDoc document;
  ASSERT_TRUE(document.OnOpenDocument(folder.file("kb.v2/iris.name")));
  ASSERT_NE(document.GetModel(), nullptr);
  EXPECT_EQ(document.GetModel()->getInstanceCount(), 2u);
  // No value of the new instance has been entered yet.
  EXPECT_EQ(document.GetValueString(0), "Unknown");
  EXPECT_TRUE(ui.messages().empty());
}

TEST(CMainDocTest, AMissingExtensionFailsSilentlyAndAReaderErrorSaysWhy) {
  TempFolder folder;
  ScriptedUIServices ui;
  CMainDoc document;
  // The path has no extension, so the attempt ends before any file is read and nothing is
  // reported.
  EXPECT_FALSE(document.OnOpenDocument(folder.file("iris")));
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_FALSE(document.OnOpenDocument(folder.file("absent.name")));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages().front().text, "Error opening the NAME-file");
  EXPECT_EQ(document.GetModel(), nullptr);
}

TEST(CMainDocTest, SelectAttributesListsEveryAttributeButTheClass) {
  TempFolder folder;
  ScriptedUIServices ui;
  CMainDoc document;
  // writeKnowledgeBase returns the path without extension, while opening a document needs the one
  // of the NAME-file.
  ASSERT_TRUE(document.OnOpenDocument(writeKnowledgeBase(folder, schema, examples) + ".name"));
  // The function plays the user: it works on the dialog and returns true for OK. x leaves the
  // shown attributes, and the class stays shown although the dialog does not list it.
  ui.scriptDialogOf<CSelectAttrDlg>([](CSelectAttrDlg& dialog) {
    EXPECT_EQ(dialog.names, (std::vector<std::string>{"x", "y"}));
    dialog.OnInitDialog();
    dialog.OnRemoveAttributes({0});
    return true;
  });
  document.OnCmdMsg(CMainDoc::selectAttributesCommand, nullptr);
  EXPECT_EQ(document.GetModel()->getShownAttributes(), (std::vector<std::size_t>{1, 2}));
  ui.scriptDialogOf<CSelectAttrDlg>([](CSelectAttrDlg& dialog) {
    dialog.OnInitDialog();
    dialog.OnAddAttributes({0});
    // False stands for Cancel, so adding x back in the dialog must not reach the model.
    return false;
  });
  document.OnCmdMsg(CMainDoc::selectAttributesCommand, nullptr);
  EXPECT_EQ(document.GetModel()->getShownAttributes(), (std::vector<std::size_t>{1, 2}));
}

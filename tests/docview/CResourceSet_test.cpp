/*
 * Parses resource scripts held in strings and looks up the results by id. The first test reads one
 * script with strings, a menu, a toolbar and accelerators; the second feeds in malformed scripts
 * and checks the line and reason in the error.
 */
#include "docview/CResourceSet.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(CResourceSet, ReadsStringsMenusToolbarsAndAccelerators) {
  const CResourceSet set = CResourceSet::parse(R"(
    // the main window
    STRINGTABLE
    BEGIN
      128 "Tesra"
      130 "\nGrid\nDataFile\tx \"q\" \\"
    END
    MENU 128
    BEGIN
      POPUP "&File"
      BEGIN
        MENUITEM "&New\tCtrl+N", 57600
        MENUITEM SEPARATOR
        POPUP "More"
        BEGIN
          MENUITEM "Deep", 7
        END
      END
      MENUITEM "&Help", 57664
    END
    TOOLBAR 128
    BEGIN
      BUTTON 57600
      SEPARATOR
      BUTTON 57664
    END
    ACCELERATORS 128
    BEGIN
      "Ctrl+N", 57600
      "Shift+F6", 57681
    END
  )");
  EXPECT_EQ(set.LoadString(128), "Tesra");
  EXPECT_EQ(set.LoadString(130), "\nGrid\nDataFile\tx \"q\" \\");
  // An unknown string id gives empty text, while an unknown menu id gives null.
  EXPECT_EQ(set.LoadString(999), "");

  const CMenuDef* menu = set.FindMenu(128);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->items.size(), 2u);
  const CMenuItemDef& file = menu->items[0];
  EXPECT_EQ(file.kind, CMenuItemDef::Kind::Popup);
  EXPECT_EQ(file.text, "&File");
  ASSERT_EQ(file.items.size(), 3u);
  EXPECT_EQ(file.items[0].text, "&New\tCtrl+N");
  EXPECT_EQ(file.items[0].id, 57600u);
  EXPECT_EQ(file.items[1].kind, CMenuItemDef::Kind::Separator);
  // The search goes down into nested popups: 7 sits in "More", inside "&File".
  ASSERT_NE(menu->find(7), nullptr);
  EXPECT_EQ(menu->find(7)->text, "Deep");
  EXPECT_EQ(menu->find(8), nullptr);

  // A toolbar separator is stored as id 0.
  EXPECT_EQ(*set.FindToolbar(128), (std::vector<unsigned>{57600, 0, 57664}));
  const auto* keys = set.FindAccelerators(128);
  ASSERT_NE(keys, nullptr);
  ASSERT_EQ(keys->size(), 2u);
  EXPECT_EQ((*keys)[1].keys, "Shift+F6");
  EXPECT_EQ((*keys)[1].id, 57681u);
  EXPECT_EQ(set.FindMenu(1), nullptr);
}

TEST(CResourceSet, NamesTheLineOfAnError) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"STRINGTABLE\nBEGIN\n 1 \"open\nEND", "line 3: unterminated text"},
      {"MENU 1\nBEGIN\n  ITEM \"x\", 2\nEND", "line 3: MENUITEM or POPUP expected, found ITEM"},
      {"DIALOG 1", "line 1: unknown resource kind DIALOG"},
      {"STRINGTABLE BEGIN 1 \"a\\q\" END", "line 1: unknown escape \\q"},
      {"TOOLBAR x", "line 1: a number expected"},
  };
  for (const auto& c : cases) {
    try {
      CResourceSet::parse(c.script);
      ADD_FAILURE() << c.script;
    } catch (const std::runtime_error& e) {
      // The message may have more text around it; only the expected part has to occur.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

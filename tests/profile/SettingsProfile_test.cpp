/*
 * Writes settings by section and name, reads them back through a second profile object, and checks
 * the resulting INI file. The fixture gives each test an empty temporary folder, so no value
 * carries over between tests.
 */
#include "profile/SettingsProfile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

class SettingsProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // Must run before a profile is created; otherwise it would use the real settings folder of the
    // user.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
  }
  QTemporaryDir folder;
};

TEST_F(SettingsProfileTest, KeepsSectionsAndValuesByNameInAnIniFile) {
  {
    SettingsProfile profile("Tesra", "Tesra");
    EXPECT_FALSE(profile.read("Evaluation", "DefSeeds"));
    EXPECT_TRUE(profile.write("Evaluation", "DefSeeds", "< 12\t7\t>"));
    EXPECT_TRUE(profile.write("Recent File List", "File1", "/data/a b/iris.name"));
    EXPECT_TRUE(profile.flush());
    EXPECT_EQ(profile.fileName(), folder.path().toStdString() + "/Tesra/Tesra.ini");
  }
  // The first profile is already destroyed, so the tabs and blanks must have survived being
  // stored.
  SettingsProfile again("Tesra", "Tesra");
  EXPECT_EQ(again.read("Evaluation", "DefSeeds").value_or(""), "< 12\t7\t>");
  EXPECT_EQ(again.read("Recent File List", "File1").value_or(""), "/data/a b/iris.name");
  again.remove("Recent File List", "File1");
  EXPECT_FALSE(again.read("Recent File List", "File1"));
  EXPECT_TRUE(again.flush());

  std::ifstream file(again.fileName());
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("[Evaluation]"), std::string::npos) << text.str();
}

TEST_F(SettingsProfileTest, AnEmptyValueIsStoredAndDiffersFromNone) {
  SettingsProfile profile("Tesra", "Tesra");
  profile.write("Evaluation", "DefSeeds", "");
  // Presence is asserted first because the next line dereferences the result.
  ASSERT_TRUE(profile.read("Evaluation", "DefSeeds"));
  EXPECT_EQ(*profile.read("Evaluation", "DefSeeds"), "");
}

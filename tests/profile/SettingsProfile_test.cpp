/*
 * Stores settings by section and name, then checks what a later profile object and the raw INI
 * file hold. The fixture points QSettings' user folder at a temporary one, so a test starts
 * without settings and leaves the user's own alone. The failure cases go by flush and
 * flushFailure, not by the result of write.
 */
#include "profile/SettingsProfile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "support/Unprivileged.h"

class SettingsProfileTest : public ::testing::Test {
 protected:
  // Has to run before a test makes its profile: setPath does not affect QSettings objects that
  // already exist.
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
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
  // The first profile is destroyed by now, so the values cannot come from that object.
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
  // Stops the test when there is no value, because the next line dereferences the result.
  ASSERT_TRUE(profile.read("Evaluation", "DefSeeds"));
  EXPECT_EQ(*profile.read("Evaluation", "DefSeeds"), "");
}

TEST_F(SettingsProfileTest, AFileThatCannotBeWrittenSaysWhereAndWhy) {
  const std::string settings = folder.path().toStdString() + "/Tesra/Tesra.ini";
  struct Case {
    std::function<void()> damage;
    std::string reason;
  };
  const Case cases[] = {
      {[&] { std::filesystem::create_directories(settings + "/in its place"); }, "Is a directory"},
      {[&] {
         std::filesystem::create_directories(folder.path().toStdString() + "/Tesra");
         std::ofstream(settings) << "[Evaluation]\n";
         std::filesystem::permissions(settings, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                    std::filesystem::perms::others_read);
         // The folder is open to everyone, so the refusal has to come from the file's own
         // read-only mode.
         std::filesystem::permissions(folder.path().toStdString() + "/Tesra", std::filesystem::perms::all);
       },
       "Permission denied"},
  };
  // QTemporaryDir makes its folder for the owner only; the user "nobody" could not even enter it.
  openToEveryone(folder.path().toStdString());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Clears the previous case's damage, since both cases put something different at the same
    // path.
    std::filesystem::remove_all(folder.path().toStdString() + "/Tesra");
    c.damage();
    EXPECT_EQ(asUnprivilegedUser([] {
                SettingsProfile profile("Tesra", "Tesra");
                profile.write("Evaluation", "DefSeeds", "< >");
                return profile.flush() ? std::string("saved") : profile.flushFailure();
              }),
              settings + ":\n" + c.reason);
  }
}

/*
 * Checks the private folder a program keeps for one run: an object creates it for the owner alone
 * and deletes it with its contents when destroyed. One shared folder serves the whole program, and
 * paths are tested for lying inside it.
 */
#include "runtime/PrivateRunFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(PrivateRunFolder, IsAFolderOfTheOwnersOnlyRemovedWithItsFiles) {
  // Declared outside the block, so that the path can be checked after the folder's object is gone.
  fs::path folder;
  {
    const PrivateRunFolder run;
    folder = run.path();
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_NE(fs::canonical(folder), fs::canonical(fs::current_path()));
    // A file in a subfolder makes the removal recursive.
    fs::create_directory(folder / "inner");
    std::ofstream(folder / "inner" / "D1.NAME") << "x";
  }
  EXPECT_FALSE(fs::exists(folder));
}

TEST(PrivateRunFolder, TheProgramHasOneForItsWholeRun) {
  const std::string& folder = privateRunFolder();
  EXPECT_EQ(&privateRunFolder(), &folder);
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST(PrivateRunFolder, TellsThePathsInsideItFromTheOthers) {
  const std::string& folder = privateRunFolder();
  // The ".." parts count: "/sub/../R2.NAME" stays inside, "/../D1.name" leaves. The folder itself
  // is not inside, nor is a sibling whose name merely starts the same.
  const struct {
    std::string path;
    bool inside;
  } cases[] = {{folder + "/D1.name", true}, {folder + "/sub/../R2.NAME", true}, {folder, false},
               {folder + "/../D1.name", false}, {folder + "x/D1.name", false}, {"D1.name", false}};
  for (const auto& each : cases) EXPECT_EQ(isInPrivateRunFolder(each.path), each.inside) << each.path;
}
